-- The patient lists are ordered by the patient's name as they show it ("LAST, FIRST MIDDLE").
-- With the name indexed in that very form the lists are read in their order from the index, so
-- their first rows come at once instead of after sorting every row. The expression must stay
-- exactly the one the list statements use, or SQLite will not use the index.
CREATE INDEX Patient_Data.ixMasterPatientName ON tbMaster (
    LastName || ', ' || ifnull(FirstName, '') || CASE WHEN ifnull(MiddleName, '') = '' THEN '' ELSE ' ' || MiddleName END);
-- A list's admissions of one patient in number order, and the counts of the claims lists, are
-- read from these indexes alone.
CREATE INDEX Patient_Data.ixPatientHospNumIDNum ON tbPatient (HospNum, IDNum);
CREATE INDEX Patient_Data.ixPatientIDNumHospNum ON tbPatient (IDNum, HospNum);
CREATE INDEX Patient_Data.ixOutPatientHospNumIDNum ON tbOutPatient (HospNum, IDNum);
CREATE INDEX Patient_Data.ixOutPatientIDNumHospNum ON tbOutPatient (IDNum, HospNum);
