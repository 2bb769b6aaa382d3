// The demo's rows for the second report window's receivable, package and registry reports in the
// current month: two case-rate admissions of an O'BRIEN, one paid above its package (part of the
// payment not spread over the categories, tax withheld, an APV number, part of the over-payment
// refunded, the doctor's fee paid) and one paid below it and not yet received by the insurer,
// and a hemodialysis visit of the same patient without a payment, with its session.

#include <algorithm>
#include <stdexcept>

#include "DemoHospital.h"
#include "DemoText.h"
#include "platform/db/Connection.h"
#include "platform/hospital/BillCategory.h"

namespace demo {

long long writeDemoView2(db::Connection& conn, const DemoOptions& options) {
    const QString where = QStringLiteral("demo report window rows");
    const auto run = [&](const QString& sql, const db::Params& params) { conn.execute(sql, params, where); };
    const db::Recordset patient = conn.query(
        QStringLiteral(
            "SELECT HospNum FROM Patient_Data.tbMaster WHERE LastName = 'O''BRIEN' ORDER BY HospNum LIMIT 1"),
        {}, where);
    const db::Recordset packages = conn.query(
        QStringLiteral(
            "SELECT PackageID, Amount FROM Medicare.tbMedPackage WHERE PackageID > 1 AND Amount > 0 "
            "ORDER BY PackageID LIMIT 2"),
        {}, where);
    const db::Recordset doctor = conn.query(
        QStringLiteral("SELECT DoctorID FROM Build_File.tbcoDoctor ORDER BY DoctorID LIMIT 1"), {}, where);
    const db::Recordset membership = conn.query(
        QStringLiteral(
            "SELECT PHICCode FROM Medicare.tbAdmPHICTable WHERE status = '1' ORDER BY Sequence, PHICCode "
            "LIMIT 1"),
        {}, where);
    if (patient.isEmpty() || packages.recordCount() < 2 || doctor.isEmpty() || membership.isEmpty())
        throw std::runtime_error("the demo's patients, packages, doctors and member types come first");
    const QString memberCode = membership["PHICCode"].toText();
    const QString hospNum = patient["HospNum"].toText();
    const QString doctorId = doctor["DoctorID"].toText();

    // Days of this month, never after today.
    const QDate today = options.today;
    const QDate first = firstOfMonth(today, 0);
    const auto day = [&](int daysBack) { return std::max(first, today.addDays(-daysBack)); };
    const QString next = conn.query(QStringLiteral("SELECT ifnull(max(CAST(IDNum AS INTEGER)), 0) + 1 AS N "
                                                   "FROM Patient_Data.tbPatient"),
                                    {}, where)["N"]
                             .toText();
    const QString over = next;
    const QString under = QString::number(next.toLongLong() + 1);
    const QString visit =
        conn.query(QStringLiteral("SELECT ifnull(max(CAST(rtrim(IDNum, 'Bb') AS INTEGER)), 0) + 1 AS N "
                                  "FROM Patient_Data.tbOutPatient"),
                   {}, where)["N"]
            .toText() +
        QStringLiteral("B");

    // The patient's own membership, as the claim entry names the member of a claim it sends.
    const db::Recordset member = conn.query(
        QStringLiteral(
            "SELECT MemberNumber FROM Medicare.tbMedMember WHERE HospNum = ? ORDER BY MemberNumber "
            "LIMIT 1"),
        {hospNum}, where);
    const QString memberNumber =
        member.isEmpty() ? QStringLiteral("02-%1").arg(hospNum) : member.at(0, 0).toText();

    // The two admissions and their claims, computed with a case-rate package.
    long long lines = 0;
    for (int i = 0; i < 2; ++i) {
        const QString idNum = i == 0 ? over : under;
        const double packageAmount = packages.at(i, QStringLiteral("Amount")).toDouble();
        const QString room = i == 0 ? QStringLiteral("305-B") : QStringLiteral("210-A");
        run(QStringLiteral("INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID, "
                           "MedicareType, AttendingDoctor1) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {idNum, hospNum, stampAtHour(day(6 - i), 8), stampAtHour(day(4 - i), 10), room, memberCode,
             doctorId});
        // Filed and tagged for the transmittal that took it.
        run(QStringLiteral(
                "INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberType, TrackingNumber, TransDate, "
                "TransmittalNum, PHICReceived, isForm2Printed, isFiled, TagTransmittal, MemberNumber) "
                "VALUES (?1, ?2, '2', ?3, ?4, ?5, ?6, 1, 1, 1, ?7)"),
            {idNum, hospNum, QStringLiteral("CEWS") + idNum, isoDay(day(3)), QStringLiteral("RW-") + idNum,
             i == 0 ? db::Value(isoDay(day(2))) : db::Value(), memberNumber});
        // The hospital's share of the package: the package less the doctor's fee, chosen by one of
        // its diagnosis codes. The charges it was computed over are the claim's, as the entry keeps
        // them: no operating room.
        run(QStringLiteral(
                "INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR, "
                "HBRoomBoard, HBDrug, HBOthers, HBOR, PatRoomBoard, PatDrug, PatOthers, PatOR, UserID, "
                "PackageID, PackageIDSecondary, FirstMultiplier, SecondMultiplier, isPTB, isCataract, "
                "OperationType, CaseType, LateSubmission, PatientType, HospNum, FirstICDRVS) "
                "VALUES (?1, ?2, ?3, ?4, 0, ?2, ?3, ?4, 0, 0, 0, 0, 0, 'CLERK1', ?5, 1, 1, 1, 'Y', 0, '', "
                "'O', "
                "'1', '1', ?6, (SELECT ICDCode FROM Medicare.tbMed_MedicalCaseRates WHERE PackageID = ?5 "
                "ORDER BY ICDCode LIMIT 1))"),
            {idNum, packageAmount * 0.3, packageAmount * 0.2, packageAmount * 0.2,
             packages.at(i, QStringLiteral("PackageID")).toText(), hospNum});
        // The bill the computation read them from, a line of each category, on the discharge.
        lines += conn.execute(
            QStringLiteral(
                "INSERT INTO Billing.tbBillDailyBill (IDNum, TransDate, RefNum, RevenueID, ItemID, "
                "Quantity, Amount, LocationID) VALUES (?1, ?2, 'RA' || ?1, 'RA', 'WARD', 1, ?3, '10'), "
                "(?1, ?2, 'PH' || ?1, 'PH', '10102', 1, ?4, '20'), "
                "(?1, ?2, 'LB' || ?1, 'LB', '201', 1, ?4, '30')"),
            {idNum, stampAtHour(day(4 - i), 10), packageAmount * 0.3, packageAmount * 0.2}, where);
        // Slashed by the clerk who computed it: every line eligible.
        conn.execute(
            QStringLiteral(
                "INSERT INTO Medicare.Medic_Compensable (IDNum, RevenueID, Code, Position, IsCompensable, "
                "isDistribute, Amount, UserID, RefNum, LocationID) SELECT B.IDNum, B.RevenueID, B.ItemID, "
                "%1, 0, 0, B.Amount, 'CLERK1', B.RefNum, B.LocationID FROM Billing.tbBillDailyBill B JOIN "
                "Build_File.tbcoRevenueCode R ON R.RevenueID = B.RevenueID WHERE B.IDNum = ? AND (%1) IS "
                "NOT NULL ORDER BY B.rowid")
                .arg(hospital::billCategoryOfCentreSql()),
            {idNum}, where);
        run(QStringLiteral(
                "INSERT INTO Medicare.tbMedClaim (IDNum, ActualRoomBoard, ActualDrug, ActualOthers, "
                "ActualOR, PatientClaimRoomBoard, PatientClaimDrug, PatientClaimOthers, PatientClaimOR) "
                "VALUES (?, ?, ?, ?, 0, 0, 0, 0, 0)"),
            {idNum, packageAmount * 0.3, packageAmount * 0.2, packageAmount * 0.2});
        run(QStringLiteral(
                "INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ActualPF, MedicarePF, OrNumber, "
                "Payment, DatePaid, WTax, Net) VALUES (?, ?, 'S', ?, ?, ?, ?, ?, ?, ?)"),
            {idNum, doctorId, packageAmount * 0.4, packageAmount * 0.3,
             i == 0 ? db::Value(QStringLiteral("OR'") + idNum) : db::Value(),
             i == 0 ? db::Value(packageAmount * 0.3) : db::Value(),
             i == 0 ? db::Value(isoDay(day(1))) : db::Value(),
             i == 0 ? db::Value(packageAmount * 0.03) : db::Value(),
             i == 0 ? db::Value(packageAmount * 0.27) : db::Value()});
        // Above the package: 110 % of it, of which 1,000.00 is not spread over the categories;
        // below it: half of it, wholly spread.
        const double paid = i == 0 ? packageAmount * 1.1 : packageAmount * 0.5;
        const double tax = paid * 0.02;
        const double spread = i == 0 ? paid - 1000 : paid;
        run(QStringLiteral(
                "INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, DatePaid, Tax, "
                "RoomBoardAmt, DrugAmt, OthersAmt, ORAmt, APVNum, EmployeeID) "
                "VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, 0, ?, 'SUPER1')"),
            {idNum, QStringLiteral("OR'") + idNum, paid - tax, isoDay(day(1)), tax, spread * 0.5,
             spread * 0.3, spread * 0.2, QStringLiteral("APV-") + idNum});
        // The claim paid above its package had 500.00 of it refunded on the day it was paid.
        if (i == 0) meanDemoRefund(conn, {idNum, day(1), 500, QString(), QString()});
    }

    // The hemodialysis visit: a machine fee and the doctor's fee, nothing paid yet.
    run(QStringLiteral(
            "INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, DcrDate, MedicareType, HemoNum, "
            "IsHemodialysis) VALUES (?, ?, ?, ?, ?, ?, 1)"),
        {visit, hospNum, stampAtHour(day(2), 6), stampAtHour(day(2), 11), memberCode,
         QStringLiteral("HD-") + visit});
    run(QStringLiteral("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberType, isForm2Printed) "
                       "VALUES (?, ?, '2', 0)"),
        {visit, hospNum});
    // The machine fee on the session's bill, and the computation worked out over it: the insurer
    // 2,600.00 of it, the patient the rest, stored as an out-patient's computation is; the clerk
    // who computed it slashed it.
    const double machineFee = 3000, insurerShare = 2600;
    lines += conn.execute(
        QStringLiteral("INSERT INTO Billing.tbBillOPDailyOut (IDNum, TransDate, RefNum, RevenueID, ItemID, "
                       "Quantity, Amount, LocationID) VALUES (?1, ?2, 'HD' || ?1, 'HD', '501', 1, ?3, '30')"),
        {visit, stampAtHour(day(2), 11), machineFee}, where);
    run(QStringLiteral(
            "INSERT INTO Medicare.tbMedActual (IDNum, HBRoomBoard, HBDrug, HBOthers, HBOR, MedRoomBoard, "
            "MedDrug, MedOthers, MedOR, PatRoomBoard, PatDrug, PatOthers, PatOR, UserID, PackageID, HospNum, "
            "PatientType) VALUES (?1, 0, 0, ?3, 0, 0, 0, ?4, 0, 0, 0, ?3 - ?4, 0, 'CLERK1', 1, ?2, '2')"),
        {visit, hospNum, machineFee, insurerShare});
    run(QStringLiteral(
            "INSERT INTO Medicare.tbMedClaim (IDNum, ActualRoomBoard, ActualDrug, ActualOthers, ActualOR, "
            "HospitalClaimRoomBoard, HospitalClaimDrug, HospitalClaimOthers, HospitalClaimOR, "
            "PatientClaimRoomBoard, PatientClaimDrug, PatientClaimOthers, PatientClaimOR) "
            "VALUES (?1, 0, 0, ?2, 0, 0, 0, ?3, 0, 0, 0, ?2 - ?3, 0)"),
        {visit, machineFee, insurerShare});
    conn.execute(
        QStringLiteral(
            "INSERT INTO Medicare.Medic_Compensable (IDNum, RevenueID, Code, Position, IsCompensable, "
            "isDistribute, Amount, UserID, RefNum, LocationID) SELECT B.IDNum, B.RevenueID, B.ItemID, "
            "%1, 0, 0, B.Amount, 'CLERK1', B.RefNum, B.LocationID FROM Billing.tbBillOPDailyOut B JOIN "
            "Build_File.tbcoRevenueCode R ON R.RevenueID = B.RevenueID WHERE B.IDNum = ? AND (%1) IS "
            "NOT NULL ORDER BY B.rowid")
            .arg(hospital::billCategoryOfCentreSql()),
        {visit}, where);
    run(QStringLiteral("INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ActualPF, MedicarePF) "
                       "VALUES (?, ?, 'P', 500, 350)"),
        {visit, doctorId});
    // The session the doctor attended, for the treatment ledger.
    saveDemoServiceDates(conn, today, {{visit, doctorId, {day(2)}, 1}});
    return lines;
}

}  // namespace demo
