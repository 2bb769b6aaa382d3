-- The refund of a removed claim, kept beside its debit as the refund panel stored it (whether it
-- stands, when, what was refunded of the hospital's share and of the doctors', the voucher and the
-- debit memo), whether the claim held its doctors' fees (so that the doctors' share refunded counts
-- on it as it did) and the patient's hospital number: a refund paid out stays on the refund lists
-- once the claim is purged, as its payments stay on the receipts. A claim removed before this step
-- keeps none (its isRefunded stays NULL), and is on no refund list, as then.
ALTER TABLE Medicare.tbMedPurgedClaim ADD COLUMN isRefunded INTEGER;
ALTER TABLE Medicare.tbMedPurgedClaim ADD COLUMN RefundDate TEXT;
ALTER TABLE Medicare.tbMedPurgedClaim ADD COLUMN TotalRefunded REAL;
ALTER TABLE Medicare.tbMedPurgedClaim ADD COLUMN DoctorRefunded REAL;
ALTER TABLE Medicare.tbMedPurgedClaim ADD COLUMN VoucherNum TEXT;
ALTER TABLE Medicare.tbMedPurgedClaim ADD COLUMN DebitMemo TEXT;
ALTER TABLE Medicare.tbMedPurgedClaim ADD COLUMN HospNum TEXT;
ALTER TABLE Medicare.tbMedPurgedClaim ADD COLUMN HeldDoctorsFees INTEGER;
