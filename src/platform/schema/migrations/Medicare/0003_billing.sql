-- Money and rates of the claims module: insurer payments, doctor rates and the insurer's fixed
-- benefit rates.

-- Insurer payments, one row per payment of a claim under an official receipt (OR). A payment is
-- addressed by IDNum + ORNumber + PaymentOrder (a missing order reads as 0). Amount is the net
-- payment; Tax what the insurer withheld; the four *Amt columns split the payment over room and
-- board, drugs, X-ray/laboratory/others and the operating room.
CREATE TABLE Medicare.tbMedPayment (
    IDNum TEXT COLLATE NOCASE NOT NULL,
    ORNumber TEXT COLLATE NOCASE,
    PaymentOrder INTEGER,
    Amount REAL,
    DatePaid TEXT,
    Tax REAL,
    RoomBoardAmt REAL,
    DrugAmt REAL,
    OthersAmt REAL,
    ORAmt REAL,
    APVNum TEXT,
    EmployeeID TEXT COLLATE NOCASE
);
CREATE INDEX Medicare.ixMedPaymentIDNum ON tbMedPayment (IDNum, ORNumber, PaymentOrder);
CREATE INDEX Medicare.ixMedPaymentORNumber ON tbMedPayment (ORNumber);

-- Fixed doctor rates by the doctor's claim group (Build_File.tbcoDoctor.PHICClaimGroup) and the
-- claim's case type ("O" ordinary, "I" intensive, "C" catastrophic, "D"): the physician's visit
-- rates, and the surgeon's and anaesthesiologist's rates per relative value unit up to 500 units
-- (Below500) and above (Up500).
CREATE TABLE Medicare.tbMedDoctorRates (
    GroupCode TEXT COLLATE NOCASE NOT NULL,
    CaseType TEXT COLLATE NOCASE NOT NULL,
    MaxDailyVisit REAL,
    DailyVisit REAL,
    SurgeonBelow500 REAL,
    SurgeonUp500 REAL,
    AnesBelow500 REAL,
    AnesUp500 REAL,
    PRIMARY KEY (GroupCode, CaseType)
);

-- The insurer's benefit rates for room and board, drugs and others, in force from AppliedDate,
-- by membership type (Type; "1" serves every type without rates of its own) and case type
-- (Category).
CREATE TABLE Medicare.tbMedNewRates (
    AppliedDate TEXT NOT NULL,
    Type TEXT COLLATE NOCASE NOT NULL,
    Category TEXT COLLATE NOCASE NOT NULL,
    RoomAndBoard REAL,
    Drugs REAL,
    Others REAL
);
CREATE INDEX Medicare.ixMedNewRates ON tbMedNewRates (Type, Category, AppliedDate);
CREATE INDEX Medicare.ixMedNewRatesDate ON tbMedNewRates (AppliedDate);

-- Operating-room rates by band of the claim's relative unit value (FromRUV to ToRUV, both
-- included), in force from AppliedDate.
CREATE TABLE Medicare.tbMedNewORRates (
    AppliedDate TEXT,
    Type TEXT COLLATE NOCASE NOT NULL,
    FromRUV REAL,
    ToRUV REAL,
    RUVRate REAL
);
CREATE INDEX Medicare.ixMedNewORRates ON tbMedNewORRates (Type, FromRUV, ToRUV);

-- The operating-room rates of the first claim generation, by type and RUV band.
CREATE TABLE Medicare.tbMedORRates (
    Type TEXT COLLATE NOCASE NOT NULL,
    FromRUV REAL,
    ToRUV REAL,
    RUVRate REAL
);
CREATE INDEX Medicare.ixMedORRates ON tbMedORRates (Type, FromRUV, ToRUV);
