-- The doctors' insurer fees a claim's credit memo took, beside its four amounts: the memo's save
-- asks the insurer for no doctor's fee, and taking the memo back at a later opening gives each
-- doctor the fee he stood at before it. A memo stored before this step has none recorded; its
-- doctors get the fees the claim's rules give them when it is taken back.
CREATE TABLE Medicare.tbMedCMDoctor (
    IdNum TEXT COLLATE RTRIM NOT NULL,
    DoctorID TEXT COLLATE RTRIM NOT NULL,
    DocType TEXT COLLATE RTRIM,
    MedicarePF REAL
);
CREATE INDEX Medicare.ixMedCMDoctor ON tbMedCMDoctor (IdNum);
