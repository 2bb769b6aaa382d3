/*
 * Checks that report commands of the main window open the right dialog with the right request.
 * Each test scripts the answer to a modal dialog first, then calls the menu handler, which runs
 * that answer while the dialog is up. What the handler asked for is read afterwards from the
 * shared dialog instance, which keeps its values after being rejected.
 */
#include <QAction>
#include <QGroupBox>

#include "MainWindowFixture.h"
#include "reports/dialogs/frmReportFinancial.h"
#include "reports/dialogs/frmReportOthers.h"
#include "reports/menu/frmReportList.h"

using testing_support::ScriptedResponder;

// The main window's report entries open the report windows.
TEST_F(MainWindowTest, ReportsAndLogbooksOpenWithTheClerksRights) {
    ScriptedResponder r;
    r.expectModal("frmReportList", [](QDialog& d) {
        auto& list = static_cast<reports::frmReportList&>(d);
        EXPECT_TRUE(list.action("mnuReports")->isVisible());
        EXPECT_TRUE(list.action("mnuReports")->isEnabled());
        EXPECT_TRUE(list.action("mnuSummary")->isEnabled());
        d.reject();
    });
    w().mnuReportAndLogBooks_Click();
    r.expectModal("frmMandatory", [](QDialog& d) { d.reject(); });
    w().mnuMMHR_Click();
    EXPECT_TRUE(r.allAnswered());
}

TEST_F(MainWindowTest, TheFinancialReportsChooseAnAccountOnlyByAccount) {
    ScriptedResponder r;
    bool accounts = false;
    auto frame = [&](QDialog& d) {
        // Both runs write this one captured flag, so it must be checked after the first click,
        // before the second overwrites it.
        accounts = d.findChild<QGroupBox*>("Frame1")->isEnabled();
        // Integer division makes the least width 541.
        EXPECT_GE(d.width(), 8115 / 15);
        d.reject();
    };
    r.expectModal("frmReportFinancial", frame);
    w().mnuAccount_Click();
    EXPECT_TRUE(accounts);
    EXPECT_EQ(reports::dialogInstance<reports::frmReportFinancial>().ReportType(), 13);
    r.expectModal("frmReportFinancial", frame);
    w().mnuUnclaimedRefunds_Click();
    EXPECT_FALSE(accounts);
    EXPECT_EQ(reports::dialogInstance<reports::frmReportFinancial>().ReportType(), 11);
}

TEST_F(MainWindowTest, TheHemodialysisLedgerIsAskedForTheSelectedClaim) {
    search(0, "");
    pick(0, 0);
    // Read from the picked row beforehand, so the dialog's value is compared with an independent
    // one.
    const QString idNum = text(0, 0, 4);
    ScriptedResponder r;
    r.expectModal("frmReportOthers", [](QDialog& d) { d.reject(); });
    w().mnuHemoLedger_Click();
    const auto& dialog = reports::dialogInstance<reports::frmReportOthers>();
    EXPECT_EQ(dialog.IdNum(), idNum);
    EXPECT_EQ(dialog.ReportType(), 29);
    EXPECT_EQ(dialog.strtype(), 1);
}
