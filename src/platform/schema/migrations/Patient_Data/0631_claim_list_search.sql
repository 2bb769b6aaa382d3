-- A list searched by a patient's name finds him whatever the case his name is stored in: the
-- patient file's name, in the form the claim lists show it, indexed without regard to case. The
-- expression must stay exactly the one the list statements use.
CREATE INDEX Patient_Data.ixMasterClaimNameNoCase ON tbMaster ((trim(ifnull(LastName, '')) || CASE WHEN trim(ifnull(LastName, '')) = '' OR trim(trim(ifnull(FirstName, '')) || ' ' || trim(ifnull(MiddleName, ''))) = '' THEN '' ELSE ', ' END || trim(trim(ifnull(FirstName, '')) || ' ' || trim(ifnull(MiddleName, '')))) COLLATE NOCASE);
