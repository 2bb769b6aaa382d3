-- Key text columns (admission, hospital, member, employee, doctor and package numbers and
-- codes) compare without trailing blanks, as the hospital's old database server did: "1001 "
-- finds 1001. SQLite cannot change a column's collation in place, so each table is rebuilt
-- with every row, column and index it had.

-- tbPasswordMaster: EmployeeID
CREATE TABLE Password.tbPasswordMaster_rtrim (
    EmployeeID TEXT COLLATE RTRIM PRIMARY KEY,
    LastName TEXT,
    FirstName TEXT,
    MiddleName TEXT,
    Initial TEXT
);
INSERT INTO Password.tbPasswordMaster_rtrim (EmployeeID, LastName, FirstName, MiddleName, Initial)
    SELECT EmployeeID, LastName, FirstName, MiddleName, Initial FROM Password.tbPasswordMaster;
DROP TABLE Password.tbPasswordMaster;
ALTER TABLE Password.tbPasswordMaster_rtrim RENAME TO tbPasswordMaster;

-- tbPasswordMain: EmployeeID
CREATE TABLE Password.tbPasswordMain_rtrim (
    EmployeeID TEXT COLLATE RTRIM NOT NULL,
    DepartmentID TEXT COLLATE NOCASE NOT NULL,
    Password TEXT NOT NULL,
    LastName TEXT,
    FirstName TEXT,
    MiddleName TEXT,
    Right_Code1 TEXT COLLATE NOCASE,
    Right_Code2 TEXT COLLATE NOCASE,
    -- Whether the employee may open the user-rights editor.
    CheckUserSettings INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (EmployeeID, DepartmentID)
);
INSERT INTO Password.tbPasswordMain_rtrim (EmployeeID, DepartmentID, Password, LastName, FirstName, MiddleName, Right_Code1, Right_Code2, CheckUserSettings)
    SELECT EmployeeID, DepartmentID, Password, LastName, FirstName, MiddleName, Right_Code1, Right_Code2, CheckUserSettings FROM Password.tbPasswordMain;
DROP TABLE Password.tbPasswordMain;
ALTER TABLE Password.tbPasswordMain_rtrim RENAME TO tbPasswordMain;
