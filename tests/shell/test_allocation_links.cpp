// The allocation windows as the in-patient computation window reaches them.

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "MainWindowFixture.h"
#include "adjustments/AdjustmentOpenings.h"
#include "adjustments/frmOverMedication.h"
#include "adjustments/frmOverMedicationNew.h"
#include "adjustments/frmPHICAmountNew.h"
#include "computation/frmManualComputation.h"
#include "computation/frmMedComputationACR.h"

using testing_support::ScriptedResponder;

// Opens two windows in turn from one computation window, so both inner expectations are registered
// inside the outer handler, each just before the click that needs it.
TEST_F(MainWindowTest, TheComputationWindowOpensManualAllocationAndDistribution) {
    search(3, "");
    const int row = firstCaseRateInPatient(3, 1);
    ASSERT_GE(row, 0);
    pick(3, row);
    const QString idNum = text(3, row, 1);
    // The supervisor's validation of the save before a distribution is the rights' own test.
    shared::app().settings.isAllowUserVerification = false;

    ScriptedResponder r;
    r.expectModal("frmMedComputationACR", [&](QDialog& d) {
        auto& computation = static_cast<computation::frmMedComputationACR&>(d);
        // The handler leaves by Exit without allocating, after checking that claim, patient type
        // and package name were handed over.
        r.expectModal("frmManualComputation", [&](QDialog& m) {
            auto& allocation = static_cast<computation::frmManualComputation&>(m);
            EXPECT_EQ(allocation.IdNum(), idNum);
            EXPECT_EQ(allocation.PatientType(), "INPATIENT");
            EXPECT_EQ(allocation.lblPackageName->text(), allocation.Package());
            allocation.cmdExit->click();
        });
        // Leaving the allocation without allocating leaves the charge grid as the case rates laid it.
        QStringList before;
        // Copies column 2 of grid rows 1 to 5 before the allocation window opens, since afterwards
        // there would be nothing to compare with. The list counts from 0, so grid row 1 is at
        // before[0] and row 5 at before[4].
        for (int gridRow = 1; gridRow <= 5; ++gridRow) before << computation.geCompute->TextMatrix(gridRow, 2);
        computation.cmdManual_Click();
        // Save must still be possible after an allocation that was abandoned.
        EXPECT_TRUE(computation.cmdSave->isEnabled());
        for (int gridRow = 1; gridRow <= 5; ++gridRow)
            EXPECT_EQ(computation.geCompute->TextMatrix(gridRow, 2), before[gridRow - 1]) << gridRow;

        r.expectModal("frmPHICAmountNew", [&](QDialog& p) {
            auto& distribution = static_cast<adjustments::frmPHICAmountNew&>(p);
            EXPECT_EQ(distribution.IdNum(), idNum);
            EXPECT_EQ(distribution.lblIDNum->text().trimmed(), idNum);
            // Cancel ends the distribution, so control returns to the computation window's
            // handler.
            distribution.cmdCancel->click();
        });
        computation.cmdDistribute_Click();
    });
    // Everything above runs inside this call; without it no handler would be entered and the check
    // below would fail.
    w().mnuAutomaticComputation_Click();
    EXPECT_TRUE(r.allAnswered());
}

// Calls the opening functions directly, without a list or a picked claim, so the identifiers are
// plain arguments that each window must show unchanged. The first window is given a department and
// the second a user, and each opening must also report true.
TEST_F(MainWindowTest, TheSlashingWindowsReachTheOverMedicationWindows) {
    ScriptedResponder r;
    r.expectModal("frmOverMedication", [](QDialog& d) {
        auto& w = static_cast<adjustments::frmOverMedication&>(d);
        EXPECT_EQ(w.Department(), "PHARMA");
        EXPECT_EQ(w.IdNum(), "1000001");
    });
    EXPECT_TRUE(adjustments::openOverMedication("PHARMA", "1000001"));
    // Registered only after the first window has closed, which keeps each expectation beside its
    // own call.
    r.expectModal("frmOverMedicationNew", [](QDialog& d) {
        auto& w = static_cast<adjustments::frmOverMedicationNew&>(d);
        EXPECT_EQ(w.UserID(), "CLERK1");
        EXPECT_EQ(w.IdNum(), "1000001");
    });
    EXPECT_TRUE(adjustments::openOverMedicationNew("CLERK1", "1000001"));
    EXPECT_TRUE(r.allAnswered());
}
