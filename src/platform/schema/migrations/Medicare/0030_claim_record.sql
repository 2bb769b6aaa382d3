-- What the claim entry stores of a claim beyond the header columns it already had: the patient's
-- address, age, condition, case type and PTB choice and the admitting diagnosis on the header;
-- the hospital's and the patient's claim per charge category beside the actual charges; the
-- doctor's name, identity texts and patient share on the claim's doctor rows.
ALTER TABLE Medicare.tbMedPatient ADD COLUMN Street TEXT;
ALTER TABLE Medicare.tbMedPatient ADD COLUMN Barangay TEXT;
ALTER TABLE Medicare.tbMedPatient ADD COLUMN ZipCode TEXT COLLATE RTRIM;
ALTER TABLE Medicare.tbMedPatient ADD COLUMN Age TEXT;
ALTER TABLE Medicare.tbMedPatient ADD COLUMN Condition TEXT;            -- "D" discharged, "E" expired
ALTER TABLE Medicare.tbMedPatient ADD COLUMN CaseType TEXT;             -- "O", "I", "C", "D"
ALTER TABLE Medicare.tbMedPatient ADD COLUMN IsPTB INTEGER;
ALTER TABLE Medicare.tbMedPatient ADD COLUMN AdmittingDiagnosis TEXT;

ALTER TABLE Medicare.tbMedClaim ADD COLUMN HospitalClaimRoomBoard REAL;
ALTER TABLE Medicare.tbMedClaim ADD COLUMN HospitalClaimDrug REAL;
ALTER TABLE Medicare.tbMedClaim ADD COLUMN HospitalClaimOthers REAL;
ALTER TABLE Medicare.tbMedClaim ADD COLUMN HospitalClaimOR REAL;
ALTER TABLE Medicare.tbMedClaim ADD COLUMN HospitalClaimOutside REAL;
ALTER TABLE Medicare.tbMedClaim ADD COLUMN PatientClaimRoomBoard REAL;
ALTER TABLE Medicare.tbMedClaim ADD COLUMN PatientClaimDrug REAL;
ALTER TABLE Medicare.tbMedClaim ADD COLUMN PatientClaimOthers REAL;
ALTER TABLE Medicare.tbMedClaim ADD COLUMN PatientClaimOR REAL;
ALTER TABLE Medicare.tbMedClaim ADD COLUMN PatientClaimOutside REAL;

ALTER TABLE Medicare.tbMedDoctors ADD COLUMN DoctorName TEXT;
ALTER TABLE Medicare.tbMedDoctors ADD COLUMN PatientPF REAL;
ALTER TABLE Medicare.tbMedDoctors ADD COLUMN IdentityText1 TEXT;
ALTER TABLE Medicare.tbMedDoctors ADD COLUMN IdentityText2 TEXT;

-- Employers of the insurer's members, and the zip codes with their towns.
CREATE TABLE IF NOT EXISTS Medicare.tbMedEmployer (
    EmployerNum TEXT COLLATE RTRIM PRIMARY KEY,
    EmployerName TEXT,
    EmployerAddress TEXT
);
CREATE INDEX IF NOT EXISTS Medicare.ixMedEmployerName ON tbMedEmployer (EmployerName);

CREATE TABLE IF NOT EXISTS Medicare.tbMedZipCode (
    ZipCode TEXT COLLATE RTRIM PRIMARY KEY,
    Town TEXT,
    Province TEXT
);
CREATE INDEX IF NOT EXISTS Medicare.ixMedZipCodeTown ON tbMedZipCode (Town);
