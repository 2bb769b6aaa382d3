-- Transmittals: the counters, the batch waiting to be transmitted, the letter list and the case
-- types the transmittal window lists by.

-- The one counter row of transmittal numbering. TransNum, RefiledNum and the FFS / CaseRate
-- pairs hold the next number to give; Sequence the last one given (with YearNow, its year);
-- XMLNum the number of the next eClaims file.
CREATE TABLE Medicare.tbMedIndexNumber (
    Sequence TEXT,
    YearNow TEXT,
    TransNum TEXT,
    RefiledNum TEXT,
    TransNumFFS TEXT,
    RefiledNumFFS TEXT,
    TransNumCaseRate TEXT,
    RefiledNumCaseRate TEXT,
    XMLNum TEXT
);
INSERT INTO Medicare.tbMedIndexNumber VALUES ('0', strftime('%Y', 'now'), '1', '1', '1', '1', '1', '1', '1');

-- The claims waiting in the transmittal window's batch, shared by every workstation. A claim
-- waits once: a second add of it is refused by the key.
CREATE TABLE Medicare.Medic_DumpTransmittal (
    IdNum TEXT COLLATE RTRIM NOT NULL PRIMARY KEY,
    PatientName TEXT,
    MemberName TEXT,
    PackageID TEXT,
    TrackingNumber TEXT,
    isRefiled TEXT,
    MemberType TEXT,
    Casetype TEXT,
    ishemo INTEGER NOT NULL DEFAULT 0,
    isMemberType5 INTEGER NOT NULL DEFAULT 0
);

-- The claims of the transmittal letter a user prints next; emptied before each generation.
CREATE TABLE Medicare.tbMedTransmittalLetter (
    UserID TEXT COLLATE RTRIM NOT NULL,
    IDNum TEXT COLLATE RTRIM NOT NULL,
    TransDate TEXT,
    Refiled INTEGER NOT NULL DEFAULT 0,
    PatientType INTEGER,
    SortOrder INTEGER
);
CREATE INDEX Medicare.ixMedTransmittalLetterUser ON tbMedTransmittalLetter (UserID);

-- Case types of the sites that transmit by case type.
CREATE TABLE Medicare.tbCaseType (
    Code TEXT COLLATE RTRIM NOT NULL PRIMARY KEY,
    Name TEXT
);
INSERT INTO Medicare.tbCaseType VALUES ('1', 'With Operation'), ('2', 'With Operation (Non-Member)'),
    ('3', 'Medical'), ('4', 'Medical (Non-Member)');

-- The member types' insurer offices, printed on transmittal letters.
ALTER TABLE Medicare.tbmedtype ADD COLUMN OfficeAddress1 TEXT;
ALTER TABLE Medicare.tbmedtype ADD COLUMN OfficeAddress2 TEXT;

CREATE INDEX Medicare.ixMedPatientRefiledDate ON tbMedPatient (RefiledDate);
