-- Station: the hospital system's station records.

-- The nurses' discharge notice of an admission: operation date and the fees noted at discharge.
CREATE TABLE Station.tbNurseDischargeNotice (
    IDNum TEXT COLLATE NOCASE NOT NULL,
    OperationDate TEXT,
    MedicalFees TEXT,
    Remarks TEXT
);
CREATE INDEX Station.ixDischargeNoticeIDNum ON tbNurseDischargeNotice (IDNum);
