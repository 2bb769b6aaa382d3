/*
 * Drives the in-patient computation window that works from a single package against the fixture's
 * database, then reads the outcome from the grid, the buttons and the stored rows. The window
 * tests build the fixture first, then the scripted responder, then open the window, so settings
 * and rows are mostly changed before the opening that depends on them. In the grid, column 1 is
 * the bill, column 2 the share set against it and column 3 what is left to the patient. An
 * expected message is scripted before the action that raises it, and allAnswered() afterwards
 * shows that it came. The last test calls the layout rule directly, with no window.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "ComputationFixture.h"
#include "SecondWindows.h"
#include "computation/ComputationOpenings.h"
#include "computation/inpatient_second/SecondGenerationRules.h"
#include "computation/inpatient_second/frmMedComputationNew.h"
#include "platform/ui/EntryGrid.h"
#include "reportviewer/frmView.h"
#include "support/Screenshot.h"
#include "support/ScriptedResponder.h"
#include <gtest/gtest.h>

using namespace computation;
using computation_test::closeQuietly;
using computation_test::ComputationFixture;
using computation_test::gridCell;
using computation_test::SecondWindowFixture;
using testing_support::ScriptedResponder;

TEST(SecondGenerationWindow, OneListOfThePackagesBeforeTheCaseRatesSpreadByTheBill) {
    SecondWindowFixture f;
    ScriptedResponder r;
    auto& w = f.open();
    EXPECT_EQ(w.objectName(), "frmMedComputationNew");
    EXPECT_EQ(w.windowTitle(), "Automatic Computation (In-Patient)");
    EXPECT_FALSE(w.fraCompute[5]->isVisible());  // no case-rate look-ups
    EXPECT_FALSE(w.cmbpackage[1]->isVisible());
    // No package, the active ones that are no case rate, never an inactive one, a case rate or one
    // whose kind is not recorded.
    QStringList names;
    for (int i = 0; i < w.cmbpackage[0]->count(); ++i) names << w.cmbpackage[0]->itemText(i);
    EXPECT_EQ(names, QStringList({"NONE", "APPENDECTOMY", "DENGUE"}));
    EXPECT_EQ(gridCell(w, 1, 2), "3000.00");  // the eligible amount as it stands, below the ceiling
    testing_support::saveScreenshot(w, "frmMedComputationNew");

    // Share 6000 over the bill 3000, 2000, 1000, 4000.
    f.choose(w, "APPENDECTOMY");
    // The bill totals 10000, so a share of 6000 gives 0.6 of each category: 3000 becomes 1800,
    // 2000 becomes 1200, 1000 becomes 600 and 4000 becomes 2400. Row 5 carries the sum, which must
    // come back to 6000.
    EXPECT_EQ(gridCell(w, 1, 2), "1800.00");
    EXPECT_EQ(gridCell(w, 2, 2), "1200.00");
    EXPECT_EQ(gridCell(w, 3, 2), "600.00");
    EXPECT_EQ(gridCell(w, 4, 2), "2400.00");
    EXPECT_EQ(gridCell(w, 4, 4), "2400.00");
    EXPECT_EQ(gridCell(w, 5, 2), "6000.00");
    // The case type is locked while a package is chosen; choosing NONE below must release it.
    EXPECT_FALSE(w.fraCompute[0]->isEnabled());
    EXPECT_TRUE(w.cmdSave->isEnabled());
    EXPECT_FALSE(w.cmdSlashing->isEnabled());
    EXPECT_TRUE(w.optCataract[1]->isChecked());
    testing_support::saveScreenshot(w, "frmMedComputationNew_package");

    // A package that asks for slashing waits for it only where the hospital slashes: this one does
    // not, so no slashing could turn Save and Part 3 and 4 on again, and they stay on.
    f.choose(w, "DENGUE");
    EXPECT_FALSE(w.cmdSlashing->isEnabled());
    EXPECT_TRUE(w.cmdSave->isEnabled());
    EXPECT_TRUE(w.cmdPrint34->isEnabled());

    // No package gives the case type back.
    f.choose(w, "NONE");
    EXPECT_TRUE(w.fraCompute[0]->isEnabled());
    EXPECT_TRUE(r.allAnswered());
    closeQuietly(w);
}

TEST(SecondGenerationWindow, AShareAboveTheBillGivesEachCategoryItsBill) {
    SecondWindowFixture f;
    // Raised far above the whole bill of 10000, so that a plain proportional spread would
    // overshoot in all four categories.
    f.db().execute("UPDATE Medicare.tbMedPackage SET Amount = 30000 WHERE PackageID = 20");
    ScriptedResponder r;
    auto& w = f.open();
    f.choose(w, "APPENDECTOMY");
    // Spread by the bill alone, row 1 would get 30000 x 3000 / 10000 = 9000; it must stop at its
    // own 3000. Comparing with column 1 keeps the check right if the fixture's bill changes.
    for (int row = 1; row <= 4; ++row) EXPECT_EQ(gridCell(w, row, 2), gridCell(w, row, 1)) << row;
    closeQuietly(w);
}

TEST(SecondGenerationWindow, QELLeavesRoomAndBoardAndGivesThePatientTheRest) {
    SecondWindowFixture f;
    // Set before the window opens, because the site already matters then: Save is expected to be
    // disabled before a package is chosen.
    f.context().settings.SiteCode = "QEL";
    ScriptedResponder r;
    auto& w = f.open();
    EXPECT_FALSE(w.cmdSave->isEnabled());
    // Taken before the package is chosen, since the check is that room and board does not move,
    // whatever its amount.
    const QString room = gridCell(w, 1, 2);
    f.choose(w, "APPENDECTOMY");
    EXPECT_EQ(gridCell(w, 1, 2), room);
    // Rows 2 to 4 get no share at all, so the patient's column must equal the full bill in each.
    for (int row = 2; row <= 4; ++row) {
        EXPECT_EQ(gridCell(w, row, 2), "0.00") << row;
        EXPECT_EQ(gridCell(w, row, 3), gridCell(w, row, 1)) << row;
    }
    EXPECT_TRUE(w.cmdManual->isEnabled());  // the package asks for no slashing
    testing_support::saveScreenshot(w, "frmMedComputationNew_QEL");
    EXPECT_FALSE(w.cmdSlashing->isEnabled());
    closeQuietly(w);
}

TEST(SecondGenerationWindow, SaveStoresOnePackageAndTheReopenedClaimShowsIt) {
    SecondWindowFixture f;
    auto& c = f.db();
    ScriptedResponder r;
    auto& w = f.open();
    f.choose(w, "APPENDECTOMY");
    // Padded on both sides on purpose: the stored code is compared without the spaces, so the save
    // has to trim it.
    w.lblRVS->setText(" 44950 ");
    w.cmdSave->click();
    EXPECT_TRUE(w.SavedEntry());
    EXPECT_FALSE(w.isVisible());
    const auto a = c.query("SELECT * FROM Medicare.tbMedActual WHERE IDNum = '1001'");
    ASSERT_FALSE(a.isEmpty());
    EXPECT_EQ(a[QStringLiteral("PackageID")].toText(), "20");
    // The columns for a second package and for the first case rate's amount stay null, not zero,
    // when this window saves.
    EXPECT_TRUE(a[QStringLiteral("PackageIDSecondary")].isNull());
    EXPECT_TRUE(a[QStringLiteral("FirstICDRVSAmount")].isNull());
    // The operating room column takes row 4's share, 6000 x 4000 / 10000.
    EXPECT_DOUBLE_EQ(a[QStringLiteral("MedOR")].toDouble(), 2400);
    EXPECT_EQ(a[QStringLiteral("RVS")].toText(), "44950");
    EXPECT_EQ(c.query("SELECT Remarks FROM Medicare.tbMedComputedLog").at(0, 0).toText(), "Computed!");

    // Reopened: the stored package and shares, saved again as a recompute.
    auto& again = f.open();
    // Nothing is chosen in this second opening, so the package and its 2400.00 can only come from
    // what the first save stored.
    EXPECT_EQ(again.cmbpackage[0]->currentText(), "APPENDECTOMY");
    EXPECT_EQ(again.cmbPackageID[0]->currentText(), "20");
    EXPECT_EQ(gridCell(again, 4, 2), "2400.00");
    again.cmdSave->click();
    // Newest log row first, so the remark read is the second save's and not the first one's
    // "Computed!".
    EXPECT_EQ(c.query("SELECT Remarks FROM Medicare.tbMedComputedLog ORDER BY rowid DESC").at(0, 0).toText(),
              "Recompute without refreshing the Slashed Items!");
    EXPECT_TRUE(r.allAnswered());
}

TEST(SecondGenerationWindow, AClaimWithoutAdmissionOrPackageRowChangesAndStoresNothing) {
    SecondWindowFixture f;
    ScriptedResponder r;
    auto& w = f.open();
    // A package that is no longer in the catalogue leaves the grid as it was.
    const QString before = gridCell(w, 2, 2);
    // The ID is typed straight into the combo box and the distribution called by hand, because the
    // package list offers no entry that would lead to an unknown ID.
    w.cmbPackageID[0]->setEditText("999");
    w.DistributeHospitalShare();
    EXPECT_EQ(gridCell(w, 2, 2), before);
    closeQuietly(w);

    // The window still opens for a claim with no admission, with the patient's details blank; the
    // refusal comes only at Save.
    auto& lost = f.openWindow<frmMedComputationNew>("9999");
    EXPECT_TRUE(lost.lblPatInfo[0]->text().isEmpty());
    r.expectMessage("claim 9999 was not saved: its admission cannot be found", ui::Answer::Ok, "MESSAGE");
    lost.cmdSave->click();
    EXPECT_TRUE(r.allAnswered());
    EXPECT_FALSE(lost.SavedEntry());
    // Both tables are counted whole: a refused save must leave neither a computation nor a log
    // entry claiming one was made.
    EXPECT_EQ(f.db().query("SELECT count(*) FROM Medicare.tbMedActual").at(0, 0).toInt(), 0);
    EXPECT_EQ(f.db().query("SELECT count(*) FROM Medicare.tbMedComputedLog").at(0, 0).toInt(), 0);
    closeQuietly(lost);
}

TEST(SecondGenerationWindow, CeilingsFollowTheMemberTypeShown) {
    SecondWindowFixture f;
    // Ceilings for member type 2, low enough to cut the eligible amounts; they must be in place
    // before the list is switched to GSIS.
    f.db().execute(
        "INSERT INTO Medicare.tbMedNewRates (AppliedDate, Type, Category, RoomAndBoard, Drugs, Others) "
        "VALUES "
        "('2020-01-01 00:00:00', '2', 'O', 500, 900, 400)");
    ScriptedResponder r;
    auto& w = f.open();
    EXPECT_EQ(gridCell(w, 1, 2), "3000.00");  // SSS: 4 days x 800, held to the eligible 3,000.00
    w.cmbType->setCurrentIndex(1);            // GSIS
    // Room and board is a daily rate, 4 days x 500 = 2000, while drugs and others are held to the
    // flat 900 and 400. Changing the type alone must refresh the grid.
    EXPECT_EQ(gridCell(w, 1, 2), "2000.00");
    EXPECT_EQ(gridCell(w, 2, 2), "900.00");
    EXPECT_EQ(gridCell(w, 3, 2), "400.00");
    closeQuietly(w);
}

TEST(SecondGenerationWindow, TheYearsFortyFiveDaysWarnOwwaFirstAndANoClosesTheWindow) {
    SecondWindowFixture f;
    // The clock is fixed so that "this year" is 2024 and the stay added below counts towards it.
    // 2024 is a leap year: 1 February to 16 March is 29 + 15 = 44 nights.
    f.db().setClock([] { return QDateTime(QDate(2024, 6, 30), QTime(9, 0)); });
    // An OWWA claim of 44 nights this year: no warning yet.
    f.db().executeScript(R"(
        INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES
          ('0901', 'H1', '2024-02-01 08:00:00', '2024-03-16 08:00:00');
        INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberType) VALUES ('0901', 'H1', '3');
    )");
    ScriptedResponder r;
    auto& w = f.open();
    w.activationChecks();
    EXPECT_TRUE(r.messages().empty());
    // At 45 the OWWA warning comes first; a No closes the window, asking nothing more.
    f.db().execute("UPDATE Patient_Data.tbPatient SET DcrDate = '2024-03-17 08:00:00' WHERE IDNum = '0901'");
    // One more night makes 45, which is already enough to warn. The same window is asked again, so
    // the check has to read the stays afresh instead of keeping its earlier count.
    r.expectMessage("maximum of 45 days in a year for OWWA.", ui::Answer::No, "Warning");
    w.activationChecks();
    EXPECT_TRUE(r.allAnswered());
    EXPECT_FALSE(w.isVisible());
}

TEST(SecondGenerationRules, NoticesOfEarlierConfinementsChooseTheLayout) {
    struct Case {
        bool earlier, other;
        int differ;
        bool ninetyShown, otherShown;
    };
    // The 90-day notice needs an earlier confinement and a gap of at most 90 days: 90 shows it, 91
    // does not, and a gap of 0 without an earlier confinement shows nothing. The other notice
    // follows its own flag, whatever the gap.
    for (const Case& k : {Case{false, false, 0, false, false}, Case{true, false, 91, false, false},
                          Case{false, true, 0, false, true}, Case{true, true, 91, false, true},
                          Case{true, false, 90, true, false}, Case{true, true, 90, true, true}}) {
        const ConfinementLayout l = second::confinementLayout(k.earlier, k.other, k.differ);
        // A top position above zero means the notice is shown, so the layout needs no separate
        // flag for it.
        EXPECT_EQ(l.ninetyNoticeTop > 0, k.ninetyShown) << k.earlier << k.other << k.differ;
        EXPECT_EQ(l.otherNoticeTop > 0, k.otherShown) << k.earlier << k.other << k.differ;
        // Earlier benefits are loaded exactly when the 90-day notice shows; the other notice alone
        // does not load them. The height is zero only when neither notice is there.
        EXPECT_EQ(l.loadBenefits, k.ninetyShown);
        EXPECT_EQ(l.height == 0, !k.ninetyShown && !k.otherShown);
    }
}
