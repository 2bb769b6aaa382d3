// The doctors' patient lists (28, 31), the consultants (30) and the treatment ledgers (39, 40).
#include <QDir>
#include <QFileInfo>
#include <functional>
#include <optional>
#include <vector>

#include "ReportFixture.h"
#include "platform/db/ClaimPeople.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "reportviewer/frmView.h"
#include "support/Golden.h"

using reportviewer::frmView;

namespace {

// Claim 1001 (in-patient, doctors D001 and D002) and the hemodialysis visit 2001B with sessions
// kept for D001, and a chemotherapy visit 2002B of another patient.
class FollowupReports : public ReportFixture {
  protected:
    FollowupReports() {
        db().executeScript(R"(
            UPDATE Medicare.tbMedPatient SET DcrDate = '2014-02-13 10:00:00', LastName = 'DELA CRUZ', FirstName = 'MARIA', MiddleName = 'SANTOS', MemberNumber = '12-345';
            UPDATE Patient_Data.tbOutPatient SET IsHemodialysis = 1;
            INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName) VALUES ('H0002', 'O''BRIEN', 'LUIS');
            INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, DcrDate, IsChemo) VALUES ('2002B', 'H0002', '2014-03-02 09:00:00', '2014-03-02 12:00:00', 1);
            INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, AdmDate, DcrDate, MemberNumber) VALUES
              ('2001B', 'H0001', '2014-03-01 09:00:00', '2014-03-01 15:00:00', '12-345'),
              ('2002B', 'H0002', '2014-03-02 09:00:00', '2014-03-02 12:00:00', '77-001');
            INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, MedicarePF) VALUES ('2001B', 'D001', 350);
            INSERT INTO Medicare.tbMedicOutDischarges (IDNum, DocID, OrderNum, DateDischarges, GroupNum) VALUES
              ('2001B', 'D001', 1, '2014-03-01 00:00:00', 1), ('2001B', 'D001', 2, '2014-03-04 00:00:00', 1),
              ('2001B', 'D002', 1, '2014-03-08 00:00:00', 1), ('2002B', 'D002', 1, '2014-03-02 00:00:00', 3);
        )");
    }
    report::Report& print(frmView& w, int code) {
        w.setWhatReport(code);
        w.setDirect(true);
        request(w);
        report::Report* r = shown(w);
        EXPECT_NE(r, nullptr);
        const QString folder = qEnvironmentVariable("MEDICARE_SCREENSHOTS");
        if (r && !folder.isEmpty())
            r->writePdf(QDir(folder).filePath(QFileInfo(r->fileName()).completeBaseName() + ".pdf"));
        return *r;
    }
    static QString file(report::Report& r) { return QFileInfo(r.fileName()).fileName(); }
    static void expectGolden(report::Report& r, const QString& name) {
        testing_support::expectGolden(r.dumpText(), REPORTVIEWER_GOLDEN_DIR, name);
    }
};

TEST_F(FollowupReports, DoctorsPatientsFollowTheTypeBoxAndTheDoctorChosen) {
    frmView w;
    w.setStartDate("02/01/2014");
    w.setEndDate("03/31/2014");
    // Until the dialog is wired in, its initial text: the in-patients.
    frmView::reportOthersType() = nullptr;
    report::Report& in = print(w, 28);
    EXPECT_EQ(w.windowTitle(), "Doctors Patient With Dodaruzude");
    EXPECT_EQ(file(in), "DoctorsPatientWithDodaruzudeInpatient.rpt");
    expectGolden(in, "doctors-patients-inpatient.txt");

    struct Case {
        QString typeText, template_;
        bool showsOutPatient;
    };
    for (const Case& c : {Case{"ALL", "DoctorsPatientWithDodaruzude.rpt", true},
                          Case{"all", "DoctorsPatientWithDodaruzudeOutpatient.rpt", true},
                          Case{"", "DoctorsPatientWithDodaruzudeOutpatient.rpt", true}}) {
        frmView::reportOthersType() = [&c] { return c.typeText; };
        report::Report& r = print(w, 28);
        EXPECT_EQ(file(r), c.template_) << c.typeText.toStdString();
        const QString text = r.dumpText().join('\n');
        EXPECT_EQ(text.contains("2001B"), c.showsOutPatient);
        EXPECT_EQ(text.contains("1001"), c.typeText == "ALL");
    }
    frmView::reportOthersType() = nullptr;

    w.setCompanyID("D002");
    report::Report& one = print(w, 31);
    EXPECT_EQ(file(one), "DoctorsPatientWithDodaruzudePerDoctor.rpt");
    const QString text = one.dumpText().join('\n');
    EXPECT_TRUE(text.contains("SANTOS, ANA LOPEZ"));
    EXPECT_FALSE(text.contains("REYES, JOSE MARQUEZ"));
}

TEST_F(FollowupReports, ConsultantsAndTreatmentLedgers) {
    frmView w;
    report::Report& consultants = print(w, 30);
    EXPECT_EQ(w.windowTitle(), "LIST OF HOSPITAL CONSULTANTS");
    expectGolden(consultants, "hospital-consultants.txt");

    // Code 39: the sessions of one claim in a period.
    w.setReportType(1);
    w.setIdNum("2001B");
    w.setStartDate("03/02/2014");
    w.setEndDate("03/31/2014");
    report::Report& ledger = print(w, 39);
    EXPECT_EQ(w.windowTitle(), "HEMODIALYSIS PATIENT LEDGER");
    expectGolden(ledger, "treatment-ledger-2001B.txt");

    // Code 40: the patients of a treatment, by the registration's flag, not the stored type.
    w.setReportType(3);
    report::Report& chemo = print(w, 40);
    EXPECT_EQ(w.windowTitle(), "CHEMOTHERAPY PATIENT LEDGER");
    EXPECT_EQ(w.strtype, "3");
    expectGolden(chemo, "treatment-patients-chemo.txt");
    // Another type keeps the design caption and the type of the last request.
    w.setReportType(0);
    report::Report& again = print(w, 40);
    EXPECT_EQ(w.windowTitle(), "Form1");
    EXPECT_EQ(w.strtype, "3");
    EXPECT_TRUE(again.dumpText().join('\n').contains("O'BRIEN, LUIS"));
}

}  // namespace

namespace {

// The unreceived claims of a period (code 5) read the insurer's receipt one way: a claim returned
// to the hospital stays listed until it is refiled and its refiled receipt is recorded.
TEST_F(FollowupReports, AReturnedClaimLeavesTheUnreceivedListOnceItsRefilingIsReceived) {
    db().execute("UPDATE Medicare.tbMedPatient SET TransDate = '2014-03-05 10:00:00' WHERE IDNum = '2002B'");
    // Its share of the bill, unpaid: it is a claim in progress throughout.
    db().execute(
        "INSERT INTO Billing.tbBillOPDailyOut (IDNum, TransDate, RevenueID, Amount) VALUES ('2002B', "
        "'2014-03-02 12:00:00', 'SS', 800)");
    // Whether the unreceived list holds it, and whether it and the claims in progress print it
    // "Returned" (the Returned column both templates read).
    const auto returnedIn = [&](const db::Recordset& rs) -> std::optional<bool> {
        for (int r = 0; r < rs.recordCount(); ++r)
            if (rs.at(r, "IDNum").toText() == "2002B") return rs.at(r, "Returned").toInt() != 0;
        return std::nullopt;
    };
    std::optional<bool> unreceivedReturned;
    const auto listed = [&] {
        unreceivedReturned =
            returnedIn(db().call("Medicare..MedicRep_UnreceivedClaims", {"03/01/2014", "03/31/2014"}));
        return unreceivedReturned.has_value();
    };
    // Whether it waits to be refiled: the returned list and the refiling's list of claims read this.
    const auto awaitsRefiling = [&] {
        return db().query(QStringLiteral("SELECT %1 FROM Medicare.tbMedPatient H WHERE H.IDNum = '2002B'")
                              .arg(db::claimAwaitsRefilingSql(QStringLiteral("H"))))
                   .at(0, 0)
                   .toInt() != 0;
    };
    struct Step {
        const char* what;
        const char* sql;
        bool listed;
        bool awaits;
    };
    const Step steps[] = {
        {"transmitted", "UPDATE Medicare.tbMedPatient SET PHICReceived = NULL", true, false},
        {"received", "UPDATE Medicare.tbMedPatient SET PHICReceived = '2014-03-10'", false, false},
        {"returned", "UPDATE Medicare.tbMedPatient SET isTagRTH = 1, RTHDate = '2014-03-20'", true, true},
        {"refiled", "UPDATE Medicare.tbMedPatient SET TagRefiled = 1, RefiledDate = '2014-03-25 09:00:00'",
         true, false},
        {"refiling received", "UPDATE Medicare.tbMedPatient SET PHICRefiledReceived = '2014-03-28'", false,
         false},
        // Returned again after its refiling was received: returned, and refiled again from there.
        {"returned again", "UPDATE Medicare.tbMedPatient SET RTHDate = '2014-03-30'", true, true},
        {"refiled again", "UPDATE Medicare.tbMedPatient SET RefiledDate = '2014-03-31 08:00:00'", true,
         false},
        {"second refiling received", "UPDATE Medicare.tbMedPatient SET PHICRefiledReceived = '2014-03-31'",
         false, false},
        // A return whose date is not on file (saved with a blank date): the refiling on file answers
        // it, so the claim is received, never neither received nor unreceived.
        {"return date blank", "UPDATE Medicare.tbMedPatient SET RTHDate = NULL", false, false},
        {"return date blank, refiling not received",
         "UPDATE Medicare.tbMedPatient SET PHICRefiledReceived = NULL", true, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        db().execute(QString::fromLatin1(s.sql) + " WHERE IDNum = '2002B'");
        EXPECT_EQ(listed(), s.listed);
        EXPECT_EQ(awaitsRefiling(), s.awaits);
        // A claim refiled and waiting for its receipt is no longer printed "Returned".
        if (unreceivedReturned) {
            EXPECT_EQ(*unreceivedReturned, s.awaits);
        }
        const std::optional<bool> inProgress =
            returnedIn(db().call("Medicare..MedicRep_ClaimsInProgress", {"03/01/2014", "03/31/2014", ""}));
        ASSERT_TRUE(inProgress.has_value());
        EXPECT_EQ(*inProgress, s.awaits);
        // Received or not, never unknown: a NULL reading drops the claim from every list.
        EXPECT_FALSE(db().query(QStringLiteral("SELECT %1 IS NULL OR %2 IS NULL FROM Medicare.tbMedPatient H "
                                               "WHERE H.IDNum = '2002B'")
                                    .arg(db::claimReceivedSql(QStringLiteral("H")),
                                         db::claimAwaitsRefilingSql(QStringLiteral("H"))))
                         .at(0, 0)
                         .toInt());
        // The claims register counts it received by the same reading.
        const db::Recordset summary =
            db().call("Medicare..MedicRep_ClaimsRegisterSummary", {"03/2014", "03/2014", ""});
        int received = 0;
        for (int r = 0; r < summary.recordCount(); ++r) received += summary.at(r, "Received").toInt();
        EXPECT_EQ(received, s.listed ? 0 : 1);
    }
}

}  // namespace

namespace {

// Every reader of a doctor's accreditation number on a claim prints the one the claim keeps (as
// Form II prints it and the eClaims file sends it), the number of his file only where the claim
// keeps none: the doctors' patient list and the doctor fee lists behind the claim windows, beside
// the claim parts. D001's file says one number, claim 1001 keeps another; D002's claim keeps a blank.
TEST_F(FollowupReports, EveryReaderPrintsTheAccreditationNumberTheClaimKeeps) {
    db().executeScript(R"(
        UPDATE Medicare.tbMedDoctors SET IdentityText1 = '1101-7221739-6' WHERE IDNum = '1001' AND DocCode = 'D001';
        UPDATE Medicare.tbMedDoctors SET IdentityText1 = '  ' WHERE IDNum = '1001' AND DocCode = 'D002';
    )");
    const auto numberOf = [](const db::Recordset& rs, const char* codeColumn, const char* numberColumn,
                             const QString& code) {
        for (int r = 0; r < rs.recordCount(); ++r)
            if (rs.at(r, QString::fromLatin1(codeColumn)).toText().trimmed() == code)
                return rs.at(r, QString::fromLatin1(numberColumn)).toText();
        return QStringLiteral("(not listed)");
    };
    struct Reader {
        const char* name;
        std::function<QString(const QString&)> number;
    };
    const std::vector<Reader> readers = {
        {"doctors' patients",
         [&](const QString& code) {
             const db::Recordset rs =
                 db().call("Medicare..MedicRep_DoctorsPatients", {"02/01/2014", "03/31/2014", "ALL", code});
             for (int r = 0; r < rs.recordCount(); ++r)
                 if (rs.at(r, QStringLiteral("IDNum")).toText() == QLatin1String("1001"))
                     return rs.at(r, QStringLiteral("Accreditation")).toText();
             return QStringLiteral("(not listed)");
         }},
        {"doctor fee list",
         [&](const QString& code) {
             const QString kind = code == QLatin1String("D001") ? QStringLiteral("P") : QStringLiteral("S");
             return numberOf(db().call("Medicare..Medic_DoctorInfo", {"1001", kind}), "DocCode", "PHICNumber",
                             code);
         }},
        {"claim parts",
         [&](const QString& code) {
             const QString name = code == QLatin1String("D001") ? QStringLiteral("JOSE M. REYES")
                                                                : QStringLiteral("ANA L. SANTOS");
             return numberOf(db().call("Medicare..MedicRep_ClaimParts", {"1001"}), "Description",
                             "Accreditation", name);
         }},
    };
    for (const Reader& reader : readers) {
        SCOPED_TRACE(reader.name);
        EXPECT_EQ(reader.number(QStringLiteral("D001")), "1101-7221739-6");
        EXPECT_EQ(reader.number(QStringLiteral("D002")), "1100-0765432-1");
    }
}

}  // namespace
