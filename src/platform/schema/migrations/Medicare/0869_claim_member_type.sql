-- An older release could keep a claim's member type with its computation alone and leave the
-- claim's own type blank: the claim's windows then read the computation's type and its lists,
-- transmittals and reports type 1. The claim takes the type it was computed under, so that every
-- reader reads one type for it; a claim with no type on either stays blank and reads as type 1
-- everywhere.
UPDATE Medicare.tbMedPatient
   SET MemberType = (SELECT trim(A.MemberType) FROM Medicare.tbMedActual A WHERE A.IDNum = tbMedPatient.IDNum)
 WHERE trim(ifnull(MemberType, '')) = ''
   AND EXISTS (SELECT 1 FROM Medicare.tbMedActual A WHERE A.IDNum = tbMedPatient.IDNum
                  AND trim(ifnull(A.MemberType, '')) NOT IN ('', '0'));
