-- What the insurer deducted from a removed claim's bill, by benefit category, kept beside its
-- debit: the monthly summary of deductions and payments goes on counting a purged claim's
-- deductions in the month it was discharged, as it goes on counting its payments. Kept for a claim
-- that summary counts (the hospital files it on the bill); a claim removed before this step keeps
-- none, and its deductions are counted nowhere, as then.
ALTER TABLE Medicare.tbMedPurgedClaim ADD COLUMN RoomBoardCentavos INTEGER;
ALTER TABLE Medicare.tbMedPurgedClaim ADD COLUMN DrugCentavos INTEGER;
ALTER TABLE Medicare.tbMedPurgedClaim ADD COLUMN OthersCentavos INTEGER;
ALTER TABLE Medicare.tbMedPurgedClaim ADD COLUMN ORCentavos INTEGER;
ALTER TABLE Medicare.tbMedPurgedClaim ADD COLUMN DeductionCentavos INTEGER;
