-- The discharged-patients list finds a patient's discharged admissions by hospital number.
CREATE INDEX Patient_Data.ixPatientHospNumDcrDate ON tbPatient (HospNum, DcrDate);
