-- What a purged claim used of its patient's yearly allowance. A purge removes the claim, but the
-- days the insurer was asked (and paid) for stay used: the year's count and the benefit lists read
-- the stay from here, with the discharge, member type, member numbers and shares the claim held.
CREATE TABLE Medicare.tbMedPurgedStay (
    IDNum TEXT COLLATE NOCASE NOT NULL,
    AdmDate TEXT,
    DcrDate TEXT,
    MemberType TEXT,
    MemberNumber TEXT COLLATE NOCASE,
    Form1MemberNumber TEXT COLLATE NOCASE,
    MedRoomBoard REAL,
    MedDrug REAL,
    MedOthers REAL,
    MedOR REAL,
    PurgedBy TEXT COLLATE NOCASE,
    PurgedOn TEXT
);
CREATE UNIQUE INDEX Medicare.ixMedPurgedStay ON tbMedPurgedStay (IDNum);
