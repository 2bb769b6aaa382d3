-- The billing location of a bill line ('20' the pharmacy): the slashing windows tell the
-- pharmacy's items from the other departments' by it.
ALTER TABLE Billing.tbBillDailyBill ADD COLUMN LocationID TEXT COLLATE RTRIM;
ALTER TABLE Billing.tbBillOPDailyOut ADD COLUMN LocationID TEXT COLLATE RTRIM;
