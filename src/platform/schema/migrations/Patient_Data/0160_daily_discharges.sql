-- The discharges of one day as the discharge report lists them, rebuilt for a day each time the
-- report is asked for that day. Keyed by the day, not by the user: every clerk asking for a day
-- sees the same list.
CREATE TABLE Patient_Data.tbAdmDailyDischarges (
    DischargeDay TEXT NOT NULL,
    IDNum TEXT COLLATE RTRIM NOT NULL,
    HospNum TEXT COLLATE RTRIM,
    PatientName TEXT,
    AdmDate TEXT,
    DcrDate TEXT,
    RoomID TEXT,
    MedicareType TEXT,
    PRIMARY KEY (DischargeDay, IDNum)
);
