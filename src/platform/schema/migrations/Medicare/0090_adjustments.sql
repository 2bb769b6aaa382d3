-- The charge-item adjustments' work tables.

-- A claim's billed items as one user slashes them: the billing entry's reference (with the
-- claim, item code and revenue centre it names one bill line), the tag (isCompensable 1 = cut),
-- what the insurer is asked for (QtyAllowed, AmountAllowed), the HMO mark and when the copy was
-- made. Description, Position, CaseType and MedType are what the slashing window inserted;
-- BillDate is the bill line's own date, against which later billing is found.
ALTER TABLE Medicare.Medic_DumpCompensable ADD COLUMN RefNum TEXT COLLATE RTRIM;
ALTER TABLE Medicare.Medic_DumpCompensable ADD COLUMN isCompensable INTEGER NOT NULL DEFAULT 0;
ALTER TABLE Medicare.Medic_DumpCompensable ADD COLUMN QtyAllowed REAL;
ALTER TABLE Medicare.Medic_DumpCompensable ADD COLUMN AmountAllowed REAL;
ALTER TABLE Medicare.Medic_DumpCompensable ADD COLUMN isHMO INTEGER NOT NULL DEFAULT 0;
ALTER TABLE Medicare.Medic_DumpCompensable ADD COLUMN SlashedDate TEXT;
ALTER TABLE Medicare.Medic_DumpCompensable ADD COLUMN Description TEXT;
ALTER TABLE Medicare.Medic_DumpCompensable ADD COLUMN Position TEXT;
ALTER TABLE Medicare.Medic_DumpCompensable ADD COLUMN CaseType TEXT;
ALTER TABLE Medicare.Medic_DumpCompensable ADD COLUMN MedType TEXT;
ALTER TABLE Medicare.Medic_DumpCompensable ADD COLUMN BillDate TEXT;
CREATE INDEX Medicare.ixDumpCompensableItem ON Medic_DumpCompensable (IDNum, Code, RevenueID, RefNum);
CREATE INDEX Medicare.ixDumpCompensableUser ON Medic_DumpCompensable (IDNum, UserID);

-- The compensable items keep the bill line they came from, so that an amount distributed to
-- one line never lands on another line of the same item.
ALTER TABLE Medicare.Medic_Compensable ADD COLUMN RefNum TEXT COLLATE RTRIM;
ALTER TABLE Medicare.Medic_Compensable ADD COLUMN LocationID TEXT COLLATE RTRIM;

-- The charge summary of a slashed claim, one row per item, rewritten after every rebuild: the
-- insurer's share of each category after slashing (PHICAmount2 summed by Position) and what it
-- was computed from.
CREATE TABLE Medicare.Medic_DumpCharges (
    Code TEXT COLLATE RTRIM,
    Description TEXT,
    Quantity REAL,
    Amount REAL,
    RevenueID TEXT COLLATE RTRIM,
    Position TEXT,
    IDNum TEXT COLLATE RTRIM NOT NULL,
    UserID TEXT COLLATE RTRIM,
    ActualDrug REAL,
    ActualOthers REAL,
    PatDrug REAL,
    PatOthers REAL,
    MedDrug REAL,
    MedOthers REAL,
    TotalActualDed REAL,
    ClaimMedDrug REAL,
    ClaimMedOthers REAL,
    Category TEXT,
    Counter INTEGER,
    TotalAmount REAL,
    PHICAmount REAL,
    PHICAmount2 REAL
);
CREATE INDEX Medicare.ixDumpChargesIDNum ON Medic_DumpCharges (IDNum, Position);

-- A claim's charge lines as prepared for a package computation (the manual allocation lists
-- their revenue centres).
CREATE TABLE Medicare.medic_dumptable (
    IDNum TEXT COLLATE RTRIM NOT NULL,
    RevenueID TEXT COLLATE RTRIM,
    Code TEXT COLLATE RTRIM,
    Position TEXT,
    Quantity REAL,
    Amount REAL,
    RefNum TEXT COLLATE RTRIM,
    LocationID TEXT COLLATE RTRIM,
    UserID TEXT COLLATE RTRIM
);
CREATE INDEX Medicare.ixDumpTableIDNum ON medic_dumptable (IDNum, RevenueID);

-- The case type the pharmacy confirmed for a claim before slashing its items.
CREATE TABLE Medicare.tbMedPatientCase (
    IDNum TEXT COLLATE RTRIM NOT NULL PRIMARY KEY,
    CaseType TEXT,
    UpdateDate TEXT
);
