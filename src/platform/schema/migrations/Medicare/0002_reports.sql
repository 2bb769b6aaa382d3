-- The statement of charges: the bill lines of one claim, copied for one user by
-- Medic_ChargesPatient / Medic_ChargesPatientOP before the statement prints and emptied by
-- Medic_ChargesClearTable afterwards. Each user has rows of their own, so two clerks printing
-- the same claim do not see each other's lines.
CREATE TABLE Medicare.tbMedChargesWork (
    IDNum TEXT COLLATE NOCASE NOT NULL,
    UserID TEXT COLLATE NOCASE NOT NULL,
    LineNo INTEGER NOT NULL,
    TransDate TEXT,
    RefNum TEXT COLLATE NOCASE,
    RevenueID TEXT COLLATE NOCASE,
    RevenueName TEXT,
    ChargeGroup TEXT,          -- the summary line the charge counts under
    ItemID TEXT COLLATE NOCASE,
    Quantity REAL,
    Amount REAL,
    PRIMARY KEY (IDNum, UserID, LineNo)
);

-- borrowed: owned by another part of the team; the integrator folds these into its migration
CREATE TABLE Medicare.tbMedPatient (
    IDNum TEXT COLLATE NOCASE PRIMARY KEY,
    AdmDate TEXT,
    isCashMeds INTEGER
);
CREATE TABLE Medicare.tbMedActual (
    IDNum TEXT COLLATE NOCASE PRIMARY KEY,
    MedRoomBoard REAL,
    MedDrug REAL,
    MedOthers REAL,
    MedOR REAL,
    UserID TEXT COLLATE NOCASE,
    PackageID TEXT
);
CREATE TABLE Medicare.tbMedClaim (
    IDNum TEXT COLLATE NOCASE PRIMARY KEY,
    ActualOutside REAL
);
CREATE TABLE Medicare.tbMedDoctors (
    IDNum TEXT COLLATE NOCASE NOT NULL,
    DocCode TEXT COLLATE NOCASE,
    DocType TEXT COLLATE NOCASE,
    ActualPF REAL,
    MedicarePF REAL
);
