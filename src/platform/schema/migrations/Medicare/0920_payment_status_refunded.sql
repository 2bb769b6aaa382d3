-- A payment-status row keeps the refund its balance counts (given back of an over-payment by the
-- period's end), so that a list printing the claim, its payments and its balance prints the refund
-- beside them and each row foots. Rows are written afresh by every fill: older rows read none.
ALTER TABLE Medicare.tbMedRepPaymentStatus ADD COLUMN Refunded REAL NOT NULL DEFAULT 0;
