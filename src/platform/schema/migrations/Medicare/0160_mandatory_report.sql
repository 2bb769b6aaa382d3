-- The saved mandatory monthly report: one row per grid row of a section (TransType: A causes of
-- confinement, B surgical output, H sterilization, I obstetrical procedures, E indications for
-- ceasarian section, F mortality census, G referrals), keyed by the exact pair of period dates
-- (ISO days). Descriptions keep a backtick where the clerk typed an apostrophe.
CREATE TABLE Medicare.tbMedStatisticsReport (
    StartDate TEXT NOT NULL,
    EndDate TEXT NOT NULL,
    TransType TEXT NOT NULL,
    Description TEXT,
    NHIP INTEGER NOT NULL DEFAULT 0,
    NONNHIP INTEGER NOT NULL DEFAULT 0,
    RowNumber INTEGER NOT NULL,
    PRIMARY KEY (StartDate, EndDate, TransType, RowNumber)
);
