-- A doctor's fee paid under an insurer's receipt was stored without its day by an older release.
-- Such a payment is given its day once, here, and every reader reads the stored day: the day its
-- receipt first paid the hospital (a posting kept from a purged claim included, so the day is
-- the one the payment was read on before), else, on a receipt that paid only doctors, the day the
-- cashier booked the receipt. Worked out again at every read, the day moved whenever another
-- claim's posting on the receipt was corrected, deleted or purged. A payment whose receipt is on
-- no posting and in no cashier's book keeps no day. The step stands in the cashier's file so
-- that it runs once the claims' tables and the cashier's are both up to date.
UPDATE Medicare.tbMedDoctors
   SET DatePaid = coalesce(
           (SELECT min(P.DatePaid) FROM (
                SELECT L.DatePaid AS DatePaid, L.ORNumber AS ORNumber FROM Medicare.tbMedPayment L
                UNION ALL
                SELECT K.DatePaid, K.ORNumber FROM Medicare.tbMedPurgedPayment K WHERE K.DocCode IS NULL) P
             WHERE upper(trim(P.ORNumber)) = upper(trim(tbMedDoctors.OrNumber))
               AND trim(ifnull(P.DatePaid, '')) <> ''),
           (SELECT min(C.TransDate) FROM (
                SELECT R.TransDate AS TransDate, R.RefNum AS RefNum FROM Billing.tbCashORMaster R
                UNION ALL
                SELECT S.TransDate, S.RefNum FROM Billing.tbCashLumpSum S) C
             WHERE upper(trim(C.RefNum)) = upper(trim(tbMedDoctors.OrNumber))
               AND trim(ifnull(C.TransDate, '')) <> ''))
 WHERE trim(ifnull(DatePaid, '')) = ''
   AND CAST(round(ifnull(Payment, 0) * 100) AS INTEGER) <> 0
   AND trim(ifnull(OrNumber, '')) <> '';

UPDATE Medicare.tbMedPurgedPayment
   SET DatePaid = coalesce(
           (SELECT min(P.DatePaid) FROM (
                SELECT L.DatePaid AS DatePaid, L.ORNumber AS ORNumber FROM Medicare.tbMedPayment L
                UNION ALL
                SELECT K.DatePaid, K.ORNumber FROM Medicare.tbMedPurgedPayment K WHERE K.DocCode IS NULL) P
             WHERE upper(trim(P.ORNumber)) = upper(trim(tbMedPurgedPayment.ORNumber))
               AND trim(ifnull(P.DatePaid, '')) <> ''),
           (SELECT min(C.TransDate) FROM (
                SELECT R.TransDate AS TransDate, R.RefNum AS RefNum FROM Billing.tbCashORMaster R
                UNION ALL
                SELECT S.TransDate, S.RefNum FROM Billing.tbCashLumpSum S) C
             WHERE upper(trim(C.RefNum)) = upper(trim(tbMedPurgedPayment.ORNumber))
               AND trim(ifnull(C.TransDate, '')) <> ''))
 WHERE DocCode IS NOT NULL
   AND trim(ifnull(DatePaid, '')) = ''
   AND CAST(round(ifnull(Amount, 0) * 100) AS INTEGER) <> 0
   AND trim(ifnull(ORNumber, '')) <> '';
