-- Patient_Data: the hospital system's patients, admissions and out-patient registrations.

-- The hospital itself; ClientName is the site code that switches per-site behaviour.
CREATE TABLE Patient_Data.tbHospitalInfo (
    Company TEXT,
    Address1 TEXT,
    Address2 TEXT,
    ClientName TEXT COLLATE NOCASE
);
