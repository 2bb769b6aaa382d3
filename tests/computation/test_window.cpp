#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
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

#include "CaseRateWindowFixture.h"
#include "ComputationFixture.h"
#include "OtherClerk.h"
#include "computation/ComputationOpenings.h"
#include "computation/ComputationRules.h"
#include "computation/frmLookUp.h"
#include "computation/frmMedComputationACR.h"
#include "platform/ui/EntryGrid.h"
#include "reportviewer/frmView.h"
#include "support/Screenshot.h"
#include "support/ScriptedResponder.h"
#include "support/WindowFit.h"
#include <gtest/gtest.h>

using namespace computation;
using computation_test::ComputationFixture;
using testing_support::ScriptedResponder;

namespace {

using WindowFixture = computation_test::CaseRateWindowFixture;

QString grid(frmMedComputationACR& w, int r, int c) { return w.geCompute->TextMatrix(r, c); }

// The clerk's slashing leaves 300.00 of item D2 eligible.
void slashItemD2To300(db::Connection& c, frmMedComputationACR& w) {
    openings().slashing = [&](const SlashingRequest& request, bool& viewingOnly) {
        viewingOnly = false;
        computation_test::writeAsTheSlashingWindow(request, [&] {
            c.execute("UPDATE Medicare.Medic_Compensable SET Amount = 300 WHERE Code = 'D2'");
        });
        return true;
    };
    w.cmdSlashing->click();
    openings().slashing = nullptr;
}

// A case rate of 5,000.00 whose hospital share is 4,200.00, picked through the look-up as id 19.
void addDenguePackage(db::Connection& c) {
    c.execute(
        "INSERT INTO Medicare.tbMedPackage (PackageID, Package, Amount, PF, MedRoomBoard, HCIPercentage, "
        "PFPercentage, isAllowSecondCR, Status, canMultiple, isACR, IsAllowSlashing, isZBenefit) VALUES "
        "(20, 'DENGUE', 5000, 800, 4200, 50, 50, 1, 1, 0, 1, 1, 0)");
}

}  // namespace

TEST(ComputationWindow, OpensTheClaimWithBillEligibleAmountsAndCeilings) {
    WindowFixture f;
    ScriptedResponder r;
    auto& w = f.open();
    EXPECT_EQ(w.windowTitle(), "Automatic Computation (In-Patient)");
    EXPECT_EQ(w.lblPatInfo[0]->text(), " SANTOS, MARIA REYES");
    EXPECT_EQ(w.lblPatInfo[3]->text(), " 1001");
    EXPECT_EQ(w.txtDays->text(), "4");
    EXPECT_EQ(grid(w, 1, 1), "3000.00");
    EXPECT_EQ(grid(w, 2, 4), "2000.00");  // in the grid's form, as every amount of it
    EXPECT_EQ(grid(w, 1, 2), "3000.00");  // 4 days x 800 is held to the eligible 3,000.00
    EXPECT_EQ(grid(w, 2, 2), "2000.00");  // the drugs ceiling of 2500 is held too
    EXPECT_EQ(grid(w, 3, 2), "1000.00");
    EXPECT_EQ(grid(w, 4, 2), "1500.00");  // band 1 of the operating room
    EXPECT_EQ(grid(w, 4, 3), "2500.00");
    EXPECT_EQ(grid(w, 5, 2), "7500.00");
    EXPECT_TRUE(w.optOrdinary->isChecked());
    EXPECT_EQ(w.lblCaseRates[0]->text(), "NONE");
    EXPECT_FALSE(w.cmdSave->isEnabled());  // no case rate yet
    EXPECT_TRUE(w.cmdSlashing->isEnabled());
    EXPECT_FALSE(w.chkLate->isChecked());
    EXPECT_EQ(w.txtAvailable->text(), "41");  // these 4 days count already
    // Dates written as every list and form of the program writes them.
    EXPECT_EQ(w.lblPatInfo[1]->text(), " 03/01/2024 08:00:00 AM");
    EXPECT_EQ(w.lblPatInfo[2]->text(), " 03/05/2024 10:00:00 AM");
    // Every column and row of the computation grid, Refund too, is in view.
    testing_support::expectGridsShownWhole(w, "frmMedComputationACR");
    EXPECT_LE(w.geCompute->verticalHeader()->length(), w.geCompute->viewport()->height());
    EXPECT_FALSE(w.geCompute->isColumnHidden(5));
    w.blnCloseWithoutPrompt = true;
    w.close();
}

// Where the clerk sets a claim's discharge (GWA, KELV, JALP and YUB) the claim is computed for the
// stay it was filed with: its days, the room and board they allow and the discharge shown, whatever
// the hospital records since.
TEST(ComputationWindow, TheDaysOfAStayAreCountedToTheClaimsStoredDischarge) {
    for (const char* site : {"GWA", "KELV", "YUB", "JALP"}) {
        SCOPED_TRACE(site);
        WindowFixture f;
        f.context().settings.SiteCode = site;
        // A claim of the case-rate windows, admitted after their forms.
        f.context().settings.ACRFormsImplementationDate = QDateTime(QDate(2020, 1, 1), QTime(0, 0));
        f.db().execute("UPDATE Medicare.tbMedPatient SET AdmDate = '2024-03-01 08:00:00', "
                       "DcrDate = '2024-03-03 16:30:00' WHERE IDNum = '1001'");
        ScriptedResponder r;
        auto& w = f.open();
        EXPECT_EQ(w.txtDays->text(), "2");
        EXPECT_EQ(w.lblPatInfo[2]->text(), " 03/03/2024 04:30:00 PM");
        EXPECT_EQ(grid(w, 1, 2), "1600.00");  // 2 days x 800
        w.blnCloseWithoutPrompt = true;
        w.close();
    }
}

// The operating room's ceiling by the RUV is the band of the stay's own applied date, as room,
// drugs and others are: a newer band of rates applied after the stay does not answer.
TEST(ComputationWindow, OperatingRoomCeilingByRuvIsTheBandOfTheStaysDate) {
    WindowFixture f;
    f.db().executeScript(R"(
        INSERT INTO Medicare.tbMedNewRates (AppliedDate, Type, Category, RoomAndBoard, Drugs, Others) VALUES
          ('2025-01-01 00:00:00', '1', 'O', 900, 2600, 1600);
        INSERT INTO Medicare.tbMedNewORRates (AppliedDate, Type, FromRUV, ToRUV, RUVRate) VALUES
          ('2025-01-01 00:00:00', '1', 0, 30, 3900);
    )");
    ScriptedResponder r;
    auto& w = f.open();
    w.setLabelRuv(QStringLiteral(" 25"));
    w.ApplyCaseType(false);
    EXPECT_EQ(grid(w, 4, 2), "1500.00");  // the 2020 band, not 2025's 3900
    EXPECT_EQ(grid(w, 1, 2), "3000.00");  // and the 2020 room rate (4 x 800 held to 3000)
    w.blnCloseWithoutPrompt = true;
    w.close();
}

// At ZURB a slashing of a case-rate claim spreads the case rate's hospital share again over the
// eligible amounts the slashing left: never the ordinary ceilings, which would lift it above.
TEST(ComputationWindow, SlashingACaseRateClaimSpreadsItsShareOverTheEligibleAmounts) {
    WindowFixture f;
    f.context().settings.SiteCode = "ZURB";
    f.context().settings.isAllowSlashing = true;
    f.context().settings.SlashingForm = "2";
    addDenguePackage(f.db());
    ScriptedResponder r;
    auto& w = f.open();
    w.setFirstProcMultiplier(1);
    w.ComputePackage(0, "19");
    EXPECT_EQ(grid(w, 5, 2), "4200.00");
    ASSERT_TRUE(w.cmdSlashing->isEnabled());
    slashItemD2To300(f.db(), w);
    // Eligible 3,000 / 1,800 / 1,000 / 4,000 share the 4,200.00.
    EXPECT_EQ(grid(w, 1, 2), "1302.00");
    EXPECT_EQ(grid(w, 2, 2), "756.00");
    EXPECT_EQ(grid(w, 3, 2), "420.00");
    EXPECT_EQ(grid(w, 4, 2), "1722.00");
    EXPECT_EQ(grid(w, 5, 2), "4200.00");
    EXPECT_EQ(grid(w, 4, 3), "2278.00");
    w.blnCloseWithoutPrompt = true;
    w.close();
}

// A typed amount shows, once Enter is pressed, as the amount the computation takes from it; the
// grid's own filter drops the letters and a comma groups thousands, so "12abc,3x" is 123.00.
TEST(ComputationWindow, ATypedAmountShowsAsTheAmountUsed) {
    WindowFixture f;
    f.context().settings.isAllowPatientAutomaticCompute = true;
    ScriptedResponder r;
    auto& w = f.open();
    struct Case {
        int row;
        const char* typed;
        const char* shown;
    };
    for (const Case& c : {Case{3, "12abc,3x", "123.00"}, Case{2, "1,500", "1500.00"},
                          Case{4, "250.5", "250.50"}, Case{1, "-", "0.00"}}) {
        w.geCompute->setRow(c.row);
        w.geCompute->setCol(2);
        for (const QChar ch : QString::fromLatin1(c.typed)) {
            QWidget* target = w.geCompute->isEditing() ? w.geCompute->findChild<QLineEdit*>("entryGridEditor")
                                                       : static_cast<QWidget*>(w.geCompute);
            QTest::keyClicks(target, QString(ch));
        }
        QTest::keyClick(w.geCompute->findChild<QLineEdit*>("entryGridEditor"), Qt::Key_Return);
        EXPECT_EQ(grid(w, c.row, 2), c.shown) << c.typed;
    }
    // The patient's shares and the totals follow what the cells show.
    EXPECT_EQ(grid(w, 2, 3), "500.00");   // a bill of 2000.00 less 1500.00
    EXPECT_EQ(grid(w, 3, 3), "877.00");   // 1000.00 less 123.00
    EXPECT_EQ(grid(w, 5, 2), "1873.50");  // 0 + 1500 + 123 + 250.50
    w.blnCloseWithoutPrompt = true;
    w.close();
}

TEST(ComputationWindow, StoredAmountsAskOnlyAtTheSecondOtherCaseType) {
    WindowFixture f;
    f.db().executeScript(R"(
        INSERT INTO Medicare.tbMedClaim (IDNum, ActualRoomBoard, ActualDrug, ActualOthers, ActualOR)
          VALUES ('1001', 3000, 2000, 1000, 4000);
        INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR, UserID, CaseType, PackageID)
          VALUES ('1001', 1111, 222, 333, 444, 'CLERK1', 'O', 1);
    )");
    ScriptedResponder r;
    auto& w = f.open();
    EXPECT_EQ(grid(w, 1, 2), "1111.00");
    w.optIntensive->setChecked(true);  // first change: the stored amounts again, no question
    EXPECT_EQ(grid(w, 2, 2), "222.00");
    r.expectMessage("Do you want to compute under Catastrophic Case", ui::Answer::No, "REMARKS");
    w.optCatastrophic->setChecked(true);
    EXPECT_EQ(grid(w, 2, 2), "222.00");
    w.optD->setChecked(true);  // No showed the stored amounts: the next change shows them again
    EXPECT_EQ(grid(w, 2, 2), "222.00");
    r.expectMessage("Do you want to compute under Catastrophic Case", ui::Answer::Yes, "REMARKS");
    w.optCatastrophic->setChecked(true);
    EXPECT_EQ(grid(w, 2, 2), "2000.00");  // computed afresh
    EXPECT_TRUE(r.allAnswered());
    w.blnCloseWithoutPrompt = true;
    w.close();
}

TEST(ComputationWindow, LookUpChoosesACaseRateThatIsSpreadAndSaved) {
    WindowFixture f;
    ScriptedResponder r;
    auto& w = f.open();
    r.expectModal("frmLookUp", [](QDialog& d) {
        auto& look = static_cast<frmLookUp&>(d);
        look.show();
        look.txtSearch->setText("PNEU");
        ASSERT_GE(look.flxPackage->rowCount(), 1);
        EXPECT_EQ(look.flxPackage->item(0, 1)->text(), "J18.9");
        testing_support::saveScreenshot(look, "frmLookUp");
        look.flxPackage->setCurrentCell(0, 2);
        look.cmdOptions[1]->click();
    });
    w.cmdLookPackage[0]->click();
    EXPECT_EQ(w.lblCaseRates[0]->text(), "PNEUMONIA, UNSPECIFIED ORGANISM");
    EXPECT_EQ(w.FirstICDRVS(), "J18.9");
    EXPECT_EQ(w.cmbPackageID[0]->currentText(), "2");
    EXPECT_EQ(w.lblPackageAmount->text(), "10,500.00");
    EXPECT_EQ(w.lblPF->text(), "4,500.00");
    // 10,500 is more than the bills of 3000, 2000, 1000 and 4000: each category gets its bill.
    EXPECT_EQ(grid(w, 1, 2), "3000.00");
    EXPECT_EQ(grid(w, 4, 2), "4000.00");
    EXPECT_EQ(grid(w, 5, 2), "10000.00");
    EXPECT_TRUE(w.cmdSave->isEnabled());
    testing_support::saveScreenshot(w, "frmMedComputationACR_caserate");
    w.cmdSave->click();
    EXPECT_TRUE(w.SavedEntry());
    EXPECT_FALSE(w.isVisible());
    const auto a = f.db().query(
        "SELECT PackageID, FirstICDRVS, MedOR, RUV FROM Medicare.tbMedActual WHERE IDNum = '1001'");
    EXPECT_EQ(a.at(0, 0).toText(), "2");
    EXPECT_EQ(a.at(0, 1).toText(), "J18.9");
    EXPECT_DOUBLE_EQ(a.at(0, 2).toDouble(), 4000);
    EXPECT_EQ(
        f.db()
            .query("SELECT count(*) FROM Medicare.tbMedLogs WHERE Action LIKE '%Click Save Computation'")
            .at(0, 0)
            .toInt(),
        1);
}

// The doctors ask no more than the case rates the clerk chose last: each pick of the look-up (a
// repetition, a second case rate) or of the list works their Medicare fees out again from the fee
// part; none chosen leaves the fees as typed; a fee typed above the part is refused by the save.
TEST(ComputationWindow, TheDoctorsFeesFollowTheCaseRatesChosen) {
    WindowFixture f;
    f.db().execute(
        "INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ActualPF, MedicarePF) VALUES "
        "('1001', 'D1', 'S', 30000, 2500), ('1001', 'D''2', 'A', 10000, 900)");
    ScriptedResponder r;
    auto& w = f.open();
    const auto fees = [&] { return w.geDoctor->TextMatrix(1, 3) + " " + w.geDoctor->TextMatrix(2, 3); };
    const auto pick = [&](int slot, const char* search, const char* repetitions) {
        r.expectModal("frmLookUp", [=](QDialog& d) {
            auto& look = static_cast<frmLookUp&>(d);
            look.show();
            look.txtSearch->setText(search);
            look.flxPackage->setCurrentCell(0, 2);
            look.flxPackage_Click();
            look.txtRepitition->setText(repetitions);
            look.cmdOptions[1]->click();
        });
        w.cmdLookPackage[slot]->click();
    };
    EXPECT_EQ(fees(), "2500.00 900.00");  // as stored, until a case rate is chosen
    pick(0, "CAESAREAN", "1");            // fee part 7,000.00, by the actual fees 3 : 1
    EXPECT_EQ(fees(), "5250.00 1750.00");
    pick(0, "CAESAREAN", "3");  // 21,000.00
    EXPECT_EQ(fees(), "15750.00 5250.00");
    pick(0, "CAESAREAN", "2");  // 14,000.00
    EXPECT_EQ(fees(), "10500.00 3500.00");
    pick(1, "PNEU", "");  // and half of PNEUMONIA's 15,000.00: 21,500.00
    EXPECT_EQ(fees(), "16125.00 5375.00");
    // The second case rate taken off again in its list.
    w.cmbpackage[1]->setCurrentIndex(w.cmbPackageID[1]->findText("1"));
    w.cmbpackage_Click(1);
    EXPECT_EQ(fees(), "10500.00 3500.00");

    w.geDoctor->setTextMatrix(2, 3, "3500.01");
    const auto stored = [&] {
        return f.db()
            .query("SELECT group_concat(DocCode || ':' || MedicarePF, ' ') FROM Medicare.tbMedDoctors")
            .at(0, 0)
            .toText();
    };
    r.expectMessage(
        "The doctors' Medicare fees add up to 7,000.01, more than the professional fee of the "
        "claim's case rates, 7,000.00");
    // The first case rate picked again in its list starts from one repetition: the fee part of once.
    w.cmbpackage[0]->setCurrentIndex(w.cmbPackageID[0]->findText("10"));
    w.cmbpackage_Click(0);
    EXPECT_EQ(fees(), "5250.00 1750.00");
    w.geDoctor->setTextMatrix(2, 3, "1750.01");
    ASSERT_TRUE(w.cmdSave->isEnabled());
    w.cmdSave->click();
    EXPECT_FALSE(w.SavedEntry());
    EXPECT_EQ(stored(), "D1:2500.0 D'2:900.0");
    EXPECT_EQ(f.db().query("SELECT count(*) FROM Medicare.tbMedActual").at(0, 0).toInt(), 0);
    w.geDoctor->setTextMatrix(2, 3, "1750.00");
    w.cmdSave->click();
    EXPECT_TRUE(w.SavedEntry());
    EXPECT_EQ(stored(), "D1:5250.0 D'2:1750.0");
    EXPECT_TRUE(r.allAnswered());
}

// Without a case rate the doctors' fees are the clerk's, as typed: a pick of "NONE" leaves them.
TEST(ComputationWindow, AFeeForServiceClaimKeepsItsDoctorsFees) {
    WindowFixture f;
    f.db().execute(
        "INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ActualPF, MedicarePF) VALUES "
        "('1001', 'D1', 'S', 30000, 25000)");
    ScriptedResponder r;
    auto& w = f.open();
    w.cmbpackage[0]->setCurrentIndex(w.cmbPackageID[0]->findText("1"));
    w.cmbpackage_Click(0);
    EXPECT_EQ(w.geDoctor->TextMatrix(1, 3), "25000.00");
    w.blnCloseWithoutPrompt = true;
    w.close();
}

TEST(ComputationWindow, DoctorsMenuTagsRowsAndRefusesASecondPhysicianFirst) {
    WindowFixture f;
    f.db().execute(
        "INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ActualPF, MedicarePF) VALUES "
        "('1001', 'D1', '', 5000, 0), ('1001', 'D''2', 'P', 3000, 1000)");
    ScriptedResponder r;
    auto& w = f.open();
    ASSERT_EQ(w.geDoctor->Rows(), 3);
    QString chosen = "mnuPhysician2";
    w.popupMenu = [&](QMenu& menu, const QPoint&) {
        menu.popup(w.mapToGlobal(QPoint(40, 420)));
        QApplication::processEvents();
        testing_support::saveScreenshot(menu, "mnuDoctors");
        menu.hide();
        menu.findChild<QAction*>(chosen)->trigger();
    };
    w.geDoctor->setRow(2);
    r.expectMessage("Physician is still available!");
    emit w.geDoctor->MouseClick(2, 2, 1);  // the row of the first physician asks for "Physician 2"
    EXPECT_EQ(w.geDoctor->TextMatrix(2, 4), "P");
    w.geDoctor->setRow(1);
    emit w.geDoctor->MouseClick(2, 1, 1);
    EXPECT_EQ(w.geDoctor->TextMatrix(1, 4), "P2");
    chosen = "mnuSurgeon";
    emit w.geDoctor->MouseClick(2, 1, 1);
    EXPECT_EQ(w.geDoctor->TextMatrix(1, 4), "S");
    EXPECT_TRUE(r.allAnswered());
    w.blnCloseWithoutPrompt = true;
    w.close();
}

// A doctor's fee typed in the doctors' grid shows as every amount of the program: "4500" as 4500.00.
TEST(ComputationWindow, ATypedDoctorsFeeShowsAsEveryAmount) {
    WindowFixture f;
    f.db().execute(
        "INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ActualPF, MedicarePF) VALUES "
        "('1001', 'D1', 'P', 5000, 0)");
    ScriptedResponder r;
    auto& w = f.open();
    ASSERT_GE(w.geDoctor->Rows(), 2);
    w.geDoctor->setRow(1);
    w.geDoctor->setCol(3);
    QTest::keyClicks(w.geDoctor, "4");
    auto* editor = w.geDoctor->findChild<QLineEdit*>("entryGridEditor");
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "500");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(w.geDoctor->TextMatrix(1, 3), "4500.00");
    EXPECT_EQ(w.txtTotalActualPF->text(), "4500.00");
    w.blnCloseWithoutPrompt = true;
    w.close();
}

TEST(ComputationWindow, NoticesHbpsAndAStoredCreditMemo) {
    WindowFixture f;
    f.context().settings.SiteCode = "OFRA";
    f.db().executeScript(R"(
        INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES ('900', 'H1', '2024-01-20 08:00:00', '2024-02-20 08:00:00');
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
    w.blnCloseWithoutPrompt = true;
    w.close();
}

TEST(ComputationWindow, GuardedActionsAskForValidationWhenTheHospitalDoes) {
    WindowFixture f;
    ScriptedResponder r;
    auto& w = f.open();
    f.context().settings.isAllowUserVerification = true;
    w.cmdSave->setEnabled(true);
    w.cmdSave->click();  // no validation window is wired: refused, nothing stored
    EXPECT_FALSE(w.SavedEntry());
    EXPECT_EQ(f.db().query("SELECT count(*) FROM Medicare.tbMedActual").at(0, 0).toInt(), 0);
    QString asked;
    openings().supervisorValidation = [&](const QString& remarks) {
        asked = remarks;
        return true;
    };
    r.expectMessage("Patient Recompute Slashing Successfully Done..!");
    r.expectMessage("Are you sure to exit this window?", ui::Answer::Yes);
    w.cmdRecompute->setEnabled(true);
    w.cmdRecompute->click();
    EXPECT_EQ(asked, "Computation - Recompute");
    EXPECT_TRUE(r.allAnswered());
}

TEST(ComputationWindow, EveryOpeningStartsAfreshAndAFailingQueryKeepsItClosed) {
    WindowFixture f;
    f.db().executeScript(R"(
        INSERT INTO Medicare.tbMedClaim (IDNum, ActualRoomBoard, ActualDrug, ActualOthers, ActualOR)
          VALUES ('1001', 3000, 2000, 1000, 4000);
        INSERT INTO Medicare.tbMedActual (IDNum, MedRoomBoard, MedDrug, MedOthers, MedOR, UserID, CaseType, PackageID,
          RUV, RVS) VALUES ('1001', 1111, 222, 333, 444, 'CLERK1', 'O', 1, 25, '47600');
    )");
    ScriptedResponder r;
    for (int i = 0; i < 2; ++i) {  // the second opening asks nothing either
        auto& w = f.open();
        EXPECT_EQ(grid(w, 1, 2), "1111.00");
        EXPECT_EQ(w.lblRUV->text().trimmed(), "25");  // as the computation was saved
        EXPECT_EQ(w.lblRVS->text().trimmed(), "47600");
        w.blnCloseWithoutPrompt = true;
        w.close();
    }
    f.db().executeScript("DROP TABLE Medicare.tbMedCM;");
    r.expectMessage("The computation of claim 1001 cannot be opened.");
    auto& w = frmMedComputationACR::instance();
    w.setIdNum("1001");
    EXPECT_FALSE(w.Open());
    EXPECT_TRUE(r.allAnswered());
}

// At ZQ the procedure's split by category stands, but no category is given more than its bill:
// a share of 5,000 that the procedure puts on room and board fills room and board (3,000), then
// drugs; one above the whole bill gives each category its bill.
TEST(ComputationWindow, AtZQTheCaseRatesShareIsGivenWholeAndNoCategoryAboveItsBill) {
    WindowFixture f;
    f.context().settings.SiteCode = "ZQ";
    f.db().execute("UPDATE Medicare.tbMedPackage SET Amount = 7000, PF = 2000 WHERE PackageID = 10");
    ScriptedResponder r;
    auto& w = f.open();
    struct Case {
        const char* packageLessOne;
        std::array<double, 4> medicare;
    } cases[] = {{"9", {3000, 2000, 0, 0}}, {"1", {3000, 2000, 1000, 4000}}};
    for (const Case& c : cases) {
        w.ComputePackage(0, c.packageLessOne);
        for (int row = 1; row <= 4; ++row)
            EXPECT_DOUBLE_EQ(cellAmount(grid(w, row, 2)), c.medicare[row - 1])
                << c.packageLessOne << " row " << row;
    }
    EXPECT_TRUE(r.allAnswered());
    w.blnCloseWithoutPrompt = true;
    w.close();
}

TEST(ComputationWindow, PartThreeAndFourSavesThenRequestsTheClaimPartsUnlessTheSaveFailed) {
    WindowFixture f;
    QTemporaryDir program;
    f.useReportsIn(program);
    ScriptedResponder r;
    auto& w = f.open();
    w.ComputePackage(0, "1");   // the package with id 2: more than the bills, so each category its bill
    w.setFirstICDRVS("J18.9");  // the code the look-up found it by
    r.expectModal("frmView", [](QDialog& d) {
        auto& v = static_cast<reportviewer::frmView&>(d);
        EXPECT_EQ(v.WhatReport(), 2);
        EXPECT_EQ(v.PatientName(), " SANTOS, MARIA REYES");
        EXPECT_EQ(v.TotalDeduction(), "10,000.00");
        EXPECT_EQ(v.TotalPF(), "");  // no doctor's fee: empty, not 0.00
        EXPECT_EQ(v.HospNum(), "H1");
        EXPECT_EQ(v.RoomID(), "R201");
        EXPECT_EQ(v.IdNum(), "1001");
    });
    w.cmdPrint34->click();
    EXPECT_TRUE(w.SavedEntry());
    EXPECT_TRUE(w.isVisible());  // the print keeps the window open

    // A save that fails stores nothing, says so and prints nothing.
    f.db().executeScript(
        "CREATE TRIGGER Medicare.failLog BEFORE INSERT ON tbMedComputedLog BEGIN SELECT RAISE(ABORT, 'disk "
        "full'); END;");
    r.expectMessage("was not saved");
    w.cmdPrint34->click();
    EXPECT_TRUE(r.allAnswered());
    EXPECT_TRUE(w.isVisible());
    w.blnCloseWithoutPrompt = true;
    w.close();
}

TEST(ComputationWindow, ConsumedDaysAboveFortyFiveWarnAtEachActivation) {
    WindowFixture f;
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

TEST(ComputationWindow, FunctionKeysRunTheirButtonsOnlyWhileEnabled) {
    WindowFixture f;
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

TEST(ComputationWindow, SlashingOptionsDecideTheWorkTablesAndButtons) {
    WindowFixture f;
    auto& s = f.context().settings;
    ScriptedResponder r;
    f.db().execute(
        "INSERT INTO Medicare.Medic_DumpCompensable (IDNum, RevenueID, Code, LocationID, Amount, UserID, "
        "RefNum) "
        "VALUES ('1001', 'PH', 'D1', '20', 1500, 'CLERK1', 'R-1')");
    s.isAllowDistributeSlashing = true;
    auto& off = f.open();  // slashing off: its buttons hidden, Distribute shown by its own option
    EXPECT_FALSE(off.cmdSlashing->isVisibleTo(&off));
    EXPECT_FALSE(off.ChkRecompute->isVisibleTo(&off));
    EXPECT_TRUE(off.cmdDistribute->isVisibleTo(&off));
    EXPECT_FALSE(off.cmdTentative->isVisibleTo(&off));
    off.blnCloseWithoutPrompt = true;
    off.close();

    s.isAllowSlashing = true;
    s.SlashingForm = "3";
    f.db().execute(
        "INSERT INTO Medicare.tbMedActual (IDNum, UserID, CaseType) VALUES ('1001', 'CLERK1', 'O')");
    auto& three = f.open();  // a saved computation keeps the work rows; Refresh is off anyway
    EXPECT_FALSE(three.ChkRecompute->isEnabled());
    EXPECT_EQ(f.db().query("SELECT count(*) FROM Medicare.Medic_DumpCompensable").at(0, 0).toInt(), 1);
    three.blnCloseWithoutPrompt = true;
    three.close();

    f.db().execute("DELETE FROM Medicare.tbMedActual");
    s.SlashingForm = "1";
    auto& one = f.open();  // no saved computation: the claim's work rows go
    EXPECT_EQ(f.db().query("SELECT count(*) FROM Medicare.Medic_DumpCompensable").at(0, 0).toInt(), 0);
    EXPECT_EQ(f.db().query("SELECT count(*) FROM Medicare.Medic_Compensable").at(0, 0).toInt(), 0);
    one.blnCloseWithoutPrompt = true;
    one.close();
}

TEST(ComputationWindow, ConfirmedCreditMemoTakesTheInsurerColumnAndLocksTheGrids) {
    WindowFixture f;
    f.context().settings.SiteCode = "ZURB";
    ScriptedResponder r;
    auto& w = f.open();
    EXPECT_TRUE(w.chkCM->isVisibleTo(&w));
    w.geCompute->setTextMatrix(1, 2, "2,500.00");
    const QString patient = grid(w, 1, 3);
    r.expectMessage("Are you sure to issue CREDIT MEMO for this patient?", ui::Answer::Yes, "MESSAGE");
    w.chkCM->setChecked(true);
    EXPECT_DOUBLE_EQ(w.dblCM[0], 2500);
    EXPECT_EQ(grid(w, 1, 2), "0.00");
    EXPECT_EQ(grid(w, 1, 3), "3000.00");
    EXPECT_FALSE(w.geCompute->AllowEdit());
    EXPECT_FALSE(w.geDoctor->AllowEdit());
    // Unticked: amounts 0, number gone, the credited share given back and the patient's as it was
    // (the memo is no typing of the clerk's).
    w.chkCM->setChecked(false);
    EXPECT_DOUBLE_EQ(w.dblCM[0], 0);
    EXPECT_EQ(cellAmount(grid(w, 1, 2)), 2500);
    EXPECT_EQ(grid(w, 1, 3), patient);
    EXPECT_TRUE(w.geCompute->AllowEdit());
    EXPECT_TRUE(r.allAnswered());
    w.blnCloseWithoutPrompt = true;
    w.close();
}

TEST(ComputationWindow, AnEmergencyRegistrationOpensWithItsOutPatientBillAtZURB) {
    WindowFixture f;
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
    EXPECT_EQ(grid(w, 2, 1), "640.00");
    EXPECT_EQ(grid(w, 3, 1), "350.00");
    EXPECT_EQ(grid(w, 5, 1), "990.00");
    w.blnCloseWithoutPrompt = true;
    w.close();
}

TEST(ComputationWindow, AtFENQATTheDoctorsMenuCombinesTheFeesWithTheirCents) {
    WindowFixture f;
    f.context().settings.SiteCode = "FENQAT";
    f.db().execute(
        "INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ActualPF, MedicarePF) VALUES "
        "('1001', 'D1', 'C', 500, 300.55)");
    ScriptedResponder r;
    auto& w = f.open();
    w.popupMenu = [](QMenu&, const QPoint&) {};  // closed without a choice
    w.geDoctor->setRow(1);
    for (int i = 0; i < 2; ++i) {  // repeating it does not add the fee twice
        emit w.geDoctor->MouseClick(2, 1, 1);
        EXPECT_EQ(w.geDoctor->TextMatrix(1, 5), "500");
        EXPECT_EQ(w.geDoctor->TextMatrix(1, 2), "800.55");
    }
    w.blnCloseWithoutPrompt = true;
    w.close();
}

TEST(ComputationWindow, MemberTypesAndDoctorsComeFromTheHospitalSystem) {
    WindowFixture f;
    f.db().execute("UPDATE Medicare.tbMedPatient SET MemberType = '2'");
    ScriptedResponder r;
    auto& w = f.open();
    const hospital::MemberTypeList& types = shared::MemberTypeTable().Types();
    ASSERT_EQ(w.cmbType->count(), types.Count());
    for (int i = 1; i <= types.Count(); ++i) EXPECT_EQ(w.cmbType->itemText(i - 1), types.Item(i).TypeName);
    EXPECT_EQ(w.cmbType->currentIndex(), 1);

    // A code found as typed fills the row with the doctor's own code and name.
    w.geDoctor->setRow(1);
    w.geDoctor->setCol(0);
    w.geDoctor->setCellText("d1 ");
    int enter = 13;
    w.geDoctor_KeyPressed(enter);
    EXPECT_EQ(w.geDoctor->TextMatrix(1, 0), "D1");
    EXPECT_EQ(w.geDoctor->TextMatrix(1, 1), "REYES, JOSE");
    // An unknown code opens the doctors' list with it; the doctor picked there fills the row.
    w.geDoctor->setRows(3);
    w.geDoctor->setRow(2);
    w.geDoctor->setCol(0);
    w.geDoctor->setCellText("O'B");
    r.expectModal("PhysicianRoster", [](QDialog& d) {
        EXPECT_EQ(d.findChild<QLineEdit*>("txtSearch")->text(), "O'B");
        ASSERT_EQ(d.findChild<QTableWidget*>("grdList")->rowCount(), 1);
        d.findChild<QPushButton*>("cmdOK")->click();
    });
    w.geDoctor_KeyPressed(enter);
    EXPECT_EQ(w.geDoctor->TextMatrix(2, 0), "D'2");
    EXPECT_EQ(w.geDoctor->TextMatrix(2, 1), "O'BRIEN, ANA");
    EXPECT_TRUE(r.allAnswered());
    w.blnCloseWithoutPrompt = true;
    w.close();
}

TEST(ComputationWindow, AnUncomputedClaimOpensWithThePackagesOfItsEntry) {
    WindowFixture f;
    auto& c = f.db();
    c.execute(
        "INSERT INTO Medicare.tbMedClaimEntry (IDNum, PackageID, PackageIDSecondary, CaseType) "
        "VALUES ('1001', 10, 2, 'I')");
    c.execute("UPDATE Medicare.tbMedPatient SET CaseType = 'I'");
    ScriptedResponder r;
    auto& w = f.open();
    EXPECT_EQ(w.cmbPackageID[0]->currentText(), "10");
    EXPECT_EQ(w.lblCaseRates[0]->text(), "CESAREAN SECTION");
    EXPECT_EQ(w.cmbPackageID[1]->currentText(), "2");
    EXPECT_TRUE(w.optIntensive->isChecked());
    EXPECT_TRUE(w.cmdSave->isEnabled());
    w.blnCloseWithoutPrompt = true;
    w.close();

    // Once computed, the computed claim's choices count and a left-over entry row does not.
    c.execute(
        "INSERT INTO Medicare.tbMedActual (IDNum, UserID, CaseType, PackageID) VALUES ('1001', 'CLERK1', "
        "'O', 2)");
    auto& computed = f.open();
    EXPECT_EQ(computed.cmbPackageID[0]->currentText(), "2");
    EXPECT_EQ(computed.cmbPackageID[1]->currentText(), "1");
    computed.blnCloseWithoutPrompt = true;
    computed.close();
}

// A case-rate name longer than its box shows from its start, whole in the tool tip and the list.
TEST(ComputationWindow, ALongCaseRateNameShowsFromItsStart) {
    WindowFixture f;
    const QString name = QStringLiteral("COMMUNITY ACQUIRED PNEUMONIA, MODERATE RISK");
    f.db().execute("UPDATE Medicare.tbMedPackage SET Package = ? WHERE PackageID = 10", {name});
    f.db().execute(
        "INSERT INTO Medicare.tbMedClaimEntry (IDNum, PackageID, PackageIDSecondary, CaseType) "
        "VALUES ('1001', 10, 1, 'I')");
    ScriptedResponder r;
    auto& w = f.open();
    QComboBox* box = w.cmbpackage[0];
    ASSERT_EQ(box->currentText(), name);
    const QFontMetrics metrics(box->font());
    ASSERT_GT(metrics.horizontalAdvance(name), box->width());
    EXPECT_EQ(box->lineEdit()->cursorPosition(), 0);
    EXPECT_EQ(box->toolTip(), name);
    EXPECT_GE(box->view()->minimumWidth(), metrics.horizontalAdvance(name));
    testing_support::saveScreenshot(w, "frmMedComputationACR_long_case_rate");
    w.blnCloseWithoutPrompt = true;
    w.close();
}

// A change that works the shares out from the ordinary rates (member type, days, ZURB's operation
// class) leaves a case-rate claim on its case rate: the O.R. band neither cuts a part of the share
// nor lifts the claim above it.
TEST(ComputationWindow, ACaseRateClaimKeepsItsShareThroughTypeDaysAndOperation) {
    WindowFixture f;
    f.context().settings.SiteCode = "ZURB";
    f.context().settings.isAllowSlashing = true;
    f.context().settings.SlashingForm = "2";
    addDenguePackage(f.db());
    ScriptedResponder r;
    auto& w = f.open();
    ASSERT_GT(w.cmbType->count(), 1);
    w.setFirstProcMultiplier(1);
    w.ComputePackage(0, "19");
    const QStringList picked{grid(w, 1, 2), grid(w, 2, 2), grid(w, 3, 2), grid(w, 4, 2)};
    ASSERT_EQ(grid(w, 5, 2), "4200.00");
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"member type", [&] { w.cmbType->setCurrentIndex(1); }},
        {"days", [&] { w.txtDays->setText("5"); }},
        {"operation class", [&] { w.optMajor->setChecked(true); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        EXPECT_EQ(grid(w, 5, 2), "4200.00") << what;
        for (int row = 1; row <= 4; ++row) EXPECT_EQ(grid(w, row, 2), picked[row - 1]) << what << row;
    }
    // What a slashing spread over the eligible amounts stays so through a later change.
    ASSERT_TRUE(w.cmdSlashing->isEnabled());
    slashItemD2To300(f.db(), w);
    ASSERT_EQ(grid(w, 2, 2), "756.00");
    w.cmbType->setCurrentIndex(0);
    w.txtDays->setText("3");
    EXPECT_EQ((QStringList{grid(w, 1, 2), grid(w, 2, 2), grid(w, 3, 2), grid(w, 4, 2), grid(w, 5, 2)}),
              (QStringList{"1302.00", "756.00", "420.00", "1722.00", "4200.00"}));
    w.blnCloseWithoutPrompt = true;
    w.close();
}

namespace {

// Picks a case rate for a slot through the look-up: the first row its search finds, with the
// repetitions given.
void pickByLookUp(ScriptedResponder& r, frmMedComputationACR& w, int slot, const char* search,
                  const char* repetitions = "1") {
    r.expectModal("frmLookUp", [=](QDialog& d) {
        auto& look = static_cast<frmLookUp&>(d);
        look.show();
        look.txtSearch->setText(search);
        look.flxPackage->setCurrentCell(0, 2);
        look.flxPackage_Click();
        look.txtRepitition->setText(repetitions);
        look.cmdOptions[1]->click();
    });
    w.cmdLookPackage[slot]->click();
}

// Picks a package in a slot's list by its id, as the clerk's click does.
void pickInList(frmMedComputationACR& w, int slot, const char* packageId) {
    w.cmbpackage[slot]->setCurrentIndex(w.cmbPackageID[slot]->findText(packageId));
    w.cmbpackage_Click(slot);
}

double rowsTotal(frmMedComputationACR& w) {
    double total = 0;
    for (int r = 1; r <= 4; ++r) total += cellAmount(grid(w, r, 2));
    return total;
}

}  // namespace

// A case rate's code, amount, hospital part and labels move with it: a case rate picked in the list
// keeps only a code the catalogue finds it by (else the save asks for one and stores nothing), the
// second case rate taken off takes its code, its amount and its share of the rows, rows typed above
// the case rates' hospital part are refused, and each save keeps the amounts of the case rates it
// names.
TEST(ComputationWindow, ACaseRateMovesWholeThroughPicksTakingOffAndSaves) {
    WindowFixture f;
    // Bills of 9,000.00, 6,000.00, 3,000.00 and 12,000.00: more than both case rates.
    f.db().execute("UPDATE Billing.tbBillDailyBill SET Amount = Amount * 3 WHERE RevenueID <> 'FD'");
    f.db().execute("UPDATE Medicare.Medic_Compensable SET Amount = Amount * 3");
    const auto stored = [&] {
        const db::Recordset a = f.db().query(
            "SELECT ifnull(FirstICDRVS, '') || '/' || ifnull(SecondICDRVS, '') || ' ' || "
            "ifnull(FirstICDRVSAmount, 'null') || '/' || ifnull(SecondICDRVSAmount, 'null') || ' ' || "
            "PackageID || '/' || ifnull(PackageIDSecondary, 1) || ' ' || "
            "(MedRoomBoard + MedDrug + MedOthers + MedOR) FROM Medicare.tbMedActual WHERE IDNum = '1001'");
        return a.isEmpty() ? std::string() : a.at(0, 0).toText().toStdString();
    };
    ScriptedResponder r;
    {
        auto& w = f.open();
        pickByLookUp(r, w, 0, "PNEU");
        EXPECT_EQ(w.FirstICDRVS(), "J18.9");
        EXPECT_DOUBLE_EQ(rowsTotal(w), 10500);
        // The caesarean picked in the list: pneumonia's code is not its own, and its labels show it.
        pickInList(w, 0, "10");
        EXPECT_EQ(w.FirstICDRVS(), "");
        EXPECT_EQ(w.lblCaseRates[0]->text(), "CESAREAN SECTION");
        EXPECT_EQ(w.lblPackageAmount->text(), "12,000.00");
        EXPECT_EQ(w.lblPF->text(), "7,000.00");
        EXPECT_DOUBLE_EQ(rowsTotal(w), 12000);
        r.expectMessage("the 1st Case Rate, CESAREAN SECTION, has no ICD or RVS code");
        w.cmdSave->click();
        EXPECT_FALSE(w.SavedEntry());
        EXPECT_EQ(stored(), std::string());
        // Pneumonia picked again in the list finds the code it was looked up by.
        pickInList(w, 0, "2");
        EXPECT_EQ(w.FirstICDRVS(), "J18.9");
        EXPECT_EQ(w.lblCaseRates[0]->text(), "PNEUMONIA");
        EXPECT_EQ(w.lblPackageAmount->text(), "10,500.00");
        EXPECT_EQ(w.lblPF->text(), "4,500.00");
        pickByLookUp(r, w, 1, "CAESAREAN");
        EXPECT_EQ(w.SecondICDRVS(), "O82");
        EXPECT_DOUBLE_EQ(rowsTotal(w), 20000);  // 10,500.00 and half of the caesarean's 19,000.00
        w.cmdSave->click();
        ASSERT_TRUE(w.SavedEntry());
    }
    EXPECT_EQ(stored(), "J18.9/O82 10500.0/9500.0 2/10 20000.0");
    {
        // Opened again: its own codes; the second case rate taken off in its list.
        auto& w = f.open();
        EXPECT_EQ(w.FirstICDRVS(), "J18.9");
        EXPECT_EQ(w.SecondICDRVS(), "O82");
        pickInList(w, 1, "1");
        EXPECT_EQ(w.SecondICDRVS(), "");
        EXPECT_EQ(w.lblCaseRates[1]->text(), "NONE");
        EXPECT_EQ(w.lblPackageAmount->text(), "10,500.00");
        EXPECT_DOUBLE_EQ(rowsTotal(w), 10500);
        // A room and board typed above the hospital part is refused; nothing is stored.
        w.geCompute->setTextMatrix(1, 2, QString::number(cellAmount(grid(w, 1, 2)) + 1000, 'f', 2));
        w.geCompute_ValueChanged();
        r.expectMessage("more than the hospital part of the claim's case rates, 10,500.00");
        w.cmdSave->click();
        EXPECT_FALSE(w.SavedEntry());
        EXPECT_EQ(stored(), "J18.9/O82 10500.0/9500.0 2/10 20000.0");
        pickInList(w, 0, "2");
        w.cmdSave->click();
        ASSERT_TRUE(w.SavedEntry());
    }
    EXPECT_EQ(stored(), "J18.9/ 10500.0/0.0 2/1 10500.0");
    EXPECT_TRUE(r.allAnswered());
}

// Under a case rate the RUV caps lift no doctor above what the fee part gives him: a computed
// surgical claim with an RUV whose cap is above the surgeon's fee opens and saves its stored fees.
TEST(ComputationWindow, TheRuvCapsNeverUndoTheCaseRatesFeePart) {
    WindowFixture f;
    f.db().execute(
        "INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ActualPF, MedicarePF) VALUES "
        "('1001', 'D1', 'S', 30000, 2500), ('1001', 'D''2', 'A', 10000, 900)");
    ScriptedResponder r;
    auto& w = f.open();
    pickByLookUp(r, w, 0, "CAESAREAN");
    const auto fees = [&] { return w.geDoctor->TextMatrix(1, 3) + " " + w.geDoctor->TextMatrix(2, 3); };
    EXPECT_EQ(fees(), "5250.00 1750.00");
    // An RUV of 500 caps the surgeon at 50,000.00, above his own 30,000.00.
    w.setLabelRuv(" 500");
    w.ApplyRUVFeeCaps();
    EXPECT_EQ(fees(), "5250.00 1750.00");
    w.cmdSave->click();
    ASSERT_TRUE(w.SavedEntry());
    auto& again = f.open();
    again.setLabelRuv(" 500");
    again.ApplyRUVFeeCaps();
    EXPECT_EQ(again.geDoctor->TextMatrix(1, 3) + " " + again.geDoctor->TextMatrix(2, 3), "5250.00 1750.00");
    again.cmdSave->click();
    EXPECT_TRUE(again.SavedEntry());
    EXPECT_TRUE(r.allAnswered());
}

// A stored computation without a case rate opens ready to be saved again as it stands where the
// signed-in clerk's slashing is kept, where the bill holds nothing to slash or where the hospital
// does not slash; an untouched save stores it as it was. A claim never computed, or slashed only
// by another clerk, waits for the clerk's slashing as ever.
TEST(ComputationWindow, AStoredComputationWithoutACaseRateIsSavedAgainUntouched) {
    WindowFixture f;
    auto& s = f.context().settings;
    s.isAllowSlashing = true;
    s.SlashingForm = "1";
    ScriptedResponder r;
    auto& first = f.open();
    EXPECT_FALSE(first.cmdSave->isEnabled());  // never computed: it waits for the slashing
    slashItemD2To300(f.db(), first);
    ASSERT_TRUE(first.cmdSave->isEnabled());
    first.cmdSave->click();
    ASSERT_TRUE(first.SavedEntry());
    const auto stored = [&] {
        return f.db()
            .query(
                "SELECT MedRoomBoard || ' ' || MedDrug || ' ' || MedOthers || ' ' || MedOR || ' ' || "
                "PatDrug || ' ' || PackageID || ' ' || CaseType || ' ' || isPTB || ' ' || LateSubmission "
                "FROM Medicare.tbMedActual WHERE IDNum = '1001'")
            .at(0, 0)
            .toText();
    };
    const QString computed = stored();
    ASSERT_FALSE(computed.isEmpty());

    struct Case {
        const char* what;
        const char* slashedBy;  // the clerk whose copy of the slashing is kept, or none
        bool billToSlash;
        bool slashing;
        bool saveOn;
    };
    const Case cases[] = {
        {"the clerk's own slashing kept", "CLERK1", true, true, true},
        {"only another clerk's slashing", "CLERK2", true, true, false},
        {"nothing billed to slash", nullptr, false, true, true},
        {"a hospital that does not slash", nullptr, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        f.db().execute("DELETE FROM Medicare.Medic_DumpCompensable");
        if (c.slashedBy)
            f.db().execute(
                "INSERT INTO Medicare.Medic_DumpCompensable (IDNum, RevenueID, Code, LocationID, Amount, "
                "UserID, RefNum) VALUES ('1001', 'PH', 'D1', '20', 1500, ?, 'R-1')",
                {QString::fromLatin1(c.slashedBy)});
        f.db().execute(c.billToSlash
                           ? "UPDATE Billing.tbBillDailyBill SET IDNum = '1001' WHERE IDNum = 'X1001'"
                           : "UPDATE Billing.tbBillDailyBill SET IDNum = 'X1001' WHERE RevenueID <> 'FD'");
        s.isAllowSlashing = c.slashing;
        auto& w = f.open();
        EXPECT_EQ(w.lblCaseRates[0]->text(), "NONE");
        EXPECT_EQ(w.cmdSave->isEnabled(), c.saveOn);
        if (!c.saveOn || !c.billToSlash) {
            computation_test::closeQuietly(w);
            continue;
        }
        w.cmdSave->click();  // untouched
        EXPECT_TRUE(w.SavedEntry());
        EXPECT_EQ(stored(), computed);
    }
    EXPECT_TRUE(r.allAnswered());
}

// Where the hospital splits its case rates, each doctor's split row carries the total of the
// insurer's fees the save stores, whether or not the clerk touched the fee grid since the window
// opened; saved again untouched, the rows stay as they were.
TEST(ComputationWindow, TheSplitFeeRowsCarryTheTotalOfTheInsurersFeesSaved) {
    WindowFixture f;
    auto& s = f.context().settings;
    s.isAllowSlashing = true;
    s.SlashingForm = "1";
    s.isallowSplitCaserate = true;
    f.db().execute(
        "INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ActualPF, MedicarePF) VALUES "
        "('1001', 'DR1', 'P', 5000, 1234.56), ('1001', 'DR2', 'S', 3000, 765.44)");
    ScriptedResponder r;
    const auto splitRows = [&] {
        const db::Recordset rs = f.db().query(
            "SELECT DoctorID || ' ' || MedicarePF || ' ' || TotalPF FROM Medicare.tbMedActualDoctor_Package "
            "WHERE IdNum = '1001' ORDER BY DoctorID");
        QStringList rows;
        for (int i = 0; i < rs.recordCount(); ++i) rows << rs.at(i, 0).toText();
        return rows.join(QStringLiteral(", "));
    };
    auto& w = f.open();
    slashItemD2To300(f.db(), w);
    ASSERT_TRUE(w.cmdSave->isEnabled());
    w.cmdSave->click();
    ASSERT_TRUE(w.SavedEntry());
    const QString saved = splitRows();
    EXPECT_EQ(saved, "DR1 1234.56 2000.0, DR2 765.44 2000.0");

    s.isAllowSlashing = false;  // the stored computation opens ready to be saved as it stands
    auto& again = f.open();
    ASSERT_TRUE(again.cmdSave->isEnabled());
    again.cmdSave->click();  // untouched
    ASSERT_TRUE(again.SavedEntry());
    EXPECT_EQ(splitRows(), saved);
    EXPECT_TRUE(r.allAnswered());
}

// Recompute on a claim another clerk purged after the window opened stores no slashing rows from
// the bill billing keeps, and says why rather than that it was done.
TEST(ComputationWindow, RecomputeOfAClaimAnotherClerkRemovedStoresNothing) {
    using namespace computation_test;
    WindowFixture f;
    f.context().settings.isAllowSlashing = true;
    f.context().settings.SlashingForm = "1";
    f.db().execute("INSERT INTO Medicare.tbMedUserSetting (EmployeeID, menuid, status) VALUES ('CLERK1', '211', 1)");
    ScriptedResponder r;
    auto& w = f.open();
    ASSERT_TRUE(w.cmdRecompute->isEnabled());
    otherClerk(f, "1001", OtherClerk::RemovesTheClaim);
    const db::ClaimStamp before = db::takeClaimStamp(f.db(), "1001");
    r.expectMessage(db::claimRemovedWords(QString()));
    w.cmdRecompute->click();
    EXPECT_TRUE(r.allAnswered());
    EXPECT_EQ(f.db().query("SELECT count(*) FROM Medicare.Medic_Compensable WHERE IDNum = '1001'").at(0, 0).toInt(),
              0);
    EXPECT_EQ(db::takeClaimStamp(f.db(), "1001").digest, before.digest);
    closeQuietly(w);
}

// Recompute of a transmitted claim asks about its batch once the supervisor has signed in, as the
// claim stands then. Another clerk's change while the supervisor signs in is refused with words:
// the claim keeps its batch and its slashing, and nothing is recomputed.
TEST(ComputationWindow, RecomputeAsksAfterTheSignInAndIsRefusedOverAChangeMadeMeanwhile) {
    using namespace computation_test;
    WindowFixture f;
    f.context().settings.isAllowSlashing = true;
    f.context().settings.SlashingForm = "1";
    f.context().settings.isAllowUserVerification = true;
    f.db().execute(
        "INSERT INTO Medicare.tbMedUserSetting (EmployeeID, menuid, status) VALUES ('CLERK1', '211', 1)");
    f.db().execute("UPDATE Medicare.tbMedPatient SET TransmittalNum = 'T-7' WHERE IDNum = '1001'");
    const QString slashing =
        "SELECT group_concat(Code || ':' || IsCompensable, ' ') FROM Medicare.Medic_Compensable "
        "WHERE IDNum = '1001'";
    ScriptedResponder r;
    auto& w = f.open();
    const QString before = f.db().query(slashing).at(0, 0).toText();
    ASSERT_TRUE(w.cmdRecompute->isEnabled());
    QStringList order;
    computation::openings().supervisorValidation = [&](const QString& remarks) {
        order << remarks;
        // The other clerk's workstation asks no sign-off for the receipt.
        otherClerk(f, "1001", OtherClerk::ChangesTheClaim);
        return true;
    };
    r.expectMessage("Patient have been already transmitted, Do you want to Recompute?", ui::Answer::Yes);
    r.expectMessage(db::claimChangedWords());
    w.cmdRecompute->click();
    computation::openings().supervisorValidation = nullptr;
    EXPECT_TRUE(r.allAnswered());
    EXPECT_EQ(order, QStringList{"Computation - Recompute"});
    EXPECT_EQ(f.db()
                  .query("SELECT TransmittalNum FROM Medicare.tbMedPatient WHERE IDNum = '1001'")
                  .at(0, 0)
                  .toText(),
              "T-7");
    EXPECT_EQ(f.db().query(slashing).at(0, 0).toText(), before);
    closeQuietly(w);
}

// Another clerk changes the claim (its receipt day) or removes it (a purge) after the window
// opened: the save of a case rate picked is refused with words, stores nothing and leaves the
// window open; nobody racing it, the same save goes through.
TEST(ComputationWindow, ASaveOverAnotherClerksChangeOrARemovedClaimIsRefused) {
    using namespace computation_test;
    for (const RaceCase& race : raceCases()) {
        SCOPED_TRACE(race.words.toStdString());
        WindowFixture f;
        ScriptedResponder r;
        auto& w = f.open();
        expectCaseRatePicked(r, "PNEU");
        w.cmdLookPackage[0]->click();
        ASSERT_TRUE(w.cmdSave->isEnabled());
        otherClerk(f, "1001", race.step);
        const db::ClaimStamp before = db::takeClaimStamp(f.db(), "1001");
        if (!race.words.isEmpty()) r.expectMessage(race.words);
        w.cmdSave->click();
        EXPECT_TRUE(r.allAnswered());
        const QString stored =
            f.db()
                .query("SELECT ifnull(max(PackageID), '') FROM Medicare.tbMedActual WHERE IDNum = '1001'")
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
        EXPECT_EQ(db::takeClaimStamp(f.db(), "1001").digest, before.digest);
        closeQuietly(w);
    }
}

// A member type whose rates are not yet in force on the admission works nothing out. Chosen after
// a type with rates it shows what a window opened under it shows, not the shares the type before
// it worked out.
TEST(ComputationWindow, AMemberTypeWithoutRatesShowsTheSameSharesWhateverTypeCameBefore) {
    computation_test::expectOneSetOfSharesUnderATypeWithoutRates<WindowFixture>(QStringLiteral("1001"), 4, false);
}
