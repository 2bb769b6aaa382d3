// The demo's insurer payments as the payment windows show them: the insurer's share on the paid
// claims' bills (so that they are under, fully or over paid), the cashier's receipts the OR picker
// lists, a receipt with nothing booked yet and one paying a large batch, two equal payments of one
// claim, refunded and denied claims, and a paid claim without doctors.

#include <QDate>

#include "DemoHospital.h"
#include "DemoRandom.h"
#include "platform/db/Connection.h"

namespace demo {

namespace {

QString paymentsDay(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd 00:00:00")); }

// Posts the whole computed share of each discharged in-patient claim that `condition` (over the
// computation C) keeps and whose bill has no insurer's share yet, on its discharge; answers the
// bill lines posted.
long long postComputedInsurerShares(db::Connection& conn, const QString& condition, const QString& where) {
    return conn.execute(
        QStringLiteral("INSERT INTO Billing.tbBillDailyBill (IDNum, TransDate, RefNum, RevenueID, Amount) "
                       "SELECT C.IDNum, A.DcrDate, 'SS-' || C.IDNum, 'SS', "
                       "round(ifnull(C.MedRoomBoard, 0) + ifnull(C.MedDrug, 0) + ifnull(C.MedOthers, 0) + "
                       "ifnull(C.MedOR, 0), 2) "
                       "FROM Medicare.tbMedActual C JOIN Patient_Data.tbPatient A ON A.IDNum = C.IDNum "
                       "WHERE A.DcrDate IS NOT NULL AND ifnull(C.MedRoomBoard, 0) + ifnull(C.MedDrug, 0) + "
                       "ifnull(C.MedOthers, 0) + ifnull(C.MedOR, 0) > 0 "
                       "AND NOT EXISTS (SELECT 1 FROM Billing.tbBillDailyBill B WHERE B.IDNum = C.IDNum AND "
                       "B.RevenueID = 'SS') ") +
            condition,
        {}, where);
}

}  // namespace

long long writeDemoPayments(db::Connection& conn, const DemoOptions& options) {
    Rng rng(options.seed + 12101u);
    const QString where = QStringLiteral("demo payments");
    auto run = [&](const QString& sql, const db::Params& params = {}) {
        return conn.execute(sql, params, where);
    };
    const int salt = rng.between(1, 97);
    long long lines = 0;

    // The insurer's share posted to each paid in-patient claim's bill: most claims were paid in
    // full, some are still short and a few were paid more than claimed.
    lines +=
        run(QStringLiteral(
                "INSERT INTO Billing.tbBillDailyBill (IDNum, TransDate, RefNum, RevenueID, Amount) "
                "SELECT P.IDNum, A.DcrDate, 'SS-' || P.IDNum, 'SS', "
                "round(sum(ifnull(P.Amount, 0) + ifnull(P.Tax, 0)) + CASE (P.IDNum + ?1) % 10 "
                "WHEN 0 THEN 1500 WHEN 1 THEN 250.75 WHEN 2 THEN 980.40 WHEN 3 THEN -320.50 ELSE 0 END, 2) "
                "FROM Medicare.tbMedPayment P JOIN Patient_Data.tbPatient A ON A.IDNum = P.IDNum "
                "GROUP BY P.IDNum"),
            {salt});
    // Computed claims not paid yet: their whole computed share is due.
    lines += postComputedInsurerShares(conn,
                                       QStringLiteral("AND NOT EXISTS (SELECT 1 FROM Medicare.tbMedPayment "
                                                      "P WHERE P.IDNum = C.IDNum)"),
                                       where);

    const QDate today = options.today;
    // A receipt with nothing booked under it yet, received today, so that the OR picker shows it
    // when it opens; and one that paid a large batch of claims.
    const QString open = QStringLiteral("OR8000001");
    const QString large = QStringLiteral("OR8000002");
    run(QStringLiteral(
            "INSERT INTO Billing.tbCashORMaster (RefNum, TransDate, RevenueID, IDNum, Amount, CheckAmount) "
            "VALUES (?, ?, 'CP', 'PHIC', 250000, 250000)"),
        {open, paymentsDay(today)});
    const db::Recordset unpaid = conn.query(
        QStringLiteral(
            "SELECT C.IDNum, ifnull(C.MedRoomBoard, 0), ifnull(C.MedDrug, 0), ifnull(C.MedOthers, 0), "
            "ifnull(C.MedOR, 0) FROM Medicare.tbMedActual C JOIN Patient_Data.tbPatient A ON "
            "A.IDNum = C.IDNum WHERE A.DcrDate IS NOT NULL AND NOT EXISTS (SELECT 1 FROM "
            "Medicare.tbMedPayment P WHERE P.IDNum = C.IDNum) AND ifnull(C.MedRoomBoard, 0) > 0 "
            "ORDER BY A.DcrDate, C.IDNum LIMIT 60"),
        {}, where);
    double largeTotal = 0;
    const QDate largeDay = today.addDays(-7);
    for (int r = 0; r < unpaid.recordCount(); ++r) {
        const double split[4] = {unpaid.at(r, 1).toDouble(), unpaid.at(r, 2).toDouble(),
                                 unpaid.at(r, 3).toDouble(), unpaid.at(r, 4).toDouble()};
        const double gross = split[0] + split[1] + split[2] + split[3];
        const double tax = Rng::cents(gross * 0.02);
        largeTotal += Rng::cents(gross - tax);
        run(QStringLiteral(
                "INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, DatePaid, Tax, "
                "RoomBoardAmt, DrugAmt, OthersAmt, ORAmt, EmployeeID) "
                "VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, ?, 'CLERK1')"),
            {unpaid.at(r, 0), large, Rng::cents(gross - tax), paymentsDay(largeDay), tax, split[0], split[1],
             split[2], split[3]});
    }
    run(QStringLiteral(
            "INSERT INTO Billing.tbCashORMaster (RefNum, TransDate, RevenueID, IDNum, Amount, CheckAmount) "
            "VALUES (?, ?, 'CP', 'PHIC', ?, ?)"),
        {large, paymentsDay(largeDay), Rng::cents(largeTotal + 5000), Rng::cents(largeTotal + 5000)});

    // A claim paid twice the same amount under one receipt.
    const long long copied =
        run(QStringLiteral(
                "INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, DatePaid, Tax, "
                "RoomBoardAmt, "
                "DrugAmt, OthersAmt, ORAmt, APVNum, EmployeeID) "
                "SELECT IDNum, ORNumber, 2, Amount, DatePaid, Tax, RoomBoardAmt, DrugAmt, OthersAmt, ORAmt, "
                "APVNum, "
                "EmployeeID FROM Medicare.tbMedPayment WHERE ORNumber NOT IN (?, ?) AND PaymentOrder = 1 "
                "AND IDNum GLOB '*[0-9]' ORDER BY rowid LIMIT 1 OFFSET 3"),
            {open, large});
    // The receipt was worth both.
    if (copied == 1)
        run(QStringLiteral(
            "UPDATE Billing.tbCashORMaster SET Amount = Amount + (SELECT Amount FROM Medicare.tbMedPayment "
            "WHERE rowid = last_insert_rowid()), CheckAmount = CheckAmount + (SELECT Amount FROM "
            "Medicare.tbMedPayment WHERE rowid = last_insert_rowid()) WHERE RefNum = (SELECT ORNumber FROM "
            "Medicare.tbMedPayment WHERE rowid = last_insert_rowid())"));

    // The cashier's receipts as the OR picker reads them, under the insurer's account codes; one
    // receipt was booked half under each of two accounts.
    lines += run(QStringLiteral(
        "INSERT INTO Billing.tbBillOPDailyOut (IDNum, TransDate, RefNum, RevenueID, Amount) "
        "SELECT CASE IDNum WHEN 'PHIC-GSI' THEN 'PHGS' WHEN 'PHIC-OWW' THEN 'PHOW' ELSE 'PHIC' END, "
        "TransDate, RefNum, 'CP', Amount FROM Billing.tbCashORMaster WHERE RevenueID = 'CP' ORDER BY rowid"));
    const db::Recordset split = conn.query(
        QStringLiteral(
            "SELECT rowid, Amount FROM Billing.tbBillOPDailyOut WHERE RevenueID = 'CP' AND IDNum = 'PHIC' "
            "AND RefNum NOT IN (?, ?) ORDER BY TransDate DESC LIMIT 1"),
        {open, large}, where);
    if (!split.isEmpty()) {
        const double half = Rng::cents(split.at(0, 1).toDouble() / 2);
        run(QStringLiteral("UPDATE Billing.tbBillOPDailyOut SET Amount = ? WHERE rowid = ?"),
            {Rng::cents(split.at(0, 1).toDouble() - half), split.at(0, 0)});
        lines += run(QStringLiteral(
                         "INSERT INTO Billing.tbBillOPDailyOut (IDNum, TransDate, RefNum, RevenueID, Amount) "
                         "SELECT 'PHGS', TransDate, RefNum, 'CP', ? FROM Billing.tbBillOPDailyOut "
                         "WHERE rowid = ?"),
                     {half, split.at(0, 0)});
    }

    // Over-paid claims refunded, and claims the insurer denied, with their stories.
    run(QStringLiteral(
            "UPDATE Medicare.tbMedPatient SET isRefunded = 1, RefundDate = ?, TotalRefunded = 320.5, "
            "VoucherNum = 'PCV-0''01', DebitMemo = 'DM 2024-07', DoctorRefunded = 0 WHERE IDNum IN ("
            "SELECT IDNum FROM Billing.tbBillDailyBill WHERE RevenueID = 'SS' AND (IDNum + ?) % 10 = 3 LIMIT "
            "2)"),
        {paymentsDay(today.addDays(-20)), salt});
    const db::Recordset denied = conn.query(
        QStringLiteral("SELECT M.IDNum FROM Medicare.tbMedPatient M JOIN Patient_Data.tbPatient A ON "
                       "A.IDNum = M.IDNum WHERE A.DcrDate IS NOT NULL AND NOT EXISTS (SELECT 1 FROM "
                       "Medicare.tbMedPayment P WHERE P.IDNum = M.IDNum) ORDER BY A.DcrDate LIMIT 3"),
        {}, where);
    const char* reasons[] = {"Member's contributions not qualified", "Claim filed beyond the 60 days' period",
                             "Patient's confinement not compensable"};
    for (int r = 0; r < denied.recordCount(); ++r) {
        run(QStringLiteral(
                "UPDATE Medicare.tbMedPatient SET isDenied = 1, DeniedBy = 'CLERK1', DeniedDate = ? "
                "WHERE IDNum = ?"),
            {paymentsDay(today.addDays(-30)), denied.at(r, 0)});
        run(QStringLiteral(
                "INSERT INTO Medicare.tbMedDenied (IDNum, DateDenied, ReasonDenied, DateAppealMain, "
                "DateApproved, DateDeniedMain, ReasonDeniedMain, UserID, DateSaved) "
                "VALUES (?, ?, ?, ?, NULL, NULL, NULL, 'CLERK1', ?)"),
            {denied.at(r, 0), paymentsDay(today.addDays(-40)), QString::fromLatin1(reasons[r]),
             r == 0 ? db::Value(paymentsDay(today.addDays(-25))) : db::Value(),
             paymentsDay(today.addDays(-30))});
    }

    // A paid claim without doctors.
    run(QStringLiteral(
            "DELETE FROM Medicare.tbMedDoctors WHERE IDNum = (SELECT P.IDNum FROM Medicare.tbMedPayment P "
            "WHERE P.ORNumber = ? ORDER BY P.rowid LIMIT 1)"),
        {large});
    return lines;
}

long long writeDemoLateInsurerShares(db::Connection& conn) {
    return postComputedInsurerShares(conn, {}, QStringLiteral("demo late insurer shares"));
}

}  // namespace demo
