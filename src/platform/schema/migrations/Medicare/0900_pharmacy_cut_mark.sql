-- Where each user keeps a copy of the claim's items, a cut the pharmacy makes of one of its lines
-- is written into every copy that holds the line, so that the claim asks the insurer for it in
-- no one's computation. The row keeps who of the pharmacy cut it there: the pharmacy's give-back
-- then restores the rows it cut and no cut a billing clerk made himself. NULL on every row the
-- pharmacy did not cut.
ALTER TABLE Medicare.Medic_DumpCompensable ADD COLUMN PharmacyCutBy TEXT;
