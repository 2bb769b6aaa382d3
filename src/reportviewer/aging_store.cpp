#include "aging_store.h"

#include "platform/db/Connection.h"
#include "shared/BillingLookups.h"
#include "shared/ClaimLookups.h"

namespace reportviewer::aging_store {

db::Recordset unpaidClaims(db::Connection& c, const QString& start, const QString& end,
                           const QString& memberType, bool byTransmittal) {
    const QString where = QStringLiteral("MedicRep_AgingClaims");
    // A claim's discharge is its admission's or out-patient visit's; a direct filer's claim (and a
    // claim whose admission holds no discharge) keeps its own. The claims of the period are found
    // through the date's index of each table that holds it.
    const QString admissionDischarge = QStringLiteral(
        "CASE WHEN substr(%1.IDNum, -1) GLOB '[0-9]' THEN (SELECT A.DcrDate FROM Patient_Data.tbPatient A "
        "WHERE A.IDNum = %1.IDNum) WHEN substr(%1.IDNum, -1) <> 'D' THEN (SELECT O.DcrDate FROM "
        "Patient_Data.tbOutPatient O WHERE O.IDNum = %1.IDNum) END");
    const QString inPeriod = QStringLiteral("%1 >= ?1 AND %1 < date(?2, '+1 day')");
    const QString claimsOfPeriod =
        byTransmittal
            ? QStringLiteral(
                  "SELECT M.IDNum, coalesce(%1, M.DcrDate) AS Discharged, M.TransDate AS AgedFrom "
                  "FROM Medicare.tbMedPatient M WHERE %2")
                  .arg(admissionDischarge.arg(QLatin1Char('M')), inPeriod.arg(QStringLiteral("M.TransDate")))
            : QStringLiteral(
                  "SELECT A.IDNum, A.DcrDate AS Discharged, A.DcrDate AS AgedFrom FROM "
                  "Patient_Data.tbPatient A "
                  "WHERE %1 AND substr(A.IDNum, -1) GLOB '[0-9]' "
                  "UNION ALL SELECT O.IDNum, O.DcrDate, O.DcrDate FROM Patient_Data.tbOutPatient O "
                  "WHERE %2 AND NOT substr(O.IDNum, -1) GLOB '[0-9]' AND substr(O.IDNum, -1) <> 'D' "
                  "UNION ALL SELECT M.IDNum, M.DcrDate, M.DcrDate FROM Medicare.tbMedPatient M "
                  "WHERE %3 AND %4 IS NULL")
                  .arg(inPeriod.arg(QStringLiteral("A.DcrDate")), inPeriod.arg(QStringLiteral("O.DcrDate")),
                       inPeriod.arg(QStringLiteral("M.DcrDate")), admissionDischarge.arg(QLatin1Char('M')));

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
                       .arg(claimsOfPeriod, shared::hospitalClaimCentavosSql(), shared::paidCentavosSql(),
                            shared::claimPatientNameSql(QStringLiteral("F"))),
                   {start, end, memberType}, where);
}

}  // namespace reportviewer::aging_store
