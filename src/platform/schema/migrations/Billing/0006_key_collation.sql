-- Key text columns (admission, hospital, member, employee, doctor and package numbers and
-- codes) compare without trailing blanks, as the hospital's old database server did: "1001 "
-- finds 1001. SQLite cannot change a column's collation in place, so each table is rebuilt
-- with every row, column and index it had.

-- tbBillDailyBill: IDNum
CREATE TABLE Billing.tbBillDailyBill_rtrim (
    IDNum TEXT COLLATE RTRIM NOT NULL,
    TransDate TEXT,
    RefNum TEXT COLLATE NOCASE,
    RevenueID TEXT COLLATE NOCASE NOT NULL,
    ItemID TEXT COLLATE NOCASE,
    Quantity REAL,
    Amount REAL
);
INSERT INTO Billing.tbBillDailyBill_rtrim (IDNum, TransDate, RefNum, RevenueID, ItemID, Quantity, Amount)
    SELECT IDNum, TransDate, RefNum, RevenueID, ItemID, Quantity, Amount FROM Billing.tbBillDailyBill;
DROP TABLE Billing.tbBillDailyBill;
ALTER TABLE Billing.tbBillDailyBill_rtrim RENAME TO tbBillDailyBill;
CREATE INDEX Billing.ixDailyBillIDNum ON tbBillDailyBill (IDNum, RevenueID);

-- tbBillOPDailyOut: IDNum
CREATE TABLE Billing.tbBillOPDailyOut_rtrim (
    IDNum TEXT COLLATE RTRIM NOT NULL,
    TransDate TEXT,
    RefNum TEXT COLLATE NOCASE,
    RevenueID TEXT COLLATE NOCASE NOT NULL,
    ItemID TEXT COLLATE NOCASE,
    Quantity REAL,
    Amount REAL
);
INSERT INTO Billing.tbBillOPDailyOut_rtrim (IDNum, TransDate, RefNum, RevenueID, ItemID, Quantity, Amount)
    SELECT IDNum, TransDate, RefNum, RevenueID, ItemID, Quantity, Amount FROM Billing.tbBillOPDailyOut;
DROP TABLE Billing.tbBillOPDailyOut;
ALTER TABLE Billing.tbBillOPDailyOut_rtrim RENAME TO tbBillOPDailyOut;
CREATE INDEX Billing.ixOPDailyOutIDNum ON tbBillOPDailyOut (IDNum, RevenueID);

-- tbBillHMOChargesDetailed: IDNum
CREATE TABLE Billing.tbBillHMOChargesDetailed_rtrim (
    IDNum TEXT COLLATE RTRIM NOT NULL,
    ItemID TEXT COLLATE NOCASE,
    RevenueID TEXT COLLATE NOCASE,
    HMO REAL
);
INSERT INTO Billing.tbBillHMOChargesDetailed_rtrim (IDNum, ItemID, RevenueID, HMO)
    SELECT IDNum, ItemID, RevenueID, HMO FROM Billing.tbBillHMOChargesDetailed;
DROP TABLE Billing.tbBillHMOChargesDetailed;
ALTER TABLE Billing.tbBillHMOChargesDetailed_rtrim RENAME TO tbBillHMOChargesDetailed;
CREATE INDEX Billing.ixHMOChargesIDNum ON tbBillHMOChargesDetailed (IDNum, ItemID);

-- tbCashORMaster: IDNum
CREATE TABLE Billing.tbCashORMaster_rtrim (
    RefNum TEXT COLLATE NOCASE NOT NULL,
    TransDate TEXT,
    RevenueID TEXT COLLATE NOCASE,
    IDNum TEXT COLLATE RTRIM,
    Amount REAL,
    CheckAmount REAL
);
INSERT INTO Billing.tbCashORMaster_rtrim (RefNum, TransDate, RevenueID, IDNum, Amount, CheckAmount)
    SELECT RefNum, TransDate, RevenueID, IDNum, Amount, CheckAmount FROM Billing.tbCashORMaster;
DROP TABLE Billing.tbCashORMaster;
ALTER TABLE Billing.tbCashORMaster_rtrim RENAME TO tbCashORMaster;
CREATE INDEX Billing.ixCashORMasterRefNum ON tbCashORMaster (RefNum);

-- tbBillDiscountDetailed: IDNum
CREATE TABLE Billing.tbBillDiscountDetailed_rtrim (
    IDNum TEXT COLLATE RTRIM NOT NULL,
    ItemID TEXT COLLATE NOCASE,
    RevenueID TEXT COLLATE NOCASE,
    Discount REAL
);
INSERT INTO Billing.tbBillDiscountDetailed_rtrim (IDNum, ItemID, RevenueID, Discount)
    SELECT IDNum, ItemID, RevenueID, Discount FROM Billing.tbBillDiscountDetailed;
DROP TABLE Billing.tbBillDiscountDetailed;
ALTER TABLE Billing.tbBillDiscountDetailed_rtrim RENAME TO tbBillDiscountDetailed;
CREATE INDEX Billing.ixDiscountDetailedIDNum ON tbBillDiscountDetailed (IDNum, ItemID);
