// The out-patient registrations of the older generations: the first's from late 2008 to 4 April
// 2009 (one on 31 March and one on 2 April, either side of the RVS search's date) and three of the
// second's; billed in drugs, laboratory and the operating room, with their claims, every item
// eligible (none distributed), one doctor each, and the first two computed by both clerks.

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <iterator>

#include "DemoHospital.h"
#include "platform/db/Connection.h"
#include "platform/hospital/BillCategory.h"

namespace demo {

namespace {
void writeLegacyOutPatientCases(db::Connection& conn, const DemoOptions& options);
}  // namespace

void writeDemoLegacyOutPatient(db::Connection& conn, const DemoOptions& options, DemoSummary& summary) {
    const QString where = QStringLiteral("demo older out-patient registrations");
    auto run = [&](const QString& sql, const db::Params& params = {}) { conn.execute(sql, params, where); };
    // The first generation's on fixed days; the second's in the weeks before the case-rate forms.
    static const char* const kFirstRegistered[] = {"2008-11-12 09:20:00", "2008-12-03 13:10:00",
                                                   "2009-01-19 08:45:00", "2009-02-16 15:05:00",
                                                   "2009-03-31 10:30:00", "2009-04-02 14:15:00"};
    QStringList registered;
    for (const char* day : kFirstRegistered) registered << QString::fromLatin1(day);
    for (const char* before : {"-60 days", "-40 days", "-20 days"})
        registered << conn.query(QStringLiteral(
                                     "SELECT datetime(date(ACRFormsImplementationDate), ?, '+9 hours') "
                                     "FROM Medicare.tbMedHospital"),
                                 {QString::fromLatin1(before)}, where)
                          .at(0, 0)
                          .toText();
    static_assert(std::size(kFirstRegistered) + 3 + 9 == kOlderOutPatientRegistrations);
    // The second generation computes by the rates of its registration's date: the insurer's
    // benefit rates as they stood when that generation began, the same as the demo's first ones.
    const QString firstApplied = QStringLiteral("(SELECT min(AppliedDate) FROM Medicare.tbMedNewRates)");
    run(QStringLiteral(
            "INSERT INTO Medicare.tbMedNewORRates (AppliedDate, Type, FromRUV, ToRUV, RUVRate) "
            "SELECT '2009-04-05 00:00:00', Type, FromRUV, ToRUV, RUVRate FROM Medicare.tbMedNewORRates "
            "WHERE AppliedDate = %1")
            .arg(firstApplied));
    run(QStringLiteral(
            "INSERT INTO Medicare.tbMedNewRates (AppliedDate, Type, Category, RoomAndBoard, Drugs, "
            "Others) SELECT '2009-04-05 00:00:00', Type, Category, RoomAndBoard, Drugs, Others FROM "
            "Medicare.tbMedNewRates WHERE AppliedDate = %1")
            .arg(firstApplied));
    const int count = static_cast<int>(registered.size());
    for (int i = 0; i < count; ++i) {
        const QString idNum = QString::number(8100001 + i) + QLatin1Char('B');
        const QString in = registered[i];
        // The patient of one of the demo's registrations, in turn.
        run(QStringLiteral(
                "INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, DcrDate, AccountNum, "
                "MedicareType, IsHemodialysis, IsChemo, IsRadiotherapy, BillingDate) SELECT ?1, HospNum, "
                "?2, datetime(?2, '+2 hours'), AccountNum, MedicareType, 0, 0, 0, datetime(?2, '+2 hours') "
                "FROM Patient_Data.tbOutPatient "
                "ORDER BY rowid LIMIT 1 OFFSET ?3 % max(1, (SELECT count(*) FROM "
                "Patient_Data.tbOutPatient))"),
            {idNum, in, i * 5});
        run(QStringLiteral(
                "INSERT INTO Billing.tbBillOPDailyOut (IDNum, TransDate, RefNum, RevenueID, ItemID, "
                "Quantity, Amount, LocationID) VALUES (?1, ?2, 'OPL' || ?1 || '1', 'PH', 'OPDRUG1', 1, "
                "?3, '20'), (?1, ?2, 'OPL' || ?1 || '2', 'LB', 'OPLAB1', 1, ?4, '10'), "
                "(?1, ?2, 'OPL' || ?1 || '3', 'OR', 'OPMINOR', 1, ?5, '13')"),
            {idNum, in, 650 + 120 * i, 480 + 75 * i, i % 2 ? 0 : 2500 + 400 * i});
        summary.charges += 3;
        run(QStringLiteral(
                "INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, LastName, FirstName, MiddleName, "
                "Sex, BirthDate, AdmDate, DcrDate, MemberNumber, MemberType, UserID, DateSaved, isFiled, "
                "IsPTB) SELECT ?1, P.HospNum, M.LastName, M.FirstName, M.MiddleName, M.Sex, "
                "M.BirthDate, P.AdmDate, P.DcrDate, printf('02%010d', ?2), ?3, ?4, P.AdmDate, 0, 0 "
                "FROM Patient_Data.tbOutPatient P JOIN Patient_Data.tbMaster M ON M.HospNum = "
                "P.HospNum WHERE P.IDNum = ?1"),
            {idNum, 8100001 + i, QString::number(1 + i % 4),
             i % 2 ? QStringLiteral("SUPER1") : QStringLiteral("CLERK1")});
    }
    const QString ours = QStringLiteral("B.IDNum BETWEEN '8100001B' AND '8100099B'");
    run(QStringLiteral(
            "INSERT INTO Medicare.Medic_Compensable (IDNum, RevenueID, Code, Position, IsCompensable, "
            "isDistribute, Amount, UserID, RefNum) SELECT B.IDNum, B.RevenueID, B.ItemID, %1, 0, 0, "
            "B.Amount, 'CLERK1', B.RefNum FROM "
            "Billing.tbBillOPDailyOut B JOIN Build_File.tbcoRevenueCode R ON R.RevenueID = B.RevenueID "
            "WHERE %2 AND (%1) IS NOT NULL AND B.Amount > 0")
            .arg(hospital::billCategoryOfCentreSql(), ours));
    run(QStringLiteral(
        "INSERT OR IGNORE INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ActualPF, MedicarePF) "
        "SELECT P.IDNum, (SELECT DoctorID FROM Build_File.tbcoDoctor ORDER BY DoctorID LIMIT 1), "
        "'P', 600, 300 FROM Patient_Data.tbOutPatient P WHERE P.IDNum BETWEEN '8100001B' AND "
        "'8100099B'"));
    // The first two computed, one by each clerk; the others wait.
    run(QStringLiteral(
        "INSERT INTO Medicare.tbMedActual (IDNum, HospNum, HBRoomBoard, HBDrug, HBOthers, HBOR, "
        "MedRoomBoard, "
        "MedDrug, MedOthers, MedOR, PatRoomBoard, PatDrug, PatOthers, PatOR, UserID, ComputedDate, isPTB, "
        "isMaximize, CaseType, RUV, RVS, LateSubmission, PatientType) SELECT P.IDNum, P.HospNum, 0, 0, 0, 0, "
        "0, "
        "0, 0, 0, 0, 0, 0, 0, M.UserID, P.AdmDate, 'Y', 0, 'O', 0, '', '1', '2' FROM "
        "Patient_Data.tbOutPatient P "
        "JOIN Medicare.tbMedPatient M ON M.IDNum = P.IDNum WHERE P.IDNum IN ('8100001B', '8100002B')"));
    run(QStringLiteral(
        "UPDATE Medicare.tbMedActual SET HBDrug = (SELECT sum(Amount) FROM Billing.tbBillOPDailyOut B WHERE "
        "B.IDNum = tbMedActual.IDNum AND B.RevenueID = 'PH'), HBOthers = (SELECT sum(Amount) FROM "
        "Billing.tbBillOPDailyOut B WHERE B.IDNum = tbMedActual.IDNum AND B.RevenueID = 'LB') WHERE IDNum IN "
        "('8100001B', '8100002B')"));
    run(QStringLiteral(
        "UPDATE Medicare.tbMedActual SET MedDrug = HBDrug, MedOthers = HBOthers WHERE IDNum IN "
        "('8100001B', '8100002B')"));
    run(QStringLiteral(
        "INSERT INTO Medicare.tbMedComputedLog (IDNum, UserID, Remarks, LogDate) SELECT IDNum, "
        "UserID, 'Computed!', ComputedDate FROM Medicare.tbMedActual WHERE IDNum IN ('8100001B', "
        "'8100002B')"));

    const auto opBillLines = [&] {
        return conn.query(QStringLiteral("SELECT count(*) FROM Billing.tbBillOPDailyOut"), {}, where)
            .at(0, 0)
            .toInt64();
    };
    const long long casesBefore = opBillLines();
    writeLegacyOutPatientCases(conn, options);
    summary.charges += opBillLines() - casesBefore;
}

namespace {

// Second-generation registrations in the states the window treats apart, each a copy of one of the
// three above: computed under a package, computed (with a stored credit memo where a clerk can
// make one), slashed by two clerks, a hemodialysis patient at 89 and one at 90 days used this
// year, an OWWA patient at 45 days, an endorsed account, an uncomputed bill with its case-rate fee
// ('CF'), and one visit within 90 days of an earlier one, whose member was also confined
// elsewhere; and 35 doctors on one registration.
void writeLegacyOutPatientCases(db::Connection& conn, const DemoOptions& options) {
    const QString where = QStringLiteral("demo older out-patient cases");
    auto run = [&](const QString& sql, const db::Params& params = {}) { conn.execute(sql, params, where); };
    // A copy of a registration with its bill, claim, slashed items and doctor, some days apart.
    auto copy = [&](const QString& from, const QString& to, int daysLater) {
        const QString shift = QStringLiteral("%1 days").arg(daysLater);
        run(QStringLiteral(
                "INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, DcrDate, AccountNum, "
                "MedicareType, IsHemodialysis, IsChemo, IsRadiotherapy, BillingDate) SELECT ?1, HospNum, "
                "datetime(AdmDate, ?3), datetime(DcrDate, ?3), AccountNum, MedicareType, 0, 0, 0, "
                "datetime(BillingDate, ?3) FROM Patient_Data.tbOutPatient WHERE IDNum = ?2"),
            {to, from, shift});
        run(QStringLiteral(
                "INSERT INTO Billing.tbBillOPDailyOut (IDNum, TransDate, RefNum, RevenueID, ItemID, "
                "Quantity, "
                "Amount, LocationID) SELECT ?1, datetime(TransDate, ?3), RefNum || 'C', RevenueID, ItemID, "
                "Quantity, Amount, LocationID FROM Billing.tbBillOPDailyOut WHERE IDNum = ?2"),
            {to, from, shift});
        run(QStringLiteral(
                "INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, LastName, FirstName, MiddleName, Sex, "
                "BirthDate, AdmDate, DcrDate, MemberNumber, MemberType, UserID, DateSaved, isFiled, IsPTB) "
                "SELECT ?1, HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, datetime(AdmDate, ?3), "
                "datetime(DcrDate, ?3), printf('02%010d', CAST(substr(?1, 1, 7) AS INTEGER)), MemberType, "
                "UserID, datetime(DateSaved, ?3), 0, IsPTB FROM Medicare.tbMedPatient WHERE IDNum = ?2"),
            {to, from, shift});
        run(QStringLiteral(
                "INSERT INTO Medicare.Medic_Compensable (IDNum, RevenueID, Code, Position, IsCompensable, "
                "isDistribute, Amount, UserID, RefNum) SELECT ?1, RevenueID, Code, Position, IsCompensable, "
                "isDistribute, Amount, UserID, RefNum || 'C' FROM Medicare.Medic_Compensable WHERE "
                "IDNum = ?2"),
            {to, from});
        run(QStringLiteral(
                "INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ActualPF, MedicarePF) "
                "SELECT ?1, DocCode, DocType, ActualPF, MedicarePF FROM Medicare.tbMedDoctors "
                "WHERE IDNum = ?2"),
            {to, from});
    };
    // A patient of his own for a registration, so that his history is his alone: this year he was
    // confined as many days as matter to the registration's checks, from New Year's morning, in a
    // claimed stay (of member type 3 for an OWWA count).
    int ownPatients = 0;
    auto daysThisYear = [&](const QString& idNum, int days, const QString& memberType, bool hemodialysis) {
        const QString hospNum = QStringLiteral("L") + idNum;
        const QString stay = QString::number(7990101 + ownPatients++);
        run(QStringLiteral(
                "INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, "
                "BirthDate) SELECT ?1, M.LastName, M.FirstName, M.MiddleName, M.Sex, M.BirthDate FROM "
                "Patient_Data.tbMaster M JOIN Patient_Data.tbOutPatient P ON P.HospNum = M.HospNum "
                "WHERE P.IDNum = ?2"),
            {hospNum, idNum});
        run(QStringLiteral(
                "UPDATE Patient_Data.tbOutPatient SET HospNum = ?1, IsHemodialysis = ?3 WHERE IDNum = ?2"),
            {hospNum, idNum, hemodialysis ? 1 : 0});
        run(QStringLiteral("UPDATE Medicare.tbMedPatient SET HospNum = ?1 WHERE IDNum = ?2"),
            {hospNum, idNum});
        const QDateTime from(QDate(options.today.year(), 1, 1), QTime(8, 0));
        run(QStringLiteral(
                "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID, AccountNum, "
                "MedicareType, Condition, AttendingDoctor1, IsHemodialysis, IsChemo, IsRadiotherapy, "
                "BillingDate) "
                "SELECT ?1, ?2, ?3, ?4, RoomID, AccountNum, MedicareType, Condition, AttendingDoctor1, ?5, "
                "0, 0, ?4 "
                "FROM Patient_Data.tbPatient WHERE IDNum = '8000001'"),
            {stay, hospNum, from.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
             from.addDays(days).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), hemodialysis ? 1 : 0});
        run(QStringLiteral(
                "INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, LastName, FirstName, MiddleName, Sex, "
                "BirthDate, AdmDate, DcrDate, MemberNumber, MemberType, UserID, DateSaved, isFiled, IsPTB) "
                "SELECT P.IDNum, P.HospNum, C.LastName, C.FirstName, C.MiddleName, C.Sex, C.BirthDate, "
                "P.AdmDate, "
                "P.DcrDate, C.MemberNumber, ?2, 'CLERK1', P.DcrDate, 0, 0 FROM Patient_Data.tbPatient P "
                "JOIN "
                "Medicare.tbMedPatient C ON C.IDNum = ?3 WHERE P.IDNum = ?1"),
            {stay, memberType, idNum});
    };

    copy(QStringLiteral("8100007B"), QStringLiteral("8100010B"), 1);
    copy(QStringLiteral("8100008B"), QStringLiteral("8100011B"), 1);
    copy(QStringLiteral("8100009B"), QStringLiteral("8100012B"), 1);
    copy(QStringLiteral("8100007B"), QStringLiteral("8100013B"), 2);
    copy(QStringLiteral("8100008B"), QStringLiteral("8100014B"), 2);
    copy(QStringLiteral("8100009B"), QStringLiteral("8100015B"), 2);
    copy(QStringLiteral("8100009B"), QStringLiteral("8100016B"), 3);
    copy(QStringLiteral("8100009B"), QStringLiteral("8100017B"), 4);
    copy(QStringLiteral("8100017B"), QStringLiteral("8100018B"), -30);

    // Computed under a package, and (where a clerk can make one) with a credit memo he issued.
    for (const char* computed : {"8100010B", "8100011B"})
        run(QStringLiteral(
                "INSERT INTO Medicare.tbMedActual (IDNum, HospNum, HBRoomBoard, HBDrug, HBOthers, HBOR, "
                "MedRoomBoard, MedDrug, MedOthers, MedOR, PatRoomBoard, PatDrug, PatOthers, PatOR, UserID, "
                "ComputedDate, isPTB, isMaximize, CaseType, RUV, RVS, LateSubmission, PatientType) SELECT "
                "P.IDNum, P.HospNum, 0, D.Drug, D.Others, D.OR_, 0, D.Drug, D.Others, 0, 0, 0, 0, D.OR_, "
                "M.UserID, P.AdmDate, 'Y', 0, 'O', 0, '', '1', '2' FROM Patient_Data.tbOutPatient P JOIN "
                "Medicare.tbMedPatient M ON M.IDNum = P.IDNum JOIN (SELECT IDNum, sum(CASE WHEN RevenueID "
                "= 'PH' THEN Amount ELSE 0 END) AS Drug, sum(CASE WHEN RevenueID = 'LB' THEN Amount ELSE 0 "
                "END) AS Others, sum(CASE WHEN RevenueID = 'OR' THEN Amount ELSE 0 END) AS OR_ FROM "
                "Billing.tbBillOPDailyOut GROUP BY IDNum) D ON D.IDNum = P.IDNum WHERE P.IDNum = ?"),
            {QString::fromLatin1(computed)});
    // The package, or none ("1"), as the second generation's save stores it.
    run(QStringLiteral(
        "UPDATE Medicare.tbMedActual SET PackageID = CASE IDNum WHEN '8100010B' THEN 101 ELSE 1 END "
        "WHERE IDNum IN ('8100010B', '8100011B')"));
    const db::Recordset memo = conn.query(
        QStringLiteral("SELECT ifnull(UserID, ''), ComputedDate, ifnull(MedDrug, 0), ifnull(MedOthers, 0) FROM "
                       "Medicare.tbMedActual WHERE IDNum = '8100011B'"),
        {}, where);
    if (!memo.isEmpty() && demoSiteMakesCreditMemos(options))
        saveDemoCreditMemo(conn, QStringLiteral("8100011B"), QStringLiteral("CM-OP-0011"), memo.at(0, 0).toText(),
                           memo.at(0, 1).toDateTime(), {0.0, memo.at(0, 2).toDouble(), memo.at(0, 3).toDouble(), 0.0});
    run(QStringLiteral(
        "INSERT INTO Medicare.tbMedComputedLog (IDNum, UserID, Remarks, LogDate) SELECT IDNum, UserID, "
        "'Computed!', ComputedDate FROM Medicare.tbMedActual WHERE IDNum IN ('8100010B', '8100011B')"));
    // Slashed by SUPER1 as well as by CLERK1: the laboratory and operating-room items are his.
    run(
        QStringLiteral("UPDATE Medicare.Medic_Compensable SET UserID = 'SUPER1' WHERE IDNum = '8100012B' AND "
                       "Position IN ('3', '4')"));
    // The days used this year: hemodialysis patients at 89 and at 90 days (their limit), OWWA at 45.
    daysThisYear(QStringLiteral("8100013B"), 89, QStringLiteral("1"), true);
    daysThisYear(QStringLiteral("8100014B"), 90, QStringLiteral("1"), true);
    daysThisYear(QStringLiteral("8100015B"), 45, QStringLiteral("3"), false);
    // Endorsed and closed to adjustments; a bill that carries the case-rate fee.
    run(
        QStringLiteral("UPDATE Patient_Data.tbOutPatient SET InvoiceNumber = 'OPINV-L0016', isAdjust = 0 "
                       "WHERE IDNum = '8100016B'"));
    run(QStringLiteral(
        "INSERT INTO Billing.tbBillOPDailyOut (IDNum, TransDate, RefNum, RevenueID, ItemID, Quantity, "
        "Amount) "
        "SELECT IDNum, AdmDate, 'CF-L0017', 'CF', 'CF', 1, 1500 FROM Patient_Data.tbOutPatient WHERE IDNum = "
        "'8100017B'"));
    // 8100017B came 30 days after 8100018B; its member was confined in another hospital too.
    run(QStringLiteral(
        "INSERT INTO Medicare.tbPHICOtherHospital (MemberNumber, OrderNum, ConfinementPeriod, HospitalName, "
        "RoomAndBoard, Drugs, Others, ORFee, PhysicianFee, SurgeonFee, AnesFee) SELECT MemberNumber, 1, "
        "'03/02/2009-03/05/2009', 'ST. LUKE''S MEDICAL CENTER', 1200, 2700, 1600, 0, 1200, 0, 0 FROM "
        "Medicare.tbMedPatient WHERE IDNum = '8100017B'"));
    // 35 doctors on one registration, O'BRIEN first: physicians, surgeons and anaesthetists, first
    // and second, then untagged.
    run(QStringLiteral(
        "INSERT OR IGNORE INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ActualPF, MedicarePF, "
        "DoctorName) SELECT '8100009B', DoctorID, CASE WHEN n <= 6 THEN substr('PSA', 1 + (n - 1) % 3, 1) || "
        "CASE WHEN n > 3 THEN '2' ELSE '' END ELSE '' END, 300 + 50 * n, 0, LastName || ', ' || FirstName "
        "FROM (SELECT DoctorID, LastName, FirstName, row_number() OVER (ORDER BY CASE WHEN LastName = "
        "'O''BRIEN' THEN 0 ELSE 1 END, DoctorID) AS n FROM Build_File.tbcoDoctor) WHERE n <= 35"));
}
}  // namespace

}  // namespace demo
