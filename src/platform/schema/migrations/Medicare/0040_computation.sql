-- The computed claim as the computation windows save it.

-- What a save sends besides the insurer's shares: the hospital bill and the patient's share of
-- each benefit category, the claim's relative unit value, the late-submission code ("1" in time,
-- "2" late) and the kind of record computed ("1" admission, "2" out-patient registration).
ALTER TABLE Medicare.tbMedActual ADD COLUMN HBRoomBoard REAL;
ALTER TABLE Medicare.tbMedActual ADD COLUMN HBDrug REAL;
ALTER TABLE Medicare.tbMedActual ADD COLUMN HBOthers REAL;
ALTER TABLE Medicare.tbMedActual ADD COLUMN HBOR REAL;
ALTER TABLE Medicare.tbMedActual ADD COLUMN PatRoomBoard REAL;
ALTER TABLE Medicare.tbMedActual ADD COLUMN PatDrug REAL;
ALTER TABLE Medicare.tbMedActual ADD COLUMN PatOthers REAL;
ALTER TABLE Medicare.tbMedActual ADD COLUMN PatOR REAL;
ALTER TABLE Medicare.tbMedActual ADD COLUMN RUV REAL;
ALTER TABLE Medicare.tbMedActual ADD COLUMN LateSubmission TEXT;
ALTER TABLE Medicare.tbMedActual ADD COLUMN PatientType TEXT;
ALTER TABLE Medicare.tbMedActual ADD COLUMN HospNum TEXT COLLATE RTRIM;

-- The split of a claim's two case rates, kept when the hospital splits case rates.
CREATE TABLE Medicare.tbMedActual_Package (
    IDNum TEXT COLLATE RTRIM PRIMARY KEY,
    HospNum TEXT COLLATE RTRIM,
    HBRoomBoard REAL, HBDrug REAL, HBOthers REAL, HBOR REAL,
    MedRoomBoard REAL, MedDrug REAL, MedOthers REAL, MedOR REAL,
    PatRoomBoard REAL, PatDrug REAL, PatOthers REAL, PatOR REAL,
    UserID TEXT COLLATE RTRIM,
    LateSubmission TEXT,
    PatientType TEXT,
    RUV REAL,
    RVS TEXT COLLATE RTRIM,
    FirstCaseRateAmount REAL,
    SecondCaseRateAmount REAL,
    PackageID NUMERIC,
    PackageIDSecondary NUMERIC,
    FirstMultiplier NUMERIC,
    SecondMultiplier NUMERIC,
    FirstICDRVS TEXT COLLATE RTRIM,
    SecondICDRVS TEXT COLLATE RTRIM,
    ComputedDate TEXT
);

-- The credit memo of a claim: its number and the insurer's share of each category it took over.
CREATE TABLE Medicare.tbMedCM (
    IdNum TEXT COLLATE RTRIM PRIMARY KEY,
    CMNumber TEXT COLLATE RTRIM,
    RoomBoard REAL,
    Drug REAL,
    Others REAL,
    OR_ REAL,
    UserID TEXT COLLATE RTRIM,
    CMDate TEXT
);

-- The doctors' actual fees of a computed claim, one row per fee row saved.
CREATE TABLE Medicare.tbMedActualDoctor (
    IdNum TEXT COLLATE RTRIM NOT NULL,
    DoctorID TEXT COLLATE RTRIM NOT NULL,
    ActualPF REAL,
    UserID TEXT COLLATE RTRIM,
    SavedDate TEXT
);
CREATE INDEX Medicare.ixMedActualDoctor ON tbMedActualDoctor (IdNum, DoctorID);

-- The doctors' fees of a split case rate, with the claim's fee total and each case rate's fee.
CREATE TABLE Medicare.tbMedActualDoctor_Package (
    IdNum TEXT COLLATE RTRIM NOT NULL,
    DoctorID TEXT COLLATE RTRIM NOT NULL,
    MedicarePF REAL,
    DocType TEXT COLLATE RTRIM,
    ActualPF REAL,
    TotalPF REAL,
    FirstCaseRatePF REAL,
    SecondCaseRatePF REAL,
    UserID TEXT COLLATE RTRIM
);
CREATE INDEX Medicare.ixMedActualDoctorPackage ON tbMedActualDoctor_Package (IdNum, DoctorID);

-- Amounts on screen written for a tentative Part III and IV print, one row per claim and user.
CREATE TABLE Medicare.Medic_DumpActual (
    IDNum TEXT COLLATE RTRIM NOT NULL,
    HospNum TEXT COLLATE RTRIM,
    HBRoomBoard REAL, HBDrug REAL, HBOthers REAL, HBOR REAL,
    MedRoomBoard REAL, MedDrug REAL, MedOthers REAL, MedOR REAL,
    PatRoomBoard REAL, PatDrug REAL, PatOthers REAL, PatOR REAL,
    UserID TEXT COLLATE RTRIM NOT NULL,
    CaseType TEXT,
    RVS TEXT COLLATE RTRIM,
    RUV REAL,
    MemberType TEXT,
    isMaximize INTEGER,
    DumpDate TEXT,
    PRIMARY KEY (IDNum, UserID)
);

-- The computation log of a claim: one line per completed save.
CREATE TABLE Medicare.tbMedComputedLog (
    IDNum TEXT COLLATE RTRIM NOT NULL,
    UserID TEXT COLLATE RTRIM,
    Remarks TEXT,
    LogDate TEXT
);
CREATE INDEX Medicare.ixMedComputedLog ON tbMedComputedLog (IDNum, LogDate);


-- The insurer's fee for a procedure's relative unit value: the fee of a unit within a band of
-- values (FromRUV to ToRUV, both included).
CREATE TABLE Medicare.tbMedRVURates (
    FromRUV REAL NOT NULL,
    ToRUV REAL NOT NULL,
    AmountPerUnit REAL NOT NULL
);
