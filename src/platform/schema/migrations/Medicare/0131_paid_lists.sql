-- The claims of a period by payment status, as the paid-claim lists compute them: each clerk's
-- own rows, replaced at every run.
CREATE TABLE Medicare.Medic_Underpaid (
    EmployeeID TEXT COLLATE RTRIM NOT NULL,
    IDnum TEXT COLLATE RTRIM NOT NULL,
    PatientName TEXT,
    HospitalClaim REAL,
    Payments REAL,
    Balance REAL,
    Confinement TEXT,    -- "mm/dd/yyyy - mm/dd/yyyy": admitted, discharged
    MemberNumber TEXT COLLATE RTRIM,
    MemberType TEXT
);
CREATE INDEX Medicare.ixMedicUnderpaidEmployee ON Medic_Underpaid (EmployeeID, IDnum);
