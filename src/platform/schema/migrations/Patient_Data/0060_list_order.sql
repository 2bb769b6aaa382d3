-- The patient lists are ordered by the patient's name as they show it ("LAST, FIRST MIDDLE").
-- With the name indexed in that very form the lists are read in their order from the index, so
-- their first rows come at once instead of after sorting every row. The expression must stay
-- exactly the one the list statements use, or SQLite will not use the index. The index carries
-- the columns the lists read of a patient, so reading a whole list needs no look-up of his row.
CREATE INDEX Patient_Data.ixMasterPatientName ON tbMaster (
    LastName || ', ' || ifnull(FirstName, '') || CASE WHEN ifnull(MiddleName, '') = '' THEN '' ELSE ' ' || MiddleName END,
    HospNum, LastName, FirstName, MiddleName, Sex, BirthDate);
-- A patient's admissions and registrations in number order, with what the lists show of them.
CREATE INDEX Patient_Data.ixPatientHospNumIDNum ON tbPatient (HospNum, IDNum, AccountNum, AdmDate, DcrDate);
CREATE INDEX Patient_Data.ixOutPatientHospNumIDNum ON tbOutPatient (HospNum, IDNum, AccountNum, AdmDate, DcrDate);
-- The claims lists are counted from these alone.
CREATE INDEX Patient_Data.ixPatientIDNumHospNum ON tbPatient (IDNum, HospNum);
CREATE INDEX Patient_Data.ixOutPatientIDNumHospNum ON tbOutPatient (IDNum, HospNum);
