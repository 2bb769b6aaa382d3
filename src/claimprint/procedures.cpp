#include "procedures.h"

#include "platform/db/Connection.h"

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
    return c.query(QStringLiteral("SELECT ifnull((SELECT RoomID FROM Patient_Data.tbPatient WHERE IDNum = ?), "
                                  "ifnull((SELECT 'OPD' FROM Patient_Data.tbOutPatient WHERE IDNum = ?), '')) "
                                  "AS RoomClass"),
                   {db::argument(args, 0), db::argument(args, 0)}, QStringLiteral("Fn_GetRoomClass"));
}

// Computed claims for the reprint windows, ten columns by position: marker, admission number,
// patient name, confinement period, member number, who computed it, the computation's user id,
// admission date, status ("1" printed before, "0" not), kind. Mode "2" searches admission
// numbers, any other mode patient last names; both by the start of the text.
db::Recordset computedClaims(db::Connection& c, const db::Params& args, bool filedOnly, const QString& where) {
    const QString text = db::argument(args, 0).toText().trimmed();
    const bool byNumber = db::argument(args, 1).toText().trimmed() == QLatin1String("2");
    const QString pattern = text + QLatin1Char('%');
    return c.query(
        QStringLiteral(
            "SELECT '' AS Marker, p.IDNum, "
            "trim(ifnull(m.LastName, p.LastName) || ', ' || ifnull(m.FirstName, p.FirstName) || ' ' || "
            "ifnull(ifnull(m.MiddleName, p.MiddleName), '')) AS PatientName, "
            "strftime('%m/%d/%Y', ifnull(ad.AdmDate, p.AdmDate)) || ' - ' || "
            "ifnull(strftime('%m/%d/%Y', ifnull(ad.DcrDate, p.DcrDate)), '') AS ConfinementPeriod, "
            "ifnull(p.MemberNumber, '') AS MemberNumber, "
            "trim(ifnull(u.FirstName, '') || ' ' || ifnull(u.LastName, '')) AS ComputedBy, "
            "ifnull(a.UserID, '') AS UserID, ifnull(ad.AdmDate, p.AdmDate) AS AdmDate, "
            "CASE WHEN ifnull(a.CountPrinting, 0) = 1 THEN '1' ELSE '0' END AS Status, "
            "CASE WHEN ad.IDNum IS NULL THEN 'O' ELSE 'I' END AS Kind "
            "FROM Medicare.tbMedActual a JOIN Medicare.tbMedPatient p ON p.IDNum = a.IDNum "
            "LEFT JOIN (SELECT IDNum, HospNum, AdmDate, DcrDate FROM Patient_Data.tbPatient UNION ALL "
            "SELECT IDNum, HospNum, AdmDate, DcrDate FROM Patient_Data.tbOutPatient) ad ON ad.IDNum = p.IDNum "
            "LEFT JOIN Patient_Data.tbMaster m ON m.HospNum = ifnull(ad.HospNum, p.HospNum) "
            "LEFT JOIN Password.tbPasswordMaster u ON u.EmployeeID = a.UserID "
            "WHERE %1 %2 ORDER BY PatientName, p.IDNum LIMIT 500")
            .arg(byNumber ? QStringLiteral("p.IDNum LIKE ?")
                          : QStringLiteral("ifnull(m.LastName, p.LastName) LIKE ?"),
                 filedOnly ? QStringLiteral("AND ifnull(p.isForm2Printed, 0) = 1") : QString()),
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
