// The demo's rows for the reports of report window 2 that its dialogs open on today: an employed
// member's case-rate confinement discharged this morning, its eClaims tracking number fetched and
// the insurer's payment posted today above the package; another member's claim, home since
// last week, transmitted today and not yet received by the insurer; and this morning's
// hemodialysis session of a patient who comes back for it, with the machine fee and the
// doctor's fee claimed. Every row is the demo's own, beside the options' count, so no claim
// another report relies on changes.

#include <algorithm>
#include <array>
#include <stdexcept>

#include "DemoHospital.h"
#include "DemoText.h"
#include "computation/ComputationRules.h"
#include "platform/db/Connection.h"
#include "platform/hospital/BillCategory.h"

namespace demo {

namespace {

// An eClaims tracking number as the insurer gives it (stored without its dashes): the year, then
// ten digits, here made from the claim's number so that the same demo gives the same numbers.
QString view2TrackingNumber(const QDate& day, const QString& idNum, int salt) {
    const qulonglong n = idNum.toULongLong() * 7919ULL + static_cast<qulonglong>(salt) * 104729ULL;
    return QString::asprintf("%02d%05llu%05llu", day.year() % 100, n % 100000ULL, (n / 7ULL) % 100000ULL);
}

}  // namespace

long long writeDemoCatalogueView2(db::Connection& conn, const DemoOptions& options) {
    const QString where = QStringLiteral("demo report window 2 rows of today");
    const auto run = [&](const QString& sql, const db::Params& params) { conn.execute(sql, params, where); };
    const auto query = [&](const QString& sql, const db::Params& params) {
        return conn.query(sql, params, where);
    };
    const QDate today = options.today;

    // Two employed members who come back after a year or more without a confinement (so no
    // patient's days used this year change), their member numbers and memberships as their last
    // claim had them; a small demo without such members takes its first patients.
    db::Recordset members = query(
        QStringLiteral(
            "SELECT r.HospNum, m.MemberNumber, p.MedicareType FROM Patient_Data.tbMaster r "
            "JOIN Medicare.tbMedPatient m ON m.HospNum = r.HospNum "
            "JOIN Patient_Data.tbPatient p ON p.IDNum = m.IDNum "
            "WHERE ifnull(m.MemberType, '1') = '1' AND ifnull(m.MemberNumber, '') <> '' "
            "AND r.LastName NOT IN ('O''BRIEN', ?1) AND NOT EXISTS (SELECT 1 FROM Patient_Data.tbPatient x "
            "WHERE x.HospNum = r.HospNum AND (x.DcrDate IS NULL OR x.AdmDate >= ?2)) "
            "AND p.AdmDate = (SELECT max(y.AdmDate) FROM Patient_Data.tbPatient y "
            "WHERE y.HospNum = r.HospNum) "
            "GROUP BY r.HospNum ORDER BY r.HospNum LIMIT 2"),
        {text("PEÑA"), isoDay(today.addYears(-1))});
    if (members.recordCount() < 2)
        members =
            query(QStringLiteral("SELECT HospNum, ifnull(SSSGSIS, '') AS MemberNumber, NULL AS MedicareType "
                                 "FROM Patient_Data.tbMaster ORDER BY HospNum LIMIT 2"),
                  {});
    const db::Recordset membership = query(
        QStringLiteral(
            "SELECT PHICCode FROM Medicare.tbAdmPHICTable WHERE status = '1' ORDER BY Sequence, PHICCode "
            "LIMIT 1"),
        {});
    const db::Recordset package =
        query(QStringLiteral(
                  "SELECT PackageID, Amount FROM Medicare.tbMedPackage WHERE PackageID > 1 AND Amount > 0 "
                  "AND CaseType = 1 AND Package NOT IN ('HEMODIALYSIS', 'CHEMOTHERAPY', 'RADIOTHERAPY') "
                  "ORDER BY PackageID LIMIT 1"),
              {});
    const db::Recordset doctors =
        query(QStringLiteral("SELECT DoctorID FROM Build_File.tbcoDoctor ORDER BY DoctorID LIMIT 2"), {});
    if (members.isEmpty() || membership.isEmpty() || package.isEmpty() || doctors.isEmpty())
        throw std::runtime_error("the demo's patients, member types, packages and doctors come first");
    const auto member = [&](int i, const char* column) {
        return members.at(std::min(i, members.recordCount() - 1), QString::fromLatin1(column));
    };
    const auto memberCode = [&](int i) {
        const db::Value code = member(i, "MedicareType");
        return code.isNull() || code.toText().isEmpty() ? membership.at(0, 0) : code;
    };
    const QString attending = doctors.at(0, 0).toText();
    const QString surgeon = doctors.at(doctors.recordCount() - 1, 0).toText();

    const qlonglong next =
        query(QStringLiteral("SELECT ifnull(max(CAST(IDNum AS INTEGER)), 0) + 1 FROM Patient_Data.tbPatient"),
              {})
            .at(0, 0)
            .toInt64();
    const QString paidToday = QString::number(next);
    const QString sentToday = QString::number(next + 1);

    // The two confinements: the case-rate one admitted three days ago and home this morning, the
    // other from nine days ago to last week's discharge. They never overlap, even for one patient.
    const struct {
        QString idNum;
        int member;
        QDate in, out;
        int inHour, outSeconds;
        const char* room;
    } stays[] = {{paidToday, 0, today.addDays(-3), today, 8, 8 * 3600 + 30 * 60, "312-A"},
                 {sentToday, 1, today.addDays(-9), today.addDays(-5), 14, 10 * 3600, "208-B"}};
    for (const auto& s : stays) {
        run(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID, "
                           "MedicareType, Condition, AttendingDoctor1) VALUES (?, ?, ?, ?, ?, ?, '1', ?)"),
            {s.idNum, member(s.member, "HospNum"), stampAtHour(s.in, s.inHour), stampAt(s.out, s.outSeconds),
             QString::fromLatin1(s.room), memberCode(s.member), attending});
    }

    // A computed claim as the computation saves it: the hospital bill, the insurer's share and the
    // patient's, by room and board, drugs, others and operating room; and a doctor's fee claimed.
    using Amounts = std::array<double, 4>;
    const auto computed = [&](const QString& idNum, const QString& hospNum, const Amounts& bill,
                              const Amounts& insurer, const QString& at, const db::Value& packageId) {
        db::Params p{idNum, hospNum};
        for (int k = 0; k < 4; ++k) p.push_back(bill[k]);
        for (int k = 0; k < 4; ++k) p.push_back(insurer[k]);
        for (int k = 0; k < 4; ++k) p.push_back(qRound64((bill[k] - insurer[k]) * 100.0) / 100.0);
        p.insert(p.end(), {at, packageId});
        run(QStringLiteral(
                "INSERT INTO Medicare.tbMedActual (IDNum, HospNum, HBRoomBoard, HBDrug, HBOthers, "
                "HBOR, MedRoomBoard, MedDrug, MedOthers, MedOR, PatRoomBoard, PatDrug, PatOthers, "
                "PatOR, UserID, ComputedDate, PackageID, CaseType, PackageIDSecondary, "
                "FirstMultiplier, SecondMultiplier, isPTB, isCataract, OperationType, "
                "LateSubmission, PatientType, FirstICDRVS) "
                "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, 'CLERK1', ?15, ?16, "
                "'O', 1, 1, "
                "1, 'Y', 0, '', '1', CASE WHEN ?1 GLOB '*[^0-9]' THEN '2' ELSE '1' END, "
                // A case rate is stored with the code the clerk found it by, as the save asks.
                "CASE WHEN EXISTS (SELECT 1 FROM Medicare.tbMedPackage K WHERE K.PackageID = ?16 AND "
                "K.isACR = 1) THEN coalesce((SELECT I.ICDCode FROM Medicare.tbMed_MedicalCaseRates I WHERE "
                "I.PackageID = ?16 ORDER BY I.rowid LIMIT 1), (SELECT R.RVSCode FROM "
                "Medicare.tbMed_Procedures R "
                "WHERE R.PackageID = ?16 ORDER BY R.rowid LIMIT 1), '') ELSE '' END)"),
            p);
    };
    const auto doctorsFee = [&](const QString& idNum, const QString& doctor, double actual, double insurer) {
        run(QStringLiteral(
                "INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ActualPF, MedicarePF) "
                "VALUES (?, ?, 'P', ?, ?)"),
            {idNum, doctor, actual, insurer});
    };

    // The case-rate claim: the package less the doctor's fee is the hospital's share, the member's
    // tracking number fetched at the entry window, Form II printed.
    // Its bill: the package's hospital share (seven tenths of it) and more; the share lies on the
    // rows as the case-rate windows lay it.
    const double packageAmount = package.at(0, QStringLiteral("Amount")).toDouble();
    const Amounts billed{packageAmount * 0.35 + 1850, packageAmount * 0.25 + 2430.50,
                         packageAmount * 0.10 + 960, 0};
    const std::vector<double> rows = demoCaseRateRows(conn, std::vector<double>(billed.begin(), billed.end()),
                                                      package.at(0, QStringLiteral("PackageID")));
    Amounts share{};
    for (std::size_t k = 0; k < share.size(); ++k) share[k] = rows[k];
    run(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberNumber, MemberType, UserID, "
                       "DateSaved, isFiled, TrackingNumber, isForm2Printed, Form2Printed) "
                       "VALUES (?, ?, ?, '1', 'CLERK1', ?, 1, ?, 1, '1')"),
        {paidToday, member(0, "HospNum"), member(0, "MemberNumber"), stampAtHour(today.addDays(-3), 15),
         view2TrackingNumber(today, paidToday, 1)});
    computed(paidToday, member(0, "HospNum").toText(), billed, share, stampAt(today, 8 * 3600),
             package.at(0, QStringLiteral("PackageID")));
    doctorsFee(paidToday, attending, packageAmount * 0.40, packageAmount * 0.30);

    // Paid today, under a receipt of its own: the whole package and 4 % more, 2 % tax withheld;
    // the hospital's share as the insurer's payment spread over the categories as the hospital
    // claimed them, the doctor's share as his fee paid under the same receipt.
    const double claimed = share[0] + share[1] + share[2] + share[3];
    const double gross = qRound64(claimed * 104.0) / 100.0;
    const double tax = qRound64(gross * 2.0) / 100.0;
    double split[4];
    for (int k = 0; k < 4; ++k) split[k] = qRound64(gross * share[k] / claimed * 100.0) / 100.0;
    split[0] = qRound64((gross - split[1] - split[2] - split[3]) * 100.0) / 100.0;
    const double doctorGross = qRound64((packageAmount - claimed) * 104.0) / 100.0;
    const double doctorTax = qRound64(doctorGross * 2.0) / 100.0;
    const QString receipt = QStringLiteral("OR-PKG-") + paidToday;
    run(QStringLiteral(
            "INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, DatePaid, Tax, "
            "RoomBoardAmt, DrugAmt, OthersAmt, ORAmt, APVNum, EmployeeID) "
            "VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, 'CLERK1')"),
        {paidToday, receipt, gross - tax, isoDay(today), tax, split[0], split[1], split[2], split[3],
         QStringLiteral("APV-") + paidToday});
    run(QStringLiteral("UPDATE Medicare.tbMedDoctors SET ORNumber = ?, Payment = ?, WTax = ?, Net = ?, "
                       "DatePaid = ? WHERE IDNum = ?"),
        {receipt, doctorGross, doctorTax, doctorGross - doctorTax, isoDay(today), paidToday});
    run(QStringLiteral("INSERT INTO Billing.tbCashORMaster (RefNum, TransDate, RevenueID, IDNum, Amount, "
                       "CheckAmount) VALUES (?, ?, 'CP', 'PHIC', ?, ?)"),
        {receipt, isoDay(today), gross - tax + doctorGross, gross - tax + doctorGross});
    // Its bill lines, a line of each category on the discharge. Billing's stand-in posts the
    // computed share on its bill with every other claim's (writeDemoLateInsurerShares).
    const long long lines = conn.execute(
        QStringLiteral(
            "INSERT INTO Billing.tbBillDailyBill (IDNum, TransDate, RefNum, RevenueID, ItemID, "
            "Quantity, Amount, LocationID) VALUES (?1, ?2, 'RA' || ?1, 'RA', 'WARD', 3, ?3, '10'), "
            "(?1, ?2, 'PH' || ?1, 'PH', '10102', 1, ?4, '20'), "
            "(?1, ?2, 'LB' || ?1, 'LB', '201', 1, ?5, '30')"),
        {paidToday, stampAt(today, 8 * 3600), billed[0], billed[1], billed[2]}, where);
    // Slashed by the clerk who computed it: every line eligible.
    const auto slashedAsComputed = [&](const QString& idNum, const QString& billTable) {
        conn.execute(
            QStringLiteral(
                "INSERT INTO Medicare.Medic_Compensable (IDNum, RevenueID, Code, Position, IsCompensable, "
                "isDistribute, Amount, UserID, RefNum, LocationID) SELECT B.IDNum, B.RevenueID, B.ItemID, "
                "%1, 0, 0, B.Amount, 'CLERK1', B.RefNum, B.LocationID FROM Billing.%2 B JOIN "
                "Build_File.tbcoRevenueCode R ON R.RevenueID = B.RevenueID WHERE B.IDNum = ? AND (%1) IS "
                "NOT NULL ORDER BY B.rowid")
                .arg(hospital::billCategoryOfCentreSql(), billTable),
            {idNum}, where);
    };
    slashedAsComputed(paidToday, QStringLiteral("tbBillDailyBill"));

    // The claim transmitted today: computed by fee for service, Form II printed, tagged on today's
    // in-patient transmittal of employed members at ten with its tracking number; not received.
    const QString transmittal = today.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("-1I");
    const qlonglong index =
        query(QStringLiteral("SELECT count(*) + 1 FROM Medicare.tbMedPatient WHERE TransmittalNum = ?"),
              {transmittal})
            .at(0, 0)
            .toInt64();
    run(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberNumber, MemberType, UserID, "
                       "DateSaved, isFiled, TrackingNumber, isForm2Printed, Form2Printed, TagTransmittal, "
                       "TransDate, TransmittalNum, TransBatch, BatchType, IndexNumber) "
                       "VALUES (?, ?, ?, '1', 'CLERK1', ?, 1, ?, 1, '1', 1, ?, ?, 1, 'O', ?)"),
        {sentToday, member(1, "HospNum"), member(1, "MemberNumber"), stampAtHour(today.addDays(-5), 15),
         view2TrackingNumber(today, sentToday, 2), stampAtHour(today, 10), transmittal,
         QString::number(index)});
    computed(sentToday, member(1, "HospNum").toText(), {4800, 6200.50, 3100, 0}, {2880, 3720.30, 1860, 0},
             stampAtHour(today.addDays(-4), 9), 1);
    doctorsFee(sentToday, surgeon, 3000, 2400);
    // The bill it was computed over, a line of each category on the discharge, slashed by the
    // clerk who computed it.
    long long sentLines = conn.execute(
        QStringLiteral(
            "INSERT INTO Billing.tbBillDailyBill (IDNum, TransDate, RefNum, RevenueID, ItemID, "
            "Quantity, Amount, LocationID) VALUES (?1, ?2, 'RA' || ?1, 'RA', 'WARD', 4, 4800, '10'), "
            "(?1, ?2, 'PH' || ?1, 'PH', '10102', 1, 6200.50, '20'), "
            "(?1, ?2, 'LB' || ?1, 'LB', '201', 1, 3100, '30')"),
        {sentToday, stampAt(today.addDays(-5), 10 * 3600)}, where);
    slashedAsComputed(sentToday, QStringLiteral("tbBillDailyBill"));

    // This morning's hemodialysis session: a patient who came for it before (under the dialysis
    // number of his last visit) and is not here yet today, else the first patient not registered
    // today, starting treatment.
    const QString tomorrow = isoDay(today.addDays(1));
    db::Recordset hemo = query(
        QStringLiteral(
            "SELECT o.HospNum, o.HemoNum, o.MedicareType, ifnull(m.MemberType, '1') AS MemberType, "
            "ifnull(m.MemberNumber, '') AS MemberNumber FROM Patient_Data.tbOutPatient o "
            "JOIN Medicare.tbMedPatient m ON m.IDNum = o.IDNum JOIN Patient_Data.tbMaster r ON r.HospNum = "
            "o.HospNum WHERE o.IsHemodialysis = 1 AND ifnull(o.HemoNum, '') <> '' AND r.LastName NOT IN "
            "('O''BRIEN', ?1) AND NOT EXISTS (SELECT 1 FROM Patient_Data.tbOutPatient x WHERE x.HospNum = "
            "o.HospNum AND x.AdmDate >= ?2 AND x.AdmDate < ?3) "
            "ORDER BY o.AdmDate DESC, o.IDNum LIMIT 1"),
        {text("PEÑA"), isoDay(today), tomorrow});
    const QString visit =
        query(QStringLiteral("SELECT ifnull(max(CAST(rtrim(IDNum, 'Bb') AS INTEGER)), 0) + 1 FROM "
                             "Patient_Data.tbOutPatient"),
              {})
            .at(0, 0)
            .toText() +
        QStringLiteral("B");
    if (hemo.isEmpty())
        hemo =
            query(QStringLiteral(
                      "SELECT r.HospNum, 'HD-' || ?1 AS HemoNum, NULL AS MedicareType, '1' AS MemberType, "
                      "ifnull(r.SSSGSIS, '') AS MemberNumber FROM Patient_Data.tbMaster r WHERE NOT EXISTS "
                      "(SELECT 1 FROM Patient_Data.tbOutPatient x WHERE x.HospNum = r.HospNum AND x.AdmDate "
                      ">= ?2 AND x.AdmDate < ?3) ORDER BY r.LastName IN ('O''BRIEN', ?4), r.HospNum LIMIT 1"),
                  {visit, isoDay(today), tomorrow, text("PEÑA")});
    if (hemo.isEmpty())
        hemo =
            query(QStringLiteral("SELECT HospNum, 'HD-' || ? AS HemoNum, NULL AS MedicareType, '1' AS "
                                 "MemberType, '' AS MemberNumber FROM Patient_Data.tbMaster ORDER BY HospNum "
                                 "LIMIT 1"),
                  {visit});
    const QString hemoPatient = hemo["HospNum"].toText();
    const db::Value hemoMembership = hemo["MedicareType"].isNull() || hemo["MedicareType"].toText().isEmpty()
                                         ? membership.at(0, 0)
                                         : hemo["MedicareType"];
    run(QStringLiteral(
            "INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, DcrDate, MedicareType, HemoNum, "
            "IsHemodialysis) VALUES (?, ?, ?, ?, ?, ?, 1)"),
        {visit, hemoPatient, stampAtHour(today, 6), stampAtHour(today, 10), hemoMembership, hemo["HemoNum"]});
    run(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberNumber, MemberType, UserID, "
                       "DateSaved, isFiled, isForm2Printed) VALUES (?, ?, ?, ?, 'CLERK1', ?, 1, 0)"),
        {visit, hemoPatient, hemo["MemberNumber"], hemo["MemberType"], stampAtHour(today, 10)});
    // The machine fee is the hospital's share of the hemodialysis package (its amount less the
    // doctor's part), as the out-patient computation gives it: never above the session's bill.
    const db::Recordset hemoPackage =
        query(QStringLiteral("SELECT PackageID, round(ifnull(Amount, 0) - ifnull(PF, 0), 2), ifnull(PF, 0) FROM "
                             "Medicare.tbMedPackage WHERE Package = 'HEMODIALYSIS'"),
              {});
    const double hemoBill = 3200;
    const double hemoShare =
        hemoPackage.isEmpty() ? 2600 : std::min(hemoBill, hemoPackage.at(0, 1).toDouble());
    computed(visit, hemoPatient, {0, 0, hemoBill, 0}, {0, 0, hemoShare, 0}, stampAtHour(today, 10),
             hemoPackage.isEmpty() ? db::Value(1) : hemoPackage.at(0, 0));
    // The session's bill: the machine fee the computation was worked out over.
    sentLines += conn.execute(
        QStringLiteral("INSERT INTO Billing.tbBillOPDailyOut (IDNum, TransDate, RefNum, RevenueID, ItemID, "
                       "Quantity, Amount, LocationID) VALUES (?1, ?2, 'HD' || ?1, 'HD', '501', 1, ?3, '30')"),
        {visit, stampAtHour(today, 10), hemoBill}, where);
    slashedAsComputed(visit, QStringLiteral("tbBillOPDailyOut"));
    // The attending doctor's fee as the window gives it: the package's doctors' part spread over
    // the doctors by their fees; without the package, the fee typed for him.
    const double hemoActual = 500;
    doctorsFee(visit, attending, hemoActual,
               hemoPackage.isEmpty()
                   ? 350
                   : computation::caseRateDoctorFees({hemoActual}, hemoPackage.at(0, 2).toDouble()).at(0));
    // The session the doctor attended, for the treatment ledger and the claim form.
    saveDemoServiceDates(conn, today, {{visit, attending, {today}, 1}});
    return lines + sentLines;
}

}  // namespace demo
