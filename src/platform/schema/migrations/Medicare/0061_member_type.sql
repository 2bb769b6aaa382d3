-- The posted list filtered to one member type finds that type's claims from this index instead
-- of reading every claim. The expression must stay exactly the one the list statement uses (a
-- claim without a type is of type 1), or SQLite will not use the index.
CREATE INDEX Medicare.ixMedPatientMemberType ON tbMedPatient (
    CAST(CASE WHEN ifnull(MemberType, '') = '' THEN '1' ELSE MemberType END AS INTEGER));
