// The older in-patient windows walked at the sites that change them most: an emergency visit
// with its credit memo at ZURB, the package box, the quality objective and the uncapped fees at
// QOR; and Distribute, which opens only after a completed save.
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
#include "computation/ComputationOpenings.h"
#include "computation/inpatient_first/frmMedComputation.h"
#include "computation/inpatient_second/frmMedComputationNew.h"
#include "platform/report/CRViewer.h"
#include "platform/report/Report.h"
#include "platform/ui/EntryGrid.h"
#include "reportviewer/frmView.h"
#include "support/Screenshot.h"
#include "support/ScriptedResponder.h"
#include <gtest/gtest.h>

using namespace computation;
using computation_test::closeQuietly;
using computation_test::ComputationFixture;
using computation_test::gridCell;
using testing_support::ScriptedResponder;

namespace {

// The fixture's claim with the rates of both older generations, its slashed items and a surgeon;
// the admission date decides the generation.
class LegacySitesFixture : public ComputationFixture {
  public:
    QTemporaryDir program;
    LegacySitesFixture() {
        useReportsIn(program);
        context().settings.FormsImplementationDate = QDateTime(QDate(2014, 6, 1), QTime(0, 0));
        db().executeScript(R"(
            INSERT INTO Medicare.tbMedNewRates (AppliedDate, Type, Category, RoomAndBoard, Drugs, Others) VALUES
              ('2009-01-01 00:00:00', '1', 'O', 800, 2500, 1500), ('2009-01-01 00:00:00', '1', 'I', 1000, 4000, 2000);
            INSERT INTO Medicare.tbMedMemberTypeRates (MemberType, CaseType, RoomRate, DrugsCeiling, LabCeiling)
              VALUES (1, 'O', 300, 2700, 1600), (1, 'I', 400, 3500, 2000);
            INSERT INTO Medicare.tbMedMemberTypeORFees (MemberType, Item, Amount) VALUES (1, 1, 1000), (1, 2, 2000);
            INSERT INTO Medicare.tbMedOldRVURates (FromRUV, ToRUV, AmountPerUnit) VALUES (0, 9999, 80);
            INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ActualPF, MedicarePF) VALUES
              ('1001', 'D1', 'S', 12000, 0);
            INSERT INTO Medicare.Medic_Compensable (IDNum, RevenueID, Code, Position, IsCompensable, Amount, UserID) VALUES
              ('1001', 'RB', 'R1', '1', 0, 3000, 'CLERK1'), ('1001', 'PH', 'D1', '2', 0, 2000, 'CLERK1'),
              ('1001', 'LB', 'L1', '3', 0, 1000, 'CLERK1'), ('1001', 'OR', 'O1', '4', 0, 4000, 'CLERK1');
        )");
        for (hospital::Component* c : std::initializer_list<hospital::Component*>{&shared::MemberTypeTable(),
                                                                                  &shared::RvsCodeFinder()})
            c->Connect(db().connectionString());
    }
    void admitted(const char* when) {
        db().execute(
            "UPDATE Patient_Data.tbPatient SET AdmDate = ?, DcrDate = datetime(?, '+4 days') WHERE IDNum = "
            "'1001'",
            {QString::fromLatin1(when), QString::fromLatin1(when)});
    }
    int count(const char* sql) { return db().query(QString::fromLatin1(sql)).at(0, 0).toInt(); }
};

// The print the viewer was asked for: its code, and its dump holds the text.
ScriptedResponder::ModalScript printHolds(int code, const QString& text = {}) {
    return [code, text](QDialog& d) {
        auto& v = static_cast<reportviewer::frmView&>(d);
        EXPECT_EQ(v.WhatReport(), code);
        if (text.isEmpty()) return;
        ASSERT_NE(v.CRViewer1->ReportSource(), nullptr);
        EXPECT_TRUE(v.CRViewer1->ReportSource()->dumpText().join("\n").contains(text))
            << v.CRViewer1->ReportSource()->dumpText().join("\n").toStdString();
    };
}

// QOR in either older window: no case type chosen for a claim without one, the package box for
// patient claims only, the doctors' fees left as typed, a patient claim with an unpaid numeric
// account saved only under a package, and the quality objective's second stage at the save.
template <class W>
void walkAtQOR(LegacySitesFixture& f) {
    f.context().settings.SiteCode = "QOR";
    ScriptedResponder r;
    auto& w = f.openWindow<W>(QStringLiteral("1001"));
    for (QRadioButton* o : {w.optOrdinary, w.optIntensive, w.optCatastrophic, w.optD})
        EXPECT_FALSE(o->isChecked()) << o->objectName().toStdString();
    EXPECT_TRUE(w.chkPackage->isVisibleTo(&w));
    EXPECT_FALSE(w.chkPackage->isEnabled());  // a hospital claim
    EXPECT_FALSE(w.fraProcessing->isVisibleTo(&w));

    // The RVS fee caps leave every fee as the clerk has it.
    w.setLabelRuv(" 200");
    w.ApplyRUVFeeCaps();
    EXPECT_EQ(w.geDoctor->TextMatrix(1, 3), "0.00");

    w.optOrdinary->setChecked(true);
    w.optPTB[0]->setChecked(true);  // a patient claim
    EXPECT_TRUE(w.chkPackage->isEnabled());
    r.expectMessage("This patient has an unpaid bill!", ui::Answer::Ok);
    w.cmdSave->click();
    EXPECT_TRUE(r.allAnswered());
    EXPECT_FALSE(w.SavedEntry());
    EXPECT_EQ(f.count("SELECT count(*) FROM Medicare.tbMedActual"), 0);
    EXPECT_EQ(f.count("SELECT count(*) FROM Medicare.tbMedQualityObjective"), 0);

    w.chkPackage->setChecked(true);
    w.cmdSave->click();
    EXPECT_TRUE(w.SavedEntry());
    const auto q = f.db().query("SELECT IDNum, Stage, EmployeeCode FROM Medicare.tbMedQualityObjective");
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.at(0, 1).toText(), "2");
    EXPECT_EQ(q.at(0, 2).toText(), "CLERK1");
    EXPECT_EQ(f.db().query("SELECT isPTB FROM Medicare.tbMedActual WHERE IDNum = '1001'").at(0, 0).toText(),
              "N");

    // Reopened: the saved patient claim opens the package box; Part 3 and 4 saves again and prints.
    auto& again = f.openWindow<W>(QStringLiteral("1001"));
    EXPECT_TRUE(again.optPTB[0]->isChecked());
    EXPECT_TRUE(again.chkPackage->isEnabled());
    again.chkPackage->setChecked(true);
    r.expectModal("frmView", printHolds(2));
    again.cmdPrint34->click();
    EXPECT_TRUE(r.allAnswered());
    EXPECT_EQ(f.count("SELECT count(*) FROM Medicare.tbMedQualityObjective"), 1);  // the latest kept
    closeQuietly(again);
}

// Distribute saves first and opens the distribution only when the save was stored.
template <class W>
void distributeAfterTheSave(LegacySitesFixture& f) {
    // Distribute opens once the clerk's adjustment of the claim is there.
    f.context().settings.isAllowSlashing = true;
    f.context().settings.SlashingForm = "2";
    f.context().settings.isAllowDistributeSlashing = true;
    f.db().execute(
        "INSERT INTO Medicare.Medic_DumpCompensable (IDNum, RevenueID, Code, Amount, UserID, RefNum) VALUES "
        "('1001', 'PH', 'D1', 500, 'CLERK1', 'R-1')");
    QStringList opened;
    openings().distribution = [&](const QString& idNum) {
        opened << idNum;
        return true;
    };
    ScriptedResponder r;
    auto& w = f.openWindow<W>(QStringLiteral("1001"));
    EXPECT_TRUE(w.cmdDistribute->isVisibleTo(&w));
    EXPECT_FALSE(w.cmdTentative->isVisibleTo(&w));
    ASSERT_TRUE(w.cmdDistribute->isEnabled());

    f.db().execute(
        "UPDATE Patient_Data.tbPatient SET InvoiceNumber = 'INV-9', isAdjust = 0 WHERE IDNum = '1001'");
    r.expectMessage("already been endorsed", ui::Answer::Ok, "MESSAGE");
    w.cmdDistribute->click();
    EXPECT_TRUE(r.allAnswered());
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(w.SavedEntry());

    f.db().execute("UPDATE Patient_Data.tbPatient SET isAdjust = 1 WHERE IDNum = '1001'");
    w.cmdDistribute->click();
    EXPECT_EQ(opened, QStringList{"1001"});
    EXPECT_TRUE(w.SavedEntry());
    EXPECT_TRUE(w.isVisible());  // the window stays for the distribution's return
    EXPECT_EQ(f.count("SELECT count(*) FROM Medicare.tbMedActual WHERE IDNum = '1001'"), 1);
    closeQuietly(w);
}

}  // namespace

TEST(LegacyInpatientSites, AnEmergencyVisitAtZURBWithItsCreditMemo) {
    LegacySitesFixture f;
    f.context().settings.SiteCode = "ZURB";
    f.db().executeScript(R"(
        INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, DcrDate, ERNum)
          VALUES ('2001B', 'H1', '2009-06-10 20:00:00', '2009-06-11 06:00:00', 'ER-77');
        INSERT INTO Billing.tbBillOPDailyOut (IDNum, RevenueID, ItemID, Amount) VALUES
          ('2001B', 'PH', 'D9', 640), ('2001B', 'LB', 'L9', 350);
        INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberType) VALUES ('2001B', 'H1', '1');
        INSERT INTO Medicare.Medic_Compensable (IDNum, RevenueID, Code, Position, IsCompensable, Amount, UserID) VALUES
          ('2001B', 'PH', 'D9', '2', 0, 640, 'CLERK1'), ('2001B', 'LB', 'L9', '3', 0, 350, 'CLERK1');
    )");
    ScriptedResponder r;
    auto& w = f.openWindow<frmMedComputationNew>(QStringLiteral("2001B"));
    EXPECT_EQ(w.windowTitle(), "Automatic Computation (ER-Patient)");
    for (QWidget* shown : std::initializer_list<QWidget*>{w.chkCM, w.fraCM, w.fraProcessing, w.fraOperation})
        EXPECT_TRUE(shown->isVisibleTo(&w)) << shown->objectName().toStdString();
    EXPECT_EQ(gridCell(w, 2, 1), "640.00");
    EXPECT_EQ(gridCell(w, 5, 1), "990.00");
    testing_support::saveScreenshot(w, "frmMedComputationNew_ZURB_ER");

    // Print Charges prints the visit's own bill.
    r.expectModal("frmView", printHolds(1, QStringLiteral("640.00")));
    w.cmdCharges->click();
    EXPECT_TRUE(r.allAnswered());

    // A credit memo without its number is refused before anything is stored.
    r.expectMessage("Are you sure to issue CREDIT MEMO for this patient?", ui::Answer::Yes, "MESSAGE");
    w.chkCM->setChecked(true);
    const std::array<double, 4> memo = w.dblCM;
    EXPECT_DOUBLE_EQ(memo[1], 640);
    r.expectMessage("Please enter the Credit Memo number.", ui::Answer::Ok);
    w.cmdSave->click();
    EXPECT_TRUE(r.allAnswered());
    EXPECT_EQ(f.count("SELECT count(*) FROM Medicare.tbMedActual"), 0);
    EXPECT_EQ(f.count("SELECT count(*) FROM Medicare.tbMedComputedLog"), 0);

    // With its number: stored as the out-patient record's, of kind 2, with the memo as typed.
    w.txtCM->setText(QStringLiteral("CM-O'7"));
    w.cmdSave->click();
    EXPECT_TRUE(r.allAnswered());
    ASSERT_TRUE(w.SavedEntry());
    EXPECT_EQ(
        f.db().query("SELECT PatientType FROM Medicare.tbMedActual WHERE IDNum = '2001B'").at(0, 0).toText(),
        "2");
    const auto cm = f.db().query("SELECT CMNumber, Drug, Others FROM Medicare.tbMedCM WHERE IdNum = '2001B'");
    ASSERT_EQ(cm.recordCount(), 1);
    EXPECT_EQ(cm.at(0, 0).toText(), "CM-O'7");
    EXPECT_DOUBLE_EQ(cm.at(0, 1).toDouble(), 640);
    EXPECT_DOUBLE_EQ(cm.at(0, 2).toDouble(), 350);

    // Reopened: the stored memo with its amounts, never zeros; Part 3 and 4 saves it again as it
    // stands and prints.
    auto& again = f.openWindow<frmMedComputationNew>(QStringLiteral("2001B"));
    EXPECT_TRUE(again.chkCM->isChecked());
    EXPECT_EQ(again.txtCM->text().trimmed(), "CM-O'7");
    EXPECT_EQ(again.dblCM, memo);
    r.expectModal("frmView", printHolds(2));
    again.cmdPrint34->click();
    EXPECT_TRUE(r.allAnswered());
    EXPECT_DOUBLE_EQ(
        f.db().query("SELECT Drug FROM Medicare.tbMedCM WHERE IdNum = '2001B'").at(0, 0).toDouble(), 640);
    closeQuietly(again);
}

TEST(LegacyInpatientSites, TheFirstGenerationAtZURBHasNoCreditMemoOrProcessing) {
    LegacySitesFixture f;
    f.admitted("2009-03-20 08:00:00");
    f.context().settings.SiteCode = "ZURB";
    ScriptedResponder r;
    auto& w = f.openWindow<frmMedComputation>(QStringLiteral("1001"));
    for (QWidget* hidden : std::initializer_list<QWidget*>{w.chkCM, w.fraCM, w.fraProcessing, w.fraOperation})
        EXPECT_FALSE(hidden->isVisibleTo(&w)) << hidden->objectName().toStdString();
    w.cmdSave->click();
    EXPECT_TRUE(w.SavedEntry());
    EXPECT_EQ(f.count("SELECT count(*) FROM Medicare.tbMedCM"), 0);
    EXPECT_TRUE(r.allAnswered());
}

TEST(LegacyInpatientSites, SecondGenerationAtQOR) {
    LegacySitesFixture f;
    f.admitted("2009-06-15 08:00:00");
    walkAtQOR<frmMedComputationNew>(f);
}

TEST(LegacyInpatientSites, FirstGenerationAtQOR) {
    LegacySitesFixture f;
    f.admitted("2009-03-20 08:00:00");
    walkAtQOR<frmMedComputation>(f);
}

TEST(LegacyInpatientSites, SecondGenerationDistributesOnlyAfterAStoredSave) {
    LegacySitesFixture f;
    f.admitted("2009-06-15 08:00:00");
    distributeAfterTheSave<frmMedComputationNew>(f);
}

TEST(LegacyInpatientSites, FirstGenerationDistributesOnlyAfterAStoredSave) {
    LegacySitesFixture f;
    f.admitted("2009-03-20 08:00:00");
    distributeAfterTheSave<frmMedComputation>(f);
}
