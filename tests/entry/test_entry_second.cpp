#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QWindow>

#include "EntryFixture.h"
#include "entry/acr/frmEntryACR.h"
#include "entry/common/BarcodeLabel.h"
#include "entry/common/EntryLinks.h"
#include "entry/second/frmEntry.h"
#include "platform/db/Connection.h"
#include "platform/ui/EntryGrid.h"
#include "shared/AppContext.h"
#include "shared/HospitalComponents.h"
#include "support/Screenshot.h"

using entry::frmEntry;

namespace {

class SecondEntryTest : public EntryFixture {};

TEST_F(SecondEntryTest, ANewClaimIsEnteredSavedReopenedAndPrinted) {
    auto w = openSecond("1001");
    EXPECT_EQ(w->objectName(), "frmEntry");
    EXPECT_EQ(w->windowTitle(), "Medicare Data Entry");
    // Three diagnosis columns, one package, and a last tab that leaves every page disabled.
    EXPECT_EQ(w->geDx->Cols(), 3);
    EXPECT_EQ(w->geDx->Rows(), 6);
    EXPECT_EQ(w->geDx->TextMatrix(1, 1), "PNEUMONIA");
    EXPECT_EQ(w->stMed->count(), 5);
    EXPECT_EQ(w->stMed->tabText(4), "Package Details");
    EXPECT_EQ(w->cmbpackage[1], nullptr);
    EXPECT_EQ(w->cmbpackage[0]->objectName(), "cmbPackage");
    EXPECT_EQ(w->txtMember[6]->maxLength(), 70);
    EXPECT_EQ(w->txtMemNumber->maxLength(), 20);
    w->stMed->setCurrentIndex(4);
    for (QWidget* page : w->frmMain) EXPECT_FALSE(page->isEnabled());
    w->stMed->setCurrentIndex(0);
    EXPECT_EQ(w->geDoctors->TextMatrix(1, 1), "D1");
    EXPECT_EQ(w->geDoctors->TextMatrix(1, 6), "DAILY VISIT 03/01/2024-03/05/2024");

    w->txtPatInfo[2]->setText("O'BRIEN");
    w->txtFooter->setText("Doctor's note");
    w->txtIllnessCode->setText("J18");
    w->geCharges->setTextMatrix(2, 1, "1,250.00");
    w->geCharges->setTextMatrix(2, 2, "1000");
    w->geDoctors->setTextMatrix(2, 1, "D3");
    w->geDoctors->setTextMatrix(2, 3, "2,500.00");
    w->geDoctors->setTextMatrix(2, 6, "APPENDECTOMY (O'NEIL TECHNIQUE)");
    w->geDoctors->setTextMatrix(9, 1, "D4");
    w->geDoctors->setTextMatrix(9, 3, "1,100.50");
    w->cmbpackage[0]->setCurrentIndex(1);
    w->cmbpackage_Click(0);
    w->cmdSave_Click();
    ASSERT_TRUE(w->blnEntrySaved);

    EXPECT_EQ(one("SELECT LastName FROM Medicare.tbMedPatient WHERE IDNum = '1001'"), "O'BRIEN");
    EXPECT_EQ(one("SELECT IllnessCode FROM Medicare.tbMedPatient WHERE IDNum = '1001'"), "J18");
    EXPECT_EQ(one("SELECT FooterRemarks FROM Medicare.tbMedFooterRemarks"), "Doctor's note");
    EXPECT_EQ(one("SELECT ActualDrug FROM Medicare.tbMedClaim"), "1250");
    EXPECT_EQ(one("SELECT PackageID FROM Medicare.tbMedClaimEntry"), "12");
    // Amounts typed with thousands separators count in full.
    EXPECT_EQ(one("SELECT ActualPF FROM Medicare.tbMedDoctors WHERE DocCode = 'D3'"), "2500");
    EXPECT_EQ(one("SELECT ServicePerformed FROM Medicare.tbMedDoctors WHERE DocCode = 'D3'"),
              "APPENDECTOMY (O'NEIL TECHNIQUE)");
    EXPECT_EQ(one("SELECT ActualPF FROM Medicare.tbMedDoctors WHERE DocCode = 'D4'"), "1100.5");

    auto again = openSecond("1001");
    EXPECT_EQ(again->txtPatInfo[2]->text(), "O'BRIEN");
    EXPECT_EQ(again->txtFooter->text(), "Doctor's note");
    EXPECT_EQ(again->geCharges->TextMatrix(2, 1), "1250.00");
    EXPECT_EQ(again->cmbPackageID[0]->currentText(), "12");
    EXPECT_EQ(again->geDoctors->TextMatrix(2, 1), "D3");
    EXPECT_EQ(again->geDoctors->TextMatrix(9, 1), "D4");
    EXPECT_EQ(again->geDoctors->TextMatrix(9, 3), "1100.50");  // two decimals, as the grid shows fees
    expectEveryTabShownWhole(*again, QStringLiteral("frmEntry"));
    const QString days = again->txtDays->text();
    again->txtDays->clear();
    again->chkMaternity->setChecked(true);
    // Print stores only what Save would: blank days are refused and nothing prints.
    responder_.expectMessage("Please check (Confinement Days)");
    again->cmdPrintClaim_Click();
    EXPECT_TRUE(printed.empty());
    // With the stay back, Print stores the claim and prints Form II with the doctors hidden.
    again->txtDays->setText(days);
    again->cmdPrintClaim_Click();
    EXPECT_TRUE(again->blnEntrySaved);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].idNum, "1001");
    EXPECT_EQ(printed[0].formType, 5);
    EXPECT_TRUE(printed[0].hideDoctor);
    EXPECT_TRUE(shared::app().state.TransDates.isEmpty());
}

TEST_F(SecondEntryTest, AStoredConditionAndAnInactivePackageAreKept) {
    {
        auto w = openSecond("1001");
        w->cmbpackage[0]->setCurrentIndex(1);
        w->cmbpackage_Click(0);
        w->cmdSave_Click();
    }
    db().execute("UPDATE Medicare.tbMedPatient SET Condition = '' WHERE IDNum = '1001'");
    db().execute("UPDATE Medicare.tbMedRelationship SET Relationship = 'X' WHERE IDNum = '1001'");
    db().execute("UPDATE Medicare.tbMedPackage SET Status = 0 WHERE PackageID = 12");
    auto w = openSecond("1001");
    EXPECT_FALSE(w->optCondition[0]->isChecked());
    EXPECT_FALSE(w->optCondition[1]->isChecked());
    for (QRadioButton* o : w->optRel) EXPECT_FALSE(o->isChecked());  // a code the window does not know
    EXPECT_EQ(w->cmbPackageID[0]->currentText(), "12");              // shown, though no longer offered
    w->cmdSave_Click();
    EXPECT_EQ(one("SELECT Condition FROM Medicare.tbMedPatient"), "");
    EXPECT_EQ(one("SELECT PackageID FROM Medicare.tbMedClaimEntry"), "12");
    // Print keeps it too; a package the clerk picks replaces it.
    auto again = openSecond("1001");
    again->cmdPrintClaim_Click();
    EXPECT_EQ(one("SELECT PackageID FROM Medicare.tbMedClaimEntry"), "12");
    again->cmbpackage[0]->setCurrentIndex(0);
    again->cmbpackage_Click(0);
    again->cmdPrintClaim_Click();
    EXPECT_EQ(one("SELECT PackageID FROM Medicare.tbMedClaimEntry"), "1");
}

TEST_F(SecondEntryTest, AStoredOutPatientClaimShowsEveryDiagnosisAndItsVisitDate) {
    context().settings.SiteCode = "QOR";
    {
        auto w = openSecond("2001B");
        // A visit with a hemodialysis number starts as one.
        EXPECT_EQ(w->geDx->TextMatrix(1, 1), "ESRD ON HD");
        EXPECT_EQ(w->txtAdmDx->text(), "ESRD ON HD");
        w->txtDays->setText("0");
        for (int r = 1; r <= 7; ++r) {
            if (r >= w->geDx->Rows()) w->geDx->setRows(r + 1);
            w->geDx->setTextMatrix(r, 1, QStringLiteral("DIAGNOSIS %1").arg(r));
        }
        w->cmdSave_Click();
        ASSERT_TRUE(w->blnEntrySaved);
    }
    EXPECT_EQ(one("SELECT count(*) FROM Medicare.tbMedDiagnosis WHERE IDNum = '2001B' AND Diagnosis <> ''"),
              "7");
    // A visit not yet ended: the claim holds no discharge ("01/01/1900").
    db().execute("UPDATE Medicare.tbMedPatient SET DcrDate = NULL WHERE IDNum = '2001B'");
    db().execute("UPDATE Patient_Data.tbOutPatient SET DcrDate = NULL WHERE IDNum = '2001B'");
    auto w = openSecond("2001B");
    EXPECT_EQ(w->geDx->TextMatrix(5, 1), "DIAGNOSIS 5");
    EXPECT_EQ(w->geDx->TextMatrix(6, 1), "DIAGNOSIS 6");  // every stored diagnosis shows
    EXPECT_EQ(w->dtpDcr->date(), QDate(2024, 4, 2));
    EXPECT_TRUE(w->geCharges->LockRow(1));
    // The out-patient discharge time may be edited at the sites that keep it.
    EXPECT_TRUE(w->dpDcrTime->isEnabled());
    context().settings.SiteCode = "HOBEX";
    EXPECT_FALSE(openSecond("2001B")->dpDcrTime->isEnabled());
}

TEST_F(SecondEntryTest, TheAttendingDoctorTakesRowOneAndTheRecordsLeaveTheAdmittingDiagnosis) {
    addAttendedAdmission();
    auto w = openSecond("1002");
    EXPECT_EQ(w->geDoctors->TextMatrix(1, 1), "D2");
    EXPECT_EQ(w->geDoctors->TextMatrix(1, 2), "ANA CRUZ");
    EXPECT_EQ(w->geDoctors->TextMatrix(1, 3), "0.00");
    EXPECT_EQ(w->geDoctors->TextMatrix(1, 6), "Daily Visit");
    for (int r = 2; r <= 16; ++r) EXPECT_EQ(w->geDoctors->TextMatrix(r, 1), "") << r;

    entry::links::setMedicalRecordsDiagnosis([](const QString&) {
        entry::links::MedicalRecordsDiagnosis d;
        d.admittingDiagnosis = "FROM THE RECORDS";
        d.Diag1 = "ASTHMA; COPD";
        return d;
    });
    w->txtAdmDx->setText("TYPED");
    w->cmdMedDiag_Click();
    entry::links::setMedicalRecordsDiagnosis({});
    EXPECT_EQ(w->txtAdmDx->text(), "TYPED");
    EXPECT_EQ(w->geDx->TextMatrix(2, 1), "COPD");
}

TEST_F(SecondEntryTest, ETrackingNumberSendsTheGridsTotalAndAFailedCallKeepsTheButton) {
    context().settings.ActivatePhase1_2 = true;
    context().settings.HospitalCode = "H0042";
    db().execute(
        "INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, TrackingNumber) VALUES ('1001', 'H1', 'OLD1')");
    auto w = openSecond("1001");
    EXPECT_TRUE(w->cmdPrintClaim->isHidden());
    EXPECT_EQ(w->BarCode->value(), "OLD1");
    w->geCharges->setTextMatrix(6, 1, "5000.00");
    w->geCharges->setTextMatrix(6, 2, "3200.00");
    hospital::OnlineMemberCheck& check = shared::OnlineMemberCheck();
    check.setUnreachable(true);
    responder_.expectMessage("could not be reached");
    w->cmdChkMDR_Click();
    check.setUnreachable(false);
    EXPECT_EQ(one("SELECT TrackingNumber FROM Medicare.tbMedPatient"), "OLD1");
    EXPECT_FALSE(w->cmdChkMDR->isHidden());
    EXPECT_TRUE(w->cmdChkMDR->isEnabled());
    EXPECT_TRUE(w->fraWait->isHidden());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    w->txtMemNumber->setText("01-0512345678/");
    w->cmdChkMDR_Click();
    EXPECT_DOUBLE_EQ(check.TotalClaim, 3200);
    EXPECT_DOUBLE_EQ(check.TotalActualCharges, 5000);
    EXPECT_EQ(check.MemberNumber, "01-0512345678");
    EXPECT_EQ(check.MemberDigits, "010512345678");
    EXPECT_EQ(one("SELECT TrackingNumber FROM Medicare.tbMedPatient"), "H0042010512345678");
    EXPECT_TRUE(w->cmdChkMDR->isHidden());
    EXPECT_FALSE(w->cmdPrintClaim->isHidden());
}

// A supervisor who does not sign off keeps Save and Print from storing anything, without a message
// of the window's own; the window stays open and still asks before closing.
TEST_F(SecondEntryTest, RefusedValidationStoresAndPrintsNothing) {
    QStringList asked;
    entry::links::setSupervisorCheck([&](const QString& remarks) {
        asked << remarks;
        return false;
    });
    auto w = openSecond("1001");
    w->cmdSave_Click();
    w->cmdPrintClaim_Click();
    EXPECT_EQ(asked, (QStringList{"Save CF2", "Print CF2"}));
    EXPECT_FALSE(w->blnEntrySaved);
    EXPECT_TRUE(printed.empty());
    EXPECT_EQ(one("SELECT count(*) FROM Medicare.tbMedPatient"), "0");
}

// The program's own checks run before the supervisor is asked, so that nobody signs off a save
// that is then refused: the days, a doctor's date, a discharge before the admission, a doctor on
// two rows, the empty days box of the save's own steps.
TEST_F(SecondEntryTest, OwnChecksRunBeforeTheSupervisorIsAsked) {
    context().settings.IsAllowEditPatientDays = true;
    QStringList asked;
    entry::links::setSupervisorCheck([&](const QString& remarks) {
        asked << remarks;
        return true;
    });
    auto w = openSecond("1001");
    const QDate discharged = w->dtpDcr->date();
    const struct {
        const char* days;
        const char* date;
        int dischargeShift;        // days the discharge picker is moved
        const char* secondDoctor;  // the code of physician 2's row
        const char* message;
    } cases[] = {{"2.5", "", 0, "", "Please check (Confinement Days)"},
                 {"4", "13/45/2024", 0, "", "is not a date"},
                 {"4", "", -30, "", "is before the admission date"},
                 {"4", "", 0, "d1", "Doctor d1 is entered more than once"},
                 {"", "", 0, "", "Please check (Confinement Days)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        w->txtDays->setText(c.days);
        w->geDoctors->setTextMatrix(1, 7, c.date);
        w->dtpDcr->setDate(discharged.addDays(c.dischargeShift));
        w->geDoctors->setTextMatrix(4, 1, c.secondDoctor);
        for (int print = 0; print < 2; ++print) {
            asked.clear();
            responder_.expectMessage(c.message);
            print ? w->cmdPrintClaim_Click() : w->cmdSave_Click();
            EXPECT_TRUE(asked.isEmpty()) << print;
        }
    }
    EXPECT_FALSE(w->blnEntrySaved);
    EXPECT_TRUE(printed.empty());
    EXPECT_EQ(one("SELECT count(*) FROM Medicare.tbMedPatient"), "0");
    EXPECT_TRUE(responder_.allAnswered());
}

// The totals of the charges grid: amounts with thousands separators count in full, and at QOR a
// claim whose medicines were bought in cash leaves the purchases outside the hospital out.
TEST_F(SecondEntryTest, ChargesTotalsFollowTheSiteAndTheCashMedicines) {
    context().settings.isAllowEntryAutomaticCompute = true;
    context().settings.isAllowCashMeds = true;
    for (const char* site : {"QOR", "HOBEX"}) {
        context().settings.SiteCode = QLatin1String(site);
        auto w = openSecond("1001");
        w->chkCashMeds->setChecked(true);
        w->geCharges->setTextMatrix(1, 1, "1,200.00");
        w->geCharges->setTextMatrix(1, 2, "700");
        w->geCharges->setTextMatrix(5, 1, "300");
        w->geCharges_ValueChanged();
        const bool qor = QLatin1String(site) == QLatin1String("QOR");
        EXPECT_EQ(w->geCharges->TextMatrix(6, 1), qor ? "1200.00" : "1500.00") << site;
        EXPECT_EQ(w->geCharges->TextMatrix(1, 3), "") << site;  // cash medicines: no recomputation
        w->chkCashMeds->setChecked(false);
        w->geCharges_ValueChanged();
        EXPECT_EQ(w->geCharges->TextMatrix(1, 3), "500.00") << site;
        EXPECT_EQ(w->geCharges->TextMatrix(6, 1), "1500.00") << site;
    }
}

// The maternity box stands clear on the window; each print says which stock and which form it
// wants, whatever an earlier print left (the direct filer's pre-printed stock, a maternity form).
TEST_F(SecondEntryTest, PrintChoosesItsOwnStockAndMaternityForm) {
    auto w = openSecond("1001");
    w->resize(1366, 768);
    w->show();
    EXPECT_TRUE(w->chkMaternity->isVisible());
    EXPECT_FALSE(w->chkMaternity->isChecked());
    EXPECT_EQ(w->chkMaternity->text(), "Maternity Care Package");
    testing_support::saveScreenshot(*w, QStringLiteral("frmEntry-print-options"));
    for (bool maternity : {false, true}) {
        auto& state = shared::app().state.form2;
        state.isPreprinted = true;
        state.isMaternityForm2 = !maternity;
        w->chkMaternity->setChecked(maternity);
        w->cmdPrintClaim_Click();
        ASSERT_FALSE(printed.empty());
        EXPECT_EQ(printed.back().formType, maternity ? 5 : 3);
        EXPECT_FALSE(state.isPreprinted);
        EXPECT_EQ(state.isMaternityForm2, maternity);
    }
    w->hide();
}

TEST_F(SecondEntryTest, PrintChargesOfAVisitFillsAndEmptiesTheOutPatientWorkRows) {
    db().execute(
        "INSERT INTO Billing.tbBillOPDailyOut (IDNum, RevenueID, ItemID, Amount, Quantity, TransDate) VALUES "
        "('2001B', 'LB', 'CBC', 350, 1, '2024-04-02 10:00:00')");
    auto w = openSecond("2001B");
    EXPECT_GT(chargesRowsWhileShown(*w, "frmEntry-print-charges"), 0);
    EXPECT_EQ(one("SELECT count(*) FROM Medicare.tbMedChargesWork WHERE UserID = 'CLERK1'"), "0");
}

// Every site the window knows: enter, save, open again and print, in-patient and out-patient.
TEST_F(SecondEntryTest, EverySiteSavesAndPrintsItsClaims) {
    context().settings.IsAllowEditPatientDays = true;
    for (const char* site :
         {"QEL", "QOR", "ZURB", "JALP", "YUB", "DORQA", "FENQAT", "GWA", "HOBEX", "KELV"}) {
        context().settings.SiteCode = QLatin1String(site);
        for (const char* id : {"1001", "2001B"}) {
            db().execute("DELETE FROM Medicare.tbMedPatient");
            printed.clear();
            {
                auto w = openSecond(QLatin1String(id));
                w->txtDays->setText("2");
                w->cmdSave_Click();
                EXPECT_TRUE(w->blnEntrySaved) << site << id;
            }
            auto again = openSecond(QLatin1String(id));
            EXPECT_EQ(again->txtDays->text(), "2") << site << id;
            EXPECT_EQ(again->ZURB0->isHidden(), QLatin1String(site) != QLatin1String("ZURB")) << site;
            EXPECT_EQ(again->fraTrans->isHidden(), QLatin1String(site) != QLatin1String("QEL")) << site;
            if (QLatin1String(site) == QLatin1String("QOR"))
                responder_.expectMessage("Do you want to delete this patient to the Unprinted List",
                                         ui::Answer::Yes, "OPTION");
            again->cmdPrintClaim_Click();
            EXPECT_EQ(printed.size(), 1u) << site << id;
        }
    }
}

}  // namespace

namespace {

class DoctorsPastTheGrid : public EntryFixture {};

// A doctor the grid has no row for (a fifth physician, surgeon or anesthesiologist) is named at
// opening and stays stored as he is, his fees with him, whatever the window's save does with the
// rows it shows: in this generation and in the case-rate one, which shares the grid.
TEST_F(DoctorsPastTheGrid, StayStoredWithTheirFeesThroughEverySave) {
    for (bool caseRate : {false, true}) {
        SCOPED_TRACE(caseRate ? "case-rate entry" : "second generation");
        db().execute("DELETE FROM Medicare.tbMedDoctors");
        db().execute("DELETE FROM Medicare.tbMedPatient");
        std::unique_ptr<entry::EntryWindow> w;
        auto openIt = [&] {
            if (caseRate)
                w = open("1001");
            else
                w = openSecond("1001");
        };
        openIt();
        w->cmdSave_Click();
        ASSERT_TRUE(w->blnEntrySaved);
        db().execute(
            "INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ActualPF, MedicarePF, PatientPF, "
            "DoctorName) VALUES ('1001', 'X5', 'P5', 800, 300, 500, 'FIFTH, P'), "
            "('1001', 'X6', 'S5', 500, 200, 300, 'FIFTH, S'), ('1001', 'X7', 'A5', 400, 100, 300, 'FIFTH, "
            "A')");
        for (int save = 0; save < 2; ++save) {
            responder_.expectMessage("left out");
            openIt();
            w->cmdSave_Click();
            ASSERT_TRUE(w->blnEntrySaved);
        }
        EXPECT_EQ(
            one("SELECT group_concat(DocType || ':' || DocCode || ':' || ActualPF || '/' || MedicarePF, ' ') "
                "FROM (SELECT * FROM Medicare.tbMedDoctors WHERE DocType IN ('P5', 'S5', 'A5') ORDER BY "
                "DocType)"),
            "A5:X7:400.0/100.0 P5:X5:800.0/300.0 S5:X6:500.0/200.0");
    }
    EXPECT_TRUE(responder_.allAnswered());
}

}  // namespace

namespace {

// The words of an opening (a doctor with no row of the grid) come once the window is on the
// screen at its whole size, and a box that lets events run while it is up, as the real one does,
// changes nothing of that size.
TEST_F(DoctorsPastTheGrid, TheOpeningWordComesOnceTheWindowIsUpAtItsWholeSize) {
    {
        auto w = openSecond("1001");
        w->cmdSave_Click();
        ASSERT_TRUE(w->blnEntrySaved);
    }
    int whole = 0;
    {
        entry::frmEntry w;
        w.setIdNum("1001");
        w.show();
        QApplication::processEvents();
        whole = w.width();
    }
    db().execute(
        "INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ActualPF, MedicarePF, DoctorName) "
        "VALUES "
        "('1001', 'X5', 'P5', 800, 300, 'FIFTH, P')");
    testing_support::WatchingResponder measuring;
    entry::frmEntry w;
    int whenSpoken = 0;
    bool onScreenWhenSpoken = false;
    measuring.onMessage = [&] {
        whenSpoken = w.width();
        onScreenWhenSpoken = w.windowHandle() && w.windowHandle()->isVisible();
    };
    measuring.expectMessage("left out");
    w.setIdNum("1001");
    w.show();
    QApplication::processEvents();
    EXPECT_TRUE(measuring.allAnswered());
    EXPECT_TRUE(onScreenWhenSpoken);
    EXPECT_EQ(whenSpoken, whole);
    EXPECT_EQ(w.width(), whole);
}

}  // namespace
