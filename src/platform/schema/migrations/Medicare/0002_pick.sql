-- Petty cash vouchers and the doctors' fee payment record of the shared operations.

-- The petty cash voucher of a claim's refund, one per claim: saving it again replaces it.
CREATE TABLE Medicare.tbMedPettyCash (
    IDNum TEXT COLLATE NOCASE PRIMARY KEY,
    ORNumber TEXT COLLATE NOCASE,
    DatePaid TEXT,
    PaymentFor TEXT,
    Entry TEXT
);

-- Every payment of a doctor's fee as it was posted: who posted how much under which receipt.
-- The doctor's row of the claim holds only the latest payment; this keeps them all.
CREATE TABLE Medicare.tbMedDoctorPFPayment (
    IDNum TEXT COLLATE NOCASE NOT NULL,
    DocCode TEXT COLLATE NOCASE NOT NULL,
    UserID TEXT COLLATE NOCASE,
    Amount REAL,
    ORNumber TEXT COLLATE NOCASE,
    PaymentDate TEXT
);
CREATE INDEX Medicare.ixMedDoctorPFPaymentIDNum ON tbMedDoctorPFPayment (IDNum, DocCode);

-- borrowed: owned by another part of the team; the integrator folds these into its migration
CREATE TABLE Medicare.tbMedPatient (
    IDNum TEXT COLLATE NOCASE PRIMARY KEY,
    HospNum TEXT COLLATE NOCASE,
    LastName TEXT COLLATE NOCASE,
    FirstName TEXT COLLATE NOCASE,
    MiddleName TEXT COLLATE NOCASE,
    AdmDate TEXT,
    DcrDate TEXT,
    ForPurging TEXT,
    UpdateUserID TEXT COLLATE NOCASE
);

CREATE TABLE Medicare.tbMedDoctors (
    IDNum TEXT COLLATE NOCASE NOT NULL,
    DocCode TEXT COLLATE NOCASE NOT NULL,
    OrNumber TEXT COLLATE NOCASE,
    Payment REAL,
    DatePaid TEXT,
    WTax REAL,
    Net REAL,
    PRIMARY KEY (IDNum, DocCode)
);

CREATE TABLE Medicare.tbMedPayment (
    IDNum TEXT COLLATE NOCASE NOT NULL,
    ORNumber TEXT COLLATE NOCASE,
    Amount REAL,
    Tax REAL
);
CREATE INDEX Medicare.ixMedPaymentIDNum ON tbMedPayment (IDNum);
