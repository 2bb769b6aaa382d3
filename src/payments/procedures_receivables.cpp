// The receivable reports of the first report window: the claims discharged in a period, of one
// member type, with what was claimed and what is paid, each as its template prints it.

#include <QDateTime>

#include "platform/db/ClaimFigureParts.h"
#include "platform/db/ClaimPeople.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/MemberTypeName.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/Value.h"
#include "procedures.h"
#include "shared/BillingLookups.h"
#include "shared/ClaimDates.h"
#include "shared/ClaimLookups.h"

namespace payments {

namespace {

// Each report's statement. Bound: ?1 and ?2 the period's first and last day, ?3 the member-type
// code (empty or "0": every type), ?4 a doctor (empty: every doctor), ?5 the patient type.
// {claims} are the period's claims of the member type as H, with their discharge S.Discharged; {claimC} and
// {paidC} a claim's hospital claim and payments in whole centavos, {balance} what is left of it as its
// payment list reads it (db::claimBalanceCentavos); {purgedClaims} the removed claims of the period
// whose debit was kept (db::removedClaimsSql), with their IDNum, Day, Patient, ClaimC and PaidC, and
// {removedBalance} what is left of one of them (K) by the same rule, its refund as its purge kept it.
// A denied claim's day and reason are read as the denial details window reads them (deniedDaySql).
struct ReceivableReport {
    const char* procedure;
    const char* sql;
};

const char* const kDoctorsReceivable = R"(
SELECT D.DocCode AS DoctorID, trim(ifnull(C.LastName, '') || ', ' || ifnull(C.FirstName, '')) AS Doctor,
       H.IDNum AS IDNum, {patient} AS Patient, S.Discharged AS Discharged,
       round(ifnull(D.Claimed, 0), 2) AS Claimed, D.Centavos / 100.0 AS Paid,
       (CAST(round(ifnull(D.Claimed, 0) * 100) AS INTEGER) - D.Centavos) / 100.0 AS Balance
  FROM {claims} JOIN temp.DoctorFeesPaid D ON D.IDNum = H.IDNum
  LEFT JOIN Build_File.tbcoDoctor C ON C.DoctorID = D.DocCode
 WHERE (?4 = '' OR D.DocCode = ?4)
   AND (?5 IN ('', '1', 'BOTH')
        OR (?5 IN ('2', 'INPATIENT') AND substr(H.IDNum, -1) GLOB '[0-9]')
        OR (?5 IN ('3', 'OUTPATIENT') AND NOT substr(H.IDNum, -1) GLOB '[0-9]'))
   AND CAST(round(ifnull(D.Claimed, 0) * 100) AS INTEGER) > D.Centavos AND {doctorsOwed}
 ORDER BY )";

const ReceivableReport kReceivableReports[] = {
    {"MedicRep_AgingReportByRange", R"(
SELECT X.IDNum, X.Patient, X.Discharged, X.Age, X.Balance,
       CASE WHEN X.Age <= 30 THEN X.Balance ELSE 0 END AS Days30,
       CASE WHEN X.Age BETWEEN 31 AND 60 THEN X.Balance ELSE 0 END AS Days60,
       CASE WHEN X.Age BETWEEN 61 AND 90 THEN X.Balance ELSE 0 END AS Days90,
       CASE WHEN X.Age > 90 THEN X.Balance ELSE 0 END AS Over90
  FROM (SELECT H.IDNum AS IDNum, {patient} AS Patient, S.Discharged AS Discharged,
               CAST(julianday(?2) - julianday(substr(S.Discharged, 1, 10)) AS INTEGER) AS Age,
               {balance} / 100.0 AS Balance
          FROM {claims}) X
 WHERE X.Balance > 0
 ORDER BY X.Discharged, X.IDNum)"},
    {"MedicRep_DeniedClaimsOfPeriod", R"(
SELECT H.IDNum AS IDNum, {patient} AS Patient, S.Discharged AS Discharged,
       {deniedDay} AS DateDenied, {deniedReason} AS Reason, {claimC} / 100.0 AS HospitalClaim
  FROM {claims} LEFT JOIN Medicare.tbMedDenied D ON D.IDNum = H.IDNum
 WHERE ifnull(H.isDenied, 0) = 1
 ORDER BY S.Discharged, H.IDNum)"},
    {"MedicRep_ReceivableTotals", R"(
SELECT X.Month AS Month, count(*) AS Claims, sum(X.ClaimC) / 100.0 AS HospitalClaim, sum(X.PaidC) / 100.0 AS Paid,
       sum(X.RefundC) / 100.0 AS Refunded, sum(X.BalanceC) / 100.0 AS Balance
  FROM (SELECT strftime('%Y-%m', S.Discharged) AS Month, {claimC} AS ClaimC, {paidC} AS PaidC,
               {refundCounted} AS RefundC, {balance} AS BalanceC
          FROM {claims}
        UNION ALL
        SELECT strftime('%Y-%m', K.Day), K.ClaimC, K.PaidC, {removedRefundCounted}, {removedBalance}
          FROM ({purgedClaims}) K) X
 GROUP BY X.Month ORDER BY 1)"},
    {"MedicRep_GeneralLedger", R"(
SELECT E.Day AS Day, E.Entry AS Entry, E.Reference AS Reference, E.Debit / 100.0 AS Debit, E.Credit / 100.0 AS Credit
  FROM (SELECT substr(S.Discharged, 1, 10) AS Day, 'Claim ' || H.IDNum AS Entry, {patient} AS Reference,
               {claimC} AS Debit, 0 AS Credit
          FROM {claims}
        UNION ALL
        SELECT K.Day, 'Claim ' || K.IDNum, K.Patient, K.ClaimC, 0 FROM ({purgedClaims}) K
        UNION ALL
        {payments}) E
 ORDER BY E.Day, E.Credit, E.Entry)"},
    {"MedicRep_MonthlySummaryOfPeriod", R"(
SELECT M.Month AS Month, sum(M.Claims) AS Claims, sum(M.ClaimC) / 100.0 AS HospitalClaim, sum(M.PaidC) / 100.0 AS Paid
  FROM (SELECT strftime('%Y-%m', S.Discharged) AS Month, 1 AS Claims, {claimC} AS ClaimC, 0 AS PaidC FROM {claims}
        UNION ALL
        SELECT strftime('%Y-%m', K.Day), 1, K.ClaimC, 0 FROM ({purgedClaims}) K
        UNION ALL
        SELECT strftime('%Y-%m', P.Day), 0, 0, P.Amount FROM ({payments}) P) M
 GROUP BY M.Month ORDER BY M.Month)"},
};

// The first day of a period argument, as the stored dates compare ("yyyy-MM-dd"); empty when
// the argument is no date.
QString receivablePeriodDay(const db::Params& args, std::size_t i) {
    const QDateTime when = db::dateTimeOrInvalid(db::argument(args, i));
    return when.isValid() ? when.date().toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

db::Recordset runReceivableReport(db::Connection& c, const db::Params& args, const QString& procedure,
                                  QString sql) {
    const QString start = receivablePeriodDay(args, 0);
    const QString end = receivablePeriodDay(args, 1);
    if (start.isEmpty() || end.isEmpty())
        throw db::DbError(QStringLiteral("The report needs the first and last day of its period."), {},
                          procedure);
    // What the period credited the claims of the member type, for the ledger and the monthly
    // summary: the insurer's payments with their tax, and the doctors' fee payments (by the day
    // each was paid) of every claim whose amount holds its doctors' fees, so that a claim is
    // credited with what its debit counts, as its one paid figure counts it. A doctor's fee payment
    // counts on its stored day (db::doctorPaymentDaySql): one an older release stored without it was
    // given its day once, at the upgrade, and one still without a day falls in no period. A purged
    // claim's postings stay credited, as the receipts and the payment summaries keep them: the
    // money was received. They are credited only beside the debit kept at the purge
    // (db::removedClaimKeptSql): a claim purged before its debit was kept is neither debited nor
    // credited, as the period read then.
    // The claims of the member type; every type's when every type is asked for (db::askedMemberType).
    const auto ofTypeOf = [](const QString& column) {
        return QStringLiteral("(?3 = '' OR %1 = ?3)").arg(column);
    };
    const QString ofType = ofTypeOf(QStringLiteral("claimMemberType(H.MemberType)"));
    const QString payments =
        QStringLiteral(
            "SELECT substr(P.DatePaid, 1, 10) AS Day, 'OR ' || P.ORNumber AS Entry, 'Claim ' || P.IDNum AS "
            "Reference, 0 AS Debit, P.CreditCentavos AS Amount "
            "FROM (%1) P "
            "WHERE P.DatePaid >= ?1 AND P.DatePaid < date(?2, '+1 day') AND %3 AND P.ClaimKept "
            "UNION ALL "
            "SELECT substr(D.DatePaid, 1, 10), 'PF ' || D.DocCode, 'Claim ' || D.IDNum, 0, D.Centavos "
            "FROM (%2) D "
            "WHERE D.DatePaid >= ?1 AND D.DatePaid < date(?2, '+1 day') AND %4 AND D.HoldsFees AND "
            "D.ClaimKept")
            .arg(db::receiptPostingsSql(QString()), db::doctorPaymentsSql(),
                 ofTypeOf(QStringLiteral("P.MemberType")), ofTypeOf(QStringLiteral("D.MemberType")));
    const QString claims =
        QStringLiteral("(%1) S JOIN Medicare.tbMedPatient H ON H.IDNum = S.IDNum AND {ofType}")
            .arg(shared::claimsDischargedSql(QStringLiteral("%1 >= ?1 AND %1 < date(?2, '+1 day')")));
    // A removed claim whose postings stay credited above keeps its debit beside them, on the day
    // it was discharged (kept when it was removed), marked as removed.
    const QString purgedClaims =
        QStringLiteral(
            "SELECT K.IDNum AS IDNum, substr(K.Discharged, 1, 10) AS Day, K.Patient AS Patient, "
            "K.ClaimCentavos AS ClaimC, K.PaidCentavos AS PaidC "
            "FROM (%2) K "
            "WHERE K.Discharged >= ?1 AND K.Discharged < date(?2, '+1 day') AND %1")
            .arg(ofTypeOf(QStringLiteral("K.MemberType")), db::removedClaimsSql());
    sql.replace(QLatin1String("{removedRefundCounted}"),
                db::removedClaimRefundCountedSql(QStringLiteral("K.IDNum"), QStringLiteral("K.ClaimC"),
                                                 QStringLiteral("K.PaidC")))
        .replace(QLatin1String("{removedBalance}"),
                db::removedClaimBalanceSql(QStringLiteral("K.IDNum"), QStringLiteral("K.ClaimC"),
                                           QStringLiteral("K.PaidC")))
        .replace(QLatin1String("{purgedClaims}"), purgedClaims)
        .replace(QLatin1String("{claims}"), claims)
        .replace(QLatin1String("{payments}"), payments)
        .replace(QLatin1String("{ofType}"), ofType)
        .replace(QLatin1String("{patient}"), shared::claimPatientNameSql())
        .replace(QLatin1String("{refundCounted}"),
                 db::claimRefundCountedOfClaimSql(QStringLiteral("H"), QLatin1String("{claimC}"),
                                                  QLatin1String("{paidC}")))
        .replace(QLatin1String("{balance}"),
                 db::claimBalanceOfClaimSql(QStringLiteral("H"), QLatin1String("{claimC}"),
                                            QLatin1String("{paidC}")))
        .replace(QLatin1String("{deniedDay}"), deniedDaySql(QStringLiteral("D"), QStringLiteral("H")))
        .replace(QLatin1String("{deniedReason}"), deniedReasonSql(QStringLiteral("D"), QStringLiteral("H")))
        .replace(QLatin1String("{claimC}"), claimAmountCentavosSql())
        .replace(QLatin1String("{paidC}"), QStringLiteral("ifnull(%1, 0)").arg(claimPaidCentavosSql()))
        .replace(QLatin1String("{doctorsOwed}"), db::hospitalOwedDoctorsFeesSql(QStringLiteral("H")));
    db::Params values{start, end, db::askedMemberType(db::textArg(args, 2))};
    if (sql.contains(QLatin1String("?4"))) values.emplace_back(db::trimmedTextArg(args, 3));
    if (sql.contains(QLatin1String("?5"))) values.emplace_back(db::trimmedTextArg(args, 4).toUpper());
    return c.query(sql, values, procedure);
}

}  // namespace

void registerReceivableProcedures(db::ProcedureRegistry& registry) {
    const auto add = [&registry](const QString& name, const QString& sql) {
        registry.add(QStringLiteral("Medicare.") + name,
                     [name, sql](db::Connection& c, const db::Params& args) {
                         return runReceivableReport(c, args, name, sql);
                     });
    };
    for (const ReceivableReport& r : kReceivableReports)
        add(QLatin1String(r.procedure), QLatin1String(r.sql));
    // Arguments 4 and 5: the doctor and the patient type.
    add(QStringLiteral("MedicRep_DoctorsReceivable"),
        QLatin1String(kDoctorsReceivable) + QStringLiteral("S.Discharged, H.IDNum, D.DocCode"));
    add(QStringLiteral("MedicRep_DoctorsReceivablePerDoctor"),
        QLatin1String(kDoctorsReceivable) + QStringLiteral("Doctor, D.DocCode, S.Discharged, H.IDNum"));
}

}  // namespace payments
