-- Key text columns (admission, hospital, member, employee, doctor and package numbers and
-- codes) compare without trailing blanks, as the hospital's old database server did: "1001 "
-- finds 1001. SQLite cannot change a column's collation in place, so each table is rebuilt
-- with every row, column and index it had.

-- tbMaster: HospNum
CREATE TABLE Patient_Data.tbMaster_rtrim (
    HospNum TEXT COLLATE RTRIM PRIMARY KEY,
    LastName TEXT COLLATE NOCASE,
    FirstName TEXT COLLATE NOCASE,
    MiddleName TEXT COLLATE NOCASE,
    Sex TEXT COLLATE NOCASE,            -- "M" or "F"
    BirthDate TEXT,
    HouseStreet TEXT,
    Barangay TEXT,
    Town TEXT,
    Province TEXT,
    ZipCode TEXT,
    SSSGSIS TEXT COLLATE NOCASE
);
INSERT INTO Patient_Data.tbMaster_rtrim (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, HouseStreet, Barangay, Town, Province, ZipCode, SSSGSIS)
    SELECT HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, HouseStreet, Barangay, Town, Province, ZipCode, SSSGSIS FROM Patient_Data.tbMaster;
DROP TABLE Patient_Data.tbMaster;
ALTER TABLE Patient_Data.tbMaster_rtrim RENAME TO tbMaster;
CREATE INDEX Patient_Data.ixMasterName ON tbMaster (LastName, FirstName, MiddleName);

-- tbPatient: IDNum, HospNum, AttendingDoctor1
CREATE TABLE Patient_Data.tbPatient_rtrim (
    IDNum TEXT COLLATE RTRIM PRIMARY KEY,
    HospNum TEXT COLLATE RTRIM NOT NULL,
    AdmDate TEXT,
    DcrDate TEXT,
    RoomID TEXT COLLATE NOCASE,
    AccountNum TEXT COLLATE NOCASE,
    MedicareType TEXT COLLATE NOCASE,
    Condition TEXT,                     -- "4": expired
    AttendingDoctor1 TEXT COLLATE RTRIM,  -- Build_File.tbcoDoctor.DoctorID
    IsHemodialysis INTEGER NOT NULL DEFAULT 0,
    IsChemo INTEGER NOT NULL DEFAULT 0,
    IsRadiotherapy INTEGER NOT NULL DEFAULT 0,
    InvoiceNumber TEXT COLLATE NOCASE,
    isAdjust INTEGER
);
INSERT INTO Patient_Data.tbPatient_rtrim (IDNum, HospNum, AdmDate, DcrDate, RoomID, AccountNum, MedicareType, Condition, AttendingDoctor1, IsHemodialysis, IsChemo, IsRadiotherapy, InvoiceNumber, isAdjust)
    SELECT IDNum, HospNum, AdmDate, DcrDate, RoomID, AccountNum, MedicareType, Condition, AttendingDoctor1, IsHemodialysis, IsChemo, IsRadiotherapy, InvoiceNumber, isAdjust FROM Patient_Data.tbPatient;
DROP TABLE Patient_Data.tbPatient;
ALTER TABLE Patient_Data.tbPatient_rtrim RENAME TO tbPatient;
CREATE INDEX Patient_Data.ixPatientHospNum ON tbPatient (HospNum);
CREATE INDEX Patient_Data.ixPatientAdmDate ON tbPatient (AdmDate);
CREATE INDEX Patient_Data.ixPatientDcrDate ON tbPatient (DcrDate);

-- tbOutPatient: IDNum, HospNum
CREATE TABLE Patient_Data.tbOutPatient_rtrim (
    IDNum TEXT COLLATE RTRIM PRIMARY KEY,
    HospNum TEXT COLLATE RTRIM NOT NULL,
    AdmDate TEXT,
    DcrDate TEXT,
    AccountNum TEXT COLLATE NOCASE,
    MedicareType TEXT COLLATE NOCASE,
    ERNum TEXT COLLATE NOCASE,
    HemoNum TEXT COLLATE NOCASE,
    IsHemodialysis INTEGER NOT NULL DEFAULT 0,
    IsChemo INTEGER NOT NULL DEFAULT 0,
    IsRadiotherapy INTEGER NOT NULL DEFAULT 0,
    InvoiceNumber TEXT COLLATE NOCASE,
    isAdjust INTEGER
);
INSERT INTO Patient_Data.tbOutPatient_rtrim (IDNum, HospNum, AdmDate, DcrDate, AccountNum, MedicareType, ERNum, HemoNum, IsHemodialysis, IsChemo, IsRadiotherapy, InvoiceNumber, isAdjust)
    SELECT IDNum, HospNum, AdmDate, DcrDate, AccountNum, MedicareType, ERNum, HemoNum, IsHemodialysis, IsChemo, IsRadiotherapy, InvoiceNumber, isAdjust FROM Patient_Data.tbOutPatient;
DROP TABLE Patient_Data.tbOutPatient;
ALTER TABLE Patient_Data.tbOutPatient_rtrim RENAME TO tbOutPatient;
CREATE INDEX Patient_Data.ixOutPatientHospNum ON tbOutPatient (HospNum);
CREATE INDEX Patient_Data.ixOutPatientAdmDate ON tbOutPatient (AdmDate);
CREATE INDEX Patient_Data.ixOutPatientDcrDate ON tbOutPatient (DcrDate);

-- tbPatientHistory: IDNum
CREATE TABLE Patient_Data.tbPatientHistory_rtrim (
    IDNum TEXT COLLATE RTRIM NOT NULL,
    AdmDiagnosis TEXT,
    FinalDiagnosis TEXT
);
INSERT INTO Patient_Data.tbPatientHistory_rtrim (IDNum, AdmDiagnosis, FinalDiagnosis)
    SELECT IDNum, AdmDiagnosis, FinalDiagnosis FROM Patient_Data.tbPatientHistory;
DROP TABLE Patient_Data.tbPatientHistory;
ALTER TABLE Patient_Data.tbPatientHistory_rtrim RENAME TO tbPatientHistory;
CREATE INDEX Patient_Data.ixPatientHistoryIDNum ON tbPatientHistory (IDNum);

-- tbOutPatientHistory: IDNum
CREATE TABLE Patient_Data.tbOutPatientHistory_rtrim (
    IDNum TEXT COLLATE RTRIM NOT NULL,
    Findings TEXT,
    DiagnosisID1 TEXT COLLATE NOCASE
);
INSERT INTO Patient_Data.tbOutPatientHistory_rtrim (IDNum, Findings, DiagnosisID1)
    SELECT IDNum, Findings, DiagnosisID1 FROM Patient_Data.tbOutPatientHistory;
DROP TABLE Patient_Data.tbOutPatientHistory;
ALTER TABLE Patient_Data.tbOutPatientHistory_rtrim RENAME TO tbOutPatientHistory;
CREATE INDEX Patient_Data.ixOutPatientHistoryIDNum ON tbOutPatientHistory (IDNum);

-- tbAdmPackage: PackageID
CREATE TABLE Patient_Data.tbAdmPackage_rtrim (
    PackageID TEXT COLLATE RTRIM PRIMARY KEY,
    Description TEXT COLLATE NOCASE
);
INSERT INTO Patient_Data.tbAdmPackage_rtrim (PackageID, Description)
    SELECT PackageID, Description FROM Patient_Data.tbAdmPackage;
DROP TABLE Patient_Data.tbAdmPackage;
ALTER TABLE Patient_Data.tbAdmPackage_rtrim RENAME TO tbAdmPackage;
