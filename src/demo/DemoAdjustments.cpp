// The demo's charge-item adjustments: where each bill line was billed (the pharmacy's lines at
// location '20'), the slashing copies of some computed claims with a few lines cut and their
// compensable items rebuilt from them, the charge lines of the claims computed with a package,
// the case types the pharmacy confirmed, and endorsed out-patient registrations, one of them open
// for adjustment.

#include "DemoHospital.h"
#include "DemoRandom.h"
#include "platform/db/ClaimPeople.h"
#include "platform/db/Connection.h"
#include "platform/hospital/BillCategory.h"

namespace demo {

void writeDemoAdjustments(db::Connection& conn, const DemoOptions& options) {
    Rng rng(options.seed + 9090u);
    const QString where = QStringLiteral("demo adjustments");
    auto run = [&](const QString& sql, const db::Params& params = {}) { conn.execute(sql, params, where); };
    const int salt = rng.between(1, 97);
    const QString category = hospital::billCategoryOfCentreSql();

    for (const char* bill : {"tbBillDailyBill", "tbBillOPDailyOut"})
        run(QStringLiteral(
                "UPDATE Billing.%1 SET LocationID = CASE WHEN RevenueID = 'PH' THEN '20' WHEN RevenueID "
                "IN ('RA', 'OR') THEN '10' ELSE '30' END")
                .arg(QLatin1String(bill)));

    // Slashing copies of every fifth computed admission, made by the clerk who computed it a day
    // after the bill; about one drug or supply line in nine cut.
    run(QStringLiteral(
            "CREATE TEMP TABLE demo_slashed AS SELECT IDNum, UserID, ComputedDate FROM Medicare.tbMedActual "
            "WHERE substr(IDNum, -1) BETWEEN '0' AND '9' AND (rowid + ?) % 5 = 0"),
        {salt});
    run(QStringLiteral(
            "INSERT INTO Medicare.Medic_DumpCompensable (IDNum, RevenueID, Code, LocationID, Amount, "
            "Quantity, UserID, "
            "RefNum, isCompensable, QtyAllowed, AmountAllowed, isHMO, SlashedDate, Description, Position, "
            "CaseType, "
            "MedType, BillDate) "
            "SELECT IDNum, RevenueID, ItemID, LocationID, Amount, Quantity, UserID, RefNum, cut, "
            "CASE WHEN cut = 1 THEN 0 ELSE Quantity END, CASE WHEN cut = 1 THEN 0 ELSE Amount END, 0, "
            "Slashed, "
            "Description, Position, 'O', '1', TransDate FROM ("
            " SELECT B.IDNum, B.RevenueID, ifnull(B.ItemID, '') AS ItemID, B.LocationID, B.Amount, "
            "B.Quantity, "
            " S.UserID, ifnull(B.RefNum, '') AS RefNum, ifnull(S.ComputedDate, B.TransDate) AS Slashed, "
            " B.TransDate, %1 AS Position, ifnull((SELECT I.Description FROM Build_File.tbcoChargeItem I "
            " WHERE I.RevenueID = B.RevenueID AND I.ItemCode = B.ItemID LIMIT 1), R.ItemName) AS "
            "Description, "
            " CASE WHEN (%1) IN ('2', '3') AND (B.rowid + ?) % 9 = 0 THEN 1 ELSE 0 END AS cut "
            " FROM demo_slashed S JOIN Billing.tbBillDailyBill B ON B.IDNum = S.IDNum "
            " JOIN Build_File.tbcoRevenueCode R ON R.RevenueID = B.RevenueID WHERE (%1) IS NOT NULL)")
            .arg(category),
        {salt});
    run(QStringLiteral(
        "DELETE FROM Medicare.Medic_Compensable WHERE IDNum IN (SELECT IDNum FROM demo_slashed)"));
    run(QStringLiteral(
        "INSERT INTO Medicare.Medic_Compensable (IDNum, RevenueID, Code, Position, IsCompensable, "
        "isDistribute, "
        "Amount, UserID, RefNum, LocationID) SELECT IDNum, RevenueID, Code, Position, isCompensable, 0, "
        "CASE WHEN isCompensable = 0 THEN AmountAllowed ELSE Amount END, UserID, RefNum, LocationID "
        "FROM Medicare.Medic_DumpCompensable WHERE IDNum IN (SELECT IDNum FROM demo_slashed)"));
    run(QStringLiteral("DROP TABLE demo_slashed"));

    // The charge lines of the claims computed with a package.
    run(QStringLiteral(
            "INSERT INTO Medicare.medic_dumptable (IDNum, RevenueID, Code, Position, Quantity, Amount, "
            "RefNum, LocationID, UserID) "
            "SELECT B.IDNum, B.RevenueID, B.ItemID, %1, B.Quantity, B.Amount, B.RefNum, B.LocationID, "
            "A.UserID FROM Medicare.tbMedActual A JOIN Billing.tbBillDailyBill B ON B.IDNum = A.IDNum "
            "JOIN Build_File.tbcoRevenueCode R ON R.RevenueID = B.RevenueID "
            "WHERE %2 AND (%1) IS NOT NULL")
            .arg(category, db::packageChosenSql(QStringLiteral("A.PackageID"))));

    // Case types the pharmacy confirmed on a few claims.
    run(QStringLiteral(
            "INSERT OR IGNORE INTO Medicare.tbMedPatientCase (IDNum, CaseType, UpdateDate) "
            "SELECT IDNum, substr('OICD', 1 + (rowid + ?) % 4, 1), AdmDate FROM Patient_Data.tbPatient "
            "WHERE (rowid + ?) % 17 = 0"),
        {salt, salt});

    // Endorsed out-patient registrations without a computation; the first of them is open for
    // adjustment again.
    run(QStringLiteral(
            "UPDATE Patient_Data.tbOutPatient SET InvoiceNumber = 'OPINV-' || printf('%07d', rowid), "
            "isAdjust = 0 WHERE DcrDate IS NOT NULL AND IDNum IN (SELECT IDNum FROM Medicare.tbMedPatient) "
            "AND IDNum NOT IN (SELECT IDNum FROM Medicare.tbMedActual) AND (rowid + ?) % 3 = 0"),
        {salt});
    run(QStringLiteral(
        "UPDATE Patient_Data.tbOutPatient SET isAdjust = 1 WHERE rowid = (SELECT min(rowid) FROM "
        "Patient_Data.tbOutPatient WHERE InvoiceNumber LIKE 'OPINV-%')"));
}

}  // namespace demo
