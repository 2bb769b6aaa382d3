-- The case-rate catalogue's codes, the relative value scale, the report signatories and the
-- log of charge-item classification changes.

-- ICD-10 codes and the case-rate package each belongs to. CaseType is a copy of the package's
-- name taken when the code was saved. PackageID has numeric affinity, as in tbMedPackage.
CREATE TABLE Medicare.tbMed_MedicalCaseRates (
    ICDCode TEXT COLLATE RTRIM NOT NULL PRIMARY KEY,
    Description TEXT,
    CaseType TEXT,
    PackageID NUMERIC
);
CREATE INDEX Medicare.ixMedicalCaseRatesPackage ON tbMed_MedicalCaseRates (PackageID);

-- RVS procedure codes and their case-rate package.
CREATE TABLE Medicare.tbMed_Procedures (
    RVSCode TEXT COLLATE RTRIM NOT NULL PRIMARY KEY,
    Description TEXT,
    PackageID NUMERIC
);
CREATE INDEX Medicare.ixProceduresPackage ON tbMed_Procedures (PackageID);

-- The relative value scale as a tree. NodeLevel 1 rows are sections (Node_Key begins with "_",
-- Parent_Key "_0" for the top or another section's key); NodeLevel 2 rows are codes (Node_Key
-- is the RVS code) under a section. A code may stand under several sections. Unit is the
-- code's relative unit value, NewUnit the revised value that wins when present. SortOrder
-- keeps parents before their children.
CREATE TABLE Medicare.tbMedRVS (
    Node_Key TEXT COLLATE RTRIM NOT NULL,
    Parent_Key TEXT COLLATE RTRIM NOT NULL,
    Description TEXT,
    NodeLevel INTEGER NOT NULL,
    Unit REAL,
    NewUnit REAL,
    SortOrder INTEGER,
    PRIMARY KEY (Node_Key, Parent_Key)
);

-- The people who sign claim forms and reports. One of them is active (isActive 1): the one
-- claim forms carry.
CREATE TABLE Medicare.tbMedSignatory (
    Code INTEGER PRIMARY KEY AUTOINCREMENT,
    SignatoryName TEXT,
    Position TEXT,
    isActive INTEGER NOT NULL DEFAULT 0
);

-- Every change of a charge item's insurer type or category: which item of which department,
-- who changed it, what was changed and when (server time).
CREATE TABLE Medicare.tbMedBuildFileLog (
    LogID INTEGER PRIMARY KEY AUTOINCREMENT,
    ItemCode TEXT COLLATE RTRIM,
    DepartmentCode TEXT COLLATE RTRIM,
    EmployeeID TEXT COLLATE RTRIM,
    Remarks TEXT,
    ChangeDate TEXT
);
CREATE INDEX Medicare.ixBuildFileLogDept ON tbMedBuildFileLog (DepartmentCode, ChangeDate);

-- The newborn package of the admission module that the hospital's settings name.
ALTER TABLE Medicare.tbMedHospital ADD COLUMN NewBornPackageID TEXT;
