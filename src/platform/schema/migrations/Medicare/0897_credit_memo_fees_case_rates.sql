-- The case rates the doctors' fees a credit memo took stood for (package and multiplier of each
-- slot; package '1' where the slot held none). A case rate changed beneath the memo and saved leaves
-- the claim under other case rates than its memo's fees: picking those back at a later opening and
-- taking the memo back gives the fees back, as it does in the opening that changed them. NULL on a
-- memo stored before this step: its fees stand for the case rates its claim was saved with.
ALTER TABLE Medicare.tbMedCMDoctor ADD COLUMN PackageID1 TEXT;
ALTER TABLE Medicare.tbMedCMDoctor ADD COLUMN Multiplier1 INTEGER;
ALTER TABLE Medicare.tbMedCMDoctor ADD COLUMN PackageID2 TEXT;
ALTER TABLE Medicare.tbMedCMDoctor ADD COLUMN Multiplier2 INTEGER;
