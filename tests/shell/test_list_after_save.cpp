// The main window's Out-Patient list after a computation's save at ZURB: the saved visit leaves the
// list and no other patient is picked in its place, so the next Automatic Computation opens only a
// claim the clerk picks (none picked: it says so).

#include <QApplication>
#include <QItemSelectionModel>
#include <QPushButton>

#include "MainWindowFixture.h"
#include "platform/ui/Dialogs.h"
#include "rights/RightsFlags.h"
#include "support/ScriptedResponder.h"
#include <gtest/gtest.h>

namespace {

struct ZurbMainWindowTest : MainWindowTest {
    QString site() const override { return QStringLiteral("ZURB"); }
};

// A clerk who saves whatever computation window opens where its Save is on, and closes it
// otherwise; he answers Yes and records what he was told and which windows opened.
class SavingClerk : public ui::Responder {
  public:
    SavingClerk() : scope_(*this) {}
    QStringList said, opened;
    ui::Answer message(const ui::MessageRequest& request) override {
        said << request.text;
        return ui::Answer::Yes;
    }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
    int showModal(QDialog& dialog) override {
        dialog.setResult(QDialog::Rejected);
        dialog.show();
        QApplication::processEvents();
        opened << dialog.objectName();
        if (dialog.objectName().startsWith(QLatin1String("frmMedComputation"))) {
            if (auto* save = dialog.findChild<QPushButton*>(QStringLiteral("cmdSave"));
                save && save->isEnabled() && save->isVisible())
                save->click();
        }
        if (dialog.isVisible()) dialog.hide();
        return dialog.result();
    }

  private:
    ui::ResponderScope scope_;
};

TEST_F(ZurbMainWindowTest, AVisitsSaveLeavesNoOtherPatientPickedForTheNextComputation) {
    shared::app().settings.isAllowSlashing = false;
    shared::app().settings.isAllowUserVerification = false;
    const int tab = 1, idColumn = 1;
    const shell::ListModel& m = w().listModel(tab);
    search(tab, "");
    const int rows = m.resultRows();
    ASSERT_GT(rows, 3);
    // Visits amid the list, picked and computed one by one until a save goes through.
    QString saved, below;
    int row = -1;
    for (int r = 1; r + 1 < rows && r < 40 && saved.isEmpty(); ++r) {
        const int before = m.resultRows();
        pick(tab, r);
        const QString picked = m.text(r, idColumn), next = m.text(r + 1, idColumn);
        SavingClerk clerk;
        w().mnuAutomaticComputation_Click();
        if (m.resultRows() == before - 1) {
            saved = picked;
            below = next;
            row = r;
        }
    }
    ASSERT_FALSE(saved.isEmpty()) << "no visit's computation saved";
    // The saved visit left the list; the one below came up into its row, not picked.
    EXPECT_EQ(m.text(row, idColumn), below);
    EXPECT_FALSE(list(tab)->currentIndex().isValid());
    EXPECT_TRUE(list(tab)->selectionModel()->selectedRows().isEmpty());
    {
        SavingClerk clerk;
        w().mnuAutomaticComputation_Click();
        EXPECT_TRUE(clerk.opened.isEmpty()) << clerk.opened.join(", ").toStdString();
        ASSERT_EQ(clerk.said.size(), 1);
        EXPECT_TRUE(clerk.said.first().startsWith(QLatin1String("The list shows no claim to compute.")));
    }
    // Read again, the list shows every visit, the one saved among them.
    search(tab, saved);
    ASSERT_GE(m.resultRows(), 1);
    EXPECT_EQ(m.text(0, idColumn).trimmed(), saved.trimmed());
}

}  // namespace

namespace {

// The computed list's Print CM after a computation's save took the picked claim off the list, none
// picked in its place: nothing is printed, never the claim on the list's first row.
TEST_F(ZurbMainWindowTest, PrintCmAfterASaveWithNoClaimPickedPrintsNoClaim) {
    shared::app().settings.isAllowSlashing = false;
    shared::app().settings.isAllowUserVerification = false;
    const int tab = 3, idColumn = 1;
    const shell::ListModel& m = w().listModel(tab);
    search(tab, "");
    ASSERT_GT(m.resultRows(), 3);
    // The list's first claim carries a credit memo, so that Print CM has something to print for it.
    const QString first = m.text(0, idColumn).trimmed();
    db().execute("INSERT OR REPLACE INTO Medicare.tbMedCM (IdNum, CMNumber) VALUES (?, 'CM-1')", {first});
    search(tab, "");
    ASSERT_EQ(m.text(0, idColumn).trimmed(), first);
    ASSERT_EQ(m.text(0, 6), "True");
    // A claim below it picked and computed until a save goes through.
    bool saved = false;
    for (int r = 1; r < m.resultRows() && r < 40 && !saved; ++r) {
        const int before = m.resultRows();
        pick(tab, r);
        SavingClerk clerk;
        w().mnuAutomaticComputation_Click();
        saved = m.resultRows() == before - 1;
    }
    ASSERT_TRUE(saved) << "no computation saved";
    ASSERT_FALSE(list(tab)->currentIndex().isValid());
    ASSERT_EQ(m.text(0, idColumn).trimmed(), first);
    // Nor do the treatment boxes offer a flag of no claim picked.
    EXPECT_FALSE(w().chkHemo->isEnabled());
    EXPECT_FALSE(w().chkHemo->isChecked());
    SavingClerk clerk;
    ASSERT_TRUE(w().cmdPrintCM->isEnabled());
    w().cmdPrintCM->click();
    EXPECT_TRUE(clerk.opened.isEmpty()) << clerk.opened.join(", ").toStdString();
    // Picked, it prints that claim.
    pick(tab, 0);
    w().cmdPrintCM->click();
    EXPECT_EQ(clerk.opened, QStringList{"frmView3"});
}

}  // namespace

namespace {

// The posted list searched for a name it does not hold shows no claim: Reason for Underpayment opens
// no letter for no claim (as Payment Entry opens no payment list).
TEST_F(MainWindowTest, ReasonWithNoClaimOnThePostedListOpensNothing) {
    rights::Flags().RightReasonForUnderpayment = true;
    search(4, "ZZNOBODYZZ");
    ASSERT_EQ(w().listModel(4).resultRows(), 0);
    QAction* reason = w().action(QStringLiteral("mnuReason"));
    ASSERT_NE(reason, nullptr);
    w().ssTabMed_Click(4);
    ASSERT_TRUE(reason->isEnabled());
    testing_support::ScriptedResponder r;
    reason->trigger();
    EXPECT_TRUE(r.allAnswered());
}

}  // namespace
