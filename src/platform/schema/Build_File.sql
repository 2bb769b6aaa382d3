-- Build_File: the hospital system's reference files.

CREATE TABLE Build_File.tbcoBuildFileSetting (
    isAllowUserVerification INTEGER
);

-- The hospital's doctors. DodaRuzudeNum is the insurer accreditation number (empty when the
-- doctor is not accredited) and PHICExpireDate its expiry; PMCC the specialization code;
-- PHICClaimGroup the doctor's group in Medicare.tbMedDoctorRates; TaxWithheld the withholding
-- rate in per cent.
CREATE TABLE Build_File.tbcoDoctor (
    DoctorID TEXT COLLATE NOCASE PRIMARY KEY,
    LastName TEXT COLLATE NOCASE,
    FirstName TEXT COLLATE NOCASE,
    MiddleName TEXT COLLATE NOCASE,
    PMCC TEXT COLLATE NOCASE,
    DodaRuzudeNum TEXT COLLATE NOCASE,
    PHICExpireDate TEXT,
    PHICClaimGroup TEXT COLLATE NOCASE,
    TaxWithheld REAL,
    TinNumber TEXT
);
CREATE INDEX Build_File.ixDoctorName ON tbcoDoctor (LastName, FirstName);

-- Revenue centres of the bill. LGRP is the centre's ledger group ('D' drugs and medicines,
-- 'S' supplies, 'L' laboratory, 'F' professional fees, 'R' room and board, 'O' others).
CREATE TABLE Build_File.tbcoRevenueCode (
    RevenueID TEXT COLLATE NOCASE PRIMARY KEY,
    ItemName TEXT,
    LGRP TEXT COLLATE NOCASE,
    LocationID TEXT COLLATE NOCASE
);
