-- The discharged-patients list finds each patient's latest discharged admission from the index
-- alone.
CREATE INDEX Patient_Data.ixPatientHospNumDcrDate ON tbPatient (HospNum, DcrDate, IDNum);
