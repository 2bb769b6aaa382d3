-- What a removed claim whose postings stay on the insurer's receipts had debited: its amount, its
-- discharge and member type, as they stood when it was purged or deleted. The general ledger and
-- the monthly summary keep crediting such a claim's payments, so they keep its debit too, or a
-- period would read as paid more than it claimed.
CREATE TABLE Medicare.tbMedPurgedClaim (
    IDNum TEXT COLLATE NOCASE NOT NULL,
    Discharged TEXT,
    MemberType TEXT,
    PatientName TEXT,
    ClaimCentavos INTEGER,
    PurgedBy TEXT COLLATE NOCASE,
    PurgedOn TEXT
);
CREATE INDEX Medicare.ixMedPurgedClaimDischarged ON tbMedPurgedClaim (Discharged);
