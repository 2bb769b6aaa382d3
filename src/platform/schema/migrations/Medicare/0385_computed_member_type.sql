-- The member type a claim was computed under, kept with its computation: a claim is computed
-- before it is entered, and its header (tbMedPatient, where the claim's type is read once it is
-- entered) does not exist yet.
ALTER TABLE Medicare.tbMedActual ADD COLUMN MemberType TEXT;
