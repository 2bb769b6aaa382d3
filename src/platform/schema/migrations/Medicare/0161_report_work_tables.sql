-- Work tables the report procedures fill for one user (UserID: the employee code) and the reports
-- select by that code. A fill replaces the user's rows; no fill touches another user's.

-- The insurer's deductions of the claims of a period: one row per claim.
CREATE TABLE Medicare.tbMedRepDailyMedicare (
    UserID TEXT COLLATE RTRIM NOT NULL,
    IDNum TEXT COLLATE RTRIM NOT NULL,
    PatientName TEXT,
    PatientType TEXT,                   -- "I" in-patient, "O" out-patient
    MemberType TEXT,
    AdmDate TEXT,
    DcrDate TEXT,
    RoomBoard REAL NOT NULL DEFAULT 0,
    Drugs REAL NOT NULL DEFAULT 0,
    Others REAL NOT NULL DEFAULT 0,
    OperatingRoom REAL NOT NULL DEFAULT 0,
    Deduction REAL NOT NULL DEFAULT 0,
    PRIMARY KEY (UserID, IDNum)
);

-- The payment status of the claims of a period: the claim, what the insurer paid (to the period's
-- end, or to date for the updated lists) and the balance. Status: U underpaid, O overpaid,
-- F fully paid, N unpaid.
CREATE TABLE Medicare.tbMedRepPaymentStatus (
    UserID TEXT COLLATE RTRIM NOT NULL,
    IDNum TEXT COLLATE RTRIM NOT NULL,
    Status TEXT NOT NULL,
    PatientName TEXT,
    MemberType TEXT,
    AdmDate TEXT,
    DcrDate TEXT,
    HospitalClaim REAL NOT NULL DEFAULT 0,
    Payments REAL NOT NULL DEFAULT 0,
    Balance REAL NOT NULL DEFAULT 0,
    PRIMARY KEY (UserID, IDNum)
);

-- The logbooks (Kind: LAB, XRAY, OR): one row per charge line of the section in the period.
CREATE TABLE Medicare.tbMedRepLogBook (
    UserID TEXT COLLATE RTRIM NOT NULL,
    Kind TEXT NOT NULL,
    LineNo INTEGER NOT NULL,
    IDNum TEXT COLLATE RTRIM,
    PatientName TEXT,
    TransDate TEXT,
    RefNum TEXT,
    ItemID TEXT,
    Quantity REAL,
    Amount REAL,
    PRIMARY KEY (UserID, Kind, LineNo)
);
