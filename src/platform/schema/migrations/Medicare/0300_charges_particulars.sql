-- The statement of charges names each item (Part 5.103): the work line keeps the item's name,
-- as the hospital's catalogues give it, beside its code.
ALTER TABLE Medicare.tbMedChargesWork ADD COLUMN Particulars TEXT;
