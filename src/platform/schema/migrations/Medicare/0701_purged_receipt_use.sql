-- What a purged claim drew on the insurer's receipts. A purge removes the claim, but the money
-- its payments and its doctors' fee payments took from a receipt stays taken: these rows keep
-- each posting as it stood (the hospital's payments with their split and tax, a doctor's payment
-- under DocCode), so that a receipt's use and its lists of postings add up as before the purge.
CREATE TABLE Medicare.tbMedPurgedPayment (
    IDNum TEXT COLLATE NOCASE NOT NULL,
    ORNumber TEXT COLLATE NOCASE,
    PaymentOrder INTEGER,
    DocCode TEXT COLLATE NOCASE,
    Amount REAL,
    DatePaid TEXT,
    Tax REAL,
    RoomBoardAmt REAL,
    DrugAmt REAL,
    OthersAmt REAL,
    ORAmt REAL,
    APVNum TEXT,
    PatientName TEXT,
    MemberType TEXT,
    PurgedBy TEXT COLLATE NOCASE,
    PurgedOn TEXT
);
CREATE INDEX Medicare.ixMedPurgedPaymentOR ON tbMedPurgedPayment (ORNumber);
