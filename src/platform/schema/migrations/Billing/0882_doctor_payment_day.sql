-- A doctor's fee paid under an insurer's receipt was stored without its day by an older release.
-- Such a payment is given its day once, here, and every reader reads the stored day: the day its
-- receipt first paid the hospital (a posting kept from a purged claim included, so the day is
-- the one the payment was read on before), else, on a receipt that paid only doctors, the day the
-- cashier booked the receipt. Worked out again at every read, the day moved whenever another
-- claim's posting on the receipt was corrected, deleted or purged. A payment whose receipt is on
-- no posting and in no cashier's book keeps no day. The step stands in the cashier's file so
-- that it runs once the claims' tables and the cashier's are both up to date.
-- Each receipt's first day is worked out once, keyed by its number as the payments match it
-- (whatever its case and the blanks around it), and joined to the payments: a folder of many
-- payments is upgraded in one pass over each table rather than one pass per payment. The day a
-- receipt paid the hospital is given first; the cashier's book gives the day only to a payment
-- still without one.
UPDATE Medicare.tbMedDoctors
   SET DatePaid = P.Day
  FROM (SELECT upper(trim(P.ORNumber)) AS Receipt, min(P.DatePaid) AS Day FROM (
            SELECT L.DatePaid AS DatePaid, L.ORNumber AS ORNumber FROM Medicare.tbMedPayment L
            UNION ALL
            SELECT K.DatePaid, K.ORNumber FROM Medicare.tbMedPurgedPayment K WHERE K.DocCode IS NULL) P
         WHERE trim(ifnull(P.DatePaid, '')) <> '' AND P.ORNumber IS NOT NULL
         GROUP BY upper(trim(P.ORNumber))) P
 WHERE P.Receipt = upper(trim(tbMedDoctors.OrNumber))
   AND trim(ifnull(tbMedDoctors.DatePaid, '')) = ''
   AND CAST(round(ifnull(tbMedDoctors.Payment, 0) * 100) AS INTEGER) <> 0
   AND trim(ifnull(tbMedDoctors.OrNumber, '')) <> '';

UPDATE Medicare.tbMedDoctors
   SET DatePaid = C.Day
  FROM (SELECT upper(trim(C.RefNum)) AS Receipt, min(C.TransDate) AS Day FROM (
            SELECT R.TransDate AS TransDate, R.RefNum AS RefNum FROM Billing.tbCashORMaster R
            UNION ALL
            SELECT S.TransDate, S.RefNum FROM Billing.tbCashLumpSum S) C
         WHERE trim(ifnull(C.TransDate, '')) <> '' AND C.RefNum IS NOT NULL
         GROUP BY upper(trim(C.RefNum))) C
 WHERE C.Receipt = upper(trim(tbMedDoctors.OrNumber))
   AND trim(ifnull(tbMedDoctors.DatePaid, '')) = ''
   AND CAST(round(ifnull(tbMedDoctors.Payment, 0) * 100) AS INTEGER) <> 0
   AND trim(ifnull(tbMedDoctors.OrNumber, '')) <> '';

UPDATE Medicare.tbMedPurgedPayment
   SET DatePaid = P.Day
  FROM (SELECT upper(trim(P.ORNumber)) AS Receipt, min(P.DatePaid) AS Day FROM (
            SELECT L.DatePaid AS DatePaid, L.ORNumber AS ORNumber FROM Medicare.tbMedPayment L
            UNION ALL
            SELECT K.DatePaid, K.ORNumber FROM Medicare.tbMedPurgedPayment K WHERE K.DocCode IS NULL) P
         WHERE trim(ifnull(P.DatePaid, '')) <> '' AND P.ORNumber IS NOT NULL
         GROUP BY upper(trim(P.ORNumber))) P
 WHERE P.Receipt = upper(trim(tbMedPurgedPayment.ORNumber))
   AND tbMedPurgedPayment.DocCode IS NOT NULL
   AND trim(ifnull(tbMedPurgedPayment.DatePaid, '')) = ''
   AND CAST(round(ifnull(tbMedPurgedPayment.Amount, 0) * 100) AS INTEGER) <> 0
   AND trim(ifnull(tbMedPurgedPayment.ORNumber, '')) <> '';

UPDATE Medicare.tbMedPurgedPayment
   SET DatePaid = C.Day
  FROM (SELECT upper(trim(C.RefNum)) AS Receipt, min(C.TransDate) AS Day FROM (
            SELECT R.TransDate AS TransDate, R.RefNum AS RefNum FROM Billing.tbCashORMaster R
            UNION ALL
            SELECT S.TransDate, S.RefNum FROM Billing.tbCashLumpSum S) C
         WHERE trim(ifnull(C.TransDate, '')) <> '' AND C.RefNum IS NOT NULL
         GROUP BY upper(trim(C.RefNum))) C
 WHERE C.Receipt = upper(trim(tbMedPurgedPayment.ORNumber))
   AND tbMedPurgedPayment.DocCode IS NOT NULL
   AND trim(ifnull(tbMedPurgedPayment.DatePaid, '')) = ''
   AND CAST(round(ifnull(tbMedPurgedPayment.Amount, 0) * 100) AS INTEGER) <> 0
   AND trim(ifnull(tbMedPurgedPayment.ORNumber, '')) <> '';

-- A payment neither finds keeps no day, stored as none.
UPDATE Medicare.tbMedDoctors
   SET DatePaid = NULL
 WHERE DatePaid IS NOT NULL AND trim(DatePaid) = ''
   AND CAST(round(ifnull(Payment, 0) * 100) AS INTEGER) <> 0
   AND trim(ifnull(OrNumber, '')) <> '';

UPDATE Medicare.tbMedPurgedPayment
   SET DatePaid = NULL
 WHERE DocCode IS NOT NULL
   AND DatePaid IS NOT NULL AND trim(DatePaid) = ''
   AND CAST(round(ifnull(Amount, 0) * 100) AS INTEGER) <> 0
   AND trim(ifnull(ORNumber, '')) <> '';
