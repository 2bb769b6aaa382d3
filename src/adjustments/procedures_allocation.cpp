// The stored procedures of the over-medication allowances and of the distribution of the
// insurer's amounts.

#include "AllocationProcedures.h"
#include "platform/db/Connection.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/hospital/UserSession.h"
#include "shared/AppContext.h"
#include "shared/CompensableRows.h"

namespace adjustments {

namespace {

// The short name of a benefit category, as the over-medication and distribution grids show it.
const char* const kCategoryText =
    "CASE %1 WHEN '1' THEN 'RB' WHEN '2' THEN 'DRUGS' WHEN '3' THEN 'XLO' WHEN '4' THEN 'OR' ELSE '' END";

// (IdNum, user, category '0' all or '1' to '4') for the allowances of one user's copy, or
// (IdNum) for the claim's copy whoever made it. Only the items kept for the insurer are listed:
// a cut item is asked nothing. Fields, read by position: 0 the row number's place, 1 RevenueID,
// 2 Code, 3 Description, 4 Quantity, 5 Amount, 6 the category's short name, 7 QtyAllowed,
// 8 AmountAllowed (the billed values while none were set), then with a user 9 RefNum; without
// one 9 LocationID, 10 the HMO mark "Y"/"N" and 11 RefNum. RefNum names the bill line, so that
// each grid row is saved into its own row of the copy.
db::Recordset Medic_LoadCompensable(db::Connection& c, const db::Params& a) {
    const QString where = QStringLiteral("Medic_LoadCompensable");
    const QString idNum = trimmedTextArg(a, 0);
    const QString columns =
        QStringLiteral(
            "SELECT '' AS Num, ifnull(K.RevenueID, '') AS RevenueID, ifnull(K.Code, '') AS Code, "
            "ifnull(K.Description, ifnull((SELECT I.Description FROM Build_File.tbcoChargeItem I WHERE "
            "I.RevenueID = K.RevenueID AND I.ItemCode = K.Code LIMIT 1), '')) AS Description, "
            "ifnull(K.Quantity, 0) AS Quantity, ifnull(K.Amount, 0) AS Amount, %1 AS MedType, "
            "ifnull(K.QtyAllowed, ifnull(K.Quantity, 0)) AS QtyAllowed, "
            "ifnull(K.AmountAllowed, ifnull(K.Amount, 0)) AS AmountAllowed, ")
            .arg(QString::fromLatin1(kCategoryText).arg(QStringLiteral("K.Position")));
    const QString order = QStringLiteral(" ORDER BY K.Position, K.RevenueID, Description, K.rowid");
    if (a.size() > 1) {
        const QString category = trimmedTextArg(a, 2);
        const bool all = category.isEmpty() || category == QLatin1String("0");
        return c.query(
            columns +
                QStringLiteral(
                    "ifnull(K.RefNum, '') AS RefNum FROM Medicare.Medic_DumpCompensable K "
                    "WHERE K.IDNum = ?1 AND K.UserID = ?2 AND ifnull(K.isCompensable, 0) = 0 AND ") +
                shared::slashingCopyRows(QStringLiteral("K")) +
                (all ? QString() : QStringLiteral(" AND K.Position = ?3")) + order,
            all ? db::Params{idNum, trimmedTextArg(a, 1)} : db::Params{idNum, trimmedTextArg(a, 1), category},
            where);
    }
    // One row per bill line: the latest copy row of the line, whoever made it.
    return c.query(
        columns +
            QStringLiteral("ifnull(K.LocationID, '') AS LocationID, "
                           "CASE WHEN ifnull(K.isHMO, 0) <> 0 THEN 'Y' ELSE 'N' END AS HMO, "
                           "ifnull(K.RefNum, '') AS RefNum FROM Medicare.Medic_DumpCompensable K "
                           "WHERE K.rowid IN (SELECT max(rowid) FROM Medicare.Medic_DumpCompensable "
                           "WHERE IDNum = ?1 AND %1 GROUP BY Code, RevenueID, RefNum) "
                           "AND ifnull(K.isCompensable, 0) = 0")
                .arg(shared::slashingCopyRows()) +
            order,
        {idNum}, where);
}

// The signed-in clerk, whose own slashing the insurer's amounts are spread over where he has one
// (where the hospital keeps one copy of the claim's items, that copy whoever made its lines); none
// where nobody is signed in.
QString distributingClerk() {
    const shared::AppContext& app = shared::app();
    return app.session ? app.session->EmployeeCode() : QString();
}

// (IdNum, category, selector): the claim's compensable items of the drug, others and operating
// room categories over which the insurer's amounts are spread; "" with selector "1" gives all
// three, "2", "3" or "4" one of them. Fields, read by position: 0 the row number's place,
// 1 RevenueID, 2 Code, 3 Description, 4 Quantity, 5 Amount, 6 RefNum (the bill line, so that
// each grid row is saved into its own item), 7 Position, 8 the insurer amount once distributed
// (empty before), 9 the category's short name. Items arrive by category, revenue centre and
// code.
db::Recordset Medic_GetCompensablePHIC(db::Connection& c, const db::Params& a) {
    const QString idNum = trimmedTextArg(a, 0);
    const QString category = trimmedTextArg(a, 1);
    const bool one =
        category == QLatin1String("2") || category == QLatin1String("3") || category == QLatin1String("4");
    const QString copyRow =
        QStringLiteral(
            "(SELECT %1 FROM Medicare.Medic_DumpCompensable K WHERE K.IDNum = C.IDNum AND "
            "K.Code = C.Code AND K.RevenueID = C.RevenueID AND "
            "ifnull(K.RefNum, '') = ifnull(C.RefNum, '') AND ") +
        shared::slashingCopyRows(QStringLiteral("K")) + QStringLiteral(" ORDER BY K.rowid DESC LIMIT 1)");
    return c.query(
        QStringLiteral(
            "SELECT '' AS Num, ifnull(C.RevenueID, '') AS RevenueID, ifnull(C.Code, '') AS Code, "
            "ifnull(%1, ifnull((SELECT I.Description FROM Build_File.tbcoChargeItem I WHERE I.RevenueID = "
            "C.RevenueID AND I.ItemCode = C.Code LIMIT 1), '')) AS Description, ifnull(%2, 0) AS Quantity, "
            "ifnull(C.Amount, 0) AS Amount, ifnull(C.RefNum, '') AS RefNum, C.Position AS Position, "
            "CASE WHEN ifnull(C.isDistribute, 0) <> 0 THEN C.PHICAmount END AS PHIC, %3 AS Type "
            "FROM Medicare.Medic_Compensable C WHERE C.IDNum = ?1 AND ifnull(C.IsCompensable, 0) = 0 AND "
            "C.Position IN ('2', '3', '4')%4 AND %5 ORDER BY C.Position, C.RevenueID, C.Code, C.RefNum, "
            "C.rowid")
            .arg(copyRow.arg(QStringLiteral("K.Description")), copyRow.arg(QStringLiteral("K.Quantity")),
                 QString::fromLatin1(kCategoryText).arg(QStringLiteral("C.Position")),
                 one ? QStringLiteral(" AND C.Position = ?2") : QString(),
                 shared::claimSlashingRows(QStringLiteral("C"), QStringLiteral("?1"), QStringLiteral("?3"))),
        {idNum, category, distributingClerk()}, QStringLiteral("Medic_GetCompensablePHIC"));
}

}  // namespace

void registerAllocationAdjustmentProcedures(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("Medicare.Medic_LoadCompensable"), Medic_LoadCompensable);
    registry.add(QStringLiteral("Medicare.Medic_GetCompensablePHIC"), Medic_GetCompensablePHIC);
}

}  // namespace adjustments
