// The doctors' grid of the case-rate windows: codes found, rows tagged, the fees a case rate
// gives them and the caps on them, and the rows the save keeps.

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

// The doctors ask no more than the case rates the clerk chose last: each pick of the look-up (a
// repetition, a second case rate) or of the list works their Medicare fees out again from the fee
// part; none chosen leaves the fees as typed; a fee typed above the part is refused by the save.
TEST(ComputationWindow, TheDoctorsFeesFollowTheCaseRatesChosen) {
    CaseRateWindowFixture f;
    addDoctor(f.db(), "D1", "S", 30000, 2500);
    addDoctor(f.db(), "D'2", "A", 10000, 900);
    ScriptedResponder r;
    auto& w = f.open();
    const auto fees = [&] { return w.geDoctor->TextMatrix(1, 3) + " " + w.geDoctor->TextMatrix(2, 3); };
    EXPECT_EQ(fees(), "2500.00 900.00");           // as stored, until a case rate is chosen
    pickFirstByLookUp(r, w, 0, "CAESAREAN", "1");  // fee part 7,000.00, by the actual fees 3 : 1
    EXPECT_EQ(fees(), "5250.00 1750.00");
    pickFirstByLookUp(r, w, 0, "CAESAREAN", "3");  // 21,000.00
    EXPECT_EQ(fees(), "15750.00 5250.00");
    pickFirstByLookUp(r, w, 0, "CAESAREAN", "2");  // 14,000.00
    EXPECT_EQ(fees(), "10500.00 3500.00");
    pickFirstByLookUp(r, w, 1, "PNEU", "");  // and half of PNEUMONIA's 15,000.00: 21,500.00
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
    // The first case rate picked again in its list keeps its repetitions; looked up once, the fee
    // part of once.
    w.cmbpackage[0]->setCurrentIndex(w.cmbPackageID[0]->findText("10"));
    w.cmbpackage_Click(0);
    EXPECT_EQ(w.FirstProcMultiplier(), 2);
    EXPECT_EQ(fees(), "10500.00 3500.00");
    pickFirstByLookUp(r, w, 0, "CAESAREAN", "1");
    EXPECT_EQ(fees(), "5250.00 1750.00");
    r.expectMessage(
        "The doctors' Medicare fees add up to 7,000.01, more than the professional fee of the "
        "claim's case rates, 7,000.00");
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
    CaseRateWindowFixture f;
    addDoctor(f.db(), "D1", "S", 30000, 25000);
    ScriptedResponder r;
    auto& w = f.open();
    w.cmbpackage[0]->setCurrentIndex(w.cmbPackageID[0]->findText("1"));
    w.cmbpackage_Click(0);
    EXPECT_EQ(w.geDoctor->TextMatrix(1, 3), "25000.00");
    closeQuietly(w);
}

// Under a case rate the RUV caps lift no doctor above what the fee part gives him: a computed
// surgical claim with an RUV whose cap is above the surgeon's fee opens and saves its stored fees.
TEST(ComputationWindow, TheRuvCapsNeverUndoTheCaseRatesFeePart) {
    CaseRateWindowFixture f;
    addDoctor(f.db(), "D1", "S", 30000, 2500);
    addDoctor(f.db(), "D'2", "A", 10000, 900);
    ScriptedResponder r;
    auto& w = f.open();
    pickFirstByLookUp(r, w, 0, "CAESAREAN");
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

TEST(ComputationWindow, DoctorsMenuTagsRowsAndRefusesASecondPhysicianFirst) {
    CaseRateWindowFixture f;
    addDoctor(f.db(), "D1", "", 5000, 0);
    addDoctor(f.db(), "D'2", "P", 3000, 1000);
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
    closeQuietly(w);
}

// A doctor's fee typed in the doctors' grid shows as every amount of the program: "4500" as 4500.00.
TEST(ComputationWindow, ATypedDoctorsFeeShowsAsEveryAmount) {
    CaseRateWindowFixture f;
    addDoctor(f.db(), "D1", "P", 5000, 0);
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
    closeQuietly(w);
}

TEST(ComputationWindow, AtFENQATTheDoctorsMenuCombinesTheFeesWithTheirCents) {
    CaseRateWindowFixture f;
    f.context().settings.SiteCode = "FENQAT";
    addDoctor(f.db(), "D1", "C", 500, 300.55);
    ScriptedResponder r;
    auto& w = f.open();
    w.popupMenu = [](QMenu&, const QPoint&) {};  // closed without a choice
    w.geDoctor->setRow(1);
    for (int i = 0; i < 2; ++i) {  // repeating it does not add the fee twice
        emit w.geDoctor->MouseClick(2, 1, 1);
        EXPECT_EQ(w.geDoctor->TextMatrix(1, 5), "500");
        EXPECT_EQ(w.geDoctor->TextMatrix(1, 2), "800.55");
    }
    closeQuietly(w);
}

TEST(ComputationWindow, MemberTypesAndDoctorsComeFromTheHospitalSystem) {
    CaseRateWindowFixture f;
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
    closeQuietly(w);
}

TEST(OutPatientWindow, DoctorsAreFoundByCodeTaggedAndCappedByTheRuvAndPcf) {
    OutPatientCaseRateFixture f;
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

// At GWA the save clears the doctors the clerk took off the grid; one whose fee was paid stays on
// the claim with his payment, and the clerk is told before the window closes.
TEST(OutPatientWindow, AtGwaAPaidDoctorTakenOffStaysAndTheClerkIsTold) {
    OutPatientCaseRateFixture f;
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

// Where the hospital splits its case rates, each doctor's split row carries the total of the
// insurer's fees the save stores, whether or not the clerk touched the fee grid since the window
// opened; saved again untouched, the rows stay as they were.
TEST(ComputationWindow, TheSplitFeeRowsCarryTheTotalOfTheInsurersFeesSaved) {
    CaseRateWindowFixture f;
    auto& s = f.context().settings;
    s.isAllowSlashing = true;
    s.SlashingForm = "1";
    s.isallowSplitCaserate = true;
    addDoctor(f.db(), "DR1", "P", 5000, 1234.56);
    addDoctor(f.db(), "DR2", "S", 3000, 765.44);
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
