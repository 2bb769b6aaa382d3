-- The summarized statement of account of a claim as prepared for one user (UserID: the employee
-- code): one line per charge category (Section 1) and per doctor's fee (Section 2), with the
-- actual charges and what the insurer (first and second case rate), the discounts and the HMO or
-- company cover of them. Preparing it again replaces the user's lines of the claim.
CREATE TABLE Billing.tbBillSummarizedSOA (
    IDNum TEXT COLLATE RTRIM NOT NULL,
    UserID TEXT COLLATE RTRIM NOT NULL,
    LineNum INTEGER NOT NULL,
    Section INTEGER NOT NULL,
    Particulars TEXT NOT NULL,
    Actual REAL NOT NULL DEFAULT 0,
    PHIC REAL NOT NULL DEFAULT 0,
    PHIC2 REAL NOT NULL DEFAULT 0,
    Discount REAL NOT NULL DEFAULT 0,
    HMO REAL NOT NULL DEFAULT 0,
    PRIMARY KEY (IDNum, UserID, LineNum)
);
