#include "aging_store.h"

#include "platform/db/Connection.h"
#include "shared/BillingLookups.h"
#include "shared/ClaimDates.h"
#include "shared/ClaimLookups.h"

namespace reportviewer::aging_store {

db::Recordset unpaidClaims(db::Connection& c, const QString& start, const QString& end,
                           const QString& memberType, bool byTransmittal) {
    const QString where = QStringLiteral("MedicRep_AgingClaims");
    // The claims of the period are found through the date's index of each table that holds it.
    const QString inPeriod = QStringLiteral("%1 >= ?1 AND %1 < date(?2, '+1 day')");
    const QString claimsOfPeriod =
        byTransmittal ? QStringLiteral(
                            "SELECT M.IDNum, %1 AS Discharged, M.TransDate AS AgedFrom "
                            "FROM Medicare.tbMedPatient M WHERE %2")
                            .arg(shared::claimDischargeSql(QStringLiteral("M")),
                                 inPeriod.arg(QStringLiteral("M.TransDate")))
                      : QStringLiteral("SELECT D.IDNum, D.Discharged, D.Discharged AS AgedFrom FROM (%1) D")
                            .arg(shared::claimsDischargedSql(inPeriod));

    // The figures of every claim of the period first, once each; the names only of the claims
    // still owed.
    return c.query(QStringLiteral(R"(
WITH F AS MATERIALIZED (
  SELECT H.IDNum AS IDNum, H.HospNum AS HospNum, H.LastName AS LastName, H.FirstName AS FirstName,
         H.MiddleName AS MiddleName, CAST(trim(ifnull(H.MemberType, '1')) AS INTEGER) AS MemberType,
         ifnull(T.Name, 'Member type ' || trim(ifnull(H.MemberType, '1'))) AS MemberTypeName,
         S.Discharged AS Discharged, H.TransDate AS Transmitted, S.AgedFrom AS AgedFrom,
         %2 AS ClaimC, ifnull(%3, 0) AS PaidC
    FROM (%1) S JOIN Medicare.tbMedPatient H ON H.IDNum = S.IDNum
    LEFT JOIN Medicare.tbmedtype T ON T.code = CAST(trim(ifnull(H.MemberType, '1')) AS INTEGER)
   WHERE ?3 = '' OR trim(ifnull(H.MemberType, '1')) = ?3)
SELECT F.IDNum,
       %4 AS PatientName,
       F.MemberType, F.MemberTypeName, F.Discharged, F.Transmitted, F.AgedFrom, F.ClaimC, F.PaidC
  FROM F WHERE F.ClaimC > F.PaidC
 ORDER BY F.MemberType, F.AgedFrom, F.IDNum)")
                       .arg(claimsOfPeriod, shared::claimAmountCentavosSql(), shared::claimPaidCentavosSql(),
                            shared::claimPatientNameSql(QStringLiteral("F"))),
                   {start, end, memberType}, where);
}

}  // namespace reportviewer::aging_store
