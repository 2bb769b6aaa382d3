// A load that fails says what failed, puts the pointer back and leaves the window usable.
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <vector>

#include "ReportFixture.h"
#include "platform/db/Connection.h"
#include "platform/report/CRViewer.h"
#include "platform/report/Report.h"
#include "platform/report/ReportEngine.h"
#include "reportviewer/frmView.h"
#include "reportviewer/frmView2.h"
#include "reportviewer/frmView3.h"
#include "support/Screenshot.h"

using reportviewer::frmView;

namespace {

// Notes the pointer the user sees over each message box.
class PointerWatch : public testing_support::ScriptedResponder {
  public:
    // Notes the pointer before handing the request to the scripted base, which finds the answer.
    // Each box adds one entry in the order shown, and no override pointer at all counts as not
    // busy.
    ui::Answer message(const ui::MessageRequest& request) override {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        busy.push_back(cursor && cursor->shape() == Qt::WaitCursor);
        return ScriptedResponder::message(request);
    }
    std::vector<bool> busy;
};

// The window still works: the next request shows its report.
void expectUsable(ReportFixture& f, frmView& w) {
    // The answers have to be scripted before showModal, which does not return until the window has
    // closed. The caller passes the window whose load has just failed, so anything that load left
    // behind would show up here.
    f.responder_.expectModal("frmView", {});
    w.setWhatReport(1);
    w.setIdNum("1001");
    w.setUserID("CLERK1");
    ui::showModal(w);
    EXPECT_NE(w.CRViewer1->ReportSource(), nullptr);
    EXPECT_EQ(w.windowTitle(), "Statement of Accounts");
}

}  // namespace

using ErrorTest = ReportFixture;

TEST_F(ErrorTest, AMissingTemplateIsNamed) {
    // Code 74 prints from this template, so taking the file away makes the load fail at its first
    // need of it.
    QFile::remove(QDir(programFolder()).filePath("Reports/Part3And4ACR_Blank.rpt"));
    frmView w;
    w.setWhatReport(74);
    responder_.expectModal("frmView", [](QDialog& d) { testing_support::saveScreenshot(d, "frmView-empty"); })
        .expectMessage("Part3And4ACR_Blank.rpt");
    ui::showModal(w);
    EXPECT_EQ(w.CRViewer1->ReportSource(), nullptr);
    // Qt keeps override pointers on a stack and returns null only when it is empty, so the failed
    // load must have undone every wait pointer it set.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    expectUsable(*this, w);
}

TEST_F(ErrorTest, AMalformedTemplateIsNamedWithWhatIsWrong) {
    // The text breaks off inside a tag, so the template is there but is not well-formed XML. Code
    // 1 prints from this file.
    writeFile("Charges.rpt", "<report>\n  <parameters>\n    <oops\n");
    frmView w;
    w.setWhatReport(1);
    responder_.expectModal("frmView", {}).expectMessage("Charges.rpt");
    ui::showModal(w);
    // Exactly one box: the failure must not be told a second time on its way out of the load.
    ASSERT_EQ(responder_.messages().size(), 1u);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(w.CRViewer1->ReportSource(), nullptr);
}

TEST_F(ErrorTest, ADatabaseErrorSaysWhichStatementFailed) {
    shared::app().settings.SiteCode = "ZURB";
    // With the table gone the failure comes from the database. The text expected below is the name
    // of the statement that was run, not of the table it missed.
    db().execute("DROP TABLE Patient_Data.tbPatient");
    frmView w;
    w.setWhatReport(2);
    w.setIdNum("1001");
    responder_.expectModal("frmView", {}).expectMessage("MedicRep_AddInfo_Part34");
    ui::showModal(w);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ErrorTest, AClaimWithoutAdmissionDateStopsTheClaimParts) {
    frmView w;
    w.setWhatReport(2);
    w.setIdNum("9999");
    responder_.expectModal("frmView", {}).expectMessage("admission date of claim 9999 cannot be found");
    ui::showModal(w);
    EXPECT_EQ(w.CRViewer1->ReportSource(), nullptr);
    // The same window is then given claim 1001 and code 1, so neither the refused claim number nor
    // the failed request may stick.
    expectUsable(*this, w);
}

TEST_F(ErrorTest, ACodeWithoutAReportSaysSo) {
    frmView w;
    w.setWhatReport(4);
    responder_.expectModal("frmView", {}).expectMessage("Report code 4 has no report");
    ui::showModal(w);
    // "Form1" is the caption the window has before any report names it, so a code without a report
    // leaves the title alone.
    EXPECT_EQ(w.windowTitle(), "Form1");
}

TEST_F(ErrorTest, TheOtherWindowsOpenTheirMessageWithTheirNotice) {
    reportviewer::frmView2 w2;
    w2.setWhatReport(34);  // no report has this code
    // The expected text is only part of the box, since the cause is looked for in the same message
    // below. This window's notice ends in a blank and the third window's does not.
    responder_.expectModal("frmView2", {})
        .expectMessage("Unable to open the report! Please contact EDP personell for assistance. ");
    ui::showModal(w2);
    // back() is the latest message, so the cause is read before the third window adds its own.
    EXPECT_TRUE(responder_.messages().back().text.contains("Report code 34 has no report"));

    reportviewer::frmView3 w3;
    // Codes belong to their window: 30 prints the consultants in frmView, but has to fail here.
    w3.setWhatReport(30);
    responder_.expectModal("frmView3", {})
        .expectMessage("Unable to open the report! Please contact EDP personell for assistance.");
    ui::showModal(w3);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ErrorTest, ATemplateParameterLeftUnfilledReadsItsDefault) {
    // A parameter is written as a name, or as name=default. No claim number is set on the window,
    // so IDNum reads empty and Remarks reads NONE.
    writeTemplate("Part3And4ACR_Blank.rpt", {"IDNum", "Remarks=NONE"});
    frmView w;
    w.setWhatReport(74);
    responder_.expectModal("frmView", {});
    ui::showModal(w);
    // An assertion that ends the test, because the report is dereferenced on the next line.
    ASSERT_NE(shown(w), nullptr);
    const auto values = parameterValues(*shown(w));
    EXPECT_EQ(values.value("IDNum"), "");
    EXPECT_EQ(values.value("Remarks"), "NONE");
}

TEST_F(ErrorTest, ATableWhoseLocationNamesNoDatabaseIsNamed) {
    // The XML is well formed, so only the location can be refused: it lacks the database part that
    // a name such as Medicare.tbMedPatient has. Name and location differ, so the message is seen
    // to give both.
    writeFile("Part3And4ACR_Blank.rpt",
              "<report><tables><table name=\"Claims\" location=\"tbMedClaim\"/></tables></report>");
    frmView w;
    w.setWhatReport(74);
    responder_.expectModal("frmView", {}).expectMessage("The table Claims has the location \"tbMedClaim\"");
    ui::showModal(w);
    EXPECT_EQ(w.CRViewer1->ReportSource(), nullptr);
}

TEST_F(ErrorTest, QuestionsAndFailuresAreShownWithTheOrdinaryPointer) {
    // At this site each report shown brings the export question, which gives the test a question
    // to watch as well as a failure.
    shared::app().settings.SiteCode = "GWA";
    PointerWatch watch;
    frmView w;
    w.setWhatReport(1);
    watch.expectModal("frmView", {}).expectMessage("Do you wish to export the report?", ui::Answer::No);
    ui::showModal(w);
    w.setWhatReport(4);
    watch.expectModal("frmView", {}).expectMessage("Report code 4 has no report");
    ui::showModal(w);
    // One entry for the question and one for the failure. Comparing the whole list also catches a
    // box too many or too few.
    EXPECT_EQ(watch.busy, (std::vector<bool>{false, false}));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A statement that fails on a later row, read only once the first pages are shown, is told as the
// window tells a load that failed: the first window's plain box, the second's notice and cause.
TEST_F(ErrorTest, AStatementFailingOnALaterRowIsToldAsTheWindowTellsAFailedLoad) {
    // Rows 1 to 349 read normally. Row 350 asks for abs(-9223372036854775808), which has no
    // positive 64-bit counterpart, so the database reports an integer overflow. The number is
    // written as a subtraction because its digits alone do not fit a 64-bit integer.
    const QByteArray rows = R"(<report>
  <data><query>WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i &lt; 400)
    SELECT i AS Line, abs(CASE WHEN i = 350 THEN -9223372036854775807 - 1 ELSE i END) AS Amount FROM n</query></data>
  <details height="14"><field width="100" name="Line"/><field x="100" width="100" name="Amount"/></details>
</report>)";
    writeFile("Part3And4ACR_Blank.rpt", rows);
    frmView w;
    w.setWhatReport(74);
    responder_.expectModal("frmView", [](QDialog& d) {
        // Runs the event loop while the window is open, so that reading gets as far as row 350
        // before the window closes.
        for (int i = 0; i < 2000; ++i) QCoreApplication::processEvents();
        (void)d;
    });
    responder_.expectMessage("integer overflow");
    ui::showModal(w);
    ASSERT_EQ(responder_.messages().size(), 1u);
    EXPECT_EQ(responder_.messages()[0].title, "");
    EXPECT_EQ(responder_.messages()[0].icon, ui::Icon::None);
    EXPECT_TRUE(responder_.allAnswered());

    reportviewer::frmView2 w2;
    // The report goes straight to the viewer, past the window's own loading, so the error can come
    // only from reading rows. The test keeps ownership and lends the viewer a plain pointer.
    report::ReportEngine engine(db());
    auto failing = engine.OpenReport(QDir(programFolder()).filePath("Reports/Part3And4ACR_Blank.rpt"));
    w2.CRViewer1->setReportSource(failing.get());
    w2.CRViewer1->ViewReport();
    w2.CRViewer1->show();
    responder_.expectMessage("Unable to open the report! Please contact EDP personell for assistance. ");
    // Stops once the box is answered. The limit turns a box that never comes into a failed
    // assertion instead of a hang.
    for (int i = 0; i < 2000 && !responder_.allAnswered(); ++i) QCoreApplication::processEvents();
    // The responder still holds the first window's message, so this one is the second, at index 1.
    ASSERT_EQ(responder_.messages().size(), 2u);
    EXPECT_TRUE(responder_.messages()[1].text.contains("integer overflow"));
    EXPECT_EQ(responder_.messages()[1].icon, ui::Icon::Information);
    // The report and the engine are declared after the window and so are destroyed before it. The
    // viewer has to let go of the report first.
    w2.CRViewer1->setReportSource(nullptr);
}
