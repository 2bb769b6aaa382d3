#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "MainWindowFixture.h"
#include "adjustments/frmSlashingNew.h"
#include "computation/frmMedComputationOPACR.h"
#include "platform/ui/EntryGrid.h"

using testing_support::ScriptedResponder;

// The out-patient list's Automatic Computation opens the out-patient case-rate window on the
// registration picked, and its Slashing the hospital's slashing design, which writes back into it.
TEST_F(MainWindowTest, OutPatientComputationOpensFromTheListAndHandsItsClaimToTheSlashingWindow) {
    auto& settings = shared::app().settings;
    settings.isAllowSlashing = true;
    settings.SlashingForm = "2";
    search(1, "");
    ASSERT_GT(w().listModel(1).resultRows(), 0);
    pick(1, 0);
    const QString idNum = text(1, 0, 1);
    ScriptedResponder r;
    r.expectModal("frmMedComputationOPACR", [&](QDialog& d) {
        auto& op = static_cast<computation::frmMedComputationOPACR&>(d);
        EXPECT_EQ(op.IdNum(), idNum);
        EXPECT_EQ(op.lblPatInfo[2]->text(), idNum);
        op.chkRecompute->setChecked(true);
        r.expectModal("frmSlashingNew", [&](QDialog&) {
            auto& s = adjustments::frmSlashingNew::instance();
            EXPECT_EQ(s.IdNum(), idNum);
            EXPECT_EQ(s.PatientType(), "OUTPATIENT");
            s.cmdActivate->click();
            s.cmdExit->click();
        });
        op.cmdSlashing->setEnabled(true);
        op.cmdSlashing->click();
        EXPECT_FALSE(op.chkRecompute->isChecked());  // the slashing window unticks it on closing
        op.SkipExitPrompt = true;
    });
    w().mnuAutomaticComputation_Click();
    EXPECT_TRUE(r.allAnswered());
}
