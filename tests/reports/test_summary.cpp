/*
 * Drives the monthly summary window from patient rows in the database to the report it asks for.
 * The fixture fills six stays around March 2014, registers the procedures that count them, and
 * records requested report windows through a hook. The window tests run Form_Load first and script
 * the completion message before they click Generate, because the click itself raises it. Results
 * are then read back from the boxes and, after Print, from the shared report objects.
 */
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "platform/db/ProcedureRegistry.h"
#include "reports/dialogs/ReportRequest.h"
#include "reports/summary/SummaryRules.h"
#include "reports/summary/frmMonthlySummary.h"
#include "reports/summary/procedures_summary.h"
#include "reportviewer/clsSummary.h"
#include "reportviewer/frmView.h"
#include "support/Screenshot.h"
#include "support/ScriptedResponder.h"
#include "support/SignedIn.h"
#include <gtest/gtest.h>

using testing_support::ScriptedResponder;
using testing_support::SignedIn;

namespace {

struct SummaryTest : ::testing::Test {
    SignedIn s;
    ScriptedResponder r;
    QStringList requested;

    void SetUp() override {
        reports::registerSummaryProcedures(s.db().procedures());
        // Keeps the name of each report window asked for, so a test can tell which one Print
        // requested and how often.
        reports::reportRequestHook() = [this](reportviewer::ReportWindow& view) {
            requested << view.objectName();
        };
        // March 2014: two carried over (one leaves in March with a claim), three admitted (one
        // leaves without a claim, one stays into April), one admitted in April.
        s.db().execute(
            "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES "
            "('1', 'H', '2014-02-20 08:00:00', '2014-03-03 10:00:00'), ('2', 'H', '2014-02-27', NULL), "
            "('3', 'H', '2014-03-02', '2014-03-09'), ('4', 'H', '2014-03-10', '2014-04-02'), "
            "('5', 'H', '2014-03-31', NULL), ('6', 'H', '2014-04-01', NULL)");
        s.db().execute("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum) VALUES ('1', 'H')");
    }
    // The hook outlives the fixture and its lambda holds this, so it must be emptied here; a later
    // request would otherwise write into a destroyed test.
    void TearDown() override { reports::reportRequestHook() = nullptr; }
};

}  // namespace

TEST(SummaryRules, FiguresOfAnySizeOrNone) {
    EXPECT_EQ(reports::summaryFigure(" 12 "), 12);
    EXPECT_EQ(reports::summaryFigure("40000"), 40000);
    // A half goes to the even neighbour: 2.5 gives 2, while 3.5 gives 4. Text without a number
    // gives nullopt rather than 0, so the caller can tell a blank box from a real zero.
    EXPECT_EQ(reports::summaryFigure("2.5"), 2);
    EXPECT_EQ(reports::summaryFigure("3.5"), 4);
    EXPECT_EQ(reports::summaryFigure(""), std::nullopt);
    EXPECT_EQ(reports::summaryFigure("ten"), std::nullopt);
    EXPECT_EQ(reports::summaryMonth(QDate(2014, 3, 15)), "MARCH 2014");
}

TEST_F(SummaryTest, GeneratesAMonthWhoseFiguresAgree) {
    reports::frmMonthlySummary w;
    w.Form_Load();
    EXPECT_FALSE(w.cmdPrint->isEnabled());
    EXPECT_EQ(w.Label8->text(), "Medical Director:");
    w.dtDate->setDate(QDate(2014, 3, 15));
    r.expectMessage("Finished Processing...", ui::Answer::Ok, "Message");
    w.cmdGenerate->click();
    // Patients 1 and 2 are carried over; 3, 4 and 5 are admitted. Patient 1 leaves with a claim
    // and 3 without one, so the discharges are 1 + 1 = 2 and 2 + 3 - 2 = 3 remain. Patient 4
    // leaves on 2 April and still counts as remaining.
    EXPECT_EQ(w.txtPrevMo->text(), "2");
    EXPECT_EQ(w.txtAdmitted->text(), "3");
    EXPECT_EQ(w.txtNHIP->text(), "1");
    EXPECT_EQ(w.txtDischaged->text(), "1");
    EXPECT_EQ(w.txtTotalDischaged->text(), "2");
    EXPECT_EQ(w.txtRemaining->text(), "3");
    EXPECT_TRUE(w.cmdPrint->isEnabled());
    EXPECT_EQ(w.progBar1->value(), w.progBar1->maximum());
    // The clerk corrects last month's figure; Enter works the remaining out again.
    w.txtPrevMo->setText("40000");
    QTest::keyClick(w.txtPrevMo, Qt::Key_Return);
    // 40000 + 3 - 2 = 40001: the typed figure replaces the counted 2, while the other boxes keep
    // what Generate put there.
    EXPECT_EQ(w.txtRemaining->text(), "40001");
    w.txtDirector->setText("DR. O'HARA");
    w.cmdPrint->click();
    EXPECT_EQ(requested, QStringList{"frmView"});
    EXPECT_EQ(reportviewer::frmView::instance().WhatReport(), 35);
    // The report takes its values from this shared object, which must hold the corrected 40000 and
    // not the 2 first counted. The apostrophe in the director's name has to arrive unchanged.
    const reportviewer::clsSummary& summary = reportviewer::Summary();
    EXPECT_EQ(summary.Month(), "MARCH 2014");
    EXPECT_EQ(summary.PrevMonth(), "40000");
    EXPECT_EQ(summary.Director(), "DR. O'HARA");
    EXPECT_EQ(summary.TotalDischarges(), "2");
    testing_support::saveScreenshot(w, "frmMonthlySummary");
    // Another month needs a new Generate.
    w.dtDate->setDate(QDate(2014, 4, 1));
    // Patient 6 is admitted on 1 April, so this 0 shows that the March figures were cleared, not
    // that April was counted. The director's name does not depend on the month and stays.
    EXPECT_EQ(w.txtAdmitted->text(), "0");
    EXPECT_FALSE(w.cmdPrint->isEnabled());
    EXPECT_EQ(w.txtDirector->text(), "DR. O'HARA");
}

TEST_F(SummaryTest, BoxesWithoutANumberAreNamedAndNothingIsDerived) {
    // The site code must be set before Form_Load, which chooses the signatory's label by it.
    shared::app().settings.SiteCode = "YARC";
    reports::frmMonthlySummary w;
    w.Form_Load();
    EXPECT_EQ(w.Label8->text(), "Hospital Administrator:");
    w.dtDate->setDate(QDate(2014, 3, 15));
    r.expectMessage("Finished Processing...");
    w.cmdGenerate->click();
    w.txtTotalDischaged->setText("many");
    r.expectMessage("The patients discharged holds no number");
    QTest::keyClick(w.txtPrevMo, Qt::Key_Return);
    // The 3 is left from Generate: one unreadable box stops the whole calculation, even when Enter
    // is pressed in a different box.
    EXPECT_EQ(w.txtRemaining->text(), "3");
    // A month without patients.
    w.dtDate->setDate(QDate(2013, 1, 10));
    r.expectMessage("Finished Processing...");
    w.cmdGenerate->click();
    // No stay in the fixture begins before 2014, and an empty month must show zeros, not blank
    // boxes.
    EXPECT_EQ(w.txtNHIP->text(), "0");
    EXPECT_EQ(w.txtAdmitted->text(), "0");
    EXPECT_TRUE(w.cmdExit->isEnabled());
}

// Neither Esc nor Enter drops the figures the clerk typed or those Generate just filled; Exit
// closes the window.
TEST_F(SummaryTest, EscAndEnterDropNoFigures) {
    reports::frmMonthlySummary w;
    w.Form_Load();
    w.show();
    QTest::keyClicks(w.txtDirector, "DR. ANA CRUZ");
    QTest::keyClick(w.txtDirector, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.txtDirector->text(), "DR. ANA CRUZ");
    w.cmdExit->click();
    EXPECT_FALSE(w.isVisible());

    reports::frmMonthlySummary generated;
    generated.Form_Load();
    generated.show();
    generated.dtDate->setDate(QDate(2014, 3, 15));
    r.expectMessage("Finished Processing...");
    generated.cmdGenerate->click();
    const QString admitted = generated.txtAdmitted->text();
    // Two empty texts would compare equal below, so the figure must be present before Esc is
    // tried.
    ASSERT_FALSE(admitted.isEmpty());
    QTest::keyClick(&generated, Qt::Key_Escape);
    EXPECT_TRUE(generated.isVisible());
    EXPECT_EQ(generated.txtAdmitted->text(), admitted);
    EXPECT_TRUE(generated.cmdPrint->isEnabled());

    // Enter presses no button either: the carried-over figure the clerk corrected stays.
    generated.txtPrevMo->setText("40000");
    QTest::keyClick(generated.txtPrevMo, Qt::Key_Return);
    // If Enter in one of these boxes ran Generate, the carried-over figure would fall back from
    // 40000 to the counted 2.
    for (QWidget* box : std::initializer_list<QWidget*>{generated.txtAdmitted, generated.txtNHIP,
                                                        generated.txtDirector, generated.dtDate}) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(generated.txtPrevMo->text(), "40000") << box->objectName().toStdString();
    }
    EXPECT_TRUE(generated.isVisible());
    EXPECT_TRUE(r.allAnswered());
}
