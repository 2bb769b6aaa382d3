-- The statement of charges: the bill lines of one claim, copied for one user by
-- Medic_ChargesPatient / Medic_ChargesPatientOP before the statement prints and emptied by
-- Medic_ChargesClearTable afterwards. Each user has rows of their own, so two clerks printing
-- the same claim do not see each other's lines.
CREATE TABLE Medicare.tbMedChargesWork (
    IDNum TEXT COLLATE NOCASE NOT NULL,
    UserID TEXT COLLATE NOCASE NOT NULL,
    LineNo INTEGER NOT NULL,
    TransDate TEXT,
    RefNum TEXT COLLATE NOCASE,
    RevenueID TEXT COLLATE NOCASE,
    RevenueName TEXT,
    ChargeGroup TEXT,          -- the summary line the charge counts under
    ItemID TEXT COLLATE NOCASE,
    Quantity REAL,
    Amount REAL,
    PRIMARY KEY (IDNum, UserID, LineNo)
);
