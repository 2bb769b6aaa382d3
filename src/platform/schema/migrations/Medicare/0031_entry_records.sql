-- The claim entry's own records of a claim: the confinement information the case-rate claim form
-- asks for, the footer remarks, the quality-objective stages and the choices the clerk makes
-- before the claim is computed.

-- One row per claim. Flags are 0/1, the disposition, accommodation and TB-DOTS phase letters,
-- NewbornCarePackge a three-letter code ("ENH" all checked, "ABC" none), dates ISO text.
CREATE TABLE Medicare.tbMedConfinementInfo (
    IDNum TEXT COLLATE RTRIM NOT NULL PRIMARY KEY,
    isPatientReferred INTEGER NOT NULL DEFAULT 0,
    NameOfReferralHCI TEXT NOT NULL DEFAULT '',
    ReferralAddress TEXT NOT NULL DEFAULT '',
    ReferralReason TEXT NOT NULL DEFAULT '',
    PatientDisposition TEXT NOT NULL DEFAULT 'I',  -- I, R, H, A, E, T
    AccomodationType TEXT NOT NULL DEFAULT 'P',    -- P private, N non-private
    isHemoProcedure INTEGER NOT NULL DEFAULT 0,
    isPDProcedure INTEGER NOT NULL DEFAULT 0,
    isRLINACProcedure INTEGER NOT NULL DEFAULT 0,
    isRCOBALTProcedure INTEGER NOT NULL DEFAULT 0,
    isBTProcedure INTEGER NOT NULL DEFAULT 0,
    isBrachyProcedure INTEGER NOT NULL DEFAULT 0,
    isChemoProcedure INTEGER NOT NULL DEFAULT 0,
    isSDProcedure INTEGER NOT NULL DEFAULT 0,
    HemoProcedureDates TEXT NOT NULL DEFAULT '',
    PDProcedureDates TEXT NOT NULL DEFAULT '',
    RLINACProcedureDates TEXT NOT NULL DEFAULT '',
    RCOBALTProcedureDates TEXT NOT NULL DEFAULT '',
    BTProcedureDates TEXT NOT NULL DEFAULT '',
    BrachyProcedureDates TEXT NOT NULL DEFAULT '',
    ChemoProcedureDates TEXT NOT NULL DEFAULT '',
    SDProcedureDates TEXT NOT NULL DEFAULT '',
    ZBPCode TEXT NOT NULL DEFAULT '',
    ABPackageDayZero TEXT,
    ABPackageDayThree TEXT,
    ABPackageDaySeven TEXT,
    ABPackageRIG TEXT,
    ABPackageOthers TEXT,
    MCPPackageFirst TEXT,
    MCPPackageSecond TEXT,
    MCPPackageThird TEXT,
    MCPPackageFourth TEXT,
    ENewbornCareIDON TEXT NOT NULL DEFAULT '0',
    ENewbornCareEStSC TEXT NOT NULL DEFAULT '0',
    ENewbornCareTCC TEXT NOT NULL DEFAULT '0',
    ENewbornCareEP TEXT NOT NULL DEFAULT '0',
    ENewbornCareWotN TEXT NOT NULL DEFAULT '0',
    ENewbornCareVkA TEXT NOT NULL DEFAULT '0',
    ENewbornCareBCGV TEXT NOT NULL DEFAULT '0',
    ENewbornCareNsoMBfEBFI TEXT NOT NULL DEFAULT '0',
    ENewbornCareHepaB TEXT NOT NULL DEFAULT '0',
    TBDotsPackge TEXT NOT NULL DEFAULT '',
    NewbornCarePackge TEXT NOT NULL DEFAULT 'ABC',
    LaboratoryNumber TEXT NOT NULL DEFAULT ''
);

-- The footer remarks of a claim; saving again replaces them.
CREATE TABLE Medicare.tbMedFooterRemarks (
    IDNum TEXT COLLATE RTRIM NOT NULL PRIMARY KEY,
    FooterRemarks TEXT NOT NULL DEFAULT '',
    UpdateDate TEXT
);

-- The quality-objective stages a claim passed, one row per stage and time (stage "3": entry saved).
CREATE TABLE Medicare.tbMedQualityObjective (
    IDNum TEXT COLLATE RTRIM NOT NULL,
    UserName TEXT,
    Stage TEXT NOT NULL,
    MemberNumber TEXT COLLATE RTRIM,
    EmployeeCode TEXT COLLATE RTRIM,
    StageDate TEXT
);
CREATE INDEX Medicare.ixMedQualityObjectiveIDNum ON tbMedQualityObjective (IDNum, Stage);

-- The packages, case type, paid-by choices and outside purchases the clerk entered for a claim
-- that has no computed row (tbMedActual) yet. While a computed row exists these values live
-- there; the computation's first save takes them over from here.
CREATE TABLE Medicare.tbMedClaimEntry (
    IDNum TEXT COLLATE RTRIM NOT NULL PRIMARY KEY,
    PackageID NUMERIC,
    PackageIDSecondary NUMERIC,
    CaseType TEXT,
    PaidBy TEXT,
    DocPaidBy TEXT,
    DrugsOutside REAL,
    LabOutside REAL
);
