-- The stay of a removed claim, kept beside its debit: the accommodation it was confined in and the
-- day it was admitted, so that the day's list of service patients paid keeps a purged claim's
-- payment with its stay. A claim removed before this step keeps none, and is on no such list, as
-- it was not before.
ALTER TABLE Medicare.tbMedPurgedClaim ADD COLUMN Accommodation TEXT;
ALTER TABLE Medicare.tbMedPurgedClaim ADD COLUMN Admitted TEXT;
