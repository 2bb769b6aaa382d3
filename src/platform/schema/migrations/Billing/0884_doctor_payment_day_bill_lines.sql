-- A doctor's fee paid under an insurer's receipt and stored without its day by an older release,
-- whose receipt neither paid the hospital nor stands in the cashier's receipt books: sites that bank
-- the insurer's cheques together keep such a receipt only on the cashier's bill lines, where the
-- payment entries find it. It is given, once, the day the receipt stands under on those lines: the
-- day of its last line, as the receipt picker shows it. The lines taken are the insurer's receipts
-- as any site books them, matched on the receipt's number whatever its case and blanks around it,
-- as the receipt's draw counts the payment. A payment whose receipt is on none of these lines keeps
-- no day and counts in no period; it stays drawn from its receipt.
-- Each receipt's last day on the lines is worked out once, keyed by its number, and joined to the
-- payments: a folder of many payments is upgraded in one pass over the lines rather than one pass
-- per payment.
UPDATE Medicare.tbMedDoctors
   SET DatePaid = L.Day
  FROM (SELECT upper(trim(B.RefNum)) AS Receipt, max(B.TransDate) AS Day FROM Billing.tbBillOPDailyOut B
         WHERE ((B.IDNum IN ('PHGS', 'PHIC', 'PHOW') AND B.RevenueID = 'CP')
                OR (B.IDNum = 'P12' AND B.RevenueID = 'CP')
                OR (B.IDNum = 'CASH' AND B.RevenueID IN ('MU', 'PM')))
           AND trim(ifnull(B.TransDate, '')) <> '' AND B.RefNum IS NOT NULL
         GROUP BY upper(trim(B.RefNum))) L
 WHERE L.Receipt = upper(trim(tbMedDoctors.OrNumber))
   AND trim(ifnull(tbMedDoctors.DatePaid, '')) = ''
   AND CAST(round(ifnull(tbMedDoctors.Payment, 0) * 100) AS INTEGER) <> 0
   AND trim(ifnull(tbMedDoctors.OrNumber, '')) <> '';

UPDATE Medicare.tbMedPurgedPayment
   SET DatePaid = L.Day
  FROM (SELECT upper(trim(B.RefNum)) AS Receipt, max(B.TransDate) AS Day FROM Billing.tbBillOPDailyOut B
         WHERE ((B.IDNum IN ('PHGS', 'PHIC', 'PHOW') AND B.RevenueID = 'CP')
                OR (B.IDNum = 'P12' AND B.RevenueID = 'CP')
                OR (B.IDNum = 'CASH' AND B.RevenueID IN ('MU', 'PM')))
           AND trim(ifnull(B.TransDate, '')) <> '' AND B.RefNum IS NOT NULL
         GROUP BY upper(trim(B.RefNum))) L
 WHERE L.Receipt = upper(trim(tbMedPurgedPayment.ORNumber))
   AND tbMedPurgedPayment.DocCode IS NOT NULL
   AND trim(ifnull(tbMedPurgedPayment.DatePaid, '')) = ''
   AND CAST(round(ifnull(tbMedPurgedPayment.Amount, 0) * 100) AS INTEGER) <> 0
   AND trim(ifnull(tbMedPurgedPayment.ORNumber, '')) <> '';
