-- Key text columns (admission, hospital, member, employee, doctor and package numbers and
-- codes) compare without trailing blanks, as the hospital's old database server did: "1001 "
-- finds 1001. SQLite cannot change a column's collation in place, so each table is rebuilt
-- with every row, column and index it had.

-- tbMedLogs: EmployeeID
CREATE TABLE Medicare.tbMedLogs_rtrim (
    EmployeeID TEXT COLLATE RTRIM,
    Action TEXT,
    LogDate TEXT
);
INSERT INTO Medicare.tbMedLogs_rtrim (EmployeeID, Action, LogDate)
    SELECT EmployeeID, Action, LogDate FROM Medicare.tbMedLogs;
DROP TABLE Medicare.tbMedLogs;
ALTER TABLE Medicare.tbMedLogs_rtrim RENAME TO tbMedLogs;
CREATE INDEX Medicare.ixMedLogsDate ON tbMedLogs (LogDate);

-- tbMedUserSetting: EmployeeID
CREATE TABLE Medicare.tbMedUserSetting_rtrim (
    EmployeeID TEXT COLLATE RTRIM NOT NULL,
    menuid TEXT COLLATE NOCASE NOT NULL,
    status INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (EmployeeID, menuid)
);
INSERT INTO Medicare.tbMedUserSetting_rtrim (EmployeeID, menuid, status)
    SELECT EmployeeID, menuid, status FROM Medicare.tbMedUserSetting;
DROP TABLE Medicare.tbMedUserSetting;
ALTER TABLE Medicare.tbMedUserSetting_rtrim RENAME TO tbMedUserSetting;

-- tbMedPatient: IDNum, HospNum, MemberNumber, UserID, UpdateUserID
CREATE TABLE Medicare.tbMedPatient_rtrim (
    IDNum TEXT COLLATE RTRIM PRIMARY KEY,
    HospNum TEXT COLLATE RTRIM,
    LastName TEXT COLLATE NOCASE,
    FirstName TEXT COLLATE NOCASE,
    MiddleName TEXT COLLATE NOCASE,
    Sex TEXT COLLATE NOCASE,
    BirthDate TEXT,
    AdmDate TEXT,
    DcrDate TEXT,
    MemberNumber TEXT COLLATE RTRIM,   -- Medicare.tbMedMember
    MemberType TEXT,                    -- member-type number as text; null reads as "1"
    EmployerNum TEXT COLLATE NOCASE,
    UserID TEXT COLLATE RTRIM,         -- who last saved the claim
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
    UpdateUserID TEXT COLLATE RTRIM,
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
INSERT INTO Medicare.tbMedPatient_rtrim (IDNum, HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, AdmDate, DcrDate, MemberNumber, MemberType, EmployerNum, UserID, DateSaved, isFiled, isCashMeds, isTBDotsPatient, PatientDays, TransMemberType, IllnessCode, RVS, FirstICDRVS, SecondICDRVS, TrackingNumber, SOAFooter, isForm2Printed, Form2Printed, ForPurging, UpdateUserID, TagTransmittal, TransDate, TransmittalNum, TransBatch, BatchType, IndexNumber, TagRefiled, RefiledDate, RefiledNum, RefiledBatch, PHICReceived, PHICRefiledReceived, isTagRTH, RTHDate, RTHRemarks, isLetterPrinted, isLetterPrintedRTH, TotalRefunded, VoucherNum, DebitMemo, DoctorRefunded)
    SELECT IDNum, HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, AdmDate, DcrDate, MemberNumber, MemberType, EmployerNum, UserID, DateSaved, isFiled, isCashMeds, isTBDotsPatient, PatientDays, TransMemberType, IllnessCode, RVS, FirstICDRVS, SecondICDRVS, TrackingNumber, SOAFooter, isForm2Printed, Form2Printed, ForPurging, UpdateUserID, TagTransmittal, TransDate, TransmittalNum, TransBatch, BatchType, IndexNumber, TagRefiled, RefiledDate, RefiledNum, RefiledBatch, PHICReceived, PHICRefiledReceived, isTagRTH, RTHDate, RTHRemarks, isLetterPrinted, isLetterPrintedRTH, TotalRefunded, VoucherNum, DebitMemo, DoctorRefunded FROM Medicare.tbMedPatient;
DROP TABLE Medicare.tbMedPatient;
ALTER TABLE Medicare.tbMedPatient_rtrim RENAME TO tbMedPatient;
CREATE INDEX Medicare.ixMedPatientHospNum ON tbMedPatient (HospNum);
CREATE INDEX Medicare.ixMedPatientMember ON tbMedPatient (MemberNumber);
CREATE INDEX Medicare.ixMedPatientTransDate ON tbMedPatient (TransDate);
CREATE INDEX Medicare.ixMedPatientTransmittal ON tbMedPatient (TransmittalNum);

-- tbMedDoctors: IDNum, DocCode
CREATE TABLE Medicare.tbMedDoctors_rtrim (
    IDNum TEXT COLLATE RTRIM NOT NULL,
    DocCode TEXT COLLATE RTRIM NOT NULL,  -- Build_File.tbcoDoctor.DoctorID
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
INSERT INTO Medicare.tbMedDoctors_rtrim (IDNum, DocCode, DocType, ServicePerformed, DatePerformed, ActualPF, MedicarePF, OrNumber, Payment, DatePaid, WTax, Net)
    SELECT IDNum, DocCode, DocType, ServicePerformed, DatePerformed, ActualPF, MedicarePF, OrNumber, Payment, DatePaid, WTax, Net FROM Medicare.tbMedDoctors;
DROP TABLE Medicare.tbMedDoctors;
ALTER TABLE Medicare.tbMedDoctors_rtrim RENAME TO tbMedDoctors;
CREATE INDEX Medicare.ixMedDoctorsOR ON tbMedDoctors (OrNumber);

-- tbMedActual: IDNum, UserID
CREATE TABLE Medicare.tbMedActual_rtrim (
    IDNum TEXT COLLATE RTRIM PRIMARY KEY,
    MedRoomBoard REAL,
    MedDrug REAL,
    MedOthers REAL,
    MedOR REAL,
    UserID TEXT COLLATE RTRIM,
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
INSERT INTO Medicare.tbMedActual_rtrim (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR, UserID, ComputedDate, isPTB, isMaximize, isCataract, PackageID, PackageIDSecondary, FirstMultiplier, SecondMultiplier, FirstICDRVS, SecondICDRVS, FirstICDRVSAmount, SecondICDRVSAmount, OperationType, CaseType, RVS, CountPrinting, PaidBy, DocPaidBy, DrugsOutside, LabOutside)
    SELECT IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR, UserID, ComputedDate, isPTB, isMaximize, isCataract, PackageID, PackageIDSecondary, FirstMultiplier, SecondMultiplier, FirstICDRVS, SecondICDRVS, FirstICDRVSAmount, SecondICDRVSAmount, OperationType, CaseType, RVS, CountPrinting, PaidBy, DocPaidBy, DrugsOutside, LabOutside FROM Medicare.tbMedActual;
DROP TABLE Medicare.tbMedActual;
ALTER TABLE Medicare.tbMedActual_rtrim RENAME TO tbMedActual;
CREATE INDEX Medicare.ixMedActualPackage ON tbMedActual (PackageID);

-- tbMedClaim: IDNum
CREATE TABLE Medicare.tbMedClaim_rtrim (
    IDNum TEXT COLLATE RTRIM PRIMARY KEY,
    ActualRoomBoard REAL,
    ActualDrug REAL,
    ActualOthers REAL,
    ActualOR REAL,
    ActualOutside REAL
);
INSERT INTO Medicare.tbMedClaim_rtrim (IDNum, ActualRoomBoard, ActualDrug, ActualOthers, ActualOR, ActualOutside)
    SELECT IDNum, ActualRoomBoard, ActualDrug, ActualOthers, ActualOR, ActualOutside FROM Medicare.tbMedClaim;
DROP TABLE Medicare.tbMedClaim;
ALTER TABLE Medicare.tbMedClaim_rtrim RENAME TO tbMedClaim;

-- tbMedDiagnosis: IDNum
CREATE TABLE Medicare.tbMedDiagnosis_rtrim (
    IDNum TEXT COLLATE RTRIM NOT NULL,
    DiagID TEXT COLLATE NOCASE NOT NULL,
    Diagnosis TEXT,
    ICDCode TEXT COLLATE NOCASE,
    RVSCode TEXT COLLATE NOCASE,
    RelatedOperation TEXT,
    DateOfOperation TEXT,
    Laterality TEXT,                    -- "L", "R", "B" or empty
    PRIMARY KEY (IDNum, DiagID)
);
INSERT INTO Medicare.tbMedDiagnosis_rtrim (IDNum, DiagID, Diagnosis, ICDCode, RVSCode, RelatedOperation, DateOfOperation, Laterality)
    SELECT IDNum, DiagID, Diagnosis, ICDCode, RVSCode, RelatedOperation, DateOfOperation, Laterality FROM Medicare.tbMedDiagnosis;
DROP TABLE Medicare.tbMedDiagnosis;
ALTER TABLE Medicare.tbMedDiagnosis_rtrim RENAME TO tbMedDiagnosis;

-- tbMedSOA: IDNum, UserID
CREATE TABLE Medicare.tbMedSOA_rtrim (
    IDNum TEXT COLLATE RTRIM NOT NULL,
    LineNum INTEGER,
    RevenueID TEXT COLLATE NOCASE,
    ItemID TEXT COLLATE NOCASE,
    Description TEXT,
    Quantity REAL,
    Amount REAL,
    PhicAmount REAL,
    UserID TEXT COLLATE RTRIM
);
INSERT INTO Medicare.tbMedSOA_rtrim (IDNum, LineNum, RevenueID, ItemID, Description, Quantity, Amount, PhicAmount, UserID)
    SELECT IDNum, LineNum, RevenueID, ItemID, Description, Quantity, Amount, PhicAmount, UserID FROM Medicare.tbMedSOA;
DROP TABLE Medicare.tbMedSOA;
ALTER TABLE Medicare.tbMedSOA_rtrim RENAME TO tbMedSOA;
CREATE INDEX Medicare.ixMedSOAIDNum ON tbMedSOA (IDNum);

-- tbMedMember: MemberNumber, HospNum
CREATE TABLE Medicare.tbMedMember_rtrim (
    MemberNumber TEXT COLLATE RTRIM PRIMARY KEY,
    MemberType INTEGER,
    LastName TEXT COLLATE NOCASE,
    FirstName TEXT COLLATE NOCASE,
    MiddleName TEXT COLLATE NOCASE,
    Street TEXT,
    Barangay TEXT,
    ZipCode TEXT,
    BirthDate TEXT,
    EmployerNum TEXT COLLATE NOCASE,
    HospNum TEXT COLLATE RTRIM        -- the member's own hospital number when he is a patient
);
INSERT INTO Medicare.tbMedMember_rtrim (MemberNumber, MemberType, LastName, FirstName, MiddleName, Street, Barangay, ZipCode, BirthDate, EmployerNum, HospNum)
    SELECT MemberNumber, MemberType, LastName, FirstName, MiddleName, Street, Barangay, ZipCode, BirthDate, EmployerNum, HospNum FROM Medicare.tbMedMember;
DROP TABLE Medicare.tbMedMember;
ALTER TABLE Medicare.tbMedMember_rtrim RENAME TO tbMedMember;

-- tbMedRelationship: IDNum, MemberNumber
CREATE TABLE Medicare.tbMedRelationship_rtrim (
    IDNum TEXT COLLATE RTRIM PRIMARY KEY,
    MemberNumber TEXT COLLATE RTRIM,
    Relationship TEXT
);
INSERT INTO Medicare.tbMedRelationship_rtrim (IDNum, MemberNumber, Relationship)
    SELECT IDNum, MemberNumber, Relationship FROM Medicare.tbMedRelationship;
DROP TABLE Medicare.tbMedRelationship;
ALTER TABLE Medicare.tbMedRelationship_rtrim RENAME TO tbMedRelationship;
CREATE INDEX Medicare.ixMedRelationshipMember ON tbMedRelationship (MemberNumber);

-- tbMedForm1: IDNum, MemberNumber
CREATE TABLE Medicare.tbMedForm1_rtrim (
    IDNum TEXT COLLATE RTRIM PRIMARY KEY,
    MemberNumber TEXT COLLATE RTRIM,
    Form1User TEXT COLLATE NOCASE,
    Form1date TEXT,
    Cancelled TEXT,                     -- "1" cancelled; "0" or null in force
    CancelledRemarks TEXT,
    CancelledBy TEXT COLLATE NOCASE,
    CancelledDate TEXT,
    UncancelledBy TEXT COLLATE NOCASE,
    UncancelledDate TEXT
);
INSERT INTO Medicare.tbMedForm1_rtrim (IDNum, MemberNumber, Form1User, Form1date, Cancelled, CancelledRemarks, CancelledBy, CancelledDate, UncancelledBy, UncancelledDate)
    SELECT IDNum, MemberNumber, Form1User, Form1date, Cancelled, CancelledRemarks, CancelledBy, CancelledDate, UncancelledBy, UncancelledDate FROM Medicare.tbMedForm1;
DROP TABLE Medicare.tbMedForm1;
ALTER TABLE Medicare.tbMedForm1_rtrim RENAME TO tbMedForm1;
CREATE INDEX Medicare.ixMedForm1Member ON tbMedForm1 (MemberNumber);

-- tbMedicOutDischarges: IDNum, DocID
CREATE TABLE Medicare.tbMedicOutDischarges_rtrim (
    IDNum TEXT COLLATE RTRIM NOT NULL,
    DocID TEXT COLLATE RTRIM,
    OrderNum INTEGER,
    DateDischarges TEXT,
    GroupNum INTEGER                    -- 1 hemodialysis, 2 chemotherapy, 3 others
);
INSERT INTO Medicare.tbMedicOutDischarges_rtrim (IDNum, DocID, OrderNum, DateDischarges, GroupNum)
    SELECT IDNum, DocID, OrderNum, DateDischarges, GroupNum FROM Medicare.tbMedicOutDischarges;
DROP TABLE Medicare.tbMedicOutDischarges;
ALTER TABLE Medicare.tbMedicOutDischarges_rtrim RENAME TO tbMedicOutDischarges;
CREATE INDEX Medicare.ixMedicOutDischargesIDNum ON tbMedicOutDischarges (IDNum, DocID, OrderNum);

-- tbPHICOtherHospital: MemberNumber
CREATE TABLE Medicare.tbPHICOtherHospital_rtrim (
    MemberNumber TEXT COLLATE RTRIM NOT NULL,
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
INSERT INTO Medicare.tbPHICOtherHospital_rtrim (MemberNumber, OrderNum, ConfinementPeriod, HospitalName, RoomAndBoard, Drugs, Others, ORFee, PhysicianFee, SurgeonFee, AnesFee)
    SELECT MemberNumber, OrderNum, ConfinementPeriod, HospitalName, RoomAndBoard, Drugs, Others, ORFee, PhysicianFee, SurgeonFee, AnesFee FROM Medicare.tbPHICOtherHospital;
DROP TABLE Medicare.tbPHICOtherHospital;
ALTER TABLE Medicare.tbPHICOtherHospital_rtrim RENAME TO tbPHICOtherHospital;
CREATE INDEX Medicare.ixPHICOtherHospitalMember ON tbPHICOtherHospital (MemberNumber, OrderNum);

-- tbMedLateSubmission: IDNum
CREATE TABLE Medicare.tbMedLateSubmission_rtrim (
    IDNum TEXT COLLATE RTRIM PRIMARY KEY,
    LateSubmission INTEGER NOT NULL,
    UpdateDate TEXT
);
INSERT INTO Medicare.tbMedLateSubmission_rtrim (IDNum, LateSubmission, UpdateDate)
    SELECT IDNum, LateSubmission, UpdateDate FROM Medicare.tbMedLateSubmission;
DROP TABLE Medicare.tbMedLateSubmission;
ALTER TABLE Medicare.tbMedLateSubmission_rtrim RENAME TO tbMedLateSubmission;

-- Medic_DumpCompensable: IDNum, UserID
CREATE TABLE Medicare.Medic_DumpCompensable_rtrim (
    IDNum TEXT COLLATE RTRIM NOT NULL,
    RevenueID TEXT COLLATE NOCASE,
    Code TEXT COLLATE NOCASE,
    LocationID TEXT COLLATE NOCASE,
    Amount REAL,
    Quantity REAL,
    UserID TEXT COLLATE RTRIM
);
INSERT INTO Medicare.Medic_DumpCompensable_rtrim (IDNum, RevenueID, Code, LocationID, Amount, Quantity, UserID)
    SELECT IDNum, RevenueID, Code, LocationID, Amount, Quantity, UserID FROM Medicare.Medic_DumpCompensable;
DROP TABLE Medicare.Medic_DumpCompensable;
ALTER TABLE Medicare.Medic_DumpCompensable_rtrim RENAME TO Medic_DumpCompensable;
CREATE INDEX Medicare.ixDumpCompensableIDNum ON Medic_DumpCompensable (IDNum);

-- Medic_Compensable: IDNum, UserID
CREATE TABLE Medicare.Medic_Compensable_rtrim (
    IDNum TEXT COLLATE RTRIM NOT NULL,
    RevenueID TEXT COLLATE NOCASE,
    Code TEXT COLLATE NOCASE,
    Position TEXT,
    IsCompensable INTEGER,
    isDistribute INTEGER,
    Amount REAL,
    PHICAmount REAL,
    UserID TEXT COLLATE RTRIM
);
INSERT INTO Medicare.Medic_Compensable_rtrim (IDNum, RevenueID, Code, Position, IsCompensable, isDistribute, Amount, PHICAmount, UserID)
    SELECT IDNum, RevenueID, Code, Position, IsCompensable, isDistribute, Amount, PHICAmount, UserID FROM Medicare.Medic_Compensable;
DROP TABLE Medicare.Medic_Compensable;
ALTER TABLE Medicare.Medic_Compensable_rtrim RENAME TO Medic_Compensable;
CREATE INDEX Medicare.ixCompensableIDNum ON Medic_Compensable (IDNum, Position);

-- tbMedPayment: IDNum, EmployeeID
CREATE TABLE Medicare.tbMedPayment_rtrim (
    IDNum TEXT COLLATE RTRIM NOT NULL,
    ORNumber TEXT COLLATE NOCASE,
    PaymentOrder INTEGER,
    Amount REAL,
    DatePaid TEXT,
    Tax REAL,
    RoomBoardAmt REAL,
    DrugAmt REAL,
    OthersAmt REAL,
    ORAmt REAL,
    APVNum TEXT,
    EmployeeID TEXT COLLATE RTRIM
);
INSERT INTO Medicare.tbMedPayment_rtrim (IDNum, ORNumber, PaymentOrder, Amount, DatePaid, Tax, RoomBoardAmt, DrugAmt, OthersAmt, ORAmt, APVNum, EmployeeID)
    SELECT IDNum, ORNumber, PaymentOrder, Amount, DatePaid, Tax, RoomBoardAmt, DrugAmt, OthersAmt, ORAmt, APVNum, EmployeeID FROM Medicare.tbMedPayment;
DROP TABLE Medicare.tbMedPayment;
ALTER TABLE Medicare.tbMedPayment_rtrim RENAME TO tbMedPayment;
CREATE INDEX Medicare.ixMedPaymentIDNum ON tbMedPayment (IDNum, ORNumber, PaymentOrder);
CREATE INDEX Medicare.ixMedPaymentORNumber ON tbMedPayment (ORNumber);

-- tbMedPettyCash: IDNum
CREATE TABLE Medicare.tbMedPettyCash_rtrim (
    IDNum TEXT COLLATE RTRIM PRIMARY KEY,
    ORNumber TEXT COLLATE NOCASE,
    DatePaid TEXT,
    PaymentFor TEXT,
    Entry TEXT
);
INSERT INTO Medicare.tbMedPettyCash_rtrim (IDNum, ORNumber, DatePaid, PaymentFor, Entry)
    SELECT IDNum, ORNumber, DatePaid, PaymentFor, Entry FROM Medicare.tbMedPettyCash;
DROP TABLE Medicare.tbMedPettyCash;
ALTER TABLE Medicare.tbMedPettyCash_rtrim RENAME TO tbMedPettyCash;

-- tbMedDoctorPFPayment: IDNum, DocCode, UserID
CREATE TABLE Medicare.tbMedDoctorPFPayment_rtrim (
    IDNum TEXT COLLATE RTRIM NOT NULL,
    DocCode TEXT COLLATE RTRIM NOT NULL,
    UserID TEXT COLLATE RTRIM,
    Amount REAL,
    ORNumber TEXT COLLATE NOCASE,
    PaymentDate TEXT
);
INSERT INTO Medicare.tbMedDoctorPFPayment_rtrim (IDNum, DocCode, UserID, Amount, ORNumber, PaymentDate)
    SELECT IDNum, DocCode, UserID, Amount, ORNumber, PaymentDate FROM Medicare.tbMedDoctorPFPayment;
DROP TABLE Medicare.tbMedDoctorPFPayment;
ALTER TABLE Medicare.tbMedDoctorPFPayment_rtrim RENAME TO tbMedDoctorPFPayment;
CREATE INDEX Medicare.ixMedDoctorPFPaymentIDNum ON tbMedDoctorPFPayment (IDNum, DocCode);

-- tbMedChargesWork: IDNum, UserID
CREATE TABLE Medicare.tbMedChargesWork_rtrim (
    IDNum TEXT COLLATE RTRIM NOT NULL,
    UserID TEXT COLLATE RTRIM NOT NULL,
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
INSERT INTO Medicare.tbMedChargesWork_rtrim (IDNum, UserID, LineNo, TransDate, RefNum, RevenueID, RevenueName, ChargeGroup, ItemID, Quantity, Amount)
    SELECT IDNum, UserID, LineNo, TransDate, RefNum, RevenueID, RevenueName, ChargeGroup, ItemID, Quantity, Amount FROM Medicare.tbMedChargesWork;
DROP TABLE Medicare.tbMedChargesWork;
ALTER TABLE Medicare.tbMedChargesWork_rtrim RENAME TO tbMedChargesWork;
