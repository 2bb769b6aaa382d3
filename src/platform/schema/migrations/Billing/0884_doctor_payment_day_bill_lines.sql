-- A doctor's fee paid under an insurer's receipt and stored without its day by an older release,
-- whose receipt neither paid the hospital nor stands in the cashier's receipt books: sites that bank
-- the insurer's cheques together keep such a receipt only on the cashier's bill lines, where the
-- payment entries find it. It is given, once, the day the receipt stands under on those lines: the
-- day of its last line, as the receipt picker shows it. The lines taken are the insurer's receipts
-- as any site books them, matched on the receipt's number whatever its case and blanks around it,
-- as the receipt's draw counts the payment. A payment whose receipt is on none of these lines keeps
-- no day and counts in no period; it stays drawn from its receipt.
UPDATE Medicare.tbMedDoctors
   SET DatePaid = coalesce((SELECT max(B.TransDate) FROM Billing.tbBillOPDailyOut B
                    WHERE upper(trim(B.RefNum)) = upper(trim(tbMedDoctors.OrNumber))
                      AND ((B.IDNum IN ('PHGS', 'PHIC', 'PHOW') AND B.RevenueID = 'CP')
                           OR (B.IDNum = 'P12' AND B.RevenueID = 'CP')
                           OR (B.IDNum = 'CASH' AND B.RevenueID IN ('MU', 'PM')))
                      AND trim(ifnull(B.TransDate, '')) <> ''), DatePaid)
 WHERE trim(ifnull(DatePaid, '')) = ''
   AND CAST(round(ifnull(Payment, 0) * 100) AS INTEGER) <> 0
   AND trim(ifnull(OrNumber, '')) <> '';

UPDATE Medicare.tbMedPurgedPayment
   SET DatePaid = coalesce((SELECT max(B.TransDate) FROM Billing.tbBillOPDailyOut B
                    WHERE upper(trim(B.RefNum)) = upper(trim(tbMedPurgedPayment.ORNumber))
                      AND ((B.IDNum IN ('PHGS', 'PHIC', 'PHOW') AND B.RevenueID = 'CP')
                           OR (B.IDNum = 'P12' AND B.RevenueID = 'CP')
                           OR (B.IDNum = 'CASH' AND B.RevenueID IN ('MU', 'PM')))
                      AND trim(ifnull(B.TransDate, '')) <> ''), DatePaid)
 WHERE DocCode IS NOT NULL
   AND trim(ifnull(DatePaid, '')) = ''
   AND CAST(round(ifnull(Amount, 0) * 100) AS INTEGER) <> 0
   AND trim(ifnull(ORNumber, '')) <> '';
