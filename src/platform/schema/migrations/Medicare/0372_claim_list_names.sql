-- The computed and posted lists take a claim's name from its header when the header names the
-- patient (the entry save writes it), in the form every claim reader writes it: indexed in that
-- very form, those claims are read in name order. The expression must stay exactly the one the
-- list statements use, or SQLite will not use the index.
CREATE INDEX Medicare.ixMedPatientClaimName ON tbMedPatient (
    trim(ifnull(LastName, '')) || CASE WHEN trim(ifnull(LastName, '')) = '' OR trim(trim(ifnull(FirstName, '')) || ' ' || trim(ifnull(MiddleName, ''))) = '' THEN '' ELSE ', ' END || trim(trim(ifnull(FirstName, '')) || ' ' || trim(ifnull(MiddleName, ''))),
    IDNum);
-- Direct filers alone, by the same name, for the list of direct filers.
DROP INDEX Medicare.ixMedPatientDirectFilerName;
CREATE INDEX Medicare.ixMedPatientDirectFilerClaimName ON tbMedPatient (
    trim(ifnull(LastName, '')) || CASE WHEN trim(ifnull(LastName, '')) = '' OR trim(trim(ifnull(FirstName, '')) || ' ' || trim(ifnull(MiddleName, ''))) = '' THEN '' ELSE ', ' END || trim(trim(ifnull(FirstName, '')) || ' ' || trim(ifnull(MiddleName, ''))),
    IDNum) WHERE IDNum LIKE '%D';
-- The few headers that name nobody (their claims take the patient file's name): found at once.
CREATE INDEX Medicare.ixMedPatientNameless ON tbMedPatient (IDNum)
    WHERE NOT (trim(ifnull(LastName, '') || ifnull(FirstName, '')) <> '');
