-- The sections of the hospital's revenue centres; the operating room's (RevenueID 'OR') are the
-- rooms the monthly operating-room report is asked for.
CREATE TABLE Build_File.tbCoSection (
    SectionID TEXT COLLATE RTRIM PRIMARY KEY,
    SectionName TEXT,
    RevenueID TEXT COLLATE NOCASE NOT NULL
);
