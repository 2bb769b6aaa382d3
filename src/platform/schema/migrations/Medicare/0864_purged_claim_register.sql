-- What the claim registers count of a removed claim, kept beside its debit: whether it was an
-- in- or out-patient's, when it was transmitted, whether the insurer held it as received and the
-- doctors' fees it claimed, so that a closed month's counts and totals stay as they were once a
-- paid claim is removed. A claim removed before this step keeps none: it reads as an out-patient's,
-- never transmitted, received (it was paid), with no doctors' fees.
ALTER TABLE Medicare.tbMedPurgedClaim ADD COLUMN PatientType TEXT;
ALTER TABLE Medicare.tbMedPurgedClaim ADD COLUMN TransDate TEXT;
ALTER TABLE Medicare.tbMedPurgedClaim ADD COLUMN Received INTEGER;
ALTER TABLE Medicare.tbMedPurgedClaim ADD COLUMN DoctorsPFCentavos INTEGER;
