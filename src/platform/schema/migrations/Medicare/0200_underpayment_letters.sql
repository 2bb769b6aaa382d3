-- The letters that explain an underpayment to the insurer: the formats a letter starts from, and
-- the letter last saved for each claim.
CREATE TABLE Medicare.tbMedDefaultDocument (
    code TEXT COLLATE RTRIM PRIMARY KEY,
    Description TEXT,
    Document TEXT
);
CREATE TABLE Medicare.tbMedLetterOfUnderpaid (
    IDNum TEXT COLLATE RTRIM PRIMARY KEY,
    Document TEXT,
    UserID TEXT COLLATE RTRIM,
    DateSaved TEXT
);
