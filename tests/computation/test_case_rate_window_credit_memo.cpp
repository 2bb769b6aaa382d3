// The credit memo of the case-rate windows: ticked, it takes the insurer's shares; unticked, it
// gives them back.

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <functional>
#include <vector>

#include "CaseRateWindows.h"
#include "ComputationFixture.h"
#include "OtherClerk.h"
#include "computation/ComputationOpenings.h"
#include "computation/ComputationRules.h"
#include "computation/frmLookUp.h"
#include "computation/frmMedComputationACR.h"
#include "computation/frmMedComputationOPACR.h"
#include "platform/report/CRViewer.h"
#include "platform/report/Report.h"
#include "platform/ui/EntryGrid.h"
#include "reportviewer/frmView.h"
#include "support/Screenshot.h"
#include "support/ScriptedResponder.h"
#include "support/WindowFit.h"
#include <gtest/gtest.h>

using namespace case_rate_windows;

// Ticks and unticks the memo in one opened window, so the second half checks a true round trip:
// while the box is ticked column 2 reads 0.00, and the 2,500.00 to be given back is no longer
// there.
TEST(ComputationWindow, ConfirmedCreditMemoTakesTheInsurerColumnAndLocksTheGrids) {
    CaseRateWindowFixture f;
    f.context().settings.SiteCode = "ZURB";
    ScriptedResponder r;
    auto& w = f.open();
    EXPECT_TRUE(w.chkCM->isVisibleTo(&w));
    w.geCompute->setTextMatrix(1, 2, "2,500.00");
    // Read after the share is typed and before the tick, because the memo overwrites this cell;
    // unticking must bring back exactly this text.
    const QString patient = gridCell(w, 1, 3);
    // Queued before the tick, since the question comes up while setChecked is still running.
    r.expectMessage("Are you sure to issue CREDIT MEMO for this patient?", ui::Answer::Yes, "MESSAGE");
    w.chkCM->setChecked(true);
    EXPECT_DOUBLE_EQ(w.dblCM[0], 2500);
    EXPECT_EQ(gridCell(w, 1, 2), "0.00");
    // With the insurer's share at zero, the patient's column carries the row's whole bill of
    // 3,000.00.
    EXPECT_EQ(gridCell(w, 1, 3), "3000.00");
    EXPECT_FALSE(w.geCompute->AllowEdit());
    EXPECT_FALSE(w.geDoctor->AllowEdit());
    // Unticked: amounts 0, number gone, the credited share given back and the patient's as it was
    // (the memo is no typing of the clerk's).
    w.chkCM->setChecked(false);
    EXPECT_DOUBLE_EQ(w.dblCM[0], 0);
    // Compared as a number, so the form in which the share is written back does not matter here.
    EXPECT_EQ(cellAmount(gridCell(w, 1, 2)), 2500);
    EXPECT_EQ(gridCell(w, 1, 3), patient);
    EXPECT_TRUE(w.geCompute->AllowEdit());
    EXPECT_TRUE(r.allAnswered());
    closeQuietly(w);
}

TEST(OutPatientWindow, CreditMemoMovesTheInsurerSharesToTheEligibleColumn) {
    OutPatientCaseRateFixture f;
    // The site is set before the window opens: under the fixture's own site the credit memo frame
    // stays hidden.
    f.context().settings.SiteCode = "ZURB";
    ScriptedResponder r;
    auto& w = f.open();
    EXPECT_TRUE(w.fraCM->isVisible());
    w.fraCM->setEnabled(true);
    w.setFocus();
    // Typed without two decimals on purpose: the checks on column 4 then show that the memo
    // carries the text over as it stands, a zero share included.
    w.geCompute->setTextMatrix(1, 2, "1000");
    w.geCompute->setTextMatrix(2, 2, "250.5");
    w.geCompute->setTextMatrix(3, 2, "0");
    r.expectMessage("Are you sure to issue CREDIT MEMO for this patient?", ui::Answer::Yes, "MESSAGE");
    w.chkCM->setChecked(true);
    EXPECT_EQ(gridCell(w, 1, 4), "1000");
    EXPECT_EQ(gridCell(w, 2, 4), "250.5");
    EXPECT_EQ(gridCell(w, 3, 4), "0");
    EXPECT_EQ(cellAmount(gridCell(w, 4, 4)), 1250.5);  // the TOTAL row adds up what the rows show
    // Row 4 is the TOTAL row, so the loop also holds the totals to the rule that the patient owes
    // the full bill once the insurer's column is zero.
    for (int row = 1; row <= 4; ++row) {
        EXPECT_EQ(gridCell(w, row, 2), "0.00");
        EXPECT_EQ(gridCell(w, row, 3), gridCell(w, row, 1));
    }
    // The doctor's Medicare fee is emptied, not set to 0.00 as the shares are.
    EXPECT_EQ(w.geDoctor->TextMatrix(1, 3), "");
    // The second row's share, 250.5, as an amount outside the grid.
    EXPECT_DOUBLE_EQ(w.dblOthers, 250.5);
    testing_support::saveScreenshot(w, "frmMedComputationOPACR_creditmemo");
    // The memo's number is kept as typed, apostrophe and all.
    w.txtCM->setText("CM'01");
    w.cmdSave->setEnabled(true);
    w.cmdSave->click();
    EXPECT_TRUE(w.SavedEntry());
    // Read from the table, not the window, so an apostrophe stored doubled would fail here.
    EXPECT_EQ(f.db().query("SELECT CMNumber FROM Medicare.tbMedCM WHERE IdNum = '5001B'").at(0, 0).toText(),
              "CM'01");
    EXPECT_TRUE(r.allAnswered());
    closeQuietly(w);
}
