// The demo's insurer payments as the payment windows show them: the insurer's share on the paid
// claims' bills (so that they are under, fully or over paid), the cashier's receipts the OR picker
// lists, a receipt with nothing booked yet and one paying a large batch, two equal payments of one
// claim, refunded and denied claims, and a paid claim without doctors.

#include <QDate>
#include <cmath>

#include "DemoHospital.h"
#include "DemoRandom.h"
#include "payments/PaymentRules.h"
#include "platform/db/Connection.h"
#include "shared/BillingLookups.h"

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

long long demoBillLines(db::Connection& conn) {
    return conn
        .query(QStringLiteral("SELECT (SELECT count(*) FROM Billing.tbBillDailyBill) + "
                              "(SELECT count(*) FROM Billing.tbBillOPDailyOut)"),
               {}, QStringLiteral("demo bill lines"))
        .at(0, 0)
        .toInt64();
}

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
    // Two of the claims paid 320.50 over their bills, where the claim's figures (a package, the
    // doctors' payments) still leave that much paid over it: the refund panel takes no more.
    const db::Recordset overPaid = conn.query(
        QStringLiteral("SELECT B.IDNum FROM Billing.tbBillDailyBill B WHERE B.RevenueID = 'SS' AND "
                       "(B.IDNum + ?) % 10 = 3 AND EXISTS (SELECT 1 FROM Medicare.tbMedPayment P WHERE "
                       "P.IDNum = B.IDNum) GROUP BY B.IDNum ORDER BY min(B.rowid)"),
        {salt}, where);
    for (int r = 0, refunds = 0; r < overPaid.recordCount() && refunds < 2; ++r) {
        const QString idNum = overPaid.at(r, 0).toText();
        if (!demoRefundFits(conn, idNum, 320.5)) continue;
        meanDemoRefund(conn,
                       {idNum, today.addDays(-20), 320.5, QStringLiteral("PCV-0'01"), QStringLiteral("DM 2024-07")});
        ++refunds;
    }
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
    const db::Recordset withoutDoctors = conn.query(
        QStringLiteral("SELECT P.IDNum FROM Medicare.tbMedPayment P WHERE P.ORNumber = ? ORDER BY P.rowid LIMIT 1"),
        {large}, where);
    if (!withoutDoctors.isEmpty()) takeDemoDoctorsOffClaim(conn, withoutDoctors.at(0, 0).toText(), where);
    return lines;
}

long long bookDemoReceiptsWithTheCashier(db::Connection& conn) {
    const QString where = QStringLiteral("demo receipts with the cashier");
    // Every window that posts a payment stores it with its split: a payment stored with none at all
    // is spread as the clerk's allocation spreads it, by the claim's computed share, else all on
    // room and board. A payment typed over a part of its split, as the batch entry stores one, is
    // kept as it is: the unallocated payments list is there for it.
    const db::Recordset unsplit = conn.query(
        QStringLiteral(
            "SELECT P.rowid, round(ifnull(P.Amount, 0) + ifnull(P.Tax, 0), 2), ifnull(C.MedRoomBoard, 0), "
            "ifnull(C.MedDrug, 0), ifnull(C.MedOthers, 0), ifnull(C.MedOR, 0) FROM Medicare.tbMedPayment P "
            "LEFT JOIN Medicare.tbMedActual C ON C.IDNum = P.IDNum WHERE abs(ifnull(P.RoomBoardAmt, 0)) + "
            "abs(ifnull(P.DrugAmt, 0)) + abs(ifnull(P.OthersAmt, 0)) + abs(ifnull(P.ORAmt, 0)) < 0.005 AND "
            "abs(ifnull(P.Amount, 0) + ifnull(P.Tax, 0)) >= 0.005"),
        {}, where);
    for (int r = 0; r < unsplit.recordCount(); ++r) {
        const qint64 whole = std::llround(unsplit.at(r, 1).toDouble() * 100);
        qint64 weights[4], total = 0;
        for (int k = 0; k < 4; ++k) total += weights[k] = std::llround(unsplit.at(r, 2 + k).toDouble() * 100);
        if (total <= 0) {
            weights[0] = total = 1;
            weights[1] = weights[2] = weights[3] = 0;
        }
        qint64 split[4], given = 0;
        int largest = 0;
        for (int k = 0; k < 4; ++k) {
            split[k] = weights[k] * whole / total;
            given += split[k];
            if (weights[k] > weights[largest]) largest = k;
        }
        split[largest] += whole - given;
        conn.execute(QStringLiteral("UPDATE Medicare.tbMedPayment SET RoomBoardAmt = ?, DrugAmt = ?, OthersAmt = ?, "
                                    "ORAmt = ? WHERE rowid = ?"),
                     {split[0] / 100.0, split[1] / 100.0, split[2] / 100.0, split[3] / 100.0, unsplit.at(r, 0)},
                     where);
    }
    // A receipt drawn on over two days: one doctor is paid the day after the hospital's posting of
    // his claim under the same receipt, as the doctors' window stores a later day.
    conn.execute(
        QStringLiteral(
            "UPDATE Medicare.tbMedDoctors SET DatePaid = datetime(date(DatePaid), '+1 day') WHERE rowid = "
            "(SELECT D.rowid FROM Medicare.tbMedDoctors D WHERE ifnull(D.Payment, 0) > 0 AND D.DatePaid IS NOT "
            "NULL AND date(D.DatePaid, '+1 day') <= (SELECT max(date(P.DatePaid)) FROM Medicare.tbMedPayment P) "
            "AND EXISTS (SELECT 1 FROM Medicare.tbMedPayment P WHERE P.IDNum = D.IDNum AND P.ORNumber = "
            "D.OrNumber AND date(P.DatePaid) = date(D.DatePaid)) ORDER BY D.DatePaid DESC, D.rowid LIMIT 1)"),
        {}, where);
    // A clerk posts only under a receipt the cashier has booked: a receipt the demo posted under
    // that the cashier lacks is booked on the day it was first drawn on, for what was drawn on it
    // (the postings less their tax and the doctors paid under it), and shown to the OR picker.
    conn.execute(QStringLiteral("DROP TABLE IF EXISTS temp.demo_booked"), {}, where);
    conn.execute(
        QStringLiteral(
            "CREATE TEMP TABLE demo_booked AS SELECT R.RefNum AS RefNum, min(R.Day) AS Day, "
            "round(sum(R.Drawn), 2) AS Amount FROM (SELECT trim(ORNumber) AS RefNum, DatePaid AS Day, "
            "ifnull(Amount, 0) AS Drawn FROM Medicare.tbMedPayment UNION ALL SELECT trim(OrNumber), DatePaid, "
            "ifnull(Payment, 0) FROM Medicare.tbMedDoctors WHERE ifnull(Payment, 0) <> 0) R "
            "WHERE ifnull(R.RefNum, '') <> '' AND NOT EXISTS (SELECT 1 FROM Billing.tbCashORMaster O WHERE "
            "trim(O.RefNum) = R.RefNum) AND NOT EXISTS (SELECT 1 FROM Billing.tbCashLumpSum L WHERE "
            "trim(L.RefNum) = R.RefNum) GROUP BY R.RefNum"),
        {}, where);
    conn.execute(
        QStringLiteral("INSERT INTO Billing.tbCashORMaster (RefNum, TransDate, RevenueID, IDNum, Amount, CheckAmount) "
                       "SELECT RefNum, Day, 'CP', 'PHIC', Amount, Amount FROM temp.demo_booked ORDER BY Day, RefNum"),
        {}, where);
    const long long lines = conn.execute(
        QStringLiteral("INSERT INTO Billing.tbBillOPDailyOut (IDNum, TransDate, RefNum, RevenueID, Amount) "
                       "SELECT 'PHIC', Day, RefNum, 'CP', Amount FROM temp.demo_booked ORDER BY Day, RefNum"),
        {}, where);
    conn.execute(QStringLiteral("DROP TABLE temp.demo_booked"), {}, where);
    return lines;
}

long long writeDemoLateInsurerShares(db::Connection& conn) {
    const QString where = QStringLiteral("demo insurer shares on the bills");
    // Each demo module chose how far a paid claim's payments stand from the insurer's share it
    // wrote on the bill (fully paid, short or over by some amount). Billing posts the computed
    // share, not the demo's own figure: the payments move by the same difference from the
    // computed share, each payment row scaled alike and the last centavo on the claim's last row.
    conn.execute(QStringLiteral("DROP TABLE IF EXISTS temp.demo_shares"), {}, where);
    conn.execute(
        QStringLiteral(
            "CREATE TEMP TABLE demo_shares AS SELECT C.IDNum, round(ifnull(C.MedRoomBoard, 0) + "
            "ifnull(C.MedDrug, 0) + ifnull(C.MedOthers, 0) + ifnull(C.MedOR, 0), 2) AS Computed, "
            "(SELECT round(sum(B.Amount), 2) FROM (SELECT IDNum, Amount FROM Billing.tbBillDailyBill WHERE "
            "RevenueID = 'SS' UNION ALL SELECT IDNum, Amount FROM Billing.tbBillOPDailyOut WHERE RevenueID = "
            "'SS') B WHERE B.IDNum = C.IDNum) AS Posted, "
            "(SELECT round(sum(ifnull(P.Amount, 0) + ifnull(P.Tax, 0)), 2) FROM Medicare.tbMedPayment P "
            "WHERE P.IDNum = C.IDNum) AS Paid FROM Medicare.tbMedActual C "
            "WHERE substr(C.IDNum, -1) <> 'D'"),
        {}, where);
    conn.execute(QStringLiteral("ALTER TABLE temp.demo_shares ADD COLUMN Target REAL"), {}, where);
    // Looked up by claim for every payment row.
    conn.execute(QStringLiteral("CREATE INDEX temp.demo_shares_claim ON demo_shares (IDNum)"), {}, where);
    conn.execute(
        QStringLiteral("UPDATE temp.demo_shares SET Target = CASE WHEN Computed + Paid - Posted > 0.5 "
                       "THEN round(Computed + Paid - Posted, 2) ELSE Computed END "
                       "WHERE Posted IS NOT NULL AND Paid > 0 AND Computed > 0"),
        {}, where);
    // The rows whose split adds up to their amount and tax keep it so.
    conn.execute(QStringLiteral("DROP TABLE IF EXISTS temp.demo_split_whole"), {}, where);
    conn.execute(
        QStringLiteral("CREATE TEMP TABLE demo_split_whole AS SELECT rowid AS Row FROM "
                       "Medicare.tbMedPayment WHERE abs(ifnull(RoomBoardAmt, 0) + ifnull(DrugAmt, 0) + "
                       "ifnull(OthersAmt, 0) + ifnull(ORAmt, 0) - ifnull(Amount, 0) - ifnull(Tax, 0)) "
                       "< 0.005"),
        {}, where);
    conn.execute(
        QStringLiteral(
            "UPDATE Medicare.tbMedPayment SET "
            "Amount = round(ifnull(Amount, 0) * (SELECT S.Target / S.Paid FROM temp.demo_shares S WHERE "
            "S.IDNum = tbMedPayment.IDNum), 2), "
            "Tax = round(ifnull(Tax, 0) * (SELECT S.Target / S.Paid FROM temp.demo_shares S WHERE "
            "S.IDNum = tbMedPayment.IDNum), 2), "
            "RoomBoardAmt = round(ifnull(RoomBoardAmt, 0) * (SELECT S.Target / S.Paid FROM temp.demo_shares "
            "S "
            "WHERE S.IDNum = tbMedPayment.IDNum), 2), "
            "DrugAmt = round(ifnull(DrugAmt, 0) * (SELECT S.Target / S.Paid FROM temp.demo_shares S WHERE "
            "S.IDNum = tbMedPayment.IDNum), 2), "
            "OthersAmt = round(ifnull(OthersAmt, 0) * (SELECT S.Target / S.Paid FROM temp.demo_shares S "
            "WHERE S.IDNum = tbMedPayment.IDNum), 2), "
            "ORAmt = round(ifnull(ORAmt, 0) * (SELECT S.Target / S.Paid FROM temp.demo_shares S WHERE "
            "S.IDNum = tbMedPayment.IDNum), 2) "
            "WHERE IDNum IN (SELECT IDNum FROM temp.demo_shares WHERE Target IS NOT NULL AND "
            "abs(Target - Paid) >= 0.005)"),
        {}, where);
    // The centavos lost to rounding go on the claim's last payment.
    conn.execute(
        QStringLiteral(
            "UPDATE Medicare.tbMedPayment SET Amount = round(Amount + (SELECT S.Target FROM temp.demo_shares "
            "S "
            "WHERE S.IDNum = tbMedPayment.IDNum) - (SELECT sum(ifnull(Q.Amount, 0) + ifnull(Q.Tax, 0)) FROM "
            "Medicare.tbMedPayment Q WHERE Q.IDNum = tbMedPayment.IDNum), 2) "
            "WHERE rowid IN (SELECT max(P.rowid) FROM Medicare.tbMedPayment P JOIN temp.demo_shares S ON "
            "S.IDNum = P.IDNum WHERE S.Target IS NOT NULL AND abs(S.Target - S.Paid) >= 0.005 GROUP BY "
            "P.IDNum)"),
        {}, where);
    // A split that added up keeps adding up: the centavos lost to rounding go on its largest part,
    // which they never take below nothing (a payment window refuses a negative part).
    const QString lost = QStringLiteral(
        "(ifnull(Amount, 0) + ifnull(Tax, 0) - ifnull(RoomBoardAmt, 0) - ifnull(DrugAmt, 0) - "
        "ifnull(OthersAmt, 0) - ifnull(ORAmt, 0))");
    const QString largest = QStringLiteral(
        "(CASE WHEN ifnull(RoomBoardAmt, 0) >= max(ifnull(DrugAmt, 0), ifnull(OthersAmt, 0), ifnull(ORAmt, 0)) "
        "THEN 0 WHEN ifnull(DrugAmt, 0) >= max(ifnull(OthersAmt, 0), ifnull(ORAmt, 0)) THEN 1 WHEN "
        "ifnull(OthersAmt, 0) >= ifnull(ORAmt, 0) THEN 2 ELSE 3 END)");
    const auto part = [&](const char* column, int k) {
        return QStringLiteral("%1 = CASE WHEN %2 = %3 THEN round(ifnull(%1, 0) + %4, 2) ELSE %1 END")
            .arg(QLatin1String(column), largest, QString::number(k), lost);
    };
    conn.execute(
        QStringLiteral("UPDATE Medicare.tbMedPayment SET %1, %2, %3, %4 "
                       "WHERE rowid IN (SELECT Row FROM temp.demo_split_whole) AND IDNum IN (SELECT IDNum "
                       "FROM temp.demo_shares WHERE Target IS NOT NULL AND abs(Target - Paid) >= 0.005)")
            .arg(part("RoomBoardAmt", 0), part("DrugAmt", 1), part("OthersAmt", 2), part("ORAmt", 3)),
        {}, where);
    conn.execute(QStringLiteral("DROP TABLE temp.demo_split_whole"), {}, where);
    conn.execute(QStringLiteral("DROP TABLE temp.demo_shares"), {}, where);
    // A doctor's fee the insurer paid is the fee claimed of it as the computation saved it (the
    // demo paid the fees before some computations were saved anew); the package claim paid today
    // keeps its own story (its receipt "OR-PKG-").
    conn.execute(
        QStringLiteral("UPDATE Medicare.tbMedDoctors SET Payment = MedicarePF, WTax = CASE WHEN WTax IS NULL "
                       "THEN NULL ELSE round(MedicarePF * 0.1, 2) END, Net = CASE WHEN Net IS NULL THEN "
                       "NULL ELSE round(MedicarePF - round(MedicarePF * 0.1, 2), 2) END "
                       "WHERE ifnull(Payment, 0) > 0 AND ifnull(MedicarePF, 0) > 0 AND "
                       "abs(Payment - MedicarePF) >= 0.005 AND ifnull(ORNumber, '') NOT LIKE 'OR-PKG-%'"),
        {}, where);
    // A receipt is worth at least what was posted under it: the payments' net amounts and the
    // doctors' fees paid under it; the cashier's copy on the out-patient bill follows.
    conn.execute(QStringLiteral("DROP TABLE IF EXISTS temp.demo_receipt_short"), {}, where);
    conn.execute(
        QStringLiteral(
            "CREATE TEMP TABLE demo_receipt_short AS SELECT R.RefNum, round((SELECT ifnull(sum(P.Amount), 0) "
            "FROM "
            "Medicare.tbMedPayment P WHERE P.ORNumber = R.RefNum) + (SELECT ifnull(sum(D.Payment), 0) FROM "
            "Medicare.tbMedDoctors D WHERE D.ORNumber = R.RefNum) - R.Amount, 2) AS Short FROM "
            "Billing.tbCashORMaster R WHERE R.RevenueID = 'CP'"),
        {}, where);
    conn.execute(QStringLiteral("DELETE FROM temp.demo_receipt_short WHERE Short <= 0"), {}, where);
    conn.execute(
        QStringLiteral("UPDATE Billing.tbCashORMaster SET Amount = round(Amount + (SELECT S.Short FROM "
                       "temp.demo_receipt_short S WHERE S.RefNum = tbCashORMaster.RefNum), 2), "
                       "CheckAmount = round(ifnull(CheckAmount, 0) + (SELECT S.Short FROM "
                       "temp.demo_receipt_short S WHERE S.RefNum = tbCashORMaster.RefNum), 2) "
                       "WHERE RevenueID = 'CP' AND RefNum IN (SELECT RefNum FROM temp.demo_receipt_short)"),
        {}, where);
    conn.execute(
        QStringLiteral("UPDATE Billing.tbBillOPDailyOut SET Amount = round(Amount + (SELECT S.Short FROM "
                       "temp.demo_receipt_short S WHERE S.RefNum = tbBillOPDailyOut.RefNum), 2) "
                       "WHERE rowid IN (SELECT max(B.rowid) FROM Billing.tbBillOPDailyOut B JOIN "
                       "temp.demo_receipt_short S ON S.RefNum = B.RefNum WHERE B.RevenueID = 'CP' "
                       "GROUP BY B.RefNum)"),
        {}, where);
    conn.execute(QStringLiteral("DROP TABLE temp.demo_receipt_short"), {}, where);

    // A claim header is what the claim entry's save writes: the patient's name and sex from his
    // file and the stay's admission and discharge, where the demo left them out.
    conn.execute(
        QStringLiteral(
            "UPDATE Medicare.tbMedPatient SET "
            "LastName = (SELECT M.LastName FROM Patient_Data.tbMaster M WHERE M.HospNum = S.HospNum), "
            "FirstName = (SELECT M.FirstName FROM Patient_Data.tbMaster M WHERE M.HospNum = S.HospNum), "
            "MiddleName = (SELECT M.MiddleName FROM Patient_Data.tbMaster M WHERE M.HospNum = S.HospNum), "
            "Sex = coalesce(Sex, (SELECT M.Sex FROM Patient_Data.tbMaster M WHERE M.HospNum = S.HospNum)) "
            "FROM (SELECT IDNum, HospNum FROM Patient_Data.tbPatient UNION ALL SELECT IDNum, HospNum FROM "
            "Patient_Data.tbOutPatient) S WHERE S.IDNum = tbMedPatient.IDNum AND "
            "trim(ifnull(tbMedPatient.LastName, '') || ifnull(tbMedPatient.FirstName, '')) = '' AND EXISTS "
            "(SELECT 1 FROM Patient_Data.tbMaster M WHERE M.HospNum = S.HospNum AND trim(ifnull(M.LastName, "
            "'')) <> '')"),
        {}, where);
    conn.execute(
        QStringLiteral(
            "UPDATE Medicare.tbMedPatient SET AdmDate = coalesce(tbMedPatient.AdmDate, S.AdmDate), "
            "DcrDate = coalesce(tbMedPatient.DcrDate, S.DcrDate) "
            "FROM (SELECT IDNum, AdmDate, DcrDate FROM Patient_Data.tbPatient UNION ALL SELECT IDNum, "
            "AdmDate, "
            "DcrDate FROM Patient_Data.tbOutPatient) S WHERE S.IDNum = tbMedPatient.IDNum AND "
            "(tbMedPatient.AdmDate IS NULL OR (tbMedPatient.DcrDate IS NULL AND S.DcrDate IS NOT NULL))"),
        {}, where);

    // A claim's stored amounts are its computation's, as the computation's save stores them (the
    // bill it was computed on and the two shares; what was bought outside stays as entered).
    conn.execute(
        QStringLiteral(
            "INSERT INTO Medicare.tbMedClaim (IDNum, ActualRoomBoard, ActualDrug, ActualOthers, ActualOR, "
            "HospitalClaimRoomBoard, HospitalClaimDrug, HospitalClaimOthers, HospitalClaimOR, "
            "PatientClaimRoomBoard, PatientClaimDrug, PatientClaimOthers, PatientClaimOR) "
            "SELECT IDNum, HBRoomBoard, HBDrug, HBOthers, HBOR, MedRoomBoard, MedDrug, MedOthers, MedOR, "
            "PatRoomBoard, PatDrug, PatOthers, PatOR FROM Medicare.tbMedActual WHERE 1 "
            "ON CONFLICT (IDNum) DO UPDATE SET "
            "ActualRoomBoard = coalesce(excluded.ActualRoomBoard, ActualRoomBoard), ActualDrug = "
            "coalesce(excluded.ActualDrug, ActualDrug), "
            "ActualOthers = coalesce(excluded.ActualOthers, ActualOthers), ActualOR = "
            "coalesce(excluded.ActualOR, ActualOR), "
            "HospitalClaimRoomBoard = excluded.HospitalClaimRoomBoard, HospitalClaimDrug = "
            "excluded.HospitalClaimDrug, HospitalClaimOthers = excluded.HospitalClaimOthers, "
            "HospitalClaimOR = excluded.HospitalClaimOR, PatientClaimRoomBoard = "
            "coalesce(excluded.PatientClaimRoomBoard, PatientClaimRoomBoard), "
            "PatientClaimDrug = coalesce(excluded.PatientClaimDrug, PatientClaimDrug), PatientClaimOthers = "
            "coalesce(excluded.PatientClaimOthers, PatientClaimOthers), "
            "PatientClaimOR = coalesce(excluded.PatientClaimOR, PatientClaimOR)"),
        {}, where);

    // Billing's stand-in posts the share of every computed claim the hospital files, as the
    // computation's save does; a claim the member files, or one without a computation, has none
    // on its bill.
    // The insurer pays the hospital only the claims the hospital files: a claim the demo paid
    // the hospital or any of its doctors for is the hospital's, so its computation and its header
    // say so (a member's claim's doctors are paid by the member, never through the hospital).
    const QString paidMembersClaims = QStringLiteral(
        "upper(trim(ifnull(A.isPTB, 'Y'))) = 'N' AND (EXISTS (SELECT 1 FROM Medicare.tbMedPayment P "
        "WHERE P.IDNum = A.IDNum) OR (substr(A.IDNum, -1) <> 'D' AND EXISTS (SELECT 1 FROM "
        "Medicare.tbMedDoctors PD WHERE PD.IDNum = A.IDNum AND ifnull(PD.Payment, 0) > 0)))");
    conn.execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET IsPTB = 0 WHERE IDNum IN (SELECT A.IDNum "
                                "FROM Medicare.tbMedActual A WHERE %1)")
                     .arg(paidMembersClaims),
                 {}, where);
    conn.execute(
        QStringLiteral("UPDATE Medicare.tbMedActual AS A SET isPTB = 'Y' WHERE %1").arg(paidMembersClaims),
        {}, where);
    const db::Recordset computed =
        conn.query(QStringLiteral("SELECT IDNum FROM Medicare.tbMedActual ORDER BY IDNum"), {}, where);
    const long long before = demoBillLines(conn);
    conn.execute(QStringLiteral("DELETE FROM Billing.tbBillDailyBill WHERE RevenueID = 'SS' AND IDNum NOT IN "
                                "(SELECT IDNum FROM Medicare.tbMedActual)"),
                 {}, where);
    conn.execute(
        QStringLiteral("DELETE FROM Billing.tbBillOPDailyOut WHERE RevenueID = 'SS' AND IDNum NOT IN "
                       "(SELECT IDNum FROM Medicare.tbMedActual)"),
        {}, where);
    for (int r = 0; r < computed.recordCount(); ++r)
        shared::PostInsurerShareToBill(conn, computed.at(r, 0).toText());
    return demoBillLines(conn) - before;
}

void writeDemoDoctorFees(db::Connection& conn) {
    const QString where = QStringLiteral("demo doctors' fees");
    const db::Recordset paid = conn.query(
        QStringLiteral(
            "SELECT D.rowid, ifnull(D.Payment, 0), ifnull((SELECT ifnull(C.TaxWithheld, 0) FROM "
            "Build_File.tbcoDoctor C WHERE C.DoctorID = D.DocCode), 0) FROM Medicare.tbMedDoctors D "
            "WHERE ifnull(D.Payment, 0) > 0"),
        {}, where);
    db::Transaction t(conn);
    for (int r = 0; r < paid.recordCount(); ++r) {
        const double rate = paid.at(r, 2).toDouble();
        const shared::Money net =
            payments::doctorNet(shared::Money::fromPesos(paid.at(r, 1).toDouble()), rate);
        conn.execute(QStringLiteral("UPDATE Medicare.tbMedDoctors SET WTax = ?, Net = ? WHERE rowid = ?"),
                     {rate, net.pesos(), paid.at(r, 0)}, where);
    }
    t.commit();
}

}  // namespace demo
