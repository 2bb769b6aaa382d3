-- The statement of charges names each item: the work line keeps the item's name,
-- as the hospital's catalogues give it, beside its code.
ALTER TABLE Medicare.tbMedChargesWork ADD COLUMN Particulars TEXT;
