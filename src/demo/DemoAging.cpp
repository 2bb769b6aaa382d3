// The demo's claims as the aging reports show them: unpaid claims of every age paid in part (one
// insurer receipt), most of the unpaid claims transmitted some days after their discharge (the
// rest still waiting), and O'BRIEN's latest claim among them.

#include <QDate>
#include <algorithm>
#include <array>

#include "DemoHospital.h"
#include "DemoText.h"
#include "platform/db/Connection.h"

namespace demo {

namespace {

// An in-patient claim's discharge, computed share and insurer bill line, as the aging reports
// read them.
const char* const kAgingUnpaidClaims =
    "SELECT C.IDNum, A.DcrDate, round(ifnull(C.MedRoomBoard, 0), 2), round(ifnull(C.MedDrug, 0), 2), "
    "round(ifnull(C.MedOthers, 0), 2), round(ifnull(C.MedOR, 0), 2) "
    "FROM Medicare.tbMedActual C JOIN Patient_Data.tbPatient A ON A.IDNum = C.IDNum "
    "JOIN Medicare.tbMedPatient H ON H.IDNum = C.IDNum "
    "WHERE A.DcrDate >= ?1 AND A.DcrDate < ?2 "
    "AND EXISTS (SELECT 1 FROM Billing.tbBillDailyBill B WHERE B.IDNum = C.IDNum AND B.RevenueID = 'SS') "
    "AND NOT EXISTS (SELECT 1 FROM Medicare.tbMedPayment P WHERE P.IDNum = C.IDNum) "
    "AND ifnull(C.MedRoomBoard, 0) + ifnull(C.MedDrug, 0) + ifnull(C.MedOthers, 0) + ifnull(C.MedOR, 0) > 0 ";

}  // namespace

// Works in two stages on computed claims whose insurer bill lines already exist: part payments
// under one receipt first, then the transmittals. The order matters, because the transmittal query
// passes over claims paid under another receipt but accepts those paid under this one, so a claim
// part-paid here can still be marked as sent. One employed member's claim is held back for
// writeDemoMorningTransmittal, which therefore belongs after this call.
long long writeDemoAging(db::Connection& conn, const DemoOptions& options) {
    const QString where = QStringLiteral("demo aging");
    const QDate today = options.today;
    // Ties the payment rows, the cash receipt and its bill line together, and is the one receipt
    // number the transmittal query below tolerates on a claim.
    const QString receipt = QStringLiteral("OR8100001");
    const QDate paidOn = today.addDays(-2);

    // O'BRIEN's latest unpaid claim, then up to three claims of each age column, are paid 40% of
    // their share with 2% tax withheld, under one receipt.
    const db::Recordset obrien = conn.query(
        QString::fromLatin1(kAgingUnpaidClaims) +
            QStringLiteral("AND EXISTS (SELECT 1 FROM Patient_Data.tbMaster M WHERE M.HospNum = A.HospNum "
                           "AND M.LastName = 'O''BRIEN') ORDER BY A.DcrDate DESC, C.IDNum LIMIT 1"),
        {isoDay(today.addDays(-364)), isoDay(today)}, where);
    // Whole rows of kAgingUnpaidClaims: column 0 is the claim, 1 its discharge and 2 to 5 the
    // room, drug, other and OR shares that the payment loop reads by position.
    std::vector<std::vector<db::Value>> toPay;
    if (!obrien.isEmpty()) toPay.push_back(obrien.row(0));
    // Youngest and oldest age in days since discharge, both inclusive.
    const std::array<std::pair<int, int>, 6> ages{
        {{0, 30}, {31, 60}, {61, 90}, {91, 180}, {181, 365}, {366, 1095}}};
    for (const auto& [youngest, oldest] : ages) {
        // The upper bound is exclusive, hence the 1: for ages 31 to 60 the discharge runs from
        // today less 60 days up to, but not including, today less 30. Neighbouring bands so never
        // share a claim, and a discharge at any hour of the last day still counts.
        const db::Recordset claims =
            conn.query(QString::fromLatin1(kAgingUnpaidClaims) + QStringLiteral("ORDER BY C.IDNum LIMIT 4"),
                       {isoDay(today.addDays(-oldest)), isoDay(today.addDays(1 - youngest))}, where);
        // No payment is written until every band has been read, so O'BRIEN's claim still looks
        // unpaid here and would be paid twice without this comparison.
        for (int r = 0; r < claims.recordCount() && r < 3; ++r)
            if (obrien.isEmpty() || claims.at(r, 0) != obrien.at(0, 0)) toPay.push_back(claims.row(r));
    }
    // Kept in whole centavos so that the receipt equals the sum of its claims' net payments
    // exactly.
    long long receiptCentavos = 0;
    long long lines = 0;
    for (const auto& claim : toPay) {
        std::array<long long, 4> split{};
        long long gross = 0;
        for (int k = 0; k < 4; ++k) {
            split[k] = std::llround(claim[2 + k].toDouble() * 40.0);  // 40% of the share, in centavos
            gross += split[k];
        }
        // Tax is taken once on the claim's gross, not per category. Shares of 1000, 500, 250 and 0
        // give 40000, 20000, 10000 and 0 centavos, a gross of 70000 and a tax of 1400, so 686.00
        // is paid and 14.00 withheld. The four category amounts add up to Amount plus Tax.
        const long long tax = std::llround(gross * 0.02);
        receiptCentavos += gross - tax;
        // PaymentOrder can be a fixed 1 because the claims were picked for having no payment yet.
        conn.execute(
            QStringLiteral(
                "INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, DatePaid, Tax, "
                "RoomBoardAmt, DrugAmt, OthersAmt, ORAmt, EmployeeID) VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, ?, "
                "'CLERK1')"),
            {claim[0], receipt, (gross - tax) / 100.0, isoDay(paidOn), tax / 100.0, split[0] / 100.0,
             split[1] / 100.0, split[2] / 100.0, split[3] / 100.0},
            where);
    }
    // With no claim to pay, neither the receipt nor its bill line is written and the function
    // returns 0.
    if (receiptCentavos > 0) {
        conn.execute(
            QStringLiteral("INSERT INTO Billing.tbCashORMaster (RefNum, TransDate, RevenueID, IDNum, Amount, "
                           "CheckAmount) VALUES (?1, ?2, 'CP', 'PHIC', ?3, ?3)"),
            {receipt, isoDay(paidOn), receiptCentavos / 100.0}, where);
        // Only this insert adds to the returned count; the payments and the cash receipt do not.
        lines += conn.execute(
            QStringLiteral(
                "INSERT INTO Billing.tbBillOPDailyOut (IDNum, TransDate, RefNum, RevenueID, Amount) "
                "VALUES ('PHIC', ?, ?, 'CP', ?)"),
            {isoDay(paidOn), receipt, receiptCentavos / 100.0}, where);
    }

    // Two of every three unpaid in-patient claims not yet transmitted go out 5 to 40 days after
    // their discharge (never after yesterday), numbered by their day; the third keeps waiting.
    conn.execute(
        QStringLiteral(
            "CREATE TEMP TABLE demo_aging_sent AS SELECT H.IDNum, min(datetime(date(A.DcrDate), '+' || "
            "(5 + CAST(H.IDNum AS INTEGER) % 36) || ' days', '+10 hours'), ?1) AS Sent "
            "FROM Medicare.tbMedPatient H JOIN Patient_Data.tbPatient A ON A.IDNum = H.IDNum "
            "WHERE ifnull(H.TagTransmittal, 0) = 0 AND H.TransDate IS NULL AND H.IDNum NOT GLOB '*[^0-9]*' "
            "AND CAST(H.IDNum AS INTEGER) % 3 <> 0 AND A.DcrDate < ?2 "
            "AND EXISTS (SELECT 1 FROM Billing.tbBillDailyBill B WHERE B.IDNum = H.IDNum AND B.RevenueID = "
            "'SS') "
            "AND NOT EXISTS (SELECT 1 FROM Medicare.tbMedPayment P WHERE P.IDNum = H.IDNum AND P.ORNumber <> "
            "?3) "
            // An employed member's claim of the last half year waits for its papers; it goes out
            // this morning (writeDemoMorningTransmittal).
            "AND H.IDNum IS NOT (SELECT W.IDNum FROM Medicare.tbMedPatient W JOIN Patient_Data.tbPatient D "
            "ON "
            "D.IDNum = W.IDNum WHERE ifnull(W.TagTransmittal, 0) = 0 AND W.TransDate IS NULL "
            "AND trim(ifnull(W.MemberType, '1')) = '1' AND D.DcrDate >= ?4 AND D.DcrDate < ?2 "
            "AND EXISTS (SELECT 1 FROM Billing.tbBillDailyBill B WHERE B.IDNum = W.IDNum AND B.RevenueID = "
            "'SS') "
            "AND NOT EXISTS (SELECT 1 FROM Medicare.tbMedPayment P WHERE P.IDNum = W.IDNum) "
            "ORDER BY D.DcrDate, W.IDNum LIMIT 1)"),
        {stampAtHour(today.addDays(-1), 10), isoDay(today.addDays(-5)), receipt, isoDay(today.addDays(-180))},
        where);
    // Date and number both come from the temporary table, so they agree, and claims sent on one
    // day share a number. Claim 1000 goes out 5 + 1000 % 36 = 33 days after discharge, unless that
    // falls later than yesterday at ten.
    conn.execute(
        QStringLiteral(
            "UPDATE Medicare.tbMedPatient SET TagTransmittal = 1, TransBatch = 1, BatchType = 'O', "
            "TransDate = (SELECT S.Sent FROM temp.demo_aging_sent S WHERE S.IDNum = tbMedPatient.IDNum), "
            "TransmittalNum = (SELECT strftime('%Y%m%d', S.Sent) || '-1I' FROM temp.demo_aging_sent S "
            "WHERE S.IDNum = tbMedPatient.IDNum) "
            "WHERE IDNum IN (SELECT IDNum FROM temp.demo_aging_sent)"),
        {}, where);
    // The table is created without a check for an existing one, so leaving it would make a second
    // run on the same connection fail.
    conn.execute(QStringLiteral("DROP TABLE temp.demo_aging_sent"), {}, where);

    return lines;
}

// Sends at most two waiting, wholly unpaid claims under today's number, which the earlier batches
// cannot have since they stop at yesterday. If none qualifies, nothing changes.
void writeDemoMorningTransmittal(db::Connection& conn, const DemoOptions& options) {
    const QString where = QStringLiteral("demo morning transmittal");
    const QDate today = options.today;
    // The member type comparison yields 1 or 0, so descending order puts employed members first, a
    // missing type counting as employed; the latest discharge then wins. Discharges run from 365
    // days ago up to, but not including, five days ago.
    conn.execute(
        QStringLiteral(
            "UPDATE Medicare.tbMedPatient SET TagTransmittal = 1, TransBatch = 1, BatchType = 'O', "
            "TransDate = ?1, TransmittalNum = strftime('%Y%m%d', ?1) || '-1I' "
            "WHERE IDNum IN (SELECT H.IDNum FROM Medicare.tbMedPatient H JOIN Patient_Data.tbPatient A "
            "ON A.IDNum = H.IDNum WHERE ifnull(H.TagTransmittal, 0) = 0 AND H.TransDate IS NULL "
            "AND H.IDNum NOT GLOB '*[^0-9]*' AND A.DcrDate >= ?2 AND A.DcrDate < ?3 "
            "AND EXISTS (SELECT 1 FROM Billing.tbBillDailyBill B WHERE B.IDNum = H.IDNum AND B.RevenueID = "
            "'SS') "
            "AND NOT EXISTS (SELECT 1 FROM Medicare.tbMedPayment P WHERE P.IDNum = H.IDNum) "
            "ORDER BY trim(ifnull(H.MemberType, '1')) = '1' DESC, A.DcrDate DESC, H.IDNum LIMIT 2)"),
        {stampAtHour(today, 9), isoDay(today.addDays(-365)), isoDay(today.addDays(-5))}, where);
}

}  // namespace demo
