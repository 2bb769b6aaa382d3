-- The results the laboratory and imaging sections reported for an examination billed on an
-- admission or out-patient registration, one row per report of a charge line (its slip number
-- RefNum and item). A charge line without a row has no result on file yet.
CREATE TABLE Patient_Data.tbPatientExamResult (
    IDNum TEXT COLLATE RTRIM NOT NULL,
    RefNum TEXT COLLATE NOCASE NOT NULL,
    RevenueID TEXT COLLATE NOCASE NOT NULL,
    ItemID TEXT COLLATE NOCASE NOT NULL,
    ResultDate TEXT,
    Result TEXT
);
CREATE INDEX Patient_Data.ixPatientExamResultIDNum ON tbPatientExamResult (IDNum, RefNum);
