/*
 * Checks that the examination viewer opens for the row picked in the main window, and that the
 * demo data gives it something to show. A helper triggers the menu action, reads the viewer while
 * it is open and returns the admission it displayed, so each test compares that with the text of
 * the picked row. The last test leaves the windows aside and measures the demo tables with one
 * query.
 */
#include <QAction>
#include <QLineEdit>
#include <QTableWidget>

#include "MainWindowFixture.h"
#include "platform/hospital/ExamResultsDialog.h"
#include "support/Screenshot.h"

using testing_support::ScriptedResponder;

namespace {

// The admission the viewer shows, once the script ran; empty when it did not open.
QString viewedAdmission(shell::frmMedicare& w, int* rows = nullptr) {
    // Filled by the handler during the trigger below; an empty result therefore means that the
    // viewer did not open.
    QString shown;
    ScriptedResponder r;
    r.expectModal("ExamResultsDialog", [&](QDialog& d) {
        auto& viewer = static_cast<hospital::ExamResultsDialog&>(d);
        shown = viewer.txtIdNum->text();
        if (rows) *rows = viewer.grdExams->rowCount();
        testing_support::saveScreenshot(viewer, "ExamResultsDialog-demo");
        // Closes the viewer so that the trigger can return; shown and rows are copied before this.
        d.reject();
    });
    w.action("mnuViewResults")->trigger();
    return shown;
}

}  // namespace

TEST_F(MainWindowTest, ViewExamResultsShowsTheSelectedAdmissionsExaminations) {
    ASSERT_TRUE(w().action("mnuViewResults")->isVisible());
    search(0, "");
    // Row 1 is picked next, so the list needs at least two rows.
    ASSERT_GT(w().listModel(0).resultRows(), 1);
    pick(0, 1);
    int rows = 0;
    // This list holds the admission in column 4, unlike the computed list further down.
    EXPECT_EQ(viewedAdmission(w(), &rows), text(0, 1, 4).trimmed());
    EXPECT_GT(rows, 0);
    EXPECT_EQ(w().SelectedIdNum(), text(0, 1, 4).trimmed());

    // The computed list gives its admission in column 1.
    search(3, "");
    ASSERT_GT(w().listModel(3).resultRows(), 0);
    pick(3, 0);
    EXPECT_EQ(viewedAdmission(w()), text(3, 0, 1).trimmed());

    // An out-patient list without a row opens nothing.
    search(1, "ZZZZNOBODY");
    // Makes sure the search really emptied the list, or the trigger below would prove nothing.
    ASSERT_EQ(w().listModel(1).resultRows(), 0);
    ScriptedResponder none;
    w().action("mnuViewResults")->trigger();
    EXPECT_TRUE(none.messages().empty());
}

// Exams holds one row for each billed line whose revenue and item are both listed, so an admission
// can count several times there but only once among the visits. A result belongs to an examination
// only when admission and reference number both match.
TEST_F(MainWindowTest, TheDemoBillsExaminationsOnMostAdmissionsWithResultsForMany) {
    // Admissions and registrations with a listed examination, and the share of those
    // examinations that have a result.
    const db::Recordset rs = db().query(R"(
        WITH visits AS (SELECT IDNum, 'tbBillDailyBill' AS Bill FROM Patient_Data.tbPatient
                        UNION ALL SELECT IDNum, 'tbBillOPDailyOut' FROM Patient_Data.tbOutPatient),
             exams AS (SELECT B.IDNum, B.RefNum FROM Billing.tbBillDailyBill B JOIN Billing.tbBillExamListing L
                           ON L.RevenueID = B.RevenueID AND L.ItemID = B.ItemID
                       UNION ALL SELECT B.IDNum, B.RefNum FROM Billing.tbBillOPDailyOut B
                           JOIN Billing.tbBillExamListing L ON L.RevenueID = B.RevenueID AND L.ItemID = B.ItemID)
        SELECT (SELECT count(*) FROM visits),
               (SELECT count(*) FROM visits V WHERE EXISTS (SELECT 1 FROM exams E WHERE E.IDNum = V.IDNum)),
               (SELECT count(*) FROM exams),
               (SELECT count(*) FROM exams E WHERE EXISTS (SELECT 1 FROM Patient_Data.tbPatientExamResult X
                   WHERE X.IDNum = E.IDNum AND X.RefNum = E.RefNum)),
               (SELECT count(*) FROM Billing.tbBillExamListing WHERE ifnull(Description, '') = ItemID))");
    const int visits = rs.at(0, 0).toInt(), withExams = rs.at(0, 1).toInt();
    const int exams = rs.at(0, 2).toInt(), withResults = rs.at(0, 3).toInt();
    // The halves are whole-number divisions: 121 visits give 60, so at least 61 need an
    // examination. Empty tables fail here too, as 0 is not greater than 0.
    EXPECT_GT(withExams, visits / 2);
    EXPECT_LT(withExams, visits);  // some have none
    EXPECT_GT(withResults, exams / 2);
    EXPECT_LT(withResults, exams);  // some wait for theirs
    EXPECT_EQ(rs.at(0, 4).toInt(), 0) << "every listed examination has a name";
}
