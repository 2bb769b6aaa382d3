#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

#include "EntryFixture.h"
#include "computation/ComputationSave.h"
#include "computation/frmMedComputationACR.h"
#include "computation/procedures.h"
#include "entry/acr/frmEntryACR.h"
#include "platform/db/Connection.h"
#include "platform/hospital/OnlineMemberCheck.h"
#include "platform/ui/EntryGrid.h"
#include "shared/HospitalComponents.h"
#include "shared/MemberLookups.h"

namespace {

// The claim entry's choices for a claim that was never computed are what its computation opens
// with, and its first computation keeps them where every later save and entry reads them.
class EnteredThenComputed : public EntryFixture {
  protected:
    EnteredThenComputed() { computation::registerProcedures(db().procedures()); }
    void enter() {
        auto w = open("1001");
        w->cmbpackage[0]->setCurrentIndex(1);  // PNEUMONIA I, package 12
        w->cmbpackage_Click(0);
        w->optCase[1]->setChecked(true);
        w->optPaidBy[0]->setChecked(true);
        w->optDocPaidBy[1]->setChecked(true);
        w->txtTotalDrugs->setText("1,250.50");
        w->txtTotalLab->setText("300");
        w->cmdSave_Click();
        ASSERT_TRUE(w->blnEntrySaved);
    }
    computation::frmMedComputationACR& compute() {
        auto& w = computation::frmMedComputationACR::instance();
        w.setIdNum(QStringLiteral("1001"));
        EXPECT_TRUE(w.Open());
        return w;
    }
    // Claim 1001 computed without a case rate: 1,600.00 of a bill of 4,000.00.
    static computation::SaveInput computed1001() {
        computation::SaveInput in;
        in.idNum = in.admissionNumber = in.recordIdNumber = "1001";
        in.recordHospitalNumber = "H1";
        for (auto& row : in.cells) row = {"1000.00", "400.00", "600.00"};
        in.totalMedicare = "1600.00";
        in.caseRates = false;
        in.caseLetter = "O";
        return in;
    }
    QString entryRow() {
        return one(
            "SELECT PackageID || '/' || CaseType || '/' || PaidBy || '/' || DocPaidBy || '/' || "
            "DrugsOutside || '/' || LabOutside FROM Medicare.tbMedClaimEntry WHERE IDNum = '1001'");
    }
};

}  // namespace

TEST_F(EnteredThenComputed, TheFirstSavedComputationTakesOverTheEntrysChoices) {
    enter();
    ASSERT_EQ(entryRow(), "12/I/MBC/AHC/1250.5/300.0");
    auto& w = compute();
    EXPECT_EQ(w.cmbPackageID[0]->currentText(), "12");
    EXPECT_EQ(w.lblCaseRates[0]->text(), "PNEUMONIA I");
    EXPECT_TRUE(w.optIntensive->isChecked());
    ASSERT_TRUE(w.cmdSave->isEnabled());

    // A save that fails after the computed row was made stores none of it: the entry's row stays.
    db().executeScript(
        "CREATE TRIGGER Patient_Data.failAdjust BEFORE UPDATE OF isAdjust ON tbPatient BEGIN SELECT "
        "RAISE(ABORT, 'disk full'); END;");
    responder_.expectMessage("was not saved");
    w.cmdSave->click();
    EXPECT_EQ(one("SELECT count(*) FROM Medicare.tbMedActual"), "0");
    EXPECT_EQ(entryRow(), "12/I/MBC/AHC/1250.5/300.0");

    db().executeScript("DROP TRIGGER Patient_Data.failAdjust;");
    w.cmdSave->click();
    EXPECT_TRUE(w.SavedEntry());
    EXPECT_TRUE(responder_.allAnswered());
    EXPECT_EQ(one("SELECT PackageID || '/' || CaseType || '/' || PaidBy || '/' || DocPaidBy || '/' || "
                  "DrugsOutside || '/' || LabOutside FROM Medicare.tbMedActual WHERE IDNum = '1001'"),
              "12/I/MBC/AHC/1250.5/300.0");
    EXPECT_EQ(one("SELECT count(*) FROM Medicare.tbMedClaimEntry"), "0");

    // The entry shows them again from the computed claim.
    auto again = open("1001");
    EXPECT_EQ(again->cmbPackageID[0]->currentText(), "12");
    EXPECT_TRUE(again->optPaidBy[0]->isChecked());
    EXPECT_TRUE(again->optDocPaidBy[1]->isChecked());
    EXPECT_EQ(again->txtTotalLab->text(), "300");
}

// A claim computed before it is entered keeps the member type it was computed under: the entry
// opens on it and stores it, and a recompute under another type changes the entered claim's type
// with its shares.
TEST_F(EnteredThenComputed, TheMemberTypeComputedUnderIsTheClaims) {
    computation::SaveInput in = computed1001();
    in.memberTypeIndex = 1;
    ASSERT_EQ(computation::saveComputation(in).outcome, computation::SaveOutcome::Saved);
    EXPECT_EQ(one("SELECT count(*) FROM Medicare.tbMedPatient"), "0");  // not entered yet
    EXPECT_EQ(shared::GetClaimMemberType("1001"), 2);
    {
        auto w = open("1001");
        EXPECT_EQ(w->cmbType->currentIndex(), 1);
        w->cmdSave_Click();
        ASSERT_TRUE(w->blnEntrySaved);
    }
    EXPECT_EQ(one("SELECT MemberType FROM Medicare.tbMedPatient WHERE IDNum = '1001'"), "2");

    in.memberTypeIndex = 0;
    ASSERT_EQ(computation::saveComputation(in).outcome, computation::SaveOutcome::Saved);
    EXPECT_EQ(one("SELECT MemberType FROM Medicare.tbMedPatient WHERE IDNum = '1001'"), "1");
    EXPECT_EQ(shared::GetClaimMemberType("1001"), 1);
    EXPECT_EQ(open("1001")->cmbType->currentIndex(), 0);
}

// Who files the claim is its computation's "Hosp Claim": the entry's PTB option shows it ("Yes",
// the member's claim, for "Hosp Claim" No) whenever the claim is recomputed the other way after
// it was entered, as it shows it for a claim not yet entered.
TEST_F(EnteredThenComputed, TheEntryShowsWhoFilesTheClaimAsItsComputationSays) {
    computation::SaveInput in = computed1001();
    in.packageTicked = true;  // the member's claim is saved over the unpaid bill
    for (bool hospital : {true, false, true}) {
        in.hospitalClaim = hospital;
        ASSERT_EQ(computation::saveComputation(in).outcome, computation::SaveOutcome::Saved);
        auto w = open("1001");
        EXPECT_EQ(w->optPTBYes->isChecked(), !hospital) << hospital;
        EXPECT_EQ(w->optPTBNo->isChecked(), hospital) << hospital;
        w->cmdSave_Click();
        ASSERT_TRUE(w->blnEntrySaved);
        EXPECT_EQ(one("SELECT IsPTB FROM Medicare.tbMedPatient WHERE IDNum = '1001'"), hospital ? "0" : "1");
    }
}

namespace {

// Every row of the tables a save writes, as one text, to show that a refused save stored nothing.
QString storedClaim(db::Connection& c) {
    QString all;
    for (const char* table :
         {"Medicare.tbMedPatient", "Medicare.tbMedActual", "Medicare.tbMedClaim", "Medicare.tbMedClaimEntry",
          "Medicare.tbMedDoctors", "Medicare.tbMedDiagnosis", "Medicare.tbMedMember"}) {
        const db::Recordset rs = c.query(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(table));
        all += QLatin1String(table) + QLatin1Char('\n');
        for (int r = 0; r < rs.recordCount(); ++r) {
            for (int k = 0; k < rs.columnCount(); ++k) all += rs.at(r, k).toText() + QLatin1Char('|');
            all += QLatin1Char('\n');
        }
    }
    return all;
}

}  // namespace

// Once the claim is computed, what its computation is worked out from (case rate, case, who files
// it, member type, the hospital claim of a category or of what was bought outside) is not changed
// behind it by the entry: the save
// and the print are refused before anything is stored or a supervisor is asked, and the clerk is
// sent to the computation. The same save with the computed inputs goes through.
TEST_F(EnteredThenComputed, AComputedClaimsInputsAreRefusedInTheEntryAndNamedInTheComputation) {
    ASSERT_EQ(computation::saveComputation(computed1001()).outcome, computation::SaveOutcome::Saved);
    {
        auto w = open("1001");  // entered once as computed
        w->cmdSave_Click();
        ASSERT_TRUE(w->blnEntrySaved);
    }
    const struct {
        const char* name;
        std::function<void(entry::frmEntryACR&)> change;
        const char* named;
    } cases[] = {
        {"case rate",
         [](entry::frmEntryACR& w) {
             w.cmbpackage[0]->setCurrentIndex(1);  // PNEUMONIA I, package 12
             w.cmbpackage_Click(0);
         },
         "1st Case Rate (PNEUMONIA I in place of the computed none).\nChange it in the Automatic "
         "Computation"},
        {"case", [](entry::frmEntryACR& w) { w.optCase[3]->setChecked(true); },
         "the Case (D in place of the computed A)"},
        {"who files", [](entry::frmEntryACR& w) { w.optPTBYes->setChecked(true); }, "who files the claim"},
        {"member type", [](entry::frmEntryACR& w) { w.cmbType->setCurrentIndex(1); },
         "member Type (GSIS in place of the computed SSS)"},
        {"hospital claim", [](entry::frmEntryACR& w) { w.geCharges->setTextMatrix(2, 2, "900.00"); },
         "Hospital Claim of b. Drugs & Medicines (900.00 in place of the computed 400.00)"},
        // Form II adds what was bought outside to the claim's total; the computation has no share
        // for it, so it stays as the claim holds it.
        {"bought outside", [](entry::frmEntryACR& w) { w.geCharges->setTextMatrix(5, 2, "500.00"); },
         "Hospital Claim of e. Meds bought & Lab performed outside hosp. during conf'nt stays 0.00"},
    };
    const QString before = storedClaim(db());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto w = open("1001");
        c.change(*w);
        responder_.expectMessage(c.named).expectMessage(c.named);
        w->cmdSave_Click();
        EXPECT_FALSE(w->blnEntrySaved);
        w->cmdPrint_Click();
        EXPECT_EQ(storedClaim(db()), before);
        EXPECT_TRUE(printed.empty());
    }
    EXPECT_TRUE(responder_.allAnswered());
    EXPECT_EQ(responder_.messages().back().text.count("Nothing was saved"), 1);
    auto w = open("1001");
    w->cmdSave_Click();
    EXPECT_TRUE(w->blnEntrySaved);
}

// The E-Claims button asks for a tracking number with the window's figures only once they pass the
// checks a save makes first: a computed claim's hospital claim changed in the grid is refused as
// the save refuses it, and nothing is sent.
TEST_F(EnteredThenComputed, ATrackingNumberIsAskedForOnlyWithFiguresASaveWouldStore) {
    context().settings.ActivatePhase1_2 = true;
    ASSERT_EQ(computation::saveComputation(computed1001()).outcome, computation::SaveOutcome::Saved);
    auto w = open("1001");
    w->geCharges->setTextMatrix(2, 2, "900.00");
    hospital::OnlineMemberCheck& check = shared::OnlineMemberCheck();
    check.setUnreachable(true);  // a request sent would be told as unreachable
    responder_.expectMessage(
        "Hospital Claim of b. Drugs & Medicines (900.00 in place of the computed 400.00)");
    w->cmdChkMDR_Click();
    check.setUnreachable(false);
    EXPECT_TRUE(responder_.allAnswered());
    EXPECT_TRUE(responder_.messages().back().text.endsWith("No tracking number was asked for."));
    EXPECT_FALSE(w->cmdChkMDR->isHidden());
}
