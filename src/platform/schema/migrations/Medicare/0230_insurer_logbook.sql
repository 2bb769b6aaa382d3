-- The insurer logbook as the logbook preparation writes it for one user and period: one row per
-- claim discharged in the period, numbered in discharge order. A preparation replaces the user's
-- rows of that period; the logbook reports select by user and period.
CREATE TABLE Medicare.tbMedRepInsurerLogBook (
    UserID TEXT COLLATE RTRIM NOT NULL,
    StartDate TEXT NOT NULL,            -- the period's first and last day (ISO)
    EndDate TEXT NOT NULL,
    LineNo INTEGER NOT NULL,
    IDNum TEXT COLLATE RTRIM NOT NULL,
    PatientName TEXT,
    MemberNumber TEXT,
    MemberType TEXT,
    AdmDate TEXT,
    DcrDate TEXT,
    Diagnosis TEXT,
    RoomBoard REAL NOT NULL DEFAULT 0,
    Drugs REAL NOT NULL DEFAULT 0,
    Others REAL NOT NULL DEFAULT 0,
    OperatingRoom REAL NOT NULL DEFAULT 0,
    ProfessionalFee REAL NOT NULL DEFAULT 0,
    PRIMARY KEY (UserID, StartDate, EndDate, LineNo)
);
