// The stored procedures of the direct filer's claim window.

#include "directfiling/procedures.h"

#include "platform/db/Connection.h"
#include "platform/db/ProcedureRegistry.h"
#include "shared/ClaimDates.h"

namespace directfiling {

namespace {

// What a waiver prints of the claim's official receipts: their sum (Amount), the revenue names
// they were paid for (ExamName), the latest receipt's number (RefNum) and date (Confinement);
// for a confinement waiver the date is the admission's. No row when the claim has no receipt.
db::Recordset MedicRep_Waiver(db::Connection& c, const db::Params& args) {
    const QString idNum = db::textArg(args, 0).trimmed();
    const QString kind = db::textArg(args, 1).trimmed();
    const QString where = QStringLiteral("MedicRep_Waiver");
    return c.query(
        QStringLiteral(
            "SELECT (SELECT SUM(CAST(ROUND(ifnull(O.Amount, 0) * 100) AS INTEGER)) FROM "
            "Billing.tbCashORMaster O "
            "  WHERE O.IDNum = ?1) / 100.0 AS Amount, "
            "(SELECT group_concat(Name, ', ') FROM (SELECT DISTINCT ifnull(R.ItemName, O.RevenueID) AS Name "
            "  FROM Billing.tbCashORMaster O LEFT JOIN Build_File.tbcoRevenueCode R ON R.RevenueID = "
            "O.RevenueID "
            "  WHERE O.IDNum = ?1 ORDER BY Name)) AS ExamName, "
            "L.RefNum AS RefNum, "
            "CASE WHEN ?2 = 'CO' THEN (SELECT %1 FROM Medicare.tbMedPatient WH WHERE WH.IDNum = ?1) "
            "  ELSE L.TransDate END AS Confinement "
            "FROM (SELECT RefNum, TransDate FROM Billing.tbCashORMaster WHERE IDNum = ?1 "
            "  ORDER BY TransDate DESC, RefNum DESC LIMIT 1) L")
            .arg(shared::claimAdmissionSql(QStringLiteral("WH"))),
        {idNum, kind}, where);
}

}  // namespace

void registerDirectFilingProcedures(db::ProcedureRegistry& registry) {
    if (!registry.contains(QStringLiteral("Medicare.MedicRep_Waiver")))
        registry.add(QStringLiteral("Medicare.MedicRep_Waiver"), MedicRep_Waiver);
}

void registerAllDirectFilingProcedures(db::ProcedureRegistry& registry) {
    registerDirectFilingProcedures(registry);
    registerForm1Procedures(registry);
    registerMaternityProcedures(registry);
}

}  // namespace directfiling
