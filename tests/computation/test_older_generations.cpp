// The four windows before the case rates do what their own generation does, and only that: no
// other clerk's slashing lost at opening, typed insurer shares that leave the patient the rest of
// the bill where the generation and the hospital say so, the guarded commands, the doctors' grid and the
// package choice.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <functional>

#include "ComputationFixture.h"
#include "OlderWindows.h"
#include "computation/ComputationOpenings.h"
#include "computation/ComputationRules.h"
#include "computation/frmMedComputationACR.h"
#include "computation/frmMedComputationOPACR.h"
#include "computation/inpatient_first/frmMedComputation.h"
#include "computation/inpatient_second/frmMedComputationNew.h"
#include "computation/outpatient_first/frmMedComputationOP.h"
#include "computation/outpatient_second/frmMedComputationOPNew.h"
#include "platform/report/CRViewer.h"
#include "platform/report/Report.h"
#include "platform/ui/EntryGrid.h"
#include "reportviewer/frmView.h"
#include "shared/HospitalComponents.h"
#include "support/Screenshot.h"
#include "support/ScriptedResponder.h"
#include <gtest/gtest.h>

using namespace computation;
using computation_test::ComputationFixture;
using computation_test::closeQuietly;
using testing_support::ScriptedResponder;
using namespace older_test;

namespace {

QStringList menuTags(QMenu* menu) {
    QStringList tags;
    for (QAction* a : menu->actions()) tags << a->data().toString();
    return tags;
}


// A slashing of claim 1001 that leaves room 3000, drugs 1800, others 1000 and O.R. 4000 eligible.
void slashWithEligible(OlderFixture& f, QDialog& w) {
    runSlashing(w, [&] {
        f.db().executeScript(R"(
            INSERT INTO Medicare.Medic_Compensable (IDNum, RevenueID, Code, Position, IsCompensable, Amount, UserID) VALUES
              ('1001', 'RB', 'R1', '1', 0, 3000, 'CLERK1'), ('1001', 'PH', 'D1', '2', 0, 1800, 'CLERK1'),
              ('1001', 'LB', 'L1', '3', 0, 1000, 'CLERK1'), ('1001', 'OR', 'O1', '4', 0, 4000, 'CLERK1');
        )");
    });
}
}  // namespace

// Two clerks on one claim never computed: CLERK1 opening the window clears only CLERK1's own
// slashing, in either slashing design that clears at opening, in every older window and in the
// case-rate window alike.
TEST(OlderGenerations, OpeningClearsOnlyTheSignedInClerksSlashing) {
    std::vector<Older> windows = olderWindows();
    windows.push_back(inPatient<frmMedComputationACR>("case rates"));
    for (const char* form : {"1", "3"})
        for (const Older& o : windows) {
            SCOPED_TRACE(std::string(o.name) + ", slashing form " + form);
            OlderFixture f;
            f.context().settings.isAllowSlashing = true;
            f.context().settings.SlashingForm = QString::fromLatin1(form);
            const QString claim = QString::fromLatin1(o.claim);
            f.db().execute(
                "INSERT INTO Medicare.Medic_DumpCompensable (IDNum, RevenueID, Code, Amount, UserID, "
                "RefNum) VALUES (?, 'PH', 'D1', 500, 'CLERK1', 'R-1'), "
                "(?, 'PH', 'D1', 700, 'CLERK2', 'R-1'), (?, 'LB', 'L1', 300, 'CLERK2', 'R-2')",
                {claim, claim, claim});
            f.db().execute(
                "INSERT INTO Medicare.Medic_Compensable (IDNum, RevenueID, Code, Position, IsCompensable, "
                "Amount, "
                "UserID) VALUES (?, 'PH', 'D9', '2', 1, 700, 'CLERK2')",
                {claim});
            ScriptedResponder r;
            QDialog& w = o.open(f);
            EXPECT_EQ(f.count("SELECT count(*) FROM Medicare.Medic_DumpCompensable WHERE UserID = 'CLERK2'"),
                      2);
            EXPECT_EQ(f.count("SELECT count(*) FROM Medicare.Medic_DumpCompensable WHERE UserID = 'CLERK1'"),
                      0);
            EXPECT_EQ(f.count("SELECT count(*) FROM Medicare.Medic_Compensable WHERE UserID = 'CLERK2'"), 1);
            o.closeQuietly(w);
        }
}

// Where slashing is required, nothing is saved or printed before the adjustment: every older
// window opens with Save, Part 3 and 4 and Distribute off. Without slashing they are on.
TEST(OlderGenerations, SaveAndPrintWaitForTheAdjustmentWhereSlashingIsRequired) {
    for (const Older& o : olderWindows())
        for (const bool slashing : {true, false}) {
            SCOPED_TRACE(std::string(o.name) + (slashing ? ", slashing" : ", no slashing"));
            OlderFixture f;
            f.context().settings.isAllowSlashing = slashing;
            f.context().settings.isAllowDistributeSlashing = true;
            ScriptedResponder r;
            QDialog& w = o.open(f);
            auto* save = w.findChild<QPushButton*>(QStringLiteral("cmdSave"));
            auto* print = w.findChild<QPushButton*>(QStringLiteral("cmdPrint34"));
            auto* distribute = w.findChild<QPushButton*>(QStringLiteral("cmdDistribute"));
            ASSERT_TRUE(save && print && distribute);
            EXPECT_EQ(save->isEnabled(), !slashing);
            EXPECT_EQ(print->isEnabled(), !slashing);
            EXPECT_FALSE(distribute->isEnabled());
            o.closeQuietly(w);
        }
}

// At KELV the adjustment is distributed before anything is saved: with the clerk's adjustment rows
// Distribute opens, Save and Part 3 and 4 stay off.
TEST(OlderGenerations, AtKELVTheAdjustedClaimIsDistributedBeforeItIsSaved) {
    for (const Older& o : {olderWindows()[0], olderWindows()[1]}) {
        SCOPED_TRACE(o.name);
        OlderFixture f;
        f.context().settings.SiteCode = "KELV";
        f.context().settings.isAllowSlashing = true;
        f.context().settings.isAllowDistributeSlashing = true;
        f.context().settings.SlashingForm = "2";
        f.db().execute(
            "INSERT INTO Medicare.Medic_DumpCompensable (IDNum, RevenueID, Code, Amount, UserID, "
            "RefNum) VALUES ('1001', 'PH', 'D1', 500, 'CLERK1', 'R-1')");
        ScriptedResponder r;
        QDialog& w = o.open(f);
        EXPECT_TRUE(w.findChild<QPushButton*>(QStringLiteral("cmdDistribute"))->isEnabled());
        EXPECT_FALSE(w.findChild<QPushButton*>(QStringLiteral("cmdSave"))->isEnabled());
        EXPECT_FALSE(w.findChild<QPushButton*>(QStringLiteral("cmdPrint34"))->isEnabled());
        o.closeQuietly(w);
    }
}

// The Doctors menu offers each generation's own tags: never the readers' and technicians' of the
// case rates, even at KELV, the one site that shows them there.
TEST(OlderGenerations, TheDoctorsMenuHasNoReadersOutsideTheCaseRateWindows) {
    static const QStringList readers{"RT", "PR", "ECG", "RR", "ROD", "2D"};
    OlderFixture f;
    f.context().settings.SiteCode = "KELV";
    ScriptedResponder r;
    for (const Older& o : olderWindows()) {
        SCOPED_TRACE(o.name);
        QDialog& w = o.open(f);
        auto* menu = w.findChild<QMenu*>(QStringLiteral("mnuDoctors"));
        ASSERT_NE(menu, nullptr);
        for (const QString& tag : menuTags(menu)) EXPECT_FALSE(readers.contains(tag)) << tag.toStdString();
        o.closeQuietly(w);
    }
    auto& caseRates = f.openWindow<frmMedComputationACR>(QStringLiteral("1001"));
    EXPECT_TRUE(menuTags(caseRates.mnuDoctors).contains("ECG"));
    caseRates.blnCloseWithoutPrompt = true;
    caseRates.close();
}

// Enter on a doctor's row whose Actual fee reads as zero ("0.00", what a look-up writes for a
// doctor without a billed fee) gives it the insurer's fee, twice it at FENQAT; the case-rate window
// fills only an empty cell. Only the case-rate window reminds of a lapsed accreditation there.
TEST(OlderGenerations, EnterGivesAZeroActualFeeTheInsurersFee) {
    struct Case {
        const char* site;
        bool caseRates;
        const char* actual;
    };
    for (const Case c :
         {Case{"", false, "300.00"}, Case{"FENQAT", false, "600.00"}, Case{"", true, "0.00"}}) {
        SCOPED_TRACE(std::string(c.site) + (c.caseRates ? " case rates" : " second generation"));
        OlderFixture f;
        f.context().settings.SiteCode = QString::fromLatin1(c.site);
        f.context().settings.isAllowUpdateDoctorPF = true;
        f.db().execute(
            "UPDATE Build_File.tbcoDoctor SET DodaRuzudeNum = 'A-1', PHICExpireDate = "
            "'2001-01-31 00:00:00' WHERE DoctorID = 'D1'");
        ScriptedResponder r;
        InPatientComputationFrame& w = c.caseRates
                                           ? static_cast<InPatientComputationFrame&>(
                                                 f.openWindow<frmMedComputationACR>(QStringLiteral("1001")))
                                           : f.openWindow<frmMedComputationNew>(QStringLiteral("1001"));
        w.geDoctor->setTextMatrix(1, 2, QStringLiteral("0.00"));
        w.geDoctor->setTextMatrix(1, 3, QStringLiteral("300.00"));
        w.geDoctor->setRow(1);
        w.geDoctor->setCol(2);
        if (c.caseRates)
            r.expectMessage("Acrreditation License for Dr. REYES, JOSE", ui::Answer::Ok, "REMINDERS!!");
        int enter = 13;
        w.geDoctor_KeyPressed(enter);
        EXPECT_EQ(w.geDoctor->TextMatrix(1, 2), c.actual);
        EXPECT_TRUE(r.allAnswered());
        w.blnCloseWithoutPrompt = true;
        w.close();
    }
}

// The out-patient caps: a pool that earlier rows overdrew gives a later row nothing, never a share
// below zero.
TEST(OlderGenerations, AnOverdrawnFeePoolGivesALaterRowNothing) {
    std::vector<FeeRow> rows{{"S", "DR A", "12000", ""}, {"S", "DR B", "12000", ""}, {"S", "DR C", "", ""}};
    applyOutPatientRuvFeeCaps(rows, 10000, QString());
    EXPECT_EQ(rows[0].medicare, "10000.00");
    EXPECT_EQ(rows[1].medicare, "10000.00");
    EXPECT_EQ(rows[2].medicare, "0.00");
}

// The package list of the in- and out-patient windows: the active packages that are no case rate
// (one whose kind is not recorded is not listed, nor a case rate: saved under one, a claim of this
// generation would be read as a case-rate claim) and the no-package entry, whatever its status.
TEST(OlderGenerations, ThePackageListHoldsNoPackageOfUnrecordedKind) {
    OlderFixture f;
    f.db().executeScript(R"(
        UPDATE Medicare.tbMedPackage SET Status = 0 WHERE PackageID = 1;
        INSERT INTO Medicare.tbMedPackage (PackageID, Package, Amount, PF, Status, isACR, IsAllowSlashing, isZBenefit)
          VALUES (30, 'PNEUMONIA', 15000, 4500, 1, 1, 0, 0);
    )");
    ScriptedResponder r;
    for (const Older& o : {olderWindows()[1], olderWindows()[3]}) {
        SCOPED_TRACE(o.name);
        QDialog& w = o.open(f);
        auto* list = w.findChild<QComboBox*>(QLatin1String(o.claim) == QLatin1String("1001") ? "cmbpackage0"
                                                                                            : "cmbPackage0");
        ASSERT_NE(list, nullptr);
        QStringList names;
        for (int i = 0; i < list->count(); ++i) names << list->itemText(i);
        EXPECT_EQ(names, QStringList({"NONE", "CIRCUMCISION", "DENGUE"}));
        o.closeQuietly(w);
    }
}

// A claim computed under a package the catalogue has since retired keeps it in both windows that
// offer a package: reopened, the window shows the package (the list no longer offers it) and an
// untouched save stores every figure as it stood.
TEST(OlderGenerations, AClaimComputedUnderAPackageLaterRetiredKeepsItsFigures) {
    const char* figures =
        "ifnull(PackageID, '') || ' ' || MedRoomBoard || '/' || MedDrug || '/' || MedOthers || '/' || "
        "MedOR || ' ' || PatRoomBoard || '/' || PatDrug || '/' || PatOthers || '/' || PatOR";
    for (const Older* o : {&olderWindows()[1], &olderWindows()[3]}) {
        SCOPED_TRACE(o->name);
        OlderFixture f;
        ScriptedResponder r;
        const QString row = QStringLiteral("SELECT %1 FROM Medicare.tbMedActual WHERE IDNum = '%2'")
                                .arg(QLatin1String(figures), QLatin1String(o->claim));
        {
            QDialog& w = o->open(f);
            ordinaryCase(w);
            choosePackage(w, *o, "CIRCUMCISION");
            saveOlder(w);
        }
        const QString before = f.db().query(row).at(0, 0).toText();
        ASSERT_TRUE(before.startsWith("20 ")) << before.toStdString();
        f.db().execute("UPDATE Medicare.tbMedPackage SET Status = 0 WHERE PackageID = 20");
        {
            QDialog& w = o->open(f);
            auto* ids = w.findChild<QComboBox*>(QStringLiteral("cmbPackageID0"));
            auto* names = w.findChild<QComboBox*>(QLatin1String(o->claim) == QLatin1String("1001")
                                                      ? QStringLiteral("cmbpackage0")
                                                      : QStringLiteral("cmbPackage0"));
            EXPECT_EQ(ids->currentText(), "20");
            EXPECT_LT(names->findText("CIRCUMCISION"), 0) << "a retired package is offered for a new pick";
            saveOlder(w);
        }
        EXPECT_EQ(f.db().query(row).at(0, 0).toText(), before);
        EXPECT_TRUE(r.allAnswered());
    }
}

// A package chosen in the out-patient window sets Slashing, Save and Part 3 and 4 by the cataract
// choice even where that choice does not change (at ZURB the package itself sets none), and the
// manual allocation is given the package chosen.
TEST(OlderGenerations, APackageChoiceSetsTheCommandsByTheCataractChoice) {
    OlderFixture f;
    f.context().settings.SiteCode = "ZURB";
    f.context().settings.isAllowSlashing = true;
    ScriptedResponder r;
    auto& w = f.openWindow<frmMedComputationOPNew>(QStringLiteral("7001B"));
    w.cmdSave->setEnabled(true);
    w.cmdSlashing->setEnabled(false);
    w.cmbPackage[0]->setCurrentIndex(w.cmbPackage[0]->findText("CIRCUMCISION"));
    w.cmbPackage_Click(0);
    EXPECT_TRUE(w.optCataract[1]->isChecked());
    EXPECT_TRUE(w.cmdSlashing->isEnabled());
    EXPECT_FALSE(w.cmdSave->isEnabled());
    EXPECT_FALSE(w.cmdPrint34->isEnabled());
    EXPECT_EQ(w.lblCaseRates[0]->text(), "CIRCUMCISION");
    testing_support::saveScreenshot(w, "frmMedComputationOPNew_package_zurb");
    w.SkipExitPrompt = true;
    w.close();
}

namespace {


}  // namespace

// What the clerk types as the insurer's share is what is shown, saved and shown again, and where
// the hospital lets the patient's share follow, the patient carries the rest of the category's
// bill: a share above the bill is held to it, one the ceiling holds gives the patient the
// difference, and the totals follow.
TEST(OlderGenerations, ATypedInsurerShareLeavesThePatientTheRestOfTheBill) {
    OlderFixture f;
    f.context().settings.isAllowPatientAutomaticCompute = true;
    f.db().execute(
        "UPDATE Patient_Data.tbPatient SET AdmDate = '2010-05-20 08:00:00', "
        "DcrDate = '2010-05-24 08:00:00' WHERE IDNum = '1001'");
    ScriptedResponder r;
    auto& w = f.openWindow<frmMedComputationNew>(QStringLiteral("1001"));
    ASSERT_TRUE(w.optOrdinary->isChecked());
    typeInto(w.geCompute, 2, 2, QStringLiteral("5,000"));  // above the drugs bill of 2000
    EXPECT_EQ(w.geCompute->TextMatrix(2, 2), "2000.00");
    EXPECT_EQ(w.geCompute->TextMatrix(2, 3), "0.00");
    typeInto(w.geCompute, 2, 2, QStringLiteral("1200"));
    EXPECT_EQ(w.geCompute->TextMatrix(2, 3), "800.00");
    typeInto(w.geCompute, 3, 2, QStringLiteral("-300"));  // no share below zero
    EXPECT_EQ(w.geCompute->TextMatrix(3, 2), "0.00");
    EXPECT_EQ(w.geCompute->TextMatrix(3, 3), "1000.00");
    typeInto(w.geCompute, 3, 2, QStringLiteral("900"));

    // The ceiling of a typed share above the eligible amount moves the rest to the patient: what
    // is eligible is the clerk's stored items, never a figure in the grid's "Actual" column.
    computation_test::writeAsTheSlashingWindow(&w, [&] {
        f.db().execute(
            "UPDATE Medicare.Medic_Compensable SET Amount = 250 WHERE IDNum = '1001' AND Code = 'L1'");
    });
    w.LoadMedAmount();
    EXPECT_EQ(w.geCompute->TextMatrix(3, 2), "250.00");
    EXPECT_EQ(w.geCompute->TextMatrix(3, 3), "750.00");
    double insurer = 0, patient = 0;
    for (int row = 1; row <= 4; ++row) {
        insurer += w.geCompute->TextMatrix(row, 2).toDouble();
        patient += w.geCompute->TextMatrix(row, 3).toDouble();
        EXPECT_DOUBLE_EQ(
            w.geCompute->TextMatrix(row, 2).toDouble() + w.geCompute->TextMatrix(row, 3).toDouble(),
            w.geCompute->TextMatrix(row, 1).toDouble())
            << row;
    }
    EXPECT_DOUBLE_EQ(w.geCompute->TextMatrix(5, 2).toDouble(), insurer);
    EXPECT_DOUBLE_EQ(w.geCompute->TextMatrix(5, 3).toDouble(), patient);

    // Saved as shown, and shown again as saved.
    w.cmdSave->click();
    ASSERT_TRUE(w.SavedEntry());
    const auto a = f.db().query(
        "SELECT MedDrug, PatDrug, MedOthers, PatOthers FROM Medicare.tbMedActual WHERE "
        "IDNum = '1001'");
    ASSERT_EQ(a.recordCount(), 1);
    EXPECT_DOUBLE_EQ(a.at(0, 0).toDouble(), 1200);
    EXPECT_DOUBLE_EQ(a.at(0, 1).toDouble(), 800);
    EXPECT_DOUBLE_EQ(a.at(0, 2).toDouble(), 250);
    EXPECT_DOUBLE_EQ(a.at(0, 3).toDouble(), 750);
    auto& again = f.openWindow<frmMedComputationNew>(QStringLiteral("1001"));
    EXPECT_EQ(again.geCompute->TextMatrix(2, 2), "1200.00");
    EXPECT_EQ(again.geCompute->TextMatrix(2, 3), "800.00");

    // Printed as saved: the claim's drugs share on the insurer's side.
    QTemporaryDir program;
    f.useReportsIn(program);
    r.expectModal("frmView", [](QDialog& d) {
        auto& v = static_cast<reportviewer::frmView&>(d);
        ASSERT_NE(v.CRViewer1->ReportSource(), nullptr);
        const QString text = v.CRViewer1->ReportSource()->dumpText().join("\n");
        EXPECT_TRUE(text.contains("1,200.00")) << text.toStdString();
    });
    again.cmdPrint34->click();
    EXPECT_TRUE(r.allAnswered());
    again.blnCloseWithoutPrompt = true;
    again.close();
}

// Only the second generation asks for a supervisor's validation of Save; the first saves without.
// Neither writes action-log rows of its own on Save or Close; the case-rate window does.
TEST(OlderGenerations, ValidationAndLogRowsBelongToTheirGenerations) {
    struct Case {
        const char* name;
        std::function<InPatientComputationFrame&(OlderFixture&)> open;
        bool validated;
        bool logged;
    };
    const std::vector<Case> cases{{"first",
                                   [](OlderFixture& f) -> InPatientComputationFrame& {
                                       return f.openWindow<frmMedComputation>("1001");
                                   },
                                   false, false},
                                  {"second",
                                   [](OlderFixture& f) -> InPatientComputationFrame& {
                                       return f.openWindow<frmMedComputationNew>("1001");
                                   },
                                   true, false},
                                  {"case rates",
                                   [](OlderFixture& f) -> InPatientComputationFrame& {
                                       return f.openWindow<frmMedComputationACR>("1001");
                                   },
                                   true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OlderFixture f;
        f.context().settings.isAllowUserVerification = true;
        QStringList asked;
        openings().supervisorValidation = [&](const QString& remarks) {
            asked << remarks;
            return false;
        };
        ScriptedResponder r;
        InPatientComputationFrame& w = c.open(f);
        w.cmdSave->setEnabled(true);
        w.cmdSave->click();
        EXPECT_EQ(!asked.isEmpty(), c.validated);
        EXPECT_EQ(w.SavedEntry(), !c.validated);
        if (w.isVisible()) {
            r.expectMessage("Are you sure to exit this window?", ui::Answer::Yes);
            w.cmdClose->click();
        }
        EXPECT_EQ(f.count("SELECT count(*) FROM Medicare.tbMedLogs") > 0, c.logged);
        openings().supervisorValidation = nullptr;
    }
}

// After the slashing window the first generation works every category out again from the new
// eligible amounts: room and board and the operating room too, not only drugs and others.
TEST(OlderGenerations, AfterSlashingTheFirstGenerationFillsEveryCategory) {
    OlderFixture f;
    f.hospital(true);
    ScriptedResponder r;
    auto& w = f.openWindow<frmMedComputation>(QStringLiteral("1001"));
    // Opening cleared the clerk's slashing: nothing is eligible yet.
    EXPECT_EQ(w.geCompute->TextMatrix(1, 2).toDouble(), 0);
    openings().slashing = [&](const SlashingRequest& request, bool& viewingOnly) {
        computation_test::writeAsTheSlashingWindow(request, [&] {
            f.db().executeScript(R"(
                INSERT INTO Medicare.Medic_Compensable (IDNum, RevenueID, Code, Position, IsCompensable, Amount, UserID) VALUES
                  ('1001', 'RB', 'R1', '1', 0, 3000, 'CLERK1'), ('1001', 'PH', 'D1', '2', 0, 1800, 'CLERK1'),
                  ('1001', 'LB', 'L1', '3', 0, 1000, 'CLERK1'), ('1001', 'OR', 'O1', '4', 0, 4000, 'CLERK1');
            )");
        });
        viewingOnly = false;
        return true;
    };
    w.cmdSlashing->setEnabled(true);
    w.cmdSlashing->click();
    testing_support::saveScreenshot(w, "frmMedComputation_after_slashing");
    EXPECT_GT(w.geCompute->TextMatrix(1, 2).toDouble(), 0);  // room and board
    EXPECT_GT(w.geCompute->TextMatrix(4, 2).toDouble(), 0);  // operating room
    EXPECT_EQ(w.geCompute->TextMatrix(2, 2), "1800.00");
    double insurer = 0;
    for (int row = 1; row <= 4; ++row) insurer += w.geCompute->TextMatrix(row, 2).toDouble();
    EXPECT_DOUBLE_EQ(w.geCompute->TextMatrix(5, 2).toDouble(), insurer);
    openings().slashing = nullptr;
    w.blnCloseWithoutPrompt = true;
    w.close();
}

// Recompute in the older windows: the validation, the slashing recomputed, its message and the
// close with the exit question; no question about the transmittal batch, no notice of it.
TEST(OlderGenerations, RecomputeAsksNothingAboutTheTransmittal) {
    OlderFixture f;
    f.db().execute("UPDATE Medicare.tbMedPatient SET TransmittalNum = 'T-77' WHERE IDNum = '1001'");
    ScriptedResponder r;
    auto& w = f.openWindow<frmMedComputationNew>(QStringLiteral("1001"));
    w.cmdRecompute->setEnabled(true);
    r.expectMessage("Patient Recompute Slashing Successfully Done..!", ui::Answer::Ok, "Message");
    r.expectMessage("Are you sure to exit this window?", ui::Answer::Yes);
    w.cmdRecompute->click();
    EXPECT_TRUE(r.allAnswered());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(f.count("SELECT count(*) FROM Medicare.tbMedLogs"), 0);
}

// The four windows as the clerk sees them after opening, after the slashing window and after a
// package choice (set MEDICARE_SCREENSHOTS to keep the pictures); every command caption fits.
TEST(OlderGenerations, TheFourWindowsAfterOpeningSlashingAndAPackage) {
    for (const Older& o : olderWindows()) {
        SCOPED_TRACE(o.name);
        OlderFixture f;
        f.context().settings.isAllowSlashing = true;
        f.context().settings.SlashingForm = "2";
        ScriptedResponder r;
        QDialog& w = o.open(f);
        const QString name = w.objectName();
        testing_support::saveScreenshot(w, name + "_opened");
        for (auto* b : w.findChildren<QAbstractButton*>()) {
            if (!b->isVisibleTo(&w) || b->text().isEmpty()) continue;
            EXPECT_LE(b->fontMetrics().horizontalAdvance(QString(b->text()).remove('&')) + 16, b->width())
                << b->objectName().toStdString();
        }
        openings().slashing = [](const SlashingRequest&, bool& viewingOnly) {
            viewingOnly = false;
            return true;
        };
        auto* slashing = w.findChild<QPushButton*>(QStringLiteral("cmdSlashing"));
        slashing->setEnabled(true);
        slashing->click();
        openings().slashing = nullptr;
        testing_support::saveScreenshot(w, name + "_slashed");
        if (auto* list = w.findChild<QComboBox*>(QStringLiteral("cmbpackage0"));
            list && list->isVisibleTo(&w)) {
            list->setCurrentIndex(list->findText("CIRCUMCISION"));
            static_cast<InPatientComputationFrame&>(w).cmbpackage_Click(0);
        } else if (auto* opList = w.findChild<QComboBox*>(QStringLiteral("cmbPackage0"));
                   opList && opList->isVisibleTo(&w)) {
            opList->setCurrentIndex(opList->findText("CIRCUMCISION"));
            static_cast<OutPatientComputationFrame&>(w).cmbPackage_Click(0);
        }
        testing_support::saveScreenshot(w, name + "_package");
        // Whatever happened, each category's bill is the insurer's share and the patient's.
        auto* grid = w.findChild<ui::EntryGrid*>(QStringLiteral("geCompute"));
        const int categories = QLatin1String(o.claim) == QLatin1String("1001") ? 4 : 3;
        for (int row = 1; row <= categories; ++row)
            EXPECT_NEAR(grid->TextMatrix(row, 2).toDouble() + grid->TextMatrix(row, 3).toDouble(),
                        grid->TextMatrix(row, 1).toDouble(), 0.005)
                << row;
        o.closeQuietly(w);
    }
}

// The out-patient save of the older windows logs a recomputation by the same clerk only when the
// last saver's code is the clerk's exactly.
TEST(OlderGenerations, TheOutPatientSaveComparesTheLastSaverExactly) {
    OlderFixture f;
    ScriptedResponder r;
    auto& w = f.openWindow<frmMedComputationOPNew>(QStringLiteral("7001B"));
    w.cmdSave->setEnabled(true);
    w.cmdSave->click();
    ASSERT_TRUE(w.SavedEntry());
    f.db().execute("UPDATE Medicare.tbMedActual SET UserID = 'clerk1' WHERE IDNum = '7001B'");
    auto& again = f.openWindow<frmMedComputationOPNew>(QStringLiteral("7001B"));
    again.cmdSave->setEnabled(true);
    again.cmdSave->click();
    ASSERT_TRUE(again.SavedEntry());
    const auto log = f.db().query("SELECT Remarks FROM Medicare.tbMedComputedLog ORDER BY rowid");
    ASSERT_EQ(log.recordCount(), 2);
    EXPECT_EQ(log.at(0, 0).toText(), "Computed!");
    EXPECT_TRUE(log.at(1, 0).toText().startsWith("Recompute from the last computation of "))
        << log.at(1, 0).toText().toStdString();
    EXPECT_TRUE(r.allAnswered());
}

namespace {

// The insurer's shares of rows 1 to `rows` of a window's computation grid.
QStringList shares(QDialog& w, int rows) {
    auto* grid = w.findChild<ui::EntryGrid*>(QStringLiteral("geCompute"));
    QStringList out;
    for (int row = 1; row <= rows; ++row) out << grid->TextMatrix(row, 2);
    return out;
}

}  // namespace

// A bill that carries the case-rate fee ('CF') on a claim never computed: the second generation
// leaves room and board to the insurer and gives the patient the rest, the first clears nothing;
// the case-rate window clears every share.
TEST(OlderGenerations, ABilledCaseRateFeeClearsOnlyWhatItsGenerationClears) {
    struct Case {
        Older window;
        int keptRows;  // rows whose computed share stays
    };
    const std::vector<Case> cases{
        {olderWindows()[0], 4}, {olderWindows()[1], 1}, {inPatient<frmMedComputationACR>("case rates"), 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window.name);
        OlderFixture f;
        ScriptedResponder r;
        QDialog& before = c.window.open(f);
        const QStringList computed = shares(before, 4);
        c.window.closeQuietly(before);
        f.db().execute(
            "INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, ItemID, Amount) VALUES ('1001', 'CF', "
            "'CF', -1500)");
        QDialog& w = c.window.open(f);
        auto* grid = w.findChild<ui::EntryGrid*>(QStringLiteral("geCompute"));
        for (int row = 1; row <= 4; ++row) {
            if (row <= c.keptRows) {
                EXPECT_EQ(grid->TextMatrix(row, 2), computed[row - 1]) << row;
                EXPECT_GT(grid->TextMatrix(row, 2).toDouble(), 0) << row;
            } else {
                EXPECT_EQ(grid->TextMatrix(row, 2), "0.00") << row;
                EXPECT_EQ(grid->TextMatrix(row, 3).toDouble(), grid->TextMatrix(row, 1).toDouble()) << row;
            }
        }
        c.window.closeQuietly(w);
    }
}

// At ZQ a registration without a package opens with the shares it opens with anywhere else: there
// is no package share to spread over them.
TEST(OlderGenerations, AtZQARegistrationWithoutAPackageKeepsItsShares) {
    OlderFixture f;
    ScriptedResponder r;
    auto& elsewhere = f.openWindow<frmMedComputationOPNew>(QStringLiteral("7001B"));
    const QStringList computed = shares(elsewhere, 3);
    ASSERT_EQ(elsewhere.cmbPackageID[0]->currentText(), "1");
    elsewhere.SkipExitPrompt = true;
    elsewhere.close();
    f.context().settings.SiteCode = "ZQ";
    auto& w = f.openWindow<frmMedComputationOPNew>(QStringLiteral("7001B"));
    EXPECT_EQ(shares(w, 3), computed);
    EXPECT_GT(w.geCompute->TextMatrix(4, 2).toDouble(), 0);
    w.SkipExitPrompt = true;
    w.close();
}

// After the slashing window both in-patient generations work every category out again from the
// new eligible amounts, room and board included; a share the clerk typed stays, only held to what
// is now eligible, and the patient carries the rest of each bill.
TEST(OlderGenerations, AfterSlashingEveryShareIsWorkedOutAgainButATypedOneStays) {
    struct Case {
        Older window;
        bool typed;
        std::array<double, 4> insurer;
    };
    // Eligible after the slashing: room 3000, drugs 1800, others 1000, O.R. 4000; four days.
    const std::vector<Case> cases{
        {olderWindows()[0], false, {1200, 1800, 1000, 1000}},  // the member type's rates
        {olderWindows()[0], true, {1000, 1800, 1000, 800}},
        {olderWindows()[1], false, {3000, 1800, 1000, 1500}},  // the insurer's rates by date
        {olderWindows()[1], true, {1000, 1800, 1000, 800}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window.name) + (c.typed ? ", typed" : ""));
        OlderFixture f;
        f.hospital(true);
        ScriptedResponder r;
        QDialog& w = c.window.open(f);
        auto* grid = w.findChild<ui::EntryGrid*>(QStringLiteral("geCompute"));
        if (c.typed) {
            typeInto(grid, 1, 2, QStringLiteral("1000"));
            typeInto(grid, 4, 2, QStringLiteral("800"));
            typeInto(grid, 2, 2, QStringLiteral("2000"));  // above what the slashing leaves eligible
        }
        slashWithEligible(f, w);
        if (c.typed) testing_support::saveScreenshot(w, w.objectName() + "_typed_slashed");
        double total = 0;
        for (int row = 1; row <= 4; ++row) {
            const double insurer = cellAmount(grid->TextMatrix(row, 2));
            EXPECT_DOUBLE_EQ(insurer, c.insurer[row - 1]) << row;
            EXPECT_DOUBLE_EQ(cellAmount(grid->TextMatrix(row, 3)),
                             cellAmount(grid->TextMatrix(row, 1)) - insurer)
                << row;
            total += insurer;
        }
        EXPECT_DOUBLE_EQ(cellAmount(grid->TextMatrix(5, 2)), total);
        c.window.closeQuietly(w);
    }
}

// An RVS picked in an older in-patient window works the O.R. share out again under its units at
// once, as the next step that works the shares out would (here the case type chosen again): a
// save right after the pick stores the share of the RUV it stores. No other row moves.
TEST(OlderGenerations, AnRvsPickedWorksTheOperatingRoomOutUnderItsUnits) {
    for (const Older& o : {olderWindows()[0], olderWindows()[1]}) {
        SCOPED_TRACE(o.name);
        OlderFixture f;
        f.hospital(true);
        ScriptedResponder r;
        QDialog& w = o.open(f);
        auto& frame = static_cast<InPatientComputationFrame&>(w);
        frame.optOrdinary->click();
        slashWithEligible(f, w);
        const auto shares = [&] {
            std::vector<std::string> rows;
            for (int row = 1; row <= 4; ++row)
                rows.push_back((frame.geCompute->TextMatrix(row, 2) + "/" + frame.geCompute->TextMatrix(row, 3)).toStdString());
            return rows;
        };
        const std::vector<std::string> before = shares();
        // 100 units: no operating-room band of either generation's rates holds them.
        openings().rvsPicker = [](QString& code, double& points) {
            code = QStringLiteral("47600");
            points = 100;
            return true;
        };
        frame.cmdRUV->click();
        openings().rvsPicker = nullptr;
        ASSERT_EQ(frame.lblRUV->text().trimmed(), "100");
        const std::vector<std::string> picked = shares();
        EXPECT_NE(picked[3], before[3]) << "the O.R. share stayed that of no RUV";
        EXPECT_TRUE(std::equal(before.begin(), before.begin() + 3, picked.begin()));
        frame.optIntensive->click();
        frame.optOrdinary->click();
        EXPECT_EQ(shares(), picked);
        o.closeQuietly(w);
    }
}

// Cataract "No" where the hospital does not slash leaves Save and Part 3 and 4 on: no slashing
// would ever turn them on again. Where it slashes they wait for it.
TEST(OlderGenerations, CataractNoLeavesSaveOnWhereTheHospitalDoesNotSlash) {
    for (const bool slashing : {false, true}) {
        SCOPED_TRACE(slashing ? "slashing" : "no slashing");
        OlderFixture f;
        f.context().settings.isAllowSlashing = slashing;
        ScriptedResponder r;
        auto& w = f.openWindow<frmMedComputationNew>(QStringLiteral("1001"));
        w.optCataract[0]->click();
        EXPECT_TRUE(w.cmdSave->isEnabled());
        w.optCataract[1]->click();
        EXPECT_EQ(w.cmdSave->isEnabled(), !slashing);
        EXPECT_EQ(w.cmdPrint34->isEnabled(), !slashing);
        // Slashing is offered where the hospital slashes (elsewhere it is hidden, and off).
        EXPECT_EQ(w.cmdSlashing->isEnabled(), slashing);
        closeQuietly(w);
    }
}

// Leaving a typed doctor's code in either older out-patient window looks the doctor up as Enter
// does: a known code fills the row, an unknown one opens the list on it, and a cancelled list puts
// the cursor on the row's name.
TEST(OlderGenerations, LeavingATypedDoctorsCodeLooksTheDoctorUp) {
    for (const Older& o : {olderWindows()[2], olderWindows()[3]}) {
        SCOPED_TRACE(o.name);
        OlderFixture f;
        ScriptedResponder r;
        QDialog& w = o.open(f);
        auto& frame = static_cast<OutPatientComputationFrame&>(w);
        frame.geDoctor->setRows(3);
        frame.geDoctor->setRow(2);
        frame.geDoctor->setCol(0);
        frame.geDoctor->setCellText("D1");
        frame.geDoctor_CellLeft();
        EXPECT_EQ(frame.geDoctor->TextMatrix(2, 1), "REYES, JOSE");
        QString searched;
        openings().doctorPick = [&](const QString& text) {
            searched = text;
            return QString();
        };
        frame.geDoctor->setRow(2);
        frame.geDoctor->setCol(0);
        frame.geDoctor->setCellText("ZZZ");
        frame.geDoctor_CellLeft();
        openings().doctorPick = nullptr;
        EXPECT_EQ(searched, "ZZZ");
        EXPECT_EQ(frame.geDoctor->Row(), 2);
        EXPECT_EQ(frame.geDoctor->Col(), 1);
        o.closeQuietly(w);
    }
}

// A typed insurer share is held between nothing and the bill in every older window; the patient's
// share follows it in the first generation always, in the second only as the hospital's options
// say (for a hospital claim, and for a member's own claim).
TEST(OlderGenerations, ATypedShareMovesThePatientsShareOnlyWhereTheOptionsSay) {
    struct Case {
        Older window;
        bool hospitalOption, directOption, hospitalClaim;
        bool follows;
    };
    const std::vector<Case> cases{
        {olderWindows()[0], false, false, true, true},  {olderWindows()[1], false, false, true, false},
        {olderWindows()[1], true, false, true, true},   {olderWindows()[1], true, false, false, false},
        {olderWindows()[1], false, true, false, true},  {olderWindows()[2], false, false, true, true},
        {olderWindows()[3], false, false, true, false}, {olderWindows()[3], true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window.name) + (c.hospitalOption ? ", hospital option" : "") +
                     (c.directOption ? ", direct option" : "") + (c.hospitalClaim ? "" : ", member's claim"));
        OlderFixture f;
        f.context().settings.isAllowPatientAutomaticCompute = c.hospitalOption;
        f.context().settings.isAllowDirectAutomaticCompute = c.directOption;
        ScriptedResponder r;
        QDialog& w = c.window.open(f);
        if (!c.hospitalClaim) static_cast<InPatientComputationFrame&>(w).optPTB[0]->click();
        auto* grid = w.findChild<ui::EntryGrid*>(QStringLiteral("geCompute"));
        const QString patient = grid->TextMatrix(1, 3);
        typeInto(grid, 1, 2, QStringLiteral("99999"));  // above the bill: held to it
        EXPECT_DOUBLE_EQ(cellAmount(grid->TextMatrix(1, 2)), cellAmount(grid->TextMatrix(1, 1)));
        if (c.follows)
            EXPECT_DOUBLE_EQ(cellAmount(grid->TextMatrix(1, 3)), 0);
        else
            EXPECT_EQ(grid->TextMatrix(1, 3), patient);
        c.window.closeQuietly(w);
    }
}

// The in-patient save of both older generations logs a recomputation by the same clerk only when
// the last saver's code is the clerk's exactly; another spelling is another clerk.
TEST(OlderGenerations, TheInPatientSaveComparesTheLastSaverExactly) {
    for (const Older& o : {olderWindows()[0], olderWindows()[1]}) {
        SCOPED_TRACE(o.name);
        OlderFixture f;
        ScriptedResponder r;
        auto save = [&] {
            QDialog& w = o.open(f);
            auto& frame = static_cast<InPatientComputationFrame&>(w);
            frame.cmdSave->setEnabled(true);
            frame.cmdSave->click();
            EXPECT_TRUE(frame.SavedEntry());
            if (w.isVisible()) o.closeQuietly(w);
        };
        save();
        f.db().execute("UPDATE Medicare.tbMedActual SET UserID = 'clerk1' WHERE IDNum = '1001'");
        save();
        const auto log = f.db().query("SELECT Remarks FROM Medicare.tbMedComputedLog ORDER BY rowid");
        ASSERT_EQ(log.recordCount(), 2);
        EXPECT_EQ(log.at(0, 0).toText(), "Computed!");
        EXPECT_TRUE(log.at(1, 0).toText().startsWith("Recompute from the last computation of "))
            << log.at(1, 0).toText().toStdString();
    }
}

// The first generation's patient frame has no age; the second's shows it.
TEST(OlderGenerations, OnlyTheSecondGenerationShowsTheAge) {
    for (const auto& [window, age] :
         {std::pair{olderWindows()[0], false}, std::pair{olderWindows()[1], true}}) {
        SCOPED_TRACE(window.name);
        OlderFixture f;
        ScriptedResponder r;
        QDialog& w = window.open(f);
        auto& frame = static_cast<InPatientComputationFrame&>(w);
        EXPECT_EQ(frame.lblPatInfo[5]->isVisibleTo(&w), age);
        EXPECT_EQ(frame.lblAgeCaption->isVisibleTo(&w), age);
        window.closeQuietly(w);
    }
}

// A change of days works out room and board alone: a share the clerk typed in another row before
// it is still the clerk's, and the slashing that follows keeps it.
TEST(OlderGenerations, AShareTypedBeforeAChangeOfDaysSurvivesTheSlashing) {
    for (const Older& window : {olderWindows()[0], olderWindows()[1]}) {
        SCOPED_TRACE(window.name);
        OlderFixture f;
        f.hospital(true);
        ScriptedResponder r;
        QDialog& w = window.open(f);
        auto* grid = w.findChild<ui::EntryGrid*>(QStringLiteral("geCompute"));
        typeInto(grid, 2, 2, QStringLiteral("700"));
        w.findChild<QLineEdit*>(QStringLiteral("txtDays"))->setText(QStringLiteral("3"));
        ASSERT_EQ(grid->TextMatrix(2, 2), "700.00");
        slashWithEligible(f, w);
        EXPECT_EQ(grid->TextMatrix(2, 2), "700.00");
        EXPECT_EQ(cellAmount(grid->TextMatrix(2, 3)), cellAmount(grid->TextMatrix(2, 1)) - 700);
        window.closeQuietly(w);
    }
}

// Under a chosen package the slashing works room and board and the O.R. not out again from the
// rates: they stay as the package spread them, where the slashing leaves them eligible.
TEST(OlderGenerations, AfterSlashingAPackagesRoomAndORStay) {
    OlderFixture f;
    f.hospital(true);
    ScriptedResponder r;
    const Older& o = olderWindows()[1];
    QDialog& w = o.open(f);
    auto* list = w.findChild<QComboBox*>(QStringLiteral("cmbpackage0"));
    ASSERT_NE(list, nullptr);
    list->setCurrentIndex(list->findText("DENGUE"));
    static_cast<InPatientComputationFrame&>(w).cmbpackage_Click(0);
    auto* grid = w.findChild<ui::EntryGrid*>(QStringLiteral("geCompute"));
    const QString room = grid->TextMatrix(1, 2);
    const QString operatingRoom = grid->TextMatrix(4, 2);
    ASSERT_GT(cellAmount(room) + cellAmount(operatingRoom), 0.0);
    slashWithEligible(f, w);
    EXPECT_EQ(grid->TextMatrix(1, 2), room);
    EXPECT_EQ(grid->TextMatrix(4, 2), operatingRoom);
    o.closeQuietly(w);
}

namespace {

// A slashing of registration 7001B that leaves drugs 2000, others 800 and O.R. 4000 eligible.
void slashRegistration(OlderFixture& f, QDialog& w) {
    runSlashing(w, [&] {
        f.db().executeScript(R"(
            INSERT INTO Medicare.Medic_Compensable (IDNum, RevenueID, Code, Position, IsCompensable, Amount, UserID) VALUES
              ('7001B', 'PH', 'D1', '2', 0, 2000, 'CLERK1'), ('7001B', 'LB', 'L1', '3', 0, 800, 'CLERK1'),
              ('7001B', 'OR', 'O1', '4', 0, 4000, 'CLERK1');
        )");
    });
}

// Slashes the older window's claim with what its fixture leaves eligible.
void slashOlder(OlderFixture& f, QDialog& w, const Older& o) {
    if (QLatin1String(o.claim) == QLatin1String("1001"))

        slashWithEligible(f, w);
    else
        slashRegistration(f, w);
}

}  // namespace

// A registration never computed opens with nothing eligible for the clerk; the slashing then works
// every category out, the operating room too, and the save stores what the window shows.
TEST(OlderGenerations, AfterSlashingTheOutPatientWindowsWorkTheORShareOut) {
    struct Case {
        Older window;
        double operatingRoom;  // the band of 0-30 RUV by date; the member type's first fee item
    };
    for (const Case& c : {Case{olderWindows()[3], 1500}, Case{olderWindows()[2], 1000}}) {
        SCOPED_TRACE(c.window.name);
        OlderFixture f;
        f.hospital(true);
        ScriptedResponder r;
        QDialog& w = c.window.open(f);
        auto& frame = static_cast<OutPatientComputationFrame&>(w);
        frame.setLabelRuv(QStringLiteral("20"));
        frame.optOrdinary->click();  // the first generation chooses no case type for a billed visit
        auto* grid = w.findChild<ui::EntryGrid*>(QStringLiteral("geCompute"));
        EXPECT_EQ(cellAmount(grid->TextMatrix(3, 2)), 0);  // nothing eligible yet
        slashRegistration(f, w);
        testing_support::saveScreenshot(w, w.objectName() + "_or_after_slashing");
        EXPECT_EQ(grid->TextMatrix(3, 2), gridAmount(c.operatingRoom));
        EXPECT_EQ(grid->TextMatrix(1, 2), "2000.00");
        EXPECT_EQ(grid->TextMatrix(2, 2), "800.00");
        expectSharesAddUp(w, 3);
        saveOlder(w);
        EXPECT_DOUBLE_EQ(stored(f, "7001B", "MedOR"), c.operatingRoom);
        EXPECT_DOUBLE_EQ(stored(f, "7001B", "PatOR"), 4000 - c.operatingRoom);
    }
}

// A room and board or O.R. share the clerk chose stays through every slashing after it, held only
// to what is then eligible, the patient carrying the rest: typed and saved in one opening, shown
// again in the next and slashed there (twice, the second time with less eligible), saved and shown
// again.
TEST(OlderGenerations, ATypedAndSavedShareSurvivesALaterSlashing) {
    struct Case {
        Older window;
        int row;
        const char* column;  // where the save stores the row's share
        const char* typed;
        double halved;  // the row's eligible amount once the second slashing halved every item
    };
    const std::vector<Case> cases{
        {olderWindows()[0], 1, "MedRoomBoard", "1000", 1500},
        {olderWindows()[1], 1, "MedRoomBoard", "2000", 1500},
        {olderWindows()[2], 3, "MedOR", "3000", 2000},
        {olderWindows()[3], 3, "MedOR", "3000", 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window.name);
        OlderFixture f;
        f.hospital(true);
        ScriptedResponder r;
        {
            QDialog& w = c.window.open(f);
            auto* grid = w.findChild<ui::EntryGrid*>(QStringLiteral("geCompute"));
            slashOlder(f, w, c.window);
            typeInto(grid, c.row, 2, QString::fromLatin1(c.typed));
            testing_support::saveScreenshot(w, w.objectName() + "_typed");
            saveOlder(w);
        }
        const double typed = QString::fromLatin1(c.typed).toDouble();
        ASSERT_DOUBLE_EQ(stored(f, c.window.claim, c.column), typed);
        QDialog& w = c.window.open(f);
        auto* grid = w.findChild<ui::EntryGrid*>(QStringLiteral("geCompute"));
        ASSERT_EQ(grid->TextMatrix(c.row, 2), gridAmount(typed));
        testing_support::saveScreenshot(w, w.objectName() + "_reopened");
        runSlashing(w, [] {});  // the same items eligible
        testing_support::saveScreenshot(w, w.objectName() + "_reopened_slashed");
        EXPECT_EQ(grid->TextMatrix(c.row, 2), gridAmount(typed));
        runSlashing(w, [&] {
            f.db().execute("UPDATE Medicare.Medic_Compensable SET Amount = Amount / 2 WHERE IDNum = ?",
                           {QString::fromLatin1(c.window.claim)});
        });
        EXPECT_EQ(grid->TextMatrix(c.row, 2), gridAmount(std::min(typed, c.halved)));
        expectSharesAddUp(w, QLatin1String(c.window.claim) == QLatin1String("1001") ? 4 : 3);
        saveOlder(w);
        EXPECT_DOUBLE_EQ(stored(f, c.window.claim, c.column), std::min(typed, c.halved));
        QDialog& again = c.window.open(f);
        EXPECT_EQ(again.findChild<ui::EntryGrid*>(QStringLiteral("geCompute"))->TextMatrix(c.row, 2),
                  gridAmount(std::min(typed, c.halved)));
        c.window.closeQuietly(again);
    }
}

// At ZURB the operation class writes the second generation's O.R. share: the clerk's choice, which
// the slashing keeps (the class chosen last), and which the save stores and the next opening shows.
TEST(OlderGenerations, AtZURBTheOperationClassSurvivesTheSlashing) {
    OlderFixture f;
    f.hospital(true, QStringLiteral("ZURB"));
    ScriptedResponder r;
    auto& w = f.openWindow<frmMedComputationNew>(QStringLiteral("1001"));
    ASSERT_TRUE(w.fraOperation->isVisibleTo(&w));
    w.optMajor->click();
    // Before the first slashing the O.R. has no ceiling but its bill: the class gives its amount.
    EXPECT_EQ(w.geCompute->TextMatrix(4, 2), "3500.00");
    slashWithEligible(f, w);
    testing_support::saveScreenshot(w, "frmMedComputationNew_zurb_major_slashed");
    EXPECT_EQ(w.geCompute->TextMatrix(4, 2), "3500.00");
    EXPECT_EQ(cellAmount(w.geCompute->TextMatrix(4, 3)), 500);
    w.optMinor->click();               // another class: the clerk's new choice
    w.ChkRecompute->setChecked(true);  // the slashed items refreshed first
    runSlashing(w, [] {});
    EXPECT_EQ(w.geCompute->TextMatrix(4, 2), "1200.00");
    EXPECT_EQ(cellAmount(w.geCompute->TextMatrix(4, 3)), 2800);
    w.cmdSave->click();
    EXPECT_DOUBLE_EQ(stored(f, "1001", "MedOR"), 1200);
    auto& again = f.openWindow<frmMedComputationNew>(QStringLiteral("1001"));
    EXPECT_TRUE(again.optMinor->isChecked());
    runSlashing(again, [] {});
    EXPECT_EQ(again.geCompute->TextMatrix(4, 2), "1200.00");
    again.blnCloseWithoutPrompt = true;
    again.close();
}

// Two clerks on one claim: a share CLERK1 typed and saved over his slashing is shown to SUPER1. Items
// of SUPER1's own beside CLERK1's posted slashing are no slashing a save stands on (no slashing
// window lets him make them over the post): the share stays held to what the posted slashing
// leaves eligible, not to his items (room and board 1,200.00).
TEST(OlderGenerations, AnotherClerksItemsBesideThePostedSlashingDoNotHoldASavedShare) {
    OlderFixture f;
    f.hospital(true);
    testing_support::SignedIn::addUser(f.db(), "SUPER1", "super1", "8");
    ScriptedResponder r;
    {
        auto& w = f.openWindow<frmMedComputationNew>(QStringLiteral("1001"));
        slashWithEligible(f, w);
        typeInto(w.geCompute, 1, 2, QStringLiteral("2000"));
        w.cmdSave->click();
    }
    ASSERT_DOUBLE_EQ(stored(f, "1001", "MedRoomBoard"), 2000);
    ASSERT_TRUE(f.context().userSession().logIn("SUPER1", "super1"));
    auto& w = f.openWindow<frmMedComputationNew>(QStringLiteral("1001"));
    EXPECT_EQ(w.geCompute->TextMatrix(1, 2), "2000.00");
    runSlashing(w, [&] {
        f.db().executeScript(R"(
            INSERT INTO Medicare.Medic_Compensable (IDNum, RevenueID, Code, Position, IsCompensable, Amount, UserID) VALUES
              ('1001', 'RB', 'R1', '1', 0, 1200, 'SUPER1'), ('1001', 'OR', 'O1', '4', 0, 4000, 'SUPER1');
        )");
    });
    EXPECT_EQ(w.geCompute->TextMatrix(1, 2), "2000.00");  // the posted slashing leaves 3,000.00
    w.blnCloseWithoutPrompt = true;
    w.close();
}

namespace {

// A slashing by clerk that leaves drugs and others eligible as given, and every other category's
// whole bill (room 3000 and O.R. 4000 on claim 1001, O.R. 4000 on registration 7001B).
void slashLeaving(OlderFixture& f, QDialog& w, const Older& o, double drugs, double others,
                  const QString& clerk = QStringLiteral("CLERK1")) {
    runSlashing(w, [&] {
        const QString claim = QString::fromLatin1(o.claim);
        f.db().execute("DELETE FROM Medicare.Medic_Compensable WHERE IDNum = ? AND UserID = ?",
                       {claim, clerk});
        const QString insert = QStringLiteral(
            "INSERT INTO Medicare.Medic_Compensable (IDNum, RevenueID, Code, Position, IsCompensable, "
            "Amount, "
            "UserID) VALUES (?, ?, ?, ?, 0, ?, ?)");
        if (claim == QLatin1String("1001")) f.db().execute(insert, {claim, "RB", "R1", "1", 3000.0, clerk});
        f.db().execute(insert, {claim, "PH", "D1", "2", drugs, clerk});
        f.db().execute(insert, {claim, "LB", "L1", "3", others, clerk});
        f.db().execute(insert, {claim, "OR", "O1", "4", 4000.0, clerk});
    });
}

using Shares = std::pair<QString, QString>;

// The grid's insurer shares of drugs and others.
Shares drugsAndOthers(QDialog& w, const Older& o) {
    auto* grid = w.findChild<ui::EntryGrid*>(QStringLiteral("geCompute"));
    const int drugs = QLatin1String(o.claim) == QLatin1String("1001") ? 2 : 1;
    return {grid->TextMatrix(drugs, 2), grid->TextMatrix(drugs + 1, 2)};
}

// The rows the slashing leaves to what was saved or chosen: room and board and the O.R.
std::vector<double> roomAndOR(QDialog& w, const Older& o) {
    auto* grid = w.findChild<ui::EntryGrid*>(QStringLiteral("geCompute"));

    if (QLatin1String(o.claim) == QLatin1String("1001"))
        return {cellAmount(grid->TextMatrix(1, 2)), cellAmount(grid->TextMatrix(4, 2))};
    return {cellAmount(grid->TextMatrix(3, 2))};
}

}  // namespace

// After a slashing the drugs and others of a reopened claim are the lower of the ceiling and what
// is now eligible, up or down, whatever the saved computation held; a share the clerk chose in the
// opening stays, held to that figure; room and board and the O.R. keep what was saved. Each
// window: open, slash (drugs 1000, others 500 eligible), save, reopen, slash again as the case
// says, save, reopen.
TEST(OlderGenerations, AfterSlashingDrugsAndOthersFollowTheRatesOnAReopenedClaim) {
    struct Slash {
        double drugs, others;    // left eligible
        const char* shownDrugs;  // the insurer's shares shown after it
        const char* shownOthers;
    };
    struct Case {
        const char* name;
        std::vector<Slash> slashes;        // after reopening
        const char* typedDrugs = nullptr;  // typed after reopening, before slashing
        bool ceilingBetween = false;       // the ceilings are drugs 1500, others 700
        // SUPER1 reopens, and items of his own stand beside CLERK1's posted slashing: they move
        // nothing (the posted slashing holds the shares).
        bool anotherClerk = false;
        // At the site that allocates by hand a package chosen before the first slashing spreads
        // nothing: the saved drugs and others follow the rates as without one.
        bool packageAtQEL = false;
    };
    const std::vector<Case> cases{
        {"more, then less", {{1800, 900, "1800.00", "900.00"}, {1200, 600, "1200.00", "600.00"}}},
        {"less", {{800, 400, "800.00", "400.00"}}},
        {"unchanged", {{1000, 500, "1000.00", "500.00"}}},
        {"typed, then more, then less",
         {{1800, 900, "700.00", "900.00"}, {600, 400, "600.00", "400.00"}},
         "700"},
        {"a ceiling between",
         {{1800, 900, "1500.00", "700.00"}, {1200, 600, "1200.00", "600.00"}},
         nullptr,
         true},
        {"another clerk", {{1800, 900, "1000.00", "500.00"}}, nullptr, false, true},
        {"a package at QEL",
         {{1800, 900, "1800.00", "900.00"}, {1200, 600, "1200.00", "600.00"}},
         nullptr,
         false,
         false,
         true},
    };
    for (const Older& o : olderWindows())
        for (const Case& c : cases) {
            // The first generation lists no packages.
            if (c.packageAtQEL && (&o == &olderWindows()[0] || &o == &olderWindows()[2])) continue;
            SCOPED_TRACE(std::string(o.name) + ", " + c.name);
            OlderFixture f;
            if (c.packageAtQEL) f.context().settings.SiteCode = "QEL";
            f.context().settings.isAllowSlashing = true;
            f.context().settings.SlashingForm = "1";
            testing_support::SignedIn::addUser(f.db(), "SUPER1", "super1", "8");
            if (c.ceilingBetween)
                f.db().executeScript(R"(
                    UPDATE Medicare.tbMedNewRates SET Drugs = 1500, Others = 700 WHERE Type = '1' AND Category = 'O';
                    UPDATE Medicare.tbMedMemberTypeRates SET DrugsCeiling = 1500, LabCeiling = 700
                      WHERE MemberType = 1 AND CaseType = 'O';
                )");
            ScriptedResponder r;
            const int rows = QLatin1String(o.claim) == QLatin1String("1001") ? 4 : 3;
            std::vector<double> saved;
            {
                QDialog& w = o.open(f);
                ordinaryCase(w);
                if (c.packageAtQEL) choosePackage(w, o, "CIRCUMCISION");
                slashLeaving(f, w, o, 1000, 500);
                ASSERT_EQ(drugsAndOthers(w, o), Shares("1000.00", "500.00"));
                saved = roomAndOR(w, o);
                if (c.packageAtQEL) w.findChild<QPushButton*>(QStringLiteral("cmdSave"))->setEnabled(true);
                saveOlder(w);
            }
            ASSERT_DOUBLE_EQ(stored(f, o.claim, "MedDrug"), 1000);
            ASSERT_DOUBLE_EQ(stored(f, o.claim, "MedOthers"), 500);
            const QString clerk = c.anotherClerk ? QStringLiteral("SUPER1") : QStringLiteral("CLERK1");
            if (c.anotherClerk) {
                ASSERT_TRUE(f.context().userSession().logIn("SUPER1", "super1"));
            }
            {
                QDialog& w = o.open(f);
                EXPECT_EQ(drugsAndOthers(w, o), Shares("1000.00", "500.00"));
                if (c.typedDrugs)
                    typeInto(w.findChild<ui::EntryGrid*>(QStringLiteral("geCompute")), rows == 4 ? 2 : 1, 2,
                             QString::fromLatin1(c.typedDrugs));
                for (const Slash& s : c.slashes) {
                    slashLeaving(f, w, o, s.drugs, s.others, clerk);
                    EXPECT_EQ(drugsAndOthers(w, o), Shares(s.shownDrugs, s.shownOthers))
                        << s.drugs << " / " << s.others;
                    EXPECT_EQ(roomAndOR(w, o), saved);
                    expectSharesAddUp(w, rows);
                }
                testing_support::saveScreenshot(w, w.objectName() + "_reslashed");
                if (c.packageAtQEL) w.findChild<QPushButton*>(QStringLiteral("cmdSave"))->setEnabled(true);
                saveOlder(w);
            }
            const Slash& last = c.slashes.back();
            EXPECT_DOUBLE_EQ(stored(f, o.claim, "MedDrug"), cellAmount(last.shownDrugs));
            EXPECT_DOUBLE_EQ(stored(f, o.claim, "MedOthers"), cellAmount(last.shownOthers));
            EXPECT_DOUBLE_EQ(stored(f, o.claim, "PatDrug"), 2000 - cellAmount(last.shownDrugs));
            EXPECT_DOUBLE_EQ(stored(f, o.claim, "PatOthers"), 1000 - cellAmount(last.shownOthers));
            QDialog& again = o.open(f);
            EXPECT_EQ(drugsAndOthers(again, o), Shares(last.shownDrugs, last.shownOthers));
            EXPECT_EQ(roomAndOR(again, o), saved);
            o.closeQuietly(again);
        }
}

// A package claim never asks more than its package: its spread (at ZQ its own amounts per category)
// is held through every slashing, chosen in the opening or shown from the saved computation, to
// what is eligible; it is never raised to the rates, and a slashing that leaves more gives it back,
// also where the save stored it cut.
TEST(OlderGenerations, AfterSlashingAPackagesDrugsAndOthersAreHeldToItsSpread) {
    struct Site {
        const char* code;
        bool othersOfNothing;  // the package gives others nothing, and the first slashing leaves
                               // none of them eligible: its 0 stays 0 when more become eligible
    };
    for (const Older& o : {olderWindows()[1], olderWindows()[3]})
        for (const Site site : {Site{"", false}, Site{"ZQ", false}, Site{"ZQ", true}}) {
            SCOPED_TRACE(std::string(o.name) + (*site.code ? ", ZQ" : "") +
                         (site.othersOfNothing ? ", others of nothing" : ""));
            OlderFixture f;
            f.context().settings.SiteCode = QString::fromLatin1(site.code);
            if (site.othersOfNothing)
                f.db().execute(
                    "UPDATE Medicare.tbMedPackage SET MedOthers = 0, MedOR = 2000 WHERE PackageID = 20");
            f.context().settings.isAllowSlashing = true;
            f.context().settings.SlashingForm = "1";
            ScriptedResponder r;
            const int rows = QLatin1String(o.claim) == QLatin1String("1001") ? 4 : 3;
            // Each slashing holds drugs and others to the package's spread and what it leaves
            // eligible, the ceilings lying above both: a slashing that leaves more, in the opening
            // that cut them or a later one, gives the spread back.
            Shares spread;
            auto slashAndCheck = [&](QDialog& w, double drugs, double others) {
                const auto [d, ot] = spread;
                slashLeaving(f, w, o, drugs, others);
                EXPECT_EQ(drugsAndOthers(w, o), Shares(gridAmount(std::min(cellAmount(d), drugs)),
                                                       gridAmount(std::min(cellAmount(ot), others))))
                    << drugs << " / " << others;
                expectSharesAddUp(w, rows);
            };
            {
                QDialog& w = o.open(f);
                ordinaryCase(w);
                choosePackage(w, o, "CIRCUMCISION");
                spread = drugsAndOthers(w, o);
                ASSERT_GT(cellAmount(drugsAndOthers(w, o).first), 0);
                if (site.othersOfNothing) {
                    ASSERT_EQ(cellAmount(drugsAndOthers(w, o).second), 0);
                }
                slashAndCheck(w, 800, site.othersOfNothing ? 0 : 300);
                w.findChild<QPushButton*>(QStringLiteral("cmdSave"))->setEnabled(true);
                saveOlder(w);
            }
            ASSERT_EQ(f.count("SELECT count(*) FROM Medicare.tbMedActual WHERE PackageID = 20"), 1);
            QDialog& w = o.open(f);
            slashAndCheck(w, 1800, 900);
            if (site.othersOfNothing) {
                EXPECT_EQ(drugsAndOthers(w, o).second, "0.00");  // not raised to the rates' 900
            }
            slashAndCheck(w, 600, 200);
            double insurer = 0;
            auto* grid = w.findChild<ui::EntryGrid*>(QStringLiteral("geCompute"));
            for (int row = 1; row <= rows; ++row) insurer += cellAmount(grid->TextMatrix(row, 2));
            EXPECT_LE(insurer, 3000.005);  // the package's hospital share
            o.closeQuietly(w);

        }
}

namespace {

// Each share the lower of what it is held to and what the slashing leaves eligible.
std::vector<double> heldTo(const std::vector<double>& shares, const std::array<double, 4>& eligible) {
    std::vector<double> out;
    const std::size_t first = shares.size() == 3 ? 1 : 0;
    for (std::size_t k = 0; k < shares.size(); ++k) out.push_back(std::min(shares[k], eligible[first + k]));
    return out;
}

std::string text(const std::vector<double>& shares) {
    std::string out;
    for (double s : shares) out += gridAmount(s).toStdString() + " ";
    return out;
}

}  // namespace

// After a slashing a held share (room and board, the O.R., a typed share, ZURB's operation class, a
// package's spread) is the share as it was saved or chosen, held to what the slashing leaves
// eligible: a slashing that cut it never lowers what a later one gives back, in the opening that
// cut it or a later one (a package's spread saved cut comes back whole). Drugs and others
// without a package that spread follow the rates. A package on a claim admitted on or before the
// benefits date spread nothing and holds nothing; a package taken off from a claim never saved
// leaves nothing of its spread behind. Each window: open, slash, choose, slash down, slash back (the
// shares of the opening come back), save (whole or cut), reopen, choose, slash back, slash down,
// slash back, save, reopen.
TEST(OlderGenerations, AHeldShareIsTheShareSavedOrChosenHeldToWhatIsEligible) {
    const std::array<double, 4> whole{3000, 2000, 1000, 4000}, down{1000, 800, 400, 500};
    struct Case {
        const char* name;
        bool secondOnly = false;
        const char* package = nullptr;  // chosen in the first opening
        bool beforeBenefits = false;    // the claim admitted on the benefits date
        bool takenOff = false;          // the package taken off again ("NONE")
        bool savedCut = false;          // saved after a slashing down
        bool typed = false;  // room and board (in-patient) or the O.R. and drugs typed on reopening
        const char* site = "";
    };
    const std::vector<Case> cases{
        {"saved whole"},
        {"saved cut", false, nullptr, false, false, true},
        {"typed", false, nullptr, false, false, false, true},
        {"typed over a cut", false, nullptr, false, false, true, true},
        {"a package", true, "CIRCUMCISION"},
        {"a package, saved cut", true, "CIRCUMCISION", false, false, true},
        {"a package at ZQ", true, "CIRCUMCISION", false, false, false, false, "ZQ"},
        {"a package at ZQ, saved cut", true, "CIRCUMCISION", false, false, true, false, "ZQ"},
        {"a package before the benefits date", true, "CIRCUMCISION", true, false, true},
        {"a package taken off", true, "CIRCUMCISION", false, true, false},
        {"a package taken off, saved cut", true, "CIRCUMCISION", false, true, true},
    };
    for (const Older& o : olderWindows())
        for (const Case& c : cases) {
            const bool second = &o == &olderWindows()[1] || &o == &olderWindows()[3];
            if (c.secondOnly && !second) continue;
            SCOPED_TRACE(std::string(o.name) + ", " + c.name);
            OlderFixture f;
            f.hospital(true, QString::fromLatin1(c.site));
            const bool inPatient = QLatin1String(o.claim) == QLatin1String("1001");
            if (c.beforeBenefits)
                f.context().settings.BenefitsImplementationDate =
                    inPatient ? QDateTime(QDate(2024, 3, 1), QTime(23, 0))
                              : QDateTime(QDate(2010, 6, 1), QTime());
            ScriptedResponder r;
            const std::size_t rows = inPatient ? 4 : 3;
            const std::size_t drugs = inPatient ? 1 : 0;  // index of the drugs row; others follow it
            std::vector<double> opening;
            {
                QDialog& w = o.open(f);
                ordinaryCase(w);
                slashTo(f, w, o, whole);  // a claim never computed waits for the slashing
                const std::vector<double> rates = insurerShares(w);
                ASSERT_GT(rates[drugs], 0);
                const QStringList eligible = column(w, 4);
                if (c.package) {
                    choosePackage(w, o, c.package);
                    if (c.beforeBenefits) {
                        EXPECT_EQ(insurerShares(w), rates)
                            << "a package before the benefits date spreads nothing";
                    } else {
                        EXPECT_NE(insurerShares(w), rates);
                    }
                    if (c.takenOff) {
                        choosePackage(w, o, "NONE");
                        EXPECT_EQ(insurerShares(w), rates) << text(insurerShares(w));
                        EXPECT_EQ(column(w, 4), eligible);
                    }
                }
                opening = insurerShares(w);
                ASSERT_EQ(opening.size(), rows);
                slashTo(f, w, o, down);
                EXPECT_EQ(insurerShares(w), heldTo(opening, down)) << text(insurerShares(w));
                expectSharesAddUp(w, static_cast<int>(rows));
                slashTo(f, w, o, whole);
                EXPECT_EQ(insurerShares(w), opening) << text(insurerShares(w));
                if (c.savedCut) slashTo(f, w, o, down);
                saveOlder(w);
            }
            const std::vector<double> saved = c.savedCut ? heldTo(opening, down) : opening;
            EXPECT_NEAR(stored(f, o.claim, "MedDrug"), saved[drugs], 0.005);
            EXPECT_NEAR(stored(f, o.claim, "MedOR"), saved[rows - 1], 0.005);
            std::vector<double> chosen;
            {
                QDialog& w = o.open(f);
                EXPECT_EQ(insurerShares(w), saved) << text(insurerShares(w));
                chosen = saved;
                if (c.typed) {
                    auto* grid = w.findChild<ui::EntryGrid*>(QStringLiteral("geCompute"));
                    typeInto(grid, inPatient ? 1 : 3, 2, QStringLiteral("2500"));
                    typeInto(grid, static_cast<int>(drugs) + 1, 2, QStringLiteral("700"));
                    chosen[inPatient ? 0 : 2] = 2500;
                    chosen[drugs] = 700;
                    // Shown held to what the last slashing left eligible: typed over a cut, the
                    // 2,500.00 shows as what is eligible, and a slashing that leaves more gives it.
                    EXPECT_EQ(insurerShares(w), heldTo(chosen, c.savedCut ? down : whole))
                        << text(insurerShares(w));
                }
                // Slashed back: a held share is what was chosen, or what was saved before the hold.
                // Every share the clerk did not type is the first opening's (the rates', or the
                // package's spread): one saved cut by the slashing gives back what the rates or the
                // package set, held to what is eligible now.
                const std::size_t typedRow = inPatient ? 0 : 2;
                std::vector<double> back = chosen;
                for (std::size_t k = 0; k < rows; ++k)
                    if (!(c.typed && (k == drugs || k == typedRow))) back[k] = opening[k];
                slashTo(f, w, o, whole);
                EXPECT_EQ(insurerShares(w), back) << text(insurerShares(w));
                slashTo(f, w, o, down);
                EXPECT_EQ(insurerShares(w), heldTo(back, down)) << text(insurerShares(w));
                slashTo(f, w, o, down);  // slashed down again: nothing lower
                EXPECT_EQ(insurerShares(w), heldTo(back, down)) << text(insurerShares(w));
                slashTo(f, w, o, whole);
                EXPECT_EQ(insurerShares(w), back) << text(insurerShares(w));
                expectSharesAddUp(w, static_cast<int>(rows));
                saveOlder(w);
                chosen = back;
            }
            EXPECT_NEAR(stored(f, o.claim, "MedDrug"), chosen[drugs], 0.005);
            EXPECT_NEAR(stored(f, o.claim, "MedOthers"), chosen[drugs + 1], 0.005);
            EXPECT_NEAR(stored(f, o.claim, "MedOR"), chosen[rows - 1], 0.005);
            QDialog& again = o.open(f);
            EXPECT_EQ(insurerShares(again), chosen) << text(insurerShares(again));
            o.closeQuietly(again);
        }
}

namespace {

// The bill's insurer share ('SS') posted for a claim, summed.
double postedShare(OlderFixture& f, const char* claim) {
    const QString bill = QLatin1String(claim) == QLatin1String("1001") ? QStringLiteral("Billing.tbBillDailyBill")
                                                                         : QStringLiteral("Billing.tbBillOPDailyOut");
    return f.db()
        .query(QStringLiteral("SELECT ifnull(sum(Amount), 0) FROM %1 WHERE IDNum = ? AND RevenueID = 'SS'").arg(bill),
               {QString::fromLatin1(claim)})
        .at(0, 0)
        .toDouble();
}

// Every insurer share of the grid credited: 0.00, the patient carrying the row's bill.
void expectCredited(QDialog& w) {
    for (const QString& share : column(w, 2)) EXPECT_EQ(share, "0.00");
    expectSharesAddUp(w, static_cast<int>(insurerShares(w).size()));
}

// A second-generation window's claim at ZURB, where the hospital slashes in the slashing window as
// the program opens it, computed for the ordinary case after a slashing that kept every item and
// credited by a confirmed credit memo; what the memo credited and what the patient paid before it
// are kept. The slashing window cuts no room and board or O.R. item, so a slashing with fewer items
// cuts the admission's smaller drugs item (D2) or the registration's laboratory.
struct CreditedClaim {
    explicit CreditedClaim(const Older& older)
        : o(older), inPatient(QLatin1String(older.claim) == QLatin1String("1001")) {
        f.hospital(true, QStringLiteral("ZURB"));
    }
    QString cutItem() const { return inPatient ? QStringLiteral("D2") : QStringLiteral("L1"); }

    // The claim's doctor a surgeon billing 5,000.00, whose fee the RUV caps give (10 units at
    // 1,000.00 a unit).
    void surgeonCappedByTheRuv() {
        f.context().settings.PCF = 1000;
        f.db().executeScript(R"(
            INSERT INTO Medicare.tbMedRVS (Node_Key, Parent_Key, NodeLevel, Unit, NewUnit) VALUES ('X1', 'X', 2, 10, 10);
            INSERT INTO Medicare.tbMedRVURates (FromRUV, ToRUV, AmountPerUnit) VALUES (0, 100, 1000);
            UPDATE Medicare.tbMedPatient SET RVS = 'X1';
            UPDATE Medicare.tbMedDoctors SET DocType = 'S', ActualPF = 5000, MedicarePF = 0;
        )");
    }
    // The window's doctors' grid.
    static ui::EntryGrid* fees(QDialog& w) { return w.findChild<ui::EntryGrid*>(QStringLiteral("geDoctor")); }

    // Credit Memo ticked and its question answered Yes.
    void tickMemo(QDialog& w) {
        r.expectMessage("Are you sure to issue CREDIT MEMO for this patient?", ui::Answer::Yes, "MESSAGE");
        w.findChild<QCheckBox*>(QStringLiteral("chkCM"))->click();
        EXPECT_TRUE(r.allAnswered());
    }

    // The claim opened, computed and credited under the memo number.
    QDialog& openCredited(const QString& number) {
        QDialog& w = o.open(f);
        ordinaryCase(w);
        slashInWindow(r, w);
        credited = insurerShares(w);
        patient = column(w, 3);
        EXPECT_GT(credited[1], 0);
        tickMemo(w);
        QTest::keyClicks(w.findChild<QLineEdit*>(QStringLiteral("txtCM")), number);
        expectCredited(w);
        return w;
    }

    // The save stored shares of nothing, posted nothing to the bill, and one memo under the number
    // recording what was credited.
    void expectStoredMemo(const QString& number) {
        for (const char* share : {"MedRoomBoard", "MedDrug", "MedOthers", "MedOR"})
            EXPECT_EQ(stored(f, o.claim, share), 0) << share;
        EXPECT_EQ(postedShare(f, o.claim), 0);
        const db::Recordset memo = f.db().query(
            "SELECT CMNumber, RoomBoard, Drug, Others, OR_ FROM Medicare.tbMedCM WHERE IdNum = ?",
            {QString::fromLatin1(o.claim)});
        ASSERT_EQ(memo.recordCount(), 1);
        EXPECT_EQ(memo.at(0, 0).toText(), number);
        const std::size_t first = inPatient ? 0 : 1;
        for (std::size_t k = 0; k < credited.size(); ++k)
            EXPECT_NEAR(memo.at(0, static_cast<int>(first + k + 1)).toDouble(), credited[k], 0.005) << k;
    }

    OlderFixture f;
    ScriptedResponder r;
    const slashing_clerk::SlashingWindowOpens slashingWindow;
    const Older& o;
    const bool inPatient;
    std::vector<double> credited;
    QStringList patient;
};

}  // namespace

// A credit memo stays credited: whatever the clerk does after confirming it (slash again with the
// same, fewer or more items, Refresh, change the days, the member type, the case type or the
// operation class), the insurer's shares stay 0.00 and the patient carries the bill; the save
// stores the shares of nothing beside the memo recording what the choices then standing credit, posts
// nothing to the bill, and the reopened claim shows the same, also after a later slashing.
TEST(OlderGenerations, ACreditMemoStaysCreditedThroughEveryLaterStep) {
    for (const Older& o : {olderWindows()[1], olderWindows()[3]}) {
        SCOPED_TRACE(o.name);
        CreditedClaim c(o);
        {
            QDialog& w = c.openCredited(QStringLiteral("CM-2010-0418"));
            struct Step {
                const char* name;
                std::function<void()> act;
                bool inPatientOnly = false;
            };
            auto* refresh = w.findChild<QCheckBox*>(c.inPatient ? QStringLiteral("ChkRecompute")
                                                                : QStringLiteral("chkRecompute"));
            auto* types = w.findChild<QComboBox*>(QStringLiteral("cmbType"));
            const std::vector<Step> steps{
                {"slashed again with the same items", [&] { slashInWindow(c.r, w); }},
                {"slashed with fewer items", [&] { slashInWindow(c.r, w, c.cutItem()); }},
                {"slashed with more items", [&] { slashInWindow(c.r, w, c.cutItem()); }},
                {"Refresh",
                 [&] {
                     refresh->click();
                     slashInWindow(c.r, w);
                 }},
                {"another member type",
                 [&] {
                     if (types->count() > 1) pickListRow(types, (types->currentIndex() + 1) % types->count());
                 }},
                {"another case type", [&] { w.findChild<QRadioButton*>(QStringLiteral("optIntensive"))->click(); }},
                {"a day more",
                 [&] { w.findChild<QToolButton*>(QStringLiteral("UpDownUp"))->click(); }, true},
                {"an operation class", [&] { w.findChild<QRadioButton*>(QStringLiteral("optMajor"))->click(); },
                 true},
            };
            for (const Step& step : steps) {
                if (step.inPatientOnly && !c.inPatient) continue;
                SCOPED_TRACE(step.name);
                step.act();
                expectCredited(w);
            }
            // What the memo now credits is what the choices standing give: what taking it back
            // shows.
            auto* memo = w.findChild<QCheckBox*>(QStringLiteral("chkCM"));
            memo->click();
            c.credited = insurerShares(w);
            c.tickMemo(w);
            QTest::keyClicks(w.findChild<QLineEdit*>(QStringLiteral("txtCM")), QStringLiteral("CM-2010-0418"));
            expectCredited(w);
            saveOlder(w);
        }
        c.expectStoredMemo(QStringLiteral("CM-2010-0418"));
        QDialog& again = o.open(c.f);
        EXPECT_TRUE(again.findChild<QCheckBox*>(QStringLiteral("chkCM"))->isChecked());
        expectCredited(again);
        slashInWindow(c.r, again);
        expectCredited(again);
        o.closeQuietly(again);
    }
}

// A credit memo taken back gives the insurer back the shares it credited and the patient the rest
// of the bill, with the grids open for editing again; the memo box stays open to the clerk, and a
// memo confirmed again credits the same shares, which the save records beside shares of nothing.
// The same holds on the reopened claim whose memo was stored; a memo taken back and saved leaves
// the insurer its shares and no memo, and the claim reopened can be given a memo again.
TEST(OlderGenerations, ACreditMemoTakenBackGivesItsSharesBackAndConfirmedAgainCreditsThem) {
    for (const Older& o : {olderWindows()[1], olderWindows()[3]}) {
        SCOPED_TRACE(o.name);
        CreditedClaim c(o);
        // Unticked, then ticked and confirmed again: what the memo credits comes back in between.
        auto takeBackAndConfirmAgain = [&](QDialog& w) {
            auto* memo = w.findChild<QCheckBox*>(QStringLiteral("chkCM"));
            auto* number = w.findChild<QLineEdit*>(QStringLiteral("txtCM"));
            auto* compute = w.findChild<ui::EntryGrid*>(QStringLiteral("geCompute"));
            ASSERT_TRUE(memo->isChecked());
            ASSERT_TRUE(memo->isEnabled());
            memo->click();
            EXPECT_FALSE(memo->isChecked());
            EXPECT_EQ(insurerShares(w), c.credited);
            EXPECT_EQ(column(w, 3), c.patient);
            expectSharesAddUp(w, static_cast<int>(c.credited.size()));
            EXPECT_TRUE(compute->AllowEdit());
            EXPECT_TRUE(number->text().isEmpty());
            ASSERT_TRUE(memo->isEnabled()) << "the clerk cannot tick the memo again";
            c.tickMemo(w);
            EXPECT_TRUE(memo->isChecked());
            expectCredited(w);
            EXPECT_FALSE(compute->AllowEdit());
            QTest::keyClicks(number, QStringLiteral("CM-2010-0419"));
        };
        {
            QDialog& w = c.openCredited(QStringLiteral("CM-2010-0418"));
            takeBackAndConfirmAgain(w);
            saveOlder(w);
        }
        c.expectStoredMemo(QStringLiteral("CM-2010-0419"));
        {
            SCOPED_TRACE("the reopened claim");
            QDialog& w = o.open(c.f);
            expectCredited(w);
            takeBackAndConfirmAgain(w);
            o.closeQuietly(w);
        }
        {
            SCOPED_TRACE("the memo taken back and saved");
            QDialog& w = o.open(c.f);
            w.findChild<QCheckBox*>(QStringLiteral("chkCM"))->click();
            slashInWindow(c.r, w);  // a reopened claim waits for its slashing
            saveOlder(w);
        }
        EXPECT_TRUE(c.f.db()
                        .query("SELECT 1 FROM Medicare.tbMedCM WHERE IdNum = ?", {QString::fromLatin1(o.claim)})
                        .isEmpty());
        std::vector<const char*> shares{"MedRoomBoard", "MedDrug", "MedOthers", "MedOR"};
        if (!c.inPatient) shares.erase(shares.begin());
        for (std::size_t k = 0; k < shares.size(); ++k)
            EXPECT_NEAR(stored(c.f, o.claim, shares[k]), c.credited[k], 0.005) << shares[k];
        {
            SCOPED_TRACE("the claim saved without a memo, reopened");
            QDialog& w = o.open(c.f);
            auto* memo = w.findChild<QCheckBox*>(QStringLiteral("chkCM"));
            EXPECT_FALSE(memo->isChecked());
            EXPECT_FALSE(w.findChild<QLineEdit*>(QStringLiteral("txtCM"))->isEnabled());
            ASSERT_TRUE(memo->isEnabled()) << "no memo can be issued on a saved claim";
            c.tickMemo(w);
            expectCredited(w);
            o.closeQuietly(w);
        }
    }
}

// A credit memo taken back after FP copied the credited shares into the "Actual" column, or after a
// slashing cut an item while the memo stood, gives back what it credited held to what the stored
// slashing now leaves eligible: neither nothing (FP's copy of the credited 0.00) nor more than the
// slashing left.
TEST(OlderGenerations, ACreditMemoTakenBackGivesBackNoMoreThanTheSlashingLeftEligible) {
    for (const Older& o : {olderWindows()[1], olderWindows()[3]})
        for (const bool fp : {true, false}) {
            SCOPED_TRACE(std::string(o.name) + (fp ? ", FP" : ", a slashing"));
            CreditedClaim c(o);
            QDialog& w = c.openCredited(QStringLiteral("CM-2010-0420"));
            if (fp) {
                auto* option = w.findChild<QRadioButton*>(QStringLiteral("optFP"));
                ASSERT_TRUE(option->isVisible() && option->isEnabled());
                option->click();
            } else {
                slashInWindow(c.r, w, c.cutItem());
            }
            expectCredited(w);
            w.findChild<QCheckBox*>(QStringLiteral("chkCM"))->click();
            const std::vector<double> shares = insurerShares(w);
            const int first = c.inPatient ? 1 : 2;
            for (std::size_t k = 0; k < shares.size(); ++k) {
                double expected = c.credited[k];
                if (const auto eligible = slashing_clerk::eligibleLeft(c.f.db(), QString::fromLatin1(o.claim),
                                                                        first + static_cast<int>(k), "CLERK1"))
                    expected = std::min(expected, *eligible);
                EXPECT_NEAR(shares[k], expected, 0.005) << "row " << k + 1;
            }
            if (!fp) {
                EXPECT_LT(shares[c.inPatient ? 1 : 0] + shares[c.inPatient ? 2 : 1],
                          c.credited[c.inPatient ? 1 : 0] + c.credited[c.inPatient ? 2 : 1]);
            }
            expectSharesAddUp(w, static_cast<int>(shares.size()));
            o.closeQuietly(w);
        }
}

// An item cut while a credit memo stands and saved with it, given back at a later opening: the memo
// taken back gives the shares of before the cut, whether a step between shows the saved
// computation again (another member type and back) or the window is closed unsaved and opened again
// on the slashing given back. The save under the memo keeps what its shares were worked out over.
TEST(OlderGenerations, AnItemCutUnderASavedCreditMemoAndGivenBackGivesItsSharesBack) {
    for (const Older& o :
         {olderWindows()[1], olderWindows()[3], inPatient<frmMedComputationACR>("in-patient, case rates"),
          outPatient<frmMedComputationOPACR>("out-patient, case rates")})
        for (const bool reopened : {false, true}) {
            SCOPED_TRACE(std::string(o.name) + (reopened ? ", opened again" : ", a member type and back"));
            CreditedClaim c(o);
            {
                QDialog& w = c.openCredited(QStringLiteral("CM-2010-0422"));
                slashInWindow(c.r, w, c.cutItem());
                expectCredited(w);
                saveOlder(w);
            }
            QDialog* w = &o.open(c.f);
            slashInWindow(c.r, *w, c.cutItem());
            if (reopened) {
                o.closeQuietly(*w);
                w = &o.open(c.f);
            } else {
                auto* types = w->findChild<QComboBox*>(QStringLiteral("cmbType"));
                ASSERT_GT(types->count(), 1);
                const int was = types->currentIndex();
                pickListRow(types, (was + 1) % types->count());
                pickListRow(types, was);
                ASSERT_EQ(types->currentIndex(), was);
            }
            expectCredited(*w);
            auto* memo = w->findChild<QCheckBox*>(QStringLiteral("chkCM"));
            ASSERT_TRUE(memo->isChecked());
            memo->click();
            EXPECT_EQ(insurerShares(*w), c.credited);
            expectSharesAddUp(*w, static_cast<int>(c.credited.size()));
            o.closeQuietly(*w);
        }
}

// A claim whose shares wait for the rates (a bill carrying the case-rate fee, never computed): the
// cataract option "Yes" works them out. Under a standing credit memo they are worked out beneath
// it: every insurer share stays 0.00 while the memo stands, and the memo taken back gives the shares
// "Yes" and "No" give without it.
TEST(OlderGenerations, ACataractOptionUnderACreditMemoIsWorkedOutBeneathIt) {
    for (const Older& o : {olderWindows()[1], inPatient<frmMedComputationACR>("case rates")}) {
        SCOPED_TRACE(o.name);
        OlderFixture f;
        f.hospital(true, QStringLiteral("ZURB"));
        f.db().execute(
            "INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, ItemID, Amount) VALUES ('1001', 'CF', "
            "'CF', -1500)");
        ScriptedResponder r;
        const auto cataract = [](QDialog& w, bool yes) {
            auto* option = w.findChild<QRadioButton*>(QStringLiteral("optCataract%1").arg(yes ? 0 : 1));
            ASSERT_TRUE(option->isVisible() && option->isEnabled());
            option->click();
        };
        QStringList insurer, patient;
        {
            QDialog& w = o.open(f);
            const QStringList waiting = shares(w, 4);
            cataract(w, true);
            cataract(w, false);
            insurer = shares(w, 4);
            patient = column(w, 3);
            ASSERT_NE(insurer, waiting) << "the option works nothing out";
            o.closeQuietly(w);
        }
        QDialog& w = o.open(f);
        auto* memo = w.findChild<QCheckBox*>(QStringLiteral("chkCM"));
        ASSERT_TRUE(memo->isVisible() && memo->isEnabled());
        r.expectMessage("Are you sure to issue CREDIT MEMO for this patient?", ui::Answer::Yes, "MESSAGE");
        memo->click();
        QTest::keyClicks(w.findChild<QLineEdit*>(QStringLiteral("txtCM")), QStringLiteral("CM-2010-0421"));
        cataract(w, true);
        expectCredited(w);
        cataract(w, false);
        expectCredited(w);
        memo->click();
        EXPECT_EQ(shares(w, 4), insurer);
        EXPECT_EQ(column(w, 3), patient);
        expectSharesAddUp(w, 4);
        EXPECT_TRUE(r.allAnswered());
        o.closeQuietly(w);
    }
}

// Found in review: at ZQ a package chosen for a claim admitted before the benefits date stands over
// the shares, and a slashing there works out drugs and others from the rates alone; the seventh
// package's cataract answer, which readies the save without that slashing, left the in-patient
// claim's drugs and others waiting (stored 0.00) and worked out the out-patient's every row. In
// either window "Yes" gives the shares a slashing that cuts nothing gives, and the save stores them.
TEST(OlderGenerations, ACataractPackageAtZQBeforeTheBenefitsDateGivesTheSharesASlashingGives) {
    for (const Older& o : {olderWindows()[1], olderWindows()[3]}) {
        SCOPED_TRACE(o.name);
        const bool inPatient = QLatin1String(o.claim) == QLatin1String("1001");
        const int rows = inPatient ? 4 : 3;
        const int drugs = inPatient ? 2 : 1;
        const auto opened = [&o](OlderFixture& f) -> QDialog& { return openedWithSevenPackages(f, o); };
        const auto pickRow = [&](QDialog& w, int row) {
            auto* list = w.findChild<QComboBox*>(inPatient ? QStringLiteral("cmbpackage0") : QStringLiteral("cmbPackage0"));
            ASSERT_GT(list->count(), row);
            ASSERT_TRUE(list->isEnabled());
            pickListRow(list, row);
        };
        ScriptedResponder r;
        QStringList slashed;
        {
            OlderFixture f;
            QDialog& w = opened(f);
            pickRow(w, 5);
            slashTo(f, w, o, {3000, 2000, 1000, 4000});
            slashed = shares(w, rows);
            ASSERT_NE(slashed[drugs - 1], QString()) << "the slashing works nothing out";
            o.closeQuietly(w);
        }
        OlderFixture f;
        QDialog& w = opened(f);
        pickRow(w, 6);
        ASSERT_TRUE(w.findChild<QRadioButton*>(QStringLiteral("optCataract0"))->isChecked());
        EXPECT_EQ(shares(w, rows), slashed);
        saveOlder(w);
        EXPECT_DOUBLE_EQ(stored(f, o.claim, "MedDrug"), slashed[drugs - 1].toDouble());
        EXPECT_DOUBLE_EQ(stored(f, o.claim, "MedOthers"), slashed[drugs].toDouble());
        o.closeQuietly(w);
    }
}

// At ZURB the operation class's amount is a ceiling like every other share: the lower of the class
// amount and the O.R. bill and, where the hospital slashes, what is eligible, whichever the clerk
// does first, the class or the slashing; a later slashing with more eligible gives back up to that
// ceiling, and the save stores what the grid shows.
TEST(OlderGenerations, AtZURBTheOperationClassIsHeldToItsBillAndWhatIsEligible) {
    struct Case {
        const char* name;
        double bill;           // the O.R. bill
        bool slashes;          // whether the hospital slashes
        bool classFirst;       // the class chosen before the slashing
        double eligible;       // what the slashing leaves eligible of the O.R.
        const char* shown;     // the O.R. share once both are done
        const char* givenBack; // after a slashing that leaves the whole bill eligible
    };
    const std::vector<Case> cases{
        {"Major on a smaller bill, no slashing", 1000, false, true, 0, "1000.00", nullptr},
        {"Major, then a slashing", 1000, true, true, 500, "500.00", "1000.00"},
        {"a slashing, then Major", 1000, true, false, 500, "500.00", "1000.00"},
        {"a slashing, then Major on a larger bill", 4000, true, false, 500, "500.00", "3500.00"},
        {"Major, then a slashing, on a larger bill", 4000, true, true, 500, "500.00", "3500.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OlderFixture f;
        f.hospital(c.slashes, QStringLiteral("ZURB"));
        f.db().execute("UPDATE Billing.tbBillDailyBill SET Amount = ? WHERE IDNum = '1001' AND RevenueID = 'OR'",
                       {c.bill});
        ScriptedResponder r;
        const Older& o = olderWindows()[1];
        auto& w = static_cast<frmMedComputationNew&>(o.open(f));
        ordinaryCase(w);
        if (c.classFirst) w.optMajor->click();
        if (c.slashes) slashTo(f, w, o, {3000, 2000, 1000, c.eligible});
        if (!c.classFirst) w.optMajor->click();
        EXPECT_EQ(w.geCompute->TextMatrix(4, 2), c.shown);
        if (c.givenBack) {
            slashTo(f, w, o, {3000, 2000, 1000, c.bill});
            EXPECT_EQ(w.geCompute->TextMatrix(4, 2), c.givenBack);
            slashTo(f, w, o, {3000, 2000, 1000, c.eligible});
            EXPECT_EQ(w.geCompute->TextMatrix(4, 2), c.shown);
        }
        const double shown = cellAmount(w.geCompute->TextMatrix(4, 2));
        saveOlder(w);
        EXPECT_DOUBLE_EQ(stored(f, "1001", "MedOR"), shown);
    }
}

// A saved share shown again is held to what the slashing left eligible, as the slashing held it:
// at ZQ a package's saved drugs share of 1,000.00 shows 800.00 once a slashing leaves 800.00 of
// drugs eligible, also when a change of case type shows the saved shares again or the claim is
// reopened after that slashing, the patient carrying the rest of the bill; a slashing that leaves
// the whole bill eligible gives the saved shares back.
TEST(OlderGenerations, ASavedShareShownAgainIsHeldToWhatTheSlashingLeftEligible) {
    const std::array<double, 4> whole{3000, 2000, 1000, 4000}, down{1000, 800, 400, 500};
    for (const Older& o : {olderWindows()[1], olderWindows()[3]}) {
        SCOPED_TRACE(o.name);
        OlderFixture f;
        f.hospital(true, QStringLiteral("ZQ"));
        ScriptedResponder r;
        const bool inPatient = QLatin1String(o.claim) == QLatin1String("1001");
        std::vector<double> saved;
        {
            QDialog& w = o.open(f);
            auto* list = w.findChild<QComboBox*>(inPatient ? QStringLiteral("cmbpackage0")
                                                           : QStringLiteral("cmbPackage0"));
            const int row = list->findText(QStringLiteral("CIRCUMCISION"));
            ASSERT_GE(row, 0);
            pickListRow(list, row);
            if (!inPatient) slashTo(f, w, o, whole);  // the registration's Save waits for a slashing
            saved = insurerShares(w);
            saveOlder(w);
        }
        ASSERT_DOUBLE_EQ(stored(f, o.claim, "MedDrug"), 1000);
        QDialog& w = o.open(f);
        EXPECT_EQ(insurerShares(w), saved);
        slashTo(f, w, o, down);
        const std::vector<double> held = heldTo(saved, down);
        EXPECT_EQ(insurerShares(w), held) << text(insurerShares(w));
        // The clerk keeps the stored amounts where the window asks.
        if (!inPatient) r.expectMessage("Do you want to compute under Intensive Case", ui::Answer::No, "REMARKS");
        w.findChild<QRadioButton*>(QStringLiteral("optIntensive"))->click();
        ASSERT_TRUE(r.allAnswered());
        EXPECT_EQ(insurerShares(w), held) << text(insurerShares(w));
        expectSharesAddUp(w, static_cast<int>(saved.size()));
        slashTo(f, w, o, whole);
        EXPECT_EQ(insurerShares(w), saved) << text(insurerShares(w));
        slashTo(f, w, o, down);
        o.closeQuietly(w);
        // Reopened after a slashing left unsaved: the saved shares, held to what it left eligible.
        QDialog& again = o.open(f);
        EXPECT_EQ(insurerShares(again), held) << text(insurerShares(again));
        expectSharesAddUp(again, static_cast<int>(saved.size()));
        o.closeQuietly(again);
    }
}

// A member type the rates hold nothing for leaves the shares as they stood; a slashing after it
// works nothing out from the rates, yet still holds every share to what it left eligible (found by
// the older-orders walk: drugs 2,000.00 stood beside 500.00 eligible). Slashed in the slashing
// window: the admission's larger drugs item (D1) cut, the registration's only one.
TEST(OlderGenerations, ASlashingAfterAMemberTypeWithoutRatesHoldsEveryShareToWhatIsEligible) {
    for (const Older& o : olderWindows()) {
        SCOPED_TRACE(o.name);
        OlderFixture f;
        f.hospital(true);
        ScriptedResponder r;
        const slashing_clerk::SlashingWindowOpens slashingWindow;
        const bool inPatient = QLatin1String(o.claim) == QLatin1String("1001");
        QDialog& w = o.open(f);
        ordinaryCase(w);
        slashInWindow(r, w, QStringLiteral("D1"));
        slashInWindow(r, w, QStringLiteral("D1"));  // given back
        auto* types = w.findChild<QComboBox*>(QStringLiteral("cmbType"));
        ASSERT_GT(types->count(), 1);
        pickListRow(types, 1);
        slashInWindow(r, w, QStringLiteral("D1"));
        const std::vector<double> shares = insurerShares(w);
        const int first = inPatient ? 1 : 2;
        for (std::size_t k = 0; k < shares.size(); ++k) {
            if (const auto eligible = slashing_clerk::eligibleLeft(f.db(), QString::fromLatin1(o.claim),
                                                                    first + static_cast<int>(k), "CLERK1")) {
                EXPECT_LE(shares[k], *eligible + 0.005) << "row " << k + 1 << ": " << text(shares);
            }
        }
        expectSharesAddUp(w, static_cast<int>(shares.size()));
        o.closeQuietly(w);
    }
}

// A share typed after a slashing is held to what the slashing left eligible, not only to its bill
// (the generated walk at ZURB: open, slash down, type 99,999 into the first row): the patient
// carries the rest. The figure typed is the one held, so a slashing that leaves the whole bill
// eligible gives the bill, and one that leaves less again gives what it leaves.
TEST(OlderGenerations, AShareTypedAfterASlashingIsHeldToWhatIsEligible) {
    const std::array<double, 4> whole{3000, 2000, 1000, 4000}, down{1000, 800, 400, 500};
    for (const Older& o : olderWindows()) {
        SCOPED_TRACE(o.name);
        OlderFixture f;
        f.hospital(true, QStringLiteral("ZURB"));
        ScriptedResponder r;
        const bool inPatient = QLatin1String(o.claim) == QLatin1String("1001");
        const std::size_t first = inPatient ? 0 : 1;  // the first row's category
        QDialog& w = o.open(f);
        slashTo(f, w, o, down);
        typeInto(w.findChild<ui::EntryGrid*>(QStringLiteral("geCompute")), 1, 2, QStringLiteral("99999"));
        EXPECT_DOUBLE_EQ(insurerShares(w)[0], down[first]);
        expectSharesAddUp(w, static_cast<int>(insurerShares(w).size()));
        slashTo(f, w, o, whole);
        EXPECT_DOUBLE_EQ(insurerShares(w)[0], whole[first]);
        slashTo(f, w, o, down);
        EXPECT_DOUBLE_EQ(insurerShares(w)[0], down[first]);
        o.closeQuietly(w);
    }
}

// Every share is held to what the slashing left eligible of its category, read from the slashing
// itself and never from the grid's "Actual" column, which a package's spread and ZURB's FP write
// over: a package picked after the slashing (at ZQ its own amounts) and the saved shares a package
// taken off shows again are held to it, and so is a share typed after FP copied the shares into
// that column. A category the slashing did not reach has no ceiling but its bill: the operation
// class of an O.R. left out of the slashing is the class's amount, not nothing.
TEST(OlderGenerations, EveryShareIsHeldToWhatTheSlashingLeftEligibleNotToTheActualColumn) {
    const std::array<double, 4> whole{3000, 2000, 1000, 4000}, down{1000, 800, 400, 500};
    const auto expectHeld = [&](QDialog& w) {
        const std::vector<double> shares = insurerShares(w);
        const std::size_t first = shares.size() == 3 ? 1 : 0;
        for (std::size_t k = 0; k < shares.size(); ++k)
            EXPECT_LE(shares[k], down[first + k] + 0.005) << "row " << k + 1 << ": " << text(shares);
        expectSharesAddUp(w, static_cast<int>(shares.size()));
    };
    for (const Older& o : {olderWindows()[1], olderWindows()[3]})
        for (const char* site : {"", "ZQ", "ZURB"}) {
            SCOPED_TRACE(std::string(o.name) + " at " + (*site ? site : "DEMO"));
            OlderFixture f;
            f.context().settings.SiteCode = QString::fromLatin1(site);
            f.context().settings.isAllowSlashing = true;
            f.context().settings.SlashingForm = "1";
            ScriptedResponder r;
            const bool inPatient = QLatin1String(o.claim) == QLatin1String("1001");
            const auto list = [&](QDialog& w) {
                return w.findChild<QComboBox*>(inPatient ? QStringLiteral("cmbpackage0") : QStringLiteral("cmbPackage0"));
            };
            {
                // A package picked after the slashing, then saved under it.
                QDialog& w = o.open(f);
                ordinaryCase(w);
                slashTo(f, w, o, down);
                pickListRow(list(w), list(w)->findText(QStringLiteral("CIRCUMCISION")));
                expectHeld(w);
                slashTo(f, w, o, whole);
                saveOlder(w);
            }
            QDialog& w = o.open(f);
            slashTo(f, w, o, down);
            // The package taken off shows the saved shares again, held as the slashing holds them.
            const int none = list(w)->findText(QStringLiteral("NONE"));
            ASSERT_GE(none, 0);
            pickListRow(list(w), none);
            expectHeld(w);
            o.closeQuietly(w);
        }
    // At ZURB, FP writes the shares into the "Actual" column; a share typed then is held to what
    // is eligible, not to that copy.
    for (const Older& o : {olderWindows()[1], olderWindows()[3]}) {
        SCOPED_TRACE(std::string(o.name) + " after FP");
        OlderFixture f;
        f.context().settings.SiteCode = "ZURB";
        f.context().settings.isAllowSlashing = true;
        f.context().settings.SlashingForm = "1";
        ScriptedResponder r;
        QDialog& w = o.open(f);
        ordinaryCase(w);
        slashTo(f, w, o, down);
        auto* grid = w.findChild<ui::EntryGrid*>(QStringLiteral("geCompute"));
        typeInto(grid, 1, 2, QStringLiteral("100"));
        w.findChild<QRadioButton*>(QStringLiteral("optFP"))->click();
        ASSERT_EQ(grid->TextMatrix(1, 4), "100.00");
        typeInto(grid, 1, 2, QStringLiteral("99999"));
        EXPECT_DOUBLE_EQ(insurerShares(w)[0], down[QLatin1String(o.claim) == QLatin1String("1001") ? 0 : 1]);
        o.closeQuietly(w);
    }
    // An O.R. the slashing did not reach: the class takes its amount, held to the bill alone.
    OlderFixture f;
    f.context().settings.SiteCode = "ZURB";
    f.context().settings.isAllowSlashing = true;
    f.context().settings.SlashingForm = "1";
    ScriptedResponder r;
    const Older& o = olderWindows()[1];
    auto& w = static_cast<frmMedComputationNew&>(o.open(f));
    ordinaryCase(w);
    runSlashing(w, [&] {
        writeEligible(f, QString::fromLatin1(o.claim), down);
        f.db().execute("DELETE FROM Medicare.Medic_Compensable WHERE IDNum = ? AND Position = '4'", {o.claim});
    });
    EXPECT_EQ(w.geCompute->TextMatrix(4, 4), QString());
    w.optMajor->click();
    EXPECT_EQ(w.geCompute->TextMatrix(4, 2), "3500.00");
    o.closeQuietly(w);
}

namespace {

// A step a clerk takes in a second-generation window at ZURB, by name; in-patient only where the
// out-patient window has no such control.
struct ClerkStep {
    const char* name;
    std::function<void(CreditedClaim&, QDialog&)> act;
    bool inPatientOnly = false;
};

// The steps that work the shares out again: a slashing with fewer items, Refresh, another member
// type (one with rates of its own), another case type, a day more and an operation class.
std::vector<ClerkStep> stepsThatWorkSharesOut() {
    return {
        {"slashed with fewer items", [](CreditedClaim& c, QDialog& w) { slashInWindow(c.r, w, c.cutItem()); }},
        {"Refresh",
         [](CreditedClaim& c, QDialog& w) {
             w.findChild<QCheckBox*>(c.inPatient ? QStringLiteral("ChkRecompute") : QStringLiteral("chkRecompute"))
                 ->click();
             slashInWindow(c.r, w);
         }},
        {"another member type",
         [](CreditedClaim&, QDialog& w) { pickListRow(w.findChild<QComboBox*>(QStringLiteral("cmbType")), 1); }},
        {"another case type", [](CreditedClaim&, QDialog& w) { w.findChild<QRadioButton*>("optIntensive")->click(); }},
        {"a day more", [](CreditedClaim&, QDialog& w) { w.findChild<QToolButton*>("UpDownUp")->click(); }, true},
        {"Major", [](CreditedClaim&, QDialog& w) { w.findChild<QRadioButton*>("optMajor")->click(); }, true},
    };
}

// Rates of a second member type, so that choosing it works the shares out afresh.
void secondMemberTypeRates(OlderFixture& f) {
    f.db().executeScript(R"(
        INSERT INTO Medicare.tbMedNewRates (AppliedDate, Type, Category, RoomAndBoard, Drugs, Others) VALUES
          ('2009-01-01 00:00:00', '2', 'O', 600, 1200, 700), ('2009-01-01 00:00:00', '2', 'I', 700, 1600, 900);
        INSERT INTO Medicare.tbMedNewORRates (AppliedDate, Type, FromRUV, ToRUV, RUVRate) VALUES
          ('2009-01-01 00:00:00', '2', 0, 30, 900);
    )");
}

// The shares and the patient's shares a window shows after the clerk's steps.
struct Shown {
    QStringList insurer, patient;
    bool operator==(const Shown&) const = default;
};
Shown shown(QDialog& w) { return {column(w, 2), column(w, 3)}; }
std::string text(const Shown& s) {
    return (s.insurer.join(' ') + " / " + s.patient.join(' ')).toStdString();
}

}  // namespace

// A credit memo taken back gives the shares the choices then standing give: after Credit Memo
// "Yes" the clerk slashes, refreshes, picks another member type or case type, adds a day or picks
// an operation class, and takes the memo back; the window shows what the same steps give a fresh
// window of the claim where no memo was ever ticked, the patient's shares too, never a share above
// what is eligible.
TEST(OlderGenerations, ACreditMemoTakenBackGivesTheSharesOfTheChoicesStandingThen) {
    for (const Older& o : {olderWindows()[1], olderWindows()[3]}) {
        std::vector<ClerkStep> steps = stepsThatWorkSharesOut();
        const bool inPatient = QLatin1String(o.claim) == QLatin1String("1001");
        std::erase_if(steps, [&](const ClerkStep& s) { return s.inPatientOnly && !inPatient; });
        // Each step alone, and all of them one after the other.
        std::vector<std::vector<ClerkStep>> runs;
        for (const ClerkStep& s : steps) runs.push_back({s});
        runs.push_back(steps);
        for (const auto& run : runs) {
            std::string name = o.name;
            for (const ClerkStep& s : run) name += std::string(", ") + s.name;
            SCOPED_TRACE(name);
            Shown fresh;
            {
                CreditedClaim c(o);
                secondMemberTypeRates(c.f);
                QDialog& w = o.open(c.f);
                ordinaryCase(w);
                slashInWindow(c.r, w);
                for (const ClerkStep& s : run) s.act(c, w);
                fresh = shown(w);
                o.closeQuietly(w);
            }
            CreditedClaim c(o);
            secondMemberTypeRates(c.f);
            QDialog& w = c.openCredited(QStringLiteral("CM-2010-0421"));
            for (const ClerkStep& s : run) s.act(c, w);
            expectCredited(w);
            w.findChild<QCheckBox*>(QStringLiteral("chkCM"))->click();
            EXPECT_EQ(shown(w), fresh) << text(shown(w)) << " against " << text(fresh);
            const std::vector<double> shares = insurerShares(w);
            for (std::size_t k = 0; k < shares.size(); ++k) {
                const auto eligible = slashing_clerk::eligibleLeft(
                    c.f.db(), QString::fromLatin1(o.claim), (inPatient ? 1 : 2) + static_cast<int>(k), "CLERK1");
                if (eligible) {
                    EXPECT_LE(shares[k], *eligible + 0.005) << "row " << k + 1;
                }
            }
            o.closeQuietly(w);
        }
    }
}

// A saved credit memo records what it credits as the choices standing give it, so never a share
// above what is eligible: a slashing that cuts an item while the memo stands lowers what the memo
// records, in a memo confirmed in the window and in one stored before the claim was opened again.
TEST(OlderGenerations, ASavedCreditMemoRecordsNoShareAboveWhatIsEligible) {
    for (const Older& o : {olderWindows()[1], olderWindows()[3]}) {
        SCOPED_TRACE(o.name);
        CreditedClaim c(o);
        const QString claim = QString::fromLatin1(o.claim);
        const int first = c.inPatient ? 1 : 2;
        auto expectMemoWithinEligible = [&] {
            const db::Recordset memo = c.f.db().query(
                "SELECT RoomBoard, Drug, Others, OR_ FROM Medicare.tbMedCM WHERE IdNum = ?", {claim});
            EXPECT_EQ(memo.recordCount(), 1);
            if (memo.recordCount() != 1) return 0.0;
            for (int category = first; category <= 4; ++category) {
                const auto eligible = slashing_clerk::eligibleLeft(c.f.db(), claim, category, "CLERK1");
                EXPECT_TRUE(eligible) << category;
                if (eligible) {
                    EXPECT_LE(memo.at(0, category - 1).toDouble(), *eligible + 0.005) << "category " << category;
                }
            }
            return memo.at(0, 1).toDouble() + memo.at(0, 2).toDouble();
        };
        double before = 0;
        {
            QDialog& w = c.openCredited(QStringLiteral("CM-2010-0422"));
            before = c.credited[c.inPatient ? 1 : 0] + c.credited[c.inPatient ? 2 : 1];
            slashInWindow(c.r, w, c.cutItem());
            saveOlder(w);
        }
        const double recorded = expectMemoWithinEligible();
        EXPECT_LT(recorded, before);
        {
            SCOPED_TRACE("the stored memo, reopened and slashed again");
            QDialog& w = o.open(c.f);
            expectCredited(w);
            slashInWindow(c.r, w, QStringLiteral("D1"));
            saveOlder(w);
        }
        EXPECT_LT(expectMemoWithinEligible(), recorded);
    }
}

// A share the clerk typed before the memo is left as typed when the memo is taken back, whatever
// was slashed again with the same items meanwhile; the patient's shares are as they stood, whether
// or not the hospital's options let them follow a typed share (the memo is no typing). Found by the
// generated orders at ZURB: "Type 2600 in row 1; the credit memo changed, then back" gave the
// patient 400.00 where it had shown 0.00.
TEST(OlderGenerations, ACreditMemoTakenBackLeavesATypedRowAsItWas) {
    for (const Older& o : {olderWindows()[1], olderWindows()[3]})
        for (const bool follows : {false, true})
            for (const bool slashedMeanwhile : {false, true}) {
                SCOPED_TRACE(std::string(o.name) + (follows ? ", the patient follows" : "") +
                             (slashedMeanwhile ? ", slashed again under the memo" : ""));
                CreditedClaim c(o);
                c.f.context().settings.isAllowPatientAutomaticCompute = follows;
                QDialog& w = o.open(c.f);
                ordinaryCase(w);
                slashInWindow(c.r, w);
                auto* grid = w.findChild<ui::EntryGrid*>(QStringLiteral("geCompute"));
                typeInto(grid, 1, 2, QStringLiteral("1300"));
                ASSERT_EQ(grid->TextMatrix(1, 2), "1300.00");
                // The same slashing without the memo: what it gives is what the memo gives back.
                if (slashedMeanwhile) slashInWindow(c.r, w);
                const Shown before = shown(w);
                c.tickMemo(w);
                if (slashedMeanwhile) slashInWindow(c.r, w);
                expectCredited(w);
                w.findChild<QCheckBox*>(QStringLiteral("chkCM"))->click();
                EXPECT_EQ(shown(w), before) << text(shown(w)) << " against " << text(before);
                o.closeQuietly(w);
            }
}

// At ZURB the operation class stands through a change of case type or member type, in whichever
// order the clerk chooses it, slashes and changes them: the O.R. share is the lower of the class
// amount, the O.R. bill and, where the hospital slashes, what is eligible, never the rates'.
TEST(OlderGenerations, AtZURBTheOperationClassStandsThroughACaseTypeOrMemberTypeChange) {
    struct Case {
        const char* name;
        double bill;        // the O.R. bill
        bool slashes;       // whether the hospital slashes (what is eligible of the O.R.: 500.00)
        bool classFirst;    // the class chosen before the change
        bool memberType;    // the change: another member type (else another case type)
        const char* shown;  // the O.R. share after both
    };
    const std::vector<Case> cases{
        {"Major, then another case type", 4000, false, true, false, "3500.00"},
        {"another case type, then Major", 4000, false, false, false, "3500.00"},
        {"Major, then another member type", 4000, false, true, true, "3500.00"},
        {"Major on a smaller bill, then another case type", 1000, false, true, false, "1000.00"},
        {"a slashing, Major, then another case type", 4000, true, true, false, "500.00"},
        {"a slashing, Major, then another member type", 4000, true, true, true, "500.00"},
        {"a slashing, another member type, then Major", 4000, true, false, true, "500.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OlderFixture f;
        f.hospital(c.slashes, QStringLiteral("ZURB"));
        secondMemberTypeRates(f);
        f.db().execute("UPDATE Billing.tbBillDailyBill SET Amount = ? WHERE IDNum = '1001' AND RevenueID = 'OR'",
                       {c.bill});
        ScriptedResponder r;
        const Older& o = olderWindows()[1];
        auto& w = static_cast<frmMedComputationNew&>(o.open(f));
        ordinaryCase(w);
        if (c.slashes) slashTo(f, w, o, {3000, 2000, 1000, 500});
        const auto change = [&] {
            if (c.memberType)
                pickListRow(w.cmbType, 1);
            else
                w.optIntensive->click();
        };
        if (c.classFirst) w.optMajor->click();
        change();
        if (!c.classFirst) w.optMajor->click();
        EXPECT_EQ(w.geCompute->TextMatrix(4, 2), c.shown);
        if (c.slashes) {
            SCOPED_TRACE("a slashing that leaves the whole O.R. eligible");
            slashTo(f, w, o, {3000, 2000, 1000, c.bill});
            EXPECT_EQ(w.geCompute->TextMatrix(4, 2), "3500.00");
        }
        const double shownShare = cellAmount(w.geCompute->TextMatrix(4, 2));
        saveOlder(w);
        EXPECT_DOUBLE_EQ(stored(f, "1001", "MedOR"), shownShare);
    }
}

// An item cut in the slashing window and given back gives the share back: the lower of the ceiling
// and what is eligible again, as before the cut. The out-patient windows make the clerk's copy of
// the items again at each Slashing before a first computation; the line he cut stays as he cut it,
// listed cut, so that given back it counts what was billed of it, as in the in-patient window.
TEST(OlderGenerations, AnItemCutAndGivenBackGivesItsShareBack) {
    for (const Older& o : olderWindows()) {
        SCOPED_TRACE(o.name);
        OlderFixture f;
        f.hospital(true, QStringLiteral("ZQ"));
        f.db().execute(
            "INSERT INTO Billing.tbBillOPDailyOut (IDNum, RevenueID, ItemID, Amount) VALUES ('7001B', 'PH', 'D2', 700)");
        ScriptedResponder r;
        const slashing_clerk::SlashingWindowOpens slashingWindow;
        QDialog& w = o.open(f);
        ordinaryCase(w);
        slashInWindow(r, w);
        const Shown before = shown(w);
        slashInWindow(r, w, QStringLiteral("D1"));
        const Shown cut = shown(w);
        EXPECT_NE(cut, before) << text(cut);
        slashInWindow(r, w, QStringLiteral("D1"));
        EXPECT_EQ(shown(w), before) << text(shown(w));
        o.closeQuietly(w);
    }
}

// At ZURB the operation class the clerk chose leaves the patient the rest of the O.R. bill through
// a change taken back, as it stood beside the insurer's share (found by the generated orders at
// ZURB without slashing: "Operation class 0; a day less, then back", and the package taken off,
// Minor, another package and back, each moved the O.R. patient's share from 2,500.00 to 2,800.00,
// which the options had left where it was when Minor was chosen). A day more and back works out
// room and board alone; a package picked and taken back gives the class's shares again.
TEST(OlderGenerations, AtZURBAChangeTakenBackLeavesThePatientsShareOfTheOperationClass) {
    struct Case {
        const char* name;
        bool patientShareChecked;  // the patient's O.R. share before the change held to 2,800.00
        void (*changeAndBack)(frmMedComputationNew&);
    };
    const Case cases[] = {
        {"a day more and back", false,
         [](frmMedComputationNew& w) {
             w.UpDownUp->click();
             w.UpDownDown->click();
         }},
        {"a package picked and taken back", true,
         [](frmMedComputationNew& w) {
             pickListRow(w.findChild<QComboBox*>(QStringLiteral("cmbpackage0")), 1);
             pickListRow(w.findChild<QComboBox*>(QStringLiteral("cmbpackage0")), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        [&c] {  // a row that fails stops alone
            OlderFixture f;
            f.hospital(false, QStringLiteral("ZURB"));
            ScriptedResponder r;
            const Older& o = olderWindows()[1];
            auto& w = static_cast<frmMedComputationNew&>(o.open(f));
            ordinaryCase(w);
            w.optMinor->click();
            ASSERT_EQ(w.geCompute->TextMatrix(4, 2), "1200.00");
            if (c.patientShareChecked) {
                EXPECT_EQ(cellAmount(w.geCompute->TextMatrix(4, 3)), 2800.0);
            }
            const Shown before = shown(w);
            c.changeAndBack(w);
            EXPECT_EQ(shown(w), before) << text(shown(w)) << " against " << text(before);
            o.closeQuietly(w);
        }();
    }
}

// A member type without rates works nothing out, so its shares are those a window opened under it
// shows; a type with rates chosen and taken back at once shows them again, even after a day less
// under the type without rates (the generated walk: slash, the second member type, a day less, the
// first type and back gave 900.00 for the 1,200.00 before).
TEST(OlderGenerations, AMemberTypeWithRatesTakenBackGivesTheSharesOfTheTypeWithout) {
    for (const int k : {0, 2}) {
        const Older& o = olderWindows()[static_cast<std::size_t>(k)];
        SCOPED_TRACE(o.name);
        OlderFixture f;
        f.hospital(true);
        ScriptedResponder r;
        const slashing_clerk::SlashingWindowOpens slashingWindow;
        QDialog& w = o.open(f);
        ordinaryCase(w);
        slashInWindow(r, w, QStringLiteral("D1"));
        auto* types = w.findChild<QComboBox*>(QStringLiteral("cmbType"));
        pickListRow(types, 1);
        if (auto* less = w.findChild<QToolButton*>(QStringLiteral("UpDownDown"))) less->click();
        const Shown before = shown(w);
        pickListRow(types, 0);
        pickListRow(types, 1);
        EXPECT_EQ(shown(w), before) << text(shown(w)) << " against " << text(before);
        // What the type with rates worked out after a change does not stand under the type
        // without: it shows what it showed before, the claim never saved giving no shares.
        pickListRow(types, 0);
        if (auto* more = w.findChild<QToolButton*>(QStringLiteral("UpDownUp"))) more->click();
        ASSERT_NE(shown(w), before);
        pickListRow(types, 1);
        EXPECT_EQ(shown(w), before) << text(shown(w)) << " against " << text(before);
        o.closeQuietly(w);
    }
}

// A line billed after the clerk's slashing, which the computation's save stored as cut, is listed
// cut when the clerk opens his slashing again: confirmed with nothing tagged, the slashing moves no
// share and leaves the line cut (the slashing window took it as eligible and raised the others).
TEST(OlderGenerations, ASlashingConfirmedUntouchedKeepsALineTheSaveStoredAsCut) {
    for (const Older& o : olderWindows()) {
        SCOPED_TRACE(o.name);
        OlderFixture f;
        f.hospital(true);
        ScriptedResponder r;
        const slashing_clerk::SlashingWindowOpens slashingWindow;
        const QString claim = QString::fromLatin1(o.claim);
        {
            QDialog& w = o.open(f);
            ordinaryCase(w);
            slashInWindow(r, w, QStringLiteral("D1"));
            f.db().execute(QStringLiteral("INSERT INTO Billing.%1 (IDNum, RevenueID, ItemID, Amount) VALUES (?, 'LB', "
                                          "'L9', 600)")
                               .arg(claim.endsWith(u'B') ? "tbBillOPDailyOut" : "tbBillDailyBill"),
                           {claim});
            saveOlder(w);
        }
        const auto cutRows = [&] {
            return f.count(QStringLiteral("SELECT count(*) FROM Medicare.Medic_Compensable WHERE IDNum = '%1' AND "
                                          "IsCompensable = 1 AND Code IN ('D1', 'L9')")
                               .arg(claim));
        };
        ASSERT_EQ(cutRows(), 2);
        QDialog& w = o.open(f);
        // The insurer's shares: the patient's follow the bill, which grew by the line since the save.
        const QStringList before = column(w, 2);
        slashInWindow(r, w);
        EXPECT_EQ(column(w, 2).join(u' ').toStdString(), before.join(u' ').toStdString());
        EXPECT_EQ(cutRows(), 2);
        o.closeQuietly(w);
    }
}

// A package taken off a claim saved under it gives the shares of a claim without one (the rates'
// against what is eligible), not the package's spread the claim was saved with; and at ZURB the
// package and the operation class give the same shares in either order (the package's spread
// stands: the class, like the days, gives nothing under it).
TEST(OlderGenerations, APackageTakenOffGivesTheSharesOfAClaimWithoutOne) {
    for (const Older& o : {olderWindows()[1], olderWindows()[3]}) {
        SCOPED_TRACE(o.name);
        Shown rates;
        {
            OlderFixture f;
            f.hospital(false, QStringLiteral("ZQ"));
            ScriptedResponder r;
            QDialog& w = o.open(f);
            ordinaryCase(w);
            rates = shown(w);
            o.closeQuietly(w);
        }
        OlderFixture f;
        f.hospital(false, QStringLiteral("ZQ"));
        ScriptedResponder r;
        {
            QDialog& w = o.open(f);
            ordinaryCase(w);
            choosePackage(w, o, "CIRCUMCISION");
            ASSERT_NE(shown(w).insurer, rates.insurer);
            saveOlder(w);
        }
        QDialog& w = o.open(f);
        choosePackage(w, o, "NONE");
        EXPECT_EQ(shown(w).insurer, rates.insurer) << text(shown(w)) << " against " << text(rates);
        expectSharesAddUp(w, static_cast<int>(rates.insurer.size()));
        o.closeQuietly(w);
    }
    std::vector<Shown> orders;
    for (const bool classFirst : {true, false}) {
        SCOPED_TRACE(classFirst ? "Minor, then the package" : "the package, then Minor");
        OlderFixture f;
        f.hospital(false, QStringLiteral("ZURB"));
        ScriptedResponder r;
        const Older& o = olderWindows()[1];
        auto& w = static_cast<frmMedComputationNew&>(o.open(f));
        ordinaryCase(w);
        if (classFirst) w.optMinor->click();
        choosePackage(w, o, "CIRCUMCISION");
        if (!classFirst) w.optMinor->click();
        orders.push_back(shown(w));
        o.closeQuietly(w);
    }
    EXPECT_EQ(orders[0].insurer, orders[1].insurer) << text(orders[0]) << " against " << text(orders[1]);
}

// A claim saved with a credit memo number is stored late, as every opening of it after shows it
// (the memo's number ticks Late Submission): an untouched save of the reopened claim stores the
// same late code.
TEST(OlderGenerations, ACreditMemoSavedIsStoredLateAsItReopens) {
    CreditedClaim c(olderWindows()[1]);
    c.f.context().settings.isAllowLateSubmission = true;
    const auto late = [&] {
        return c.f.db().query("SELECT LateSubmission FROM Medicare.tbMedActual WHERE IDNum = '1001'").at(0, 0).toText();
    };
    {
        QDialog& w = c.openCredited(QStringLiteral("CM-2010-0423"));
        saveOlder(w);
    }
    EXPECT_EQ(late(), "2");
    QDialog& w = c.o.open(c.f);
    EXPECT_TRUE(w.findChild<QCheckBox*>(QStringLiteral("chkLate"))->isChecked());
    slashInWindow(c.r, w);  // a reopened claim waits for its slashing
    saveOlder(w);
    EXPECT_EQ(late(), "2");
}

// A credited claim asks the insurer for no doctor's fee: the fee the RUV caps give the surgeon goes
// with the memo's confirmation, stays 0.00 through a slashing, the save and the next opening (whose
// caps run again), and a fee typed on the reopened credited claim is not kept; taking the memo back
// gives the fee the caps give once more.
TEST(OlderGenerations, ACreditedClaimAsksForNoDoctorsFeeUntilTheMemoIsTakenBack) {
    for (const Older& o : {olderWindows()[1], olderWindows()[3]}) {
        SCOPED_TRACE(o.name);
        CreditedClaim c(o);
        c.surgeonCappedByTheRuv();
        const auto fees = &CreditedClaim::fees;
        const auto storedFee = [&] {
            return c.f.db()
                .query("SELECT ifnull(MedicarePF, 0) FROM Medicare.tbMedDoctors WHERE IDNum = ?",
                       {QString::fromLatin1(o.claim)})
                .at(0, 0)
                .toDouble();
        };
        double due = 0;
        {
            QDialog& w = o.open(c.f);
            due = cellAmount(fees(w)->TextMatrix(1, 3));
            o.closeQuietly(w);
        }
        ASSERT_GT(due, 0);
        {
            QDialog& w = c.openCredited(QStringLiteral("CM-2010-0425"));
            EXPECT_EQ(cellAmount(fees(w)->TextMatrix(1, 3)), 0);
            slashInWindow(c.r, w);
            EXPECT_EQ(cellAmount(fees(w)->TextMatrix(1, 3)), 0);
            saveOlder(w);
        }
        EXPECT_EQ(storedFee(), 0);
        {
            QDialog& w = o.open(c.f);
            EXPECT_EQ(cellAmount(fees(w)->TextMatrix(1, 3)), 0);
            typeInto(fees(w), 1, 3, QStringLiteral("3000"));
            EXPECT_EQ(cellAmount(fees(w)->TextMatrix(1, 3)), 0);
            slashInWindow(c.r, w);
            saveOlder(w);
        }
        EXPECT_EQ(storedFee(), 0);
        QDialog& w = o.open(c.f);
        w.findChild<QCheckBox*>(QStringLiteral("chkCM"))->click();
        EXPECT_NEAR(cellAmount(fees(w)->TextMatrix(1, 3)), due, 0.005);
        slashInWindow(c.r, w);
        saveOlder(w);
        EXPECT_NEAR(storedFee(), due, 0.005);
    }
}

// A doctor's fee typed, then Credit Memo ticked and taken back in the same opening: the typed fee
// comes back with the memo taken back, not the caps' fee.
TEST(OlderGenerations, AFeeTypedBeforeACreditMemoTickedAndTakenBackStaysAsTyped) {
    for (const Older& o : {olderWindows()[1], olderWindows()[3]}) {
        SCOPED_TRACE(o.name);
        CreditedClaim c(o);
        c.surgeonCappedByTheRuv();
        const auto fees = &CreditedClaim::fees;
        QDialog& w = o.open(c.f);
        ASSERT_GT(cellAmount(fees(w)->TextMatrix(1, 3)), 3000);
        typeInto(fees(w), 1, 3, QStringLiteral("3000"));
        ASSERT_NEAR(cellAmount(fees(w)->TextMatrix(1, 3)), 3000, 0.005);
        c.tickMemo(w);
        EXPECT_EQ(cellAmount(fees(w)->TextMatrix(1, 3)), 0);
        w.findChild<QCheckBox*>(QStringLiteral("chkCM"))->click();
        EXPECT_NEAR(cellAmount(fees(w)->TextMatrix(1, 3)), 3000, 0.005);
        o.closeQuietly(w);
    }
}

// A stored credit memo taken back, then a day more and back (or another member type and back): the
// shares the memo credited stay given back; shown again from the saved computation they are what
// the memo credited, never the nothing saved beside it (which a save would then store as neither
// asked nor credited).
TEST(OlderGenerations, AStoredCreditMemoTakenBackKeepsItsSharesThroughAChangeTakenBack) {
    for (const Older& o : {olderWindows()[1], olderWindows()[3]}) {
        SCOPED_TRACE(o.name);
        CreditedClaim c(o);
        {
            QDialog& w = c.openCredited(QStringLiteral("CM-2010-0424"));
            saveOlder(w);
        }
        QDialog& w = o.open(c.f);
        w.findChild<QCheckBox*>(QStringLiteral("chkCM"))->click();
        const Shown givenBack = shown(w);
        EXPECT_EQ(insurerShares(w), c.credited);
        if (c.inPatient) {
            w.findChild<QToolButton*>(QStringLiteral("UpDownUp"))->click();
            w.findChild<QToolButton*>(QStringLiteral("UpDownDown"))->click();
        } else {
            auto* types = w.findChild<QComboBox*>(QStringLiteral("cmbType"));
            const int before = types->currentIndex();
            if (types->count() > 1) {
                pickListRow(types, (before + 1) % types->count());
                pickListRow(types, before);
            }
        }
        EXPECT_EQ(insurerShares(w), c.credited) << text(shown(w)) << " against " << text(givenBack);
        o.closeQuietly(w);
    }
}

// A surgeon's fee the clerk typed below his own (2,500.00 against 6,000.00 and the units' 8,000.00)
// went back to his own fee when the clerk picked another doctor through the look-up or tagged one
// in the Doctors menu: the caps those steps run wrote over every row. Now only the row the clerk
// changed is capped afresh; the typed fee stays, in every window that runs the caps.
TEST(DoctorFees, AFeeTypedStaysWhenTheClerkPicksOrTagsAnotherDoctor) {
    std::vector<Older> windows = olderWindows();
    windows.push_back(inPatient<frmMedComputationACR>("in-patient, case rate"));
    windows.push_back(outPatient<frmMedComputationOPACR>("out-patient, case rate"));
    for (const Older& o : windows) {
        SCOPED_TRACE(o.name);
        OlderFixture f;
        f.hospital(true);
        f.context().settings.PCF = 400;  // the out-patient unit fee: 20 units give 8,000.00
        f.db().executeScript(R"(
            INSERT INTO Medicare.tbMedRVURates (FromRUV, ToRUV, AmountPerUnit) VALUES (0, 9999, 400);
            INSERT INTO Medicare.tbMedOldRVURates (FromRUV, ToRUV, AmountPerUnit) VALUES (0, 9999, 400);
            UPDATE Medicare.tbMedDoctors SET DocType = 'S', ActualPF = 6000, MedicarePF = 0;
        )");
        ScriptedResponder r;
        openings().rvsPicker = [](QString& code, double& points) {
            code = QStringLiteral("44950");
            points = 20;
            return true;
        };
        openings().doctorPick = [](const QString&) { return QStringLiteral("D'2"); };
        QDialog& w = o.open(f);
        auto& frame = static_cast<QWidget&>(w);
        auto* g = frame.findChild<ui::EntryGrid*>(QStringLiteral("geDoctor"));
        ASSERT_NE(g, nullptr);
        auto* ruv = frame.findChild<QPushButton*>(QStringLiteral("cmdRUV"));
        ASSERT_TRUE(ruv && ruv->isEnabled());
        ruv->click();
        ASSERT_EQ(g->TextMatrix(1, 0), "D1");
        ASSERT_EQ(cellAmount(g->TextMatrix(1, 3)), 6000) << g->TextMatrix(1, 3).toStdString();
        typeInto(g, 1, 3, QStringLiteral("2500"));
        ASSERT_EQ(cellAmount(g->TextMatrix(1, 3)), 2500);

        // Another doctor picked through the look-up into a new row.
        frame.findChild<QPushButton*>(QStringLiteral("cmdAdd"))->click();
        ASSERT_GE(g->Rows(), 3);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(2, 0)).center());
        g->findChild<QToolButton*>(QStringLiteral("entryGridLookup"))->click();
        ASSERT_EQ(g->TextMatrix(2, 0), "D'2");
        EXPECT_EQ(cellAmount(g->TextMatrix(1, 3)), 2500);

        // The new doctor tagged as the anaesthetist: he is capped, the surgeon's typed fee stays.
        const auto tagAnaesthetist = [](QMenu& menu, const QPoint&) {
            menu.findChild<QAction*>(QStringLiteral("mnuAnes"))->trigger();
        };
        if (auto* in = dynamic_cast<InPatientComputationFrame*>(&w)) in->popupMenu = tagAnaesthetist;
        if (auto* out = dynamic_cast<OutPatientComputationFrame*>(&w)) out->popupMenu = tagAnaesthetist;
        QTest::mouseClick(g->viewport(), Qt::RightButton, {}, g->visualRect(g->model()->index(2, 1)).center());
        ASSERT_EQ(g->TextMatrix(2, 4), "A");
        EXPECT_EQ(cellAmount(g->TextMatrix(1, 3)), 2500);
        EXPECT_GT(cellAmount(g->TextMatrix(2, 3)), 0) << "the anaesthetist is capped afresh";
        openings().rvsPicker = nullptr;
        openings().doctorPick = nullptr;
        o.closeQuietly(w);
    }
}

namespace {

// The clerk picks an RVS of 20 units in the window's picker: the out-patient second generation
// rates the O.R. by RUV alone.
void pickRvsOf20Units(QDialog& w) {
    openings().rvsPicker = [](QString& code, double& points) {
        code = QStringLiteral("47600");
        points = 20;
        return true;
    };
    w.findChild<QPushButton*>(QStringLiteral("cmdRUV"))->click();
    openings().rvsPicker = nullptr;
}

}  // namespace

// A share the rates work out, held by the slashing to a bill below their figure and saved so, comes
// back as a share held to nothing does once more is eligible (a clerk's road: the O.R. billed
// 300.00 below the rates' figure, saved; billing posts another O.R. line; at the next opening the
// clerk ticks Refresh and slashes with nothing cut): the rates' figure, held to what is now
// eligible, shown, saved and shown again. In-patient, room and board billed below the rates' too.
// The out-patient second generation gives the O.R. its rate by the RUV: the clerk picks an RVS.
TEST(OlderGenerations, ARatesShareSavedHeldToItsBillComesBackWhenMoreIsBilled) {
    // The rates' room and board (four days) and O.R. for the ordinary case of each window.
    const std::array<std::array<double, 2>, 4> rates{{{1200, 1000}, {3200, 1500}, {0, 1000}, {0, 1500}}};
    struct Case {
        const char* name;
        double posted;  // the line billing posts to each held category between the openings
    };
    const std::vector<Case> cases{{"more posted than the rates give", 5000}, {"less posted", 400}};
    for (std::size_t k = 0; k < olderWindows().size(); ++k)
        for (const Case& c : cases) {
            const Older& o = olderWindows()[k];
            SCOPED_TRACE(std::string(o.name) + ", " + c.name);
            OlderFixture f;
            f.hospital(true);
            ScriptedResponder r;
            const slashing_clerk::SlashingWindowOpens slashingWindow;
            const QString claim = QString::fromLatin1(o.claim);
            const bool inPatient = !claim.endsWith(u'B');
            const QString bill = inPatient ? QStringLiteral("Billing.tbBillDailyBill")
                                           : QStringLiteral("Billing.tbBillOPDailyOut");
            std::vector<const char*> held{"OR"};
            if (inPatient) held.insert(held.begin(), "RB");
            for (const char* revenue : held)
                f.db().execute(QStringLiteral("UPDATE %1 SET Amount = 300 WHERE IDNum = ? AND RevenueID = ?").arg(bill),
                               {claim, QString::fromLatin1(revenue)});
            const auto heldRows = [&](QDialog& w) {
                const std::vector<double> shares = insurerShares(w);
                return inPatient ? std::vector<double>{shares[0], shares[3]} : std::vector<double>{shares[2]};
            };
            {
                QDialog& w = o.open(f);
                ordinaryCase(w);
                if (k == 3) pickRvsOf20Units(w);
                slashInWindow(r, w);
                ASSERT_EQ(heldRows(w), std::vector<double>(held.size(), 300)) << text(insurerShares(w));
                saveOlder(w);
            }
            for (const char* revenue : held)
                f.db().execute(
                    QStringLiteral("INSERT INTO %1 (IDNum, RevenueID, ItemID, Amount) VALUES (?, ?, 'X2', ?)").arg(bill),
                    {claim, QString::fromLatin1(revenue), c.posted});
            std::vector<double> expected;
            for (std::size_t h = inPatient ? 0 : 1; h < 2; ++h) expected.push_back(std::min(rates[k][h], 300 + c.posted));
            {
                QDialog& w = o.open(f);
                EXPECT_EQ(heldRows(w), std::vector<double>(held.size(), 300)) << text(insurerShares(w));
                w.findChild<QCheckBox*>(inPatient ? QStringLiteral("ChkRecompute") : QStringLiteral("chkRecompute"))
                    ->click();
                slashInWindow(r, w);
                EXPECT_EQ(heldRows(w), expected) << text(insurerShares(w));
                expectSharesAddUp(w, static_cast<int>(insurerShares(w).size()));
                saveOlder(w);
            }
            EXPECT_NEAR(stored(f, o.claim, "MedOR"), expected.back(), 0.005);
            if (inPatient) {
                EXPECT_NEAR(stored(f, o.claim, "MedRoomBoard"), expected.front(), 0.005);
            }
            QDialog& again = o.open(f);
            EXPECT_EQ(heldRows(again), expected) << text(insurerShares(again));
            o.closeQuietly(again);
        }
}


// In the case-rate windows without a case rate, room and board and the O.R. the rates work out are
// not worked out again by a slashing, only held to what it leaves eligible: a slashing that leaves
// more gives back what the rates set, held to what is eligible, in the same opening (they stayed
// cut: room and board 1,000.00 and the O.R. 500.00 after the whole bill was eligible again) and,
// saved cut, at a later opening. The out-patient window gives the O.R. its rate by the RUV: the
// clerk picks an RVS.
TEST(OlderGenerations, ACaseRateWindowGivesBackTheRatesShareASlashingHeld) {
    const std::array<double, 4> whole{3000, 2000, 1000, 4000}, down{1000, 800, 400, 500};
    for (const Older& o : {inPatient<frmMedComputationACR>("in-patient, case rate"),
                           outPatient<frmMedComputationOPACR>("out-patient, case rate")}) {
        SCOPED_TRACE(o.name);
        OlderFixture f;
        f.hospital(true);
        ScriptedResponder r;
        std::vector<double> opening;
        {
            QDialog& w = o.open(f);
            ordinaryCase(w);
            if (QLatin1String(o.claim) != QLatin1String("1001")) pickRvsOf20Units(w);
            slashTo(f, w, o, whole);
            opening = insurerShares(w);
            ASSERT_GT(opening.back(), down.back());
            slashTo(f, w, o, down);
            EXPECT_EQ(insurerShares(w), heldTo(opening, down)) << text(insurerShares(w));
            slashTo(f, w, o, whole);
            EXPECT_EQ(insurerShares(w), opening) << text(insurerShares(w));
            expectSharesAddUp(w, static_cast<int>(opening.size()));
            slashTo(f, w, o, down);
            saveOlder(w);
        }
        EXPECT_NEAR(stored(f, o.claim, "MedOR"), down.back(), 0.005);
        {
            QDialog& w = o.open(f);
            slashTo(f, w, o, whole);
            EXPECT_EQ(insurerShares(w), opening) << text(insurerShares(w));
            saveOlder(w);
        }
        EXPECT_NEAR(stored(f, o.claim, "MedOR"), opening.back(), 0.005);
    }
}
