/*
 * Drives the signatory list window and its modal entry window through their own buttons, then
 * checks both the grid and the stored rows. Each test starts from two stored signatories, the
 * first active, loaded into the shared window instance. Answers are queued before the click that
 * raises a box or modal, because the click runs it to its end. Edit and Delete act on the grid's
 * current row, so the tests set that row first.
 */
#include <QPushButton>

#include "ReferenceFixture.h"
#include "reference/WindowHelpers.h"
#include "reference/frmEntrySignatory.h"
#include "reference/frmSignatory.h"
#include "shared/HospitalComponents.h"

using namespace reference;
using reference_test::cell;
using reference_test::ReferenceFixture;
using testing_support::ScriptedResponder;

namespace {
struct Signatories : ReferenceFixture {
    frmSignatory& w = frmSignatory::instance();
    void SetUp() override {
        c.executeScript(
            "INSERT INTO Medicare.tbMedSignatory (SignatoryName, Position, isActive) VALUES ('MARIA SANTOS, "
            "MD', "
            "'MEDICAL DIRECTOR', 1), ('ROBERTO DELA PAZ', 'CHIEF, BILLING', 0);");
        // The window is one shared instance, so its list is loaded again after the insert;
        // otherwise the grid would still hold what it showed before these rows existed.
        w.LoadList();
    }
    QString stored() {
        return one(
            "SELECT group_concat(SignatoryName || '|' || Position || '|' || isActive, ';') FROM (SELECT * "
            "FROM "
            "Medicare.tbMedSignatory ORDER BY Code)");
    }
};
}  // namespace

TEST_F(Signatories, AddEditAndMakeActive) {
    EXPECT_EQ(w.windowTitle(), "Signatory BuildFile");
    ASSERT_EQ(w.flexMSHList->rowCount(), 2);
    EXPECT_EQ(cell(*w.flexMSHList, 0, 2), "Yes");
    ScriptedResponder r;
    r.expectModal("frmEntrySignatory", [](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Add Signatory");
        // The outer blanks and the apostrophe are part of the check: the blanks are trimmed off,
        // and the quote mark has to reach the database unbroken.
        d.findChild<QLineEdit*>("txtSignatory_0")->setText("  ANNA O'NEIL, CPA ");
        d.findChild<QLineEdit*>("txtSignatory_1")->setText("FINANCE OFFICER");
        d.findChild<QPushButton*>("cmdSave")->click();
    });
    w.cmdAdd->click();
    ASSERT_EQ(w.flexMSHList->rowCount(), 3);
    EXPECT_EQ(cell(*w.flexMSHList, 2, 0), "ANNA O'NEIL, CPA");

    // Editing keeps the entry's code; closing without saving reloads nothing.
    w.flexMSHList->setCurrentCell(1, 0);
    r.expectModal("frmEntrySignatory", [](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Edit Signatory");
        EXPECT_EQ(d.findChild<QLineEdit*>("txtSignatory_0")->text(), "ROBERTO DELA PAZ");
        d.findChild<QLineEdit*>("txtSignatory_1")->setText("CHIEF, BILLING AND CLAIMS");
        d.findChild<QPushButton*>("cmdSave")->click();
    });
    w.cdmEdit->click();
    r.expectModal("frmEntrySignatory", [](QDialog& d) { d.findChild<QPushButton*>("cmdClose")->click(); });
    w.cdmEdit->click();
    EXPECT_FALSE(frmEntrySignatory::instance().Updated());

    // A double click on the name does nothing; on Active it makes the row the active one.
    w.flexMSHList->setCurrentCell(2, 0);
    emit w.flexMSHList->cellDoubleClicked(2, 0);
    emit w.flexMSHList->cellDoubleClicked(2, 2);
    // Making the third row active also clears the first, so the marks go from 1, 0, 0 to 0, 0, 1
    // in Code order.
    EXPECT_EQ(stored(),
              "MARIA SANTOS, MD|MEDICAL DIRECTOR|0;ROBERTO DELA PAZ|CHIEF, BILLING AND CLAIMS|0;ANNA O'NEIL, "
              "CPA|FINANCE OFFICER|1");
    EXPECT_EQ(shared::ClaimRecord().Signatory().SignatoryName, "ANNA O'NEIL, CPA");
    reference_test::saveScreenshot(w, "frmSignatory");
}

TEST_F(Signatories, DeleteRemovesExactlyThePickedRowAfterItsQuestions) {
    w.flexMSHList->setCurrentCell(1, 0);
    ScriptedResponder r;
    r.expectMessage("Are you sure to delete?", ui::Answer::No);
    w.cmdDelete->click();
    EXPECT_EQ(count("SELECT count(*) FROM Medicare.tbMedSignatory"), 2);

    fixture.context().settings.isAllowUserVerification = true;
    QString asked;
    setSupervisorValidation([&](const QString& remarks) { asked = remarks; });
    r.expectMessage("Are you sure to delete?", ui::Answer::Yes);
    w.cmdDelete->click();
    // The hook holds a reference to the local string, so it is cleared before the test returns and
    // the string goes away.
    setSupervisorValidation({});
    EXPECT_EQ(asked, "Delete Signatory");
    EXPECT_EQ(stored(), "MARIA SANTOS, MD|MEDICAL DIRECTOR|1");
    EXPECT_EQ(w.flexMSHList->rowCount(), 1);
}
