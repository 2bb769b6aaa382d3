-- A claim's payment under one OR is looked up by the claim and the OR as typed (the next order of
-- a posting, the split stored on it, whether the OR is on the claim). Without this index the OR's
-- own index is taken, which walks every payment of the OR: posting a batch of a thousand claims
-- under one OR walked half a million rows.
CREATE INDEX Medicare.ixMedPaymentClaimOR ON tbMedPayment (IDNum, ORNumber);
