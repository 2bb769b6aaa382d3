-- The transmittal quality objectives of the months last generated, one row per month and member
-- type: the claims discharged in the month, those transmitted, and those transmitted within the
-- target number of days after discharge.
CREATE TABLE Medicare.tbmedQO (
    QOMonth TEXT NOT NULL,
    MemberType TEXT,
    MemberTypeName TEXT,
    Discharged INTEGER NOT NULL DEFAULT 0,
    Transmitted INTEGER NOT NULL DEFAULT 0,
    OnTime INTEGER NOT NULL DEFAULT 0,
    TargetDays INTEGER NOT NULL DEFAULT 30
);
