-- Key text columns (admission, hospital, member, employee, doctor and package numbers and
-- codes) compare without trailing blanks, as the hospital's old database server did: "1001 "
-- finds 1001. SQLite cannot change a column's collation in place, so each table is rebuilt
-- with every row, column and index it had.

-- tbcoDoctor: DoctorID
CREATE TABLE Build_File.tbcoDoctor_rtrim (
    DoctorID TEXT COLLATE RTRIM PRIMARY KEY,
    LastName TEXT COLLATE NOCASE,
    FirstName TEXT COLLATE NOCASE,
    MiddleName TEXT COLLATE NOCASE,
    PMCC TEXT COLLATE NOCASE,
    DodaRuzudeNum TEXT COLLATE NOCASE,
    PHICExpireDate TEXT,
    PHICClaimGroup TEXT COLLATE NOCASE,
    TaxWithheld REAL,
    TinNumber TEXT
);
INSERT INTO Build_File.tbcoDoctor_rtrim (DoctorID, LastName, FirstName, MiddleName, PMCC, DodaRuzudeNum, PHICExpireDate, PHICClaimGroup, TaxWithheld, TinNumber)
    SELECT DoctorID, LastName, FirstName, MiddleName, PMCC, DodaRuzudeNum, PHICExpireDate, PHICClaimGroup, TaxWithheld, TinNumber FROM Build_File.tbcoDoctor;
DROP TABLE Build_File.tbcoDoctor;
ALTER TABLE Build_File.tbcoDoctor_rtrim RENAME TO tbcoDoctor;
CREATE INDEX Build_File.ixDoctorName ON tbcoDoctor (LastName, FirstName);
