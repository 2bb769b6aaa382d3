-- Billing: the hospital system's billing records.

-- The hospital bill of an in-patient admission, one row per charge line. RevenueID names the
-- revenue centre (Build_File.tbcoRevenueCode); ItemID the item, or the doctor's code on a
-- professional-fee line ('FD'). Amounts are pesos; a credit is negative.
CREATE TABLE Billing.tbBillDailyBill (
    IDNum TEXT COLLATE NOCASE NOT NULL,
    TransDate TEXT,
    RefNum TEXT COLLATE NOCASE,
    RevenueID TEXT COLLATE NOCASE NOT NULL,
    ItemID TEXT COLLATE NOCASE,
    Quantity REAL,
    Amount REAL
);
CREATE INDEX Billing.ixDailyBillIDNum ON tbBillDailyBill (IDNum, RevenueID);

-- The same for out-patient registrations. The cashier also posts insurer receipts here, with
-- the payer's account code in IDNum.
CREATE TABLE Billing.tbBillOPDailyOut (
    IDNum TEXT COLLATE NOCASE NOT NULL,
    TransDate TEXT,
    RefNum TEXT COLLATE NOCASE,
    RevenueID TEXT COLLATE NOCASE NOT NULL,
    ItemID TEXT COLLATE NOCASE,
    Quantity REAL,
    Amount REAL
);
CREATE INDEX Billing.ixOPDailyOutIDNum ON tbBillOPDailyOut (IDNum, RevenueID);

-- The share of a charge line that an HMO pays.
CREATE TABLE Billing.tbBillHMOChargesDetailed (
    IDNum TEXT COLLATE NOCASE NOT NULL,
    ItemID TEXT COLLATE NOCASE,
    RevenueID TEXT COLLATE NOCASE,
    HMO REAL
);
CREATE INDEX Billing.ixHMOChargesIDNum ON tbBillHMOChargesDetailed (IDNum, ItemID);

-- Cashier receipts (official receipts, OR). IDNum is the payer: an admission number or an
-- account code such as 'PHIC'.
CREATE TABLE Billing.tbCashORMaster (
    RefNum TEXT COLLATE NOCASE NOT NULL,
    TransDate TEXT,
    RevenueID TEXT COLLATE NOCASE,
    IDNum TEXT COLLATE NOCASE,
    Amount REAL,
    CheckAmount REAL
);
CREATE INDEX Billing.ixCashORMasterRefNum ON tbCashORMaster (RefNum);

-- Lump-sum receipts, kept apart from the other receipts at some hospitals.
CREATE TABLE Billing.tbCashLumpSum (
    RefNum TEXT COLLATE NOCASE NOT NULL,
    TransDate TEXT,
    Amount REAL
);
CREATE INDEX Billing.ixCashLumpSumRefNum ON tbCashLumpSum (RefNum);
