// The main window's Out-Patient list after a computation's save at ZURB: the saved visit leaves the
// list and no other patient is picked in its place, so the next Automatic Computation opens only a
// claim the clerk picks (none picked: it says so).

#include <QApplication>
#include <QItemSelectionModel>
#include <QPushButton>

#include "MainWindowFixture.h"
#include "platform/ui/Dialogs.h"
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

// The computed list's Print CM with no claim picked (a fresh search, or a saved computation that took
// the picked claim off) prints nothing: never the claim on the list's first row.
TEST_F(ZurbMainWindowTest, PrintCmWithNoClaimPickedPrintsNoClaim) {
    const int tab = 3;
    search(tab, "");
    const shell::ListModel& m = w().listModel(tab);
    ASSERT_GT(m.resultRows(), 0);
    ASSERT_TRUE(w().cmdPrintCM->isVisible() || !w().cmdPrintCM->isHidden());
    // The list read again for a claim with a CM to print, no row picked.
    QString withCm;
    for (int r = 0; r < m.resultRows() && withCm.isEmpty(); ++r)
        if (m.text(r, 6) == QLatin1String("True")) withCm = m.text(r, 1).trimmed();
    ASSERT_FALSE(withCm.isEmpty()) << "no computed claim with a CM";
    search(tab, withCm);
    ASSERT_EQ(m.text(0, 6), "True");
    list(tab)->selectionModel()->clear();
    ASSERT_FALSE(list(tab)->currentIndex().isValid());
    SavingClerk clerk;
    w().cmdPrintCM->click();
    EXPECT_TRUE(clerk.opened.isEmpty()) << clerk.opened.join(", ").toStdString();
    // Picked, it prints that claim.
    pick(tab, 0);
    w().cmdPrintCM->click();
    EXPECT_EQ(clerk.opened.size(), 1);
}

}  // namespace
