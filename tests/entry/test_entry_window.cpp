#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QTest>

#include "EntryFixture.h"
#include "entry/acr/BarcodeLabel.h"
#include "entry/acr/EntryLinks.h"
#include "entry/acr/frmEntryACR.h"
#include "platform/db/Connection.h"
#include "platform/ui/EntryGrid.h"
#include "shared/HospitalComponents.h"
#include "support/Screenshot.h"

using entry::frmEntryACR;

namespace {

struct Form2Call {
    QString idNum;
    int formType = 0;
    bool hideDoctor = false;
};

class EntryWindowTest : public EntryFixture {
  protected:
    std::vector<Form2Call> printed;
    void SetUp() override {
        entry::links::setForm2Printer([this](const QString& id, int type, bool hide) {
            printed.push_back({id, type, hide});
        });
    }
    void TearDown() override {
        entry::links::setForm2Printer({});
        entry::links::setSupervisorCheck({});
    }
    QString one(const QString& sql, const db::Params& params = {}) {
        const db::Recordset rs = db().query(sql, params);
        return rs.isEmpty() ? QStringLiteral("<none>") : rs.at(0, 0).toText();
    }
};

TEST_F(EntryWindowTest, ANewInPatientClaimIsStartedFromTheAdmissionAndSavedAsTyped) {
    auto w = open("1001");
    EXPECT_EQ(w->txtPatInfo[2]->text(), "SANTOS");
    EXPECT_EQ(w->txtPatInfo[6]->text(), "LAGUNA");  // the province replaces the zip code's town
    EXPECT_EQ(w->txtMemNumber->text(), "01-0512345678");
    EXPECT_EQ(w->txtMember[5]->text(), "DOCTOR'S SUPPLY INC.");
    EXPECT_EQ(w->txtDays->text(), "4");
    EXPECT_TRUE(w->optPatFemale->isChecked());
    EXPECT_TRUE(w->optCase[0]->isChecked());  // never computed: case A
    EXPECT_TRUE(w->optPTBNo->isChecked());
    EXPECT_EQ(w->txtAdmDx->text(), "FEVER");
    EXPECT_EQ(w->geDx->TextMatrix(1, 1), "PNEUMONIA");
    EXPECT_EQ(w->geDx->TextMatrix(2, 1), "HYPERTENSION");
    EXPECT_EQ(w->geDx->Rows(), 6);
    // The billed doctors, as physicians 1 and 2, with the services of their stay.
    EXPECT_EQ(w->geDoctors->TextMatrix(1, 1), "D1");
    EXPECT_EQ(w->geDoctors->TextMatrix(1, 2), "REYES, JOSE");
    EXPECT_EQ(w->geDoctors->TextMatrix(1, 6), "DAILY VISIT 03/01/2024-03/05/2024");
    EXPECT_EQ(w->geDoctors->TextMatrix(5, 1), "D2");
    EXPECT_EQ(w->geDoctors->TextMatrix(5, 6), "03/01/2024-03/05/2024");
    EXPECT_FALSE(w->geCharges->LockRow(1));
    EXPECT_TRUE(w->geCharges->LockRow(6));

    // The clerk's texts, apostrophes included, and amounts with separators.
    w->txtPatInfo[2]->setText("O'BRIEN");
    w->txtFooter->setText("PATIENT'S COPY \"A\"");
    w->geCharges->setTextMatrix(2, 1, "1000");
    w->geCharges->setTextMatrix(2, 2, "400");
    w->geCharges->setTextMatrix(2, 3, "600");
    w->txtTotalDrugs->setText("1,250.50");
    w->txtTotalLab->setText("0");
    w->optDisposition[5]->setChecked(true);
    w->txtReferringHCI->setText("ST. LUKE'S");
    w->geDoctors->setTextMatrix(1, 7, "03/02/2024");
    w->geDx->setTextMatrix(1, 5, "03/02/2024");
    w->geDx->setTextMatrix(1, 7, "X");
    w->cmbpackage[0]->setCurrentIndex(1);
    w->cmbpackage_Click(0);
    w->cmdSave_Click();
    EXPECT_TRUE(w->blnEntrySaved);
    EXPECT_EQ(w->result(), QDialog::Accepted);

    EXPECT_EQ(one("SELECT LastName FROM Medicare.tbMedPatient WHERE IDNum = '1001'"), "O'BRIEN");
    EXPECT_EQ(one("SELECT FooterRemarks FROM Medicare.tbMedFooterRemarks"), "PATIENT'S COPY \"A\"");
    EXPECT_EQ(one("SELECT NameOfReferralHCI FROM Medicare.tbMedConfinementInfo"), "ST. LUKE'S");
    EXPECT_EQ(one("SELECT Laterality FROM Medicare.tbMedDiagnosis WHERE DiagID = '1'"), "R");
    EXPECT_EQ(one("SELECT DateOfOperation FROM Medicare.tbMedDiagnosis WHERE DiagID = '1'"), "03/02/2024");
    // Before the first computation the packages and purchases wait in the entry's own row.
    EXPECT_EQ(one("SELECT count(*) FROM Medicare.tbMedActual"), "0");
    EXPECT_EQ(one("SELECT PackageID FROM Medicare.tbMedClaimEntry"), "12");
    EXPECT_EQ(one("SELECT DrugsOutside FROM Medicare.tbMedClaimEntry"), "1250.5");
    EXPECT_EQ(one("SELECT CaseType FROM Medicare.tbMedClaimEntry"), "O");

    // Opening it again shows what was stored.
    auto again = open("1001");
    EXPECT_EQ(again->txtPatInfo[2]->text(), "O'BRIEN");
    EXPECT_EQ(again->txtFooter->text(), "PATIENT'S COPY \"A\"");
    EXPECT_EQ(again->geCharges->TextMatrix(2, 3), "600.00");
    EXPECT_EQ(again->geCharges->TextMatrix(6, 1), "1000.00");
    EXPECT_EQ(again->txtTotalDrugs->text(), "1250.5");
    EXPECT_EQ(again->cmbPackageID[0]->currentText(), "12");
    EXPECT_TRUE(again->optDisposition[5]->isChecked());
    EXPECT_EQ(again->txtReferringHCI->text(), "ST. LUKE'S");
    EXPECT_EQ(again->geDx->TextMatrix(1, 7), "X");
    EXPECT_EQ(again->geDoctors->TextMatrix(1, 7), "03/02/2024");
    EXPECT_EQ(again->geDoctors->TextMatrix(5, 1), "D2");
    for (int tab = 0; tab < 5; ++tab) {
        again->stMed->setCurrentIndex(tab);
        testing_support::saveScreenshot(*again, QStringLiteral("frmEntryACR-tab%1").arg(tab + 1));
    }
}

TEST_F(EntryWindowTest, DaysMustBeAWholeNumberBeforeSaving) {
    for (const char* days : {"", ".", "99999"}) {
        auto w = open("1001");
        w->txtDays->setText(QLatin1String(days));
        responder_.expectMessage("Unable to save. Please check (Confinement Days)!", ui::Answer::Ok,
                                 "MESSAGE");
        w->cmdSave_Click();
        EXPECT_FALSE(w->blnEntrySaved) << days;
        EXPECT_EQ(one("SELECT count(*) FROM Medicare.tbMedPatient"), "0") << days;
    }
}

TEST_F(EntryWindowTest, AFailingStepStoresNothingAndKeepsTheWindowOpen) {
    auto w = open("1001");
    // The same doctor as physician and surgeon would overwrite one of the two rows.
    w->geDoctors->setTextMatrix(2, 1, "D1");
    w->geDoctors->setTextMatrix(7, 7, "someday");
    responder_.expectMessage("Date Performed of Cardiologist 2", ui::Answer::Ok, "MESSAGE");
    w->cmdSave_Click();
    w->geDoctors->setTextMatrix(7, 7, "");
    responder_.expectMessage("Doctor D1 is entered more than once", ui::Answer::Ok, "MESSAGE");
    w->cmdSave_Click();
    EXPECT_FALSE(w->blnEntrySaved);
    EXPECT_EQ(one("SELECT count(*) FROM Medicare.tbMedPatient"), "0");
    EXPECT_EQ(one("SELECT count(*) FROM Medicare.tbMedDoctors"), "0");
    EXPECT_EQ(one("SELECT count(*) FROM Medicare.tbMedFooterRemarks"), "0");
    EXPECT_TRUE(w->lblStatus->text().isEmpty());
}

TEST_F(EntryWindowTest, PrintSavesThenHandsTheClaimToFormTwo) {
    auto w = open("1001");
    w->txtDays->clear();  // printing has no days check and stores no days
    w->cmdPrint_Click();
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].idNum, "1001");
    EXPECT_EQ(printed[0].formType, 3);
    EXPECT_TRUE(printed[0].hideDoctor);
    EXPECT_TRUE(w->blnEntrySaved);
    EXPECT_EQ(one("SELECT LastName FROM Medicare.tbMedPatient WHERE IDNum = '1001'"), "SANTOS");
    QSettings settings("VANTIR", "VANTIR");
    EXPECT_EQ(settings.value("MEDICARE/printTrackingNumberForm2").toString(), "1");

    // With validation required and not given, nothing is saved or printed.
    entry::links::setSupervisorCheck([](const QString& remarks) { return remarks != "Print CF2"; });
    auto other = open("2001B");
    other->cmdPrint_Click();
    EXPECT_EQ(printed.size(), 1u);
    EXPECT_FALSE(other->blnEntrySaved);
    EXPECT_EQ(one("SELECT count(*) FROM Medicare.tbMedPatient WHERE IDNum = '2001B'"), "0");
}

TEST_F(EntryWindowTest, AHemodialysisVisitAndAnUnknownNumber) {
    auto w = open("2001B");
    EXPECT_EQ(w->geDx->TextMatrix(1, 1), "ESRD ON HD");
    EXPECT_EQ(w->geDx->TextMatrix(1, 2), "N-18.0");
    EXPECT_EQ(w->txtAdmDx->text(), "ESRD ON HD");
    EXPECT_TRUE(w->geCharges->LockRow(1));  // no room and board for a visit
    EXPECT_FALSE(w->fraCondition->isEnabled());
    EXPECT_EQ(w->txtMemNumber->text(), "");

    responder_.expectMessage("No admission, out-patient visit or claim has the number \"9999\"");
    auto unknown = open("9999");
    unknown->txtDays->setText("1");
    responder_.expectMessage("nothing was saved");
    unknown->cmdSave_Click();
    EXPECT_EQ(one("SELECT count(*) FROM Medicare.tbMedPatient"), "0");
}

TEST_F(EntryWindowTest, ETrackingNumberIsStoredAndShownOrTheOldOneKept) {
    context().settings.ActivatePhase1_2 = true;
    context().settings.HospitalCode = "H0042";
    db().execute(
        "INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, TrackingNumber) VALUES ('1001', 'H1', 'OLD1')");
    auto w = open("1001");
    EXPECT_TRUE(w->cmdPrintClaim->isHidden());
    EXPECT_FALSE(w->cmdChkMDR->isHidden());
    EXPECT_EQ(w->BarCode->value(), "OLD1");
    w->txtMemNumber->setText("");
    responder_.expectMessage("No tracking number was received");
    w->cmdChkMDR_Click();
    EXPECT_EQ(one("SELECT TrackingNumber FROM Medicare.tbMedPatient"), "OLD1");
    EXPECT_FALSE(w->cmdChkMDR->isHidden());
    w->txtMemNumber->setText("01-0512345678");
    w->cmdChkMDR_Click();
    EXPECT_EQ(one("SELECT TrackingNumber FROM Medicare.tbMedPatient"), "H0042010512345678");
    EXPECT_EQ(w->BarCode->value(), "H0042010512345678");
    EXPECT_TRUE(w->cmdChkMDR->isHidden());
    EXPECT_FALSE(w->cmdPrintClaim->isHidden());
    w->stMed->setCurrentIndex(0);
    testing_support::saveScreenshot(*w, QStringLiteral("frmEntryACR-eclaims"));
}

TEST_F(EntryWindowTest, TheChargesGridRecomputesOnceForTheClerksChange) {
    context().settings.isAllowEntryAutomaticCompute = true;
    auto w = open("1001");
    w->show();
    w->stMed->setCurrentIndex(2);
    ui::EntryGrid& g = *w->geCharges;
    g.setTextMatrix(2, 1, "1000");
    g.setTextMatrix(2, 2, "400");
    g.setTextMatrix(5, 1, "300");
    int runs = 0;
    QObject::connect(&g, &ui::EntryGrid::ValueChanged, [&] { ++runs; });
    g.setRow(2);
    g.setCol(2);
    g.setFocus();
    QTest::keyClicks(&g, "4");
    QTest::keyClicks(g.findChild<QLineEdit*>("entryGridEditor"), "50");
    QTest::keyClick(g.findChild<QLineEdit*>("entryGridEditor"), Qt::Key_Return);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(g.TextMatrix(2, 3), "550.00");
    EXPECT_EQ(g.TextMatrix(5, 3), "");  // purchases outside never get a computed patient claim
    EXPECT_EQ(g.TextMatrix(6, 1), "1300.00");
    EXPECT_EQ(g.TextMatrix(6, 3), "550.00");
}

TEST_F(EntryWindowTest, StoredDiagnosesBeyondTheGridMakeItGrowAndTheDoctorFeeIsCapped) {
    hospital::ClaimRecord& claim = shared::ClaimRecord();
    claim.Load("1001");
    claim.HospNum = "H1";
    claim.AdmissionDate = QDateTime(QDate(2024, 3, 1), QTime(8, 30));
    claim.DischargeDate = "03/05/2024 14:00:00";
    for (int k = 1; k <= 33; ++k) claim.Diagnoses.Items.Add(k, QStringLiteral("DX %1").arg(k), QString());
    claim.Save();
    auto w = open("1001");
    EXPECT_EQ(w->geDx->Rows(), 34);
    EXPECT_EQ(w->geDx->TextMatrix(33, 1), "DX 33");
    EXPECT_EQ(w->geDx->TextMatrix(33, 0), "33");

    // Case B, four days: 600 a day, at most 3600.
    w->optCase[1]->setChecked(true);
    ui::EntryGrid& g = *w->geDoctors;
    g.setTextMatrix(2, 3, "9000");
    g.setRow(2);
    g.setCol(3);
    int enter = 13;
    emit g.KeyPressed(enter);
    EXPECT_EQ(g.TextMatrix(2, 4), "2400.00");
    g.setCol(4);
    emit g.KeyPressed(enter);
    EXPECT_EQ(g.TextMatrix(2, 5), "6600.00");
}

}  // namespace
