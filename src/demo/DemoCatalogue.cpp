// The demo's rows for the report catalogue at the dialogs' default dates. The report dialogs open
// on today, so three claims discharged today are paid today under one receipt: one in part, one in
// full and one above its claim, all of employed members. The payment-status lists of the day then
// have a row of each kind.
//
// Five more admissions of employed members go home today, for the lists of the day's discharges:
// one paid in full on a personal account, three on a company's account (paid in part, above the
// claim and in full; the excess refunded today), and one denied. The four paid claims were
// transmitted today; and one out-patient's visits are marked radiotherapy.

#include <algorithm>
#include <stdexcept>

#include "DemoHospital.h"
#include "DemoRandom.h"
#include "DemoText.h"
#include "platform/db/Connection.h"

namespace demo {

namespace {

// One of the day's own claims: how it is paid and whose account it is charged to.
struct CatalogueDayClaim {
    double paidShare;  // of the insurer's share; 0: not paid
    bool company;
    bool denied;
    int days;
    double drugs, labs;
};

// An insurer payment of a claim under a receipt, by category (room and board, drugs, others,
// operating room), with 2 % tax withheld from it, as the payment window posts it; answers what
// the receipt paid for it.
double demoCataloguePayment(db::Connection& conn, const db::Value& idNum, const QString& receipt,
                            const QDate& day, const double (&split)[4], const QString& where) {
    const double gross = split[0] + split[1] + split[2] + split[3];
    const double tax = Rng::cents(gross * 0.02);
    const double net = Rng::cents(gross - tax);
    conn.execute(QStringLiteral("INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, "
                                "DatePaid, Tax, RoomBoardAmt, DrugAmt, OthersAmt, ORAmt, EmployeeID) "
                                "VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, ?, 'CLERK1')"),
                 {idNum, receipt, net, isoDay(day), tax, split[0], split[1], split[2], split[3]}, where);
    return net;
}

}  // namespace

void writeDemoCatalogue(db::Connection& conn, const DemoOptions& options) {
    const QString where = QStringLiteral("demo catalogue rows");
    const QDate today = options.today;
    const QString receipt = QStringLiteral("OR-TODAY-01");
    // The computed claims of the day's discharges that have no payment yet.
    const db::Recordset claims = conn.query(
        QStringLiteral(
            "SELECT C.IDNum, ifnull(C.MedRoomBoard, 0), ifnull(C.MedDrug, 0), ifnull(C.MedOthers, 0), "
            "ifnull(C.MedOR, 0) FROM Medicare.tbMedActual C JOIN Patient_Data.tbPatient A ON A.IDNum = "
            "C.IDNum "
            "WHERE A.DcrDate >= ? AND A.DcrDate < ? AND NOT EXISTS (SELECT 1 FROM Medicare.tbMedPayment P "
            "WHERE P.IDNum = C.IDNum) AND ifnull(C.MedRoomBoard, 0) + ifnull(C.MedDrug, 0) + "
            "ifnull(C.MedOthers, 0) + ifnull(C.MedOR, 0) > 0 ORDER BY C.IDNum LIMIT 3"),
        {isoDay(today), isoDay(today.addDays(1))}, where);
    // Half the claim, all of it, and a tenth above it.
    const double shares[] = {0.5, 1.0, 1.1};
    double total = 0;
    for (int r = 0; r < claims.recordCount(); ++r) {
        // Employed members' claims, the member type the lists open on, whichever claims went home;
        // the admission's membership category says the same (a member stays a member).
        conn.execute(QStringLiteral("UPDATE Medicare.tbMedPatient SET MemberType = '1' WHERE IDNum = ?"),
                     {claims.at(r, 0)}, where);
        conn.execute(
            QStringLiteral("UPDATE Patient_Data.tbPatient SET MedicareType = CASE WHEN ifnull((SELECT "
                           "T.Member FROM Medicare.tbAdmPHICTable T WHERE T.PHICCode = MedicareType), "
                           "0) = 1 THEN 'EPM' ELSE 'EPD' END WHERE IDNum = ?"),
            {claims.at(r, 0)}, where);
        double split[4];
        for (int k = 0; k < 4; ++k) split[k] = Rng::cents(claims.at(r, k + 1).toDouble() * shares[r]);
        total += demoCataloguePayment(conn, claims.at(r, 0), receipt, today, split, where);
    }
    if (claims.isEmpty()) return;
    conn.execute(
        QStringLiteral("INSERT INTO Billing.tbCashORMaster (RefNum, TransDate, RevenueID, IDNum, Amount, "
                       "CheckAmount) VALUES (?, ?, 'CP', 'PHIC', ?, ?)"),
        {receipt, isoDay(today), Rng::cents(total), Rng::cents(total)}, where);
}

long long writeDemoCatalogueDay(db::Connection& conn, const DemoOptions& options) {
    const QString where = QStringLiteral("demo catalogue day");
    const QDate today = options.today;
    const auto run = [&](const QString& sql, const db::Params& params) {
        return conn.execute(sql, params, where);
    };
    const CatalogueDayClaim kinds[kCatalogueAdmissions] = {
        {1.0, false, false, 3, 2108.18, 1250.00}, {0.6, true, false, 4, 3562.40, 2100.00},
        {1.15, true, false, 5, 1781.53, 900.00},  {1.0, true, false, 3, 1054.09, 650.00},
        {0, false, true, 4, 2812.75, 1500.00},
    };
    // Patients without a stay of the last year come first, so that no one's days used this year
    // grow; and of those, the ones whose older stays no older claim recalls; O'BRIEN, whose claims
    // other reports show, last.
    const db::Recordset patients = conn.query(
        QStringLiteral(
            "SELECT m.HospNum FROM Patient_Data.tbMaster m ORDER BY ifnull(m.LastName, '') = 'O''BRIEN', "
            "EXISTS (SELECT 1 FROM Patient_Data.tbPatient p WHERE p.HospNum = m.HospNum AND "
            "(p.DcrDate IS NULL OR p.DcrDate >= ?1)) OR EXISTS (SELECT 1 FROM Patient_Data.tbOutPatient o "
            "WHERE o.HospNum = m.HospNum AND o.AdmDate >= ?1), EXISTS (SELECT 1 FROM Patient_Data.tbPatient "
            "p WHERE p.HospNum = m.HospNum AND p.AdmDate < ?2), m.HospNum LIMIT ?3"),
        {isoDay(today.addYears(-1)), isoDay(today.addYears(-3)), kCatalogueAdmissions}, where);
    const db::Recordset doctor = conn.query(
        QStringLiteral("SELECT DoctorID FROM Build_File.tbcoDoctor ORDER BY DoctorID LIMIT 1"), {}, where);
    if (patients.isEmpty() || doctor.isEmpty())
        throw std::runtime_error("the demo's patients and doctors come before the day's claims");
    // The electric cooperative charges its employees' confinements to its account.
    const QString company = QStringLiteral("CO0101");
    const qint64 first =
        conn.query(QStringLiteral(
                       "SELECT ifnull(max(CAST(IDNum AS INTEGER)), 0) + 1 FROM Patient_Data.tbPatient"),
                   {}, where)
            .at(0, 0)
            .toInt64();
    // The day's transmittal takes the next index of the day.
    const QString index =
        conn.query(
                QStringLiteral("SELECT CAST(ifnull(max(CAST(IndexNumber AS INTEGER)), 0) + 1 AS TEXT) FROM "
                               "Medicare.tbMedPatient WHERE ifnull(IndexNumber, '') <> '' AND TransDate >= ? "
                               "AND TransDate < ?"),
                {isoDay(today), isoDay(today.addDays(1))}, where)
            .at(0, 0)
            .toText();
    const QString receipt = QStringLiteral("OR-TODAY-02");
    const QString transmittal = QStringLiteral("T") + today.toString(QStringLiteral("yyMMdd"));
    long long lines = 0;
    double receiptTotal = 0;
    for (int i = 0; i < kCatalogueAdmissions; ++i) {
        const CatalogueDayClaim& k = kinds[i];
        const QString idNum = QString::number(first + i);
        const QString hospNum = patients.at(i % patients.recordCount(), 0).toText();
        const QString admitted = stampAt(today.addDays(-k.days), 8 * 3600 + 25 * 60 * i);
        const QString discharged = stampAt(today, 12 * 3600 + 20 * 60 * i);
        const QString billed = stampAt(today, 11 * 3600 + 20 * 60 * i);
        run(QStringLiteral(
                "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID, AccountNum, "
                "MedicareType, Condition, AttendingDoctor1, IsHemodialysis, IsChemo, IsRadiotherapy, "
                "BillingDate) "
                "VALUES (?, ?, ?, ?, ?, ?, 'EPM', '1', ?, 0, 0, 0, ?)"),
            {idNum, hospNum, admitted, discharged, QStringLiteral("WARD-%1").arg(214 + 2 * i),
             k.company ? db::Value(company) : db::Value(), doctor.at(0, 0), billed});
        // The hospital bill: the ward by the day, drugs and the laboratory; the insurer's share
        // of it is the claim.
        const double room = 600.0 * k.days;
        const double share[4] = {Rng::cents(room * 0.75), Rng::cents(k.drugs * 0.6), Rng::cents(k.labs * 0.7),
                                 0};
        const double claim = share[0] + share[1] + share[2];
        const struct {
            const char* revenue;
            const char* item;
            double quantity, amount;
        } bill[] = {{"RA", "WARD", double(k.days), room},
                    {"PH", "10520", 2, k.drugs},
                    {"LB", "202", 2, k.labs},
                    {"SS", "", 0, claim}};
        for (const auto& line : bill) {
            const QString revenue = QLatin1String(line.revenue);
            lines += run(
                QStringLiteral("INSERT INTO Billing.tbBillDailyBill (IDNum, TransDate, RefNum, RevenueID, "
                               "ItemID, Quantity, Amount) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {idNum, revenue == QLatin1String("SS") ? discharged : billed,
                 revenue + QLatin1Char('-') + idNum, revenue,
                 *line.item ? db::Value(QLatin1String(line.item)) : db::Value(),
                 line.quantity > 0 ? db::Value(line.quantity) : db::Value(), Rng::cents(line.amount)});
        }
        // The claim, filed with the member's own number; the paid ones went in today's
        // transmittal, the denied one was refused on the member's contributions at discharge.
        const bool paid = k.paidShare > 0;
        run(QStringLiteral(
                "INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, DcrDate, MemberNumber, MemberType, "
                "UserID, "
                "DateSaved, isFiled, isForm2Printed, Form2Printed, TagTransmittal, TransDate, TransBatch, "
                "BatchType, TransmittalNum, IndexNumber, isDenied, DeniedBy, DeniedDate) "
                "VALUES (?, ?, ?, ?, '1', 'CLERK1', ?, 1, 1, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {idNum, hospNum, discharged, QStringLiteral("0141%1").arg(first + i, 8, 10, QLatin1Char('0')),
             billed, paid ? 1 : 0, paid ? db::Value(stampAt(today, 16 * 3600)) : db::Value(),
             paid ? db::Value(1) : db::Value(), paid ? db::Value(QStringLiteral("O")) : db::Value(),
             paid ? db::Value(transmittal) : db::Value(), paid ? db::Value(index) : db::Value(),
             k.denied ? 1 : 0, k.denied ? db::Value(QStringLiteral("CLERK1")) : db::Value(),
             k.denied ? db::Value(isoDay(today)) : db::Value()});
        run(QStringLiteral("INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, "
                           "MedOR, HBRoomBoard, "
                           "HBDrug, HBOthers, HBOR, PatRoomBoard, PatDrug, PatOthers, PatOR, UserID, "
                           "ComputedDate, PackageID, "
                           "PatientType, HospNum) VALUES (?, ?, ?, ?, 0, ?, ?, ?, 0, ?, ?, ?, 0, 'CLERK1', "
                           "?, 1, '1', ?)"),
            {idNum, share[0], share[1], share[2], room, k.drugs, k.labs, Rng::cents(room - share[0]),
             Rng::cents(k.drugs - share[1]), Rng::cents(k.labs - share[2]), billed, hospNum});
        if (k.denied) {
            run(QStringLiteral(
                    "INSERT INTO Medicare.tbMedDenied (IDNum, DateDenied, ReasonDenied, UserID, DateSaved) "
                    "VALUES (?, ?, 'Member''s contributions not qualified', 'CLERK1', ?)"),
                {idNum, isoDay(today), isoDay(today)});
            continue;
        }
        // The transmittal's stage of the claim's quality objective, under the clerk's name.
        run(QStringLiteral(
                "INSERT INTO Medicare.tbMedQualityObjective (IDNum, UserName, Stage, MemberNumber, "
                "StageDate) SELECT H.IDNum, (SELECT trim(ifnull(U.FirstName, '') || ' ' || "
                "ifnull(U.LastName, '')) FROM Password.tbPasswordMaster U WHERE U.EmployeeID = "
                "'CLERK1'), 'Transmittal', H.MemberNumber, ? FROM Medicare.tbMedPatient H WHERE "
                "H.IDNum = ?"),
            {isoDay(today), idNum});
        // The payment, spread over the categories as the claim is.
        double split[4];
        for (int c = 0; c < 4; ++c) split[c] = Rng::cents(share[c] * k.paidShare);
        const double gross = split[0] + split[1] + split[2] + split[3];
        receiptTotal += demoCataloguePayment(conn, idNum, receipt, today, split, where);
        // What was paid above the claim went back to the insurer the same day.
        if (gross > claim)
            meanDemoRefund(conn, {idNum, today, Rng::cents(gross - claim), QStringLiteral("PCV-") + idNum,
                                  QStringLiteral("DM ") + today.toString(QStringLiteral("yyyy-MM"))});
    }
    run(QStringLiteral("INSERT INTO Billing.tbCashORMaster (RefNum, TransDate, RevenueID, IDNum, Amount, "
                       "CheckAmount) VALUES (?, ?, 'CP', 'PHIC', ?, ?)"),
        {receipt, isoDay(today), Rng::cents(receiptTotal), Rng::cents(receiptTotal)});

    // A patient under radiotherapy: the visits of the last year of an out-patient without another
    // treatment marked, the one with the most of them over the shortest time (a course).
    run(QStringLiteral(
            "UPDATE Patient_Data.tbOutPatient SET IsRadiotherapy = 1 WHERE ifnull(ERNum, '') = '' AND "
            "AdmDate >= ?1 "
            "AND HospNum = (SELECT o.HospNum FROM Patient_Data.tbOutPatient o WHERE o.AdmDate >= ?1 AND "
            "ifnull(o.ERNum, '') = '' AND NOT EXISTS (SELECT 1 FROM Patient_Data.tbOutPatient x WHERE "
            "x.HospNum = "
            "o.HospNum AND (x.IsHemodialysis = 1 OR x.IsChemo = 1 OR x.IsRadiotherapy = 1)) GROUP BY "
            "o.HospNum "
            "ORDER BY count(*) DESC, julianday(max(o.AdmDate)) - julianday(min(o.AdmDate)), o.HospNum LIMIT "
            "1)"),
        {isoDay(today.addYears(-1))});
    return lines;
}

}  // namespace demo
