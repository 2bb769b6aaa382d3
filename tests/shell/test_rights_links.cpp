// The guarded actions of the other parts reach the supervisor validation and the billing head's
// password; the main window's "User Setting" opens the rights editor.

#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include "MainWindowFixture.h"
#include "computation/ComputationOpenings.h"
#include "entry/common/EntryLinks.h"
#include "reference/WindowHelpers.h"
#include "reportviewer/frmViewForm2.h"
#include "rights/frmUserSetting.h"

using testing_support::ScriptedResponder;

namespace {

// Signs in at the validation dialog (or the password dialog) and presses Enter.
std::function<void(QDialog&)> typeSignIn(const char* userBox, const char* passwordBox, const QString& user,
                                         const QString& password) {
    // Captures by copy because the returned function runs later, when the dialog opens, by which
    // time the QString arguments may be gone. The box names are copied as pointers only, so
    // callers pass literals.
    return [=](QDialog& d) {
        auto* u = d.findChild<QLineEdit*>(userBox);
        auto* p = d.findChild<QLineEdit*>(passwordBox);
        // A missing box ends this lambda here, before a null pointer is typed into.
        ASSERT_TRUE(u && p);
        QTest::keyClicks(u, user);
        QTest::keyClicks(p, password);
        QTest::keyClick(p, Qt::Key_Return);
    };
}

}  // namespace

TEST_F(MainWindowTest, EveryGuardedHookAsksTheSupervisorValidation) {
    // The dialogs scripted below appear only while user verification is switched on, so the test
    // stops here if the fixture has it off.
    ASSERT_TRUE(shared::app().settings.isAllowUserVerification);
    struct Hook {
        const char* remarks;
        std::function<bool(const QString&)> ask;
    };
    const Hook hooks[] = {
        {"Save CF2", entry::links::supervisorAllows},
        {"IP Computation - Save", computation::supervisorAllows},
        {"Update Hospital Info", reference::supervisorPasses},
    };
    for (const Hook& h : hooks) {
        SCOPED_TRACE(h.remarks);
        ScriptedResponder r;
        r.expectModal("frmTransaction_UserValidation",
                      typeSignIn("txtUserID", "txtAccessCode", "SUPER1", "super1"));
        EXPECT_TRUE(h.ask(h.remarks));
        // Filtering on the remarks gives every hook its own count: one accepted sign-in leaves
        // exactly one row, logged under the supervisor who signed in and with the text passed to
        // the hook.
        EXPECT_EQ(
            db().query("SELECT count(*) FROM Medicare.tbMedLogs WHERE EmployeeID = 'SUPER1' AND Action = ?",
                       {h.remarks})
                .at(0, 0)
                .toInt(),
            1);
        r.expectModal("frmTransaction_UserValidation", {});  // closed without signing in
        EXPECT_FALSE(h.ask(h.remarks));
    }
}

TEST_F(MainWindowTest, ALockedFormIIReprintAsksTheBillingHeadsPassword) {
    ScriptedResponder r;
    r.expectModal("frmPassword", typeSignIn("txtUserID", "txtPassword", "HEAD1", "head1"));
    // The first call returns the check as a callable and the second pair of parentheses runs it,
    // which opens the dialog.
    EXPECT_TRUE(reportviewer::frmViewForm2::billingHeadPass()());
    // The same credentials pass the supervisor validation above, so the refusal here depends on
    // who signs in, not on a mistyped password.
    r.expectModal("frmPassword", typeSignIn("txtUserID", "txtPassword", "SUPER1", "super1"));
    r.expectMessage("Password not valid!");
    EXPECT_FALSE(reportviewer::frmViewForm2::billingHeadPass()());
}

TEST_F(MainWindowTest, UserSettingOpensTheRightsEditorAfterTheBillingHeadsPassAtItsSites) {
    // Set before the click, since the handler's password step depends on the site.
    shared::app().settings.SiteCode = "KELV";
    ScriptedResponder r;
    // The two dialogs are scripted in the order they open: the editor follows only an accepted
    // password.
    r.expectModal("frmPassword", typeSignIn("txtUserID", "txtPassword", "HEAD1", "head1"));
    r.expectModal("frmUserSetting", [](QDialog& d) {
        auto& editor = static_cast<rights::frmUserSetting&>(d);
        QStringList codes;
        // Codes are gathered in row order and QStringList equality is ordered, so this checks the
        // sorting as well as who is listed.
        for (int row = 0; row < editor.grdUsers->rowCount(); ++row)
            codes << editor.grdUsers->item(row, 1)->text().trimmed();
        EXPECT_EQ(codes, QStringList({"CLERK1", "ADMIN", "SUPER1"}));  // by last name; HEAD1 is of 46
        editor.cmdClose_Click();
    });
    w().mnuUserSetting_Click();
    EXPECT_TRUE(r.allAnswered());
}
