-- Password: the hospital system's employees and their log-ins.

-- The employees.
CREATE TABLE Password.tbPasswordMaster (
    EmployeeID TEXT COLLATE NOCASE PRIMARY KEY,
    LastName TEXT,
    FirstName TEXT,
    MiddleName TEXT,
    Initial TEXT
);

-- Log-ins: one row per employee and department. Password holds the scrambled form.
CREATE TABLE Password.tbPasswordMain (
    EmployeeID TEXT COLLATE NOCASE NOT NULL,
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
