// The out-patient case-rate claims of the demo: registrations billed in every charge category with
// their eligible items, nurses' medical fees, doctors whose accreditation lapses, claims computed by
// another clerk, endorsed registrations; and the site and slashing design the maker was asked for.

#include "DemoHospital.h"
#include "DemoRandom.h"
#include "platform/db/Connection.h"
#include "platform/hospital/BillCategory.h"

namespace demo {

void writeDemoOutPatient(db::Connection& conn, const DemoOptions& options, DemoSummary& summary) {
    Rng rng(options.seed + 80081u);
    const QString where = QStringLiteral("demo out-patient claims");
    auto run = [&](const QString& sql, const db::Params& params = {}) { conn.execute(sql, params, where); };

    if (!options.site.isEmpty())
        run(QStringLiteral("UPDATE Patient_Data.tbHospitalInfo SET ClientName = ?"), {options.site});
    if (!options.slashingForm.isEmpty())
        run(QStringLiteral("UPDATE Medicare.tbMedHospital SET SlashingForm = ?"), {options.slashingForm});

    // Finished visits under case rates, other than hemodialysis sessions, spread over the list.
    const int wanted = std::max(6, options.admissions / 50);
    run(QStringLiteral(
            "CREATE TEMP TABLE demo_op AS SELECT O.IDNum, O.HospNum, O.AdmDate, "
            "row_number() OVER (ORDER BY (O.rowid * 7919) % 1009, O.IDNum) AS k "
            "FROM Patient_Data.tbOutPatient O WHERE O.IsHemodialysis = 0 AND O.DcrDate IS NOT NULL "
            "AND O.AdmDate >= (SELECT ACRFormsImplementationDate FROM Medicare.tbMedHospital LIMIT 1) "
            "ORDER BY k LIMIT ?"),
        {wanted});
    run(QStringLiteral(
        "INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, "
        "AdmDate, DcrDate, MemberType, UserID) SELECT D.IDNum, D.HospNum, M.LastName, M.FirstName, "
        "M.MiddleName, "
        "M.Sex, M.BirthDate, D.AdmDate, O.DcrDate, '1', 'CLERK1' FROM temp.demo_op D JOIN "
        "Patient_Data.tbMaster M "
        "ON M.HospNum = D.HospNum JOIN Patient_Data.tbOutPatient O ON O.IDNum = D.IDNum "
        "WHERE NOT EXISTS (SELECT 1 FROM Medicare.tbMedPatient P WHERE P.IDNum = D.IDNum)"));

    // Bill lines of every category: medicines from the pharmacy (location 20), laboratory, imaging,
    // supplies and the operating room.
    struct Line {
        const char* revenue;
        const char* item;
        const char* location;
        double lo, hi;
    };
    const Line lines[] = {{"PH", "OPDRUG1", "20", 150, 900}, {"PH", "OPDRUG2", "20", 80, 600},
                          {"LB", "OPLAB1", "10", 200, 1200}, {"XR", "OPXRAY1", "11", 350, 1500},
                          {"CS", "OPSUP1", "12", 50, 400},   {"OR", "OPMINOR", "13", 1500, 6000}};
    const db::Recordset picked =
        conn.query(QStringLiteral("SELECT IDNum, AdmDate, k FROM temp.demo_op ORDER BY k"), {}, where);
    for (int i = 0; i < picked.recordCount(); ++i) {
        int n = 0;
        for (const Line& l : lines)
            run(QStringLiteral(
                    "INSERT INTO Billing.tbBillOPDailyOut (IDNum, TransDate, RefNum, RevenueID, ItemID, "
                    "Quantity, Amount, LocationID) VALUES (?, ?, ?, ?, ?, 1, ?, ?)"),
                {picked.at(i, 0), picked.at(i, 1), QStringLiteral("OP-%1-%2").arg(i).arg(++n),
                 QString::fromLatin1(l.revenue), QString::fromLatin1(l.item), rng.money(l.lo, l.hi),
                 QString::fromLatin1(l.location)});
        summary.charges += n;
    }
    // Every item eligible for the billing clerk, so the eligible totals show before any slashing.
    run(QStringLiteral(
            "INSERT INTO Medicare.Medic_Compensable (IDNum, RevenueID, Code, Position, IsCompensable, "
            "Amount, UserID, RefNum) SELECT B.IDNum, B.RevenueID, B.ItemID, %1, 0, B.Amount, 'CLERK1', B.RefNum "
            "FROM Billing.tbBillOPDailyOut B JOIN Build_File.tbcoRevenueCode R ON R.RevenueID = "
            "B.RevenueID WHERE B.IDNum IN (SELECT IDNum FROM temp.demo_op) AND (%1) IS NOT NULL")
            .arg(hospital::billCategoryOfCentreSql()));

    // The nurses' discharge notice of every third visit carries the medical fees.
    run(QStringLiteral(
        "INSERT INTO Station.tbNurseDischargeNotice (IDNum, MedicalFees, Remarks) SELECT IDNum, "
        "printf('%d.00', 300 + (k * 37) % 900), 'OUT-PATIENT PROCEDURE' FROM temp.demo_op "
        "WHERE k % 3 = 1"));

    // Two doctors whose accreditation has lapsed or lapses within the reminder's 30 days, on the
    // claims as surgeon and physician.
    const db::Recordset doctors = conn.query(
        QStringLiteral("SELECT DoctorID FROM Build_File.tbcoDoctor ORDER BY DoctorID LIMIT 2"), {}, where);
    if (doctors.recordCount() == 2) {
        const QString expired = options.today.addDays(-5).toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
        const QString lapsing = options.today.addDays(12).toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
        run(QStringLiteral("UPDATE Build_File.tbcoDoctor SET PHICExpireDate = ?, DodaRuzudeNum = "
                           "ifnull(nullif(rtrim(DodaRuzudeNum), ''), '1201-0000001') WHERE DoctorID = ?"),
            {expired, doctors.at(0, 0)});
        run(QStringLiteral("UPDATE Build_File.tbcoDoctor SET PHICExpireDate = ?, DodaRuzudeNum = "
                           "ifnull(nullif(rtrim(DodaRuzudeNum), ''), '1201-0000002') WHERE DoctorID = ?"),
            {lapsing, doctors.at(1, 0)});
        run(QStringLiteral("INSERT OR IGNORE INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ActualPF, "
                           "MedicarePF) SELECT IDNum, ?, 'S', 3500, 0 FROM temp.demo_op WHERE k % 2 = 1"),
            {doctors.at(1, 0)});
        run(QStringLiteral("INSERT OR IGNORE INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ActualPF, "
                           "MedicarePF) SELECT IDNum, ?, 'P', 800, 500 FROM temp.demo_op"),
            {doctors.at(0, 0)});
    }

    // Every fourth claim was computed by the billing supervisor, so a clerk's save recomputes it.
    const QString category = QStringLiteral(
        "(SELECT ifnull(sum(B.Amount), 0) FROM Billing.tbBillOPDailyOut B WHERE B.IDNum = D.IDNum AND "
        "B.RevenueID %1)");
    const QString drugs = category.arg(QStringLiteral("= 'PH'"));
    const QString others = category.arg(QStringLiteral("IN ('LB', 'XR', 'CS')"));
    const QString operating = category.arg(QStringLiteral("= 'OR'"));
    run(QStringLiteral(
            "INSERT INTO Medicare.tbMedClaim (IDNum, ActualRoomBoard, ActualDrug, ActualOthers, ActualOR) "
            "SELECT D.IDNum, 0, %1, %2, %3 FROM temp.demo_op D WHERE D.k % 4 = 2 AND NOT EXISTS "
            "(SELECT 1 FROM Medicare.tbMedClaim C WHERE C.IDNum = D.IDNum)")
            .arg(drugs, others, operating));
    run(QStringLiteral(
            "INSERT INTO Medicare.tbMedActual (IDNum, HospNum, HBRoomBoard, HBDrug, HBOthers, HBOR, "
            "MedRoomBoard, "
            "MedDrug, MedOthers, MedOR, PatRoomBoard, PatDrug, PatOthers, PatOR, UserID, ComputedDate, "
            "PatientType, "
            "isPTB, CaseType, PackageID, PackageIDSecondary, FirstMultiplier, SecondMultiplier) SELECT "
            "D.IDNum, "
            "D.HospNum, 0, %1, %2, %3, 0, min(%1, 2500), min(%2, 1500), 0, 0, round(%1 - min(%1, 2500), 2), "
            "round(%2 - min(%2, 1500), 2), %3, 'SUPER1', D.AdmDate, '2', 'Y', 'O', 1, 1, 1, 1 FROM temp.demo_op D "
            "WHERE D.k % 4 = 2 AND NOT EXISTS (SELECT 1 FROM Medicare.tbMedActual A WHERE A.IDNum = D.IDNum)")
            .arg(drugs, others, operating));
    run(QStringLiteral(
        "INSERT INTO Medicare.tbMedComputedLog (IDNum, UserID, Remarks, LogDate) SELECT IDNum, "
        "'SUPER1', 'Computed!', AdmDate FROM temp.demo_op WHERE k % 4 = 2"));

    // Two endorsed registrations: one closed to adjustments, one opened again for them.
    run(QStringLiteral(
        "UPDATE Patient_Data.tbOutPatient SET InvoiceNumber = 'OPINV-' || (SELECT k FROM temp.demo_op "
        "D WHERE D.IDNum = tbOutPatient.IDNum), isAdjust = (SELECT k FROM temp.demo_op D WHERE "
        "D.IDNum = tbOutPatient.IDNum) = 5 WHERE IDNum IN (SELECT IDNum FROM temp.demo_op WHERE k "
        "IN (3, 5))"));
    run(QStringLiteral("DROP TABLE temp.demo_op"));
}

}  // namespace demo
