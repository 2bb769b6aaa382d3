// The out-patient registrations of the older generations: the first's from late 2008 to 4 April
// 2009 (one on 31 March and one on 2 April, either side of the RVS search's date) and three of the
// second's; billed in drugs, laboratory and the operating room, with their claims, every item
// eligible (none distributed), one doctor each, and the first two computed by both clerks.

#include <QStringList>
#include <iterator>

#include "DemoHospital.h"
#include "platform/db/Connection.h"
#include "platform/hospital/BillCategory.h"

namespace demo {

void writeDemoLegacyOutPatient(db::Connection& conn, DemoSummary& summary) {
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
    static_assert(std::size(kFirstRegistered) + 3 == kOlderOutPatientRegistrations);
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
                "M.BirthDate, P.AdmDate, P.DcrDate, printf('02%010d', ?2), ?3, ?4, P.AdmDate, 0, 'Y' "
                "FROM Patient_Data.tbOutPatient P JOIN Patient_Data.tbMaster M ON M.HospNum = "
                "P.HospNum WHERE P.IDNum = ?1"),
            {idNum, 8100001 + i, QString::number(1 + i % 4),
             i % 2 ? QStringLiteral("SUPER1") : QStringLiteral("CLERK1")});
    }
    const QString ours = QStringLiteral("B.IDNum BETWEEN '8100001B' AND '8100099B'");
    run(QStringLiteral(
            "INSERT INTO Medicare.Medic_Compensable (IDNum, RevenueID, Code, Position, IsCompensable, "
            "isDistribute, Amount, UserID) SELECT B.IDNum, B.RevenueID, B.ItemID, %1, 0, 0, B.Amount, "
            "'CLERK1' FROM "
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
}

}  // namespace demo
