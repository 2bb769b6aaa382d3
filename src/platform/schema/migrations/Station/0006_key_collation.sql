-- Key text columns (admission, hospital, member, employee, doctor and package numbers and
-- codes) compare without trailing blanks, as the hospital's old database server did: "1001 "
-- finds 1001. SQLite cannot change a column's collation in place, so each table is rebuilt
-- with every row, column and index it had.

-- tbNurseDischargeNotice: IDNum
CREATE TABLE Station.tbNurseDischargeNotice_rtrim (
    IDNum TEXT COLLATE RTRIM NOT NULL,
    OperationDate TEXT,
    MedicalFees TEXT,
    Remarks TEXT
);
INSERT INTO Station.tbNurseDischargeNotice_rtrim (IDNum, OperationDate, MedicalFees, Remarks)
    SELECT IDNum, OperationDate, MedicalFees, Remarks FROM Station.tbNurseDischargeNotice;
DROP TABLE Station.tbNurseDischargeNotice;
ALTER TABLE Station.tbNurseDischargeNotice_rtrim RENAME TO tbNurseDischargeNotice;
CREATE INDEX Station.ixDischargeNoticeIDNum ON tbNurseDischargeNotice (IDNum);
