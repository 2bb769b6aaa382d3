// The stored procedure behind the manual allocation window's item list.

#include "platform/db/Connection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/hospital/AdmissionNumber.h"
#include "procedures.h"
#include "shared/CompensableRows.h"

namespace computation {

namespace {

// (IdNum, user, revenue centre, package id): the claim's billed items of one revenue centre, one
// row per item code and location (the bill line's, else its revenue centre's), in the window's column order:
// the senior mark (drawn by the window), Code, Description, the amount allocated to the item so far,
// LocationID, the billed amount (the most that may be allocated), the discount base (the billed amount), a
// spare column, and the discount flags. The bill keeps no discount per item, so no item comes with one; the
// clerk marks it in the window. The slashing copy's rows of an item are no allocation. Allocations are the claim's, whoever stored them, so the user and
// the package do not narrow the list.
db::Recordset Medic_GetLoadRev(db::Connection& c, const db::Params& args) {
    const QString idNum = trimmedTextArg(args, 0);
    const bool inPatient = hospital::isAdmissionNumber(idNum);
    const QString location = QStringLiteral("ifnull(B.LocationID, ifnull(R.LocationID, ''))");
    return c.query(
        QStringLiteral(
            "SELECT '' AS Senior, ifnull(B.ItemID, '') AS Code, ifnull((SELECT I.Description FROM "
            "Build_File.tbcoChargeItem I WHERE I.RevenueID = B.RevenueID AND I.ItemCode = B.ItemID LIMIT 1), "
            "ifnull(B.ItemID, '')) AS Description, (SELECT ifnull(sum(D.Amount), 0) FROM "
            "Medicare.Medic_DumpCompensable D WHERE D.IDNum = ?1 AND D.RevenueID = B.RevenueID AND "
            "ifnull(D.Code, '') = ifnull(B.ItemID, '') AND ifnull(D.LocationID, '') = %2 AND %3) "
            "AS PHICAmount, %2 AS LocationID, ifnull(sum(B.Amount), 0) AS Amount, "
            "ifnull(sum(B.Amount), 0) AS DiscountBase, '' AS Spare, 'False' AS isSenior, "
            "'False' AS InitialSenior "
            "FROM Billing.%1 B LEFT JOIN Build_File.tbcoRevenueCode R ON R.RevenueID = B.RevenueID "
            "WHERE B.IDNum = ?1 AND B.RevenueID = ?2 GROUP BY ifnull(B.ItemID, ''), %2 "
            "ORDER BY Description, Code, LocationID")
            .arg(inPatient ? QStringLiteral("tbBillDailyBill") : QStringLiteral("tbBillOPDailyOut"), location,
                 shared::allocationRows(QStringLiteral("D"))),
        {idNum, trimmedTextArg(args, 2)}, QStringLiteral("Medic_GetLoadRev"));
}

}  // namespace

void registerAllocationProcedures(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("Medicare.Medic_GetLoadRev"), Medic_GetLoadRev);
}

}  // namespace computation
