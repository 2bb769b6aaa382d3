/*
 * Drives the second out-patient computation window through its widgets and checks the grid, the
 * layout and the rows left in the database. A test builds a SecondOutPatientFixture, adjusts
 * settings or rows, opens the window and then clicks; loops over cases build a new fixture in each
 * pass, so no rows carry over from one case to the next. Settings are changed before the window
 * opens, so that it loads under them. Dialogs appear in the middle of a call, so their answers are
 * scripted with ScriptedResponder before the action that raises them, and allAnswered() afterwards
 * shows that the expected dialogs really came.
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
#include "computation/outpatient_second/frmMedComputationOPNew.h"
#include "platform/report/CRViewer.h"
#include "platform/report/Report.h"
#include "platform/ui/EntryGrid.h"
#include "reportviewer/frmView.h"
#include "shared/HospitalComponents.h"
#include "support/Golden.h"
#include "support/Screenshot.h"
#include "support/ScriptedResponder.h"
#include <gtest/gtest.h>

using namespace computation;
using computation_test::ComputationFixture;
using computation_test::gridCell;
using computation_test::SecondOutPatientFixture;
using testing_support::ScriptedResponder;

namespace {

// Serves the credit-memo test, which needs a second registration, 6002B, besides the one that
// f.open() shows. That test inserts the rows of 6002B before calling this.
frmMedComputationOPNew& openWindowFor(SecondOutPatientFixture& f, const char* idNum) {
    return f.openWindow<frmMedComputationOPNew>(QString::fromLatin1(idNum));
}

// SkipExitPrompt has to be set before close(), because the exit question would come up during
// close() and these tests script no answer for it.
void closeWithoutAsking(OutPatientComputationFrame& w) {
    w.SkipExitPrompt = true;
    w.close();
}

}  // namespace

TEST(SecondOutPatientWindow, OpensWithOnePackageListAndTheCeilingsOfTheMemberTypeShown) {
    SecondOutPatientFixture f;
    ScriptedResponder r;
    auto& w = f.open();
    EXPECT_EQ(w.objectName(), "frmMedComputationOPNew");
    EXPECT_EQ(w.windowTitle(), "Automatic Computation (Out-Patient)");
    EXPECT_FALSE(w.fraCompute[5]->isVisible());
    EXPECT_FALSE(w.cmbPackage[1]->isVisible());
    // Every active package of its generation and "no package"; never an inactive one, nor a case
    // rate (a registration saved under one would be read as a case-rate claim).
    for (const char* name : {"NONE", "CIRCUMCISION"})
        EXPECT_GE(w.cmbPackage[0]->findText(QString::fromLatin1(name)), 0) << name;
    // findText() returns -1 for a name that is not in the list, so below 0 means absent and 0 or
    // more means present.
    for (const char* name : {"OLD PACKAGE", "PNEUMONIA", "CASE RATE CATARACT"})
        EXPECT_LT(w.cmbPackage[0]->findText(QString::fromLatin1(name)), 0) << name;
    EXPECT_EQ(gridCell(w, 1, 1), "2000.00");
    EXPECT_EQ(gridCell(w, 1, 2), "2000.00");  // below the drugs' ceiling of 2500
    EXPECT_EQ(gridCell(w, 2, 2), "800.00");   // held to the eligible amount
    // Slashing is off: the registration can be saved and printed as it opens.
    EXPECT_TRUE(w.cmdSave->isEnabled());
    EXPECT_TRUE(w.cmdPrint34->isEnabled());
    testing_support::saveScreenshot(w, "frmMedComputationOPNew");

    // Another member type computes under its own rates, and the save stores that type.
    w.cmbType->setCurrentIndex(1);
    // The list index counts from 0 and the stored member type from 1, so index 1 is type '2', as
    // the package test reads back after its save. The drugs' share falls from 2000 to 1000 and the
    // second row's from 800 to 500 with no other click, so changing the type alone must recompute
    // the grid.
    EXPECT_EQ(gridCell(w, 1, 2), "1000.00");
    EXPECT_EQ(gridCell(w, 2, 2), "500.00");
    EXPECT_TRUE(r.allAnswered());
    closeWithoutAsking(w);
}

TEST(SecondOutPatientWindow, APackageSpreadsItsShareByTheBillAndIsSavedReopenedAndSavedAgain) {
    SecondOutPatientFixture f;
    ScriptedResponder r;
    auto& w = f.open();
    w.cmbType->setCurrentIndex(1);
    // Share 3000 over the bill 2000, 1000, 4000, in parts of the bill to the cent of a peso.
    f.choose(w, "CIRCUMCISION");
    // Each row's part of the bill is rounded to two decimals before it is applied to the share.
    // The bill is 7000: 2000/7000 gives 0.29 and 870, 1000/7000 gives 0.14 and 420, 4000/7000
    // gives 0.57 and 1710. Rounding only the final amount would give 857.14 for the drugs instead.
    EXPECT_EQ(gridCell(w, 1, 2), "870.00");
    EXPECT_EQ(gridCell(w, 2, 2), "420.00");
    EXPECT_EQ(gridCell(w, 3, 2), "1710.00");
    EXPECT_EQ(gridCell(w, 3, 4), "1710.00");
    // Row 4 is the total: 870 + 420 + 1710 gives back the whole 3000 of the package.
    EXPECT_EQ(gridCell(w, 4, 2), "3000.00");
    EXPECT_FALSE(w.fraCompute[0]->isEnabled());
    EXPECT_TRUE(w.cmdSave->isEnabled());
    testing_support::saveScreenshot(w, "frmMedComputationOPNew_package");
    w.cmdSave->click();
    EXPECT_TRUE(w.SavedEntry());
    // cmdSave closes the window after a completed save, yet w is still read here, so the test
    // relies on the window object outliving its close.
    EXPECT_FALSE(w.isVisible());
    const auto a = f.db().query(
        "SELECT MedDrug, MedOthers, MedOR, PackageID, PackageIDSecondary, isPTB, HospNum FROM "
        "Medicare.tbMedActual "
        "WHERE IDNum = '6001B'");
    ASSERT_EQ(a.recordCount(), 1);
    EXPECT_DOUBLE_EQ(a.at(0, 0).toDouble(), 870);
    EXPECT_DOUBLE_EQ(a.at(0, 2).toDouble(), 1710);
    EXPECT_EQ(a.at(0, 3).toText(), "20");
    EXPECT_EQ(a.at(0, 5).toText(), "Y");
    EXPECT_EQ(a.at(0, 6).toText(), "H1");
    EXPECT_EQ(
        f.db().query("SELECT MemberType FROM Medicare.tbMedPatient WHERE IDNum = '6001B'").at(0, 0).toText(),
        "2");
    EXPECT_EQ(f.count("SELECT count(*) FROM Medicare.tbMedActualDoctor WHERE IdNum = '6001B'"), 1);

    // Reopened: the stored package and the saved shares, and a second save keeps them.
    auto& again = f.open();
    EXPECT_EQ(again.cmbPackageID[0]->currentText(), "20");
    EXPECT_EQ(again.cmbType->currentIndex(), 1);
    EXPECT_EQ(gridCell(again, 1, 2), "870.00");
    again.cmdSave->click();
    EXPECT_TRUE(again.SavedEntry());
    // A second save leaves one tbMedActual row for the registration but adds another to
    // tbMedComputedLog: the computation is replaced, while the log grows with each save.
    EXPECT_EQ(f.count("SELECT count(*) FROM Medicare.tbMedActual WHERE IDNum = '6001B' AND PackageID = '20'"),
              1);
    EXPECT_EQ(f.count("SELECT count(*) FROM Medicare.tbMedComputedLog WHERE IDNum = '6001B'"), 2);
    EXPECT_TRUE(r.allAnswered());
}

// Two ways for a save to fail: a ticked credit memo with its number left blank, and a statement
// that fails because its table is gone. In both the window must stay open and unsaved, with no row
// left behind by the statements that did run.
TEST(SecondOutPatientWindow, ACreditMemoWithoutANumberOrAFailingStatementStoresNothing) {
    struct Case {
        const char* name;
        const char* setup;
        const char* message;
    };
    const Case cases[] = {
        {"no credit-memo number", "", "Credit Memo number"},
        {"failing", "DROP TABLE Medicare.tbMedActualDoctor", "was not saved; nothing of it was stored"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SecondOutPatientFixture f;
        f.context().settings.SiteCode = "ZURB";
        ScriptedResponder r;
        auto& w = f.open();
        // An empty setup selects the credit-memo case. The table is dropped only after the window
        // has opened, so that the save is what meets the missing table.
        if (*c.setup) {
            f.db().execute(QString::fromLatin1(c.setup));
        } else {
            // Ticking the box raises the question at once, so the Yes must be scripted before
            // setChecked().
            r.expectMessage("issue CREDIT MEMO", ui::Answer::Yes);
            w.chkCM->setChecked(true);
        }
        r.expectMessage(QString::fromLatin1(c.message));
        // A disabled button ignores click(), so it is enabled by hand to make sure the save is
        // really attempted.
        w.cmdSave->setEnabled(true);
        w.cmdSave->click();
        EXPECT_FALSE(w.SavedEntry());
        EXPECT_TRUE(w.isVisible());
        // The log, the computation and the memo are counted separately, because a save that stored
        // only some of them would leave a row in one table and not in the others.
        EXPECT_EQ(f.count("SELECT count(*) FROM Medicare.tbMedComputedLog"), 0);
        EXPECT_EQ(f.count("SELECT count(*) FROM Medicare.tbMedActual"), 0);
        EXPECT_EQ(f.count("SELECT count(*) FROM Medicare.tbMedCM"), 0);
        EXPECT_TRUE(r.allAnswered());
        closeWithoutAsking(w);
    }
}

TEST(SecondOutPatientWindow, PartsThreeAndFourPrintAfterACompletedSaveInTheFormOfTheDistribution) {
    struct Case {
        const char* name;
        bool distributed;
        int code;
    };
    // The setting and the isDistribute mark of the compensable rows are switched together below:
    // both off must give report code 2, both on code 61.
    const Case cases[] = {{"plain", false, 2}, {"distributed", true, 61}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SecondOutPatientFixture f;
        QTemporaryDir program;
        // The temporary directory is declared inside the loop, so each case has its own report
        // folder, removed at the end of the pass.
        f.useReportsIn(program);
        f.context().settings.isAllowDistributeSlashing = c.distributed;
        f.db().execute("UPDATE Medicare.Medic_Compensable SET isDistribute = ?", {c.distributed ? 1 : 0});
        ScriptedResponder r;
        auto& w = f.open();
        r.expectModal("frmView", [&](QDialog& d) {
            auto& v = static_cast<reportviewer::frmView&>(d);
            EXPECT_EQ(v.WhatReport(), c.code);
            EXPECT_EQ(v.HospNum(), "H1");
            EXPECT_EQ(v.RoomID(), "OPD");
            // A failed ASSERT inside the lambda leaves only the lambda. It keeps the dumpText()
            // call below from using a null report, while the checks after the click still run.
            ASSERT_NE(v.CRViewer1->ReportSource(), nullptr);  // a template for the code
            if (c.distributed)
                testing_support::expectGolden(v.CRViewer1->ReportSource()->dumpText(), COMPUTATION_GOLDEN_DIR,
                                              "claim-parts-distributed-op-second-6001B.txt");
        });
        w.cmdPrint34->click();
        EXPECT_TRUE(w.SavedEntry());
        EXPECT_TRUE(w.isVisible());  // the print's save keeps the window open
        EXPECT_EQ(f.count("SELECT count(*) FROM Medicare.tbMedActual WHERE IDNum = '6001B'"), 1);
        EXPECT_TRUE(r.allAnswered());
        closeWithoutAsking(w);
    }
}

// Recompute ticked or not, only the clerk's own rows go: another clerk's are his work.
TEST(SecondOutPatientWindow, SlashingBeforeAFirstComputationClearsOnlyTheClerksOwnRows) {
    for (const bool recompute : {false, true}) {
        SCOPED_TRACE(recompute);
        SecondOutPatientFixture f;
        f.context().settings.isAllowSlashing = true;
        f.db().execute(
            "INSERT INTO Medicare.Medic_DumpCompensable (IDNum, RevenueID, Code, LocationID, Amount, UserID, "
            "RefNum) VALUES "
            "('6001B', 'PH', 'D1', '10', 1500, 'CLERK1', 'R-1'), "
            "('6001B', 'LB', 'L1', '10', 1000, 'CLERK2', 'R-2')");
        ScriptedResponder r;
        auto& w = f.open();
        ASSERT_TRUE(w.cmdSlashing->isEnabled());
        // Filled by the hook through a reference, so that the request can be checked after the
        // click.
        SlashingRequest seen;
        // Stands in for the slashing window: it records the request and reports a viewing-only
        // visit, so no slashing is entered and the row counts below show just what was cleared
        // around the call.
        openings().slashing = [&](const SlashingRequest& request, bool& viewingOnly) {
            seen = request;
            viewingOnly = true;
            return true;
        };
        w.chkRecompute->setChecked(recompute);
        w.cmdSlashing->click();
        EXPECT_EQ(seen.IdNum, "6001B");
        EXPECT_EQ(seen.PatientType, "OUTPATIENT");
        EXPECT_TRUE(seen.NewCircularPatient);
        EXPECT_EQ(f.count("SELECT count(*) FROM Medicare.Medic_DumpCompensable WHERE UserID = 'CLERK1'"), 0);
        EXPECT_EQ(f.count("SELECT count(*) FROM Medicare.Medic_DumpCompensable WHERE UserID = 'CLERK2'"), 1);
        // The hook holds references to locals of this pass, seen among them. It must be cleared
        // before they go out of scope, or a later slashing call would write through a dangling
        // reference.
        openings().slashing = nullptr;
        closeWithoutAsking(w);
    }
}

TEST(SecondOutPatientWindow, TheYearsDaysWarnAtFortyFiveOrAtNinetyForHemodialysis) {
    struct Case {
        const char* name;
        bool hemodialysis;
        // 89 or 90 days of the year in the patient's other stay: the registration computed is not
        // among the days already consumed.
        const char* discharged;
        const char* warning;  // empty: none
    };
    // From 1 February 2010 to 1 May is 28 + 31 + 30 = 89 days, and to 2 May 90. So 89 stays just
    // under the hemodialysis limit and 90 reaches it, while the same 89 days are already past the
    // 45 of other patients.
    const Case cases[] = {
        {"hemodialysis at 89", true, "2010-05-01 08:00:00", ""},
        {"hemodialysis at 90", true, "2010-05-02 08:00:00", "maximum of 90 days in a year for DodaRuzude."},
        {"others at 89", false, "2010-05-01 08:00:00", "maximum of 45 days in a year for DodaRuzude."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SecondOutPatientFixture f;
        f.db().execute("UPDATE Patient_Data.tbOutPatient SET IsHemodialysis = ?", {c.hemodialysis ? 1 : 0});
        // The fixture's other confinement of the patient lies in another year.
        f.db().execute(
            "UPDATE Patient_Data.tbPatient SET AdmDate = '2005-01-01 08:00:00', DcrDate = "
            "'2005-01-05 08:00:00' WHERE IDNum = '1001'");
        f.db().execute(
            "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES "
            "('0901', 'H1', '2010-02-01 08:00:00', ?)",
            {QString::fromLatin1(c.discharged)});
        f.db().execute(
            "INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberType) VALUES ('0901', 'H1', '1')");
        ScriptedResponder r;
        // The warning comes up while the window opens, so its answer is scripted before
        // openWindow().
        if (*c.warning) r.expectMessage(QString::fromLatin1(c.warning), ui::Answer::No, "Warning");
        auto& w = f.openWindow<frmMedComputationOPNew>(QStringLiteral("6001B"));
        EXPECT_TRUE(r.allAnswered());
        // A No closes the window without the exit question.
        EXPECT_EQ(w.isVisible(), !*c.warning);
        if (w.isVisible()) closeWithoutAsking(w);
    }
}

TEST(SecondOutPatientWindow, EarlierConfinementsChooseOneOfThreeHeightsAndTheirNotices) {
    SecondOutPatientFixture f;
    // Computed visits, the last 22 days before, and a confinement in another hospital.
    f.db().executeScript(R"(
        INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate) VALUES ('5001B', 'H1', '2010-05-10 08:00:00'),
          ('4001B', 'H1', '2010-04-10 08:00:00');
        INSERT INTO Medicare.tbMedActual (IDNum, MedDrug, MedOthers, MedOR) VALUES ('5001B', 100, 0, 0), ('4001B', 0, 50, 0);
        UPDATE Medicare.tbMedPatient SET MemberNumber = 'M-1' WHERE IDNum = '6001B';
        INSERT INTO Medicare.tbPHICOtherHospital (MemberNumber, ConfinementPeriod, HospitalName, OrderNum)
          VALUES ('M-1', '2010-03-01', 'OTHER HOSPITAL', 1);
    )");
    ScriptedResponder r;
    auto& w = f.open();
    // With both notices the window is 540 twips taller than with one (10360 against 9820), and
    // Picture2 sits the same 540 below Picture1 (3960 against 3420). The height must match
    // exactly; positions may differ by 12 twips, less than one pixel at 96 dpi, which is 15.
    EXPECT_EQ(w.heightTwips(), 10360);
    EXPECT_NEAR(w.topTwips(w.Picture1), 3420, 12);
    EXPECT_NEAR(w.topTwips(w.Picture2), 3960, 12);
    EXPECT_NEAR(w.topTwips(w.Frame2), 4420, 12);
    testing_support::saveScreenshot(w, "frmMedComputationOPNew_notices");
    closeWithoutAsking(w);

    // Only the other hospital: the middle height, its notice where the 90-day one would be.
    f.db().execute("DELETE FROM Medicare.tbMedActual WHERE IDNum IN ('5001B', '4001B')");
    // The window is opened anew after the rows are deleted, so that it picks its layout from what
    // is left.
    auto& other = f.open();
    EXPECT_EQ(other.heightTwips(), 9820);
    EXPECT_NEAR(other.topTwips(other.Picture2), 3420, 12);
    // A notice that does not apply is parked below the window's lower edge, so its position is
    // what tells whether it shows.
    EXPECT_GT(other.topTwips(other.Picture1), other.heightTwips());  // out of sight
    closeWithoutAsking(other);
}

TEST(SecondOutPatientWindow, AStoredCreditMemoReloadsItsAmountsAndTheNextRegistrationStartsAfresh) {
    SecondOutPatientFixture f;
    f.context().settings.SiteCode = "ZURB";
    f.db().executeScript(R"(
        INSERT INTO Medicare.tbMedActual (IDNum, MedDrug, MedOthers, MedOR, UserID, CaseType, PackageID)
          VALUES ('6001B', 0, 0, 0, 'CLERK1', 'I', 1);
        INSERT INTO Medicare.tbMedCM (IdNum, CMNumber, RoomBoard, Drug, Others, OR_) VALUES ('6001B', 'CM''7', 0, 2000, 800, 0);
        INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, AccountNum) VALUES ('6002B', 'H1', '2010-06-01 10:00:00', '');
        INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberType) VALUES ('6002B', 'H1', '1');
    )");
    ScriptedResponder r;
    auto& w = f.open();
    EXPECT_TRUE(w.chkCM->isChecked());
    // The doubled quote in the SQL above stores CM'7. The save must carry the apostrophe through
    // its own statements too, which the check after it confirms.
    EXPECT_EQ(w.txtCM->text(), "CM'7");
    EXPECT_EQ(w.SavedCaseType, "I");
    // tbMedActual holds 0 for the drugs, so this 2000 cannot come from there; it is the amount
    // stored with the memo.
    EXPECT_DOUBLE_EQ(w.dblDrug, 2000);
    w.cmdSave->setEnabled(true);
    w.cmdSave->click();
    ASSERT_TRUE(w.SavedEntry());
    // Saved again, the memo keeps its amounts.
    const auto cm = f.db().query("SELECT CMNumber, Drug, Others FROM Medicare.tbMedCM WHERE IdNum = '6001B'");
    // One row after the second save: the memo is replaced, not added again beside the old one.
    ASSERT_EQ(cm.recordCount(), 1);
    EXPECT_EQ(cm.at(0, 0).toText(), "CM'7");
    EXPECT_DOUBLE_EQ(cm.at(0, 1).toDouble(), 2000);
    EXPECT_DOUBLE_EQ(cm.at(0, 2).toDouble(), 800);

    // Another registration: none of the last one's case type, memo or patient.
    auto& next = openWindowFor(f, "6002B");
    // 6002B was given neither a tbMedActual nor a tbMedCM row, so a tick, a case type or an amount
    // found here would be left over from 6001B.
    EXPECT_FALSE(next.chkCM->isChecked());
    EXPECT_TRUE(next.SavedCaseType.isEmpty());
    EXPECT_DOUBLE_EQ(next.dblDrug, 0);
    EXPECT_TRUE(r.allAnswered());
    closeWithoutAsking(next);
}

TEST(SecondOutPatientWindow, TheTentativePartsCarryTheWindowsRegistrationWhateverAdmissionWasOpenedSince) {
    SecondOutPatientFixture f;
    QTemporaryDir program;
    f.useReportsIn(program);
    ScriptedResponder r;
    // The window opens first and the shared admission moves to 1001 afterwards. In the opposite
    // order, opening the window could set the shared record again and hide a mix-up.
    auto& w = f.open();
    // Another window opened an in-patient admission of the hospital system meanwhile.
    shared::PatientRecords().clsAdmission.OpenAdmission(QStringLiteral("1001"));
    r.expectModal("frmView", [](QDialog& d) {
        auto& v = static_cast<reportviewer::frmView&>(d);
        EXPECT_EQ(v.WhatReport(), 44);
        EXPECT_EQ(v.RoomID(), "OPD");
    });
    w.cmdTentative->click();
    // The tentative print writes its figures to Medic_DumpActual under the window's own
    // registration and hospital number. SavedEntry() stays false, because printing a tentative
    // form does not count as saving the computation.
    EXPECT_EQ(
        f.count("SELECT count(*) FROM Medicare.Medic_DumpActual WHERE IDNum = '6001B' AND HospNum = 'H1'"),
        1);
    EXPECT_EQ(f.count("SELECT count(*) FROM Medicare.Medic_DumpActual WHERE IDNum = '1001'"), 0);
    EXPECT_FALSE(w.SavedEntry());
    EXPECT_TRUE(r.allAnswered());
    closeWithoutAsking(w);
}
