-- The doctors' insurer fees a claim held without a case rate, kept beside a case rate its
-- computation stores: the save writes each doctor's fee part of the case rate over his fee, and
-- taking the case rate off at a later opening gives each doctor the fee he stood at before it.
-- A case rate stored before this step has none kept; its doctors get the fees the claim's rules
-- give them when it is taken off.
CREATE TABLE Medicare.tbMedCaseRateDoctor (
    IdNum TEXT COLLATE RTRIM NOT NULL,
    DoctorID TEXT COLLATE RTRIM NOT NULL,
    DocType TEXT COLLATE RTRIM,
    MedicarePF REAL
);
CREATE INDEX Medicare.ixMedCaseRateDoctor ON tbMedCaseRateDoctor (IdNum);
