-- The rates of the first generation of claims (admissions before 5 April 2009).

-- Case type D, the same for every member type: a daily room-and-board rate and the ceilings of
-- drugs and of X-ray, laboratory and others per confinement.
CREATE TABLE Medicare.tbMedRates (
    Category TEXT COLLATE RTRIM NOT NULL,
    Type TEXT COLLATE RTRIM NOT NULL,
    RoomAndBoard REAL,
    Drugs REAL,
    Others REAL
);
CREATE INDEX Medicare.ixMedRates ON tbMedRates (Category, Type);

-- The member types' rates of case types A to C ('O', 'I', 'C'): the hospital system's member-type
-- table keeps them by member type (the claim's number, 1 for the first type).
CREATE TABLE Medicare.tbMedMemberTypeRates (
    MemberType INTEGER NOT NULL,
    CaseType TEXT COLLATE RTRIM NOT NULL,
    RoomRate REAL,
    DrugsCeiling REAL,
    LabCeiling REAL,
    PRIMARY KEY (MemberType, CaseType)
);

-- The member types' operating-room fees, one item per case type (item 1 for A to 4 for D); a
-- member type may have none.
CREATE TABLE Medicare.tbMedMemberTypeORFees (
    MemberType INTEGER NOT NULL,
    Item INTEGER NOT NULL,
    Amount REAL,
    PRIMARY KEY (MemberType, Item)
);

-- The first generation's fee of a relative unit within a band of values (FromRUV to ToRUV, both
-- included); the later generations' fees are in tbMedRVURates.
CREATE TABLE Medicare.tbMedOldRVURates (
    FromRUV REAL NOT NULL,
    ToRUV REAL NOT NULL,
    AmountPerUnit REAL NOT NULL
);
