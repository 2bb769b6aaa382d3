#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "EntryFixture.h"
#include "entry/acr/frmEntryACR.h"
#include "entry/common/BarcodeLabel.h"
#include "entry/common/EntryLinks.h"
#include "entry/first/frmOldEntry.h"
#include "entry/second/frmEntry.h"
#include "platform/db/Connection.h"
#include "platform/ui/EntryGrid.h"
#include "shared/BillingLookups.h"
#include "shared/HospitalComponents.h"
#include "support/Screenshot.h"

using entry::frmEntryACR;

namespace {

class EntryWindowTest : public EntryFixture {
  protected:
    // Openers of claim 1001 in the entry window of each generation: case rate, second, first.
    std::vector<std::function<std::unique_ptr<entry::EntryWindow>()>> everyGeneration(
        const QString& id = QStringLiteral("1001")) {
        return {[this, id] { return std::unique_ptr<entry::EntryWindow>(open(id)); },
                [this, id] { return std::unique_ptr<entry::EntryWindow>(openSecond(id)); },
                [this, id] { return std::unique_ptr<entry::EntryWindow>(openFirst(id)); }};
    }
    // Claim 1001 entered afresh through the window `open` gives, D1 its one doctor.
    void savedWithOneDoctor(const std::function<std::unique_ptr<entry::EntryWindow>()>& open) {
        db().execute("DELETE FROM Medicare.tbMedDoctors");
        auto w = open();
        for (int r = 1; r < w->geDoctors->Rows(); ++r) w->geDoctors->setTextMatrix(r, 1, "");
        w->geDoctors->setTextMatrix(1, 1, "D1");
        w->cmdSave_Click();
        ASSERT_TRUE(w->blnEntrySaved);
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
    expectEveryTabShownWhole(*again, QStringLiteral("frmEntryACR"));
}

namespace {

// Picks, in a case rate's list, the entry it shows under that name, as the clerk's click does.
void pickShown(entry::frmEntryACR& w, int slot, const QString& name) {
    QComboBox* list = w.cmbpackage[slot];
    const int at = list->findText(name);
    ASSERT_GE(at, 0) << name.toStdString() << " is not shown";
    list->setCurrentIndex(at);
    emit list->activated(at);
}

}  // namespace

// Each case rate's list offers "NONE" (the catalogue's empty package, whatever it says of itself),
// neither list takes the package the other holds, in either order, and the save refuses a claim
// holding one package twice, or a second without a first, with words, before storing anything.
TEST_F(EntryWindowTest, OnePackageIsNeverBothCaseRatesAndEachListOffersNone) {
    db().execute("UPDATE Medicare.tbMedPackage SET isACR = 0 WHERE PackageID = 1");
    auto w = open("1001");
    w->txtDays->setText("5");
    for (int slot = 0; slot < 2; ++slot) EXPECT_GE(w->cmbpackage[slot]->findText("NONE"), 0) << slot;
    pickShown(*w, 0, "PNEUMONIA I");
    responder_.expectMessage("Already pick as first Case Rate!");
    pickShown(*w, 1, "PNEUMONIA I");
    EXPECT_EQ(w->cmbpackage[1]->currentText(), "");
    pickShown(*w, 1, "HEMODIALYSIS");
    responder_.expectMessage("Already pick as second Case Rate!");
    pickShown(*w, 0, "HEMODIALYSIS");
    EXPECT_EQ(w->cmbpackage[0]->currentText(), "PNEUMONIA I");
    EXPECT_EQ(w->cmbPackageID[0]->currentText(), "12");
    EXPECT_TRUE(responder_.allAnswered());

    // The first taken off with the second standing: refused, nothing stored.
    pickShown(*w, 0, "NONE");
    responder_.expectMessage("HEMODIALYSIS as its 2nd Case Rate without a 1st Case Rate");
    w->cmdSave_Click();
    EXPECT_FALSE(w->blnEntrySaved);
    EXPECT_TRUE(responder_.allAnswered());
    EXPECT_EQ(one("SELECT count(*) FROM Medicare.tbMedClaimEntry"), "0");
    EXPECT_EQ(one("SELECT count(*) FROM Medicare.tbMedPatient WHERE IDNum = '1001'"), "0");
    pickShown(*w, 1, "NONE");
    w->cmdSave_Click();
    ASSERT_TRUE(w->blnEntrySaved);
    EXPECT_EQ(one("SELECT PackageID || '/' || PackageIDSecondary FROM Medicare.tbMedClaimEntry"), "1/1");
}

// A claim an earlier release stored with one package as both case rates opens as stored, and its
// save is refused until the clerk takes one off.
TEST_F(EntryWindowTest, AClaimStoredWithOnePackageTwiceIsNotSavedUntilOneIsTakenOff) {
    db().execute(
        "INSERT INTO Medicare.tbMedClaimEntry (IDNum, PackageID, PackageIDSecondary) VALUES ('1001', 12, "
        "12)");
    auto w = open("1001");
    w->txtDays->setText("5");
    EXPECT_EQ(w->cmbPackageID[0]->currentText(), "12");
    EXPECT_EQ(w->cmbPackageID[1]->currentText(), "12");
    responder_.expectMessage("both PNEUMONIA I: one illness is claimed once");
    w->cmdSave_Click();
    EXPECT_FALSE(w->blnEntrySaved);
    EXPECT_TRUE(responder_.allAnswered());
    EXPECT_EQ(one("SELECT count(*) FROM Medicare.tbMedPatient WHERE IDNum = '1001'"), "0");
    pickShown(*w, 1, "NONE");
    w->cmdSave_Click();
    ASSERT_TRUE(w->blnEntrySaved);
    EXPECT_EQ(one("SELECT PackageID || '/' || PackageIDSecondary FROM Medicare.tbMedClaimEntry"), "12/1");
}

// At HOBEX the charges' last row names the benefit package of a claim holding a case rate, and
// only of such a claim: a claim without one (its slot shows nothing) totals; a case rate the catalogue has
// since retired is still the claim's, shown by its id and kept by the save.
TEST_F(EntryWindowTest, AtHobexTheLastRowNamesTheBenefitPackageOfAClaimWithACaseRate) {
    context().settings.SiteCode = "HOBEX";
    db().execute("UPDATE Medicare.tbMedPackage SET isACR = 0 WHERE PackageID = 1");
    {
        auto w = open("1001");
        EXPECT_EQ(w->cmbPackageID[0]->currentText(), "");
        EXPECT_EQ(w->geCharges->TextMatrix(6, 0), "TOTAL");
        w->txtDays->setText("5");
        w->cmbpackage[0]->setCurrentIndex(w->cmbpackage[0]->findText("PNEUMONIA I"));
        w->cmbpackage_Click(0);
        w->cmdSave_Click();
        ASSERT_TRUE(w->blnEntrySaved);
    }
    db().execute("UPDATE Medicare.tbMedPackage SET Status = 0 WHERE PackageID = 12");
    auto w = open("1001");
    EXPECT_EQ(w->cmbPackageID[0]->currentText(), "12");
    EXPECT_LT(w->cmbpackage[0]->findText("PNEUMONIA I"), 0);
    EXPECT_EQ(w->geCharges->TextMatrix(6, 0), "Benefit Package");
    w->cmdSave_Click();
    ASSERT_TRUE(w->blnEntrySaved);
    EXPECT_EQ(one("SELECT PackageID FROM Medicare.tbMedClaimEntry"), "12");
}

TEST_F(EntryWindowTest, DaysMustBeAWholeNumberBeforeSaving) {
    // Blank days are always refused; other text only where the days are stored.
    const struct {
        const char* days;
        bool editable;
        bool refused;
    } cases[] = {{"", false, true},     {"", true, true},    {".", true, true},
                 {"99999", true, true}, {"2.5", true, true}, {"2.5", false, false}};
    for (const auto& k : cases) {
        context().settings.IsAllowEditPatientDays = k.editable;
        db().execute("DELETE FROM Medicare.tbMedPatient");
        auto w = open("1001");
        w->txtDays->setText(QLatin1String(k.days));
        if (k.refused)
            responder_.expectMessage("Unable to save. Please check (Confinement Days)!", ui::Answer::Ok,
                                     "MESSAGE");
        w->cmdSave_Click();
        EXPECT_EQ(w->blnEntrySaved, !k.refused) << k.days << k.editable;
        EXPECT_EQ(one("SELECT count(*) FROM Medicare.tbMedPatient"), k.refused ? "0" : "1") << k.days;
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

// The window reads the hospital's settings again as it opens; a reading that fails is told to the
// clerk, not thrown out of the window.
// A read failing while the window opens (the settings first, the claim's bill later) is told and
// the window closed, never let out of the window's show.
TEST_F(EntryWindowTest, AReadingThatFailsAtTheOpeningIsTold) {
    for (const char* table : {"Medicare.tbMedHospital", "Medicare.tbMedActual"}) {
        SCOPED_TRACE(table);
        const QString name = QString::fromLatin1(table);
        const QString bare = name.section('.', 1);
        context().settingsAsRead = context().settings;  // start-up's reading
        db().execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2Away").arg(name, bare));
        responder_.expectMessage(bare, ui::Answer::Ok, "ERROR");
        auto w = open("1001");
        EXPECT_TRUE(responder_.allAnswered());
        db().execute(QStringLiteral("ALTER TABLE %1Away RENAME TO %2").arg(name, bare));
    }
}

TEST_F(EntryWindowTest, PrintSavesThenHandsTheClaimToFormTwo) {
    auto w = open("1001");
    // The print stores the claim first, so it checks the stay as Save does: refused, it stores
    // and prints nothing.
    w->txtDays->clear();
    responder_.expectMessage("Unable to save. Please check (Confinement Days)!");
    w->cmdPrint_Click();
    EXPECT_TRUE(printed.empty());
    EXPECT_FALSE(w->blnEntrySaved);
    EXPECT_EQ(one("SELECT count(*) FROM Medicare.tbMedPatient"), "0");
    w->txtDays->setText("4");
    w->cmdPrint_Click();
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].idNum, "1001");
    EXPECT_EQ(printed[0].formType, 3);
    EXPECT_TRUE(printed[0].hideDoctor);
    EXPECT_TRUE(w->blnEntrySaved);
    EXPECT_EQ(one("SELECT LastName FROM Medicare.tbMedPatient WHERE IDNum = '1001'"), "SANTOS");
    QSettings settings("VANTIR", "VANTIR");
    EXPECT_EQ(settings.value("MEDICARE/printTrackingNumberForm2").toString(), "1");
    // Kept in the test run's own folder, never in the settings of whoever runs the tests.
    EXPECT_TRUE(settings.fileName().startsWith(qEnvironmentVariable("XDG_CONFIG_HOME") + "/"));
    EXPECT_FALSE(settings.fileName().startsWith(QDir::homePath() + "/.config/"));

    // With validation required and not given, nothing is saved or printed.
    entry::links::setSupervisorCheck([](const QString& remarks) { return remarks != "Print CF2"; });
    auto other = open("2001B");
    other->txtDays->setText("0");  // the entries pass, so the supervisor is asked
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
    responder_.expectMessage("Nothing was saved");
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

    // A claim never saved cannot keep a number yet; the clerk is told so.
    auto visit = open("2001B");
    visit->txtMemNumber->setText("1234");
    visit->txtDays->setText("0");
    responder_.expectMessage("please save the claim first");
    visit->cmdChkMDR_Click();
    EXPECT_FALSE(visit->cmdChkMDR->isHidden());
    EXPECT_EQ(visit->BarCode->value(), "");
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

// What the clerk types into an amount or a date cell shows, once Enter is pressed, as the save
// reads and stores it; the stored fees come back in the same form.
TEST_F(EntryWindowTest, TypedAndStoredAmountsAndDatesShowAsTheyAreStored) {
    context().settings.IsAllowShowPerformedDate = true;
    auto w = open("1001");
    w->show();
    struct Case {
        int tab;
        ui::EntryGrid* grid;
        int row, col;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {2, w->geCharges, 2, 1, "1,500", "1500.00"},  // thousands grouped
        {2, w->geCharges, 3, 1, "12,3", "12.00"},     // not a grouping: the amount read stops there
        {2, w->geCharges, 2, 2, "250.5", "250.50"},   // within its charge: one above it is held to it
        {2, w->geCharges, 4, 1, "-", "0.00"},
        {3, w->geDoctors, 1, 3, "1770.5", "1770.50"},
        {3, w->geDoctors, 1, 4, "708.2", "708.20"},
        {3, w->geDoctors, 1, 7, "3/2/2024", "03/02/2024"},
        {3, w->geDoctors, 5, 7, "2024-03-04", "03/04/2024"},
        {3, w->geDoctors, 5, 3, "1,250", "1250.00"},
    };
    for (const Case& c : cases) {
        w->stMed->setCurrentIndex(c.tab);
        ui::EntryGrid& g = *c.grid;
        g.setRow(c.row);
        g.setCol(c.col);
        g.setFocus();
        const QString typed = QString::fromLatin1(c.typed);
        QTest::keyClicks(&g, typed.left(1));
        auto* editor = g.findChild<QLineEdit*>("entryGridEditor");
        QTest::keyClicks(editor, typed.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_EQ(g.TextMatrix(c.row, c.col), c.shown) << c.typed;
    }
    // A physician and a cardiologist without a date.
    w->geDoctors->setTextMatrix(9, 1, "D3");
    w->geDoctors->setTextMatrix(3, 1, "D4");
    // The amounts worked out from them, and the totals, are in the same form.
    EXPECT_EQ(w->geDoctors->TextMatrix(1, 5), "1062.30");
    EXPECT_EQ(w->geCharges->TextMatrix(6, 1), "1512.00");
    w->cmdSave_Click();
    ASSERT_TRUE(w->blnEntrySaved);
    // Stored as the cells read: what is stored keeps its own form.
    EXPECT_EQ(one("SELECT ActualPF FROM Medicare.tbMedDoctors WHERE DocCode = 'D1'"), "1770.5");
    EXPECT_EQ(one("SELECT PatientPF FROM Medicare.tbMedDoctors WHERE DocCode = 'D1'"), "1062.3");

    auto again = open("1001");
    const struct {
        int row, col;
        const char* shown;
    } stored[] = {
        {1, 3, "1770.50"},    {1, 4, "708.20"}, {1, 5, "1062.30"}, {1, 7, "03/02/2024"}, {5, 3, "1250.00"},
        {5, 7, "03/04/2024"}, {9, 1, "D3"},     {9, 7, ""},        {3, 1, "D4"},         {3, 7, ""}};
    for (const auto& s : stored)
        EXPECT_EQ(again->geDoctors->TextMatrix(s.row, s.col), s.shown) << s.row << "," << s.col;
    EXPECT_EQ(again->geCharges->TextMatrix(2, 1), "1500.00");
    EXPECT_EQ(again->geCharges->TextMatrix(2, 2), "250.50");
    // The date column shown, the doctor grid still shows every column.
    expectEveryTabShownWhole(*again, QStringLiteral("frmEntryACR-dates"));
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

namespace {

TEST_F(EntryWindowTest, MemberAndEmployerLookUps) {
    auto w = open("1001");
    w->show();
    // Not found, patient not the member: the member's name and address go; first name stays.
    w->optRel[1]->setChecked(true);
    w->txtMemNumber->setText("NOBODY");
    QTest::keyClick(w->txtMemNumber, Qt::Key_Return);
    EXPECT_EQ(w->txtMember[0]->text(), "");
    EXPECT_EQ(w->txtMember[3]->text(), "");
    EXPECT_EQ(w->txtMember[7]->text(), "MARIA");
    // Self copies the patient into the empty member boxes.
    w->optRel[0]->setChecked(true);
    EXPECT_EQ(w->txtMember[0]->text(), "SANTOS");
    EXPECT_EQ(w->txtMember[4]->text(), "CALAMBA");  // the copied zip code looked its town up first
    // Found: every member and employer box.
    w->txtMemNumber->setText("01-0512345678");
    QTest::keyClick(w->txtMemNumber, Qt::Key_Return);
    EXPECT_EQ(w->txtMember[4]->text(), "CALAMBA");
    EXPECT_EQ(w->txtEmplrNumber->text(), "E-9");
    EXPECT_TRUE(w->blnEmployerNumberFocus);
    w->txtEmplrNumber->setText("E-404");
    QTest::keyClick(w->txtEmplrNumber, Qt::Key_Return);
    EXPECT_EQ(w->txtMember[5]->text(), "");
    EXPECT_EQ(w->txtMember[6]->text(), "");
    // Typed member numbers and names are upper case; the member's zip code takes digits only.
    w->txtMember[0]->clear();
    QTest::keyClicks(w->txtMember[0], "o'brien");
    EXPECT_EQ(w->txtMember[0]->text(), "O'BRIEN");
    w->txtMember[3]->clear();
    QTest::keyClicks(w->txtMember[3], "4a0b27");
    EXPECT_EQ(w->txtMember[3]->text(), "4027");
    EXPECT_EQ(w->txtMember[4]->text(), "CALAMBA");
}

TEST_F(EntryWindowTest, DiagnosisCodesAndLaterality) {
    db().execute(
        "INSERT INTO Medicare.tbMed_MedicalCaseRates (ICDCode, Description) VALUES ('J45.9', 'ASTHMA, "
        "UNSPECIFIED')");
    auto w = open("1001");
    w->show();
    w->stMed->setCurrentIndex(1);
    ui::EntryGrid& g = *w->geDx;
    g.setRow(3);
    g.setCol(2);
    g.setFocus();
    QTest::keyClicks(&g, "j");
    QTest::keyClicks(g.findChild<QLineEdit*>("entryGridEditor"), "45.9 ");
    QTest::keyClick(g.findChild<QLineEdit*>("entryGridEditor"), Qt::Key_Return);
    EXPECT_EQ(g.TextMatrix(3, 1), "ASTHMA, UNSPECIFIED");
    EXPECT_EQ(g.TextMatrix(3, 2), "J45.9");
    // An unknown code changes nothing; a row with a text is never touched.
    g.setTextMatrix(4, 2, "ZZZ");
    g.setRow(4);
    int enter = 13;
    emit g.KeyPressed(enter);
    EXPECT_EQ(g.TextMatrix(4, 1), "");

    auto click = [&g](int row, int col) {
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {},
                          g.visualRect(g.model()->index(row, col)).center());
    };
    click(1, 6);
    EXPECT_EQ(g.TextMatrix(1, 6), "X");
    click(1, 7);
    EXPECT_EQ(g.TextMatrix(1, 6), "");
    EXPECT_EQ(g.TextMatrix(1, 7), "X");
    click(1, 8);
    click(1, 8);  // the same cell again takes the mark off
    EXPECT_EQ(g.TextMatrix(1, 6) + g.TextMatrix(1, 7) + g.TextMatrix(1, 8), "");
}

TEST_F(EntryWindowTest, DoctorCodesAreLookedUpOrPicked) {
    auto w = open("2001B");
    w->show();
    w->stMed->setCurrentIndex(3);
    ui::EntryGrid& g = *w->geDoctors;
    g.setRow(2);
    g.setCol(1);
    g.setFocus();
    // An unknown code opens the doctor list with it; the pick fills the row.
    responder_.expectModal("PhysicianRoster", [](QDialog& d) {
        auto* list = d.findChild<QTableWidget*>("grdList");
        auto* search = d.findChild<QLineEdit*>("txtSearch");
        EXPECT_EQ(search->text(), "CRU");
        ASSERT_EQ(list->rowCount(), 1);
        d.findChild<QPushButton*>("cmdOK")->click();
    });
    QTest::keyClicks(&g, "C");
    QTest::keyClicks(g.findChild<QLineEdit*>("entryGridEditor"), "RU");
    QTest::keyClick(g.findChild<QLineEdit*>("entryGridEditor"), Qt::Key_Return);
    EXPECT_EQ(g.TextMatrix(2, 1), "D2");
    EXPECT_EQ(g.TextMatrix(2, 2), "CRUZ, ANA");
    // The look-up after the clerk erased the code being edited empties the row.
    g.setRow(2);
    g.setCol(1);
    QTest::keyClick(&g, Qt::Key_F2);
    auto* editor = g.findChild<QLineEdit*>("entryGridEditor");
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
    g.findChild<QToolButton*>("entryGridLookup")->click();
    EXPECT_EQ(g.TextMatrix(2, 1), "");
    EXPECT_EQ(g.TextMatrix(2, 2), "");
    // On an empty row it opens the list; a cancelled list changes nothing.
    responder_.expectModal("PhysicianRoster",
                           [](QDialog& d) { d.findChild<QPushButton*>("cmdCancel")->click(); });
    g.findChild<QToolButton*>("entryGridLookup")->click();
    EXPECT_EQ(g.TextMatrix(2, 1), "");
    EXPECT_TRUE(responder_.allAnswered());
}

TEST_F(EntryWindowTest, ClosingAsksUnlessSavedAndTheFiledBoxWritesAtOnce) {
    db().execute("INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, isFiled) VALUES ('1001', 'H1', 1)");
    auto w = open("1001");
    EXPECT_TRUE(w->chkFiled->isChecked());
    w->chkFiled->setChecked(false);
    EXPECT_EQ(one("SELECT isFiled FROM Medicare.tbMedPatient"), "0");
    w->show();
    responder_.expectMessage("Are you sure to close this form?", ui::Answer::No, "Medicare");
    QTest::keyClick(w.get(), Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
    responder_.expectMessage("Are you sure to close this form?", ui::Answer::Yes, "Medicare");
    w->cmdCancel_Click();
    EXPECT_FALSE(w->isVisible());
}

}  // namespace

namespace {

TEST_F(EntryWindowTest, ADoctorWithoutAFreeRowIsLeftOutAndNamed) {
    // The ordered list holds two first surgeons: the second has no row of its own.
    db().execute(
        "INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType) VALUES ('1001', 'D3', 'S'), "
        "('1001', 'D4', 'S')");
    responder_.expectMessage("TAN, LUIS");
    auto w = open("1001");
    EXPECT_EQ(w->geDoctors->TextMatrix(2, 1), "D3");
    for (int row = 1; row <= 16; ++row) EXPECT_NE(w->geDoctors->TextMatrix(row, 1), "D4") << row;
    EXPECT_TRUE(responder_.allAnswered());
}

TEST_F(EntryWindowTest, OutsidePurchasesTakeNumbersOnly) {
    auto w = open("1001");
    w->show();
    w->stMed->setCurrentIndex(2);
    w->txtTotalDrugs->setFocus();
    w->txtTotalDrugs->setText("abc");
    responder_.expectMessage("Please enter numbers only.");
    QTest::keyClick(w->txtTotalDrugs, Qt::Key_Return);
    EXPECT_EQ(w->txtTotalDrugs->text(), "");
    EXPECT_TRUE(responder_.allAnswered());
}

}  // namespace

namespace {

// A paid doctor taken off in the entry window stays on the claim with his payment, and the
// clerk is told his name, amount and OR; an unpaid one goes. Every generation, the physicians 3
// and 4 stored apart included.
TEST_F(EntryWindowTest, APaidDoctorTakenOffStaysAndTheClerkIsTold) {
    const auto windows = everyGeneration();
    int generation = 0;
    for (const auto& window : windows) {
        SCOPED_TRACE(++generation);
        db().execute("DELETE FROM Medicare.tbMedDoctors");
        const bool apart = generation == 1;  // physician 3 in row 9 of the case-rate grid
        {
            auto w = window();
            w->geDoctors->setTextMatrix(1, 1, "D1");
            if (apart) w->geDoctors->setTextMatrix(9, 1, "D3");
            w->cmdSave_Click();
            ASSERT_TRUE(w->blnEntrySaved);
        }
        db().execute(
            "UPDATE Medicare.tbMedDoctors SET OrNumber = 'OR200', Payment = 3430 WHERE DocCode = 'D1'");
        db().execute(
            "UPDATE Medicare.tbMedDoctors SET OrNumber = 'OR201', Payment = 150 WHERE DocCode = 'D3'");
        auto w = window();
        ASSERT_EQ(w->geDoctors->TextMatrix(1, 1), "D1");
        w->geDoctors->setTextMatrix(1, 1, "");
        if (apart) w->geDoctors->setTextMatrix(9, 1, "");
        for (int r = 2; r < w->geDoctors->Rows(); ++r)
            if (!apart || r != 9) w->geDoctors->setTextMatrix(r, 1, "");
        responder_.expectMessage("a payment is recorded for them", ui::Answer::Ok, "MESSAGE");
        w->cmdSave_Click();
        ASSERT_TRUE(w->blnEntrySaved);
        ASSERT_TRUE(responder_.allAnswered());
        const QString told = responder_.messages().back().text;
        EXPECT_TRUE(told.contains("(D1): 3,430.00 paid under OR OR200")) << told.toStdString();
        EXPECT_EQ(told.contains("(D3): 150.00 paid under OR OR201"), apart) << told.toStdString();
        EXPECT_EQ(one("SELECT group_concat(DocCode || ':' || OrNumber || ':' || Payment, ' ') FROM (SELECT * "
                      "FROM Medicare.tbMedDoctors ORDER BY DocCode)"),
                  apart ? "D1:OR200:3430.0 D3:OR201:150.0" : "D1:OR200:3430.0");
    }
}

// A paid physician 3 stays in his own row through an untouched save: his payment stays and the
// clerk is not told of a doctor taken off that nobody took off.
TEST_F(EntryWindowTest, APaidDoctorLeftOnTheGridIsNotReportedTakenOff) {
    db().execute("DELETE FROM Medicare.tbMedDoctors");
    const auto window = everyGeneration().front();  // physician 3 in row 9 of the case-rate grid
    {
        auto w = window();
        w->geDoctors->setTextMatrix(1, 1, "D1");
        w->geDoctors->setTextMatrix(9, 1, "D3");
        w->cmdSave_Click();
        ASSERT_TRUE(w->blnEntrySaved);
    }
    db().execute("UPDATE Medicare.tbMedDoctors SET OrNumber = 'OR201', Payment = 150 WHERE DocCode = 'D3'");
    auto w = window();
    ASSERT_EQ(w->geDoctors->TextMatrix(9, 1), "D3");
    w->cmdSave_Click();
    ASSERT_TRUE(w->blnEntrySaved);
    for (const auto& m : responder_.messages())
        EXPECT_FALSE(m.text.contains("a payment is recorded")) << m.text.toStdString();
    EXPECT_EQ(one("SELECT DocType || ':' || OrNumber || ':' || Payment FROM Medicare.tbMedDoctors WHERE "
                  "DocCode = 'D3'"),
              "P3:OR201:150.0");
}

// A paid doctor moved to another place takes his payment with him, also between physicians 3
// and 4, stored from their own rows, and from a surgeon's row to physician 3's: the receipt's
// use stays and nobody is told of a doctor taken off. Another doctor put in a paid doctor's place
// is refused, naming him, his amount and OR, and nothing is stored. Every generation.
TEST_F(EntryWindowTest, APaidDoctorMovesWithHisPaymentAndKeepsHisPlace) {
    const auto windows = everyGeneration();
    const entry::DoctorGridLayout layouts[] = {entry::kCardiologistGrid, entry::kCardiologistGrid,
                                               entry::kThreeKindGrid};
    const char* stored =
        "SELECT group_concat(DocCode || ':' || DocType || ':' || ifnull(OrNumber, '') || ':' || "
        "ifnull(Payment, 0), ' ') FROM (SELECT * FROM Medicare.tbMedDoctors ORDER BY DocCode)";
    for (int g = 0; g < 3; ++g) {
        SCOPED_TRACE(g + 1);
        const auto row = [&](entry::DoctorKind kind, int n) { return entry::rowOfKind(kind, n, layouts[g]); };
        const int p1 = row(entry::DoctorKind::Physician, 1), s1 = row(entry::DoctorKind::Surgeon, 1);
        const int p3 = row(entry::DoctorKind::Physician, 3), p4 = row(entry::DoctorKind::Physician, 4);
        // Saves the doctors of rows p1, s1, p3 and p4 as given; answers whether the save went through.
        const auto save = [&](const char* d1, const char* d2, const char* d3, const char* d4) {
            auto w = windows[g]();
            for (int r = 1; r < w->geDoctors->Rows(); ++r) w->geDoctors->setTextMatrix(r, 1, "");
            w->geDoctors->setTextMatrix(p1, 1, d1);
            w->geDoctors->setTextMatrix(s1, 1, d2);
            w->geDoctors->setTextMatrix(p3, 1, d3);
            w->geDoctors->setTextMatrix(p4, 1, d4);
            w->cmdSave_Click();
            return w->blnEntrySaved;
        };
        db().execute("DELETE FROM Medicare.tbMedDoctors");
        ASSERT_TRUE(save("D1", "D2", "D3", ""));
        db().execute(
            "UPDATE Medicare.tbMedDoctors SET OrNumber = 'OR200', Payment = 3430 WHERE DocCode = 'D2'");
        db().execute(
            "UPDATE Medicare.tbMedDoctors SET OrNumber = 'OR201', Payment = 150 WHERE DocCode = 'D3'");

        ASSERT_TRUE(save("D1", "", "D2", "D3"));  // the surgeon to physician 3, physician 3 to 4
        EXPECT_EQ(one(stored), "D1:P::0 D2:P3:OR200:3430.0 D3:P4:OR201:150.0");
        ASSERT_TRUE(save("D1", "", "D3", "D2"));  // physicians 3 and 4 change places
        EXPECT_EQ(one(stored), "D1:P::0 D2:P4:OR200:3430.0 D3:P3:OR201:150.0");
        for (const auto& m : responder_.messages())
            EXPECT_FALSE(m.text.contains("a payment is recorded")) << m.text.toStdString();
        EXPECT_DOUBLE_EQ(shared::GetORAmountUsed("OR200", QString()), 3430);

        // A paid physician 3's place, and a paid physician 1's, are not given to another doctor.
        db().execute(
            "UPDATE Medicare.tbMedDoctors SET OrNumber = 'OR202', Payment = 500 WHERE DocCode = 'D1'");
        const struct {
            const char* p1;
            const char* p3;
            const char* told;
        } refused[] = {{"D1", "D4",
                        "D4 cannot take the place of LIM, ROSA (D3): 150.00 is recorded as paid him "
                        "under OR OR201"},
                       {"D4", "D3",
                        "D4 cannot take the place of REYES, JOSE (D1): 500.00 is recorded as paid "
                        "him under OR OR202"}};
        for (const auto& k : refused) {
            responder_.expectMessage("cannot take the place of", ui::Answer::Ok, "MESSAGE");
            EXPECT_FALSE(save(k.p1, "", k.p3, "D2"));
            ASSERT_TRUE(responder_.allAnswered());
            EXPECT_TRUE(responder_.messages().back().text.contains(k.told))
                << responder_.messages().back().text.toStdString();
            EXPECT_EQ(one(stored), "D1:P:OR202:500.0 D2:P4:OR200:3430.0 D3:P3:OR201:150.0");
        }
    }
}

// The doctors' checks of the store are made before a supervisor is asked, in every generation, and
// look at every doctor stored with the claim, those the grid has no row for included: another
// doctor put in a paid doctor's place, and a cardiologist past the grid's rows (every cardiologist
// where the grid has none) or a reader entered again as physician 2. Nothing is stored.
TEST_F(EntryWindowTest, DoctorChecksOfEveryStoredDoctorRunBeforeTheSupervisor) {
    QStringList asked;
    entry::links::setSupervisorCheck([&](const QString& remarks) {
        asked << remarks;
        return true;
    });
    const auto windows = everyGeneration();
    const entry::DoctorGridLayout layouts[] = {entry::kCardiologistGrid, entry::kCardiologistGrid,
                                               entry::kThreeKindGrid};
    const char* stored =
        "SELECT group_concat(DocCode || ':' || DocType || ':' || ifnull(OrNumber, ''), ' ') FROM (SELECT * "
        "FROM Medicare.tbMedDoctors ORDER BY DocCode)";
    for (int g = 0; g < 3; ++g) {
        SCOPED_TRACE(g + 1);
        ASSERT_NO_FATAL_FAILURE(savedWithOneDoctor(windows[g]));
        db().executeScript(
            "UPDATE Medicare.tbMedDoctors SET OrNumber = 'OR200', Payment = 3430 WHERE DocCode = 'D1';"
            "INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType) VALUES ('1001', 'K1', 'C'), "
            "('1001', 'K2', 'C2'), ('1001', 'K3', 'C3'), ('1001', 'K4', 'C4'), ('1001', 'D4', 'C5'), "
            "('1001', 'D3', 'PR');");
        const QString before = one(stored);
        const int p2 = entry::rowOfKind(entry::DoctorKind::Physician, 2, layouts[g]);
        const struct {
            int row;
            const char* code;
            const char* told;
        } cases[] = {{1, "D2", "D2 cannot take the place of REYES, JOSE (D1): 3,430.00"},
                     {p2, "D4", "Doctor D4 is entered more than once"},
                     {p2, "D3", "Doctor D3 is entered more than once"}};  // a reader
        for (const auto& c : cases) {
            if (layouts[g].cardiologists) responder_.expectMessage("D4 (cardiologist 5)");  // left out
            auto w = windows[g]();
            w->geDoctors->setTextMatrix(c.row, 1, c.code);
            asked.clear();
            responder_.expectMessage(c.told, ui::Answer::Ok, "MESSAGE");
            w->cmdSave_Click();
            EXPECT_FALSE(w->blnEntrySaved) << c.code;
            EXPECT_TRUE(asked.isEmpty()) << c.code;
            ASSERT_TRUE(responder_.allAnswered());
            EXPECT_EQ(one(stored), before) << c.code;
        }
    }
}

// A claim not yet entered opens with every stored doctor placed in the grid or named, so its
// untouched save counts none of them twice, a fifth cardiologist included.
TEST_F(EntryWindowTest, AClaimNotYetEnteredSavesItsStoredCardiologistsUntouched) {
    db().executeScript(
        "DELETE FROM Medicare.tbMedDoctors;"
        "INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType) VALUES ('1001', 'D1', 'P'), "
        "('1001', 'K1', 'C'), ('1001', 'K2', 'C2'), ('1001', 'K3', 'C3'), ('1001', 'K4', 'C4'), "
        "('1001', 'D4', 'C5');");
    auto w = open("1001");
    w->cmdSave_Click();
    EXPECT_TRUE(w->blnEntrySaved);
}

// A doctor's Actual or Medicare fee below zero is refused with a message before anything is
// stored and before a supervisor is asked; one stored below zero shows as stored, so that an
// untouched save never turns it into 0. Every generation.
TEST_F(EntryWindowTest, AFeeBelowZeroIsShownAsStoredAndRefused) {
    context().settings.isAllowUserVerification = true;  // a supervisor is never asked
    const auto windows = everyGeneration();
    int generation = 0;
    for (const auto& window : windows) {
        SCOPED_TRACE(++generation);
        for (int col : {3, 4}) {
            auto w = window();
            ASSERT_EQ(w->geDoctors->TextMatrix(1, 1), "D1");
            w->geDoctors->setTextMatrix(1, col, "-500.00");
            responder_.expectMessage("fee of", ui::Answer::Ok, "MESSAGE");
            w->cmdSave_Click();
            EXPECT_FALSE(w->blnEntrySaved);
            ASSERT_TRUE(responder_.allAnswered());
            const QString told = responder_.messages().back().text;
            EXPECT_TRUE(told.contains(col == 3 ? "The Actual fee of" : "The Medicare fee of"))
                << told.toStdString();
            EXPECT_TRUE(told.contains("(\"-500.00\") is below zero")) << told.toStdString();
            EXPECT_EQ(one("SELECT count(*) FROM Medicare.tbMedPatient"), "0");
        }
    }
    // Stored below zero (by an older program): shown as stored, and the untouched save is refused.
    context().settings.isAllowUserVerification = false;
    {
        auto w = open("1001");
        w->cmdSave_Click();
        ASSERT_TRUE(w->blnEntrySaved);
    }
    db().execute("UPDATE Medicare.tbMedDoctors SET ActualPF = -250 WHERE DocCode = 'D1'");
    auto w = open("1001");
    EXPECT_EQ(w->geDoctors->TextMatrix(1, 3), "-250.00");
    responder_.expectMessage("is below zero", ui::Answer::Ok, "MESSAGE");
    w->cmdSave_Click();
    EXPECT_FALSE(w->blnEntrySaved);
    EXPECT_EQ(one("SELECT ActualPF FROM Medicare.tbMedDoctors WHERE DocCode = 'D1'"), "-250");
}

TEST_F(EntryWindowTest, ADoctorMovedToAnotherRowIsStoredInItsNewPlaceOnly) {
    auto w = open("1001");
    w->geDoctors->setTextMatrix(9, 1, "D3");
    w->cmdSave_Click();
    ASSERT_TRUE(w->blnEntrySaved);
    EXPECT_EQ(one("SELECT DocType FROM Medicare.tbMedDoctors WHERE DocCode = 'D3'"), "P3");

    auto again = open("1001");
    ASSERT_EQ(again->geDoctors->TextMatrix(9, 1), "D3");
    again->geDoctors->setTextMatrix(9, 1, "");
    again->geDoctors->setTextMatrix(1, 1, "D3");
    again->cmdSave_Click();
    ASSERT_TRUE(again->blnEntrySaved);
    EXPECT_EQ(one("SELECT DocType FROM Medicare.tbMedDoctors WHERE DocCode = 'D3'"), "P");
    EXPECT_EQ(one("SELECT count(*) FROM Medicare.tbMedDoctors WHERE DocCode = 'D1'"), "0");
}

}  // namespace

namespace {

TEST_F(EntryWindowTest, SiteFramesAndTheTransmittalCategory) {
    context().settings.SiteCode = "ZURB";
    auto zurb = open("1001");
    EXPECT_FALSE(zurb->ZURB0->isHidden());
    EXPECT_FALSE(zurb->ZURB1->isHidden());
    EXPECT_EQ(zurb->ZURB0->parentWidget(), zurb->ZURB1->parentWidget());

    context().settings.SiteCode = "QEL";
    auto w = open("1001");
    EXPECT_FALSE(w->fraTrans->isHidden());
    w->cmbType->setCurrentIndex(1);  // GSIS
    EXPECT_EQ(w->optOptions[2]->text(), "Indigent");
    EXPECT_EQ(w->fraTrans->title(), "GSIS - Transmittal Category");
    w->optOptions[2]->setChecked(true);
    w->cmdSave_Click();
    ASSERT_TRUE(w->blnEntrySaved);
    EXPECT_EQ(one("SELECT TransMemberType || '/' || MemberType FROM Medicare.tbMedPatient"), "I/2");
}

}  // namespace

namespace {

TEST_F(EntryWindowTest, TheDischargeShownForAStoredInPatientClaim) {
    // Admitted 03/01/2024 08:30.
    const struct {
        const char* site;
        const char* claimDischarge;     // stored with the claim; empty for none
        const char* hospitalDischarge;  // of the admission; empty while confined
        QDateTime shown;                // invalid: today
    } cases[] = {
        {"", "2024-03-05 14:00:00", "2024-03-05 14:00:00", QDateTime(QDate(2024, 3, 5), QTime(14, 0))},
        {"", "2024-03-04 10:00:00", "2024-03-06 09:00:00", QDateTime(QDate(2024, 3, 6), QTime(9, 0))},
        {"JALP", "2024-03-04 10:00:00", "2024-03-06 09:00:00", QDateTime(QDate(2024, 3, 4), QTime(10, 0))},
        {"", "", "2024-03-07 08:00:00", QDateTime(QDate(2024, 3, 7), QTime(8, 0))},
        // Still confined: the discharge the claim was saved with, or today when it has none that
        // can be a discharge (no date, the blank date, or one before the admission).
        {"", "2024-03-06 10:15:00", "", QDateTime(QDate(2024, 3, 6), QTime(10, 15))},
        {"", "2024-03-06 00:00:00", "", QDateTime(QDate(2024, 3, 6), QTime(0, 0))},
        {"", "", "", QDateTime()},
        {"", "1900-01-01 00:00:00", "", QDateTime()},
        {"", "2024-02-28 00:00:00", "", QDateTime()},
        {"", "not a date", "", QDateTime()},
    };
    for (const auto& k : cases) {
        context().settings.SiteCode = k.site;
        db().execute("DELETE FROM Medicare.tbMedPatient");
        db().execute("UPDATE Patient_Data.tbPatient SET DcrDate = nullif(?, '') WHERE IDNum = '1001'",
                     {QString(k.hospitalDischarge)});
        db().execute(
            "INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES "
            "('1001', 'H1', '2024-03-01 08:30:00', nullif(?, ''))",
            {QString(k.claimDischarge)});
        auto w = open("1001");
        const QDate day = k.shown.isValid() ? k.shown.date() : QDate::currentDate();
        const std::string what = std::string(k.site) + " " + k.claimDischarge + " / " + k.hospitalDischarge;
        EXPECT_EQ(w->dtpDcr->date(), day) << what;
        if (k.shown.isValid()) {
            EXPECT_EQ(w->dpDcrTime->time(), k.shown.time()) << what;
        }
        EXPECT_EQ(w->txtDays->text(), QString::number(QDate(2024, 3, 1).daysTo(day))) << what;
    }

    // Saved again, the discharge keeps the time of day it was shown with.
    context().settings.SiteCode.clear();
    db().execute("UPDATE Patient_Data.tbPatient SET DcrDate = '2024-03-06 09:00:00' WHERE IDNum = '1001'");
    db().execute("UPDATE Medicare.tbMedPatient SET DcrDate = '2024-03-04 10:00:00' WHERE IDNum = '1001'");
    auto w = open("1001");
    w->cmdSave_Click();
    ASSERT_TRUE(w->blnEntrySaved);
    EXPECT_EQ(one("SELECT DcrDate FROM Medicare.tbMedPatient WHERE IDNum = '1001'"), "2024-03-06 09:00:00");
}

}  // namespace

namespace {

TEST_F(EntryWindowTest, PrintChargesGathersTheUsersRowsForTheStatementAndClearsThemAfter) {
    db().execute(
        "INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, ItemID, Amount, Quantity, TransDate) VALUES "
        "('1001', 'LB', 'CBC', 350, 1, '2024-03-02 10:00:00')");
    auto w = open("1001");
    EXPECT_GT(chargesRowsWhileShown(*w, "frmEntryACR-print-charges"), 0);
    EXPECT_EQ(one("SELECT count(*) FROM Medicare.tbMedChargesWork WHERE UserID = 'CLERK1'"), "0");
    EXPECT_TRUE(w->lblStatus->text().isEmpty());
}

}  // namespace

namespace {

TEST_F(EntryWindowTest, MedicalRecordsDiagnosisReplacesTheTexts) {
    db().execute("UPDATE Patient_Data.tbPatientHistory SET FinalDiagnosis = 'DENGUE FEVER; ANEMIA; UTI;'");
    auto w = open("1001");
    EXPECT_TRUE(w->cmdMedDiag->isEnabled());
    w->txtAdmDx->clear();
    w->cmdMedDiag_Click();
    EXPECT_EQ(w->txtAdmDx->text(), "FEVER");
    EXPECT_EQ(w->geDx->TextMatrix(1, 1), "DENGUE FEVER");
    EXPECT_EQ(w->geDx->TextMatrix(3, 1), "UTI");
    EXPECT_EQ(w->geDx->Rows(), 6);
    auto visit = open("2001B");
    EXPECT_FALSE(visit->cmdMedDiag->isEnabled());  // no medical-records diagnosis for the visit
}

}  // namespace

// An emergency visit that runs past midnight is a stay of two dates: a new claim starts with the
// hospital's discharge date and time, and it saves and prints, new and reopened, in every
// generation; one stored with the admission's date keeps saving where the clerk cannot set the
// discharge's date and time. A same-day visit whose discharge time the clerk set before its
// admission time is still refused.
TEST_F(EntryWindowTest, AnEmergencyVisitPastMidnightSavesAndPrints) {
    db().execute(
        "INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, DcrDate, ERNum) VALUES "
        "('2002B', 'H2', '2024-03-01 22:00:00', '2024-03-02 03:00:00', 'ER-31')");
    const std::function<std::unique_ptr<entry::EntryWindow>(const QString&)> windows[] = {
        [this](const QString& id) { return std::unique_ptr<entry::EntryWindow>(open(id)); },
        [this](const QString& id) { return std::unique_ptr<entry::EntryWindow>(openSecond(id)); },
        [this](const QString& id) { return std::unique_ptr<entry::EntryWindow>(openFirst(id)); }};
    const QString discharge = "SELECT DcrDate FROM Medicare.tbMedPatient WHERE IDNum = '2002B'";
    auto saveAndPrint = [&](entry::EntryWindow& w) {
        if (w.txtDays->text().trimmed().isEmpty()) w.txtDays->setText("0");
        const std::size_t prints = printed.size();
        w.cmdSave_Click();
        EXPECT_TRUE(w.blnEntrySaved);
        w.cmdPrint_Click();
        EXPECT_EQ(printed.size(), prints + 1);
    };
    for (int g = 0; g < 3; ++g) {
        SCOPED_TRACE(g + 1);
        for (const char* table : {"tbMedPatient", "tbMedClaim", "tbMedDiagnosis", "tbMedDoctors"})
            db().execute(QStringLiteral("DELETE FROM Medicare.%1 WHERE IDNum = '2002B'").arg(table));
        {
            auto w = windows[g]("2002B");
            EXPECT_EQ(w->dtpDcr->date(), QDate(2024, 3, 2));
            EXPECT_EQ(w->dpDcrTime->time(), QTime(3, 0));
            saveAndPrint(*w);
        }
        EXPECT_TRUE(one(discharge).startsWith("2024-03-02 03:00")) << one(discharge).toStdString();
        saveAndPrint(*windows[g]("2002B"));
        // Stored with the admission's date by an earlier start of the claim.
        db().execute(
            "UPDATE Medicare.tbMedPatient SET DcrDate = '2024-03-01 03:00:00' WHERE IDNum = '2002B'");
        saveAndPrint(*windows[g]("2002B"));
        EXPECT_TRUE(responder_.allAnswered());
    }
    // At GWA the clerk sets both ends of a visit he reopens: a discharge time before the admission
    // time of the same day is refused, on save and on print, before anything is stored.
    saveAndPrint(*windows[0]("2001B"));
    const QString stored = one("SELECT DcrDate FROM Medicare.tbMedPatient WHERE IDNum = '2001B'");
    context().settings.SiteCode = QStringLiteral("GWA");
    for (const auto& window : windows) {
        auto w = window("2001B");
        w->dpDcrTime->setTime(QTime(8, 0));
        const std::size_t prints = printed.size();
        const QString told = "The discharge time 08:00 AM is before the admission time 09:00 AM";
        responder_.expectMessage(told).expectMessage(told);
        w->cmdSave_Click();
        EXPECT_FALSE(w->blnEntrySaved);
        w->cmdPrint_Click();
        EXPECT_EQ(printed.size(), prints);
        EXPECT_TRUE(responder_.allAnswered());
        EXPECT_EQ(one("SELECT DcrDate FROM Medicare.tbMedPatient WHERE IDNum = '2001B'"), stored);
    }
}

// Where the clerk sets an admission's discharge time, a time before the admission's on the same day
// is refused before anything is stored; a later time, or an earlier one on a later day, saves.
TEST_F(EntryWindowTest, AnAdmissionsDischargeTimeTypedBeforeItsAdmissionIsRefused) {
    db().execute("UPDATE Patient_Data.tbPatient SET DcrDate = '2024-03-01 14:00:00' WHERE IDNum = '1001'");
    const QString discharge = "SELECT DcrDate FROM Medicare.tbMedPatient WHERE IDNum = '1001'";
    for (const char* site : {"GWA", "KELV", "YUB"}) {
        context().settings.SiteCode = QLatin1String(site);
        int generation = 0;
        for (const auto& open : everyGeneration()) {
            SCOPED_TRACE(
                QStringLiteral("%1, generation %2").arg(QLatin1String(site)).arg(++generation).toStdString());
            db().execute("DELETE FROM Medicare.tbMedPatient");
            auto w = open();
            if (!w->dpDcrTime->isEnabled()) continue;  // the clerk cannot set it here
            w->dpDcrTime->setTime(QTime(8, 0));
            responder_.expectMessage("The discharge time 08:00 AM is before the admission time 08:30 AM");
            w->cmdSave_Click();
            EXPECT_FALSE(w->blnEntrySaved);
            EXPECT_TRUE(responder_.allAnswered());
            EXPECT_EQ(one(discharge), "<none>");
            w->dpDcrTime->setTime(QTime(8, 45));
            w->cmdSave_Click();
            ASSERT_TRUE(w->blnEntrySaved);
            EXPECT_EQ(one(discharge), "2024-03-01 08:45:00");
        }
    }
    // A discharge on a later day may be at any time of it.
    db().execute("UPDATE Patient_Data.tbPatient SET DcrDate = '2024-03-02 14:00:00' WHERE IDNum = '1001'");
    db().execute("DELETE FROM Medicare.tbMedPatient");
    auto w = everyGeneration()[0]();
    w->dpDcrTime->setTime(QTime(8, 0));
    w->cmdSave_Click();
    EXPECT_TRUE(w->blnEntrySaved);
    EXPECT_EQ(one(discharge), "2024-03-02 08:00:00");
}

namespace {

// "Update Order" puts a stored reader (a type that is no rank) on a free physician row, and in the
// grid without cardiologists a stored cardiologist too: each stands on the claim once, so the save
// that follows goes through; the same doctor typed on another row is still twice. Every generation.
TEST_F(EntryWindowTest, UpdateOrderCountsTheDoctorsItPlacesOnce) {
    const auto windows = everyGeneration();
    for (int g = 0; g < 3; ++g) {
        SCOPED_TRACE(g + 1);
        ASSERT_NO_FATAL_FAILURE(savedWithOneDoctor(windows[g]));
        db().execute(
            "INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType) VALUES ('1001', 'D3', 'PR'), "
            "('1001', 'D4', 'C')");
        auto rowsOf = [](entry::EntryWindow& w, const QString& code) {
            QList<int> rows;
            for (int r = 1; r < w.geDoctors->Rows(); ++r)
                if (w.geDoctors->TextMatrix(r, 1) == code) rows << r;
            return rows;
        };
        {
            auto typedAgain = windows[g]();
            typedAgain->cmdOrder_Click();
            ASSERT_EQ(rowsOf(*typedAgain, "D3").size(), 1);
            const int free = entry::rowOfKind(entry::DoctorKind::Physician, 4,
                                              g == 2 ? entry::kThreeKindGrid : entry::kCardiologistGrid);
            ASSERT_EQ(typedAgain->geDoctors->TextMatrix(free, 1), "");
            typedAgain->geDoctors->setTextMatrix(free, 1, "D3");
            responder_.expectMessage("Doctor D3 is entered more than once");
            typedAgain->cmdSave_Click();
            EXPECT_FALSE(typedAgain->blnEntrySaved);
            EXPECT_TRUE(responder_.allAnswered());
        }
        auto w = windows[g]();
        w->cmdOrder_Click();
        ASSERT_EQ(rowsOf(*w, "D4").size(), 1);
        w->cmdSave_Click();
        EXPECT_TRUE(w->blnEntrySaved);
        EXPECT_EQ(one("SELECT count(*) FROM Medicare.tbMedDoctors WHERE DocCode IN ('D1', 'D3', 'D4')"), "3");
    }
}

}  // namespace

namespace {

// A new admission's claim is stored with the discharge time the window shows, the hospital's
// unless the clerk changed it (to the last minute of the day, or to midnight), in every
// generation, and keeps it through a reopened save.
TEST_F(EntryWindowTest, TheDischargeIsStoredAtTheTimeTheWindowShows) {
    const QString discharge = "SELECT DcrDate FROM Medicare.tbMedPatient WHERE IDNum = '1001'";
    const struct {
        QTime typed;  // invalid: the hospital's, as shown
        const char* stored;
    } cases[] = {{QTime(), "2024-03-05 14:00:00"},
                 {QTime(23, 59), "2024-03-05 23:59:00"},
                 {QTime(0, 0), "2024-03-05 00:00:00"}};
    int generation = 0;
    for (const auto& open : everyGeneration()) {
        ++generation;
        for (const auto& c : cases) {
            SCOPED_TRACE(QStringLiteral("generation %1, %2").arg(generation).arg(c.stored).toStdString());
            db().execute("DELETE FROM Medicare.tbMedPatient");
            {
                auto w = open();
                EXPECT_EQ(w->dpDcrTime->time(), QTime(14, 0));
                if (c.typed.isValid()) w->dpDcrTime->setTime(c.typed);
                w->cmdSave_Click();
                ASSERT_TRUE(w->blnEntrySaved);
            }
            EXPECT_EQ(one(discharge), c.stored);
            // Reopened, the window shows the discharge by its own rule (the hospital's record where
            // it differs), and stores what it shows.
            auto again = open();
            const QString shown = QDateTime(again->dtpDcr->date(), again->dpDcrTime->time())
                                      .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            again->cmdSave_Click();
            ASSERT_TRUE(again->blnEntrySaved);
            EXPECT_EQ(one(discharge), shown);
        }
    }
    // A new visit's claim is discharged at the hospital's time, or at its admission without one:
    // never at midnight before it began.
    const QString visitDischarge = "SELECT DcrDate FROM Medicare.tbMedPatient WHERE IDNum = '2001B'";
    for (const auto& [recorded, stored] :
         {std::pair{"2024-04-02 13:00:00", "2024-04-02 13:00:00"}, std::pair{"", "2024-04-02 09:00:00"}}) {
        db().execute("UPDATE Patient_Data.tbOutPatient SET DcrDate = nullif(?, '') WHERE IDNum = '2001B'",
                     {QString::fromLatin1(recorded)});
        generation = 0;
        for (const auto& open : everyGeneration(QStringLiteral("2001B"))) {
            SCOPED_TRACE(QStringLiteral("visit, generation %1, discharge '%2'")
                             .arg(++generation)
                             .arg(QLatin1String(recorded))
                             .toStdString());
            db().execute("DELETE FROM Medicare.tbMedPatient WHERE IDNum = '2001B'");
            auto w = open();
            if (w->txtDays->text().trimmed().isEmpty()) w->txtDays->setText("0");
            w->cmdSave_Click();
            ASSERT_TRUE(w->blnEntrySaved);
            EXPECT_EQ(one(visitDischarge), stored);
        }
    }
}

// A print stores the claim, so Close and Esc after it ask nothing; any entry changed after the
// print (the days, a fee, a diagnosis, the name) is unsaved again: Close asks, and No keeps the
// window and the change, which the next print stores. So in every generation.
TEST_F(EntryWindowTest, CloseAsksWhenAnEntryChangedAfterAPrint) {
    context().settings.IsAllowEditPatientDays = true;
    const struct {
        const char* what;
        std::function<void(entry::EntryWindow&)> change;
        const char* stored;
    } changes[] = {
        {"days", [](entry::EntryWindow& w) { w.txtDays->setText("9"); },
         "SELECT PatientDays FROM Medicare.tbMedPatient WHERE IDNum = '1001'"},
        {"a fee", [](entry::EntryWindow& w) { w.geDoctors->setTextMatrix(1, 4, "700.00"); },
         "SELECT group_concat(MedicarePF) FROM Medicare.tbMedDoctors WHERE IDNum = '1001'"},
        {"a diagnosis", [](entry::EntryWindow& w) { w.geDx->setTextMatrix(1, 1, "TYPHOID FEVER"); },
         "SELECT count(*) FROM Medicare.tbMedDiagnosis WHERE Diagnosis = 'TYPHOID FEVER'"},
        {"the name", [](entry::EntryWindow& w) { w.txtPatInfo[2]->setText("SANTOS-CRUZ"); },
         "SELECT LastName FROM Medicare.tbMedPatient WHERE IDNum = '1001'"},
    };
    int generation = 0;
    for (const auto& open : everyGeneration()) {
        ++generation;
        for (const auto& c : changes) {
            SCOPED_TRACE(QStringLiteral("generation %1, %2").arg(generation).arg(c.what).toStdString());
            // The first generation keeps no days of its own: its days are the stay's.
            if (generation == 3 && QLatin1String(c.what) == QLatin1String("days")) continue;
            for (const char* table : {"tbMedPatient", "tbMedClaim", "tbMedDiagnosis", "tbMedDoctors"})
                db().execute(QStringLiteral("DELETE FROM Medicare.%1").arg(QLatin1String(table)));
            auto w = open();
            w->show();
            w->cmdPrint_Click();
            ASSERT_TRUE(w->blnEntrySaved);
            // "Already Filed" is stored as it is ticked; the pay options serve the print only.
            w->chkFiled->setChecked(!w->chkFiled->isChecked());
            w->optDC[1]->setChecked(true);
            w->optPS[1]->setChecked(true);
            w->close();  // nothing unsaved: no question
            EXPECT_FALSE(w->isVisible());
            EXPECT_TRUE(responder_.allAnswered());
            w = open();
            w->show();
            w->cmdPrint_Click();
            const QString before = one(c.stored);
            c.change(*w);
            responder_.expectMessage("Are you sure", ui::Answer::No);
            static_cast<QDialog*>(w.get())->reject();  // Esc
            EXPECT_TRUE(w->isVisible());
            responder_.expectMessage("Are you sure", ui::Answer::No);
            w->close();
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(one(c.stored), before);
            w->cmdPrint_Click();
            EXPECT_NE(one(c.stored), before);
            static_cast<QDialog*>(w.get())->reject();
            EXPECT_FALSE(w->isVisible());
            EXPECT_TRUE(responder_.allAnswered());
        }
    }
}

}  // namespace

namespace {

// A visit stored without a discharge ("01/01/1900" or none, and none recorded by the hospital),
// opened after another claim, starts its discharge at its admission (09:00), as a new visit does,
// and its untouched save stores that: never the picker's midnight before the admission. The same
// save keeps the diagnoses past the fifth, which the window does not show, and the doctor's Date
// Performed its time of day; a date the clerk changes is stored as he gives it, and an admission
// he moves past the discharge is refused. In every generation, at a plain site and at GWA.
TEST_F(EntryWindowTest, AnUntouchedSaveOfAVisitWithoutADischargeStoresNothingNew) {
    const auto stored = [this](const char* column) {
        return one(QStringLiteral("SELECT %1 FROM Medicare.tbMedPatient WHERE IDNum = '2001B'")
                       .arg(QLatin1String(column)));
    };
    const QString diagnoses =
        "SELECT group_concat(DiagID || ':' || Diagnosis, '|') FROM (SELECT * FROM Medicare.tbMedDiagnosis "
        "WHERE IDNum = '2001B' ORDER BY CAST(DiagID AS INTEGER))";
    const QString performed = "SELECT DatePerformed FROM Medicare.tbMedDoctors WHERE IDNum = '2001B'";
    for (const char* site : {"", "GWA"}) {
        context().settings.SiteCode = QLatin1String(site);
        int generation = 0;
        for (const auto& openVisit : everyGeneration(QStringLiteral("2001B"))) {
            for (const char* header : {"1900-01-01 00:00:00", ""}) {
                SCOPED_TRACE(QStringLiteral("site '%1', generation %2, header '%3'")
                                 .arg(QLatin1String(site))
                                 .arg(generation + 1)
                                 .arg(QLatin1String(header))
                                 .toStdString());
                for (const char* table : {"tbMedPatient", "tbMedDiagnosis", "tbMedDoctors", "tbMedClaim"})
                    db().execute(QStringLiteral("DELETE FROM Medicare.%1").arg(QLatin1String(table)));
                db().execute("UPDATE Patient_Data.tbOutPatient SET DcrDate = '2024-04-02 13:00:00'");
                {
                    auto w = openVisit();
                    w->txtDays->setText("0");
                    w->geDoctors->setTextMatrix(1, 1, "D1");
                    w->geDoctors->setTextMatrix(1, 7, "04/02/2024");
                    if (w->geDx->Rows() < 8) w->geDx->setRows(8);
                    for (int r = 1; r <= 7; ++r)
                        w->geDx->setTextMatrix(r, 1, QStringLiteral("DIAGNOSIS %1").arg(r));
                    w->cmdSave_Click();
                    ASSERT_TRUE(w->blnEntrySaved);
                }
                db().execute("UPDATE Patient_Data.tbOutPatient SET DcrDate = NULL");
                db().execute("UPDATE Medicare.tbMedPatient SET DcrDate = nullif(?, '')",
                             {QString::fromLatin1(header)});
                db().execute("UPDATE Medicare.tbMedDoctors SET DatePerformed = '2024-04-02 10:15:00'");
                const QString allDiagnoses = one(diagnoses);
                ASSERT_TRUE(allDiagnoses.endsWith("7:DIAGNOSIS 7")) << allDiagnoses.toStdString();

                // The window held claim 1001 first.
                auto w = everyGeneration()[static_cast<std::size_t>(generation)]();
                w->setIdNum("2001B");
                w->Form_Load();
                EXPECT_EQ(QDateTime(w->dtpDcr->date(), w->dpDcrTime->time()),
                          QDateTime(QDate(2024, 4, 2), QTime(9, 0)));
                w->cmdSave_Click();
                ASSERT_TRUE(w->blnEntrySaved);
                EXPECT_EQ(stored("DcrDate"), "2024-04-02 09:00:00");
                EXPECT_EQ(one(diagnoses), allDiagnoses);
                EXPECT_EQ(one(performed), "2024-04-02 10:15:00");

                // Changed by the clerk: the date as given; an admission after the discharge refused.
                w->geDoctors->setTextMatrix(1, 7, "04/03/2024");
                w->cmdSave_Click();
                ASSERT_TRUE(w->blnEntrySaved);
                EXPECT_EQ(one(performed), "2024-04-03 00:00:00");
                w->dpAdmTime->setTime(QTime(14, 0));
                responder_.expectMessage("is before the admission time");
                w->cmdSave_Click();
                EXPECT_TRUE(responder_.allAnswered());
                EXPECT_EQ(stored("AdmDate"), "2024-04-02 09:00:00");
            }
            ++generation;
        }
    }
}

// An admission the hospital has not discharged shows today, for the days so far, but today is no
// discharge: its claim, new or stored without one, is saved without one however often it is saved
// untouched, also opened after a discharged claim; once the hospital discharges the patient the
// claim takes that discharge, and one set on the pickers is stored as set.
// In every generation, at a plain site and at GWA.
TEST_F(EntryWindowTest, AStayNotOverIsSavedWithoutADischargeUntilOneIsRecorded) {
    addAttendedAdmission();  // 1002, discharged 05/03/2024 10:00
    const auto stored = [this](const char* id) {
        return one(
            "SELECT ifnull(DcrDate, 'none') || ' / ' || AdmDate FROM Medicare.tbMedPatient WHERE IDNum = ?",
            {QString::fromLatin1(id)});
    };
    for (const char* site : {"", "GWA"}) {
        context().settings.SiteCode = QLatin1String(site);
        int generation = 0;
        for (const auto& openDischarged : everyGeneration(QStringLiteral("1002"))) {
            ++generation;
            SCOPED_TRACE(QStringLiteral("site '%1', generation %2")
                             .arg(QLatin1String(site))
                             .arg(generation)
                             .toStdString());
            db().execute("DELETE FROM Medicare.tbMedPatient");
            db().execute("UPDATE Patient_Data.tbPatient SET DcrDate = NULL WHERE IDNum = '1001'");
            auto w = openDischarged();
            w->cmdSave_Click();
            ASSERT_TRUE(w->blnEntrySaved);
            ASSERT_EQ(stored("1002"), "2024-05-03 10:00:00 / 2024-05-01 08:00:00");

            // New, then stored without a discharge, then saved untouched again.
            for (int save = 1; save <= 3; ++save) {
                w->setIdNum("1001");
                w->Form_Load();
                EXPECT_EQ(w->dtpDcr->date(), QDate::currentDate()) << save;
                EXPECT_EQ(w->txtDays->text(), QString::number(QDate(2024, 3, 1).daysTo(QDate::currentDate())))
                    << save;
                w->cmdSave_Click();
                ASSERT_TRUE(w->blnEntrySaved) << save;
                EXPECT_EQ(stored("1001"), "none / 2024-03-01 08:30:00") << save;
            }
            EXPECT_EQ(stored("1002"), "2024-05-03 10:00:00 / 2024-05-01 08:00:00");

            // The hospital discharges the patient: the claim takes its discharge.
            db().execute(
                "UPDATE Patient_Data.tbPatient SET DcrDate = '2024-03-06 09:00:00' WHERE IDNum = '1001'");
            w->setIdNum("1001");
            w->Form_Load();
            w->cmdSave_Click();
            ASSERT_TRUE(w->blnEntrySaved);
            EXPECT_EQ(stored("1001"), "2024-03-06 09:00:00 / 2024-03-01 08:30:00");

            // Not yet discharged, the clerk sets the discharge himself.
            db().execute("UPDATE Patient_Data.tbPatient SET DcrDate = NULL WHERE IDNum = '1001'");
            db().execute("UPDATE Medicare.tbMedPatient SET DcrDate = NULL WHERE IDNum = '1001'");
            w->setIdNum("1001");
            w->Form_Load();
            w->dtpDcr->setDate(QDate(2024, 3, 4));
            w->dpDcrTime->setTime(QTime(10, 0));
            w->cmdSave_Click();
            ASSERT_TRUE(w->blnEntrySaved);
            EXPECT_EQ(stored("1001"), "2024-03-04 10:00:00 / 2024-03-01 08:30:00");
        }
    }
}

// A claim stored without a case, whose computation was kept without one, opens without a case
// after a claim of case D, and its untouched save stores none on the claim and on the computation:
// never the case of the claim shown before. In every generation.
TEST_F(EntryWindowTest, AClaimWithoutACaseIsSavedWithoutTheCaseOfTheClaimBefore) {
    addAttendedAdmission();
    int generation = 0;
    for (const auto& openOther : everyGeneration(QStringLiteral("1002"))) {
        SCOPED_TRACE(QStringLiteral("generation %1").arg(++generation).toStdString());
        db().execute("DELETE FROM Medicare.tbMedPatient");
        db().execute("DELETE FROM Medicare.tbMedActual");
        everyGeneration()[static_cast<std::size_t>(generation - 1)]()->cmdSave_Click();
        db().execute("UPDATE Medicare.tbMedPatient SET CaseType = NULL WHERE IDNum = '1001'");
        db().execute("INSERT INTO Medicare.tbMedActual (IDNum, CaseType) VALUES ('1001', NULL)");
        auto w = openOther();
        w->optCase[3]->setChecked(true);
        w->cmdSave_Click();
        ASSERT_TRUE(w->blnEntrySaved);
        w->setIdNum("1001");
        w->Form_Load();
        for (QRadioButton* o : w->optCase) EXPECT_FALSE(o->isChecked());
        w->cmdSave_Click();
        ASSERT_TRUE(w->blnEntrySaved);
        // Saved untouched, the claim and its computation keep the none they held.
        EXPECT_EQ(one("SELECT ifnull(P.CaseType, 'none') || ' / ' || ifnull(A.CaseType, 'none') FROM "
                      "Medicare.tbMedPatient P JOIN Medicare.tbMedActual A ON A.IDNum = P.IDNum"),
                  "none / none");
    }
}

// A new claim opened after a claim of medicines bought in cash is not ticked as one, and is saved
// so: the tick belongs to the claim shown before. In every generation.
TEST_F(EntryWindowTest, ANewClaimIsNotSavedWithTheCashMedicinesOfTheClaimBefore) {
    context().settings.isAllowCashMeds = true;
    addAttendedAdmission();
    int generation = 0;
    for (const auto& openOther : everyGeneration(QStringLiteral("1002"))) {
        SCOPED_TRACE(QStringLiteral("generation %1").arg(++generation).toStdString());
        db().execute("DELETE FROM Medicare.tbMedPatient");
        auto w = openOther();
        w->chkCashMeds->setChecked(true);
        w->cmdSave_Click();
        ASSERT_TRUE(w->blnEntrySaved);
        ASSERT_EQ(one("SELECT isCashMeds FROM Medicare.tbMedPatient WHERE IDNum = '1002'"), "1");
        w->setIdNum("1001");
        w->Form_Load();
        EXPECT_FALSE(w->chkCashMeds->isChecked());
        w->cmdSave_Click();
        ASSERT_TRUE(w->blnEntrySaved);
        EXPECT_EQ(one("SELECT ifnull(isCashMeds, 0) FROM Medicare.tbMedPatient WHERE IDNum = '1001'"), "0");
    }
}

// A new claim of a patient without a member number, opened after a claim of a member, starts
// without that member: its save files it under no member's number and leaves the member's record
// as it was. In every generation.
TEST_F(EntryWindowTest, ANewClaimKeepsNoneOfTheMemberOfTheClaimBefore) {
    addAttendedAdmission();  // 1002, a patient without a member number
    int generation = 0;
    for (const auto& openMember : everyGeneration()) {
        SCOPED_TRACE(QStringLiteral("generation %1").arg(++generation).toStdString());
        db().execute("DELETE FROM Medicare.tbMedPatient");
        auto w = openMember();
        ASSERT_EQ(w->txtMemNumber->text(), "01-0512345678");
        w->setIdNum("1002");
        w->Form_Load();
        EXPECT_EQ(w->txtMemNumber->text(), "");
        EXPECT_EQ(w->txtEmplrNumber->text(), "");
        w->cmdSave_Click();
        ASSERT_TRUE(w->blnEntrySaved);
        EXPECT_EQ(one("SELECT ifnull(MemberNumber, '') FROM Medicare.tbMedPatient WHERE IDNum = '1002'"), "");
        EXPECT_EQ(one("SELECT LastName || '/' || FirstName || '/' || Street || '/' || BirthDate FROM "
                      "Medicare.tbMedMember WHERE MemberNumber = '01-0512345678'"),
                  "SANTOS/MARIA/12 RIZAL ST/1980-06-15 00:00:00");
    }
}

// A stored claim whose member is no longer on the members' file opens with the number and the
// employer it was filed with, and its untouched save keeps them on the claim. In every generation.
TEST_F(EntryWindowTest, AStoredClaimWhoseMemberIsNotOnFileKeepsItsNumber) {
    int generation = 0;
    for (const auto& open : everyGeneration()) {
        SCOPED_TRACE(QStringLiteral("generation %1").arg(++generation).toStdString());
        db().execute("DELETE FROM Medicare.tbMedPatient");
        db().execute("DELETE FROM Medicare.tbMedRelationship");
        open()->cmdSave_Click();
        const QString filed = one(
            "SELECT MemberNumber || ' / ' || EmployerNum FROM Medicare.tbMedPatient WHERE IDNum = '1001'");
        ASSERT_EQ(filed, "01-0512345678 / E-9");
        db().execute("DELETE FROM Medicare.tbMedMember");
        auto w = open();
        EXPECT_EQ(w->txtMemNumber->text(), "01-0512345678");
        w->cmdSave_Click();
        ASSERT_TRUE(w->blnEntrySaved);
        EXPECT_EQ(one("SELECT MemberNumber || ' / ' || EmployerNum FROM Medicare.tbMedPatient WHERE IDNum = "
                      "'1001'"),
                  filed);
        EXPECT_EQ(one("SELECT MemberNumber FROM Medicare.tbMedRelationship WHERE IDNum = '1001'"),
                  "01-0512345678");
        db().executeScript(
            "DELETE FROM Medicare.tbMedMember;"
            "INSERT INTO Medicare.tbMedMember (MemberNumber, MemberType, LastName, FirstName, MiddleName, "
            "Street, "
            "Barangay, ZipCode, BirthDate, EmployerNum) VALUES ('01-0512345678', 1, 'SANTOS', 'MARIA', "
            "'LIM', "
            "'12 RIZAL ST', 'SAN ROQUE', '4027', '1980-06-15 00:00:00', 'E-9');");
    }
}

// A claim filed with an employer the member's file no longer names (or names none) opens with
// the claim's own employer, and its untouched save keeps it, in every generation.
TEST_F(EntryWindowTest, AnUntouchedSaveKeepsTheEmployerTheClaimWasFiledWith) {
    const auto employer = [this] {
        return one("SELECT EmployerNum FROM Medicare.tbMedPatient WHERE IDNum = '1001'");
    };
    for (const auto& openClaim : everyGeneration()) {
        db().execute("DELETE FROM Medicare.tbMedPatient");
        savedWithOneDoctor(openClaim);
        ASSERT_EQ(employer(), "E-9");
        for (const char* onFile : {"", "E-10"}) {
            SCOPED_TRACE(onFile);
            db().execute("UPDATE Medicare.tbMedMember SET EmployerNum = nullif(?, '')",
                         {QString::fromLatin1(onFile)});
            auto w = openClaim();
            EXPECT_EQ(w->txtEmplrNumber->text(), "E-9");
            w->cmdSave_Click();
            ASSERT_TRUE(w->blnEntrySaved);
            EXPECT_EQ(employer(), "E-9");
        }
        db().execute("UPDATE Medicare.tbMedMember SET EmployerNum = 'E-9'");
    }
}

}  // namespace

namespace {

// A claim filed without an admitting diagnosis, a confinement record or (a visit) diagnoses shows
// none of them in every generation's window, as its Form II and its eClaims file read it, and an
// untouched save stores none; what the clerk then chooses is stored.
TEST_F(EntryWindowTest, AClaimStoredWithoutWhatTheHospitalsRecordsHoldShowsAndKeepsNone) {
    for (const auto& opener : everyGeneration()) {
        db().execute("DELETE FROM Medicare.tbMedPatient");
        db().execute("DELETE FROM Medicare.tbMedConfinementInfo");
        savedWithOneDoctor(opener);
        db().execute("UPDATE Medicare.tbMedPatient SET AdmittingDiagnosis = NULL");
        db().execute("DELETE FROM Medicare.tbMedConfinementInfo");
        {
            auto w = opener();
            EXPECT_EQ(w->txtAdmDx->text(), "");  // the hospital recorded FEVER
            w->cmdSave_Click();
            ASSERT_TRUE(w->blnEntrySaved);
        }
        EXPECT_EQ(one("SELECT ifnull(AdmittingDiagnosis, '') FROM Medicare.tbMedPatient"), "");
        EXPECT_EQ(one("SELECT count(*) FROM Medicare.tbMedConfinementInfo"), "0");
    }
    // The case-rate window: no disposition and no accommodation chosen; Improved picked is stored
    // with no accommodation, and shown so again.
    auto w = open("1001");
    for (QRadioButton* o : w->optDisposition) EXPECT_FALSE(o->isChecked());
    for (QRadioButton* o : w->optAccomodation) EXPECT_FALSE(o->isChecked());
    w->optDisposition[0]->click();
    w->cmdSave_Click();
    ASSERT_TRUE(w->blnEntrySaved);
    EXPECT_EQ(one("SELECT PatientDisposition || '/' || AccomodationType FROM Medicare.tbMedConfinementInfo"), "I/");
    auto again = open("1001");
    EXPECT_TRUE(again->optDisposition[0]->isChecked());
    for (QRadioButton* o : again->optAccomodation) EXPECT_FALSE(o->isChecked());
    again->cmdSave_Click();
    EXPECT_EQ(one("SELECT PatientDisposition || '/' || AccomodationType FROM Medicare.tbMedConfinementInfo"), "I/");

    // A visit stored without diagnoses opens with none, not its recorded findings, and an
    // untouched save adds none.
    db().execute("INSERT INTO Patient_Data.tbOutPatientHistory (IDNum, Findings) VALUES ('2001B', 'AMOEBIASIS')");
    auto visit = open("2001B");
    visit->txtDays->setText("0");
    visit->cmdSave_Click();
    ASSERT_TRUE(visit->blnEntrySaved);
    db().execute("DELETE FROM Medicare.tbMedDiagnosis WHERE IDNum = '2001B'");
    auto stored = open("2001B");
    EXPECT_EQ(stored->geDx->TextMatrix(1, 1), "");
    stored->cmdSave_Click();
    ASSERT_TRUE(stored->blnEntrySaved);
    EXPECT_EQ(one("SELECT count(*) FROM Medicare.tbMedDiagnosis WHERE IDNum = '2001B'"), "0");

    // At DORQA too, a stored admission opens with its own diagnoses only (the hospital's second
    // is not added under them); the hospital's stay stays one press away.
    context().settings.SiteCode = "DORQA";
    db().execute("DELETE FROM Medicare.tbMedDiagnosis WHERE IDNum = '1001' AND DiagID <> '1'");
    auto dorqa = open("1001");
    EXPECT_EQ(dorqa->geDx->TextMatrix(1, 1), "PNEUMONIA");
    EXPECT_EQ(dorqa->geDx->TextMatrix(2, 1), "");
    EXPECT_TRUE(dorqa->cmdMedDiag->isEnabled());
}

}  // namespace
