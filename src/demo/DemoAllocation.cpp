// The demo's allocations over the computed claims: the examinations the billing lists with the
// insurer's class, package amounts allocated by hand to a few claims' items, capped allowances
// and HMO marks in the slashing copies, and claims whose insurer amounts were distributed over
// their items.

#include "DemoHospital.h"
#include "DemoRandom.h"
#include "adjustments/over_medication_store.h"
#include "adjustments/procedures.h"
#include "platform/db/ClaimPeople.h"
#include "platform/db/Connection.h"
#include "platform/hospital/BillCategory.h"

namespace demo {

void writeDemoAllocation(db::Connection& conn, const DemoOptions& options) {
    Rng rng(options.seed + 10103u);
    const QString where = QStringLiteral("demo allocation");
    auto run = [&](const QString& sql, const db::Params& params = {}) { conn.execute(sql, params, where); };
    const int salt = rng.between(1, 97);

    // Every bill line is written now: the computed claims take what the program saves for them.
    writeComputedShares(conn);

    // The examinations of the radiology and the emergency room, one of them paid with a fee.
    run(QStringLiteral(
            "INSERT OR IGNORE INTO Billing.tbBillExamListing (ItemID, RevenueID, Description, "
            "NM_MedicareType) "
            "SELECT ItemID, RevenueID, ItemID, CASE WHEN (min(rowid) + ?) % 2 = 0 THEN '4' ELSE '3' END "
            "FROM Billing.tbBillDailyBill WHERE RevenueID IN ('XR', 'ER') AND ItemID IS NOT NULL "
            "GROUP BY RevenueID, ItemID"),
        {salt});

    // Package claims whose package amount went to their items by hand: half of each item outside
    // drugs, supplies, laboratory, fees and room, for the clerk who computed the claim.
    run(QStringLiteral(
            "INSERT INTO Medicare.Medic_DumpCompensable (IDNum, RevenueID, Code, LocationID, Amount, "
            "Quantity, UserID) SELECT B.IDNum, B.RevenueID, ifnull(B.ItemID, ''), "
            "ifnull(B.LocationID, ifnull(R.LocationID, '')), round(sum(B.Amount) / 2, 2), 0, A.UserID "
            "FROM Medicare.tbMedActual A JOIN Billing.tbBillDailyBill B ON B.IDNum = A.IDNum "
            "JOIN Build_File.tbcoRevenueCode R ON R.RevenueID = B.RevenueID "
            "WHERE {caseRate} AND (A.rowid + ?) % 37 = 0 AND B.Amount > 0 AND "
            "ifnull(R.LGRP, '') NOT IN ('D', 'S', 'L', 'F') AND B.RevenueID <> 'RA' "
            "AND NOT EXISTS (SELECT 1 FROM Medicare.Medic_DumpCompensable K WHERE K.IDNum = A.IDNum) "
            "GROUP BY B.IDNum, B.RevenueID, B.ItemID, ifnull(B.LocationID, ifnull(R.LocationID, ''))")
            .replace(QLatin1String("{caseRate}"), db::packageChosenSql(QStringLiteral("A.PackageID"))),
        {salt});

    // Over-medication in the slashing copies: some drug lines allowed one less than billed, pro
    // rata, each in its clerk's own copy as the over-medication window saves it; and a few marked
    // as HMO items.
    const db::Recordset overMedicated = conn.query(
        QStringLiteral("SELECT IDNum, UserID, Code, RevenueID, ifnull(RefNum, ''), Quantity - 1, "
                       "round(Amount / Quantity * (Quantity - 1), 2), ifnull(QtyAllowed, 0), "
                       "ifnull(AmountAllowed, 0) FROM Medicare.Medic_DumpCompensable WHERE RefNum IS NOT NULL AND "
                       "Position = '2' AND Quantity > 1 AND ifnull(isCompensable, 0) = 0 AND (rowid + ?) % 6 = 0 "
                       "ORDER BY IDNum, UserID, rowid"),
        {salt}, where);
    withTheProgramsStores(conn, [&] {
        for (int r = 0; r < overMedicated.recordCount();) {
            const QString idNum = overMedicated.at(r, 0).toText();
            const QString userId = overMedicated.at(r, 1).toText();
            std::vector<adjustments::overmedication::AllowanceRow> rows;
            for (; r < overMedicated.recordCount() && overMedicated.at(r, 0).toText() == idNum &&
                   overMedicated.at(r, 1).toText() == userId;
                 ++r) {
                adjustments::overmedication::AllowanceRow row;
                row.code = overMedicated.at(r, 2).toText();
                row.revenueId = overMedicated.at(r, 3).toText();
                row.refNum = overMedicated.at(r, 4).toText();
                row.quantity = overMedicated.at(r, 5).toDouble();
                row.amount = overMedicated.at(r, 6).toDouble();
                row.loadedQuantity = overMedicated.at(r, 7).toDouble();
                row.loadedAmount = overMedicated.at(r, 8).toDouble();
                rows.push_back(row);
            }
            adjustments::overmedication::saveUserAllowances(idNum, userId, rows);
        }
    });
    // The HMO marks, where the hospital's slashing design has them: only its by-department
    // over-medication window marks an item, for every copy of the bill line, keeping the line's
    // allowances. Elsewhere no clerk can mark one.
    const bool marksHmo =
        conn.query(QStringLiteral("SELECT trim(ifnull(SlashingForm, '')) FROM Medicare.tbMedHospital LIMIT 1"), {},
                   where)
            .at(0, 0)
            .toText() == QLatin1String("2");
    if (marksHmo) {
        const db::Recordset marked = conn.query(
            QStringLiteral("SELECT IDNum, Code, RevenueID, ifnull(RefNum, ''), ifnull(LocationID, ''), "
                           "ifnull(QtyAllowed, 0), ifnull(AmountAllowed, 0), ifnull(isHMO, 0) FROM "
                           "Medicare.Medic_DumpCompensable WHERE RefNum IS NOT NULL AND (rowid + ?) % 29 = 0 "
                           "ORDER BY IDNum, rowid"),
            {salt}, where);
        withTheProgramsStores(conn, [&] {
            for (int r = 0; r < marked.recordCount();) {
                const QString idNum = marked.at(r, 0).toText();
                std::vector<adjustments::overmedication::AllowanceRow> rows;
                for (; r < marked.recordCount() && marked.at(r, 0).toText() == idNum; ++r) {
                    adjustments::overmedication::AllowanceRow row;
                    row.code = marked.at(r, 1).toText();
                    row.revenueId = marked.at(r, 2).toText();
                    row.refNum = marked.at(r, 3).toText();
                    row.locationId = marked.at(r, 4).toText();
                    row.quantity = row.loadedQuantity = marked.at(r, 5).toDouble();
                    row.amount = row.loadedAmount = marked.at(r, 6).toDouble();
                    row.hmo = true;
                    row.loadedHmo = marked.at(r, 7).toInt() != 0;
                    rows.push_back(row);
                }
                adjustments::overmedication::saveClaimAllowances(idNum, rows);
            }
        });
    }
    // The clerk saved his slashing after the allowances, as the slashing window saves it: the items
    // the insurer is asked for are those his copy allows, so that confirming it again moves nothing.
    {
        db::ProcedureRegistry procedures;
        adjustments::registerAdjustmentProcedures(procedures);
        const db::ProcedureRegistry::Procedure* save =
            procedures.find(QStringLiteral("Medicare.Medic_AutoComputeCompensable"));
        const db::Recordset allowed = conn.query(
            QStringLiteral("SELECT DISTINCT IDNum, UserID FROM Medicare.Medic_DumpCompensable WHERE RefNum IS "
                           "NOT NULL AND ifnull(isCompensable, 0) = 0 AND QtyAllowed < Quantity ORDER BY IDNum"),
            {}, where);
        for (int r = 0; r < allowed.recordCount(); ++r) {
            const QString idNum = allowed.at(r, 0).toText();
            run(QStringLiteral("DELETE FROM Medicare.Medic_Compensable WHERE IDNum = ?"), {idNum});
            (*save)(conn, {idNum, allowed.at(r, 1).toText()});
        }
    }

    // Claims distributed before: their items taken again from the bill, line by line, and each
    // category's insurer share spread over them in their order, as the distribution window does.
    const QString picked = QStringLiteral(
        "SELECT IDNum FROM Medicare.tbMedActual WHERE substr(IDNum, -1) BETWEEN '0' AND '9' AND "
        "(rowid + ?) % 17 = 0");
    run(QStringLiteral("DELETE FROM Medicare.Medic_Compensable WHERE IDNum IN (%1)").arg(picked), {salt});
    run(QStringLiteral(
            "INSERT INTO Medicare.Medic_Compensable (IDNum, RevenueID, Code, Position, IsCompensable, "
            "isDistribute, Amount, UserID, RefNum, LocationID) SELECT B.IDNum, B.RevenueID, B.ItemID, %1, 0, "
            "1, "
            "B.Amount, A.UserID, B.RefNum, B.LocationID FROM Medicare.tbMedActual A JOIN "
            "Billing.tbBillDailyBill B "
            "ON B.IDNum = A.IDNum JOIN Build_File.tbcoRevenueCode R ON R.RevenueID = B.RevenueID "
            "WHERE A.IDNum IN (%2) AND (%1) IS NOT NULL AND B.Amount > 0")
            .arg(hospital::billCategoryOfCentreSql(), picked),
        {salt});
    const db::Recordset distributed = conn.query(picked + QStringLiteral(" ORDER BY rowid"), {salt}, where);
    QStringList idNums;
    for (int r = 0; r < distributed.recordCount(); ++r) idNums << distributed.at(r, 0).toText();
    distributeDemoShares(conn, idNums);
}

}  // namespace demo
