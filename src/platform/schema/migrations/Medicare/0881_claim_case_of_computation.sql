-- A claim is computed under one case, and its header names that case, as a computation's save
-- leaves it: an older release could leave a header naming another case than its computation, so
-- that Form II printed the header's case until the claim was saved again. Such a header takes its
-- computation's case, as the computation window reads it back and a save stores it: only a
-- computation stored with one of the window's letters ("O", "I", "C", "D", exactly) names a case;
-- one stored in any other spelling is left to the clerk, as is its header. A header naming no case
-- (the computation's reads through), or the same case in the entry's letters ("O" and "A", "I" and
-- "B"), stays as it is, as a save leaves it.
UPDATE Medicare.tbMedPatient
   SET CaseType = (SELECT A.CaseType FROM Medicare.tbMedActual A WHERE A.IDNum = tbMedPatient.IDNum)
 WHERE trim(ifnull(CaseType, '')) <> ''
   AND EXISTS (
       SELECT 1 FROM Medicare.tbMedActual A
        WHERE A.IDNum = tbMedPatient.IDNum
          AND A.CaseType GLOB '[OICD]'
          AND CASE A.CaseType WHEN 'O' THEN 'A' WHEN 'I' THEN 'B' ELSE A.CaseType END
              <> CASE upper(trim(tbMedPatient.CaseType)) WHEN 'O' THEN 'A' WHEN 'A' THEN 'A' WHEN 'I' THEN 'B'
                   WHEN 'B' THEN 'B' WHEN 'C' THEN 'C' WHEN 'D' THEN 'D' ELSE '' END);
