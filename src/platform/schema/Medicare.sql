-- Medicare: the claims module's own database. Tables are named with their database so that the
-- file runs on the connection that has all seven attached.

-- The hospital's one settings row: its codes and the options the claims module follows.
CREATE TABLE Medicare.tbMedHospital (
    HospitalCode TEXT COLLATE NOCASE,
    PCF REAL,
    Administrator TEXT,
    AdminTitle TEXT,
    isAllowCashMeds INTEGER,
    isAllowOperationDate INTEGER,
    isAllowUpdateSlashingCharges INTEGER,
    isAllowDistributeSlashing INTEGER,
    isAllowPrintOutDiagnosis INTEGER,
    AllowedPrintOutDiagnosis INTEGER,
    isAllowTentativeTransmittal INTEGER,
    isAllowShowElapsedClaims INTEGER,
    isAllowShowRTHClaims INTEGER,
    isAllowMaximize INTEGER,
    isAllowPrintPartV INTEGER,
    isAllowUpdateDoctorPF INTEGER,
    isAllowLateSubmission INTEGER,
    isAllowTransmittalRefiled INTEGER,
    SlashingForm TEXT,
    isAllowSlashing INTEGER,
    isAllowSignatoryUserAccount INTEGER,
    isAllowPatientAutomaticCompute INTEGER,
    isAllowEntryAutomaticCompute INTEGER,
    isAllowBuildFileNew INTEGER,
    IsAllowIndexNumber INTEGER,
    isAllowDirectAutomaticCompute INTEGER,
    IsAllowDeleteTransmittal INTEGER,
    IsAllowShowPerformedDate INTEGER,
    IsAllowLockedFormsPrinting INTEGER,
    FormsImplementationDate TEXT,
    ACRFormsImplementationDate TEXT,
    IsAllowSeparatePart45 INTEGER,
    IsAllowEditPatientDays INTEGER,
    IsAllowPart23Signatory INTEGER,
    AccountNum TEXT,
    BenefitsImplementationDate TEXT,
    isPart34onEntry INTEGER,
    isPBEFImplementationDate TEXT,
    EnablePBEF INTEGER,
    isAllowCaseRateTerms INTEGER,
    AllowCaseRateTermsImplementationDate TEXT,
    isAllowFieldsCF2 INTEGER,
    EnablePFPHICValidCF1 INTEGER,
    isValidate90daysCaserate INTEGER,
    isAllowShowAdmittedPHICPx INTEGER,
    isAllowShowAdmittedPHICPx_ImplementationDate TEXT,
    PBEFTransmittal INTEGER,
    PBEFTransmittalImplementationDate TEXT,
    AutoComputePFSharing INTEGER,
    EnablePrePrintCF2 INTEGER,
    EnablePrompt90DaysCF1 INTEGER,
    isTransmittalCaseType INTEGER,
    isallowSplitCaserate INTEGER,
    ActivatePhase1 INTEGER,
    ActivatePhase1_2 INTEGER,
    ActivatePhase2 INTEGER,
    isAllowShowReportDescription INTEGER,
    AuthorizedBeds TEXT,
    DaysToPromptPFExpiry TEXT,
    MSSD TEXT
);

-- Switches by key: "2" shows the unclaimed-refunds report, "3" the departmental receivable.
CREATE TABLE Medicare.tbMedSwitch (
    IDKey TEXT COLLATE NOCASE PRIMARY KEY,
    KeyValue INTEGER
);

-- The action log: who did what, stamped with the server's time. Inserts name no columns, so
-- the three columns keep this order.
CREATE TABLE Medicare.tbMedLogs (
    EmployeeID TEXT COLLATE NOCASE,
    Action TEXT,
    LogDate TEXT
);
CREATE INDEX Medicare.ixMedLogsDate ON tbMedLogs (LogDate);

-- One menu right of one employee; status 1 grants it.
CREATE TABLE Medicare.tbMedUserSetting (
    EmployeeID TEXT COLLATE NOCASE NOT NULL,
    menuid TEXT COLLATE NOCASE NOT NULL,
    status INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (EmployeeID, menuid)
);

CREATE TABLE Medicare.tbReportsDescription (
    ReportID TEXT COLLATE NOCASE PRIMARY KEY,
    Name TEXT,
    Description TEXT
);

-- The admission module's insurer membership codes, which admissions name in MedicareType.
-- Member 1: the patient is the member himself, not a dependant. The picker offers status '1'.
CREATE TABLE Medicare.tbAdmPHICTable (
    PHICCode TEXT COLLATE NOCASE PRIMARY KEY,
    PHICDescription TEXT,
    status TEXT,
    Sequence INTEGER,
    Member INTEGER
);
