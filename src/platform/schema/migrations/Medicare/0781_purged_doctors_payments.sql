-- A purged claim's doctors' fee payments keep what the doctors' summaries and the ledger read of
-- them: the fee claimed, the tax withheld and the net, and whether the claim's amount held its
-- doctors' fees (so the ledger credits them as it debited the claim). Rows kept before this step
-- leave them empty: such a payment counts as not held (that purge kept no debit of its claim for
-- the ledger to credit it against), and its fee claimed prints blank.
ALTER TABLE Medicare.tbMedPurgedPayment ADD COLUMN ClaimedPF REAL;
ALTER TABLE Medicare.tbMedPurgedPayment ADD COLUMN WTax REAL;
ALTER TABLE Medicare.tbMedPurgedPayment ADD COLUMN Net REAL;
ALTER TABLE Medicare.tbMedPurgedPayment ADD COLUMN HeldDoctorsFees INTEGER;
