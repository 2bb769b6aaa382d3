/*
 * Reads and stores a claim's payments, refunds, denials and doctors' fees, and works out what the
 * cashier's receipts still have left to pay. Apart from the letter flags, writes run in a
 * transaction: a window's save checks that the claim is unchanged since loading, stores, writes
 * its audit row, checks receipt and refund limits where they apply, and retakes the claim's stamp
 * before the commit. A DbError thrown on the way leaves the transaction uncommitted. Reads use the
 * same connection, so inside a transaction they see its own writes. Receipt lookups also pass
 * their amount through the application's ORAmountText.
 */
#include "payment_store.h"

#include <cmath>

#include "platform/db/ClaimFigureParts.h"
#include "platform/db/ClaimPeople.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/TransactionId.h"
#include "PaymentRules.h"
#include "procedures.h"
#include "shared/AdditionalClass.h"
#include "shared/AppContext.h"
#include "shared/BillingLookups.h"
#include "shared/CaseRateAmounts.h"
#include "shared/Format.h"
#include "shared/HospitalComponents.h"

namespace payments::store {

using shared::conn;

namespace {

// A column of whole centavos as Money; 0 without a row.
Money centavosIn(const db::Recordset& rs, const char* column) {
    // The sum arrives as a double, so it is rounded, not cut: 12344.9999 must become 12345
    // centavos, where cutting would lose one.
    return rs.isEmpty() ? Money{} : Money::fromCentavos(std::llround(rs[QLatin1String(column)].toDouble()));
}

// For columns kept in pesos; centavosIn is for sums already in centavos. Reading a column with the
// wrong one of the two puts the figure out by a factor of 100.
Money moneyIn(const db::Recordset& rs, int row, const char* column) {
    return Money::fromPesos(rs.at(row, QLatin1String(column)).toDouble());
}

// One row of the payments' audit, written inside the action's transaction.
struct AuditRow {
    QString action;
    QString idNum;
    QString orNumber;
    // Left empty by actions that concern no numbered payment, such as a denial, a refund or a
    // doctor's fee.
    db::Value paymentOrder;
    // In pesos. A post has no amounts before and a delete none after, so those stay empty instead
    // of 0, which would read as a payment of nothing.
    db::Value amountBefore, taxBefore, amountAfter, taxAfter;
    QString detail;
};

// The eleven values are bound by position, after the time that getdate() supplies, so a new column
// has to be added at the same place in the column list, the question marks and the values.
void writeAudit(db::Connection& c, const Signoff& signoff, const AuditRow& row) {
    c.execute(
        QStringLiteral("INSERT INTO Medicare.tbMedPaymentAudit (ActionTime, EmployeeID, ApprovedBy, Action, "
                       "IDNum, ORNumber, PaymentOrder, AmountBefore, TaxBefore, AmountAfter, TaxAfter, "
                       "Detail) VALUES (getdate(), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {signoff.employee.trimmed(), signoff.supervisor.trimmed(), row.action, row.idNum.trimmed(),
         row.orNumber.trimmed(), row.paymentOrder, row.amountBefore, row.taxBefore, row.amountAfter,
         row.taxAfter, row.detail},
        QStringLiteral("payments audit"));
}

// The audit keeps the split as one readable text, for example "room and board 1000.00, drugs
// 200.00, others 50.00, operating room 0.00, APV 77". The strings go into one arg() call, so a
// percent sign typed in the APV number is not taken for a placeholder.
QString splitText(const Split& s, const QString& apvNum) {
    const QString pattern = QStringLiteral("0.00");
    return QStringLiteral("room and board %1, drugs %2, others %3, operating room %4, APV %5")
        .arg(s.roomBoard.format(pattern), s.drugs.format(pattern), s.others.format(pattern),
             s.operatingRoom.format(pattern), apvNum.trimmed());
}

// Stores how a payment divides over the four parts, together with its tax and APV number. It needs
// the order that the insert or the correction returned, so it has to run after them in the same
// transaction.
void storeSplit(db::Connection& c, const QString& idNum, const QString& orNumber, const Split& split,
                Money tax, const QDate& date, const QString& employee, int order, const QString& apvNum) {
    c.call(QStringLiteral("Medicare..Medic_UpdatePaymentRoomDrugOthers"),
           {idNum.trimmed(), orNumber.trimmed(), split.roomBoard.plain(), split.drugs.plain(),
            split.others.plain(), split.operatingRoom.plain(), tax.plain(),
            shared::formatDate(date, QStringLiteral("MM/dd/yyyy")), employee, QString::number(order),
            apvNum.trimmed()});
}

}  // namespace

// The last character of the claim number decides where the total comes from. A capital D reads the
// direct filer's claim, a digit sums the in-patient bill, and another ending sums the out-patient
// bill: 1001D, 1001 and 1001B take the three ways in turn. Both bill sums count a missing amount
// as 0.
Money hospitalClaimTotal(const QString& idNum) {
    const QString id = idNum;
    const QString sum = shared::centavoSumSql(QStringLiteral("ifnull(Amount, 0)"));
    QString sql;
    if (id.endsWith(u'D')) {
        // What it asks the insurer, as its Form II and every register read it, not its actual
        // charges: judged by those, a direct filer paid all it asked would stay under-paid by the
        // patient's own share.
        sql = QStringLiteral("SELECT ifnull(%1, 0) AS Centavos").arg(db::directFilerClaimCentavosSql(QStringLiteral("?")));
    } else {
        // back() may not be called on an empty string, so emptiness is tested first.
        const bool inPatient = !id.isEmpty() && id.back().isDigit();
        sql =
            QStringLiteral(
                "SELECT ifnull(%1, 0) AS Centavos FROM Billing.%2 WHERE IDNum = ? AND RevenueID = 'SS'")
                .arg(sum, inPatient ? QStringLiteral("tbBillDailyBill") : QStringLiteral("tbBillOPDailyOut"));
    }
    return centavosIn(conn().query(sql, {id}, QStringLiteral("GetHospitalClaimTotal")), "Centavos");
}

// Missing fees count as 0 inside the sum. The outer ifnull covers a claim without doctors, where a
// sum over no rows is null.
Money doctorsPFClaimTotal(const QString& idNum) {
    return centavosIn(
        conn().query(QStringLiteral("SELECT ifnull(%1, 0) AS Centavos FROM Medicare.tbMedDoctors "
                                    "WHERE IDNum = ?")
                         .arg(shared::centavoSumSql(QStringLiteral("ifnull(MedicarePF, 0)"))),
                     {idNum}, QStringLiteral("GetDoctorsPFClaimTotal")),
        "Centavos");
}

Money doctorsPaymentTotal(const QString& idNum) {
    return Money::fromPesos(shared::GetDoctorsPaymentTotal(idNum));
}

// The shared SQL condition expects a table alias with an IDNum column, so the number is wrapped in
// a one-row table H. This way the test also works without reading the claim's own row.
bool hospitalCollectsClaim(const QString& idNum) {
    const db::Recordset rs = conn().query(
        QStringLiteral("SELECT %1 FROM (SELECT ? AS IDNum) H").arg(db::hospitalCollectsClaimSql(QStringLiteral("H"))),
        {idNum.trimmed()}, QStringLiteral("hospitalCollectsClaim"));
    return !rs.isEmpty() && rs.at(0, 0).toBool();
}

// H is one row holding the bare number, and the figures are subselects against it, so a claim
// without a patient row still yields a row, with its refunds as 0. DoctorsPaidOver is netted per
// doctor and cut at 0 before summing: a doctor claimed at 1000 and paid 1200, beside one claimed
// at 500 and paid 400, gives 200 paid over, not 100. One doctor's shortage thus cannot hide what
// another was paid too much.
ClaimFigures claimFigures(const QString& idNum) {
    // The lists' own two figures, over the claim's number alone, so that a claim reads here as it
    // reads in every list.
    const db::Recordset rs = conn().query(
        QStringLiteral("SELECT %1 AS Amount, %2 AS Paid, ifnull((SELECT %3 FROM Medicare.tbMedPatient R "
                       "WHERE R.IDNum = H.IDNum), 0) AS Refunded, (%4 AND %5) AS Package, "
                       "ifnull((SELECT sum(CAST(round(ifnull(F.Claimed, 0) * 100) AS INTEGER)) FROM "
                       "temp.DoctorFeesPaid F WHERE F.IDNum = H.IDNum), 0) AS DoctorsClaimed, "
                       "ifnull((SELECT sum(F.Centavos) FROM temp.DoctorFeesPaid F WHERE F.IDNum = H.IDNum), 0) "
                       "AS DoctorsPaid, ifnull((SELECT %6 FROM Medicare.tbMedPatient R WHERE R.IDNum = H.IDNum), "
                       "0) AS DoctorsRefunded, ifnull((SELECT sum(max(0, O.Paid - O.Claimed)) FROM (SELECT "
                       "sum(F.Centavos) AS Paid, sum(CAST(round(ifnull(F.Claimed, 0) * 100) AS INTEGER)) AS "
                       "Claimed FROM temp.DoctorFeesPaid F WHERE F.IDNum = H.IDNum GROUP BY trim(F.DocCode)) O), "
                       "0) AS DoctorsPaidOver FROM (SELECT ? AS IDNum) H")
            .arg(db::claimAmountCentavosSql(QStringLiteral("H")),
                 db::claimPaidCentavosSql(QStringLiteral("H")),
                 db::claimRefundedCentavosSql(QStringLiteral("R")), db::caseRateClaimSql(QStringLiteral("H")),
                 db::hospitalOwedDoctorsFeesSql(QStringLiteral("H")),
                 db::claimDoctorsRefundedCentavosSql(QStringLiteral("R"))),
        {idNum}, QStringLiteral("claimFigures"));
    // The struct is filled by position and its figures share the type Money, so two swapped
    // columns would still compile. Keep this order in step with the struct's fields.
    return {centavosIn(rs, "Amount"),         centavosIn(rs, "Paid"),        centavosIn(rs, "Refunded"),
            rs[QStringLiteral("Package")].toBool(), centavosIn(rs, "DoctorsClaimed"), centavosIn(rs, "DoctorsPaid"),
            centavosIn(rs, "DoctorsRefunded"), centavosIn(rs, "DoctorsPaidOver")};
}

// Returns nothing for a claim that is not on file. saveRefund then leaves the amount before empty
// in the audit, while a claim on file without a refund shows 0.
std::optional<RefundFigures> refundFigures(const QString& idNum) {
    const db::Recordset rs = conn().query(
        // The refund as every list reads it: what stands beside the tag.
        QStringLiteral("SELECT %1 AS TotalRefunded, ifnull(H.VoucherNum, '') AS VoucherNum, "
                       "ifnull(H.DebitMemo, '') AS DebitMemo, %2 AS DoctorRefunded "
                       "FROM Medicare.tbMedPatient H WHERE H.IDNum = ?")
            .arg(db::claimFigureSql(QStringLiteral("H"), QStringLiteral("HospitalRefundedCentavos")),
                 db::claimFigureSql(QStringLiteral("H"), QStringLiteral("DoctorsRefundedCentavos"))),
        {idNum}, QStringLiteral("TotalRefunded"));
    if (rs.isEmpty()) return std::nullopt;
    return RefundFigures{centavosIn(rs, "TotalRefunded"), rs[QStringLiteral("VoucherNum")].toText(),
                         rs[QStringLiteral("DebitMemo")].toText(), centavosIn(rs, "DoctorRefunded")};
}

bool orExists(const QString& idNum, const QString& orNumber) {
    return !conn()
                .query(QStringLiteral(
                           "SELECT 1 FROM Medicare.tbMedPayment WHERE IDNum = ? AND ORNumber = ? LIMIT 1"),
                       {idNum.trimmed(), orNumber.trimmed()}, QStringLiteral("frmPayment.ORExists"))
                .isEmpty();
}

// An order of 1 or less, or text that is not a number, answers false without a query. So "1" is
// false even where the receipt is on the claim, and "2" depends on what orExists finds.
bool hasPayment(const QString& idNum, const QString& orNumber, const QString& currentOrder) {
    return currentOrder.trimmed().toInt() > 1 && orExists(idNum, orNumber);
}

// A claim can hold several payments under one receipt, so the order is part of the key. A payment
// stored without an order is found as order 0, and missing amounts read as 0.
std::optional<PaymentDetails> loadPaymentDetails(const QString& idNum, const QString& orNumber,
                                                 int paymentOrder) {
    const db::Recordset rs = conn().query(
        QStringLiteral("SELECT ifnull(RoomBoardAmt, 0) AS RoomBoardAmt, ifnull(DrugAmt, 0) AS DrugAmt, "
                       "ifnull(OthersAmt, 0) AS OthersAmt, ifnull(ORAmt, 0) AS ORAmt, ifnull(Tax, 0) AS Tax, "
                       "ifnull(APVNum, '') AS APVNum FROM Medicare.tbMedPayment "
                       "WHERE IDNum = ? AND ORNumber = ? AND ifnull(PaymentOrder, 0) = ?"),
        {idNum.trimmed(), orNumber.trimmed(), paymentOrder}, QStringLiteral("LoadPaymentDetails"));
    if (rs.isEmpty()) return std::nullopt;
    return PaymentDetails{{moneyIn(rs, 0, "RoomBoardAmt"), moneyIn(rs, 0, "DrugAmt"),
                           moneyIn(rs, 0, "OthersAmt"), moneyIn(rs, 0, "ORAmt")},
                          moneyIn(rs, 0, "Tax"),
                          rs[QStringLiteral("APVNum")].toText()};
}

// What this one payment takes from its receipt, by the shared cash expression instead of the plain
// amount. A payment that is not found draws 0.
Money paymentDraw(const QString& idNum, const QString& orNumber, int paymentOrder) {
    return centavosIn(
        conn().query(
            QStringLiteral("SELECT %1 AS Centavos FROM Medicare.tbMedPayment P WHERE P.IDNum = ? AND "
                           "P.ORNumber = ? AND ifnull(P.PaymentOrder, 0) = ?")
                .arg(db::paymentCashCentavosSql(QStringLiteral("P"))),
            {idNum.trimmed(), orNumber.trimmed(), paymentOrder}, QStringLiteral("paymentDraw")),
        "Centavos");
}

// Returns nothing where the claim has no computed row, which a caller can tell from a computed
// share of zeros. The parts go in the same order as in loadPaymentDetails: room and board, drugs,
// others, operating room.
std::optional<Split> computedShare(const QString& idNum) {
    const db::Recordset rs = conn().query(
        QStringLiteral(
            "SELECT ifnull(MedRoomBoard, 0) AS MedRoomBoard, ifnull(MedDrug, 0) AS MedDrug, "
            "ifnull(MedOthers, 0) AS MedOthers, ifnull(MedOR, 0) AS MedOR FROM Medicare.tbMedActual "
            "WHERE IDNum = ?"),
        {idNum.trimmed()}, QStringLiteral("GetPaymentAllocation"));
    if (rs.isEmpty()) return std::nullopt;
    return Split{moneyIn(rs, 0, "MedRoomBoard"), moneyIn(rs, 0, "MedDrug"), moneyIn(rs, 0, "MedOthers"),
                 moneyIn(rs, 0, "MedOR")};
}

namespace {

// After its last: the window goes on from the claim as it now stands.
void retakeStamp(db::Connection& c, const QString& idNum, db::ClaimStamp* loaded) {
    // A posting or save made without a loaded window passes no stamp, and there is nothing to
    // renew.
    if (!loaded) return;
    // A stamp already taken is renewed in place; an empty one is taken now for this claim. Either
    // way this belongs after the last write of the save: a later write would make the window's
    // next save look like a change made by somebody else.
    if (loaded->taken) {
        db::retakeClaimStamp(c, *loaded);
    } else {
        *loaded = db::takeClaimStamp(c, idNum);
    }
}

}  // namespace

// Run inside the write's transaction, after it: a payment taken back or lowered may not leave the
// refund that stands above what is then paid over the claim (nor the doctors' refund above what
// they were then paid over their fees).
static void refuseIfRefundLeftAbovePaid(const QString& idNum, const ClaimFigures& before) {
    // Read on the same connection before the commit, so these figures already include the write
    // being judged.
    const ClaimFigures after = claimFigures(idNum);
    QString problem;
    // A write that does not lower what was paid passes, so a claim whose refund already stood too
    // high can still be corrected in other ways. With 1000 claimed, 1200 paid and 200 refunded, a
    // change that brings the payments down to 1100 leaves 100 paid over against a refund of 200,
    // and the throw stops the commit.
    if (after.paid < before.paid &&
        !paymentChangeKeepsRefund(after.amount, after.paid, after.refunded, false, &problem))
        throw db::DbError(problem, {}, QStringLiteral("refundLeftAbovePaid"));
    // On a package claim the doctors' refund is not judged apart. Elsewhere doctorsPaidOver is
    // already the excess over the fees, so the claimed amount passed beside it is zero.
    if (!after.package && after.doctorsPaidOver < before.doctorsPaidOver &&
        !paymentChangeKeepsRefund(Money{}, after.doctorsPaidOver, after.doctorsRefunded, true, &problem))
        throw db::DbError(problem, {}, QStringLiteral("refundLeftAbovePaid"));
}

namespace {

// What a receipt's postings drew as the last post in this transaction left it. A batch of posts in
// one transaction reads the receipt's whole draw once and counts each post's own draw on it: the
// transaction began IMMEDIATE, so no other workstation writes until it ends, and the connection's
// count of rows changed tells that nothing but those posts wrote in between; anything else (another
// transaction, another write) reads the draw again.
struct KnownDraw {
    // Zero means that nothing is remembered; the guard does not reuse a draw while the connection
    // reports transaction 0.
    quint64 transaction = 0;
    qint64 changes = 0;
    QString orNumber;
    ReceiptUse use;
};

// One record serves the whole program, so just the latest receipt is remembered. A batch that
// switches between two receipts reads the whole draw again at each switch.
KnownDraw& knownDraw() {
    static KnownDraw known;
    return known;
}

// What one claim's postings draw on a receipt (its share of shared::GetORAmountUsed).
Money claimDraw(const QString& orNumber, const QString& idNum) {
    return centavosIn(conn().query(QStringLiteral("SELECT ifnull(sum(D.Centavos), 0) AS Centavos FROM "
                                                  "temp.ReceiptDraws D WHERE D.ORNumber = ? AND D.IDNum = ?"),
                                   {orNumber, idNum}, QStringLiteral("claimDraw")),
                      "Centavos");
}

// Taken inside a write's transaction before it, checked after it: a receipt pays out no more than
// the cashier took in. A write that draws more on a booked receipt than it drew before is refused
// when the receipt then has less than nothing left, also where another clerk drew on it since the
// window read it. A write that draws no more (a correction lowered, a receipt older data overdrew)
// goes through. Given the one claim whose postings alone the write changes (a post), the guard reads
// that claim's draw before and after and the receipt's whole draw only where this transaction has
// not already read it.
class ReceiptGuard {
  public:
    // Build the guard before the write, call check() after the last write that can change the
    // draw, and keep() after the commit. A blank onlyClaim means that the write may touch several
    // claims, and the whole draw is then read on both sides.
    explicit ReceiptGuard(const QString& orNumber, const QString& onlyClaim = {})
        : orNumber_(orNumber.trimmed()), claim_(onlyClaim.trimmed()) {
        db::Connection& c = conn();
        const KnownDraw& known = knownDraw();
        // The remembered draw is good only in the same open transaction, with the same count of
        // rows written and for the same receipt. If one of these differs, the draw is read from
        // the database.
        if (!claim_.isEmpty() && db::transactionId(c) != 0 && known.transaction == db::transactionId(c) &&
            known.changes == db::rowsWritten(c) && known.orNumber == orNumber_)
            before_ = known.use;
        else
            before_ = receiptUse(orNumber_);
        // Without a booked receipt the check does nothing, so the claim's own draw is not needed
        // either.
        if (before_ && !claim_.isEmpty()) claimBefore_ = claimDraw(orNumber_, claim_);
    }
    void check() {
        // A number that is not found as a booked receipt has no amount to hold the payments
        // against, so it sets no limit here.
        if (!before_) return;
        if (claim_.isEmpty()) {
            after_ = receiptUse(orNumber_);
        } else {
            // Takes the claim's old share out of the known total and puts its new one in: 5000
            // drawn, of which 300 by this claim, becomes 5800 once the claim draws 1100. This
            // holds because the write touched no other claim's postings.
            after_ = before_;
            after_->drawn = before_->drawn - claimBefore_ + claimDraw(orNumber_, claim_);
        }
        // Take a receipt of 6000 with 5500 drawn: a post of 800 brings the draw to 6300 and leaves
        // less than nothing, so it is refused with the 500 that was left. A post of 500 leaves
        // exactly zero and passes.
        if (!after_ || after_->drawn <= before_->drawn || after_->left() >= Money{}) return;
        // The message uses the state before the write: a receipt with nothing left is called used
        // up, otherwise the clerk is told how much it still had.
        throw db::DbError(before_->left() <= Money{} ? receiptUsedUpWords()
                                                     : receiptTooSmallWords(orNumber_, before_->left()),
                          {}, QStringLiteral("receiptOverdrawn"));
    }
    // Once the write is kept (its savepoint released): the next post of the transaction starts
    // from what this one left.
    void keep() const {
        db::Connection& c = conn();
        KnownDraw& known = knownDraw();
        // Outside a transaction another workstation may write at once, and in whole-draw mode or
        // without a booked receipt there is nothing fit to pass on. The record is then cleared, so
        // no later guard can pick up an outdated draw.
        if (!after_ || claim_.isEmpty() || db::transactionId(c) == 0) {
            known = {};
            return;
        }
        known = {db::transactionId(c), db::rowsWritten(c), orNumber_, *after_};
    }

  private:
    QString orNumber_;
    QString claim_;
    // Empty where the number is not a booked receipt, which turns the guard off.
    std::optional<ReceiptUse> before_;
    std::optional<ReceiptUse> after_;
    Money claimBefore_;
};

}  // namespace

// Inserts one payment and returns the order it was given under its receipt, which the audit row
// and the split both need. The transaction covers these steps together, so a refusal by the
// receipt guard also takes back the payment, its audit rows and the day's reassignment.
int postPayment(const Posting& p, const Signoff& signoff) {
    db::Connection& c = conn();
    db::Transaction t(c);
    const QString idNum = p.idNum.trimmed();
    // Checked inside the transaction and before the first write, so the claim cannot change
    // between this test and the insert.
    db::refuseIfClaimChangedOrNotOnFile(c, idNum, p.loaded);
    const QString orNumber = p.orNumber.trimmed();
    // A day's payments moved onto the receipt change other claims' draws on it: read it whole then.
    ReceiptGuard receipt(orNumber, p.assignDayToOR ? QString() : idNum);
    const QDateTime paid(p.datePaid, QTime(0, 0));
    int order = 0;
    // Two ways to insert: the procedure takes the tax along, while AddPayment is given none. In
    // both cases storeSplit below stores the tax with the parts.
    if (p.withTaxInsert) {
        order = c.call(QStringLiteral("Medicare..Medic_InsertPayment"),
                       {idNum, p.amount.plain(), paid, orNumber, signoff.employee, p.tax.plain()})
                    .at(0, 0)
                    .toInt();
    } else {
        order = shared::ClaimRecord().Payments.AddPayment(idNum, p.amount.pesos(), paid, orNumber,
                                                          signoff.employee);
    }
    writeAudit(c, signoff,
               {QStringLiteral("post"),
                idNum,
                orNumber,
                order,
                {},
                {},
                p.amount.pesos(),
                p.tax.pesos(),
                splitText(p.split, p.apvNum)});
    if (p.assignDayToOR) {
        // The procedure returns the payments it moved, with their old receipt. Their amounts do
        // not change, so before and after are the same in the audit, and the detail tells where
        // they came from: a row with a doctor's code names the doctor, another one its old order.
        const db::Recordset moved =
            c.call(QStringLiteral("Medicare..Medic_UpdateAllPaymentsWithOR"),
                   {shared::formatDate(p.datePaid, QStringLiteral("MM/dd/yyyy")), orNumber});
        for (int r = 0; r < moved.recordCount(); ++r)
            writeAudit(c, signoff,
                       {QStringLiteral("assign OR"), moved.at(r, "IDNum").toText(), orNumber,
                        moved.at(r, "PaymentOrder"), moved.at(r, "Amount"), moved.at(r, "Tax"),
                        moved.at(r, "Amount"), moved.at(r, "Tax"),
                        moved.at(r, "DocCode").toText().isEmpty()
                            ? QStringLiteral("from OR %1, order %2")
                                  .arg(moved.at(r, "OldORNumber").toText(), moved.at(r, "OldOrder").toText())
                            : QStringLiteral("doctor %1 from OR %2")
                                  .arg(moved.at(r, "DocCode").toText(), moved.at(r, "OldORNumber").toText())});
    }
    storeSplit(c, idNum, orNumber, p.split, p.tax, p.datePaid, signoff.employee, order, p.apvNum);
    // Comes after the split and the day's reassignment, so that the draw it reads includes
    // everything this post changed.
    receipt.check();
    retakeStamp(c, idNum, p.loaded);
    t.commit();
    receipt.keep();
    return order;
}

// Finds the payment by its old receipt and order and stores the corrected values under the new
// receipt. The procedure returns the order under which the payment now stands, and this one, not
// the order passed in, goes to the split, the audit and the caller.
int editPayment(const Correction& e, const Signoff& signoff) {
    db::Connection& c = conn();
    db::Transaction t(c);
    const QString idNum = e.idNum.trimmed();
    db::refuseIfClaimChangedOrNotOnFile(c, idNum, e.loaded);
    db::Params args{idNum,
                    e.amount.plain(),
                    QDateTime(e.datePaid, QTime(0, 0)),
                    e.newOR.trimmed(),
                    e.oldOR.trimmed(),
                    signoff.employee,
                    QString::number(e.paymentOrder)};
    // The tax is an optional last argument. Arguments are matched by position, so another one may
    // not be added after it without changing the call.
    if (e.sendTax) args.push_back(e.tax.plain());
    // A payment moved to another receipt takes nothing more from the old one, so guarding the new
    // receipt is enough. No claim is named, so the guard compares the whole draw.
    ReceiptGuard receipt(e.newOR);
    // Has to be read before the procedure runs: the refund check needs to know what was paid
    // before, to see whether the correction lowers it.
    const ClaimFigures before = claimFigures(idNum);
    const db::Recordset r = c.call(QStringLiteral("Medicare..Medic_EditPayment"), args);
    const int order = r.at(0, "PaymentOrder").toInt();
    writeAudit(c, signoff,
               {QStringLiteral("edit"), idNum, e.newOR.trimmed(), order, r.at(0, "AmountBefore"),
                r.at(0, "TaxBefore"), e.amount.pesos(), e.tax.pesos(),
                QStringLiteral("from OR %1, order %2; ").arg(e.oldOR.trimmed()).arg(e.paymentOrder) +
                    splitText(e.split, e.apvNum)});
    storeSplit(c, idNum, e.newOR, e.split, e.tax, e.datePaid, signoff.employee, order, e.apvNum);
    receipt.check();
    // Judged once the correction's tax is stored too: where the split brings the tax, the amount
    // alone would read a correction that only moves money into the tax as a payment lowered.
    refuseIfRefundLeftAbovePaid(idNum, before);
    retakeStamp(c, idNum, e.loaded);
    t.commit();
    return order;
}

// Without an order the procedure gets just the claim and the receipt; with one, that payment is
// named too. Returns how many rows were removed, 0 where none matched. There is no receipt guard,
// as removing payments does not raise a receipt's draw.
int deletePayments(const QString& idNum, const QString& orNumber, std::optional<int> paymentOrder,
                   const Signoff& signoff) {
    db::Connection& c = conn();
    db::Transaction t(c);
    db::Params args{idNum.trimmed(), orNumber.trimmed()};
    if (paymentOrder) args.push_back(QString::number(*paymentOrder));
    const ClaimFigures before = claimFigures(idNum.trimmed());
    const db::Recordset gone = c.call(QStringLiteral("Medicare..Medic_DeletePayments"), args);
    refuseIfRefundLeftAbovePaid(idNum.trimmed(), before);
    // The amounts are taken from the rows the procedure hands back, since the payments themselves
    // can no longer be read. One audit row is written for each payment removed.
    for (int r = 0; r < gone.recordCount(); ++r)
        writeAudit(c, signoff,
                   {QStringLiteral("delete"),
                    idNum,
                    gone.at(r, "ORNumber").toText(),
                    gone.at(r, "PaymentOrder"),
                    gone.at(r, "Amount"),
                    gone.at(r, "Tax"),
                    {},
                    {},
                    {}});
    t.commit();
    return gone.recordCount();
}

namespace {

// Stores the claim as denied or not, with its audit row, inside the caller's transaction.
void writeDenied(db::Connection& c, const QString& idNum, bool denied, const Signoff& signoff) {
    // The third argument, where denyClaims sends its reason, goes out empty: this call concerns
    // the tag alone.
    c.call(
        QStringLiteral("Medic_UpdatePaymentDenied"),
        {idNum.trimmed(), denied ? QStringLiteral("1") : QStringLiteral("0"), QString(), signoff.employee});
    writeAudit(c, signoff,
               {QStringLiteral("deny"),
                idNum,
                {},
                {},
                {},
                {},
                {},
                {},
                denied ? QStringLiteral("tagged as denied") : QStringLiteral("denial tag cleared")});
}

// The denial tag of a claim being refunded, cleared where it is stored.
void clearDenial(db::Connection& c, const QString& idNum, const Signoff& signoff) {
    // Read first, so that a claim without the tag gets neither a write nor an audit row saying
    // that a denial was cleared.
    const db::Recordset now = c.query(
        QStringLiteral("SELECT ifnull(isDenied, 0) FROM Medicare.tbMedPatient WHERE IDNum = ?"),
        {idNum.trimmed()}, QStringLiteral("clearDenial"));
    if (!now.isEmpty() && now.at(0, 0).toInt() != 0) writeDenied(c, idNum, false, signoff);
}

}  // namespace

// A claim that has gone from the file is refused before anything is written, so no audit row is
// left for a tag that was not stored.
void setDenied(const QString& idNum, bool denied, const Signoff& signoff) {
    db::Connection& c = conn();
    db::Transaction t(c);
    db::refuseIfClaimNotOnFile(c, idNum);
    writeDenied(c, idNum, denied, signoff);
    t.commit();
}

// Goes over the list twice in one transaction: first to note why some claims are left alone, then
// to tag the others. The result names both groups. A failure at one claim throws out of the method
// before the commit, so the claims tagged before it are not kept either.
DenialBatch denyClaims(const QStringList& idNums, const QString& kind, const QString& reason,
                       const Signoff& signoff) {
    db::Connection& c = conn();
    // Kind "0" has a procedure of its own; other kinds share the usual one. Both take the same
    // four arguments, so the call below serves either.
    const QString procedure = kind == QLatin1String("0")
                                  ? QStringLiteral("Medicare..Medic_UpdatePDWithoutBreakDown")
                                  : QStringLiteral("Medicare..Medic_UpdatePaymentDenied");
    DenialBatch batch;
    db::Transaction t(c);
    // The list was read a while ago: a claim paid, settled or denied since (at another workstation)
    // no longer passes the list's test and is left as it is, judged inside the transaction that tags.
    const QStringList still = claimsStillDeniable(c, kind, idNums);
    for (const QString& idNum : idNums) {
        if (still.contains(idNum.trimmed(), Qt::CaseInsensitive)) continue;
        // The join starts from the bare number, so a claim that was removed still returns a row;
        // its empty H.IDNum, in column 3, marks it as gone.
        const db::Recordset now = c.query(
            QStringLiteral("SELECT ifnull(H.isDenied, 0), %1, %2, H.IDNum IS NULL FROM (SELECT ? AS IDNum) Q "
                           "LEFT JOIN Medicare.tbMedPatient H ON H.IDNum = Q.IDNum")
                .arg(db::claimAmountCentavosSql(QStringLiteral("Q")),
                     db::claimPaidCentavosSql(QStringLiteral("Q"))),
            {idNum.trimmed()}, QStringLiteral("denyClaims"));
        const bool denied = !now.isEmpty() && now.at(0, 0).toInt() != 0;
        const Money claim = Money::fromCentavos(now.isEmpty() ? 0 : std::llround(now.at(0, 1).toDouble()));
        const Money paid = Money::fromCentavos(now.isEmpty() ? 0 : std::llround(now.at(0, 2).toDouble()));
        const bool gone = now.isEmpty() || now.at(0, 3).toBool();
        // The first reason that applies wins: gone, then already denied, then the amounts. A claim
        // that was paid meanwhile reads, for example, "1001: now paid 1,200.00 of 1,500.00".
        const QString why = gone     ? QStringLiteral("no longer on file")
                            : denied ? QStringLiteral("already tagged denied")
                                     : QStringLiteral("now paid %1 of %2")
                                           .arg(paid.format(QStringLiteral("#,##0.00")),
                                                claim.format(QStringLiteral("#,##0.00")));
        batch.left << QStringLiteral("%1: %2").arg(idNum.trimmed(), why);
    }
    for (const QString& idNum : idNums) {
        if (!still.contains(idNum.trimmed(), Qt::CaseInsensitive)) continue;
        // Listed before the call that tags it. This does no harm, as a failing call throws and the
        // batch is not returned.
        batch.tagged << idNum.trimmed();
        try {
            c.call(procedure, {idNum.trimmed(), QStringLiteral("1"), reason, signoff.employee});
            writeAudit(c, signoff,
                       {QStringLiteral("deny"),
                        idNum,
                        {},
                        {},
                        {},
                        {},
                        {},
                        {},
                        QStringLiteral("closed out as denied: %1").arg(reason)});
        } catch (const db::DbError& e) {
            // Thrown again with the claim's number in front, because the database's own message
            // does not tell which claim of the list failed. The statement and the place are passed
            // on unchanged.
            throw db::DbError(
                QStringLiteral("Claim %1 could not be tagged denied: %2").arg(idNum.trimmed(), e.message()),
                e.statement(), e.where());
        }
    }
    t.commit();
    return batch;
}

// Stores the refund with its voucher, debit memo and doctors' part, and clears the denial tag if
// asked. The standing figures are read before the write, both to see whether anything changed and
// to give the audit its amount before. Limits on the amount are not judged here; refundFits does
// that.
void saveRefund(const QString& idNum, const Refund& r, const Signoff& signoff) {
    db::Connection& c = conn();
    db::Transaction t(c);
    db::refuseIfClaimChangedOrNotOnFile(c, idNum.trimmed(), r.loaded);
    const std::optional<RefundFigures> before = refundFigures(idNum.trimmed());
    // The refund date is the one shown where the claim is refunded on another day; a claim not
    // refunded, or refunded on the day stored, keeps the date stored (with its time of day): the
    // window shows a date alone, and today's where there is none.
    const db::Recordset tag = c.query(
        QStringLiteral("SELECT ifnull(isRefunded, 0) AS isRefunded, RefundDate FROM Medicare.tbMedPatient "
                       "WHERE IDNum = ?"),
        {idNum.trimmed()}, QStringLiteral("saveRefund"));
    const db::Value stored = tag.isEmpty() ? db::Value() : tag.at(0, 1);
    const QDateTime storedDate = db::parseDateTime(stored.toText());
    // With the 5th at 14:30 stored and the 5th shown, the stored value is kept with its time; with
    // the 6th shown, the 6th is written. A claim saved as not refunded keeps its date whatever the
    // window shows.
    const bool keepsDate = !r.refunded || (storedDate.isValid() && storedDate.date() == r.date);
    // Done ahead of the test for an unchanged refund, so the denial tag is cleared even where the
    // refund itself stays as it was.
    if (r.clearsDenial) clearDenial(c, idNum, signoff);
    // A refund saved as it was opened stores nothing new: an empty box stays none.
    const bool unchanged =
        before && !tag.isEmpty() && (tag.at(0, 0).toText().trimmed() == QLatin1String("1")) == r.refunded &&
        keepsDate && before->totalRefunded == r.amount &&
        before->voucherNum.trimmed() == r.voucherNum.trimmed() &&
        before->debitMemo.trimmed() == r.debitMemo.trimmed() && before->doctorRefunded == r.doctorRefunded;
    // Nor does it log an adjustment: the payment adjustments report would print one nobody made.
    if (unchanged) {
        // The stamp is renewed here too, since clearing the denial may have changed the claim just
        // above.
        retakeStamp(c, idNum.trimmed(), r.loaded);
        t.commit();
        return;
    }
    c.call(QStringLiteral("Medic_UpdatePaymentRefund"),
           {idNum.trimmed(), r.refunded ? QStringLiteral("1") : QStringLiteral("0"),
            keepsDate ? db::Value(stored.toText()) : db::Value(shared::formatDate(r.date, QStringLiteral("MM/dd/yyyy"))),
            r.amount.plain(), r.voucherNum.trimmed(), r.debitMemo.trimmed(), r.doctorRefunded.plain()});
    writeAudit(c, signoff,
               {QStringLiteral("refund"),
                idNum,
                {},
                {},
                before ? db::Value(before->totalRefunded.pesos()) : db::Value(),
                {},
                r.amount.pesos(),
                {},
                QStringLiteral("%1; voucher %2, debit memo %3, doctors %4")
                    .arg(r.refunded ? QStringLiteral("refunded") : QStringLiteral("not refunded"),
                         r.voucherNum.trimmed(), r.debitMemo.trimmed(), r.doctorRefunded.format("0.00"))});
    retakeStamp(c, idNum.trimmed(), r.loaded);
    t.commit();
}

// On a package claim the doctors' refund counts together with the hospital's against what was paid
// over the claim. With 1000 claimed, 1200 paid and no refund yet, 150 plus 100 for doctors makes
// 250, more than the 200 paid over. On another claim the 150 is judged alone, and the doctors' 100
// against what the doctors were paid over. A refund no higher than the one already stored passes,
// so an old one can be kept or lowered.
bool refundFits(const ClaimFigures& figures, Money amount, Money doctors, QString* problem) {
    const Money counted = amount + (figures.package ? doctors : Money{});
    if (counted > figures.refunded && !refundWithinOverPayment(figures.amount, figures.paid, counted, problem))
        return false;
    return figures.package || doctors <= figures.doctorsRefunded ||
           doctorsRefundWithinOverPayment(figures.doctorsPaidOver, doctors, problem);
}

// Returns nothing where the procedure finds no row. A date not set becomes empty text and one that
// is set loses its time of day, which is the form the window shows and saveDenialDetails compares
// with.
std::optional<DenialDetails> deniedInfo(const QString& idNum) {
    const db::Recordset rs = conn().call(QStringLiteral("Medic_DeniedInfo"), {idNum.trimmed()});
    if (rs.isEmpty()) return std::nullopt;
    const auto date = [&](const char* column) {
        const db::Value& v = rs[QLatin1String(column)];
        return v.isNull() ? QString() : shared::formatDate(v.toDateTime(), QStringLiteral("MM/dd/yyyy"));
    };
    return DenialDetails{date("DateDenied"),     rs[QStringLiteral("ReasonDenied")].toText(),
                         date("DateAppealMain"), date("DateApproved"),
                         date("DateDeniedMain"), rs[QStringLiteral("ReasonDeniedMain")].toText()};
}

// Takes the stamp by reference, so a window has to have one to save through here. A claim for
// which deniedInfo returns nothing counts as changed, and its details are written.
void saveDenialDetails(const QString& idNum, const DenialDetails& d, const Signoff& signoff,
                       db::ClaimStamp& loaded) {
    db::Connection& c = conn();
    db::Transaction t(c);
    db::refuseIfClaimChangedOrNotOnFile(c, idNum, &loaded);
    // Details saved as the window showed them store nothing new: the window shows a date without
    // its time of day and a reason never given as empty, and writing those back would change the
    // claim under every other window open on it.
    if (deniedInfo(idNum) != d) {
        // A date the clerk left as shown keeps what is stored, its time of day with it: only what
        // he changed is written anew.
        const db::Recordset stored = c.call(QStringLiteral("Medic_DeniedInfo"), {idNum.trimmed()});
        // Compares the typed date with the stored one in the form the window shows. With the 5th
        // at 14:30 stored, a typed 5th passes the stored value back with its time, while a typed
        // 6th goes in as typed. Without a stored row there is nothing to keep.
        const auto date = [&](const char* column, const QString& typed) -> db::Value {
            if (stored.isEmpty()) return typed;
            const db::Value& v = stored[QLatin1String(column)];
            const QString shown =
                v.isNull() ? QString() : shared::formatDate(v.toDateTime(), QStringLiteral("MM/dd/yyyy"));
            return shown == typed ? v : db::Value(typed);
        };
        c.call(QStringLiteral("Medic_UpdateINFODenied"),
               {idNum.trimmed(), date("DateDenied", d.dateDenied), d.reasonDenied,
                date("DateAppealMain", d.dateAppeal), date("DateApproved", d.dateApproved),
                date("DateDeniedMain", d.dateDeniedMain), d.reasonDeniedMain});
    }
    // Stands outside the test above, so the audit gets its row on each save, also where the
    // details were the same.
    writeAudit(
        c, signoff,
        {QStringLiteral("deny"), idNum, {}, {}, {}, {}, {}, {}, QStringLiteral("denial details stored")});
    retakeStamp(c, idNum.trimmed(), &loaded);
    t.commit();
}

// The two letters have a flag each, so printing one does not mark the other. The flag is set and
// not cleared here, and printing again changes nothing.
void markLetterPrinted(const QString& idNum, bool returnToHospital) {
    conn().execute(
        returnToHospital
            ? QStringLiteral("UPDATE Medicare.tbMedPatient SET isLetterPrintedRTH = 1 WHERE IDNum = ?")
            : QStringLiteral("UPDATE Medicare.tbMedPatient SET isLetterPrinted = 1 WHERE IDNum = ?"),
        {idNum.trimmed()}, QStringLiteral("frmDenied.Print"));
}

}  // namespace payments::store

namespace payments::store {

db::Recordset doctorList(const QString& idNum) {
    return conn().call(QStringLiteral("Medicare..Medic_DoctorList_Patient"),
                       {idNum.trimmed(), "1", QString()});
}

// A doctor who is not on file and one without a rate both give 0, so a caller cannot tell the two
// apart.
double taxWithheld(const QString& doctorId) {
    const db::Recordset rs = conn().query(
        QStringLiteral("SELECT ifnull(TaxWithheld, 0) FROM Build_File.tbcoDoctor WHERE DoctorID = ?"),
        {doctorId.trimmed()}, QStringLiteral("GetTaxWithheld"));
    return rs.isEmpty() ? 0.0 : rs.at(0, 0).toDouble();
}

Money hospitalPayment(const QString& idNum) { return Money::fromPesos(shared::GetTotalPayments(idNum)); }

// Stores several doctors' payments from one receipt, together or not at all. A first pass looks
// for payments that would be written over and refuses the whole save if it finds one; the second
// pass stores and audits. Keeping the passes apart lets the message name all the doctors concerned
// at once.
void saveDoctorPayments(const QString& idNum, const QString& orNumber, const QDate& datePaid,
                        const std::vector<DoctorPayment>& payments, const Signoff& signoff,
                        db::ClaimStamp& loaded) {
    db::Connection& c = conn();
    db::Transaction t(c);
    db::refuseIfClaimChangedOrNotOnFile(c, idNum.trimmed(), &loaded);
    const QString date = shared::formatDate(datePaid, QStringLiteral("MM/dd/yyyy"));
    shared::AdditionalClass& additional = shared::AdditionalClass::instance();
    const ClaimFigures figuresBefore = claimFigures(idNum.trimmed());
    ReceiptGuard receipt(orNumber);
    QStringList paidElsewhere;
    for (const DoctorPayment& p : payments) {
        const db::Recordset stood = c.query(
            QStringLiteral("SELECT ifnull(Payment, 0), ifnull(OrNumber, ''), DatePaid FROM Medicare.tbMedDoctors "
                           "WHERE IDNum = ? AND DocCode = ?"),
            {idNum.trimmed(), p.doctorId.trimmed()}, QStringLiteral("SavePaymentDoctor"));
        // A doctor without a row on this claim has no payment that could be written over.
        if (stood.isEmpty()) continue;
        const Money stoodPaid = Money::fromCentavos(std::llround(stood.at(0, 0).toDouble() * 100));
        const QString stoodOR = stood.at(0, 1).toText().trimmed();
        const QDate stoodDay = db::parseDateTime(stood.at(0, 2).toText()).date();
        // A payment of zero, or one without a receipt number, is free to be replaced.
        if (stoodPaid == Money{} || stoodOR.isEmpty()) continue;
        const bool otherOR = QString::compare(stoodOR, orNumber.trimmed(), Qt::CaseInsensitive) != 0;
        // A missing or unreadable day is not held against the save. With 500 stored under OR 1001
        // on the 2nd, saving again under 1001 on the 2nd passes as a correction; OR 1002 or the
        // 3rd is refused.
        const bool otherDay = stoodDay.isValid() && stoodDay != datePaid;
        if (otherOR || otherDay)
            paidElsewhere << QStringLiteral("%1 stands paid %2 under OR %3%4")
                                 .arg(p.name.trimmed().isEmpty() ? p.doctorId.trimmed() : p.name.trimmed(),
                                      stoodPaid.format(QStringLiteral("#,##0.00")), stoodOR,
                                      stoodDay.isValid()
                                          ? QStringLiteral(" on %1").arg(stoodDay.toString(QStringLiteral("MM/dd/yyyy")))
                                          : QString());
    }
    if (!paidElsewhere.isEmpty())
        throw db::DbError(QStringLiteral("%1. A doctor's payment on a claim is kept once: this one would be written "
                                         "over and lost from its receipt. Correct it under its own OR and day. "
                                         "Nothing was stored.")
                              .arg(paidElsewhere.join(QStringLiteral("; "))),
                          {}, QStringLiteral("SavePaymentDoctor"));
    for (const DoctorPayment& p : payments) {
        // Read just ahead of the write that replaces it: the audit needs the old amount, and the
        // old receipt number where there was one.
        const db::Recordset before =
            c.query(QStringLiteral("SELECT Payment, WTax, OrNumber FROM Medicare.tbMedDoctors "
                                   "WHERE IDNum = ? AND DocCode = ?"),
                    {idNum.trimmed(), p.doctorId.trimmed()}, QStringLiteral("SavePaymentDoctor"));
        // Reports failure by its return value, not by an exception. Without this throw the loop
        // would go on and commit the other doctors' payments without this one.
        if (!additional.SavePaymentDoctor(idNum.trimmed(), orNumber.trimmed(), p.doctorId.trimmed(),
                                          p.payment.pesos(), date, p.rate, p.net.pesos(), signoff.employee))
            throw db::DbError(additional.LastError(), {}, QStringLiteral("SavePaymentDoctor"));
        writeAudit(c, signoff,
                   {QStringLiteral("doctor"),
                    idNum,
                    orNumber,
                    {},
                    before.isEmpty() ? db::Value() : before.at(0, 0),
                    {},
                    p.payment.pesos(),
                    {},
                    QStringLiteral("doctor %1, rate %2, net %3%4")
                        .arg(p.doctorId.trimmed(), shared::plainNumber(p.rate), p.net.format("0.00"),
                             before.isEmpty() || before.at(0, 2).toText().isEmpty()
                                 ? QString()
                                 : QStringLiteral(", was under OR %1").arg(before.at(0, 2).toText()))});
    }
    // Judged after the last doctor is stored, because the claim's totals count only once the whole
    // set is in.
    refuseIfRefundLeftAbovePaid(idNum.trimmed(), figuresBefore);
    receipt.check();
    retakeStamp(c, idNum.trimmed(), &loaded);
    t.commit();
}

}  // namespace payments::store

namespace payments::store {

namespace {

// The rows of the cashier's copy that are the insurer's receipts, as the site books them.
QString receiptAccountsSql() {
    // One condition for both the list and the lookup of a single receipt, so that a receipt
    // offered in the list is also found by its number. The text is built from fixed strings, as it
    // goes into the SQL directly and not as a bound value.
    const QString site = shared::app().settings.SiteCode;
    if (site == QLatin1String("GWA")) return QStringLiteral("RevenueID IN ('MU', 'PM') AND IDNum = 'CASH'");
    if (site == QLatin1String("QUELAX")) return QStringLiteral("RevenueID = 'CP' AND IDNum = 'P12'");
    return QStringLiteral("IDNum IN ('PHGS', 'PHIC', 'PHOW') AND RevenueID = 'CP'");
}

}  // namespace

db::Recordset cashierReceipts(const QDate& start, const QDate& end) {
    const QString accounts = receiptAccountsSql();
    // The end runs to the last moment of its day; a bare date would stop at midnight and leave out
    // that day's bookings. The same day in both boxes thus covers the whole day.
    db::Params params{QDateTime(start, QTime(0, 0)), QDateTime(end, QTime(23, 59, 59, 990))};
    // A receipt booked in the period is listed once, at its whole amount (all its lines, whatever
    // day each was booked on), as the payment entry takes it once picked.
    return conn().query(
        QStringLiteral(
            "SELECT RefNum, strftime('%m/%d/%Y', max(TransDate)) AS TransDate, "
            "printf('%.2f', %1 / 100.0) AS Amount FROM Billing.tbBillOPDailyOut "
            "WHERE %2 AND RefNum IN (SELECT RefNum FROM Billing.tbBillOPDailyOut "
            "WHERE %2 AND TransDate BETWEEN ? AND ?) GROUP BY RefNum ORDER BY max(TransDate), RefNum")
            .arg(shared::centavoSumSql(QStringLiteral("ifnull(Amount, 0)")), accounts),
        params, QStringLiteral("frmSearchOR"));
}

// A sum without grouping returns a row even where nothing matches, so the count is what tells a
// receipt that is not there from one whose lines add up to zero.
std::optional<Money> listedReceiptAmount(const QString& orNumber) {
    const db::Recordset rs = conn().query(
        QStringLiteral("SELECT count(*) AS Found, ifnull(%1, 0) AS Centavos FROM Billing.tbBillOPDailyOut "
                       "WHERE RefNum = ? AND %2")
            .arg(shared::centavoSumSql(QStringLiteral("ifnull(Amount, 0)")), receiptAccountsSql()),
        {orNumber.trimmed()}, QStringLiteral("frmSearchOR"));
    if (rs.isEmpty() || rs[QStringLiteral("Found")].toInt() == 0) return std::nullopt;
    return centavosIn(rs, "Centavos");
}

// On success the receipt's amount is left in ORAmountText, and orNumber holds the number under
// which it was found, which may differ from the one given. The shared lookup goes first. After it,
// the cashier's list is tried with the number as it came back and then as it was given.
bool findReceipt(QString& orNumber) {
    const QString asGiven = orNumber.trimmed();
    if (shared::FindORAmount(orNumber)) return true;
    // Sites that bank the insurer's cheques together keep lump sums in their cashier's tables, not
    // the receipts the list offers: a receipt the list holds is taken at its whole amount there.
    for (const QString& number : {orNumber.trimmed(), asGiven}) {
        if (const std::optional<Money> listed = listedReceiptAmount(number)) {
            orNumber = number;
            // Written without thousands separators, so that the text reads back as a plain number
            // in receiptUse.
            shared::app().state.ORAmountText = listed->format(QStringLiteral("########0.00"));
            return true;
        }
    }
    return false;
}

// Runs the same lookup as the payment entry but leaves no trace in ORAmountText, which another
// window may be using: the text is kept at the start and put back, also when the lookup throws.
std::optional<ReceiptUse> receiptUse(const QString& orNumber) {
    QString& text = shared::app().state.ORAmountText;
    const QString kept = text;
    QString number = orNumber.trimmed();
    bool found = false;
    try {
        found = findReceipt(number);
    } catch (...) {
        text = kept;
        throw;
    }
    // Has to be read before the next line, which puts back the old text behind the same reference.
    const Money amount = Money::leading(text);
    text = kept;
    // A lookup that ends at another number, apart from upper and lower case, does not count as
    // this receipt: its amount and draw would belong to a different one.
    if (!found || QString::compare(number.trimmed(), orNumber.trimmed(), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return ReceiptUse{amount, Money::fromPesos(shared::GetORAmountUsed(number, {}))};
}

}  // namespace payments::store

namespace payments::store {

// The first row's two columns are read by position, the date and then a text. No row gives an
// empty result, so a caller has to test it before use.
std::optional<PostedOR> validateOR(const QString& orNumber) {
    const db::Recordset rs =
        conn().call(QStringLiteral("Medicare..Medic_ValidateORPayment"), {orNumber.trimmed()});
    if (rs.isEmpty()) return std::nullopt;
    return PostedOR{rs.at(0, 0).toDate(), rs.at(0, 1).toText()};
}

db::Recordset orPaymentList(const QString& orNumber, const QDate& datePaid) {
    return conn().call(QStringLiteral("Medicare..Medic_LoadListORPayment"),
                       {orNumber.trimmed(), shared::formatDate(datePaid, QStringLiteral("MM/dd/yyyy"))});
}

}  // namespace payments::store

namespace payments::store {

db::Recordset orList(const QString& memberType, const QString& search) {
    return conn().call(QStringLiteral("Medicare..Medic_ORList"), {memberType, search.trimmed()});
}

db::Recordset orBreakDown(const QString& orNumber, const QString& memberType) {
    return conn().call(QStringLiteral("Medicare..Medic_ORBreakDownList"), {orNumber.trimmed(), memberType});
}

// Reads the rows kept for this employee in the order they were put in. Confinement is one text
// with a date of ten characters at each end, so its first and last ten characters give admission
// and discharge. Amounts leave as text with two decimals.
db::Recordset paidListRows(const QString& employee) {
    return conn().query(
        QStringLiteral(
            "SELECT IDnum, PatientName, printf('%.2f', HospitalClaim) AS HospitalClaim, "
            "printf('%.2f', Payments) AS Payments, printf('%.2f', Balance) AS Balance, "
            "trim(substr(Confinement, 1, 10)) AS Admitted, trim(substr(Confinement, -10)) AS Discharged, "
            "MemberNumber FROM Medicare.Medic_Underpaid WHERE EmployeeID = ? ORDER BY rowid"),
        {employee.trimmed()}, QStringLiteral("frmMedPaymentByPatient"));
}

// What the procedure returns is dropped; the list is read afterwards from the employee's own rows,
// so the call has to come first.
db::Recordset paidList(const QString& procedure, const QDate& start, const QDate& end,
                       const QString& memberType, const QString& patientType, const QString& employee) {
    const QString from = shared::formatDate(start, QStringLiteral("MM/dd/yyyy"));
    const QString to = shared::formatDate(end, QStringLiteral("MM/dd/yyyy"));
    // The two forms differ in number and order of arguments: without a member type the patient
    // type comes third, with one the member type takes that place and the patient type goes last.
    // The procedure passed in has to match the form.
    if (memberType.isEmpty())
        conn().call(procedure, {from, to, patientType, employee.trimmed()});
    else
        conn().call(procedure, {from, to, memberType, employee.trimmed(), patientType});
    return paidListRows(employee);
}

}  // namespace payments::store
