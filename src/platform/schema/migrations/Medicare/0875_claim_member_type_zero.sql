-- A window with no member type picked stores "0" on the claim, as an older release could leave
-- it blank: both mean no type was picked. A claim stored "0" takes the type it was computed under,
-- as a blank one does, so that its lists, transmittals, eClaims file and reports read the type of
-- its benefits; one with no type on its computation either keeps "0" and reads as type 1.
UPDATE Medicare.tbMedPatient
   SET MemberType = (SELECT trim(A.MemberType) FROM Medicare.tbMedActual A WHERE A.IDNum = tbMedPatient.IDNum)
 WHERE trim(ifnull(MemberType, '')) = '0'
   AND EXISTS (SELECT 1 FROM Medicare.tbMedActual A WHERE A.IDNum = tbMedPatient.IDNum
                  AND trim(ifnull(A.MemberType, '')) NOT IN ('', '0'));
