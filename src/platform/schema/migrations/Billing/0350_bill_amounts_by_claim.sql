-- Reports and lists sum the bill of every claim they show (the hospital claim of the aging, of the
-- old claims to close out as denied, of the follow-up lists): with the amount in the index of a
-- claim's lines, each sum is read from the index alone instead of from the bill lines themselves.
DROP INDEX Billing.ixDailyBillIDNum;
CREATE INDEX Billing.ixDailyBillIDNum ON tbBillDailyBill (IDNum, RevenueID, Amount);
DROP INDEX Billing.ixOPDailyOutIDNum;
CREATE INDEX Billing.ixOPDailyOutIDNum ON tbBillOPDailyOut (IDNum, RevenueID, Amount);
