// The claims of the two older in-patient generations: the rates of the first (member types'
// rates, case type D, operating-room items, unit fees), its admissions from late 2008 to
// 4 April 2009 billed in the four categories with their claims and some computations, one claim
// with many doctors; and the packages of the second generation with a computation under one.

#include <QDate>

#include "DemoHospital.h"
#include "platform/db/Connection.h"
#include "platform/hospital/BillCategory.h"

namespace demo {

namespace {
void writeLegacyInpatientHistories(db::Connection& conn, const DemoOptions& options);
}  // namespace

void writeDemoLegacyInpatient(db::Connection& conn, const DemoOptions& options, DemoSummary& summary) {
    const QString where = QStringLiteral("demo older in-patient claims");
    auto run = [&](const QString& sql, const db::Params& params = {}) { conn.execute(sql, params, where); };

    // Member types 1 to 5 with their rates of case types A to C; the fifth has no operating-room
    // items. Case type D is the hospital's own, the same for every type.
    run(QStringLiteral(
        "INSERT INTO Medicare.tbMedMemberTypeRates (MemberType, CaseType, RoomRate, DrugsCeiling, "
        "LabCeiling) "
        "VALUES (1, 'O', 300, 2700, 1600), (1, 'I', 400, 4200, 2400), (1, 'C', 500, 9000, 4500), "
        "(2, 'O', 300, 2700, 1600), (2, 'I', 400, 4200, 2400), (2, 'C', 500, 9000, 4500), "
        "(3, 'O', 250, 2000, 1200), (3, 'I', 350, 3500, 2000), (3, 'C', 450, 7500, 4000), "
        "(4, 'O', 200, 1800, 1000), (4, 'I', 300, 3000, 1800), (4, 'C', 400, 6000, 3500), "
        "(5, 'O', 350, 3000, 1800), (5, 'I', 450, 4800, 2700), (5, 'C', 550, 10000, 5000)"));
    run(QStringLiteral(
        "INSERT INTO Medicare.tbMedMemberTypeORFees (MemberType, Item, Amount) VALUES "
        "(1, 1, 1200), (1, 2, 2400), (1, 3, 4800), (1, 4, 7200), (2, 1, 1200), (2, 2, 2400), (2, 3, 4800), "
        "(2, 4, 7200), (3, 1, 1000), (3, 2, 2000), (3, 3, 4000), (3, 4, 6000), (4, 1, 800), (4, 2, 1600), "
        "(4, 3, 3200), (4, 4, 4800)"));
    run(
        QStringLiteral("INSERT INTO Medicare.tbMedRates (Category, Type, RoomAndBoard, Drugs, Others) VALUES "
                       "('D', '1', 700, 14000, 7000)"));
    run(
        QStringLiteral("INSERT INTO Medicare.tbMedOldRVURates (FromRUV, ToRUV, AmountPerUnit) VALUES "
                       "(0, 30, 240), (30.01, 80, 280), (80.01, 200, 320), (200.01, 99999, 360)"));

    // The first generation's admissions, the last ones either side of the RVS search's date (31
    // March and 2 April 2009) and one on the day before the second generation's. Each takes the
    // bill lines of an admission of the demo and a claim of member type 1 to 5.
    static const char* const kAdmitted[] = {
        "2008-10-20 09:15:00", "2008-11-05 14:40:00", "2008-11-28 08:05:00", "2008-12-15 22:30:00",
        "2009-01-08 10:10:00", "2009-01-26 16:45:00", "2009-02-10 07:20:00", "2009-02-24 11:00:00",
        "2009-03-10 13:35:00", "2009-03-20 18:50:00", "2009-03-31 09:00:00", "2009-04-02 15:30:00",
        "2009-04-04 20:10:00"};
    const int count = static_cast<int>(std::size(kAdmitted));
    static_assert(std::size(kAdmitted) + 3 + 3 == kOlderInPatientAdmissions);
    const auto billLines = [&] {
        return conn.query(QStringLiteral("SELECT count(*) FROM Billing.tbBillDailyBill"), {}, where)
            .at(0, 0)
            .toInt64();
    };
    const long long linesBefore = billLines();
    const int sources = std::max(1, options.admissions);
    for (int i = 0; i < count; ++i) {
        const QString idNum = QString::number(8000001 + i);
        const QString in = QString::fromLatin1(kAdmitted[i]);
        const QString out = QDateTime::fromString(in, QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                .addDays(2 + i % 5)
                                .toString(QStringLiteral("yyyy-MM-dd 10:00:00"));
        // The patient of another admission, one born before the confinement when there is one.
        const int source = i * 7 % sources;
        run(QStringLiteral(
                "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID, AccountNum, "
                "MedicareType, Condition, AttendingDoctor1, IsHemodialysis, IsChemo, IsRadiotherapy, "
                "BillingDate) SELECT ?1, HospNum, ?2, ?3, RoomID, AccountNum, MedicareType, Condition, "
                "AttendingDoctor1, 0, 0, 0, ?3 FROM Patient_Data.tbPatient S ORDER BY (SELECT "
                "ifnull(B.BirthDate, '') FROM Patient_Data.tbMaster B WHERE B.HospNum = S.HospNum) < ?2 "
                "DESC, "
                "rowid LIMIT 1 OFFSET ?4 % max(1, ifnull(nullif((SELECT count(*) FROM Patient_Data.tbPatient "
                "T "
                "WHERE (SELECT ifnull(B.BirthDate, '') FROM Patient_Data.tbMaster B WHERE B.HospNum = "
                "T.HospNum) "
                "< ?2), 0), (SELECT count(*) FROM Patient_Data.tbPatient)))"),
            {idNum, in, out, source});
        run(QStringLiteral(
                "INSERT INTO Billing.tbBillDailyBill (IDNum, TransDate, RefNum, RevenueID, ItemID, Quantity, "
                "Amount, LocationID) SELECT ?1, ?2, RefNum, RevenueID, ItemID, Quantity, Amount, LocationID "
                "FROM Billing.tbBillDailyBill WHERE IDNum = (SELECT IDNum FROM Patient_Data.tbPatient "
                "ORDER BY rowid LIMIT 1 OFFSET ?3)"),
            {idNum, out, source});
        // Every category billed: room and board, drugs, laboratory and the operating room.
        run(QStringLiteral(
                "INSERT INTO Billing.tbBillDailyBill (IDNum, TransDate, RefNum, RevenueID, ItemID, Quantity, "
                "Amount, LocationID) VALUES (?1, ?2, 'RA' || ?1, 'RA', 'WARD', 2, 1400, '10'), "
                "(?1, ?2, 'PH' || ?1, 'PH', '10102', 10, ?3, '20'), (?1, ?2, 'LB' || ?1, 'LB', '201', 2, "
                "950, '30'), "
                "(?1, ?2, 'OR' || ?1, 'OR', 'OR1', 1, ?4, '40')"),
            {idNum, out, 1500 + 250 * i, 3000 + 500 * (i % 4)});
        run(QStringLiteral(
                "INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, LastName, FirstName, MiddleName, Sex, "
                "BirthDate, AdmDate, DcrDate, MemberNumber, MemberType, UserID, DateSaved, isFiled, "
                "CaseType, "
                "IsPTB) SELECT ?1, P.HospNum, M.LastName, M.FirstName, M.MiddleName, M.Sex, M.BirthDate, "
                "P.AdmDate, P.DcrDate, printf('01%010d', ?2), ?3, ?4, P.DcrDate, 0, ?5, 0 "
                "FROM Patient_Data.tbPatient P JOIN Patient_Data.tbMaster M ON M.HospNum = P.HospNum "
                "WHERE P.IDNum = ?1"),
            {idNum, 8000001 + i, QString::number(1 + i % 5),
             i % 2 ? QStringLiteral("SUPER1") : QStringLiteral("CLERK1"),
             QString(QLatin1Char("ABCD"[i % 4]))});
    }
    // Their compensable items, as the billing clerk's slashing left them: every line of the four
    // categories.
    run(QStringLiteral(
            "INSERT INTO Medicare.Medic_Compensable (IDNum, RevenueID, Code, Position, IsCompensable, "
            "isDistribute, Amount, UserID, RefNum) SELECT B.IDNum, B.RevenueID, B.ItemID, %1, 0, 0, "
            "B.Amount, 'CLERK1', B.RefNum FROM Billing.tbBillDailyBill B JOIN Build_File.tbcoRevenueCode R ON R.RevenueID = "
            "B.RevenueID WHERE B.IDNum BETWEEN '8000001' AND '8000099' AND (%1) IS NOT NULL AND B.Amount > 0")
            .arg(hospital::billCategoryOfCentreSql()));
    // Eight of them computed, by both clerks, in the four case types; the others wait.
    run(QStringLiteral(
        "INSERT INTO Medicare.tbMedActual (IDNum, HospNum, HBRoomBoard, HBDrug, HBOthers, HBOR, "
        "MedRoomBoard, MedDrug, "
        "MedOthers, MedOR, UserID, ComputedDate, isPTB, isMaximize, CaseType, RUV, RVS, LateSubmission, "
        "PatientType) "
        "SELECT P.IDNum, P.HospNum, 2800, 1500, 1900, 3000, 600 + 100 * (P.rowid % 3), 1500, 1600, 1200, "
        "M.UserID, P.DcrDate, 'Y', 0, substr('OICD', 1 + CAST(substr(P.IDNum, -2) AS INTEGER) % 4, 1), 0, "
        "'', '1', '1' "
        "FROM Patient_Data.tbPatient P JOIN Medicare.tbMedPatient M ON M.IDNum = P.IDNum "
        "WHERE P.IDNum BETWEEN '8000001' AND '8000008'"));
    run(QStringLiteral(
        "UPDATE Medicare.tbMedActual SET PatRoomBoard = round(HBRoomBoard - MedRoomBoard, 2), PatDrug = "
        "round(HBDrug - MedDrug, 2), PatOthers = round(HBOthers - MedOthers, 2), PatOR = round(HBOR - "
        "MedOR, 2) WHERE IDNum BETWEEN '8000001' "
        "AND '8000008'"));
    run(QStringLiteral(
        "INSERT INTO Medicare.tbMedComputedLog (IDNum, UserID, Remarks, LogDate) SELECT IDNum, UserID, "
        "'Computed!', ComputedDate FROM Medicare.tbMedActual WHERE IDNum BETWEEN '8000001' AND '8000008'"));
    // One claim with 35 doctors: physicians, surgeons and anaesthetists to the fifth (O'BRIEN among
    // them), and the rest untagged. The doctors of the time who are no longer on the hospital's
    // staff list make up the number.
    run(QStringLiteral(
        "WITH RECURSIVE k(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM k WHERE n < 35) "
        "INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName, PMCC, PHICClaimGroup) "
        "SELECT printf('R%03d', n), trim(substr('SANTOSREYES CRUZ  BAUTILOPEZ ', 1 + (n % 5) * 6, 6)), "
        "'RETIRED ' || n, '', (SELECT PHICClaimGroup FROM Build_File.tbcoDoctor ORDER BY DoctorID "
        "LIMIT 1) FROM k WHERE n > (SELECT count(*) FROM Build_File.tbcoDoctor)"));
    run(QStringLiteral(
        "INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ActualPF, MedicarePF, DoctorName) "
        "SELECT '8000003', DoctorID, CASE WHEN n <= 15 THEN substr('PSA', 1 + (n - 1) % 3, 1) || "
        "CASE WHEN (n - 1) / 3 = 0 THEN '' ELSE CAST(1 + (n - 1) / 3 AS TEXT) END ELSE '' END, 1000 + 150 * "
        "n, 0, "
        "LastName || ', ' || FirstName FROM (SELECT DoctorID, LastName, FirstName, row_number() OVER (ORDER "
        "BY "
        "CASE WHEN LastName = 'O''BRIEN' THEN 0 ELSE 1 END, DoctorID) AS n FROM Build_File.tbcoDoctor) WHERE "
        "n <= 35"));

    // The second generation's packages: the active ones that are no case rate (the seventh of the
    // list is the cataract package), a Z-benefit, with and without slashing, the fixed category
    // amounts one site spreads, and one no longer offered.
    run(QStringLiteral(
        "INSERT INTO Medicare.tbMedPackage (PackageID, Package, Amount, MedRoomBoard, MedDrugs, MedOthers, "
        "MedOR, PF, "
        "Status, isACR, IsAllowSlashing, isZBenefit, CaseType) VALUES "
        "(101, 'PKG NORMAL DELIVERY', 6500, 2000, 1200, 800, 0, 2500, 1, 0, 0, 0, 'O'), "
        "(102, 'PKG CESAREAN SECTION', 19000, 4500, 3500, 2500, 1500, 7000, 1, 0, 1, 0, 'I'), "
        "(103, 'PKG DENGUE FEVER', 8000, 2500, 2000, 1500, 0, 2000, 1, 0, 1, 0, 'O'), "
        "(104, 'PKG APPENDECTOMY', 24000, 5000, 4000, 3000, 4000, 8000, 1, 0, 0, 0, 'I'), "
        "(105, 'PKG TB DOTS', 4000, 0, 2500, 1500, 0, 0, 1, 0, 0, 0, 'O'), "
        "(106, 'PKG CATARACT', 16000, 1000, 2000, 1000, 6000, 6000, 1, 0, 0, 0, 'O'), "
        "(107, 'PKG Z-BENEFIT ACUTE LEUKEMIA', 210000, 60000, 90000, 40000, 0, 20000, 1, 0, 1, 1, 'C'), "
        "(108, 'PKG HERNIORRHAPHY', 21000, 4500, 3500, 3000, 4000, 6000, 1, 0, 0, 0, 'I'), "
        "(109, 'PKG MALARIA (WITHDRAWN)', 7000, 2000, 2000, 1000, 0, 2000, 0, 0, 0, 0, 'O')"));
    // A second-generation claim computed under a package.
    run(QStringLiteral(
        "UPDATE Medicare.tbMedActual SET PackageID = 104 WHERE IDNum = (SELECT A.IDNum FROM "
        "Medicare.tbMedActual A "
        "JOIN Patient_Data.tbPatient P ON P.IDNum = A.IDNum WHERE P.AdmDate >= '2009-04-05' AND P.AdmDate < "
        "(SELECT ACRFormsImplementationDate FROM Medicare.tbMedHospital LIMIT 1) ORDER BY A.rowid LIMIT 1)"));
    // Its doctors ask the insurer for the package's professional fee at most, as the computation
    // works it out.
    const db::Recordset packaged =
        conn.query(QStringLiteral("SELECT IDNum FROM Medicare.tbMedActual WHERE PackageID = 104"), {}, where);
    for (int r = 0; r < packaged.recordCount(); ++r)
        writeCaseRateDoctorFees(conn, packaged.at(r, 0).toText());

    writeLegacyInpatientHistories(conn, options);
    summary.charges += billLines() - linesBefore;
}

// Waiting claims whose patients' histories set off the window's checks: this year's confinements
// of 44 days (no warning yet) and of 45 (the warning), an earlier confinement within 90 days,
// confinements in other hospitals; an endorsed account and an unpaid one with a numeric account
// number, which a patient's claim cannot be saved over.
namespace {
void writeLegacyInpatientHistories(db::Connection& conn, const DemoOptions& options) {
    const QString where = QStringLiteral("demo older in-patient histories");
    auto run = [&](const QString& sql, const db::Params& params = {}) { conn.execute(sql, params, where); };
    // Each claim's patient becomes one of his own, so that the history is his alone.
    for (const char* claim : {"8000009", "8000010", "8000012"}) {
        const QString idNum = QString::fromLatin1(claim);
        const QString hospNum = QStringLiteral("L") + idNum;
        run(QStringLiteral(
                "INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, "
                "BirthDate) SELECT ?1, M.LastName, M.FirstName, M.MiddleName, M.Sex, M.BirthDate FROM "
                "Patient_Data.tbMaster M JOIN Patient_Data.tbPatient P ON P.HospNum = M.HospNum "
                "WHERE P.IDNum = ?2"),
            {hospNum, idNum});
        run(QStringLiteral("UPDATE Patient_Data.tbPatient SET HospNum = ?1 WHERE IDNum = ?2"),
            {hospNum, idNum});
        run(QStringLiteral("UPDATE Medicare.tbMedPatient SET HospNum = ?1 WHERE IDNum = ?2"),
            {hospNum, idNum});
    }
    // An earlier claimed confinement of the claim's patient: a copy of the claim's admission on
    // other days, billed for its room, drugs and laboratory and computed from that bill; an older
    // one's items as the billing clerk's slashing left them, every line eligible.
    auto earlier = [&](const QString& idNum, const QString& from, int nights, const QString& memberType) {
        const QString copy = QStringLiteral("79") + idNum.right(5);
        run(QStringLiteral(
                "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, RoomID, AccountNum, "
                "MedicareType, Condition, AttendingDoctor1, IsHemodialysis, IsChemo, IsRadiotherapy, "
                "BillingDate) SELECT ?1, HospNum, ?2, datetime(?2, '+' || ?3 || ' days'), RoomID, "
                "AccountNum, "
                "MedicareType, Condition, AttendingDoctor1, 0, 0, 0, datetime(?2, '+' || ?3 || ' days') "
                "FROM Patient_Data.tbPatient WHERE IDNum = ?4"),
            {copy, from, nights, idNum});
        run(QStringLiteral(
                "INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, LastName, FirstName, MiddleName, Sex, "
                "BirthDate, AdmDate, DcrDate, MemberNumber, MemberType, UserID, DateSaved, isFiled, "
                "CaseType, "
                "IsPTB) SELECT ?1, P.HospNum, M.LastName, M.FirstName, M.MiddleName, M.Sex, M.BirthDate, "
                "P.AdmDate, P.DcrDate, M.MemberNumber, ?2, 'CLERK1', P.DcrDate, 0, 'A', 0 FROM "
                "Patient_Data.tbPatient P JOIN Medicare.tbMedPatient M ON M.IDNum = ?3 WHERE P.IDNum = ?1"),
            {copy, memberType, idNum});
        run(QStringLiteral(
                "INSERT INTO Medicare.tbMedActual (IDNum, HospNum, HBRoomBoard, HBDrug, HBOthers, HBOR, "
                "MedRoomBoard, MedDrug, MedOthers, MedOR, PatRoomBoard, PatDrug, PatOthers, PatOR, UserID, "
                "ComputedDate, isPTB, isMaximize, CaseType, RUV, RVS, LateSubmission, PatientType) SELECT "
                "IDNum, HospNum, 700 * ?2, 2400, 900, 0, 300 * ?2, 2400, 900, 0, 400 * ?2, 0, 0, 0, "
                "'CLERK1', "
                "DcrDate, 'Y', 0, 'O', 0, '', '1', '1' FROM Patient_Data.tbPatient WHERE IDNum = ?1"),
            {copy, nights});
        run(QStringLiteral(
                "INSERT INTO Billing.tbBillDailyBill (IDNum, TransDate, RefNum, RevenueID, ItemID, Quantity, "
                "Amount, LocationID) SELECT IDNum, DcrDate, 'RA' || IDNum, 'RA', 'WARD', ?2, 700 * ?2, '10' "
                "FROM Patient_Data.tbPatient WHERE IDNum = ?1 UNION ALL SELECT IDNum, DcrDate, 'PH' || "
                "IDNum, "
                "'PH', '10102', 12, 2400, '20' FROM Patient_Data.tbPatient WHERE IDNum = ?1 UNION ALL SELECT "
                "IDNum, DcrDate, 'LB' || IDNum, 'LB', '201', 2, 900, '30' FROM Patient_Data.tbPatient WHERE "
                "IDNum = ?1"),
            {copy, nights});
        run(QStringLiteral(
                "INSERT INTO Medicare.Medic_Compensable (IDNum, RevenueID, Code, Position, IsCompensable, "
                "isDistribute, Amount, UserID, RefNum) SELECT B.IDNum, B.RevenueID, B.ItemID, %1, 0, 0, "
                "B.Amount, 'CLERK1', B.RefNum FROM Billing.tbBillDailyBill B JOIN Build_File.tbcoRevenueCode R ON R.RevenueID = "
                "B.RevenueID JOIN Patient_Data.tbPatient P ON P.IDNum = B.IDNum WHERE B.IDNum = ?1 AND (%1) "
                "IS NOT NULL AND B.Amount > 0 AND P.AdmDate < (SELECT ACRFormsImplementationDate FROM "
                "Medicare.tbMedHospital LIMIT 1)")
                .arg(hospital::billCategoryOfCentreSql()),
            {copy});
    };
    const QString newYear = QDate(options.today.year(), 1, 2).toString(QStringLiteral("yyyy-MM-dd 08:00:00"));
    earlier(QStringLiteral("8000009"), newYear, 44, QStringLiteral("1"));
    earlier(QStringLiteral("8000010"), newYear, 45, QStringLiteral("1"));
    earlier(QStringLiteral("8000012"), QStringLiteral("2009-02-20 08:00:00"), 5, QStringLiteral("1"));

    // Two confinements of claim 8000011's member in other hospitals.
    run(QStringLiteral(
        "INSERT INTO Medicare.tbPHICOtherHospital (MemberNumber, OrderNum, ConfinementPeriod, HospitalName, "
        "RoomAndBoard, Drugs, Others, ORFee, PhysicianFee, SurgeonFee, AnesFee) SELECT MemberNumber, 1, "
        "'01/12/2009-01/16/2009', 'ST. LUKE''S MEDICAL CENTER', 1200, 2700, 1600, 0, 1200, 0, 0 FROM "
        "Medicare.tbMedPatient WHERE IDNum = '8000011' UNION ALL SELECT MemberNumber, 2, "
        "'02/02/2009-02/04/2009', 'PROVINCIAL HOSPITAL', 600, 1500, 800, 1000, 600, 2000, 600 FROM "
        "Medicare.tbMedPatient WHERE IDNum = '8000011'"));
    // Claim 8000013's account was endorsed; claim 8000012's patient still owes on a numeric account.
    run(
        QStringLiteral("UPDATE Patient_Data.tbPatient SET InvoiceNumber = 'INV-L8000013', isAdjust = 0 "
                       "WHERE IDNum = '8000013'"));
    run(QStringLiteral("UPDATE Patient_Data.tbPatient SET AccountNum = '20090402' WHERE IDNum = '8000012'"));
}
}  // namespace

}  // namespace demo
