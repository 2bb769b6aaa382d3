#include "procedures.h"

#include "platform/db/Connection.h"
#include "platform/db/NameSearch.h"
#include "shared/ClaimDates.h"
#include "shared/ClaimLookups.h"

namespace claimprint {

namespace {

// Any row: the claim is billed to an HMO.
db::Recordset Medic_CheckIfHMOAccount(db::Connection& c, const db::Params& args) {
    return c.query(QStringLiteral("SELECT IDNum FROM Billing.tbBillHMOChargesDetailed "
                                  "WHERE IDNum = ? AND ifnull(HMO, 0) <> 0 LIMIT 1"),
                   {db::argument(args, 0)}, QStringLiteral("Medic_CheckIfHMOAccount"));
}

// The room class of the claim's admission: its room, "OPD" for an out-patient visit; one row,
// empty text when the claim has no admission.
db::Recordset Fn_GetRoomClass(db::Connection& c, const db::Params& args) {
    return c.query(
        QStringLiteral("SELECT ifnull((SELECT RoomID FROM Patient_Data.tbPatient WHERE IDNum = ?), "
                       "ifnull((SELECT 'OPD' FROM Patient_Data.tbOutPatient WHERE IDNum = ?), '')) "
                       "AS RoomClass"),
        {db::argument(args, 0), db::argument(args, 0)}, QStringLiteral("Fn_GetRoomClass"));
}

// Computed claims for the reprint windows, ten columns by position: marker, admission number,
// patient name, confinement period, member number, who computed it, the computation's user id,
// admission date, status ("1" printed before, "0" not), kind. Mode "2" searches admission
// numbers (listed in their order), any other mode patient last names (listed by name); both by
// the start of the text, at most 500 claims.
db::Recordset computedClaims(db::Connection& c, const db::Params& args, bool filedOnly,
                             const QString& where) {
    const QString text = db::argument(args, 0).toText().trimmed();
    const bool byNumber = db::argument(args, 1).toText().trimmed() == QLatin1String("2");
    // A name is found whatever the case it is stored or typed in, "ñ" and accented vowels too.
    const QString pattern = byNumber ? db::likeStartPattern(text) : db::nameStartPattern(text);
    const QString lastName = db::nameLikeSql(QStringLiteral("%1.LastName"), QStringLiteral("?1"), text);
    // The candidates are found through the indexes first (admission numbers, or the patients'
    // and direct filers' last names), then dressed with their names and dates.
    const QString candidates =
        byNumber ? QStringLiteral("SELECT IDNum FROM Medicare.tbMedPatient WHERE IDNum LIKE ?1 ESCAPE '\\'")
                 : QStringLiteral(
                       "SELECT p2.IDNum FROM Patient_Data.tbMaster m2 JOIN Medicare.tbMedPatient p2 "
                       "ON p2.HospNum = m2.HospNum WHERE %1 UNION "
                       "SELECT p3.IDNum FROM Medicare.tbMedPatient p3 WHERE p3.HospNum IS NULL AND %2")
                       .arg(lastName.arg(QStringLiteral("m2")), lastName.arg(QStringLiteral("p3")));
    return c.query(
        QStringLiteral(
            "SELECT '' AS Marker, p.IDNum, "
            "%4 AS PatientName, strftime('%m/%d/%Y', %5) || ' - ' || ifnull(strftime('%m/%d/%Y', %6), '') "
            "AS ConfinementPeriod, "
            "ifnull(p.MemberNumber, '') AS MemberNumber, "
            "trim(ifnull(u.FirstName, '') || ' ' || ifnull(u.LastName, '')) AS ComputedBy, "
            "ifnull(a.UserID, '') AS UserID, %5 AS AdmDate, "
            "CASE WHEN ifnull(a.CountPrinting, 0) = 1 THEN '1' ELSE '0' END AS Status, "
            "CASE WHEN i.IDNum IS NULL THEN 'O' ELSE 'I' END AS Kind "
            "FROM (%1) k JOIN Medicare.tbMedPatient p ON p.IDNum = k.IDNum "
            "JOIN Medicare.tbMedActual a ON a.IDNum = p.IDNum "
            "LEFT JOIN Patient_Data.tbPatient i ON i.IDNum = p.IDNum "
            "LEFT JOIN Patient_Data.tbOutPatient o ON o.IDNum = p.IDNum "
            "LEFT JOIN Password.tbPasswordMaster u ON u.EmployeeID = a.UserID "
            "%2 ORDER BY %3 LIMIT 500")
            .arg(candidates, filedOnly ? QStringLiteral("WHERE ifnull(p.isForm2Printed, 0) = 1") : QString(),
                 byNumber ? QStringLiteral("p.IDNum") : QStringLiteral("PatientName, p.IDNum"),
                 shared::claimPatientNameSql(QStringLiteral("p")),
                 shared::claimAdmissionSql(QStringLiteral("p")),
                 shared::claimDischargeSql(QStringLiteral("p"))),
        {pattern}, where);
}

db::Recordset Medic_GetComputedClaims(db::Connection& c, const db::Params& args) {
    return computedClaims(c, args, false, QStringLiteral("Medic_GetComputedClaims"));
}

db::Recordset Medic_GetComputedFiledClaims(db::Connection& c, const db::Params& args) {
    return computedClaims(c, args, true, QStringLiteral("Medic_GetComputedFiledClaims"));
}

}  // namespace

void registerClaimPrintProcedures(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("Medicare.Medic_CheckIfHMOAccount"), Medic_CheckIfHMOAccount);
    registry.add(QStringLiteral("Medicare.Fn_GetRoomClass"), Fn_GetRoomClass);
    registry.add(QStringLiteral("Medicare.Medic_GetComputedClaims"), Medic_GetComputedClaims);
    registry.add(QStringLiteral("Medicare.Medic_GetComputedFiledClaims"), Medic_GetComputedFiledClaims);
}

}  // namespace claimprint
