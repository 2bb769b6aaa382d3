-- What medical records coded for an admission: its ICD-10 diagnoses, its procedures as written
-- and its coded procedures, each in the order medical records entered them (Seq).
CREATE TABLE Patient_Data.tbPatientICD (
    IDNum TEXT COLLATE RTRIM NOT NULL,
    Seq INTEGER NOT NULL,
    ICDCode TEXT COLLATE RTRIM,
    Description TEXT,
    PRIMARY KEY (IDNum, Seq)
);

CREATE TABLE Patient_Data.tbPatientProcedure (
    IDNum TEXT COLLATE RTRIM NOT NULL,
    Seq INTEGER NOT NULL,
    RVSCode TEXT COLLATE RTRIM,
    Description TEXT,
    PRIMARY KEY (IDNum, Seq)
);

CREATE TABLE Patient_Data.tbPatientWrittenProcedure (
    IDNum TEXT COLLATE RTRIM NOT NULL PRIMARY KEY,
    Procedures TEXT
);
