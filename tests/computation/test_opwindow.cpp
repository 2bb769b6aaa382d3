#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include "ComputationFixture.h"
#include "OtherClerk.h"
#include "computation/ComputationOpenings.h"
#include "computation/ComputationRules.h"
#include "computation/frmLookUp.h"
#include "computation/frmMedComputationOPACR.h"
#include "platform/report/CRViewer.h"
#include "platform/report/Report.h"
#include "platform/ui/EntryGrid.h"
#include "reportviewer/frmView.h"
#include "support/Screenshot.h"
#include "support/ScriptedResponder.h"
#include "support/WindowFit.h"
#include <gtest/gtest.h>

using namespace computation;
using computation_test::ComputationFixture;
using computation_test::writeAsTheSlashingWindow;
using testing_support::ScriptedResponder;

namespace {

// The fixture's hospital with an out-patient registration "5001B" of patient H1: drugs 2000 (two
// lines), laboratory 1000 and operating room 4000, all eligible for the clerk, benefit rates, a
// bill closed in the future and one doctor on the claim.
class OutPatientFixture : public ComputationFixture {
  public:
    OutPatientFixture() {
        db().setClock([] { return QDateTime(QDate(2024, 3, 2), QTime(9, 0)); });
        db().executeScript(R"(
            INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, AccountNum, BillingDate)
              VALUES ('5001B', 'H1', '2024-03-01 08:30:00', 'OPD-77', '2024-03-05 00:00:00');
            INSERT INTO Billing.tbBillOPDailyOut (IDNum, RevenueID, ItemID, Amount) VALUES
              ('5001B', 'PH', 'D1', 1500), ('5001B', 'PH', 'D2', 500), ('5001B', 'LB', 'L1', 1000),
              ('5001B', 'OR', 'O1', 4000);
            INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberType) VALUES ('5001B', 'H1', '1');
            INSERT INTO Medicare.tbMedNewRates (AppliedDate, Type, Category, RoomAndBoard, Drugs, Others) VALUES
              ('2020-01-01 00:00:00', '1', 'O', 800, 2500, 1500), ('2020-01-01 00:00:00', '1', 'C', 1200, 6000, 3000);
            INSERT INTO Medicare.tbMedNewORRates (AppliedDate, Type, FromRUV, ToRUV, RUVRate) VALUES
              ('2020-01-01 00:00:00', '1', 0, 30, 1500), ('2020-01-01 00:00:00', '1', 31, 80, 3000);
            INSERT INTO Medicare.Medic_Compensable (IDNum, RevenueID, Code, Position, IsCompensable, Amount, UserID) VALUES
              ('5001B', 'PH', 'D1', '2', 0, 1500, 'CLERK1'), ('5001B', 'PH', 'D2', '2', 0, 500, 'CLERK1'),
              ('5001B', 'LB', 'L1', '3', 0, 800, 'CLERK1'), ('5001B', 'OR', 'O1', '4', 0, 4000, 'CLERK1');
            INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ActualPF, MedicarePF) VALUES ('5001B', 'D1', 'P', 500, 300);
        )");
    }

    frmMedComputationOPACR& open(const QString& idNum = QStringLiteral("5001B")) {
        return openWindow<frmMedComputationOPACR>(idNum);
    }

    int count(const char* sql) { return db().query(QString::fromLatin1(sql)).at(0, 0).toInt(); }
};

QString grid(frmMedComputationOPACR& w, int r, int c) { return w.geCompute->TextMatrix(r, c); }

void closeQuietly(frmMedComputationOPACR& w) {
    w.SkipExitPrompt = true;
    w.close();
}

// A case rate of 5,000.00 whose hospital share is 4,200.00, picked through the look-up as id 19.
void addOutPatientDenguePackage(db::Connection& c) {
    c.execute(
        "INSERT INTO Medicare.tbMedPackage (PackageID, Package, Amount, PF, MedRoomBoard, HCIPercentage, "
        "PFPercentage, isAllowSecondCR, Status, canMultiple, isACR, IsAllowSlashing, isZBenefit) VALUES "
        "(20, 'DENGUE', 5000, 800, 4200, 50, 50, 1, 1, 0, 1, 1, 0)");
}

}  // namespace

TEST(OutPatientWindow, OpensTheRegistrationWithBillsCeilingsAndDoctors) {
    OutPatientFixture f;
    ScriptedResponder r;
    auto& w = f.open();
    EXPECT_EQ(w.windowTitle(), "Automatic Computation (Out-Patient)");
    EXPECT_EQ(w.lblPatInfo[0]->text(), " SANTOS, MARIA REYES");
    EXPECT_EQ(w.lblPatInfo[2]->text(), "5001B");
    EXPECT_EQ(w.geCompute->Rows(), 5);
    EXPECT_EQ(grid(w, 1, 0), "Drugs");
    EXPECT_EQ(grid(w, 4, 0), "TOTAL:");
    EXPECT_EQ(grid(w, 1, 1), "2000.00");
    EXPECT_EQ(grid(w, 2, 4), "800.00");
    EXPECT_EQ(grid(w, 1, 2), "2000.00");  // the drugs ceiling of 2500 held to the eligible 2000
    EXPECT_EQ(grid(w, 2, 2), "800.00");   // the others' 1500 held to 800
    EXPECT_EQ(grid(w, 3, 2), "");         // an operating-room rate table without a rate for no RUV
    EXPECT_EQ(grid(w, 3, 3), "4000.00");  // the patient pays the operating room
    EXPECT_EQ(grid(w, 4, 1), "7000.00");
    EXPECT_EQ(grid(w, 4, 2), "2800.00");
    EXPECT_TRUE(w.optOrdinary->isChecked());
    EXPECT_EQ(w.geDoctor->TextMatrix(1, 0), "D1");
    EXPECT_EQ(w.geDoctor->TextMatrix(1, 4), "P");
    // What the buttons show after loading: no case rate, so Slashing but neither Save nor Part 3 and 4.
    EXPECT_FALSE(w.cmdSave->isEnabled());
    EXPECT_FALSE(w.cmdPrint34->isEnabled());
    EXPECT_TRUE(w.cmdSlashing->isEnabled());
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

// The operating room's ceiling by the RUV is the band of the registration's own applied date.
TEST(OutPatientWindow, OperatingRoomCeilingByRuvIsTheBandOfTheVisitsDate) {
    OutPatientFixture f;
    f.db().executeScript(R"(
        INSERT INTO Medicare.tbMedNewRates (AppliedDate, Type, Category, RoomAndBoard, Drugs, Others) VALUES
          ('2024-06-01 00:00:00', '1', 'O', 900, 2600, 1600);
        INSERT INTO Medicare.tbMedNewORRates (AppliedDate, Type, FromRUV, ToRUV, RUVRate) VALUES
          ('2024-06-01 00:00:00', '1', 0, 30, 3900);
    )");
    ScriptedResponder r;
    auto& w = f.open();
    w.setLabelRuv(QStringLiteral(" 25"));
    w.ApplyCaseType(false);
    EXPECT_EQ(grid(w, 3, 2), "1500.00");  // the 2020 band, not June 2024's 3900
    closeQuietly(w);
}

TEST(OutPatientWindow, SavedAmountsShowWithoutAQuestionAndEachRealChangeRunsOnce) {
    OutPatientFixture f;
    f.db().executeScript(R"(
        INSERT INTO Medicare.tbMedClaim (IDNum, ActualDrug, ActualOthers, ActualOR) VALUES ('5001B', 2000, 1000, 4000);
        INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR, UserID, CaseType, PackageID)
          VALUES ('5001B', 0, 222, 333, 444, 'CLERK1', 'O', 1);
    )");
    ScriptedResponder r;
    auto& w = f.open();
    EXPECT_EQ(grid(w, 1, 2), "222.00");
    EXPECT_EQ(grid(w, 3, 3), "3556.00");
    EXPECT_TRUE(w.HasSavedComputation);
    // The load's own first choice of A met the saved computation before its letter was read.
    EXPECT_FALSE(w.FirstCaseTypePending);
    w.optOrdinary->setChecked(true);  // already chosen: nothing runs
    r.expectMessage("Do you want to compute under Catastrophic Case", ui::Answer::No, "REMARKS");
    w.optCatastrophic->setChecked(true);
    EXPECT_EQ(grid(w, 2, 2), "333.00");   // No: the saved amounts stay
    w.optCatastrophic->setChecked(true);  // once only: the same choice again asks nothing
    r.expectMessage("Do you want to compute under Super Catastrophic Case", ui::Answer::Yes, "REMARKS");
    w.optD->setChecked(true);
    EXPECT_TRUE(r.allAnswered());
    closeQuietly(w);
}

TEST(OutPatientWindow, SaveStoresTheComputationInOneGoAndCloses) {
    OutPatientFixture f;
    ScriptedResponder r;
    auto& w = f.open();
    w.cmdSave->setEnabled(true);
    w.txtCM->setText("CM-1");  // the credit memo is not ticked: the claim keeps none
    w.cmdSave->click();
    EXPECT_TRUE(w.SavedEntry());
    EXPECT_FALSE(w.isVisible());
    const auto a = f.db().query(
        "SELECT MedDrug, MedOthers, PatOR, PatientType, UserID, CaseType, isPTB, PackageID, "
        "HospNum FROM Medicare.tbMedActual WHERE IDNum = '5001B'");
    ASSERT_EQ(a.recordCount(), 1);
    EXPECT_DOUBLE_EQ(a.at(0, 0).toDouble(), 2000);
    EXPECT_DOUBLE_EQ(a.at(0, 1).toDouble(), 800);
    EXPECT_DOUBLE_EQ(a.at(0, 2).toDouble(), 4000);
    EXPECT_EQ(a.at(0, 3).toText(), "2");
    EXPECT_EQ(a.at(0, 4).toText(), "CLERK1");
    EXPECT_EQ(a.at(0, 5).toText(), "O");
    EXPECT_EQ(a.at(0, 6).toText(), "Y");
    EXPECT_EQ(a.at(0, 7).toText(), "1");
    EXPECT_EQ(a.at(0, 8).toText(), "H1");
    EXPECT_EQ(
        f.count(
            "SELECT count(*) FROM Medicare.tbMedComputedLog WHERE IDNum = '5001B' AND Remarks = 'Computed!'"),
        1);
    EXPECT_EQ(
        f.count("SELECT count(*) FROM Medicare.tbMedActualDoctor WHERE IdNum = '5001B' AND DoctorID = 'D1'"),
        1);
    EXPECT_EQ(
        f.count(
            "SELECT count(*) FROM Medicare.tbMedLogs WHERE Action = 'Adm#: 5001B - Click Save Computation'"),
        1);

    // The same clerk again, with Recompute ticked: the log says the slashed items were refreshed.
    auto& again = f.open();
    again.chkRecompute->setChecked(true);
    again.chkRecompute->setChecked(false);
    EXPECT_TRUE(again.RecomputeRequested);
    again.cmdSave->setEnabled(true);
    again.cmdSave->click();
    EXPECT_EQ(f.count("SELECT count(*) FROM Medicare.tbMedComputedLog WHERE Remarks = "
                      "'Recompute with refreshing the Slashed Items!'"),
              1);
    // Billing's stand-in posted the computed insurer share to the out-patient bill, once, however
    // often the computation was saved.
    const auto posted = f.db().query(
        "SELECT count(*), sum(Amount) FROM Billing.tbBillOPDailyOut WHERE IDNum = '5001B' AND RevenueID = "
        "'SS'");
    const auto share = f.db().query(
        "SELECT MedRoomBoard + MedDrug + MedOthers + MedOR FROM Medicare.tbMedActual WHERE IDNum = '5001B'");
    EXPECT_EQ(posted.at(0, 0).toInt(), 1);
    EXPECT_DOUBLE_EQ(posted.at(0, 1).toDouble(), share.at(0, 0).toDouble());
    EXPECT_GT(posted.at(0, 1).toDouble(), 0);
    EXPECT_TRUE(r.allAnswered());
}

// At GWA the save clears the doctors the clerk took off the grid; one whose fee was paid stays on
// the claim with his payment, and the clerk is told before the window closes.
TEST(OutPatientWindow, AtGwaAPaidDoctorTakenOffStaysAndTheClerkIsTold) {
    OutPatientFixture f;
    f.context().settings.SiteCode = "GWA";
    f.db().execute(
        "UPDATE Medicare.tbMedDoctors SET OrNumber = 'OR100', Payment = 300, WTax = 6, "
        "ServicePerformed = 'EXCISION' WHERE IDNum = '5001B'");
    ScriptedResponder r;
    auto& w = f.open();
    w.geDoctor->setTextMatrix(1, 0, "");  // taken off the computation
    w.cmdSave->setEnabled(true);
    r.expectMessage("a payment is recorded for them", ui::Answer::Ok, "MESSAGE");
    w.cmdSave->click();
    EXPECT_TRUE(r.allAnswered());
    EXPECT_FALSE(w.isVisible());
    const auto d = f.db().query(
        "SELECT OrNumber, Payment, WTax, ServicePerformed FROM Medicare.tbMedDoctors "
        "WHERE IDNum = '5001B' AND DocCode = 'D1'");
    ASSERT_EQ(d.recordCount(), 1);
    EXPECT_EQ(d.at(0, 0).toText(), "OR100");
    EXPECT_DOUBLE_EQ(d.at(0, 1).toDouble(), 300);
    EXPECT_DOUBLE_EQ(d.at(0, 2).toDouble(), 6);
    EXPECT_EQ(d.at(0, 3).toText(), "EXCISION");
}

// The member type the clerk picks is the one the shares are computed under and the one saved.
TEST(OutPatientWindow, ThePickedMemberTypeIsComputedAndSaved) {
    OutPatientFixture f;
    f.db().execute(
        "INSERT INTO Medicare.tbMedNewRates (AppliedDate, Type, Category, RoomAndBoard, Drugs, Others) "
        "VALUES ('2020-01-01 00:00:00', '2', 'O', 400, 1000, 500)");
    ScriptedResponder r;
    auto& w = f.open();
    EXPECT_EQ(grid(w, 1, 2), "2000.00");
    w.cmbType->setCurrentIndex(1);
    EXPECT_EQ(grid(w, 1, 2), "1000.00");
    EXPECT_EQ(grid(w, 2, 2), "500.00");
    w.cmdSave->setEnabled(true);
    w.cmdSave->click();
    const auto a = f.db().query(
        "SELECT A.MedDrug, A.MedOthers, P.MemberType FROM Medicare.tbMedActual A JOIN "
        "Medicare.tbMedPatient P ON P.IDNum = A.IDNum WHERE A.IDNum = '5001B'");
    ASSERT_EQ(a.recordCount(), 1);
    EXPECT_DOUBLE_EQ(a.at(0, 0).toDouble(), 1000);
    EXPECT_DOUBLE_EQ(a.at(0, 1).toDouble(), 500);
    EXPECT_EQ(a.at(0, 2).toText(), "2");
    EXPECT_TRUE(r.allAnswered());
}

TEST(OutPatientWindow, ARefusedOrFailedSaveStoresNothingAndKeepsTheWindow) {
    struct Case {
        const char* name;
        const char* setup;
        const char* message;
    };
    const Case cases[] = {
        {"endorsed", "UPDATE Patient_Data.tbOutPatient SET InvoiceNumber = 'INV''9', isAdjust = 0",
         "already been endorsed"},
        {"failing", "DROP TABLE Medicare.tbMedActualDoctor", "was not saved; nothing of it was stored"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OutPatientFixture f;
        ScriptedResponder r;
        auto& w = f.open();
        f.db().execute(QString::fromLatin1(c.setup));
        r.expectMessage(QString::fromLatin1(c.message));
        w.cmdSave->setEnabled(true);
        w.cmdSave->click();
        EXPECT_FALSE(w.SavedEntry());
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(f.count("SELECT count(*) FROM Medicare.tbMedComputedLog"), 0);
        EXPECT_EQ(f.count("SELECT count(*) FROM Medicare.tbMedActual"), 0);
        EXPECT_TRUE(r.allAnswered());
        closeQuietly(w);
    }
}

TEST(OutPatientWindow, AnUnfoundRegistrationIsNeverSaved) {
    OutPatientFixture f;
    ScriptedResponder r;
    auto& w = f.open("9999B");
    EXPECT_EQ(w.lblPatInfo[2]->text(), "");
    EXPECT_EQ(w.cmbType->currentIndex(), 0);  // member type 1 when no claim answers
    r.expectMessage("registration 9999B was not found");
    w.cmdSave->setEnabled(true);
    w.cmdSave->click();
    EXPECT_FALSE(w.SavedEntry());
    EXPECT_EQ(f.count("SELECT count(*) FROM Medicare.tbMedActual"), 0);
    EXPECT_TRUE(r.allAnswered());
    closeQuietly(w);
}

TEST(OutPatientWindow, LateBillIsComparedAsADate) {
    OutPatientFixture f;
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

TEST(OutPatientWindow, ACaseRateIsSpreadOverTheThreeRowsAndMasksTheInsurerCells) {
    OutPatientFixture f;
    ScriptedResponder r;
    auto& w = f.open();
    w.setFirstProcMultiplier(1);
    w.ComputePackage(0, "1");  // package 2: a hospital share of 10,500 over bills of 7,000
    EXPECT_EQ(w.cmbPackageID[0]->currentText(), "2");
    // The list of names shows the case rate the look-up chose.
    EXPECT_EQ(w.cmbPackage[0]->currentText(), w.cmbPackage[0]->itemText(w.cmbPackageID[0]->findText("2")));
    EXPECT_EQ(w.lblPackageAmount->text(), "10,500.00");
    EXPECT_EQ(grid(w, 1, 2), "2000.00");
    EXPECT_EQ(grid(w, 3, 2), "4000.00");
    EXPECT_EQ(grid(w, 3, 4), "4000.00");
    EXPECT_EQ(grid(w, 4, 2), "7000.00");
    EXPECT_FALSE(w.fraCompute[0]->isEnabled());
    EXPECT_TRUE(w.cmdSave->isEnabled());
    EXPECT_TRUE(w.cmdPrint34->isEnabled());
    EXPECT_FALSE(w.cmdSlashing->isEnabled());
    EXPECT_TRUE(w.cmbPackage[1]->isEnabled());
    w.ShowPackageMask();
    EXPECT_TRUE(w.txtHidePackage[2]->isVisible());
    EXPECT_EQ(w.txtHidePackage[0]->text(), "0.00");
    testing_support::saveScreenshot(w, "frmMedComputationOPACR_caserate");
    closeQuietly(w);
}

TEST(OutPatientWindow, CreditMemoMovesTheInsurerSharesToTheEligibleColumn) {
    OutPatientFixture f;
    f.context().settings.SiteCode = "ZURB";
    ScriptedResponder r;
    auto& w = f.open();
    EXPECT_TRUE(w.fraCM->isVisible());
    w.fraCM->setEnabled(true);
    w.setFocus();
    w.geCompute->setTextMatrix(1, 2, "1000");
    w.geCompute->setTextMatrix(2, 2, "250.5");
    w.geCompute->setTextMatrix(3, 2, "0");
    r.expectMessage("Are you sure to issue CREDIT MEMO for this patient?", ui::Answer::Yes, "MESSAGE");
    w.chkCM->setChecked(true);
    EXPECT_EQ(grid(w, 1, 4), "1000");
    EXPECT_EQ(grid(w, 2, 4), "250.5");
    EXPECT_EQ(grid(w, 3, 4), "0");
    EXPECT_EQ(cellAmount(grid(w, 4, 4)), 1250.5);  // the TOTAL row adds up what the rows show
    for (int row = 1; row <= 4; ++row) {
        EXPECT_EQ(grid(w, row, 2), "0.00");
        EXPECT_EQ(grid(w, row, 3), grid(w, row, 1));
    }
    EXPECT_EQ(w.geDoctor->TextMatrix(1, 3), "");
    EXPECT_DOUBLE_EQ(w.dblOthers, 250.5);
    testing_support::saveScreenshot(w, "frmMedComputationOPACR_creditmemo");
    // The memo's number is kept as typed, apostrophe and all.
    w.txtCM->setText("CM'01");
    w.cmdSave->setEnabled(true);
    w.cmdSave->click();
    EXPECT_TRUE(w.SavedEntry());
    EXPECT_EQ(f.db().query("SELECT CMNumber FROM Medicare.tbMedCM WHERE IdNum = '5001B'").at(0, 0).toText(),
              "CM'01");
    EXPECT_TRUE(r.allAnswered());
    closeQuietly(w);
}

TEST(OutPatientWindow, DaysLimitAndEarlierVisitsDecideTheWindow) {
    OutPatientFixture f;
    f.db().executeScript(R"(
        INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate) VALUES
          ('4001B', 'H1', '2024-02-01 08:00:00'), ('3001B', 'H1', '2024-01-10 08:00:00');
        INSERT INTO Medicare.tbMedActual (IDNum, MedDrug, MedOthers, MedOR) VALUES ('4001B', 100, 0, 0), ('3001B', 0, 50, 0);
    )");
    ScriptedResponder r;
    auto& w = f.open();
    // A computed visit 29 days before: the 90-day notice and the benefits list.
    EXPECT_EQ(w.heightTwips(), 9840);
    EXPECT_NEAR(w.topTwips(w.Picture1), 3930, 12);  // to the pixel
    EXPECT_NEAR(w.topTwips(w.Frame2), 4440, 12);
    EXPECT_EQ(w.grdBenefits->rowCount(), 2);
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

TEST(OutPatientWindow, RecomputeTellsOfTheBatchOnlyAfterTheSlashingIsDone) {
    OutPatientFixture f;
    f.db().execute("UPDATE Medicare.tbMedPatient SET TransmittalNum = 'T-7' WHERE IDNum = '5001B'");
    ScriptedResponder r;
    auto& w = f.open();
    w.cmdRecompute->setEnabled(true);
    f.db().execute("DROP TABLE Medicare.Medic_DumpCompensable");
    r.expectMessage("Patient have been already transmitted", ui::Answer::Yes, "REMINDER");
    r.expectMessage("was not recomputed; nothing was changed");
    w.cmdRecompute->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(f.count("SELECT count(*) FROM Medicare.tbMedPatient WHERE TransmittalNum = 'T-7'"), 1);
    EXPECT_TRUE(r.allAnswered());
    closeQuietly(w);
}

TEST(OutPatientWindow, SlashingHandsTheRegistrationToTheChosenDialogAndTakesBackItsTotals) {
    OutPatientFixture f;
    f.context().settings.isAllowSlashing = true;
    f.context().settings.SlashingForm = "2";
    f.db().execute(
        "INSERT INTO Medicare.Medic_DumpCompensable (IDNum, RevenueID, Code, LocationID, Amount, UserID, "
        "RefNum) VALUES ('5001B', 'PH', 'D1', '20', 1500, 'CLERK1', 'R-1'), "
        "('5001B', 'LB', 'L1', '10', 1000, 'CLERK1', 'R-2')");
    ScriptedResponder r;
    auto& w = f.open();
    ASSERT_TRUE(w.cmdSlashing->isEnabled());
    SlashingRequest seen;
    bool viewing = false;
    openings().slashing = [&](const SlashingRequest& request, bool& viewingOnly) {
        seen = request;
        viewingOnly = viewing;
        // The dialog writes back into its opener and changes the eligible amounts it keeps.
        request.opener->setSaveEnabled(true);
        request.opener->setRecomputeChecked(false);
        // Looked at only, it stores nothing.
        if (!viewing)
            writeAsTheSlashingWindow(request, [&] {
                f.db().execute("UPDATE Medicare.Medic_Compensable SET Amount = 300 WHERE Code = 'D2'");
            });
        return true;
    };
    w.optCatastrophic->setChecked(true);
    w.chkRecompute->setChecked(true);
    w.cmdSlashing->click();
    EXPECT_EQ(seen.IdNum, "5001B");
    EXPECT_EQ(seen.CaseType, "C");
    EXPECT_EQ(seen.MedType, "1");
    EXPECT_EQ(seen.PatientType, "OUTPATIENT");
    EXPECT_TRUE(seen.Refreshed);
    EXPECT_EQ(seen.opener, static_cast<adjustments::ComputationOpener*>(&w));
    // Only the pharmacy's own rows stay when the slashed items are refreshed.
    EXPECT_EQ(f.count("SELECT count(*) FROM Medicare.Medic_DumpCompensable WHERE IDNum = '5001B'"), 1);
    EXPECT_FALSE(w.chkRecompute->isChecked());
    EXPECT_TRUE(w.cmdSave->isEnabled());
    EXPECT_EQ(grid(w, 1, 4), "1800.00");  // taken back: 1500 + 300
    EXPECT_EQ(grid(w, 1, 2), "1800.00");  // held to the catastrophic drugs rate of 6000

    // The first design read back as viewing only: the eligible column stays.
    f.context().settings.SlashingForm = "1";
    viewing = true;
    f.db().execute("UPDATE Medicare.Medic_Compensable SET Amount = 100 WHERE Code = 'D2'");
    w.cmdSlashing->setEnabled(true);
    w.cmdSlashing->click();
    EXPECT_EQ(grid(w, 1, 4), "1800.00");
    openings().slashing = nullptr;
    EXPECT_TRUE(r.allAnswered());
    closeQuietly(w);
}

// Before a first computation of the first design, Slashing clears only this clerk's slashed items:
// another clerk's slashing of the visit is his work and stays, Recompute ticked or not.
TEST(OutPatientWindow, SlashingKeepsOtherClerksCopyRecomputeTickedOrNot) {
    for (const bool recompute : {false, true}) {
        SCOPED_TRACE(recompute);
        OutPatientFixture f;
        f.context().settings.isAllowSlashing = true;
        f.context().settings.SlashingForm = "1";
        ScriptedResponder r;
        auto& w = f.open();
        ASSERT_TRUE(w.cmdSlashing->isEnabled());
        // Both clerks slashed the visit in their own copies after this window opened; this clerk's
        // cut line keeps what was allowed of it, to count again where he gives it back.
        f.db().execute(
            "INSERT INTO Medicare.Medic_DumpCompensable (IDNum, RevenueID, Code, LocationID, Amount, UserID, "
            "RefNum, isCompensable) VALUES ('5001B', 'PH', 'D1', '10', 1500, 'CLERK1', 'R1', 0), "
            "('5001B', 'LB', 'L1', '10', 1000, 'CLERK2', 'R2', 1), ('5001B', 'XR', 'X1', '10', 4500, "
            "'CLERK1', "
            "'R3', 1)");
        openings().slashing = [&](const SlashingRequest&, bool& viewingOnly) {
            viewingOnly = true;  // looked at and closed untouched
            return true;
        };
        w.chkRecompute->setChecked(recompute);
        w.cmdSlashing->click();
        openings().slashing = nullptr;
        EXPECT_EQ(f.count("SELECT count(*) FROM Medicare.Medic_DumpCompensable WHERE UserID = 'CLERK1' AND "
                          "isCompensable = 0"),
                  0);
        EXPECT_EQ(f.count("SELECT count(*) FROM Medicare.Medic_DumpCompensable WHERE UserID = 'CLERK1' AND "
                          "isCompensable = 1"),
                  recompute ? 0 : 1);
        EXPECT_EQ(f.count("SELECT count(*) FROM Medicare.Medic_DumpCompensable WHERE UserID = 'CLERK2'"), 1);
        closeQuietly(w);
    }
}

// At ZURB the case-rate pick leaves Slashing on; a slashing then spreads the case rate's hospital
// share again over the eligible amounts it left, never the ordinary ceilings above the case rate.
TEST(OutPatientWindow, SlashingACaseRateClaimSpreadsItsShareOverTheEligibleAmounts) {
    OutPatientFixture f;
    f.context().settings.SiteCode = "ZURB";
    f.context().settings.isAllowSlashing = true;
    f.context().settings.SlashingForm = "2";
    addOutPatientDenguePackage(f.db());
    ScriptedResponder r;
    auto& w = f.open();
    w.setFirstProcMultiplier(1);
    w.ComputePackage(0, "19");
    EXPECT_EQ(grid(w, 4, 2), "4200.00");
    ASSERT_TRUE(w.cmdSlashing->isEnabled());  // this site leaves the buttons as they were
    openings().slashing = [&](const SlashingRequest& request, bool& viewingOnly) {
        viewingOnly = false;
        writeAsTheSlashingWindow(request, [&] {
            f.db().execute("UPDATE Medicare.Medic_Compensable SET Amount = 300 WHERE Code = 'D2'");
        });
        return true;
    };
    w.cmdSlashing->click();
    openings().slashing = nullptr;
    // Eligible 1,800 / 800 / 4,000 share the 4,200.00: nothing above the case rate or an eligible amount.
    EXPECT_EQ(grid(w, 1, 2), "1134.00");
    EXPECT_EQ(grid(w, 2, 2), "504.00");
    EXPECT_EQ(grid(w, 3, 2), "2562.00");
    EXPECT_EQ(grid(w, 4, 2), "4200.00");
    EXPECT_EQ(grid(w, 1, 3), "866.00");  // the patient pays the rest of the bill
    // Everything slashed: the insurer pays nothing of the bill.
    openings().slashing = [&](const SlashingRequest& request, bool& viewingOnly) {
        viewingOnly = false;
        writeAsTheSlashingWindow(
            request, [&] { f.db().execute("UPDATE Medicare.Medic_Compensable SET IsCompensable = 1"); });
        return true;
    };
    w.cmdSlashing->click();
    openings().slashing = nullptr;
    EXPECT_EQ(grid(w, 4, 2), "0.00");
    EXPECT_TRUE(r.allAnswered());
    closeQuietly(w);
}

TEST(OutPatientWindow, RecomputeRebuildsTheItemsFromTheRegistrationsBill) {
    OutPatientFixture f;
    f.db().execute("UPDATE Medicare.Medic_Compensable SET IsCompensable = 1");
    ScriptedResponder r;
    auto& w = f.open();
    w.cmdRecompute->setEnabled(true);
    r.expectMessage("Patient Recompute Slashing Successfully Done..!", ui::Answer::Ok, "Message");
    r.expectMessage("Are you sure to exit this window?", ui::Answer::Yes);
    w.cmdRecompute->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(
        f.count(
            "SELECT count(*) FROM Medicare.Medic_Compensable WHERE IDNum = '5001B' AND IsCompensable = 0"),
        4);
    EXPECT_EQ(
        f.count("SELECT count(*) FROM Medicare.tbMedLogs WHERE Action = 'Adm#: 5001B - Click Recompute'"), 1);
    EXPECT_TRUE(r.allAnswered());
}

TEST(OutPatientWindow, TentativePartsAndChargesPrintWhatTheScreenShows) {
    OutPatientFixture f;
    QTemporaryDir program;
    f.useReportsIn(program);
    ScriptedResponder r;
    auto& w = f.open();
    // Keeps the printed pages beside the screenshots, for a developer to look at.
    auto keep = [](QDialog& d, const QString& name) {
        auto& v = static_cast<reportviewer::frmView&>(d);
        const QString folder = qEnvironmentVariable("MEDICARE_SCREENSHOTS");
        if (!folder.isEmpty() && v.CRViewer1->ReportSource())
            v.CRViewer1->ReportSource()->writePdf(QDir(folder).filePath(name + ".pdf"));
    };
    r.expectModal("frmView", [&](QDialog& d) {
        auto& v = static_cast<reportviewer::frmView&>(d);
        EXPECT_EQ(v.WhatReport(), 44);
        EXPECT_EQ(v.HospNum(), "H1");
        EXPECT_EQ(v.RoomID(), "OPD");
        EXPECT_EQ(v.PatientName(), " SANTOS, MARIA REYES");
        // What is printed is the screen's computation, before any save.
        ASSERT_NE(v.CRViewer1->ReportSource(), nullptr);
        const QString printed = v.CRViewer1->ReportSource()->dumpText().join('\n');
        EXPECT_TRUE(printed.contains("2,000.00")) << printed.toStdString();
        EXPECT_TRUE(printed.contains("800.00"));
        keep(d, "opwin_tentative_part34");
    });
    w.cmdTentative->click();
    const auto dump = f.db().query(
        "SELECT HBRoomBoard, HBDrug, MedOthers, PatOR, CaseType FROM Medicare.Medic_DumpActual "
        "WHERE IDNum = '5001B' AND UserID = 'CLERK1'");
    ASSERT_EQ(dump.recordCount(), 1);
    EXPECT_DOUBLE_EQ(dump.at(0, 0).toDouble(), 0);  // no room and board here
    EXPECT_DOUBLE_EQ(dump.at(0, 1).toDouble(), 2000);
    EXPECT_DOUBLE_EQ(dump.at(0, 2).toDouble(), 800);
    EXPECT_DOUBLE_EQ(dump.at(0, 3).toDouble(), 4000);
    EXPECT_EQ(dump.at(0, 4).toText(), "O");
    EXPECT_FALSE(w.CloseAfterSave);  // the next save keeps the window open

    r.expectModal("frmView", [&](QDialog& d) {
        EXPECT_EQ(static_cast<reportviewer::frmView&>(d).WhatReport(), 1);
        keep(d, "opwin_charges");
    });
    w.cmdCharges->click();
    EXPECT_GT(f.count("SELECT count(*) FROM Medicare.tbMedChargesWork WHERE IDNum = '5001B'"), 0);
    EXPECT_TRUE(r.allAnswered());
    closeQuietly(w);
}

TEST(OutPatientWindow, TheLookUpWritesTheChosenCaseRateIntoTheWindow) {
    OutPatientFixture f;
    f.db().execute(
        "INSERT INTO Medicare.tbMed_MedicalCaseRates (ICDCode, Description, PackageID) VALUES "
        "('J18.9', 'PNEUMONIA, UNSPECIFIED ORGANISM', 2)");
    ScriptedResponder r;
    auto& w = f.open();
    r.expectModal("frmLookUp", [](QDialog& d) {
        auto& look = static_cast<frmLookUp&>(d);
        EXPECT_EQ(look.strPatType, "OUTPATIENT");
        look.show();
        look.txtSearch->setText("PNEU");
        ASSERT_GE(look.flxPackage->rowCount(), 1);
        look.flxPackage->setCurrentCell(0, 2);
        look.cmdOptions[1]->click();
    });
    w.cmdLookPackage[0]->click();
    EXPECT_EQ(w.FirstICDRVS(), "J18.9");
    EXPECT_EQ(w.lblCaseRates[0]->text(), "PNEUMONIA, UNSPECIFIED ORGANISM");
    EXPECT_EQ(w.cmbPackageID[0]->currentText(), "2");
    EXPECT_EQ(w.lblPF->text(), "4,500.00");
    EXPECT_EQ(grid(w, 4, 2), "7000.00");  // a share above the bills: each row its bill
    EXPECT_TRUE(w.cmdLookPackage[1]->isEnabled());
    w.cmdSave->click();
    EXPECT_EQ(
        f.db().query("SELECT FirstICDRVS FROM Medicare.tbMedActual WHERE IDNum = '5001B'").at(0, 0).toText(),
        "J18.9");
    EXPECT_TRUE(r.allAnswered());
}

TEST(OutPatientWindow, AtZQTheCategoriesTakeTheProceduresOwnSplitAndAnEmptyDistributedFlagCounts) {
    OutPatientFixture f;
    f.context().settings.SiteCode = "ZQ";
    ScriptedResponder r;
    auto& w = f.open();
    w.ComputePackage(0, "1");
    // The procedure gives the whole hospital share of 10,500 undivided: no row takes more than its
    // bill, and the share is given as far as the bills go (7,000, as at every other site).
    EXPECT_EQ(grid(w, 1, 2), "2000.00");
    EXPECT_EQ(grid(w, 2, 2), "1000.00");
    EXPECT_EQ(grid(w, 3, 2), "4000.00");
    EXPECT_EQ(grid(w, 4, 2), "7000.00");

    // Items distributed, or with the flag not yet written, count as distributed here.
    const std::pair<const char*, bool> flags[] = {{"NULL", true}, {"1", true}, {"0", false}};
    for (const auto& [flag, distributed] : flags) {
        // As the distribution stores it, over the claim as the window has it.
        writeAsTheSlashingWindow(&w, [&] {
            f.db().execute(
                QStringLiteral("UPDATE Medicare.Medic_Compensable SET isDistribute = %1").arg(flag));
        });
        EXPECT_EQ(w.CheckisDistribute(), distributed) << flag;
    }
    // Parts III and IV save the share the grid shows and print it.
    QTemporaryDir program;
    f.useReportsIn(program);
    r.expectModal("frmView", [](QDialog& d) {
        EXPECT_EQ(static_cast<reportviewer::frmView&>(d).TotalDeduction(), "7,000.00");
    });
    w.cmdPrint34->setEnabled(true);
    w.cmdPrint34->click();
    EXPECT_TRUE(w.SavedEntry());
    const auto a =
        f.db().query("SELECT MedDrug, MedOthers, MedOR FROM Medicare.tbMedActual WHERE IDNum = '5001B'");
    ASSERT_EQ(a.recordCount(), 1);
    EXPECT_DOUBLE_EQ(a.at(0, 0).toDouble() + a.at(0, 1).toDouble() + a.at(0, 2).toDouble(), 7000);
    EXPECT_DOUBLE_EQ(a.at(0, 2).toDouble(), 4000);
    EXPECT_TRUE(r.allAnswered());
    closeQuietly(w);
}

TEST(OutPatientWindow, DoctorsAreFoundByCodeTaggedAndCappedByTheRuvAndPcf) {
    OutPatientFixture f;
    f.context().settings.PCF = 40;
    ScriptedResponder r;
    auto& w = f.open();
    // An unknown code opens the doctors' list with it; a cancelled pick changes nothing.
    w.geDoctor->setRows(3);
    w.geDoctor->setRow(2);
    w.geDoctor->setCol(0);
    w.geDoctor->setCellText("ZZZ");
    QString searched;
    openings().doctorPick = [&](const QString& text) {
        searched = text;
        return text == "O'B" ? QStringLiteral("D'2") : QString();
    };
    int enter = 13;
    w.geDoctor_KeyPressed(enter);
    EXPECT_EQ(searched, "ZZZ");
    EXPECT_EQ(w.geDoctor->TextMatrix(2, 1), "");
    w.geDoctor->setCellText("O'B");  // a name with an apostrophe is searched and found as typed
    w.geDoctor_KeyPressed(enter);
    EXPECT_EQ(w.geDoctor->TextMatrix(2, 0), "D'2");
    EXPECT_EQ(w.geDoctor->TextMatrix(2, 1), "O'BRIEN, ANA");
    openings().doctorPick = nullptr;

    // Tagged surgeon without a fee: the RUV of 50 at a PCF of 40 pays 2000.
    w.setLabelRuv(" 50");
    EXPECT_EQ(w.lblAmt->text(), "2,000.00");
    w.popupMenu = [](QMenu& menu, const QPoint&) { menu.findChild<QAction*>("mnuSurgeon")->trigger(); };
    w.geDoctor->setTextMatrix(2, 2, "");
    w.geDoctor->setRow(2);
    emit w.geDoctor->MouseClick(2, 2, 1);
    EXPECT_EQ(w.geDoctor->TextMatrix(2, 4), "S");
    EXPECT_EQ(w.geDoctor->TextMatrix(2, 3), "2000.00");
    EXPECT_EQ(w.geDoctor->TextMatrix(2, 2), "2000.00");  // no actual fee: it takes the insurer's
    EXPECT_EQ(w.SumDoctorsMedicarePF(), 2300);
    EXPECT_TRUE(r.allAnswered());
    closeQuietly(w);
}

TEST(OutPatientWindow, TheTotalRowAddsThePatientSharesAfterTheyAreWorkedOut) {
    OutPatientFixture f;
    f.context().settings.isAllowPatientAutomaticCompute = true;
    ScriptedResponder r;
    auto& w = f.open();
    w.geCompute->setTextMatrix(1, 2, "1500");
    w.geCompute->setRow(1);
    w.geCompute_ValueChanged();
    EXPECT_EQ(grid(w, 1, 3), "500.00");
    EXPECT_EQ(grid(w, 4, 3), "4700.00");  // 500 + 200 + 4000, with the new drugs share
    EXPECT_EQ(grid(w, 4, 2), "2300.00");
    EXPECT_TRUE(r.allAnswered());
    closeQuietly(w);
}

TEST(OutPatientWindow, ManualAllocationAtQELSpreadsWhatWasAllocatedOverTheThreeRows) {
    OutPatientFixture f;
    f.context().settings.SiteCode = "QEL";
    ScriptedResponder r;
    auto& w = f.open();
    EXPECT_TRUE(w.Frame7->isVisible());
    EXPECT_FALSE(w.cmdManual->isEnabled());
    w.ComputePackage(0, "1");
    w.setCaseRateDescription(0, "PNEUMONIA");
    EXPECT_EQ(grid(w, 1, 2), "0.00");  // this site allocates the case rate by hand
    EXPECT_EQ(grid(w, 3, 3), "4000.00");
    EXPECT_TRUE(w.cmdManual->isEnabled());
    EXPECT_FALSE(w.cmdSave->isEnabled());
    AllocationRequest seen;
    openings().manualAllocation = [&](const AllocationRequest& request) {
        seen = request;
        f.db().execute(
            "INSERT INTO Medicare.Medic_DumpCompensable (IDNum, RevenueID, Code, LocationID, Amount, UserID) "
            "VALUES "
            "('5001B', 'PH', 'D1', '20', 2000, 'CLERK1'), ('5001B', 'OR', 'O1', '13', 1500, 'CLERK1')");
        return true;
    };
    w.cmdManual->click();
    openings().manualAllocation = nullptr;
    EXPECT_EQ(seen.PackageID, "2");
    EXPECT_EQ(seen.PackageIDSecondary, "");
    EXPECT_EQ(seen.Package, "PNEUMONIA");
    EXPECT_DOUBLE_EQ(seen.PackageAmount, 7000);  // the bill, below the case rate's 10,500
    // 3,500 allocated over bills of 2000, 1000 and 4000 by whole-percent ratios (29, 14, 57), which
    // already add up to it.
    EXPECT_EQ(grid(w, 1, 2), "1015.00");
    EXPECT_EQ(grid(w, 2, 2), "490.00");
    EXPECT_EQ(grid(w, 3, 2), "1995.00");
    EXPECT_EQ(grid(w, 3, 4), "1995.00");
    EXPECT_TRUE(w.cmdSave->isEnabled());
    EXPECT_TRUE(w.cmdPrint34->isEnabled());
    EXPECT_TRUE(r.allAnswered());
    closeQuietly(w);
}

// Allocations above what the case rate leaves the hospital (stored for another case rate, or by
// hand) never take the three rows past it.
TEST(OutPatientWindow, ManualAllocationAboveTheCaseRatesHospitalShareSpreadsNoMoreThanIt) {
    OutPatientFixture f;
    f.context().settings.SiteCode = "QEL";
    f.db().execute("UPDATE Medicare.tbMedPackage SET Amount = 8700 WHERE PackageID = 2");  // 4,200.00 left
    ScriptedResponder r;
    auto& w = f.open();
    w.ComputePackage(0, "1");
    w.setCaseRateDescription(0, "PNEUMONIA");
    double asked = -1;
    openings().manualAllocation = [&](const AllocationRequest& request) {
        asked = request.PackageAmount;
        f.db().execute(
            "INSERT INTO Medicare.Medic_DumpCompensable (IDNum, RevenueID, Code, LocationID, Amount, UserID) "
            "VALUES ('5001B', 'PH', 'D1', '20', 4500, 'CLERK1'), "
            "('5001B', 'OR', 'O1', '13', 4500, 'CLERK1')");
        return true;
    };
    w.cmdManual->click();
    openings().manualAllocation = nullptr;
    EXPECT_DOUBLE_EQ(asked, 4200);
    double spread = 0;
    for (int row = 1; row <= 3; ++row) {
        spread += cellAmount(grid(w, row, 2));
        EXPECT_LE(cellAmount(grid(w, row, 2)), cellAmount(grid(w, row, 1)) + 0.005) << row;
    }
    EXPECT_NEAR(spread, 4200, 0.005);
    EXPECT_TRUE(r.allAnswered());
    closeQuietly(w);
}

TEST(OutPatientWindow, SlashingOptionsDecideTheWorkTablesAndButtons) {
    OutPatientFixture f;
    auto& s = f.context().settings;
    f.db().execute(
        "INSERT INTO Medicare.Medic_DumpCompensable (IDNum, RevenueID, Code, Amount, UserID, RefNum) VALUES "
        "('5001B', 'PH', 'D1', 1500, 'CLERK1', 'R-1')");
    ScriptedResponder r;
    // Slashing off, distribution on: Slashing and Recompute hidden, Distribute shown but off.
    s.isAllowSlashing = false;
    s.isAllowDistributeSlashing = true;
    auto& w = f.open();
    EXPECT_FALSE(w.cmdSlashing->isVisible());
    EXPECT_FALSE(w.chkRecompute->isVisible());
    EXPECT_TRUE(w.cmdDistribute->isVisible());
    EXPECT_FALSE(w.cmdDistribute->isEnabled());
    EXPECT_FALSE(w.cmdTentative->isVisible());
    closeQuietly(w);

    // The third design keeps the work tables and the refresh box off.
    s.isAllowSlashing = true;
    s.isAllowDistributeSlashing = false;
    s.SlashingForm = "3";
    f.db().execute(
        "INSERT INTO Medicare.tbMedActual (IDNum, UserID, CaseType) VALUES ('5001B', 'CLERK1', 'O')");
    f.open();
    EXPECT_FALSE(w.chkRecompute->isEnabled());
    EXPECT_EQ(f.count("SELECT count(*) FROM Medicare.Medic_DumpCompensable"), 1);
    EXPECT_TRUE(w.cmdDistribute->isEnabled());  // a case type and the clerk's slashing rows
    EXPECT_TRUE(w.cmdTentative->isVisible());
    closeQuietly(w);

    // The first design on a claim never computed: both work tables lose the claim's rows.
    s.SlashingForm = "1";
    f.db().execute("DELETE FROM Medicare.tbMedActual");
    f.open();
    EXPECT_EQ(f.count("SELECT count(*) FROM Medicare.Medic_DumpCompensable"), 0);
    EXPECT_EQ(f.count("SELECT count(*) FROM Medicare.Medic_Compensable WHERE IDNum = '5001B'"), 0);
    EXPECT_TRUE(r.allAnswered());
    closeQuietly(w);
}

// A change of member type works the shares out from the ordinary rates; a case-rate claim keeps
// its case rate's share: the O.R. band neither cuts a part of it nor lifts it above.
TEST(OutPatientWindow, ACaseRateClaimKeepsItsShareThroughAChangeOfMemberType) {
    OutPatientFixture f;
    addOutPatientDenguePackage(f.db());
    ScriptedResponder r;
    auto& w = f.open();
    ASSERT_GT(w.cmbType->count(), 1);
    w.setFirstProcMultiplier(1);
    w.ComputePackage(0, "19");
    const QStringList picked{grid(w, 1, 2), grid(w, 2, 2), grid(w, 3, 2), grid(w, 4, 2)};
    ASSERT_EQ(picked[3], "4200.00");
    w.cmbType->setCurrentIndex(1);
    EXPECT_EQ((QStringList{grid(w, 1, 2), grid(w, 2, 2), grid(w, 3, 2), grid(w, 4, 2)}), picked);
    closeQuietly(w);
}

// The out-patient case-rate window opens a stored computation ready to be saved again as it stands
// where the signed-in clerk's slashing is kept or the hospital does not slash, and an untouched
// save stores it as it was; a visit never computed, or slashed only by another clerk, waits for
// the clerk's slashing.
TEST(OutPatientWindow, AStoredComputationIsSavedAgainUntouched) {
    OutPatientFixture f;
    auto& s = f.context().settings;
    s.isAllowSlashing = true;
    s.SlashingForm = "1";
    ScriptedResponder r;
    auto& first = f.open();
    EXPECT_FALSE(first.cmdSave->isEnabled());  // never computed: it waits for the slashing
    openings().slashing = [&](const SlashingRequest& request, bool&) {
        request.opener->setSaveEnabled(true);
        return true;
    };
    first.cmdSlashing->click();
    openings().slashing = nullptr;
    ASSERT_TRUE(first.cmdSave->isEnabled());
    first.cmdSave->click();
    ASSERT_TRUE(first.SavedEntry());
    const auto stored = [&] {
        return f.db()
            .query(
                "SELECT MedDrug || ' ' || MedOthers || ' ' || MedOR || ' ' || PatOthers || ' ' || "
                "PackageID || ' ' || CaseType || ' ' || isPTB || ' ' || LateSubmission FROM "
                "Medicare.tbMedActual WHERE IDNum = '5001B'")
            .at(0, 0)
            .toText();
    };
    const QString computed = stored();
    ASSERT_FALSE(computed.isEmpty());

    struct Case {
        const char* what;
        const char* slashedBy;
        bool slashing;
        bool saveOn;
    };
    const Case cases[] = {
        {"the clerk's own slashing kept", "CLERK1", true, true},
        {"only another clerk's slashing", "CLERK2", true, false},
        {"a hospital that does not slash", nullptr, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        f.db().execute("DELETE FROM Medicare.Medic_DumpCompensable");
        if (c.slashedBy)
            f.db().execute(
                "INSERT INTO Medicare.Medic_DumpCompensable (IDNum, RevenueID, Code, LocationID, Amount, "
                "UserID, RefNum) VALUES ('5001B', 'PH', 'D1', '20', 1500, ?, 'R-1')",
                {QString::fromLatin1(c.slashedBy)});
        s.isAllowSlashing = c.slashing;
        auto& w = f.open();
        EXPECT_EQ(w.cmdSave->isEnabled(), c.saveOn);
        if (!c.saveOn) {
            closeQuietly(w);
            continue;
        }
        w.cmdSave->click();  // untouched
        EXPECT_TRUE(w.SavedEntry());
        EXPECT_EQ(stored(), computed);
    }
    EXPECT_TRUE(r.allAnswered());
}

// As the in-patient window's: a save over another clerk's change of the visit, or of a visit
// another clerk removed, is refused with words and stores nothing; an unraced one is stored.
TEST(OutPatientWindow, ASaveOverAnotherClerksChangeOrARemovedClaimIsRefused) {
    using namespace computation_test;
    for (const RaceCase& race : raceCases()) {
        SCOPED_TRACE(race.words.toStdString());
        OutPatientFixture f;
        f.db().execute(
            "INSERT INTO Medicare.tbMed_MedicalCaseRates (ICDCode, Description, PackageID) VALUES "
            "('J18.9', 'PNEUMONIA, UNSPECIFIED ORGANISM', 2)");
        ScriptedResponder r;
        auto& w = f.open();
        expectCaseRatePicked(r, "PNEU");
        w.cmdLookPackage[0]->click();
        ASSERT_TRUE(w.cmdSave->isEnabled());
        otherClerk(f, "5001B", race.step, false);
        const db::ClaimStamp before = db::takeClaimStamp(f.db(), "5001B");
        if (!race.words.isEmpty()) r.expectMessage(race.words);
        w.cmdSave->click();
        EXPECT_TRUE(r.allAnswered());
        const QString stored = f.db()
                                   .query(
                                       "SELECT ifnull(max(PackageID), '') FROM Medicare.tbMedActual "
                                       "WHERE IDNum = '5001B'")
                                   .at(0, 0)
                                   .toText();
        if (race.words.isEmpty()) {
            EXPECT_TRUE(w.SavedEntry());
            EXPECT_EQ(stored, "2");
            continue;
        }
        EXPECT_FALSE(w.SavedEntry());
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(stored, "");
        EXPECT_EQ(db::takeClaimStamp(f.db(), "5001B").digest, before.digest);
        // Part III/IV saves first: refused the same, it prints nothing of what is stored.
        ASSERT_TRUE(w.cmdPrint34->isEnabled());
        r.expectMessage(race.words);
        w.cmdPrint34->click();
        EXPECT_TRUE(r.allAnswered());  // no print view was shown
        closeQuietly(w);
    }
}

// A member type whose rates are not yet in force on the registration works nothing out. Chosen
// after a type with rates it shows what a window opened under it shows, not the shares the type
// before it worked out.
TEST(OutPatientWindow, AMemberTypeWithoutRatesShowsTheSameSharesWhateverTypeCameBefore) {
    computation_test::expectOneSetOfSharesUnderATypeWithoutRates<OutPatientFixture>(QStringLiteral("5001B"), 3, true);
}
