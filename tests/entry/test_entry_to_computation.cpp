#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "EntryFixture.h"
#include "computation/ComputationSave.h"
#include "computation/frmMedComputationACR.h"
#include "computation/procedures.h"
#include "entry/acr/frmEntryACR.h"
#include "platform/db/Connection.h"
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
