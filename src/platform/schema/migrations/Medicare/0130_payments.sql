-- Insurer payments: one payment posts once, every change of a payment is audited, and a claim
-- carries its denial and refund tags.

-- Payments of a claim under one OR are told apart by their order. Rows of older data that share
-- claim, OR and order get the next free orders first, so that the key can hold.
UPDATE Medicare.tbMedPayment SET PaymentOrder =
    (SELECT ifnull(max(ifnull(q.PaymentOrder, 0)), 0) FROM Medicare.tbMedPayment q
      WHERE q.IDNum = tbMedPayment.IDNum AND upper(rtrim(q.ORNumber)) IS upper(rtrim(tbMedPayment.ORNumber)))
    + (SELECT count(*) FROM Medicare.tbMedPayment d
        WHERE d.IDNum = tbMedPayment.IDNum AND upper(rtrim(d.ORNumber)) IS upper(rtrim(tbMedPayment.ORNumber))
          AND ifnull(d.PaymentOrder, 0) = ifnull(tbMedPayment.PaymentOrder, 0)
          AND d.rowid < tbMedPayment.rowid)
WHERE EXISTS (SELECT 1 FROM Medicare.tbMedPayment d
               WHERE d.IDNum = tbMedPayment.IDNum AND upper(rtrim(d.ORNumber)) IS upper(rtrim(tbMedPayment.ORNumber))
                 AND ifnull(d.PaymentOrder, 0) = ifnull(tbMedPayment.PaymentOrder, 0)
                 AND d.rowid < tbMedPayment.rowid);
DROP INDEX Medicare.ixMedPaymentIDNum;
-- OR numbers are told apart without regard to case or trailing blanks, as they are looked up.
CREATE UNIQUE INDEX Medicare.ixMedPaymentKey ON tbMedPayment (IDNum, upper(rtrim(ORNumber)), ifnull(PaymentOrder, 0));
CREATE INDEX Medicare.ixMedPaymentDate ON tbMedPayment (DatePaid);

-- What happened to each payment: one row per posting, correction, split, re-assignment,
-- deletion, refund, denial and doctor's payment, written in the same transaction as the change.
-- Action: "post", "edit", "split", "assign OR", "delete", "refund", "deny", "doctor".
CREATE TABLE Medicare.tbMedPaymentAudit (
    AuditID INTEGER PRIMARY KEY,
    ActionTime TEXT NOT NULL,
    EmployeeID TEXT COLLATE RTRIM,      -- the clerk
    ApprovedBy TEXT COLLATE RTRIM,      -- the supervisor who signed the action off; empty when none
    Action TEXT NOT NULL,
    IDNum TEXT COLLATE RTRIM,
    ORNumber TEXT COLLATE NOCASE,
    PaymentOrder INTEGER,
    AmountBefore REAL,
    TaxBefore REAL,
    AmountAfter REAL,
    TaxAfter REAL,
    Detail TEXT                         -- what else changed, in words
);
CREATE INDEX Medicare.ixMedPaymentAuditIDNum ON tbMedPaymentAudit (IDNum);
CREATE INDEX Medicare.ixMedPaymentAuditOR ON tbMedPaymentAudit (ORNumber);

-- The denial tag (who tagged the claim, when, and why) and the refund tag with its date.
ALTER TABLE Medicare.tbMedPatient ADD COLUMN isDenied INTEGER;
ALTER TABLE Medicare.tbMedPatient ADD COLUMN DeniedReason TEXT;
ALTER TABLE Medicare.tbMedPatient ADD COLUMN DeniedBy TEXT COLLATE RTRIM;
ALTER TABLE Medicare.tbMedPatient ADD COLUMN DeniedDate TEXT;
ALTER TABLE Medicare.tbMedPatient ADD COLUMN isRefunded INTEGER;
ALTER TABLE Medicare.tbMedPatient ADD COLUMN RefundDate TEXT;

-- The story of a denied claim: the regional office's denial, the appeal to the head office and
-- its outcome. Empty dates are null.
CREATE TABLE Medicare.tbMedDenied (
    IDNum TEXT COLLATE RTRIM PRIMARY KEY,
    DateDenied TEXT,
    ReasonDenied TEXT,
    DateAppealMain TEXT,
    DateApproved TEXT,
    DateDeniedMain TEXT,
    ReasonDeniedMain TEXT,
    UserID TEXT COLLATE RTRIM,
    DateSaved TEXT
);
