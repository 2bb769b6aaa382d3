-- The hospital's menu catalogue: one row per menu the hospital offers (Status 1) or withholds.
-- MenuID is the menu's number as text; the program compares it character for character.
CREATE TABLE Medicare.tbMedMenu (
    MenuID TEXT COLLATE RTRIM NOT NULL,
    Status INTEGER
);

-- The hospital's particulars as the claim forms print them: one row.
CREATE TABLE Medicare.tbMedHospitalProfile (
    HospitalName TEXT,
    Address TEXT,
    AccreditationNumber TEXT COLLATE RTRIM,
    Beds TEXT,
    Category TEXT,
    Street TEXT,
    Barangay TEXT,
    Municipality TEXT,
    Province TEXT,
    ZipCode TEXT
);

-- The computed list filters by the day a claim was computed.
CREATE INDEX Medicare.ixMedActualComputedDate ON tbMedActual (ComputedDate);
