// Parts III and IV of the older generations as they print, checked against their reference dumps.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>

#include "ComputationFixture.h"
#include "computation/inpatient_first/frmMedComputation.h"
#include "computation/inpatient_second/frmMedComputationNew.h"
#include "platform/report/CRViewer.h"
#include "platform/report/Report.h"
#include "platform/ui/EntryGrid.h"
#include "reportviewer/frmView.h"
#include "support/Golden.h"
#include "support/ScriptedResponder.h"
#include <gtest/gtest.h>

using namespace computation;
using computation_test::ComputationFixture;
using testing_support::ScriptedResponder;

namespace {

// The fixture's claim with its saved doctors and the rates of both older generations; the
// templates of the program's Reports folder.
class LegacyPrintsFixture : public ComputationFixture {
  public:
    // Built before the constructor body runs, so useReportsIn already has a directory to work
    // with; the directory is removed when the fixture is destroyed.
    QTemporaryDir program;
    LegacyPrintsFixture() {
        useReportsIn(program);
        // The admissions set by these tests all fall in 2009, well before this date.
        context().settings.FormsImplementationDate = QDateTime(QDate(2014, 6, 1), QTime(0, 0));
        // Only case type O gets rates here, so a test that picks another case type must add its
        // own rows first. The four compensable items come to 3000 + 2000 + 1000 + 4000 = 10000,
        // and the one doctor has 2000 of his 5000 under MedicarePF. The reference dumps are
        // compared with prints of this data, so changing an amount here can mean renewing them.
        db().executeScript(R"(
            INSERT INTO Medicare.tbMedNewRates (AppliedDate, Type, Category, RoomAndBoard, Drugs, Others) VALUES
              ('2009-01-01 00:00:00', '1', 'O', 800, 2500, 1500);
            INSERT INTO Medicare.tbMedMemberTypeRates (MemberType, CaseType, RoomRate, DrugsCeiling, LabCeiling)
              VALUES (1, 'O', 300, 2700, 1600);
            INSERT INTO Medicare.tbMedMemberTypeORFees (MemberType, Item, Amount) VALUES (1, 1, 1000);
            INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ActualPF, MedicarePF) VALUES
              ('1001', 'D1', 'S', 5000, 2000);
            INSERT INTO Medicare.Medic_Compensable (IDNum, RevenueID, Code, Position, IsCompensable, Amount, UserID) VALUES
              ('1001', 'RB', 'R1', '1', 0, 3000, 'CLERK1'), ('1001', 'PH', 'D1', '2', 0, 2000, 'CLERK1'),
              ('1001', 'LB', 'L1', '3', 0, 1000, 'CLERK1'), ('1001', 'OR', 'O1', '4', 0, 4000, 'CLERK1');
        )");
        // The member type table is reached through a function and is not a member of the fixture,
        // so each new fixture has to connect it to its own database before a window opens.
        shared::MemberTypeTable().Connect(db().connectionString());
    }
    // Call this before opening the window, with a date that suits the window class the test names.
    // The discharge follows from the same text, bound twice: '2009-03-28 08:00:00' gives a
    // discharge on 2009-04-01 at 08:00.
    void admitted(const char* when) {
        db().execute(
            "UPDATE Patient_Data.tbPatient SET AdmDate = ?, DcrDate = datetime(?, '+4 days') WHERE IDNum = "
            "'1001'",
            {QString::fromLatin1(when), QString::fromLatin1(when)});
    }
};

// The report the viewer was asked for, checked against its reference.
ScriptedResponder::ModalScript printedAs(int code, const QString& golden) {
    // Code and file name are captured by value because the script runs only when the dialog opens,
    // after this function has returned and its arguments may be gone.
    return [code, golden](QDialog& d) {
        // The cast is unchecked, so this script may only be queued under the name "frmView".
        auto& v = static_cast<reportviewer::frmView&>(d);
        EXPECT_EQ(v.WhatReport(), code);
        // A failed ASSERT returns from the lambda here, which keeps the next statement from going
        // through a null report.
        ASSERT_NE(v.CRViewer1->ReportSource(), nullptr);
        testing_support::expectGolden(v.CRViewer1->ReportSource()->dumpText(), COMPUTATION_GOLDEN_DIR,
                                      golden);
    };
}

}  // namespace

TEST(LegacyPrints, PartsThreeAndFourOfAFirstGenerationClaim) {
    LegacyPrintsFixture f;
    f.admitted("2009-03-28 08:00:00");
    ScriptedResponder r;
    auto& w = f.openWindow<frmMedComputation>("1001");
    // The answer is queued before the click, since the click itself brings up the modal viewer.
    r.expectModal("frmView", printedAs(2, "claim-parts-first-1001.txt"));
    w.cmdPrint34->click();
    EXPECT_TRUE(r.allAnswered());
    EXPECT_TRUE(w.SavedEntry());
    computation_test::closeQuietly(w);
}

TEST(LegacyPrints, TheTentativePartsOfASecondGenerationClaimPrintItsDump) {
    LegacyPrintsFixture f;
    f.admitted("2009-06-15 08:00:00");
    ScriptedResponder r;
    auto& w = f.openWindow<frmMedComputationNew>("1001");
    r.expectModal("frmView", printedAs(44, "claim-parts-tentative-second-1001.txt"));
    w.cmdTentative->click();
    EXPECT_TRUE(r.allAnswered());
    EXPECT_FALSE(w.SavedEntry());  // the tentative print saves nothing
    // The tentative print still leaves one row for the claim in Medic_DumpActual, although
    // SavedEntry stays false.
    EXPECT_EQ(
        f.db().query("SELECT count(*) FROM Medicare.Medic_DumpActual WHERE IDNum = '1001'").at(0, 0).toInt(),
        1);
    computation_test::closeQuietly(w);
}

TEST(LegacyPrints, APackageClaimPrintsTheNewbornForm) {
    LegacyPrintsFixture f;
    f.admitted("2009-06-15 08:00:00");
    f.context().settings.isAllowDistributeSlashing = true;
    f.context().settings.SiteCode = "JALP";
    ScriptedResponder r;
    auto& w = f.openWindow<frmMedComputationNew>("1001");
    // With the package box ticked the same button asks the viewer for report 72, where the plain
    // claim of the first test gets 2.
    w.chkPackage->setChecked(true);
    r.expectModal("frmView", printedAs(72, "claim-parts-newborn-second-1001.txt"));
    w.cmdPrint34->click();
    EXPECT_TRUE(r.allAnswered());
    computation_test::closeQuietly(w);
}

TEST(LegacyPrints, ADistributedFirstGenerationClaimPrintsItsDistributedForm) {
    LegacyPrintsFixture f;
    f.admitted("2009-03-28 08:00:00");
    f.context().settings.isAllowDistributeSlashing = true;
    // Window, admission and button are those of the first test; this flag on the claim's items and
    // the setting above are what differ, and the report asked for becomes 61 instead of 2.
    f.db().execute("UPDATE Medicare.Medic_Compensable SET isDistribute = 1 WHERE IDNum = '1001'");
    ScriptedResponder r;
    auto& w = f.openWindow<frmMedComputation>("1001");
    r.expectModal("frmView", printedAs(61, "claim-parts-distributed-first-1001.txt"));
    w.cmdPrint34->click();
    EXPECT_TRUE(r.allAnswered());
    EXPECT_TRUE(w.SavedEntry());
    computation_test::closeQuietly(w);
}

// The statement of accounts and, once saved, the insurer's items print from either older window
// as they stand.
TEST(LegacyPrints, ChargesAndMedicareItemsOfBothOlderGenerations) {
    // The generation text picks the window class and also forms part of the reference file names.
    struct Case {
        const char* admitted;
        const char* generation;
    };
    for (const Case& k : {Case{"2009-03-28 08:00:00", "first"}, Case{"2009-06-15 08:00:00", "second"}}) {
        SCOPED_TRACE(k.generation);
        LegacyPrintsFixture f;
        f.context().settings.isAllowSlashing = true;  // the save keeps the insurer's statement of items
        f.context().settings.SlashingForm = "2";
        // The clerk's adjustment is there: Part 3 and 4 is open.
        f.db().execute(
            "INSERT INTO Medicare.Medic_DumpCompensable (IDNum, RevenueID, Code, Amount, UserID, "
            "RefNum) VALUES ('1001', 'PH', 'D1', 500, 'CLERK1', 'R-1')");
        ScriptedResponder r;
        f.admitted(k.admitted);
        // The two windows are different classes, so one branch is cast to their common base to
        // give the conditional a single type; the reference then refers to the open window itself.
        InPatientComputationFrame& w =
            QLatin1String(k.generation) == QLatin1String("first")
                ? static_cast<InPatientComputationFrame&>(f.openWindow<frmMedComputation>("1001"))
                : f.openWindow<frmMedComputationNew>("1001");
        // For the first pass this yields "charges-first-1001.txt" and
        // "medicare-items-first-1001.txt".
        const QString suffix = QStringLiteral("-%1-1001.txt").arg(QLatin1String(k.generation));
        r.expectModal("frmView", printedAs(1, QStringLiteral("charges") + suffix));
        w.cmdCharges->click();
        // Only the report code is checked here, as this print serves to get the claim saved before
        // the items are asked for.
        r.expectModal("frmView",
                      [](QDialog& d) { EXPECT_EQ(static_cast<reportviewer::frmView&>(d).WhatReport(), 2); });
        w.cmdPrint34->click();  // saved: the insurer's statement of items is built
        r.expectModal("frmView", printedAs(66, QStringLiteral("medicare-items") + suffix));
        w.cmdMedItems->click();
        EXPECT_TRUE(r.allAnswered());
        computation_test::closeQuietly(w);
    }
}
