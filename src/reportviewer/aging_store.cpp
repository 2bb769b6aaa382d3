#include "aging_store.h"

#include <QStringList>

#include "AgingBuckets.h"
#include "platform/db/ClaimPeople.h"
#include "platform/db/Connection.h"
#include "platform/db/MemberTypeName.h"
#include "shared/BillingLookups.h"
#include "shared/ClaimDates.h"
#include "shared/ClaimLookups.h"

namespace reportviewer::aging_store {

db::Statement unpaidClaims(const QString& start, const QString& end, const QString& memberType,
                           bool byTransmittal, const QDate& asOf) {
    const QString where = QStringLiteral("MedicRep_AgingClaims");
    // The claims of the period are found through the date's index of each table that holds it.
    const QString inPeriod = QStringLiteral("%1 >= ?1 AND %1 < date(?2, '+1 day')");
    // Each claim with the date its age counts from and its member type, read from the claim header
    // as the period's claims are found.
    const QString memberTypeText = QStringLiteral("claimMemberType(%1.MemberType)");
    const QString claimsOfPeriod =
        byTransmittal
            ? QStringLiteral(
                  "SELECT M.IDNum AS IDNum, M.TransDate AS AgedFrom, %1 AS MemberTypeText "
                  "FROM Medicare.tbMedPatient M WHERE %2")
                  .arg(memberTypeText.arg(QStringLiteral("M")), inPeriod.arg(QStringLiteral("M.TransDate")))
            : QStringLiteral(
                  "SELECT D.IDNum AS IDNum, D.Discharged AS AgedFrom, D.MemberTypeText AS MemberTypeText "
                  "FROM (%1) D")
                  .arg(shared::claimsDischargedSql(inPeriod, QStringLiteral(", ") + memberTypeText +
                                                                 QStringLiteral(" AS MemberTypeText")));
    // The discharge printed: by discharge, the very date the claim was found by.
    const QString discharged =
        byTransmittal ? shared::claimDischargeSql(QStringLiteral("H")) : QStringLiteral("O.AgedFrom");

    static const char* const kColumnNames[kAgingColumnCount] = {"Days0To30",   "Days31To60",   "Days61To90",
                                                                "Days91To180", "Days181To365", "Over365"};
    QStringList columns;
    for (int c = 0; c < kAgingColumnCount; ++c)
        columns << agingColumnSql(static_cast<AgingColumn>(c), QStringLiteral("O.Days"),
                                  QStringLiteral("O.BalanceC / 100.0")) +
                       QStringLiteral(" AS ") + QLatin1String(kColumnNames[c]);

    // The period's claims with the keys of their order come first, sorted: cheap, they need no
    // figures. Then each claim in that order has its figures worked out (its case-rate test once
    // for both) and, while it is owed, is aged, named and given its header's columns: a reader
    // that stops after the first rows pays for those alone, and one that reads every row looks up
    // only the owed claims' headers. Each LIMIT -1 keeps its part apart (an ORDER BY without one
    // may be dropped in a join; a part folded into the next would work its figures out twice).
    return {
        QStringLiteral(R"(
WITH K AS MATERIALIZED (
  SELECT S.IDNum AS IDNum, S.AgedFrom AS AgedFrom, CAST(S.MemberTypeText AS INTEGER) AS MemberType,
         S.MemberTypeText AS MemberTypeText
    FROM (%1) S
   WHERE ?3 = '' OR S.MemberTypeText = ?3
   ORDER BY 3, 2, 1 LIMIT -1),
R AS (SELECT K.*, %8 AS CaseRate FROM K LIMIT -1),
F AS (SELECT R.*, %2 AS ClaimC, ifnull(%3, 0) AS PaidC FROM R LIMIT -1),
O AS (
  SELECT F.*, %9 AS BalanceC, %4 AS Days FROM F WHERE F.ClaimC > F.PaidC LIMIT -1)
SELECT O.IDNum, %5 AS PatientName, O.MemberType,
       {typeName} AS MemberTypeName, %7 AS Discharged,
       H.TransDate AS Transmitted, O.Days, O.ClaimC / 100.0 AS HospitalClaim, O.PaidC / 100.0 AS Payments,
       O.BalanceC / 100.0 AS Balance,
       %6
  FROM O CROSS JOIN Medicare.tbMedPatient H ON H.IDNum = O.IDNum)")
            .arg(claimsOfPeriod,
                 db::claimAmountCentavosSql(QStringLiteral("R"), QStringLiteral("R.CaseRate")),
                 db::claimPaidCentavosSql(QStringLiteral("R"), QStringLiteral("R.CaseRate"),
                                          db::paidCentavosSql(QStringLiteral("R"))),
                 agingDaysSql(QStringLiteral("F.AgedFrom"), QStringLiteral("?4")),
                 shared::claimPatientNameSql(QStringLiteral("H")), columns.join(QStringLiteral(",\n       ")),
                 discharged, db::caseRateClaimSql(QStringLiteral("K")),
                 db::claimBalanceOfClaimSql(QStringLiteral("F"), QStringLiteral("F.ClaimC"),
                                            QStringLiteral("F.PaidC")))
            .replace(QLatin1String("{typeName}"), db::memberTypeNameSql(QStringLiteral("O.MemberTypeText"))),
        {start, end, memberType, asOf.toString(Qt::ISODate)},
        where};
}

}  // namespace reportviewer::aging_store
