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
