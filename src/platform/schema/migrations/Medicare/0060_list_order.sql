-- The posted list shows direct filers by the name kept on their claim, in name order: indexed
-- in the form the list shows it, so the list is read in its order.
CREATE INDEX Medicare.ixMedPatientDirectFilerName ON tbMedPatient (
    LastName || ', ' || ifnull(FirstName, '') || CASE WHEN ifnull(MiddleName, '') = '' THEN '' ELSE ' ' || MiddleName END)
    WHERE IDNum LIKE '%D';
