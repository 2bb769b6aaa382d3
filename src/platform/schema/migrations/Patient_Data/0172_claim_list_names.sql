-- The computed and posted lists name a claim's patient as every claim reader does ("LAST, FIRST
-- MIDDLE" without a stray comma). Indexed in that very form, with what the lists read of a
-- patient, the claims that take their name from the patient file are read in name order.
CREATE INDEX Patient_Data.ixMasterClaimName ON tbMaster (
    trim(ifnull(LastName, '')) || CASE WHEN trim(ifnull(LastName, '')) = '' OR trim(trim(ifnull(FirstName, '')) || ' ' || trim(ifnull(MiddleName, ''))) = '' THEN '' ELSE ', ' END || trim(trim(ifnull(FirstName, '')) || ' ' || trim(ifnull(MiddleName, ''))),
    HospNum, Sex);
