// The case-rate windows as they open a claim: what they show of it, the notices of earlier
// confinements, the days counted, and the keys and checks of each opening.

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

TEST(ComputationWindow, OpensTheClaimWithBillEligibleAmountsAndCeilings) {
    CaseRateWindowFixture f;
    ScriptedResponder r;
    auto& w = f.open();
    EXPECT_EQ(w.windowTitle(), "Automatic Computation (In-Patient)");
    EXPECT_EQ(w.lblPatInfo[0]->text(), " SANTOS, MARIA REYES");
    EXPECT_EQ(w.lblPatInfo[3]->text(), " 1001");
    EXPECT_EQ(w.txtDays->text(), "4");
    EXPECT_EQ(gridCell(w, 1, 1), "3000.00");
    EXPECT_EQ(gridCell(w, 2, 4), "2000.00");  // in the grid's form, as every amount of it
    EXPECT_EQ(gridCell(w, 1, 2), "3000.00");  // 4 days x 800 is held to the eligible 3,000.00
    EXPECT_EQ(gridCell(w, 2, 2), "2000.00");  // the drugs ceiling of 2500 is held too
    EXPECT_EQ(gridCell(w, 3, 2), "1000.00");
    EXPECT_EQ(gridCell(w, 4, 2), "1500.00");  // band 1 of the operating room
    EXPECT_EQ(gridCell(w, 4, 3), "2500.00");
    EXPECT_EQ(gridCell(w, 5, 2), "7500.00");
    EXPECT_TRUE(w.optOrdinary->isChecked());
    EXPECT_EQ(w.lblCaseRates[0]->text(), "NONE");
    // This hospital does not slash: no slashing can come to ready the save of a claim without a
    // case rate, so Save waits for none.
    EXPECT_TRUE(w.cmdSave->isEnabled());
    EXPECT_FALSE(w.cmdSlashing->isVisibleTo(&w));
    EXPECT_FALSE(w.chkLate->isChecked());
    // The claim's own four days are not among those its patient already consumed.
    EXPECT_EQ(w.txtConsumed->text(), "0");
    EXPECT_EQ(w.txtAvailable->text(), "45");
    // Dates written as every list and form of the program writes them.
    EXPECT_EQ(w.lblPatInfo[1]->text(), " 03/01/2024 08:00:00 AM");
    EXPECT_EQ(w.lblPatInfo[2]->text(), " 03/05/2024 10:00:00 AM");
    // Every column and row of the computation grid, Refund too, is in view.
    testing_support::expectGridsShownWhole(w, "frmMedComputationACR");
    EXPECT_LE(w.geCompute->verticalHeader()->length(), w.geCompute->viewport()->height());
    EXPECT_FALSE(w.geCompute->isColumnHidden(5));
    closeQuietly(w);
}

TEST(OutPatientWindow, OpensTheRegistrationWithBillsCeilingsAndDoctors) {
    OutPatientCaseRateFixture f;
    ScriptedResponder r;
    auto& w = f.open();
    EXPECT_EQ(w.windowTitle(), "Automatic Computation (Out-Patient)");
    EXPECT_EQ(w.lblPatInfo[0]->text(), " SANTOS, MARIA REYES");
    EXPECT_EQ(w.lblPatInfo[2]->text(), "5001B");
    EXPECT_EQ(w.geCompute->Rows(), 5);
    EXPECT_EQ(gridCell(w, 1, 0), "Drugs");
    EXPECT_EQ(gridCell(w, 4, 0), "TOTAL:");
    EXPECT_EQ(gridCell(w, 1, 1), "2000.00");
    EXPECT_EQ(gridCell(w, 2, 4), "800.00");
    EXPECT_EQ(gridCell(w, 1, 2), "2000.00");  // the drugs ceiling of 2500 held to the eligible 2000
    EXPECT_EQ(gridCell(w, 2, 2), "800.00");   // the others' 1500 held to 800
    EXPECT_EQ(gridCell(w, 3, 2), "");         // an operating-room rate table without a rate for no RUV
    EXPECT_EQ(gridCell(w, 3, 3), "4000.00");  // the patient pays the operating room
    EXPECT_EQ(gridCell(w, 4, 1), "7000.00");
    EXPECT_EQ(gridCell(w, 4, 2), "2800.00");
    EXPECT_TRUE(w.optOrdinary->isChecked());
    EXPECT_EQ(w.geDoctor->TextMatrix(1, 0), "D1");
    EXPECT_EQ(w.geDoctor->TextMatrix(1, 4), "P");
    // What the buttons show after loading: no case rate, and a hospital that does not slash, so no
    // slashing can come to ready the save: Save and Part 3 and 4 wait for none (Slashing hidden).
    EXPECT_TRUE(w.cmdSave->isEnabled());
    EXPECT_TRUE(w.cmdPrint34->isEnabled());
    EXPECT_FALSE(w.cmdSlashing->isVisibleTo(&w));
    EXPECT_FALSE(w.cmbPackage[1]->isEnabled());
    EXPECT_FALSE(w.fraCM->isVisible());
    EXPECT_FALSE(w.Frame7->isVisible());
    EXPECT_FALSE(w.chkLate->isChecked());  // the bill closes after today
    EXPECT_FALSE(w.IsLoading);
    EXPECT_EQ(w.txtAvailable->text().toInt() + w.txtConsumed->text().toInt(), 45);
    EXPECT_TRUE(r.allAnswered());
    testing_support::expectGridsShownWhole(w, "frmMedComputationOPACR");
    closeQuietly(w);
}

// Where the clerk sets a claim's discharge (GWA, KELV, JALP and YUB) the claim is computed for the
// stay it was filed with: its days, the room and board they allow and the discharge shown, whatever
// the hospital records since.
TEST(ComputationWindow, TheDaysOfAStayAreCountedToTheClaimsStoredDischarge) {
    for (const char* site : {"GWA", "KELV", "YUB", "JALP"}) {
        SCOPED_TRACE(site);
        CaseRateWindowFixture f;
        f.context().settings.SiteCode = site;
        // A claim of the case-rate windows, admitted after their forms.
        f.context().settings.ACRFormsImplementationDate = QDateTime(QDate(2020, 1, 1), QTime(0, 0));
        f.db().execute(
            "UPDATE Medicare.tbMedPatient SET AdmDate = '2024-03-01 08:00:00', "
            "DcrDate = '2024-03-03 16:30:00' WHERE IDNum = '1001'");
        ScriptedResponder r;
        auto& w = f.open();
        EXPECT_EQ(w.txtDays->text(), "2");
        EXPECT_EQ(w.lblPatInfo[2]->text(), " 03/03/2024 04:30:00 PM");
        EXPECT_EQ(gridCell(w, 1, 2), "1600.00");  // 2 days x 800
        closeQuietly(w);
    }
}

TEST(ComputationWindow, AnEmergencyRegistrationOpensWithItsOutPatientBillAtZURB) {
    CaseRateWindowFixture f;
    f.context().settings.SiteCode = "ZURB";
    f.db().executeScript(R"(
        INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, DcrDate, ERNum)
          VALUES ('2001B', 'H1', '2024-03-10 20:00:00', '2024-03-11 06:00:00', 'ER-77');
        INSERT INTO Billing.tbBillOPDailyOut (IDNum, RevenueID, ItemID, Amount) VALUES
          ('2001B', 'PH', 'D9', 640), ('2001B', 'LB', 'L9', 350);
    )");
    ScriptedResponder r;
    auto& w = f.open("2001B");
    EXPECT_EQ(w.windowTitle(), "Automatic Computation (ER-Patient)");
    EXPECT_EQ(w.lblPatInfo[0]->text(), " SANTOS, MARIA REYES");
    EXPECT_EQ(w.lblPatInfo[3]->text(), " 2001B");
    EXPECT_EQ(gridCell(w, 2, 1), "640.00");
    EXPECT_EQ(gridCell(w, 3, 1), "350.00");
    EXPECT_EQ(gridCell(w, 5, 1), "990.00");
    closeQuietly(w);
}

TEST(ComputationWindow, NoticesHbpsAndAStoredCreditMemo) {
    CaseRateWindowFixture f;
    f.context().settings.SiteCode = "OFRA";
    f.db().executeScript(R"(
        INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES ('900', 'H1', '2024-01-20 08:00:00', '2024-02-20 08:00:00');
        INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberType) VALUES ('900', 'H1', '1');
        INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR, UserID, CaseType) VALUES ('900', 500, 0, 0, 0, 'CLERK1', 'O');
        INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR, UserID, CaseType) VALUES ('1001', 100, 0, 0, 0, 'CLERK1', 'O');
        INSERT INTO Medicare.tbMedCM (IdNum, CMNumber, RoomBoard, Drug, Others, OR_) VALUES ('1001', 'CM-9', 100, 0, 0, 0);
        INSERT INTO Station.tbNurseDischargeNotice (IDNum, MedicalFees, Remarks) VALUES ('1001', '500', '');
    )");
    ScriptedResponder r;
    auto& w = f.open();
    EXPECT_EQ(w.heightTwips(), 9645);  // an earlier confinement 10 days before
    EXPECT_EQ(w.grdBenefits->item(0, 1)->text(), "01/20/2024 - 02/20/2024");
    // The list of earlier claims beside, and the buttons moved down under the fees, all in view.
    testing_support::expectGridsShownWhole(w, "frmMedComputationACR_notices");
    EXPECT_LE(w.cmdClose->geometry().bottom(), w.height());
    EXPECT_TRUE(w.Picture1->y() * 15 < 9000);
    EXPECT_TRUE(w.txtHBPS->toPlainText().startsWith(QString("Medical Fees: 500") + QString(17, ' ')));
    EXPECT_TRUE(w.txtHBPS->toPlainText().endsWith("Remarks: "));
    EXPECT_TRUE(w.chkCM->isChecked());
    EXPECT_DOUBLE_EQ(w.dblCM[0], 100);    // the stored credit memo keeps its amounts
    EXPECT_TRUE(w.chkLate->isChecked());  // a credit memo number marks the claim late
    w.cmdHBPS->click();
    EXPECT_EQ(w.heightTwips(), 10995);
    testing_support::expectGridsShownWhole(w, "frmMedComputationACR_notices_hbps");
    EXPECT_LE(w.txtHBPS->parentWidget()->geometry().bottom(), w.height());
    w.cmdHBPS->click();
    EXPECT_EQ(w.heightTwips(), 9645);
    closeQuietly(w);
}

TEST(OutPatientWindow, DaysLimitAndEarlierVisitsDecideTheWindow) {
    OutPatientCaseRateFixture f;
    f.db().executeScript(R"(
        INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate) VALUES
          ('4001B', 'H1', '2024-02-01 08:00:00'), ('3001B', 'H1', '2024-01-10 08:00:00');
        INSERT INTO Medicare.tbMedActual (IDNum, MedDrug, MedOthers, MedOR) VALUES ('4001B', 100, 0, 0), ('3001B', 0, 50, 0);
        INSERT OR IGNORE INTO Medicare.tbMedPatient (IDNum, HospNum, MemberType) VALUES ('4001B', 'H1', '1'), ('3001B', 'H1', '1');
    )");
    ScriptedResponder r;
    auto& w = f.open();
    // A computed visit 29 days before: the 90-day notice and the benefits list.
    EXPECT_EQ(w.heightTwips(), 9840);
    EXPECT_NEAR(w.topTwips(w.Picture1), 3930, 12);  // to the pixel
    EXPECT_NEAR(w.topTwips(w.Frame2), 4440, 12);
    // The year's stays as its counts read them, latest first: the patient's admission and both visits.
    QStringList listed;
    for (int row = 0; row < w.grdBenefits->rowCount(); ++row) listed << w.grdBenefits->item(row, 0)->text();
    EXPECT_EQ(listed, (QStringList{"1001", "4001B", "3001B"})) << listed.join(", ").toStdString();
    testing_support::expectGridsShownWhole(w, "frmMedComputationOPACR_previous");
    closeQuietly(w);

    // Past the year's 45 days: No closes without the exit question and saves nothing.
    w.txtConsumed->setText("46");
    r.expectMessage("maximum of 45 days in a year", ui::Answer::No, "Warning");
    w.SkipExitPrompt = false;
    w.RunActivateChecks = true;
    w.show();
    w.activate();
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.SavedEntry());
    EXPECT_TRUE(r.allAnswered());
}

TEST(OutPatientWindow, LateBillIsComparedAsADate) {
    OutPatientCaseRateFixture f;
    // Closed on the 12th of February: before today (March 2nd) although "02/12" sorts after "03/02"
    // as text of another form.
    f.db().execute("UPDATE Patient_Data.tbOutPatient SET BillingDate = '2024-02-12 00:00:00'");
    ScriptedResponder r;
    r.expectMessage("Please make sure that LATE SUBMISSION option is checked.");
    auto& w = f.open();
    EXPECT_TRUE(w.chkLate->isChecked());
    EXPECT_TRUE(r.allAnswered());
    closeQuietly(w);
}

TEST(ComputationWindow, ConsumedDaysAboveFortyFiveWarnAtEachActivation) {
    CaseRateWindowFixture f;
    ScriptedResponder r;
    auto& w = f.open();
    w.txtConsumed->setText("45");
    w.activationChecks();  // exactly 45: no warning
    w.txtConsumed->setText("46");
    r.expectMessage("Warning:Patient already consumed the maximum of 45 days", ui::Answer::Yes, "Warning");
    w.activationChecks();
    EXPECT_TRUE(w.isVisible());
    r.expectMessage("Warning:Patient already consumed the maximum of 45 days", ui::Answer::No, "Warning");
    w.activationChecks();  // No closes the window without asking
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(r.allAnswered());
}

TEST(ComputationWindow, EveryOpeningStartsAfreshAndAFailingQueryKeepsItClosed) {
    CaseRateWindowFixture f;
    f.db().executeScript(R"(
        INSERT INTO Medicare.tbMedClaim (IDNum, ActualRoomBoard, ActualDrug, ActualOthers, ActualOR)
          VALUES ('1001', 3000, 2000, 1000, 4000);
        INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR, UserID, CaseType, PackageID,
          RUV, RVS) VALUES ('1001', 1111, 222, 333, 444, 'CLERK1', 'O', 1, 25, '47600');
    )");
    ScriptedResponder r;
    for (int i = 0; i < 2; ++i) {  // the second opening asks nothing either
        auto& w = f.open();
        EXPECT_EQ(gridCell(w, 1, 2), "1111.00");
        EXPECT_EQ(w.lblRUV->text().trimmed(), "25");  // as the computation was saved
        EXPECT_EQ(w.lblRVS->text().trimmed(), "47600");
        closeQuietly(w);
    }
    f.db().executeScript("DROP TABLE Medicare.tbMedCM;");
    r.expectMessage("The computation of claim 1001 cannot be opened.");
    auto& w = frmMedComputationACR::instance();
    w.setIdNum("1001");
    EXPECT_FALSE(w.Open());
    EXPECT_TRUE(r.allAnswered());
}

TEST(ComputationWindow, FunctionKeysRunTheirButtonsOnlyWhileEnabled) {
    CaseRateWindowFixture f;
    // A hospital that slashes: Save waits for the slashing.
    f.context().settings.isAllowSlashing = true;
    ScriptedResponder r;
    auto& w = f.open();
    w.activateWindow();
    ASSERT_FALSE(w.cmdSave->isEnabled());
    QTest::keyClick(&w, Qt::Key_F2);  // Save is disabled: nothing
    EXPECT_FALSE(w.SavedEntry());
    w.cmdSave->setEnabled(true);
    QTest::keyClick(&w, Qt::Key_F2);
    EXPECT_TRUE(w.SavedEntry());
    EXPECT_FALSE(w.isVisible());  // a plain save closes the window
}
