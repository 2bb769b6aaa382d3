// The stored procedures behind the refund and underpayment lists of a paying company or of one
// patient: the claims the insurer over-paid (to be refunded, or refunded), and the claims it paid
// short of what the hospital claimed.
#include <QDateTime>

#include "platform/db/ClaimPeople.h"
#include "platform/db/Connection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/Value.h"
#include "procedures.h"

namespace payments {

namespace {

// A period bound (a date, or its text); NULL bounds nothing.
db::Value refundPeriodBound(const db::Params& args, std::size_t i) {
    const QDateTime when = db::parseDateTime(db::trimmedTextArg(args, i));
    return when.isValid() ? db::Value(db::isoDateTime(QDateTime(when.date(), QTime(0, 0)))) : db::Value();
}

// The claims of a company's account ("COMPANY") or of a hospital number (anything else), the key
// empty for every one, with their figures in centavos: IDNum, PatientName, HospNum, AccountNum,
// Discharged, ClaimC, PaidC, LastPaid, Refunded, RefundDate, VoucherNum, isRefunded.
QString refundClaimsSql(const QString& keyKind) {
    const QString keyTest = keyKind == QLatin1String("COMPANY")
                                ? QStringLiteral("coalesce(VI.AccountNum, VO.AccountNum, '')")
                                : QStringLiteral("coalesce(VI.HospNum, VO.HospNum, H.HospNum, '')");
    return QStringLiteral(
               "SELECT H.IDNum, {patient} AS PatientName, coalesce(VI.HospNum, VO.HospNum, H.HospNum, '') AS "
               "HospNum, coalesce(VI.AccountNum, VO.AccountNum, '') AS AccountNum, {discharged} "
               "AS Discharged, %1 AS ClaimC, ifnull(%2, 0) AS PaidC, (SELECT "
               "max(DatePaid) "
               "FROM temp.PaymentFigures Q WHERE Q.IDNum = H.IDNum) AS LastPaid, "
               "RF.RefundedCentavos / 100.0 AS Refunded, RF.RefundDate AS RefundDate, "
               "ifnull(H.VoucherNum, '') AS VoucherNum, RF.Refunded AS isRefunded, "
               "ifnull(H.isDenied, 0) AS isDenied "
               "FROM Medicare.tbMedPatient H JOIN temp.ClaimFigures RF ON RF.IDNum = H.IDNum "
               "LEFT JOIN Patient_Data.tbPatient VI ON VI.IDNum = H.IDNum "
               "LEFT JOIN Patient_Data.tbOutPatient VO ON VO.IDNum = H.IDNum WHERE (?1 = '' OR %3 = ?1)")
        .arg(claimAmountCentavosSql(), claimPaidCentavosSql(), keyTest)
        .replace(QLatin1String("{patient}"), claimPatientNameSql())
        .replace(QLatin1String("{discharged}"), claimDischargeSql(QStringLiteral("H")));
}

// The same columns of the removed claims whose debit was kept, their refunds as the purge kept
// them (db::removedClaimRefundsSql) and their paid figure from their kept postings, keyed as the
// live claims are: a claim over-paid or refunded stays on the refund lists once it is purged.
QString removedRefundClaimsSql(const QString& keyKind) {
    const QString keyTest = keyKind == QLatin1String("COMPANY")
                                ? QStringLiteral("coalesce(VI.AccountNum, VO.AccountNum, '')")
                                : QStringLiteral("coalesce(VI.HospNum, VO.HospNum, K.HospNum, '')");
    return QStringLiteral(
               "SELECT K.IDNum, K.Patient AS PatientName, coalesce(VI.HospNum, VO.HospNum, K.HospNum, '') AS "
               "HospNum, coalesce(VI.AccountNum, VO.AccountNum, '') AS AccountNum, K.Discharged AS Discharged, "
               "K.ClaimCentavos AS ClaimC, %1 AS PaidC, (SELECT max(Q.DatePaid) FROM temp.ReceiptPostings Q "
               "WHERE Q.Purged = 1 AND Q.IDNum = K.IDNum) AS LastPaid, K.RefundedCentavos / 100.0 AS Refunded, "
               "K.RefundDate AS RefundDate, K.VoucherNum AS VoucherNum, K.Refunded AS isRefunded, 0 AS isDenied "
               "FROM temp.RemovedClaimRefunds K "
               "LEFT JOIN Patient_Data.tbPatient VI ON VI.IDNum = K.IDNum "
               "LEFT JOIN Patient_Data.tbOutPatient VO ON VO.IDNum = K.IDNum WHERE (?1 = '' OR %2 = ?1)")
        .arg(db::removedClaimPaidCentavosSql(QStringLiteral("K")), keyTest);
}

// The insurer's over-payments of a company's or a patient's claims ("COMPANY" or "PERSONAL", the
// account or hospital number, start, end, 1 to be refunded / anything else refunded): to be
// refunded, the claims paid above the claim and what was refunded of it, last paid in the period,
// with what is left to refund; refunded,
// the claims refunded in the period; purged claims among them, as kept. IDNum, PatientName, HospNum, AccountNum, Discharged,
// HospitalClaim, Paid, Amount (what is refundable, or what was refunded), Dated (the last payment
// or the refund), VoucherNum.
db::Recordset MedicRep_Refundables(db::Connection& c, const db::Params& args) {
    const bool toRefund = db::trimmedTextArg(args, 4) == QLatin1String("1");
    // Still to be refunded is what was paid over the claim less what was refunded of it, so that a
    // refund paid in part leaves the rest owed, as the financial report and the receipt's list read it.
    const QString test = toRefund ? QStringLiteral(
                                        "X.PaidC > X.ClaimC + CAST(round(X.Refunded * 100) AS INTEGER) AND "
                                        "X.LastPaid >= ?2 AND X.LastPaid < date(?3, '+1 day')")
                                  : QStringLiteral(
                                        "X.isRefunded = 1 AND X.RefundDate >= ?2 AND X.RefundDate < "
                                        "date(?3, '+1 day')");
    const QString amount =
        toRefund ? QStringLiteral("(X.PaidC - X.ClaimC - CAST(round(X.Refunded * 100) AS INTEGER)) / 100.0")
                 : QStringLiteral("X.Refunded");
    return c.query(
        QStringLiteral("SELECT X.IDNum, X.PatientName, X.HospNum, X.AccountNum, X.Discharged, "
                       "X.ClaimC / 100.0 AS HospitalClaim, X.PaidC / 100.0 AS Paid, %1 AS Amount, "
                       "%2 AS Dated, X.VoucherNum FROM (%3 UNION ALL %5) X WHERE %4 "
                       "ORDER BY X.PatientName, X.IDNum")
            .arg(amount, toRefund ? QStringLiteral("X.LastPaid") : QStringLiteral("X.RefundDate"),
                 refundClaimsSql(db::trimmedTextArg(args, 0)), test,
                 removedRefundClaimsSql(db::trimmedTextArg(args, 0))),
        {db::trimmedTextArg(args, 1), refundPeriodBound(args, 2), refundPeriodBound(args, 3)},
        QStringLiteral("MedicRep_Refundables"));
}

// The insurer's underpayments still open (account number or hospital number, empty for every
// claim; start; end): the claims discharged in the period, not denied, that the insurer paid short
// of the hospital claim. IDNum, PatientName, HospNum, AccountNum, Discharged, HospitalClaim, Paid,
// Balance.
db::Recordset MedicRep_UnpaidUnderpayments(db::Connection& c, const db::Params& args) {
    const QString company = refundClaimsSql(QStringLiteral("COMPANY"));
    const QString personal = refundClaimsSql(QStringLiteral("PERSONAL"));
    return c.query(
        QStringLiteral(
            "SELECT X.IDNum, X.PatientName, X.HospNum, X.AccountNum, X.Discharged, X.ClaimC / 100.0 AS "
            "HospitalClaim, X.PaidC / 100.0 AS Paid, %3 / 100.0 AS Balance "
            "FROM (%1 UNION %2) X WHERE X.isDenied = 0 AND X.PaidC > 0 AND X.PaidC < X.ClaimC "
            "AND (?2 IS NULL OR X.Discharged >= ?2) AND (?3 IS NULL OR X.Discharged < date(?3, '+1 day')) "
            "ORDER BY X.PatientName, X.IDNum")
            .arg(company, personal,
                 db::claimBalanceOfClaimSql(QStringLiteral("X"), QStringLiteral("X.ClaimC"),
                                            QStringLiteral("X.PaidC"))),
        {db::trimmedTextArg(args, 0), refundPeriodBound(args, 1), refundPeriodBound(args, 2)},
        QStringLiteral("MedicRep_UnpaidUnderpayments"));
}

}  // namespace

void registerRefundReportProcedures(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("Medicare.MedicRep_Refundables"), MedicRep_Refundables);
    registry.add(QStringLiteral("Medicare.MedicRep_UnpaidUnderpayments"), MedicRep_UnpaidUnderpayments);
}

}  // namespace payments
