/*
 * Reads the money of a claim (billed, paid, discounted, drawn from a cashier's receipt) and posts
 * the insurer's share as a line of the hospital's bill. Most look-ups run one statement and take
 * its first row through firstNumber, so that no row reads as 0; sums made in whole centavos go
 * through centavoTotal to become pesos. Functions that take a db::Connection run on the caller's,
 * the others on the current context's. FindORAmount also leaves its amount in
 * app().state.ORAmountText. SavePaymentAllocation shows a failure to the user and answers false;
 * elsewhere the exception reaches the caller.
 */
#include "BillingLookups.h"

#include <cmath>
#include <exception>

#include "AppContext.h"
#include "CaseRateAmounts.h"
#include "Format.h"
#include "Money.h"
#include "platform/db/ClaimPeople.h"
#include "platform/db/Connection.h"
#include "platform/hospital/AdmissionNumber.h"
#include "platform/ui/Dialogs.h"

namespace shared {

namespace {

// The first row's number, 0 without a row.
double firstNumber(const db::Recordset& rs, const char* column) {
    return rs.isEmpty() ? 0.0 : rs[QLatin1String(column)].toDouble();
}

// The first row's whole number of centavos as pesos, 0 without a row.
double centavoTotal(const db::Recordset& rs, const char* column) {
    // The sum arrives as a double and is rounded to the nearest whole centavo before it becomes
    // money: 123456 answers 1234.56.
    return Money::fromCentavos(std::llround(firstNumber(rs, column))).pesos();
}

}  // namespace

double GetBilledCFAmount(const QString& idNum) {
    // The kind of number picks the bill: the daily bill for an admission, the out-patient bill for
    // the rest. Only the earliest stored CF line counts, not their sum, and abs() lets a line
    // stored as a credit answer a positive amount. The number is bound as given, without trimming.
    const QString sql = hospital::isAdmissionNumber(idNum)
                            ? QStringLiteral(
                                  "SELECT abs(ifnull(Amount, 0)) AS Amount FROM Billing.tbBillDailyBill "
                                  "WHERE IDNum = ? AND RevenueID = 'CF' ORDER BY rowid LIMIT 1")
                            : QStringLiteral(
                                  "SELECT abs(ifnull(Amount, 0)) AS Amount FROM Billing.tbBillOPDailyOut "
                                  "WHERE IDNum = ? AND RevenueID = 'CF' ORDER BY rowid LIMIT 1");
    return firstNumber(conn().query(sql, {idNum}, QStringLiteral("GetBilledCFAmount")), "Amount");
}

// Totals are summed in whole centavos, so that many payments add up to the centavo.
double GetDoctorsPaymentTotal(const QString& idNum) {
    // sum() over no rows is NULL in SQL, so ifnull makes a claim without paid fees read as 0.
    const db::Recordset rs = conn().query(
        QStringLiteral("SELECT ifnull(sum(Centavos), 0) AS Amount FROM temp.DoctorFeesPaid WHERE IDNum = ?"),
        {idNum.trimmed()}, QStringLiteral("GetDoctorsPaymentTotal"));
    return centavoTotal(rs, "Amount");
}

double GetTotalPayments(const QString& idNum) {
    // The credit expression is built for the alias P, so the FROM clause has to name the payment
    // table P as well.
    const QString sql =
        QStringLiteral("SELECT ifnull(sum(%1), 0) AS Amount FROM Medicare.tbMedPayment P WHERE IDNum = ?")
            .arg(db::paymentCreditCentavosSql(QStringLiteral("P")));
    return centavoTotal(conn().query(sql, {idNum.trimmed()}, QStringLiteral("GetTotalPayments")), "Amount");
}

// Answers whether the receipt exists, with its amount as text in the program state. The caller's
// number is completed in place even when nothing is found. A false answer leaves "0" as the
// amount, and so does the exception for a row without one.
bool FindORAmount(QString& orNumber) {
    QString& amountText = app().state.ORAmountText;
    // Reset before anything can fail, so that the amount of a receipt looked up earlier is not
    // taken for this one's.
    amountText = QStringLiteral("0");

    // The cashier's receipt numbers carry the "OR" prefix (and at ZURB an "N" suffix); a clerk
    // types the digits alone, and the caller's box shows the completed number afterwards.
    if (!orNumber.trimmed().startsWith(QLatin1String("OR"))) orNumber.prepend(QLatin1String("OR"));
    // At ZURB a typed 12345 has become OR12345 by now and ends as OR12345N. Both steps test first,
    // so a completed number passes through unchanged.
    if (atSite("ZURB") && !orNumber.trimmed().endsWith(QLatin1Char('N'))) orNumber.append(QLatin1Char('N'));
    const QString number = orNumber.trimmed();

    // A receipt is booked as one cashier row per account it was entered under: it is judged by
    // its whole amount, all its rows of the insurer's accounts together.
    QString from;
    // A column or SQL expression that the statement below uses twice: to count the rows lacking an
    // amount and to sum the centavos.
    QString amount = QStringLiteral("Amount");
    // The receipt number fills the first placeholder of every branch; a branch with a further
    // placeholder must append its value after it.
    db::Params params{number};
    if (atSite("YEV") || atSite("DORQA")) {
        from = QStringLiteral("Billing.tbCashLumpSum WHERE RefNum = ?");
    } else if (atSite("GWA")) {
        from = QStringLiteral(
            "Billing.tbCashORMaster WHERE RefNum = ? AND RevenueID IN ('MU', 'PM') AND IDNum = 'CASH'");
    } else if (atSite("QUELAX")) {
        from =
            QStringLiteral("Billing.tbCashORMaster WHERE RefNum = ? AND RevenueID = 'CP' AND IDNum = 'P12'");
    } else if (atSite("ZURB")) {
        from = QStringLiteral("Billing.tbCashORMaster WHERE RefNum = ?");
        // With ifnull no row can count as missing here, so at ZURB a receipt without a check
        // amount is worth 0 instead of raising the error below.
        amount = QStringLiteral("ifnull(CheckAmount, 0)");
    } else {
        // The insurer's own payer codes, and the hospital's account with the insurer.
        from = QStringLiteral(
            "Billing.tbCashORMaster WHERE RefNum = ? AND RevenueID = 'CP' "
            "AND IDNum IN ('PHIC', 'PHGS', 'PHOW', 'PHIC-SSS', 'PHIC-GSI', 'PHIC-OWW', ?)");
        params.push_back(app().settings.AccountNum);
    }
    const QString where = QStringLiteral("FindORAmount");
    // An aggregate without GROUP BY gives one row even when nothing matches, which is why Found
    // decides and not an empty result. count(*) counts rows and count(Amount) skips NULLs: three
    // rows, one of them without an amount, give Found 3 and Missing 1.
    const db::Recordset rs = conn().query(
        QStringLiteral("SELECT count(*) AS Found, count(*) - count(%1) AS Missing, ifnull(%2, 0) AS Centavos "
                       "FROM %3")
            .arg(amount, centavoSumSql(amount), from),
        params, where);
    if (rs.isEmpty() || rs[QStringLiteral("Found")].toInt() == 0) return false;
    // A receipt row without an amount is a damaged cashier record, not a receipt worth nothing.
    if (rs[QStringLiteral("Missing")].toInt() > 0)
        throw db::ConversionError(QStringLiteral("Receipt %1 has no amount").arg(number), rs.statement(),
                                  where);
    // The summed centavos become plain text without thousands separators: 150050 is kept as
    // 1500.50.
    amountText = Money::fromCentavos(std::llround(rs[QStringLiteral("Centavos")].toDouble()))
                     .format(QStringLiteral("########0.00"));
    return true;
}

// With an empty idNumToLeaveOut every draw of the receipt counts. Otherwise, where claim A drew
// 500 live and 200 before a purge and claim B drew 300, leaving out A answers 500: A's purged 200
// and B's 300. The receipt number is only trimmed here, not completed as FindORAmount completes
// it.
double GetORAmountUsed(const QString& orNumber, const QString& idNumToLeaveOut) {
    // What the receipt's postings drew, read as every summary of a receipt reads it
    // (db::receiptDrawsSql): the insurer payments' draws, the doctors' fees paid under it, and what
    // purged claims' postings drew (a purge takes a claim away, not the money its receipt paid
    // out). Leaving a claim out (an edit) leaves out its live postings; a purged claim is never
    // being edited, so what it drew always counts.
    const db::Recordset rs =
        conn().query(QStringLiteral("SELECT ifnull(sum(D.Centavos), 0) AS Amount FROM temp.ReceiptDraws D "
                                    "WHERE D.ORNumber = ?1 AND (D.Purged OR ?2 = '' OR NOT D.IDNum = ?2)"),
                     {orNumber.trimmed(), idNumToLeaveOut.trimmed()}, QStringLiteral("GetORAmountUsed"));
    return centavoTotal(rs, "Amount");
}

// The procedure answers by its rows: one or more means a company account, and their content is not
// read.
bool IsCompanyAccount(const QString& accountNum) {
    return !conn()
                .call(QStringLiteral("Patient_Data..SP_YORB_CheckCompanyAccount"), {accountNum.trimmed()})
                .isEmpty();
}

double GetHMOAmount(const QString& idNum, const QString& category) {
    return firstNumber(
        conn().call(QStringLiteral("Medicare..Medic_GetHMOAmount"), {idNum.trimmed(), category.trimmed()}),
        "HMO");
}

double GetDiscountAmount(const QString& idNum, const QString& category) {
    return firstNumber(conn().call(QStringLiteral("Medicare..Medic_GetDiscountAmount"),
                                   {idNum.trimmed(), category.trimmed()}),
                       "Discount");
}

double GetDoctorHMOAmount(const QString& idNum, const QString& itemId) {
    // Only the earliest stored MD line of this doctor's item is read; several lines are not added
    // up.
    const db::Recordset rs = conn().query(
        QStringLiteral("SELECT ifnull(HMO, 0) AS HMO FROM Billing.tbBillHMOChargesDetailed "
                       "WHERE IDNum = ? AND ItemID = ? AND RevenueID = 'MD' ORDER BY rowid LIMIT 1"),
        {idNum.trimmed(), itemId.trimmed()}, QStringLiteral("GetDoctorHMOAmount"));
    return firstNumber(rs, "HMO");
}

double GetDoctorBilledFee(const QString& idNum, const QString& itemId) {
    const QString id = idNum.trimmed();
    const QString item = itemId.trimmed();
    // Both bills are searched, whatever the kind of number. Row ids of two tables cannot be
    // compared, so the constant Bill ranks the daily bill first and Line then picks its earliest
    // row: 1500 there and 900 on the out-patient bill answer 1500. The four plain placeholders are
    // filled in order, hence id and item twice.
    const db::Recordset rs = conn().query(
        QStringLiteral(
            "SELECT Amount FROM ("
            "SELECT 0 AS Bill, rowid AS Line, ifnull(Amount, 0) AS Amount FROM Billing.tbBillDailyBill "
            "WHERE IDNum = ? AND ItemID = ? AND RevenueID = 'FD' "
            "UNION ALL "
            "SELECT 1, rowid, ifnull(Amount, 0) FROM Billing.tbBillOPDailyOut "
            "WHERE IDNum = ? AND ItemID = ? AND RevenueID = 'FD') "
            "ORDER BY Bill, Line LIMIT 1"),
        {id, item, id, item}, QStringLiteral("GetDoctorBilledFee"));
    return firstNumber(rs, "Amount");
}

// True only when the procedure ran without an exception. On a failure the user has already seen
// the message, so the caller has only to stop on false and not report it again.
bool SavePaymentAllocation(const QString& idNum, const QString& orNumber, double roomAndBoard, double drugs,
                           double others, double orAmount, double tax, const QString& paymentDate,
                           const QString& employeeCode, const QString& paymentOrder,
                           const QString& apvNumber) {
    try {
        // The amounts go as their plain decimal text, so that the arithmetic noise of the window's
        // sums (300.25000000000006) is not stored with the split.
        conn().call(
            QStringLiteral("Medicare..Medic_UpdatePaymentRoomDrugOthers"),
            {idNum, orNumber, plainNumber(roomAndBoard), plainNumber(drugs), plainNumber(others),
             plainNumber(orAmount), plainNumber(tax), paymentDate, employeeCode, paymentOrder, apvNumber});
        return true;
    } catch (const db::DbError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, QStringLiteral("Error"), ui::Icon::Critical);
    } catch (const std::exception& e) {
        // what() gives bytes in the local encoding, which are decoded for display, while a DbError
        // carries its message as text.
        ui::msgBox(QString::fromLocal8Bit(e.what()), ui::Buttons::Ok, QStringLiteral("Error"),
                   ui::Icon::Critical);
    }
    return false;
}

// This and the next four only pass on the expressions kept in db, so statements built on either
// side follow the same rule. The argument is the alias of the claim row in the caller's statement.
QString hospitalClaimCentavosSql(const QString& h) { return db::hospitalClaimCentavosSql(h); }

QString paidCentavosSql(const QString& h) { return db::paidCentavosSql(h); }

QString caseRateClaimSql(const QString& h) { return db::caseRateClaimSql(h); }

QString claimAmountCentavosSql(const QString& h) { return db::claimAmountCentavosSql(h); }

QString claimPaidCentavosSql(const QString& h) { return db::claimPaidCentavosSql(h); }

}  // namespace shared

namespace shared {

namespace {

// The bill a claim's insurer share is posted to; empty for a direct filer, which has none.
QString insurerShareBill(const QString& idNum) {
    // Expects a trimmed number. The direct filer has to be ruled out first, as the choice below
    // always names one of the two bills. Callers take the empty answer as nothing to post or read.
    if (idNum.isEmpty() || idNum.endsWith(u'D')) return {};
    return hospital::isAdmissionNumber(idNum) ? QStringLiteral("Billing.tbBillDailyBill")
                                              : QStringLiteral("Billing.tbBillOPDailyOut");
}

}  // namespace

QString hospitalFilesClaimSql(const QString& computation) { return db::hospitalFilesClaimSql(computation); }

// Replaces the claim's SS line and answers how many rows were inserted. No transaction is opened
// here, so the delete and the insert stand or fall together only inside one the caller holds.
int PostInsurerShareToBill(db::Connection& c, const QString& idNum) {
    const QString where = QStringLiteral("Billing - post the insurer's share");
    const QString number = idNum.trimmed();
    const QString bill = insurerShareBill(number);
    if (bill.isEmpty()) return 0;
    // Deleting first keeps a repeated posting from adding a second line. It runs even if nothing
    // is inserted afterwards, so a share that fell to 0, or a claim the hospital does not file,
    // loses its old line.
    c.execute(QStringLiteral("DELETE FROM %1 WHERE IDNum = ? AND RevenueID = 'SS'").arg(bill), {number},
              where);
    // The four parts are added and rounded once: 1000.10, 250.25, 0 and 99.65 post 1350.00, dated
    // with the computation or with the server's now when that has no date. The filing rule is
    // given the table's own name because the inner FROM uses no alias.
    return static_cast<int>(c.execute(
        QStringLiteral("INSERT INTO %1 (IDNum, TransDate, RefNum, RevenueID, Quantity, Amount) "
                       "SELECT ?1, S.Computed, 'SS-' || ?1, 'SS', 1, S.Share FROM (SELECT "
                       "round(ifnull(MedRoomBoard, 0) + ifnull(MedDrug, 0) + ifnull(MedOthers, 0) + "
                       "ifnull(MedOR, 0), 2) AS Share, ifnull(ComputedDate, getdate()) AS Computed "
                       "FROM Medicare.tbMedActual WHERE IDNum = ?1 AND %2) S WHERE S.Share <> 0")
            .arg(bill, hospitalFilesClaimSql(QStringLiteral("tbMedActual"))),
        {number}, where));
}

// Each part is rounded to whole centavos before the adding, so 10.004 and 10.004 make 20.00.
// Unlike PostInsurerShareToBill, it does not ask whether the hospital files the claim, and can
// therefore answer a share where no line is posted.
double GetComputedInsurerShare(const QString& idNum) {
    const QString sum = QStringLiteral(
        "CAST(round(ifnull(MedRoomBoard, 0) * 100) AS INTEGER) + "
        "CAST(round(ifnull(MedDrug, 0) * 100) AS INTEGER) + "
        "CAST(round(ifnull(MedOthers, 0) * 100) AS INTEGER) + "
        "CAST(round(ifnull(MedOR, 0) * 100) AS INTEGER)");
    return centavoTotal(
        conn().query(
            QStringLiteral("SELECT %1 AS Centavos FROM Medicare.tbMedActual WHERE IDNum = ?").arg(sum),
            {idNum.trimmed()}, QStringLiteral("GetComputedInsurerShare")),
        "Centavos");
}

double GetClaimedPackageAmount(const QString& idNum) {
    const db::Recordset packages =
        conn().query(QStringLiteral("SELECT %1 AS Amount FROM Medicare.tbMedActual A WHERE A.IDNum = ?")
                         .arg(caseRatePackagesSql(QStringLiteral("A"))),
                     {idNum.trimmed()}, QStringLiteral("GetClaimedPackageAmount"));
    return Money::fromPesos(packages.isEmpty() ? 0.0 : packages.at(0, 0).toDouble()).pesos();
}

// Sums every SS line of the claim's bill, 0 for a direct filer. Reading on the connection that
// posted also shows a share not yet committed.
double GetPostedInsurerShare(db::Connection& c, const QString& idNum) {
    const QString number = idNum.trimmed();
    const QString bill = insurerShareBill(number);
    if (bill.isEmpty()) return 0.0;
    return centavoTotal(
        c.query(QStringLiteral("SELECT %1 AS Centavos FROM %2 WHERE IDNum = ? AND RevenueID = 'SS'")
                    .arg(centavoSumSql(QStringLiteral("ifnull(Amount, 0)")), bill),
                {number}, QStringLiteral("GetPostedInsurerShare")),
        "Centavos");
}

// The one-row subquery H supplies the claim number itself, so the amount is worked out without
// needing a claim header row.
qint64 ClaimAmountCentavos(db::Connection& c, const QString& idNum) {
    const db::Recordset rs =
        c.query(QStringLiteral("SELECT %1 FROM (SELECT ? AS IDNum) H").arg(db::claimAmountCentavosSql(QStringLiteral("H"))),
                {idNum.trimmed()}, QStringLiteral("ClaimAmountCentavos"));
    return rs.isEmpty() ? 0 : rs.at(0, 0).toInt64();
}

// Here amountBefore is the claim's amount from before the change, while the new amount is read
// now: the change must already be written on this connection, and still be open to rollback should
// the answer be a refusal. A number without a claim header is not refused.
QString RaisedClaimRefundRefusal(db::Connection& c, const QString& idNum, qint64 amountBefore) {
    const db::Recordset rs = c.query(
        QStringLiteral("SELECT %1, %2, %3 FROM Medicare.tbMedPatient H WHERE H.IDNum = ?")
            .arg(db::claimAmountCentavosSql(QStringLiteral("H")), db::claimPaidCentavosSql(QStringLiteral("H")),
                 db::claimRefundedCentavosSql(QStringLiteral("H"))),
        {idNum.trimmed()}, QStringLiteral("RaisedClaimRefundRefusal"));
    if (rs.isEmpty()) return {};
    // The positions follow the SELECT: what the claim asks now, what was paid, what was refunded.
    return RaisedClaimRefundRefusal(amountBefore, rs.at(0, 0).toInt64(), rs.at(0, 1).toInt64(),
                                    rs.at(0, 2).toInt64());
}

// All amounts are centavos, shown here as pesos. A claim that asked 10,000, was paid 12,000 and
// refunded 2,000 is raised to 11,000: only 1,000 is now paid over it, so the refund would leave
// 1,000 of the claim unpaid and the change is refused.
QString RaisedClaimRefundRefusal(qint64 asked, qint64 asks, qint64 paid, qint64 refunded) {
    const qint64 over = paid > asks ? paid - asks : 0;
    // Only a raise can be refused: a change that keeps or lowers the amount passes whatever was
    // refunded. A refund exactly equal to the excess passes too.
    if (asks <= asked || refunded <= over) return {};
    const auto text = [](qint64 centavos) { return Money::fromCentavos(centavos).format(QStringLiteral("#,##0.00")); };
    return QStringLiteral("The claim stands refunded %1 of the %2 the insurer paid. With this change it would ask "
                          "%3, and the insurer would have paid only %4 over it: the refund would then leave "
                          "%5 of the claim unpaid. Take the refund back or lower it in the payment list first. "
                          "Nothing was saved.")
        .arg(text(refunded), text(paid), text(asks), text(over), text(refunded - over));
}

}  // namespace shared
