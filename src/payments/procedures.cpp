// The stored procedures of the insurer payments. Amounts are stored rounded to the centavo; a
// procedure that changes payments answers the rows it changed, as they were and as they are, so
// that its caller can audit them in the same transaction.

#include "procedures.h"

#include <QHash>
#include <cmath>

#include "platform/db/ClaimPeople.h"
#include "platform/db/ClaimStamp.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/MemberTypeName.h"
#include "platform/db/NameSearch.h"
#include "platform/db/ProcedureRegistry.h"
#include "shared/ClaimDates.h"
#include "shared/ClaimLookups.h"
#include "shared/Money.h"

namespace payments {

namespace {

QString paymentText(const db::Params& args, std::size_t i) {
    return db::argument(args, i).toText().trimmed();
}

// An amount argument to the centavo; an empty or missing one is 0, anything else not a number is
// an error naming the procedure.
double paymentAmountArg(const db::Params& args, std::size_t i, const QString& where) {
    const db::Value& v = db::argument(args, i);
    if (v.isNull()) return 0.0;
    if (v.isText()) {
        const std::optional<shared::Money> m = shared::Money::parse(v.toText());
        if (!m) throw db::DbError(QStringLiteral("\"%1\" is not an amount").arg(v.toText()), {}, where);
        return m->pesos();
    }
    return shared::Money::fromPesos(v.toDouble()).pesos();
}

// A date argument ("mm/dd/yyyy", ISO, or a date value); empty text is null.
db::Value paymentDateArg(const db::Params& args, std::size_t i, const QString& where) {
    const db::Value& v = db::argument(args, i);
    if (v.isNull() || v.toText().trimmed().isEmpty()) return {};
    const QDateTime dt = db::parseDateTime(v.toText().trimmed());
    if (!dt.isValid()) throw db::DbError(QStringLiteral("\"%1\" is not a date").arg(v.toText()), {}, where);
    return dt;
}

int nextPaymentOrder(db::Connection& c, const QString& idNum, const QString& orNumber, const QString& where) {
    return c
        .query(QStringLiteral("SELECT ifnull(max(ifnull(PaymentOrder, 0)), 0) + 1 FROM Medicare.tbMedPayment "
                              "WHERE IDNum = ? AND ORNumber = ?"),
               {idNum, orNumber}, where)
        .at(0, 0)
        .toInt();
}

// Posts a payment with its tax (admission number, amount, payment date, OR number, employee code,
// tax) under the next order of the claim's payments under that OR; answers that order (column
// PaymentOrder).
db::Recordset Medic_InsertPayment(db::Connection& c, const db::Params& args) {
    const QString where = QStringLiteral("Medic_InsertPayment");
    const QString idNum = paymentText(args, 0);
    const QString orNumber = paymentText(args, 3);
    if (idNum.isEmpty() || orNumber.isEmpty())
        throw db::DbError(QStringLiteral("A payment needs a claim and an OR number"), {}, where);
    db::Transaction t(c);
    const int order = nextPaymentOrder(c, idNum, orNumber, where);
    c.execute(
        QStringLiteral("INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, DatePaid, "
                       "Tax, EmployeeID) VALUES (?, ?, ?, ?, ?, ?, ?)"),
        {idNum, orNumber, order, paymentAmountArg(args, 1, where), paymentDateArg(args, 2, where),
         paymentAmountArg(args, 5, where), paymentText(args, 4)},
        where);
    t.commit();
    db::Recordset out;
    out.setColumns({QStringLiteral("PaymentOrder")});
    out.addRow({order});
    return out;
}

// Corrects one payment (admission number, amount, payment date, new OR, old OR, employee code,
// payment order[, tax]); without the tax argument the stored tax stays. A payment moved to
// another OR takes the next order there. Answers the payment as it was and its order now
// (columns AmountBefore, TaxBefore, Amount, Tax, PaymentOrder); a payment that is not there is
// an error.
db::Recordset Medic_EditPayment(db::Connection& c, const db::Params& args) {
    const QString where = QStringLiteral("Medic_EditPayment");
    const QString idNum = paymentText(args, 0);
    const QString newOR = paymentText(args, 3);
    const QString oldOR = paymentText(args, 4);
    const int order = paymentText(args, 6).toInt();
    if (newOR.isEmpty()) throw db::DbError(QStringLiteral("A payment needs an OR number"), {}, where);
    db::Transaction t(c);
    const db::Recordset before =
        c.query(QStringLiteral("SELECT ifnull(Amount, 0), ifnull(Tax, 0) FROM Medicare.tbMedPayment "
                               "WHERE IDNum = ? AND ORNumber = ? AND ifnull(PaymentOrder, 0) = ?"),
                {idNum, oldOR, order}, where);
    if (before.isEmpty())
        throw db::DbError(QStringLiteral("Claim %1 has no payment %2 under OR %3.")
                              .arg(idNum, QString::number(order), oldOR),
                          {}, where);
    const bool sameOR = QString::compare(newOR, oldOR, Qt::CaseInsensitive) == 0;
    const int newOrder = sameOR ? order : nextPaymentOrder(c, idNum, newOR, where);
    const bool withTax = args.size() > 7;
    const double tax = withTax ? paymentAmountArg(args, 7, where) : before.at(0, 1).toDouble();
    const double amount = paymentAmountArg(args, 1, where);
    c.execute(QStringLiteral("UPDATE Medicare.tbMedPayment SET Amount = ?, DatePaid = ?, ORNumber = ?, "
                             "PaymentOrder = ?, Tax = ?, EmployeeID = ? "
                             "WHERE IDNum = ? AND ORNumber = ? AND ifnull(PaymentOrder, 0) = ?"),
              {amount, paymentDateArg(args, 2, where), newOR, newOrder, tax, paymentText(args, 5), idNum,
               oldOR, order},
              where);
    t.commit();
    db::Recordset out;
    out.setColumns({QStringLiteral("AmountBefore"), QStringLiteral("TaxBefore"), QStringLiteral("Amount"),
                    QStringLiteral("Tax"), QStringLiteral("PaymentOrder")});
    out.addRow({before.at(0, 0), before.at(0, 1), amount, tax, newOrder});
    return out;
}

// Gives the payments of one day (date "mm/dd/yyyy", OR number) that were posted under an OR the
// cashier has no record of the OR number given, each under the next order of its claim there, and
// the doctors' payments of that day under such an OR with them. Answers what it moved (IDNum,
// OldORNumber, OldOrder, PaymentOrder, Amount, Tax, DocCode: a doctor's, his payment as Amount).
db::Recordset Medic_UpdateAllPaymentsWithOR(db::Connection& c, const db::Params& args) {
    const QString where = QStringLiteral("Medic_UpdateAllPaymentsWithOR");
    const db::Value day = paymentDateArg(args, 0, where);
    const QString orNumber = paymentText(args, 1);
    db::Recordset out;
    out.setColumns({QStringLiteral("IDNum"), QStringLiteral("OldORNumber"), QStringLiteral("OldOrder"),
                    QStringLiteral("PaymentOrder"), QStringLiteral("Amount"), QStringLiteral("Tax"),
                    QStringLiteral("DocCode")});
    if (day.isNull() || orNumber.isEmpty()) return out;
    db::Transaction t(c);
    const db::Recordset moving = c.query(
        QStringLiteral(
            "SELECT rowid, IDNum, ORNumber, ifnull(PaymentOrder, 0), ifnull(Amount, 0), ifnull(Tax, 0) "
            "FROM Medicare.tbMedPayment P WHERE substr(DatePaid, 1, 10) = substr(?, 1, 10) "
            "AND NOT ifnull(ORNumber, '') = ? "
            "AND NOT EXISTS (SELECT 1 FROM Billing.tbCashORMaster M WHERE M.RefNum = P.ORNumber) "
            "AND NOT EXISTS (SELECT 1 FROM Billing.tbCashLumpSum L WHERE L.RefNum = P.ORNumber) "
            "ORDER BY rowid"),
        {day, orNumber}, where);
    for (int r = 0; r < moving.recordCount(); ++r) {
        const QString idNum = moving.at(r, 1).toText();
        const int order = nextPaymentOrder(c, idNum, orNumber, where);
        c.execute(
            QStringLiteral("UPDATE Medicare.tbMedPayment SET ORNumber = ?, PaymentOrder = ? WHERE rowid = ?"),
            {orNumber, order, moving.at(r, 0)}, where);
        out.addRow({idNum, moving.at(r, 2), moving.at(r, 3), order, moving.at(r, 4), moving.at(r, 5), QString()});
    }
    // The doctors paid that day under such a receipt are paid out of the same receipt: left under
    // the old number, the receipt would stand split in two and its balance would not count them.
    const db::Recordset doctors = c.query(
        QStringLiteral("SELECT rowid, IDNum, OrNumber, ifnull(Payment, 0), DocCode FROM Medicare.tbMedDoctors D "
                       "WHERE substr(DatePaid, 1, 10) = substr(?, 1, 10) AND NOT ifnull(OrNumber, '') IN ('', ?) "
                       "AND NOT EXISTS (SELECT 1 FROM Billing.tbCashORMaster M WHERE M.RefNum = D.OrNumber) "
                       "AND NOT EXISTS (SELECT 1 FROM Billing.tbCashLumpSum L WHERE L.RefNum = D.OrNumber) "
                       "ORDER BY rowid"),
        {day, orNumber}, where);
    for (int r = 0; r < doctors.recordCount(); ++r) {
        c.execute(QStringLiteral("UPDATE Medicare.tbMedDoctors SET OrNumber = ? WHERE rowid = ?"),
                  {orNumber, doctors.at(r, 0)}, where);
        out.addRow({doctors.at(r, 1), doctors.at(r, 2), db::Value(), db::Value(), doctors.at(r, 3), db::Value(),
                    doctors.at(r, 4)});
    }
    t.commit();
    return out;
}

// Deletes a claim's payments under an OR (admission number, OR number[, payment order]): all of
// them, or the one of that order. Answers the payments deleted (ORNumber, PaymentOrder, Amount,
// Tax).
db::Recordset Medic_DeletePayments(db::Connection& c, const db::Params& args) {
    const QString where = QStringLiteral("Medic_DeletePayments");
    const QString idNum = paymentText(args, 0);
    const QString orNumber = paymentText(args, 1);
    const QString orderText = paymentText(args, 2);
    const QString filter = orderText.isEmpty() ? QStringLiteral("IDNum = ?1 AND ORNumber = ?2")
                                               : QStringLiteral(
                                                     "IDNum = ?1 AND ORNumber = ?2 AND "
                                                     "ifnull(PaymentOrder, 0) = ?3");
    const db::Params params =
        orderText.isEmpty() ? db::Params{idNum, orNumber} : db::Params{idNum, orNumber, orderText.toInt()};
    db::Transaction t(c);
    db::Recordset gone = c.query(QStringLiteral("SELECT ORNumber, ifnull(PaymentOrder, 0) AS PaymentOrder, "
                                                "ifnull(Amount, 0) AS Amount, ifnull(Tax, 0) AS Tax "
                                                "FROM Medicare.tbMedPayment WHERE %1 ORDER BY rowid")
                                     .arg(filter),
                                 params, where);
    c.execute(QStringLiteral("DELETE FROM Medicare.tbMedPayment WHERE %1").arg(filter), params, where);
    t.commit();
    return gone;
}

// A tag is written to the claim's header: one that found no header (a claim computed but never
// entered) would be lost while the clerk is told it was stored.
void requireTagStored(long long changed, const QString& idNum, const QString& where) {
    if (changed == 0)
        throw db::DbError(QStringLiteral("Claim %1 has not been entered: nothing was tagged.").arg(idNum), {},
                          where);
}

// Tags a claim as denied or not (admission number, flag 0 or 1, reason, employee code). The
// reason is kept when none is given; clearing the tag clears it.
db::Recordset Medic_UpdatePaymentDenied(db::Connection& c, const db::Params& args) {
    const QString where = QStringLiteral("Medic_UpdatePaymentDenied");
    const QString idNum = paymentText(args, 0);
    const int flag = paymentText(args, 1).toInt() != 0 ? 1 : 0;
    db::Transaction t(c);
    db::refuseIfClaimNotOnFile(c, idNum);
    requireTagStored(
        c.execute(QStringLiteral(
                      "UPDATE Medicare.tbMedPatient SET isDenied = ?1, "
                      "DeniedReason = CASE WHEN ?1 = 0 THEN NULL WHEN ?2 = '' THEN DeniedReason ELSE ?2 END, "
                      "DeniedBy = ?3, DeniedDate = getdate() WHERE IDNum = ?4"),
                  {flag, db::argument(args, 2).toText(), paymentText(args, 3), idNum}, where),
        idNum, where);
    t.commit();
    return {};
}

// Tags a claim as refunded or not, with the refund's date and figures (admission number, flag,
// date "mm/dd/yyyy", amount refunded, voucher number, debit memo number, doctors' refund). A
// claim tagged not refunded has refunded nothing: clearing the tag takes the refund back, its date
// and figures with it, so that no list counts a refund the refunded-claims list does not show.
db::Recordset Medic_UpdatePaymentRefund(db::Connection& c, const db::Params& args) {
    const QString where = QStringLiteral("Medic_UpdatePaymentRefund");
    const QString idNum = paymentText(args, 0);
    const bool refunded = paymentText(args, 1).toInt() != 0;
    const db::Value date = paymentDateArg(args, 2, where);
    const double amount = paymentAmountArg(args, 3, where);
    const double doctors = paymentAmountArg(args, 6, where);
    db::Transaction t(c);
    db::refuseIfClaimNotOnFile(c, idNum);
    requireTagStored(
        c.execute(
            QStringLiteral(
                "UPDATE Medicare.tbMedPatient SET isRefunded = ?, RefundDate = ?, TotalRefunded = ?, "
                "VoucherNum = ?, DebitMemo = ?, DoctorRefunded = ? WHERE IDNum = ?"),
            {refunded ? 1 : 0, refunded ? date : db::Value(), refunded ? db::Value(amount) : db::Value(),
             refunded ? db::Value(db::argument(args, 4).toText().trimmed()) : db::Value(),
             refunded ? db::Value(db::argument(args, 5).toText().trimmed()) : db::Value(),
             refunded ? db::Value(doctors) : db::Value(), idNum},
            where),
        idNum, where);
    t.commit();
    return {};
}

// The denial details of a claim: DateDenied, ReasonDenied, DateAppealMain, DateApproved,
// DateDeniedMain, ReasonDeniedMain; no row when none were stored. The day and reason of a claim
// denied without details entered (a batch denial) are those its denial tag stored, as the
// denied-claims report prints them (deniedDaySql).
db::Recordset Medic_DeniedInfo(db::Connection& c, const db::Params& args) {
    return c.query(
        QStringLiteral(
            "SELECT %1 AS DateDenied, %2 AS ReasonDenied, D.DateAppealMain, D.DateApproved, "
            "D.DateDeniedMain, D.ReasonDeniedMain FROM (SELECT ? AS IDNum) K "
            "LEFT JOIN Medicare.tbMedDenied D ON D.IDNum = K.IDNum "
            "LEFT JOIN Medicare.tbMedPatient H ON H.IDNum = K.IDNum "
            "WHERE D.IDNum IS NOT NULL OR (ifnull(H.isDenied, 0) = 1 AND (H.DeniedDate IS NOT NULL "
            "OR ifnull(H.DeniedReason, '') <> ''))")
            .arg(deniedDaySql(QStringLiteral("D"), QStringLiteral("H")),
                 deniedReasonSql(QStringLiteral("D"), QStringLiteral("H"))),
        {paymentText(args, 0)}, QStringLiteral("Medic_DeniedInfo"));
}

// Stores the denial details of a claim (admission number, regional denial date, reason, appeal
// date, approval date, head-office denial date, reason); empty dates are stored as none.
db::Recordset Medic_UpdateINFODenied(db::Connection& c, const db::Params& args) {
    const QString where = QStringLiteral("Medic_UpdateINFODenied");
    const QString idNum = paymentText(args, 0);
    db::Transaction t(c);
    db::refuseIfClaimNotOnFile(c, idNum);
    c.execute(
        QStringLiteral("INSERT INTO Medicare.tbMedDenied (IDNum, DateDenied, ReasonDenied, DateAppealMain, "
                       "DateApproved, DateDeniedMain, ReasonDeniedMain, DateSaved) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, getdate()) ON CONFLICT (IDNum) DO UPDATE SET "
                       "DateDenied = excluded.DateDenied, ReasonDenied = excluded.ReasonDenied, "
                       "DateAppealMain = excluded.DateAppealMain, DateApproved = excluded.DateApproved, "
                       "DateDeniedMain = excluded.DateDeniedMain, "
                       "ReasonDeniedMain = excluded.ReasonDeniedMain, DateSaved = excluded.DateSaved"),
        {idNum, paymentDateArg(args, 1, where), db::argument(args, 2).toText(),
         paymentDateArg(args, 3, where), paymentDateArg(args, 4, where), paymentDateArg(args, 5, where),
         db::argument(args, 6).toText()},
        where);
    t.commit();
    return {};
}

// The doctors of a claim with their fee payments (admission number, list option, search text):
// DoctorID, Doctor, Amount (the fee claimed from the insurer), Payment, WTax, Net. A search text
// keeps the doctors whose code or last name begins with it.
db::Recordset Medic_DoctorList_Patient(db::Connection& c, const db::Params& args) {
    return c.query(
        QStringLiteral(
            "SELECT D.DocCode AS DoctorID, "
            "trim(ifnull(C.LastName, '') || CASE WHEN ifnull(C.FirstName, '') = '' THEN '' "
            "ELSE ', ' || C.FirstName END || CASE WHEN ifnull(C.MiddleName, '') = '' THEN '' "
            "ELSE ' ' || C.MiddleName END) AS Doctor, "
            "round(ifnull(D.MedicarePF, 0), 2) AS Amount, round(ifnull(D.Payment, 0), 2) AS Payment, "
            "ifnull(D.WTax, 0) AS WTax, round(ifnull(D.Net, 0), 2) AS Net "
            "FROM Medicare.tbMedDoctors D LEFT JOIN Build_File.tbcoDoctor C ON C.DoctorID = D.DocCode "
            "WHERE D.IDNum = ?1 AND (?2 = '' OR D.DocCode LIKE ?2 || '%' OR %1) "
            "ORDER BY D.rowid")
            .arg(db::nameBeginsSql(QStringLiteral("C.LastName"), QStringLiteral("?3"))),
        {paymentText(args, 0), paymentText(args, 2), db::nameUpper(paymentText(args, 2))},
        QStringLiteral("Medic_DoctorList_Patient"));
}

// The payment date and OR number of an OR's latest posting (OR number); no row when nothing is
// posted under it.
db::Recordset Medic_ValidateORPayment(db::Connection& c, const db::Params& args) {
    // A purged claim's payment stays a posting of the receipt.
    return c.query(
        QStringLiteral("SELECT P.DatePaid AS DatePaid, P.ORNumber AS ORNumber FROM (%1) P "
                       "WHERE P.ORNumber = ?1 ORDER BY P.DatePaid DESC, P.Purged, abs(P.Posted) DESC LIMIT 1")
            .arg(db::receiptPostingsSql(QString())),
        {paymentText(args, 0)}, QStringLiteral("Medic_ValidateORPayment"));
}

// The payments of one OR on one day (OR number, date "MM/dd/yyyy"), in the order they were
// posted: a blank marker column, Adm #, Patient Name, Confinement, Date Paid, Amount, Claim (the
// claim's hospital claim) and Status (the claim's payment status), then the payment's order and
// its amount in whole centavos, which the list keeps out of sight.
db::Recordset Medic_LoadListORPayment(db::Connection& c, const db::Params& args) {
    const QString where = QStringLiteral("Medic_LoadListORPayment");
    const db::Value day = paymentDateArg(args, 1, where);
    const db::Recordset rows = c.query(
        QStringLiteral("SELECT P.IDNum AS IDNum, ifnull(P.PaymentOrder, 0) AS PaymentOrder, "
                       "P.Cash AS Centavos, "
                       "strftime('%m/%d/%Y', P.DatePaid) AS DatePaid, "
                       "CASE WHEN P.Purged THEN P.PurgedName ELSE %3 END AS Patient, "
                       "CASE WHEN P.Purged THEN 'PURGED' ELSE ifnull(strftime('%m/%d/%Y', %1), '') || '-' || "
                       "ifnull(strftime('%m/%d/%Y', %2), '') END AS Confinement, P.Purged AS Purged "
                       "FROM (%4) P LEFT JOIN Medicare.tbMedPatient H ON H.IDNum = P.IDNum AND NOT P.Purged "
                       "WHERE P.ORNumber = ?1 AND substr(P.DatePaid, 1, 10) = substr(?2, 1, 10) "
                       "ORDER BY P.Purged, abs(P.Posted)")
            .arg(shared::claimAdmissionSql(QStringLiteral("H")),
                 shared::claimDischargeSql(QStringLiteral("H")), claimPatientNameSql(),
                 db::receiptPostingsSql(QString())),
        {paymentText(args, 0), day}, where);
    // Each claim's amount and what was paid on it, in whole centavos, by the one definition of a
    // claim's amount (shared::claimAmountCentavosSql), read once for all the OR's claims of the
    // day, however many of its payments the OR holds.
    QHash<QString, qint64> claims, paid;
    const db::Recordset figures = c.query(
        QStringLiteral("SELECT H.IDNum, %1, %2 FROM (SELECT DISTINCT IDNum FROM Medicare.tbMedPayment WHERE "
                       "ORNumber = ?1 AND substr(DatePaid, 1, 10) = substr(?2, 1, 10)) H")
            .arg(claimAmountCentavosSql(), claimPaidCentavosSql()),
        {paymentText(args, 0), day}, where);
    for (int r = 0; r < figures.recordCount(); ++r) {
        claims[figures.at(r, 0).toText()] = std::llround(figures.at(r, 1).toDouble());
        paid[figures.at(r, 0).toText()] = std::llround(figures.at(r, 2).toDouble());
    }
    db::Recordset out;
    out.setColumns({QStringLiteral("Marker"), QStringLiteral("Adm #"), QStringLiteral("Patient Name"),
                    QStringLiteral("Confinement"), QStringLiteral("Date Paid"), QStringLiteral("Amount"),
                    QStringLiteral("Claim"), QStringLiteral("Status"), QStringLiteral("PaymentOrder"),
                    QStringLiteral("Centavos")});
    for (int r = 0; r < rows.recordCount(); ++r) {
        const QString idNum = rows.at(r, 0).toText();
        const bool purged = rows.at(r, 6).toBool();
        const qint64 claim = claims.value(idNum), total = paid.value(idNum);
        // A purged claim's payment stays on the receipt's list, as drawn; it has no claim to judge.
        const QString status = purged           ? purgedPostingStatus()
                               : claim > total  ? QStringLiteral("Under Paid")
                               : claim == total ? QStringLiteral("Fully Paid")
                                                : QStringLiteral("Over Paid");
        const qint64 centavos = std::llround(rows.at(r, 2).toDouble());
        out.addRow({QString(), idNum, rows.at(r, 4), rows.at(r, 5), rows.at(r, 3),
                    shared::Money::fromCentavos(centavos).format(QStringLiteral("0.00")),
                    purged ? QString() : shared::Money::fromCentavos(claim).format(QStringLiteral("0.00")),
                    status, rows.at(r, 1), centavos});
    }
    return out;
}

// The ORs under which insurer payments were posted for claims of one member type (member-type
// code, "0" or "ALL" for every type, search text): ORNumber, Date (its latest payment,
// "MM/dd/yyyy"), Claims, Amount (what its
// payments drew on it, each the split less the tax however the site stores it, to the centavo). A
// search text keeps the ORs whose number begins with it, with or without the "OR" in front.
db::Recordset Medic_ORList(db::Connection& c, const db::Params& args) {
    return c.query(
        QStringLiteral("SELECT P.ORNumber AS [OR. #], strftime('%m/%d/%Y', max(P.DatePaid)) AS Date, "
                       "count(DISTINCT P.IDNum) AS Claims, printf('%.2f', sum(P.Cash) / 100.0) AS Amount "
                       "FROM (%1) P "
                       "WHERE (askedMemberType(?1) IS NULL OR P.MemberType = askedMemberType(?1)) "
                       "AND (?2 = '' OR P.ORNumber LIKE ?2 || '%' "
                       "OR P.ORNumber LIKE 'OR' || ?2 || '%') GROUP BY P.ORNumber "
                       "ORDER BY max(P.DatePaid) DESC, P.ORNumber")
            .arg(db::receiptPostingsSql(QString())),
        {paymentText(args, 0), paymentText(args, 1)}, QStringLiteral("Medic_ORList"));
}

// The claims of one member type that an OR paid (OR number, member-type code, "0" or "ALL" for
// every type): Adm. #, Patient
// Name, Amount (what the OR paid the claim, as the OR list counts it), Confinement, Index #.
db::Recordset Medic_ORBreakDownList(db::Connection& c, const db::Params& args) {
    // A purged claim's postings stay on the receipt: listed by the name kept at the purge, with
    // "PURGED" for its confinement.
    return c.query(
        QStringLiteral("SELECT P.IDNum AS [Adm. #], ifnull(%4, P.PurgedName) AS [Patient Name], "
                       "printf('%.2f', sum(P.Cash) / 100.0) AS Amount, "
                       "CASE WHEN H.IDNum IS NULL THEN 'PURGED' ELSE "
                       "ifnull(strftime('%m/%d/%Y', %2), '') || ' - ' || ifnull(strftime('%m/%d/%Y', "
                       "%3), '') END "
                       "AS Confinement, ifnull(H.IndexNumber, '') AS [Index #] "
                       "FROM (%1) P LEFT JOIN Medicare.tbMedPatient H ON H.IDNum = P.IDNum AND P.Purged = 0 "
                       "WHERE P.ORNumber = ?1 AND (askedMemberType(?2) IS NULL OR P.MemberType = "
                       "askedMemberType(?2)) GROUP BY P.IDNum, P.Purged "
                       "ORDER BY [Patient Name], P.IDNum")
            .arg(
                db::receiptPostingsSql(QString()), shared::claimAdmissionSql(QStringLiteral("H")),
                shared::claimDischargeSql(QStringLiteral("H")),
                QStringLiteral("CASE WHEN H.IDNum IS NULL THEN NULL ELSE %1 END").arg(claimPatientNameSql())),
        {paymentText(args, 0), paymentText(args, 1)}, QStringLiteral("Medic_ORBreakDownList"));
}

// Which claims a paid-claim list takes.
enum class PaidStatusKind { Under, Over, Fully };
enum class AccountKind { Both, Individual, Company };

// Fills the caller's rows of the paid-claim work table with the claims discharged in a period
// whose payments are short of, above or equal to their hospital claim. Arguments for one member
// type: start date, end date, member-type code, employee code, patient-type code; for all member
// types: start date, end date, patient-type code, employee code. Patient types: "1" in- and
// out-patients, "2" in-patients, "3" out-patients, "4" direct filers. By company: the claims of
// a company account; by individual: the others.
db::Recordset fillPaidList(db::Connection& c, const db::Params& args, PaidStatusKind status,
                           AccountKind account, bool allTypes, const QString& where) {
    const db::Value start = paymentDateArg(args, 0, where);
    const db::Value end = paymentDateArg(args, 1, where);
    const QString memberType = allTypes ? QString() : db::askedMemberType(paymentText(args, 2));
    const QString employee = paymentText(args, 3);
    const QString patientType = paymentText(args, allTypes ? 2 : 4);
    if (start.isNull() || end.isNull())
        throw db::DbError(QStringLiteral("A period needs its start and end dates"), {}, where);
    const QString kind = patientType == QLatin1String("2")
                             ? QStringLiteral("substr(H.IDNum, -1) GLOB '[0-9]'")
                         : patientType == QLatin1String("3") ? QStringLiteral(
                                                                   "NOT substr(H.IDNum, -1) GLOB '[0-9]' "
                                                                   "AND substr(H.IDNum, -1) <> 'D'")
                         : patientType == QLatin1String("4") ? QStringLiteral("substr(H.IDNum, -1) = 'D'")
                                                             : QStringLiteral("substr(H.IDNum, -1) <> 'D'");
    const QString company = QStringLiteral(
        "EXISTS (SELECT 1 FROM Build_File.tbcoCompany K WHERE K.AccountNum = coalesce("
        "(SELECT A.AccountNum FROM Patient_Data.tbPatient A WHERE A.IDNum = H.IDNum), "
        "(SELECT O.AccountNum FROM Patient_Data.tbOutPatient O WHERE O.IDNum = H.IDNum)))");
    const QString accountTest = account == AccountKind::Company      ? company
                                : account == AccountKind::Individual ? QStringLiteral("NOT ") + company
                                                                     : QStringLiteral("1");
    // A claim is listed under the status the one rule gives it (db::claimStatusSql of its one
    // amount and paid figure): a case-rate claim whose doctors were paid and whose hospital share
    // was not is under-paid, though no hospital payment row is on file.
    // Its balance is what is left of it as its payment list reads it (db::claimBalanceCentavos): an
    // over-payment refunded leaves only what was not given back.
    const QString compare = db::claimStatusSql(QStringLiteral("X.ClaimC"), QStringLiteral("X.PaidC")) +
                            (status == PaidStatusKind::Under  ? QStringLiteral(" = 'U'")
                             : status == PaidStatusKind::Over ? QStringLiteral(" = 'O'")
                                                              : QStringLiteral(" = 'F'"));
    db::Transaction t(c);
    c.execute(QStringLiteral("DELETE FROM Medicare.Medic_Underpaid WHERE EmployeeID = ?"), {employee}, where);
    c.execute(
        QStringLiteral(
            "INSERT INTO Medicare.Medic_Underpaid (EmployeeID, IDnum, PatientName, HospitalClaim, Payments, "
            "Balance, "
            "Confinement, MemberNumber, MemberType) "
            "SELECT ?1, X.IDNum, X.PatientName, X.ClaimC / 100.0, X.PaidC / 100.0, %9 / 100.0, "
            "X.Confinement, X.MemberNumber, X.MemberType FROM ("
            "SELECT H.IDNum, %8 AS PatientName, "
            "ifnull(strftime('%m/%d/%Y', %6), '') || ' - ' || ifnull(strftime('%m/%d/%Y', S.Discharged), "
            "'') "
            "AS Confinement, ifnull(H.MemberNumber, '') AS MemberNumber, claimMemberType(H.MemberType) AS "
            "MemberType, "
            "%1 AS ClaimC, %2 AS PaidC, %10 AS RefundedC "
            "FROM (%7) S JOIN Medicare.tbMedPatient H ON H.IDNum = S.IDNum "
            "WHERE (?4 = '' OR claimMemberType(H.MemberType) = ?4) AND %3 AND %4) X "
            "WHERE %5 ORDER BY X.PatientName, X.IDNum")
            .arg(claimAmountCentavosSql(), claimPaidCentavosSql(), kind, accountTest, compare,
                 shared::claimAdmissionSql(QStringLiteral("H")),
                 shared::claimsDischargedSql(QStringLiteral("%1 >= ?2 AND %1 < date(?3, '+1 day')")),
                 shared::claimPatientNameSql(),
                 db::claimBalanceCentavosSql(QStringLiteral("X.ClaimC"), QStringLiteral("X.PaidC"),
                                             QStringLiteral("X.RefundedC")),
                 db::claimFigureSql(QStringLiteral("H"), QStringLiteral("RefundedCentavos"))),
        {employee, start, end, memberType}, where);
    t.commit();
    return {};
}

}  // namespace

void registerPaymentProcedures(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("Medicare.Medic_InsertPayment"), Medic_InsertPayment);
    registry.add(QStringLiteral("Medicare.Medic_EditPayment"), Medic_EditPayment);
    registry.add(QStringLiteral("Medicare.Medic_UpdateAllPaymentsWithOR"), Medic_UpdateAllPaymentsWithOR);
    registry.add(QStringLiteral("Medicare.Medic_DeletePayments"), Medic_DeletePayments);
    registry.add(QStringLiteral("Medicare.Medic_UpdatePaymentDenied"), Medic_UpdatePaymentDenied);
    registry.add(QStringLiteral("Medicare.Medic_UpdatePaymentRefund"), Medic_UpdatePaymentRefund);
    registry.add(QStringLiteral("Medicare.Medic_DeniedInfo"), Medic_DeniedInfo);
    registry.add(QStringLiteral("Medicare.Medic_UpdateINFODenied"), Medic_UpdateINFODenied);
    registry.add(QStringLiteral("Medicare.Medic_DoctorList_Patient"), Medic_DoctorList_Patient);
    registry.add(QStringLiteral("Medicare.Medic_ValidateORPayment"), Medic_ValidateORPayment);
    registry.add(QStringLiteral("Medicare.Medic_LoadListORPayment"), Medic_LoadListORPayment);
    registry.add(QStringLiteral("Medicare.Medic_ORList"), Medic_ORList);
    registry.add(QStringLiteral("Medicare.Medic_ORBreakDownList"), Medic_ORBreakDownList);
    registerReceivableProcedures(registry);
    registerFollowupProcedures(registry);
    // The eighteen paid-claim lists: status, by whose account, one member type or all.
    const std::pair<const char*, PaidStatusKind> statuses[] = {{"UnderPaid", PaidStatusKind::Under},
                                                               {"OverPaid", PaidStatusKind::Over},
                                                               {"FullyPaid", PaidStatusKind::Fully}};
    const std::pair<const char*, AccountKind> accounts[] = {{"", AccountKind::Both},
                                                            {"ByIndividual", AccountKind::Individual},
                                                            {"ByCompany", AccountKind::Company}};
    for (const auto& [statusName, status] : statuses) {
        for (const auto& [accountName, account] : accounts) {
            for (const bool all : {false, true}) {
                const QString name =
                    QStringLiteral("MedicRep_GetPayment%1%2%3")
                        .arg(QLatin1String(statusName), all ? QStringLiteral("All") : QString(),
                             QLatin1String(accountName));
                registry.add(QStringLiteral("Medicare.") + name,
                             [status, account, all, name](db::Connection& c, const db::Params& args) {
                                 return fillPaidList(c, args, status, account, all, name);
                             });
            }
        }
    }
}

}  // namespace payments
