// The data of the payment-status reports (code 54): the rows the payment-status dialog has just
// written to the work tables for the user who asked. The report is handed no user, so the rows are
// those of the signed-in user unless a user is given.
#include "platform/db/ClaimFigureParts.h"
#include "platform/db/Connection.h"
#include "platform/db/MemberTypeName.h"
#include "platform/db/ProcedureRegistry.h"
#include "procedures.h"
#include "shared/AppContext.h"

namespace reportviewer {

namespace {

QString censusWorkRowsUser(const db::Params& args, std::size_t position) {
    const QString given = db::trimmedTextArg(args, position);
    return given.isEmpty() ? shared::employeeCode().trimmed() : given;
}

// The claims of the receivable-status work table (unpaid, underpaid, fully paid, overpaid) of one
// user, each with the refund its balance counts, so that a row foots. Arguments: the patient type ("0" or empty every claim, "1" in-patients, "2" out-patients,
// "3" direct filers) and, optionally, the user.
db::Recordset MedicRep_ReceivableStatusRows(db::Connection& c, const db::Params& args) {
    return c.query(QStringLiteral(R"(
SELECT S.IDNum AS IDNum, ifnull(S.PatientName, '') AS PatientName,
       %1 AS MemberType,
       S.AdmDate AS AdmDate, S.DcrDate AS DcrDate, S.HospitalClaim AS HospitalClaim, S.Payments AS Payments,
       S.Refunded AS Refunded, S.Balance AS Balance,
       CASE WHEN substr(S.IDNum, -1) GLOB '[0-9]' THEN 'IN-PATIENTS' WHEN substr(S.IDNum, -1) = 'D' THEN 'DIRECT FILERS'
            ELSE 'OUT-PATIENTS' END AS Kind,
       CASE WHEN substr(S.IDNum, -1) GLOB '[0-9]' THEN 1 WHEN substr(S.IDNum, -1) = 'D' THEN 3 ELSE 2 END AS KindOrder
  FROM Medicare.tbMedRepPaymentStatus S
 WHERE S.UserID = ?
   AND CASE ? WHEN '1' THEN substr(S.IDNum, -1) GLOB '[0-9]'
              WHEN '2' THEN NOT substr(S.IDNum, -1) GLOB '[0-9]' AND substr(S.IDNum, -1) <> 'D'
              WHEN '3' THEN substr(S.IDNum, -1) = 'D'
              ELSE 1 END
 ORDER BY KindOrder, S.DcrDate, S.IDNum)")
                       .arg(db::memberTypeNameSql(QStringLiteral("claimMemberType(S.MemberType)"))),
                   {censusWorkRowsUser(args, 1), db::trimmedTextArg(args, 0)},
                   QStringLiteral("MedicRep_ReceivableStatusRows"));
}

// The claims of the insurer-payment work table of one user (optional argument: the user), each with
// the refund its balance counts (the row's fill reads every payment and refund to date, and so does
// this), so that a row foots.
db::Recordset MedicRep_PaymentStatusRows(db::Connection& c, const db::Params& args) {
    return c.query(QStringLiteral(R"(
SELECT U.IDnum AS IDnum, ifnull(U.PatientName, '') AS PatientName, ifnull(U.MemberNumber, '') AS MemberNumber,
       ifnull(U.Confinement, '') AS Confinement, ifnull(U.HospitalClaim, 0) AS HospitalClaim,
       ifnull(U.Payments, 0) AS Payments, %1 / 100.0 AS Refunded, ifnull(U.Balance, 0) AS Balance
  FROM Medicare.Medic_Underpaid U
 WHERE U.EmployeeID = ?
 ORDER BY U.PatientName, U.IDnum)")
                       .arg(db::claimRefundCountedCentavosSql(
                           QStringLiteral("CAST(round(ifnull(U.HospitalClaim, 0) * 100) AS INTEGER)"),
                           QStringLiteral("CAST(round(ifnull(U.Payments, 0) * 100) AS INTEGER)"),
                           QStringLiteral("(SELECT F.RefundedCentavos FROM temp.ClaimFigures F WHERE F.IDNum = "
                                          "U.IDnum)"))),
                   {censusWorkRowsUser(args, 0)}, QStringLiteral("MedicRep_PaymentStatusRows"));
}

}  // namespace

void registerCensusProcedures(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("Medicare.MedicRep_ReceivableStatusRows"), MedicRep_ReceivableStatusRows);
    registry.add(QStringLiteral("Medicare.MedicRep_PaymentStatusRows"), MedicRep_PaymentStatusRows);
}

}  // namespace reportviewer
