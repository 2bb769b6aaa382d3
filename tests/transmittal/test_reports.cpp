/*
 * Draws the report window's reports over a seeded month of claims and compares their text with
 * stored references. The fixture fills the database, a helper sets up the shared report window and
 * opens it as a modal, and the scripted responder's handler reads the drawn report while the
 * window is up. The window is a single instance that keeps its values between calls, so the
 * helpers set its fields again before each showing. The pieces of text are joined in a fixed
 * order, and that order is part of the reference.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "TransmittalFixture.h"
#include "platform/report/CRViewer.h"
#include "platform/report/PrintOutput.h"
#include "platform/report/Report.h"
#include "reportviewer/frmView.h"
#include "support/PageFit.h"
#include "support/ScriptedResponder.h"
#include <gtest/gtest.h>

using reportviewer::frmView;

namespace {

// Compares what a report drew with its reference; MEDICARE_UPDATE_GOLDEN=1 writes the reference.
void expectTransmittalGolden(const QString& text, const QString& name) {
    // An ASSERT in this helper ends the helper alone; the calling test runs on after it, with its
    // failure already recorded.
    const QString path = QDir(TRANSMITTAL_GOLDEN_DIR).filePath(name);
    // With the variable set, the reference is overwritten and the helper returns before any
    // comparison, so such a run passes whatever was drawn. The differences must then be read in
    // the written file.
    if (qEnvironmentVariableIsSet("MEDICARE_UPDATE_GOLDEN")) {
        QDir().mkpath(TRANSMITTAL_GOLDEN_DIR);
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
        out.write(text.toUtf8());
        return;
    }
    QFile in(path);
    // A missing reference is a failure, not a skip: a new report needs one run in update mode
    // first.
    ASSERT_TRUE(in.open(QIODevice::ReadOnly | QIODevice::Text)) << "no reference " << path.toStdString();
    // The whole text is compared as one string, so a changed title, line or order of reports fails
    // it. Reading back as UTF-8 matches the writing side, which matters for names such as PEÑA.
    EXPECT_EQ(text.toStdString(), QString::fromUtf8(in.readAll()).toStdString()) << name.toStdString();
}

}  // namespace

// A month of claims: transmitted, received, returned, computed but untagged, filed, with doctors.
class TransmittalReports : public ::testing::Test, public transmittal_test::TransmittalFixture {
  protected:
    TransmittalReports() {
        useReports();
        context().settings.HospitalName = "DEMO GENERAL HOSPITAL";
        context().settings.HospitalAddress = "12 Rizal Avenue, Quezon City";
        // The amounts agree across the tables: for 1001, 3000.05 + 1200.30 + 0.1 gives the 4200.45
        // that is both paid and posted to the bill; for 1003, 1500.10 + 2000.20 + 0.1 gives
        // 3500.40. Change one and the others must follow. The claim dates are set before they are
        // copied to the hospital's stays, and coalesce keeps a stay's own date where the claim has
        // none.
        db().executeScript(R"(
            INSERT OR REPLACE INTO Medicare.tbmedtype (code, Name) VALUES (1, 'SSS'), (2, 'GSIS');
            INSERT INTO Medicare.tbMedMember (MemberNumber, MemberType, LastName, FirstName, MiddleName) VALUES
              ('M1', 1, 'SANTOS', 'PEDRO', 'CRUZ'), ('M3', 2, 'PEÑA', 'JOSE', '');
            UPDATE Medicare.tbMedPatient SET AdmDate = '2014-02-01 08:00:00', DcrDate = '2014-02-05 10:00:00', MemberNumber = 'M1',
              TagTransmittal = 1, TransDate = '2014-02-20 09:00:00', TransmittalNum = '125', PHICReceived = '2014-02-25 10:00:00'
              WHERE IDNum = '1001';
            UPDATE Medicare.tbMedPatient SET AdmDate = '2014-02-03 08:00:00', DcrDate = '2014-02-08 10:00:00',
              TagTransmittal = 1, TransDate = '2014-03-04 09:00:00', TransmittalNum = '126', isTagRTH = 1, RTHRemarks = 'No signature'
              WHERE IDNum = '1002';
            UPDATE Medicare.tbMedPatient SET AdmDate = '2014-02-10 08:00:00', DcrDate = '2014-02-14 10:00:00', MemberNumber = 'M3'
              WHERE IDNum = '1003';
            UPDATE Medicare.tbMedPatient SET AdmDate = '2014-02-27 08:00:00', DcrDate = '2014-02-27 11:00:00', isForm2Printed = 1
              WHERE IDNum = '2001B';
            -- The hospital's stays are those the claims were filed with.
            UPDATE Patient_Data.tbPatient SET
              AdmDate = coalesce((SELECT M.AdmDate FROM Medicare.tbMedPatient M WHERE M.IDNum = tbPatient.IDNum), AdmDate),
              DcrDate = coalesce((SELECT M.DcrDate FROM Medicare.tbMedPatient M WHERE M.IDNum = tbPatient.IDNum), DcrDate);
            INSERT INTO Medicare.tbMedActual (IDNum, PackageID, MedRoomBoard, MedDrug, MedOthers, MedOR, ComputedDate, UserID) VALUES
              ('1003', 1, 1500.10, 2000.20, 0.1, 0, '2014-02-15 09:00:00', 'CLERK1'),
              ('2001B', 1, 0, 350.35, 0, 0, '2014-02-27 12:00:00', 'CLERK1');
            UPDATE Medicare.tbMedActual SET MedRoomBoard = 3000.05, MedDrug = 1200.30, MedOthers = 0.1, MedOR = 0 WHERE IDNum = '1001';
            INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, Amount, DatePaid) VALUES ('1001', 'OR-1', 4200.45, '2014-03-03 00:00:00');
            -- The insurer's share each computation posted to its bill.
            INSERT INTO Billing.tbBillDailyBill (IDNum, TransDate, RefNum, RevenueID, Amount) VALUES
              ('1001', '2014-02-05 10:00:00', 'SS-1001', 'SS', 4200.45), ('1003', '2014-02-15 09:00:00', 'SS-1003', 'SS', 3500.40);
            INSERT INTO Billing.tbBillOPDailyOut (IDNum, TransDate, RefNum, RevenueID, Amount) VALUES
              ('2001B', '2014-02-27 12:00:00', 'SS-2001B', 'SS', 350.35);
            INSERT INTO Medicare.tbMedForm1 (IDNum, MemberNumber, Form1User, Form1date) VALUES ('1001', 'M1', 'CLERK1', '2014-02-01 09:30:00'),
              ('2001B', '', 'CLERK1', '2014-02-01 10:00:00');
            INSERT INTO Build_File.tbcoDoctor (DoctorID, LastName, FirstName) VALUES ('D1', 'REYES', 'JOSE');
            INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ServicePerformed, DatePerformed, ActualPF, MedicarePF) VALUES
              ('1001', 'D1', 'P', 'Consultation', '2014-02-02 00:00:00', 2000, 1500.5);
            INSERT INTO Medicare.tbMedQualityObjective (IDNum, UserName, Stage, StageDate) VALUES
              ('1001', 'DELA CRUZ, JUAN', 'Transmittal', '2014-02-20 00:00:00');
        )");
    }
    // Requests a code of the report window as its requesters do and answers what it drew.
    QString drawn(int code, const QString& start, const QString& end, int reportType = 0,
                  const QString& title = {}) {
        // Values set here stay in the window for the next caller. The strtype field is not among
        // them, so a test whose report depends on it must set it before calling.
        auto& view = frmView::instance();
        view.setWhatReport(code);
        view.setStartDate(start);
        view.setEndDate(end);
        view.setReportType(reportType);
        view.setTitle(title);
        view.setDirect(false);
        QString text;
        // The handler has to be registered before the window is shown, because it runs inside
        // showModal and fills the local text by reference.
        responder_.expectModal("frmView", [&](QDialog& d) {
            auto* r = view.CRViewer1->ReportSource();
            // A failed ASSERT leaves the handler alone, so the text stays empty and the comparison
            // with the reference fails as well.
            ASSERT_NE(r, nullptr) << code;
            text = d.windowTitle() + '\n' + r->dumpText().join('\n') + '\n';
            // The PDF copies are an aid for the eye and change nothing in the compared text. Their
            // names carry the code and the report type, so code 49 with type 2 is written as
            // report-49-2.pdf.
            const QString folder = qEnvironmentVariable("MEDICARE_SCREENSHOTS");
            if (!folder.isEmpty())
                r->writePdf(
                    QDir(folder).filePath(QStringLiteral("report-%1-%2.pdf").arg(code).arg(reportType)));
        });
        ui::showModal(view);
        return text;
    }
    testing_support::ScriptedResponder responder_;
};

TEST_F(TransmittalReports, StatusFiledClaimsQualityAndLicensing) {
    // This is set ahead of the first four reports and changed to 2 before code 42 is drawn again,
    // so the reference holds that report once for each value.
    frmView::instance().strtype = "1";
    // C++ does not fix the order in which these calls run, only the order in which their texts are
    // joined. That is harmless while each call sets all the fields it uses and shows its own
    // window.
    QString all = drawn(41, "02/01/2014", "03/31/2014") + drawn(36, "02/01/2014", "02/28/2014") +
                  drawn(42, "02/01/2014", "") + drawn(32, "02/01/2014", "02/28/2014");
    frmView::instance().strtype = "2";
    all += drawn(42, "02/01/2014", "");
    expectTransmittalGolden(all, "status-filed-quality-licensing.txt");
}

TEST_F(TransmittalReports, FollowUpLists) {
    // The rows must be in place before the first report is drawn, since each report is read from
    // the database as its window opens.
    db().executeScript(
        "INSERT INTO Medicare.tbmedQO (QOMonth, MemberType, MemberTypeName, Discharged, Transmitted, OnTime) "
        "VALUES ('2014-02-01', '1', 'SSS', 3, 2, 1), ('2014-02-01', '2', 'GSIS', 1, 0, 0);");
    QString all = drawn(47, "02/01/2014", "02/28/2014", 0, "UNTAGGED CLAIMS");
    // Types 1 and 2 are drawn one after the other for each code, and type 3 of code 50 follows
    // with an end date of its own. Reordering these lines means rewriting the reference.
    for (int type : {1, 2}) all += drawn(49, "02/01/2014", "02/28/2014", type, "");
    for (int type : {1, 2}) all += drawn(50, "02/01/2014", "", type);
    all += drawn(50, "02/01/2014", "03/31/2014", 3) + drawn(51, "", "") +
           drawn(59, "02/01/2014", "02/28/2014") + drawn(63, "02/01/2014", "02/28/2014") + drawn(62, "", "");
    expectTransmittalGolden(all, "follow-up-lists.txt");
}

TEST_F(TransmittalReports, TransmittalLetters) {
    // The sort order runs against the claim numbers, 1002 first and 1001 second, so a letter
    // sorted by number would differ from the reference.
    db().executeScript(R"(
        INSERT OR REPLACE INTO Medicare.tbmedtype (code, Name, OfficeAddress1, OfficeAddress2) VALUES
          (1, 'SSS', 'East Avenue', 'Quezon City');
        INSERT INTO Medicare.tbMedTransmittalLetter (UserID, IDNum, TransDate, Refiled, PatientType, SortOrder) VALUES
          ('CLERK1', '1002', '2014-03-04', 0, 1, 1), ('CLERK1', '1001', '2014-03-04', 0, 1, 2);
        UPDATE Medicare.tbMedPatient SET isTBDotsPatient = 1 WHERE IDNum = '1002';
    )");
    auto& view = frmView::instance();
    // Sets the site, the refiling switch and each field of the letter before showing it, so that
    // no letter inherits a value from the one before. The three letters differ in the direct and
    // refiled flags and in the site code.
    const auto letter = [&](bool direct, bool refiled, const QString& site) {
        context().settings.SiteCode = site;
        context().settings.isAllowTransmittalRefiled = refiled;
        view.setAddress1("East Avenue");
        view.setAddress2("Quezon City");
        view.setMedicType("SSS");
        view.setTitle("Transmittal Letter (SSS Members)");
        view.setUserID("CLERK1");
        view.setSignatory("DR. ANA REYES");
        view.setOffCap("Medical Director");
        view.setDateSigned("03/04/2014");
        view.setCaptionName(QString());
        view.setStartCount("2");
        view.setRefiled(refiled);
        view.setTransmittalNum("126");
        view.setPatientType("1");
        QString text;
        view.setWhatReport(3);
        view.setDirect(direct);
        responder_.expectModal("frmView", [&](QDialog& d) {
            report::Report& r = *view.CRViewer1->ReportSource();
            text = d.windowTitle() + '\n' + r.dumpText().join('\n') + '\n';
            // The layout is checked on the drawn pages as well as the text, because the text dump
            // alone would not show what the page check reports. Each fault is printed with the
            // report's name.
            const QStringList faults = testing_support::pageFaults(r);
            EXPECT_TRUE(faults.isEmpty()) << qPrintable(r.name() + '\n' + faults.join('\n'));
            const QString folder = qEnvironmentVariable("MEDICARE_SCREENSHOTS");
            // The last four characters of the report's name are cut before .pdf is added, so a
            // name ending in a dot and three letters keeps its stem.
            if (!folder.isEmpty()) r.writePdf(QDir(folder).filePath(QString(r.name()).chopped(4) + ".pdf"));
        });
        ui::showModal(view);
        return text;
    };
    // The temporary folder is deleted when this object goes out of scope, so it must live until
    // the printed files have been counted.
    QTemporaryDir printFolder;
    report::setPrintFolder(printFolder.path());
    // One of the three letters is direct, the middle one, which is why exactly one PDF is expected
    // in the print folder below.
    const QString all = letter(false, false, "KELV") + letter(true, false, "") + letter(false, true, "YUB");
    // The print folder is a global setting; it is reset here so that later printing does not aim
    // at a folder about to be deleted.
    report::setPrintFolder({});
    expectTransmittalGolden(all, "letters.txt");
    // The direct-filing letter went to the printer on long paper.
    EXPECT_EQ(QDir(printFolder.path()).entryList({"*.pdf"}, QDir::Files).size(), 1);

    // A letter without its date is not drawn: the clerk is told why.
    for (const char* bad : {"", "02/30/2014"}) {
        // The other fields still hold what the last letter set, so the date is the one thing
        // wrong. 02/30/2014 has the right form but names no day of the calendar, and must get a
        // different message from the empty date.
        view.setDateSigned(bad);
        view.setDirect(false);
        // Starts as true so that a handler that never ran would fail the check instead of passing
        // it unnoticed.
        bool drawn = true;
        responder_.expectModal("frmView", [&](QDialog&) {
            // No report at all and a report with an empty dump both count as not drawn; the null
            // test comes first because the second half dereferences the pointer.
            drawn = view.CRViewer1->ReportSource() && !view.CRViewer1->ReportSource()->dumpText().isEmpty();
        });
        // The first character of an empty string is the terminator, which is false, so the empty
        // date expects the wording for a missing one.
        responder_.expectMessage(*bad ? "is not a date" : "has no date");
        ui::showModal(view);
        EXPECT_FALSE(drawn) << bad;
        EXPECT_TRUE(responder_.allAnswered());
    }
}
