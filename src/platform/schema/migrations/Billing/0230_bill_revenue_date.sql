-- A section's charge lines of a period (the laboratory, X-ray and operating-room logbooks) are
-- found by revenue code and date instead of reading every bill line.
CREATE INDEX Billing.ixDailyBillRevenueDate ON tbBillDailyBill (RevenueID, TransDate);
CREATE INDEX Billing.ixOPDailyOutRevenueDate ON tbBillOPDailyOut (RevenueID, TransDate);
