-- What the summarized statement of account deducts from a claim's charges besides the insurer's
-- share: the discounts (Kind "D") and the HMO or company cover (Kind "H") of each charge
-- category ("Room and Board", ...) or, for a doctor's fee, of the doctor (Category "PF:" and the
-- doctor's code). Saving a claim's discounts or cover replaces its rows of that kind.
CREATE TABLE Medicare.tbMedSOADeduction (
    IDNum TEXT COLLATE RTRIM NOT NULL,
    Kind TEXT NOT NULL,
    Category TEXT COLLATE NOCASE NOT NULL,
    Amount REAL NOT NULL DEFAULT 0,
    PRIMARY KEY (IDNum, Kind, Category)
);
