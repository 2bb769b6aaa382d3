#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "MainWindowFixture.h"
#include "adjustments/frmSlashingNew.h"
#include "computation/OutPatientSave.h"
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

// The demo's out-patient claims computed by the billing supervisor: a clerk's save records that it
// recomputed the supervisor's computation, and keeps the registration's case rates and doctors.
TEST_F(MainWindowTest, ADemoClaimComputedByAnotherClerkIsRecomputedFromTheirs) {
    const db::Recordset claim = db().query(
        "SELECT A.IDNum FROM Medicare.tbMedActual A JOIN Patient_Data.tbOutPatient O ON O.IDNum = A.IDNum "
        "WHERE A.UserID = 'SUPER1' AND ifnull(O.InvoiceNumber, '') = '' ORDER BY A.IDNum LIMIT 1");
    ASSERT_EQ(claim.recordCount(), 1);
    const QString idNum = claim.at(0, 0).toText();
    ScriptedResponder r;
    auto& op = computation::frmMedComputationOPACR::instance();
    op.setIdNum(idNum);
    ASSERT_TRUE(op.Open());
    EXPECT_TRUE(op.HasSavedComputation);
    EXPECT_FALSE(op.geCompute->TextMatrix(1, 1).isEmpty());  // the demo billed every category
    EXPECT_FALSE(op.geCompute->TextMatrix(3, 1).isEmpty());
    const auto result = computation::saveOutPatientComputation(op.saveInput());
    EXPECT_EQ(result.outcome, computation::SaveOutcome::Saved) << result.message.toStdString();
    const db::Recordset log = db().query(
        "SELECT Remarks FROM Medicare.tbMedComputedLog WHERE IDNum = ? AND UserID = 'CLERK1'", {idNum});
    ASSERT_EQ(log.recordCount(), 1);
    EXPECT_TRUE(log.at(0, 0).toText().startsWith("Recompute from the last computation of "));
    EXPECT_TRUE(r.allAnswered());
}
