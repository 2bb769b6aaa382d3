-- The billing department's list of examinations with the insurer's class of each
-- (NM_MedicareType '4': an examination the insurer pays as part of a professional fee). The
-- manual allocation leaves such items out of a package's revenue centres.
CREATE TABLE Billing.tbBillExamListing (
    ItemID TEXT COLLATE RTRIM NOT NULL,
    RevenueID TEXT COLLATE RTRIM NOT NULL,
    Description TEXT,
    NM_MedicareType TEXT,
    PRIMARY KEY (RevenueID, ItemID)
);
