/*
 * Drives the slashing windows from the main window as a clerk would, with a scripted responder
 * answering the modal windows. Each expectation has to be registered before the click that opens
 * its window, since that click returns only after the window has closed. Expectations nest the
 * same way: the handler of the computation window registers the one for the slashing window it is
 * about to open. Checks inside a handler therefore run while its window is open, and those after
 * the click see what it left behind.
 */
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <QtTest/QTest>

#include "MainWindowFixture.h"
#include "adjustments/AdjustmentOpenings.h"
#include "adjustments/ItemGrid.h"
#include "adjustments/frmSlashingInfo.h"
#include "adjustments/frmSlashingNew.h"
#include "computation/frmMedComputationACR.h"
#include "platform/ui/EntryGrid.h"
#include "shared/AdmissionLookups.h"
#include "shared/Format.h"
#include "shell/DispatchRules.h"

using testing_support::ScriptedResponder;

TEST_F(MainWindowTest, TheSlashingWindowWritesBackIntoTheComputationWindowThatOpenedIt) {
    auto& settings = shared::app().settings;
    settings.isAllowSlashing = true;
    settings.SlashingForm = "2";
    search(3, "");
    const int row = firstCaseRateInPatient(3, 1);
    // The search for a row gives -1 when no claim qualifies, and picking that row would make the
    // rest meaningless.
    ASSERT_GE(row, 0);
    pick(3, row);
    const QString idNum = text(3, row, 1);
    const db::Recordset saved =
        db().query("SELECT UserID FROM Medicare.tbMedActual WHERE IDNum = ?", {idNum});
    // The notice about another user's posting is scripted only when the claim has a saved
    // computation by someone other than CLERK1. Scripting it in every case would leave an
    // unanswered expectation for the final check.
    const bool otherUser = !saved.isEmpty() && saved.at(0, 0).toText() != "CLERK1";

    ScriptedResponder r;
    r.expectModal("frmMedComputationACR", [&](QDialog& d) {
        auto& computation = static_cast<computation::frmMedComputationACR&>(d);
        computation.ChkRecompute->setChecked(true);
        if (otherUser) r.expectMessage("Items already been post by", ui::Answer::No, "Notice");
        // Declared outside the inner handler so that it can be checked after the slashing window
        // closes. It stays empty if that window never opened.
        QString drugsShare;
        r.expectModal("frmSlashingNew", [&](QDialog&) {
            auto& s = adjustments::frmSlashingNew::instance();
            EXPECT_EQ(s.IdNum(), idNum);
            s.cmdActivate->click();
            // Starts at 1 to pass over the heading row, and presses Space on the first row with
            // "2" in column 6 only.
            for (int i = 1; i < s.grdCompensable->Rows(); ++i)
                if (s.grdCompensable->TextMatrix(i, 6) == "2") {
                    s.grdCompensable->setRow(i);
                    QTest::keyClick(s.grdCompensable, Qt::Key_Space);
                    break;
                }
            // Read before Exit is clicked, so the computation window's grid is seen while the
            // slashing window is still open.
            drugsShare = computation.geCompute->TextMatrix(2, 2);
            s.cmdExit->click();
        });
        computation.cmdSlashing_Click();
        EXPECT_FALSE(drugsShare.isEmpty());
        EXPECT_FALSE(computation.ChkRecompute->isChecked());
        // Lets the computation window close without a question the script has no answer for.
        computation.blnCloseWithoutPrompt = true;
    });
    w().mnuAutomaticComputation_Click();
    EXPECT_TRUE(r.allAnswered());
    EXPECT_GT(db().query("SELECT count(*) FROM Medicare.Medic_DumpCharges WHERE IDNum = ?", {idNum})
                  .at(0, 0)
                  .toInt(),
              0);
}

TEST_F(MainWindowTest, SlashingForPharmacyOpensThePharmacyEntryForTheClaim) {
    search(3, "");
    const int row = firstCaseRateInPatient(3, 1);
    ASSERT_GE(row, 0);
    pick(3, row);
    const QString idNum = text(3, row, 1);
    ScriptedResponder r;
    r.expectModal("frmSlashingInfo", [&](QDialog&) {
        auto& info = adjustments::frmSlashingInfo::instance();
        EXPECT_EQ(info.IdNum(), idNum);
        EXPECT_EQ(info.lblPatInfo[3]->text().trimmed(), idNum);
    });
    w().mnuSlashing_Click();
    EXPECT_TRUE(r.allAnswered());
}

TEST_F(MainWindowTest, TheSlashingWindowsAskTheSupervisorValidation) {
    shared::app().settings.isAllowUserVerification = true;
    ScriptedResponder r;
    r.expectModal("frmTransaction_UserValidation", {});  // closed without a check: refused
    EXPECT_FALSE(adjustments::supervisorAllows(QStringLiteral("Update Charges")));
    EXPECT_TRUE(r.allAnswered());
}
