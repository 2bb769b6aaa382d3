-- The claims module's core tables: the claim header and its doctors, diagnoses, computation,
-- charges and statement of account, the insurer's members, Form 1 records, out-patient
-- treatment dates and the late-submission marks. Every table is keyed by the claim's admission
-- number (IDNum) unless it says otherwise. Dates are ISO text, amounts REAL, flags 0/1.

-- The claim header, one row per claim. Admissions and out-patient registrations take their
-- patient and dates from Patient_Data; a direct filer (IDNum ending in "D") exists only here, so
-- its patient names and confinement dates are kept on the header.
CREATE TABLE Medicare.tbMedPatient (
    IDNum TEXT COLLATE NOCASE PRIMARY KEY,
    HospNum TEXT COLLATE NOCASE,
    LastName TEXT COLLATE NOCASE,
    FirstName TEXT COLLATE NOCASE,
    MiddleName TEXT COLLATE NOCASE,
    Sex TEXT COLLATE NOCASE,
    BirthDate TEXT,
    AdmDate TEXT,
    DcrDate TEXT,
    MemberNumber TEXT COLLATE NOCASE,   -- Medicare.tbMedMember
    MemberType TEXT,                    -- member-type number as text; null reads as "1"
    EmployerNum TEXT COLLATE NOCASE,
    UserID TEXT COLLATE NOCASE,         -- who last saved the claim
    DateSaved TEXT,
    isFiled INTEGER,
    isCashMeds INTEGER,
    isTBDotsPatient INTEGER,
    PatientDays INTEGER,                -- confinement days typed by the clerk; null = none
    TransMemberType TEXT,               -- "E", "P", "S", "I" or empty
    IllnessCode TEXT,
    RVS TEXT,
    FirstICDRVS TEXT,
    SecondICDRVS TEXT,
    TrackingNumber TEXT COLLATE NOCASE, -- eClaims tracking number without "-"
    SOAFooter TEXT,
    isForm2Printed INTEGER,
    Form2Printed TEXT,                  -- the Form II pages printed so far, run together
    ForPurging TEXT,                    -- "1" marked for purging
    UpdateUserID TEXT COLLATE NOCASE,
    TagTransmittal INTEGER,
    TransDate TEXT,                     -- tagged for a transmittal; null until then
    TransmittalNum TEXT COLLATE NOCASE,
    TransBatch INTEGER,
    BatchType TEXT,
    IndexNumber TEXT COLLATE NOCASE,
    TagRefiled INTEGER,
    RefiledDate TEXT,
    RefiledNum TEXT COLLATE NOCASE,
    RefiledBatch INTEGER,
    PHICReceived TEXT,                  -- the insurer received the claim; null until then
    PHICRefiledReceived TEXT,
    isTagRTH INTEGER,                   -- returned to the hospital
    RTHDate TEXT,
    RTHRemarks TEXT,
    isLetterPrinted INTEGER,
    isLetterPrintedRTH INTEGER,
    TotalRefunded REAL,
    VoucherNum TEXT,
    DebitMemo TEXT,
    DoctorRefunded REAL
);
CREATE INDEX Medicare.ixMedPatientHospNum ON tbMedPatient (HospNum);
CREATE INDEX Medicare.ixMedPatientMember ON tbMedPatient (MemberNumber);
CREATE INDEX Medicare.ixMedPatientTransDate ON tbMedPatient (TransDate);
CREATE INDEX Medicare.ixMedPatientTransmittal ON tbMedPatient (TransmittalNum);

-- The doctors of a claim, one row per claim and doctor. DocType is the kind, "P" physician, "S"
-- surgeon, "A" anaesthesiologist, "C" cardiologist, followed by the doctor's rank within the kind
-- from the second on ("P2", "S3"). The payment columns record the insurer's payment of the
-- doctor's fee.
CREATE TABLE Medicare.tbMedDoctors (
    IDNum TEXT COLLATE NOCASE NOT NULL,
    DocCode TEXT COLLATE NOCASE NOT NULL,  -- Build_File.tbcoDoctor.DoctorID
    DocType TEXT COLLATE NOCASE,
    ServicePerformed TEXT,
    DatePerformed TEXT,
    ActualPF REAL,
    MedicarePF REAL,
    OrNumber TEXT COLLATE NOCASE,
    Payment REAL,
    DatePaid TEXT,
    WTax REAL,
    Net REAL,
    PRIMARY KEY (IDNum, DocCode)
);
CREATE INDEX Medicare.ixMedDoctorsOR ON tbMedDoctors (OrNumber);

-- The case-rate catalogue. PackageID is a whole number kept with numeric affinity, so that "12"
-- and 12 are the same package wherever it is compared; package 1 stands for no package.
CREATE TABLE Medicare.tbMedPackage (
    PackageID NUMERIC NOT NULL PRIMARY KEY,
    Package TEXT COLLATE NOCASE,
    Amount REAL,
    MedRoomBoard REAL,
    MedDrugs REAL,
    MedOthers REAL,
    MedOR REAL,
    PF REAL,
    CaseRatePercentage REAL,
    HCIPercentage REAL,
    PFPercentage REAL,
    isAllowSecondCR INTEGER,
    Status INTEGER,
    CaseType TEXT,
    canMultiple INTEGER,
    isACR INTEGER,
    IsAllowSlashing INTEGER,
    isZBenefit INTEGER,
    Type TEXT
);

-- The saved computation of a claim, at most one row: the insurer's share per benefit category,
-- who saved it and the case-rate choice. Package ids and multipliers have numeric affinity;
-- null, empty or 0 read as 1.
CREATE TABLE Medicare.tbMedActual (
    IDNum TEXT COLLATE NOCASE PRIMARY KEY,
    MedRoomBoard REAL,
    MedDrug REAL,
    MedOthers REAL,
    MedOR REAL,
    UserID TEXT COLLATE NOCASE,
    ComputedDate TEXT,
    isPTB TEXT,                         -- "Y" hospital claim, "N" not; empty = not decided
    isMaximize INTEGER,
    isCataract INTEGER,
    PackageID NUMERIC,
    PackageIDSecondary NUMERIC,
    FirstMultiplier NUMERIC,
    SecondMultiplier NUMERIC,
    FirstICDRVS TEXT,
    SecondICDRVS TEXT,
    FirstICDRVSAmount REAL,
    SecondICDRVSAmount REAL,
    OperationType TEXT,                 -- "1" minor, "2" medium, "3" major, "" none
    CaseType TEXT,                      -- "O", "I", "C" or "D"
    RVS TEXT,
    CountPrinting INTEGER,
    PaidBy TEXT,
    DocPaidBy TEXT,
    DrugsOutside REAL,
    LabOutside REAL
);
CREATE INDEX Medicare.ixMedActualPackage ON tbMedActual (PackageID);

-- The actual hospital charges of a claim per benefit category, and what was bought outside.
CREATE TABLE Medicare.tbMedClaim (
    IDNum TEXT COLLATE NOCASE PRIMARY KEY,
    ActualRoomBoard REAL,
    ActualDrug REAL,
    ActualOthers REAL,
    ActualOR REAL,
    ActualOutside REAL
);

-- The diagnoses of a claim, one row per diagnosis number (DiagID, the grid row as text).
CREATE TABLE Medicare.tbMedDiagnosis (
    IDNum TEXT COLLATE NOCASE NOT NULL,
    DiagID TEXT COLLATE NOCASE NOT NULL,
    Diagnosis TEXT,
    ICDCode TEXT COLLATE NOCASE,
    RVSCode TEXT COLLATE NOCASE,
    RelatedOperation TEXT,
    DateOfOperation TEXT,
    Laterality TEXT,                    -- "L", "R", "B" or empty
    PRIMARY KEY (IDNum, DiagID)
);

-- The insurer's statement-of-account lines of a claim.
CREATE TABLE Medicare.tbMedSOA (
    IDNum TEXT COLLATE NOCASE NOT NULL,
    LineNum INTEGER,
    RevenueID TEXT COLLATE NOCASE,
    ItemID TEXT COLLATE NOCASE,
    Description TEXT,
    Quantity REAL,
    Amount REAL,
    PhicAmount REAL,
    UserID TEXT COLLATE NOCASE
);
CREATE INDEX Medicare.ixMedSOAIDNum ON tbMedSOA (IDNum);

-- The insurer's members.
CREATE TABLE Medicare.tbMedMember (
    MemberNumber TEXT COLLATE NOCASE PRIMARY KEY,
    MemberType INTEGER,
    LastName TEXT COLLATE NOCASE,
    FirstName TEXT COLLATE NOCASE,
    MiddleName TEXT COLLATE NOCASE,
    Street TEXT,
    Barangay TEXT,
    ZipCode TEXT,
    BirthDate TEXT,
    EmployerNum TEXT COLLATE NOCASE,
    HospNum TEXT COLLATE NOCASE        -- the member's own hospital number when he is a patient
);

-- The patient's relationship to the member on a claim: "" self, "S" spouse, "C" child,
-- "P" parent.
CREATE TABLE Medicare.tbMedRelationship (
    IDNum TEXT COLLATE NOCASE PRIMARY KEY,
    MemberNumber TEXT COLLATE NOCASE,
    Relationship TEXT
);
CREATE INDEX Medicare.ixMedRelationshipMember ON tbMedRelationship (MemberNumber);

-- The member's Form 1 of an admission. A row counts as present whatever Cancelled says.
CREATE TABLE Medicare.tbMedForm1 (
    IDNum TEXT COLLATE NOCASE PRIMARY KEY,
    MemberNumber TEXT COLLATE NOCASE,
    Form1User TEXT COLLATE NOCASE,
    Form1date TEXT,
    Cancelled TEXT,                     -- "1" cancelled; "0" or null in force
    CancelledRemarks TEXT,
    CancelledBy TEXT COLLATE NOCASE,
    CancelledDate TEXT,
    UncancelledBy TEXT COLLATE NOCASE,
    UncancelledDate TEXT
);
CREATE INDEX Medicare.ixMedForm1Member ON tbMedForm1 (MemberNumber);

-- The out-patient treatment dates of a claim, per doctor, in the order the clerk typed them.
CREATE TABLE Medicare.tbMedicOutDischarges (
    IDNum TEXT COLLATE NOCASE NOT NULL,
    DocID TEXT COLLATE NOCASE,
    OrderNum INTEGER,
    DateDischarges TEXT,
    GroupNum INTEGER                    -- 1 hemodialysis, 2 chemotherapy, 3 others
);
CREATE INDEX Medicare.ixMedicOutDischargesIDNum ON tbMedicOutDischarges (IDNum, DocID, OrderNum);

-- A member's confinements in other hospitals, numbered per member from 1.
CREATE TABLE Medicare.tbPHICOtherHospital (
    MemberNumber TEXT COLLATE NOCASE NOT NULL,
    OrderNum INTEGER,
    ConfinementPeriod TEXT,             -- "MM/dd/yyyy-MM/dd/yyyy"
    HospitalName TEXT,
    RoomAndBoard REAL NOT NULL DEFAULT 0,
    Drugs REAL NOT NULL DEFAULT 0,
    Others REAL NOT NULL DEFAULT 0,
    ORFee REAL NOT NULL DEFAULT 0,
    PhysicianFee REAL,
    SurgeonFee REAL,
    AnesFee REAL
);
CREATE INDEX Medicare.ixPHICOtherHospitalMember ON tbPHICOtherHospital (MemberNumber, OrderNum);

-- The late-submission mark of a claim: 1 late, 0 not.
CREATE TABLE Medicare.tbMedLateSubmission (
    IDNum TEXT COLLATE NOCASE PRIMARY KEY,
    LateSubmission INTEGER NOT NULL,
    UpdateDate TEXT
);

-- Work tables of the charge-item adjustments. Medic_DumpCompensable holds a claim's billed items
-- as the slashing windows tag them; Medic_Compensable the items per benefit category (Position
-- "1" to "4"), IsCompensable 1 for an item that was cut and 0 for one the insurer pays, with
-- isDistribute set once the insurer's amounts were spread over them.
CREATE TABLE Medicare.Medic_DumpCompensable (
    IDNum TEXT COLLATE NOCASE NOT NULL,
    RevenueID TEXT COLLATE NOCASE,
    Code TEXT COLLATE NOCASE,
    LocationID TEXT COLLATE NOCASE,
    Amount REAL,
    Quantity REAL,
    UserID TEXT COLLATE NOCASE
);
CREATE INDEX Medicare.ixDumpCompensableIDNum ON Medic_DumpCompensable (IDNum);

CREATE TABLE Medicare.Medic_Compensable (
    IDNum TEXT COLLATE NOCASE NOT NULL,
    RevenueID TEXT COLLATE NOCASE,
    Code TEXT COLLATE NOCASE,
    Position TEXT,
    IsCompensable INTEGER,
    isDistribute INTEGER,
    Amount REAL,
    PHICAmount REAL,
    UserID TEXT COLLATE NOCASE
);
CREATE INDEX Medicare.ixCompensableIDNum ON Medic_Compensable (IDNum, Position);
