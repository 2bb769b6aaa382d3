-- The medicines and laboratory bought outside that a purged claim's computation held: the accounts
-- list a purged stay with every share its claim showed.
ALTER TABLE Medicare.tbMedPurgedStay ADD COLUMN DrugsOutside REAL;
ALTER TABLE Medicare.tbMedPurgedStay ADD COLUMN LabOutside REAL;
