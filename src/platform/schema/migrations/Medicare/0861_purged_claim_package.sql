-- The case rate a removed claim was computed under, kept beside its debit: the package summaries
-- go on listing a removed package claim with what it was paid, so that their totals do not move
-- when a paid claim is purged. A claim removed before this step keeps none and is listed nowhere,
-- as then.
ALTER TABLE Medicare.tbMedPurgedClaim ADD COLUMN PackageID TEXT;
