-- Patient_Data: the hospital system's patients, admissions and out-patient registrations.

-- The hospital itself; ClientName is the site code that switches per-site behaviour.
CREATE TABLE Patient_Data.tbHospitalInfo (
    Company TEXT,
    Address1 TEXT,
    Address2 TEXT,
    ClientName TEXT COLLATE NOCASE
);

-- The patients, one row per hospital number. Address and social-insurance number feed new
-- claims; SSSGSIS holds the patient's insurer member number when there is one.
CREATE TABLE Patient_Data.tbMaster (
    HospNum TEXT COLLATE NOCASE PRIMARY KEY,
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
CREATE INDEX Patient_Data.ixMasterName ON tbMaster (LastName, FirstName, MiddleName);

-- In-patient admissions. An admission number is all digits; DcrDate stays null while the
-- patient is confined. MedicareType is the membership code of Medicare.tbAdmPHICTable.
-- InvoiceNumber is set once the account is endorsed; isAdjust 1 opens it for adjustment again.
CREATE TABLE Patient_Data.tbPatient (
    IDNum TEXT COLLATE NOCASE PRIMARY KEY,
    HospNum TEXT COLLATE NOCASE NOT NULL,
    AdmDate TEXT,
    DcrDate TEXT,
    RoomID TEXT COLLATE NOCASE,
    AccountNum TEXT COLLATE NOCASE,
    MedicareType TEXT COLLATE NOCASE,
    Condition TEXT,                     -- "4": expired
    AttendingDoctor1 TEXT COLLATE NOCASE,  -- Build_File.tbcoDoctor.DoctorID
    IsHemodialysis INTEGER NOT NULL DEFAULT 0,
    IsChemo INTEGER NOT NULL DEFAULT 0,
    IsRadiotherapy INTEGER NOT NULL DEFAULT 0,
    InvoiceNumber TEXT COLLATE NOCASE,
    isAdjust INTEGER
);
CREATE INDEX Patient_Data.ixPatientHospNum ON tbPatient (HospNum);
CREATE INDEX Patient_Data.ixPatientAdmDate ON tbPatient (AdmDate);
CREATE INDEX Patient_Data.ixPatientDcrDate ON tbPatient (DcrDate);

-- Out-patient registrations. A registration number is digits followed by "B". ERNum is set
-- for a registration through the emergency room, HemoNum for a hemodialysis patient.
CREATE TABLE Patient_Data.tbOutPatient (
    IDNum TEXT COLLATE NOCASE PRIMARY KEY,
    HospNum TEXT COLLATE NOCASE NOT NULL,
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
CREATE INDEX Patient_Data.ixOutPatientHospNum ON tbOutPatient (HospNum);
CREATE INDEX Patient_Data.ixOutPatientAdmDate ON tbOutPatient (AdmDate);
CREATE INDEX Patient_Data.ixOutPatientDcrDate ON tbOutPatient (DcrDate);

-- Medical records of an admission: admitting and final diagnosis text; the final diagnosis
-- may hold several diagnoses separated by ";".
CREATE TABLE Patient_Data.tbPatientHistory (
    IDNum TEXT COLLATE NOCASE NOT NULL,
    AdmDiagnosis TEXT,
    FinalDiagnosis TEXT
);
CREATE INDEX Patient_Data.ixPatientHistoryIDNum ON tbPatientHistory (IDNum);

-- Medical records of an out-patient registration: findings and the first ICD-10 code.
CREATE TABLE Patient_Data.tbOutPatientHistory (
    IDNum TEXT COLLATE NOCASE NOT NULL,
    Findings TEXT,
    DiagnosisID1 TEXT COLLATE NOCASE
);
CREATE INDEX Patient_Data.ixOutPatientHistoryIDNum ON tbOutPatientHistory (IDNum);
