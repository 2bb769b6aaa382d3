// A case rate chosen in the case-rate windows, by the look-up or the list: its code, amounts and
// labels, its spread over the category rows at each site, and the share it keeps through other
// changes.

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
#include "support/HeldFile.h"
#include "support/Screenshot.h"
#include "support/ScriptedResponder.h"
#include "support/WindowFit.h"
#include <gtest/gtest.h>

using namespace case_rate_windows;

TEST(ComputationWindow, LookUpChoosesACaseRateThatIsSpreadAndSaved) {
    CaseRateWindowFixture f;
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
    EXPECT_EQ(gridCell(w, 1, 2), "3000.00");
    EXPECT_EQ(gridCell(w, 4, 2), "4000.00");
    EXPECT_EQ(gridCell(w, 5, 2), "10000.00");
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

TEST(OutPatientWindow, TheLookUpWritesTheChosenCaseRateIntoTheWindow) {
    OutPatientCaseRateFixture f;
    f.db().execute(
        "INSERT INTO Medicare.tbMed_MedicalCaseRates (ICDCode, Description, PackageID) VALUES "
        "('J18.9', 'PNEUMONIA, UNSPECIFIED ORGANISM', 2)");
    ScriptedResponder r;
    auto& w = f.open();
    r.expectModal("frmLookUp", [](QDialog& d) {
        auto& look = static_cast<frmLookUp&>(d);
        EXPECT_EQ(look.strPatType, "OUTPATIENT");
        look.show();
        look.txtSearch->setText("PNEU");
        ASSERT_GE(look.flxPackage->rowCount(), 1);
        look.flxPackage->setCurrentCell(0, 2);
        look.cmdOptions[1]->click();
    });
    w.cmdLookPackage[0]->click();
    EXPECT_EQ(w.FirstICDRVS(), "J18.9");
    EXPECT_EQ(w.lblCaseRates[0]->text(), "PNEUMONIA, UNSPECIFIED ORGANISM");
    EXPECT_EQ(w.cmbPackageID[0]->currentText(), "2");
    EXPECT_EQ(w.lblPF->text(), "4,500.00");
    EXPECT_EQ(gridCell(w, 4, 2), "7000.00");  // a share above the bills: each row its bill
    EXPECT_TRUE(w.cmdLookPackage[1]->isEnabled());
    w.cmdSave->click();
    EXPECT_EQ(
        f.db().query("SELECT FirstICDRVS FROM Medicare.tbMedActual WHERE IDNum = '5001B'").at(0, 0).toText(),
        "J18.9");
    EXPECT_TRUE(r.allAnswered());
}

namespace case_rate_window_picks {

// Picks a package in a slot's list by its id, as the clerk's click does.
void pickInList(frmMedComputationACR& w, int slot, const char* packageId) {
    w.cmbpackage[slot]->setCurrentIndex(w.cmbPackageID[slot]->findText(packageId));
    w.cmbpackage_Click(slot);
}

double rowsTotal(frmMedComputationACR& w) {
    double total = 0;
    for (int r = 1; r <= 4; ++r) total += cellAmount(gridCell(w, r, 2));
    return total;
}

}  // namespace case_rate_window_picks

// A case rate's code, amount, hospital part and labels move with it: a case rate picked in the list
// keeps only a code the catalogue finds it by (else the save asks for one and stores nothing), the
// second case rate taken off takes its code, its amount and its share of the rows, rows typed above
// the case rates' hospital part are refused, and each save keeps the amounts of the case rates it
// names.
TEST(ComputationWindow, ACaseRateMovesWholeThroughPicksTakingOffAndSaves) {
    CaseRateWindowFixture f;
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
        pickFirstByLookUp(r, w, 0, "PNEU");
        EXPECT_EQ(w.FirstICDRVS(), "J18.9");
        EXPECT_DOUBLE_EQ(case_rate_window_picks::rowsTotal(w), 10500);
        // The caesarean picked in the list: pneumonia's code is not its own, and its labels show it.
        case_rate_window_picks::pickInList(w, 0, "10");
        EXPECT_EQ(w.FirstICDRVS(), "");
        EXPECT_EQ(w.lblCaseRates[0]->text(), "CESAREAN SECTION");
        EXPECT_EQ(w.lblPackageAmount->text(), "12,000.00");
        EXPECT_EQ(w.lblPF->text(), "7,000.00");
        EXPECT_DOUBLE_EQ(case_rate_window_picks::rowsTotal(w), 12000);
        r.expectMessage("the 1st Case Rate, CESAREAN SECTION, has no ICD or RVS code");
        w.cmdSave->click();
        EXPECT_FALSE(w.SavedEntry());
        EXPECT_EQ(stored(), std::string());
        // Pneumonia picked again in the list finds the code it was looked up by.
        case_rate_window_picks::pickInList(w, 0, "2");
        EXPECT_EQ(w.FirstICDRVS(), "J18.9");
        EXPECT_EQ(w.lblCaseRates[0]->text(), "PNEUMONIA");
        EXPECT_EQ(w.lblPackageAmount->text(), "10,500.00");
        EXPECT_EQ(w.lblPF->text(), "4,500.00");
        pickFirstByLookUp(r, w, 1, "CAESAREAN");
        EXPECT_EQ(w.SecondICDRVS(), "O82");
        EXPECT_DOUBLE_EQ(case_rate_window_picks::rowsTotal(w),
                         20000);  // 10,500.00 and half of the caesarean's 19,000.00
        w.cmdSave->click();
        ASSERT_TRUE(w.SavedEntry());
    }
    EXPECT_EQ(stored(), "J18.9/O82 10500.0/9500.0 2/10 20000.0");
    {
        // Opened again: its own codes; the second case rate taken off in its list.
        auto& w = f.open();
        EXPECT_EQ(w.FirstICDRVS(), "J18.9");
        EXPECT_EQ(w.SecondICDRVS(), "O82");
        case_rate_window_picks::pickInList(w, 1, "1");
        EXPECT_EQ(w.SecondICDRVS(), "");
        EXPECT_EQ(w.lblCaseRates[1]->text(), "NONE");
        EXPECT_EQ(w.lblPackageAmount->text(), "10,500.00");
        EXPECT_DOUBLE_EQ(case_rate_window_picks::rowsTotal(w), 10500);
        // A room and board typed above the hospital part is refused; nothing is stored.
        w.geCompute->setTextMatrix(1, 2, QString::number(cellAmount(gridCell(w, 1, 2)) + 1000, 'f', 2));
        w.geCompute_ValueChanged();
        r.expectMessage("more than the hospital part of the claim's case rates, 10,500.00");
        w.cmdSave->click();
        EXPECT_FALSE(w.SavedEntry());
        EXPECT_EQ(stored(), "J18.9/O82 10500.0/9500.0 2/10 20000.0");
        case_rate_window_picks::pickInList(w, 0, "2");
        w.cmdSave->click();
        ASSERT_TRUE(w.SavedEntry());
    }
    EXPECT_EQ(stored(), "J18.9/ 10500.0/0.0 2/1 10500.0");
    EXPECT_TRUE(r.allAnswered());
}

TEST(ComputationWindow, AnUncomputedClaimOpensWithThePackagesOfItsEntry) {
    CaseRateWindowFixture f;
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
    closeQuietly(w);

    // Once computed, the computed claim's choices count and a left-over entry row does not.
    c.execute(
        "INSERT INTO Medicare.tbMedActual (IDNum, UserID, CaseType, PackageID) VALUES ('1001', 'CLERK1', "
        "'O', 2)");
    auto& computed = f.open();
    EXPECT_EQ(computed.cmbPackageID[0]->currentText(), "2");
    EXPECT_EQ(computed.cmbPackageID[1]->currentText(), "1");
    closeQuietly(computed);
}

// A case-rate name longer than its box shows from its start, whole in the tool tip and the list.
TEST(ComputationWindow, ALongCaseRateNameShowsFromItsStart) {
    CaseRateWindowFixture f;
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
    closeQuietly(w);
}

TEST(OutPatientWindow, ACaseRateIsSpreadOverTheThreeRowsAndMasksTheInsurerCells) {
    OutPatientCaseRateFixture f;
    ScriptedResponder r;
    auto& w = f.open();
    w.setFirstProcMultiplier(1);
    w.ComputePackage(0, "1");  // package 2: a hospital share of 10,500 over bills of 7,000
    EXPECT_EQ(w.cmbPackageID[0]->currentText(), "2");
    // The list of names shows the case rate the look-up chose.
    EXPECT_EQ(w.cmbPackage[0]->currentText(), w.cmbPackage[0]->itemText(w.cmbPackageID[0]->findText("2")));
    EXPECT_EQ(w.lblPackageAmount->text(), "10,500.00");
    EXPECT_EQ(gridCell(w, 1, 2), "2000.00");
    EXPECT_EQ(gridCell(w, 3, 2), "4000.00");
    EXPECT_EQ(gridCell(w, 3, 4), "4000.00");
    EXPECT_EQ(gridCell(w, 4, 2), "7000.00");
    EXPECT_FALSE(w.fraCompute[0]->isEnabled());
    EXPECT_TRUE(w.cmdSave->isEnabled());
    EXPECT_TRUE(w.cmdPrint34->isEnabled());
    EXPECT_FALSE(w.cmdSlashing->isEnabled());
    EXPECT_TRUE(w.cmbPackage[1]->isEnabled());
    w.ShowPackageMask();
    EXPECT_TRUE(w.txtHidePackage[2]->isVisible());
    EXPECT_EQ(w.txtHidePackage[0]->text(), "0.00");
    testing_support::saveScreenshot(w, "frmMedComputationOPACR_caserate");
    closeQuietly(w);
}

// At ZQ the procedure's split by category stands, but no category is given more than its bill:
// a share of 5,000 that the procedure puts on room and board fills room and board (3,000), then
// drugs; one above the whole bill gives each category its bill.
TEST(ComputationWindow, AtZQTheCaseRatesShareIsGivenWholeAndNoCategoryAboveItsBill) {
    CaseRateWindowFixture f;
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
            EXPECT_DOUBLE_EQ(cellAmount(gridCell(w, row, 2)), c.medicare[row - 1])
                << c.packageLessOne << " row " << row;
    }
    EXPECT_TRUE(r.allAnswered());
    closeQuietly(w);
}

TEST(OutPatientWindow, AtZQTheCategoriesTakeTheProceduresOwnSplitAndAnEmptyDistributedFlagCounts) {
    OutPatientCaseRateFixture f;
    f.context().settings.SiteCode = "ZQ";
    ScriptedResponder r;
    auto& w = f.open();
    w.ComputePackage(0, "1");
    // The procedure gives the whole hospital share of 10,500 undivided: no row takes more than its
    // bill, and the share is given as far as the bills go (7,000, as at every other site).
    EXPECT_EQ(gridCell(w, 1, 2), "2000.00");
    EXPECT_EQ(gridCell(w, 2, 2), "1000.00");
    EXPECT_EQ(gridCell(w, 3, 2), "4000.00");
    EXPECT_EQ(gridCell(w, 4, 2), "7000.00");

    // Items distributed, or with the flag not yet written, count as distributed here.
    const std::pair<const char*, bool> flags[] = {{"NULL", true}, {"1", true}, {"0", false}};
    for (const auto& [flag, distributed] : flags) {
        // As the distribution stores it, over the claim as the window has it.
        writeAsTheSlashingWindow(&w, [&] {
            f.db().execute(
                QStringLiteral("UPDATE Medicare.Medic_Compensable SET isDistribute = %1").arg(flag));
        });
        EXPECT_EQ(w.CheckisDistribute(), distributed) << flag;
    }
    // Parts III and IV save the share the grid shows and print it.
    QTemporaryDir program;
    f.useReportsIn(program);
    r.expectModal("frmView", [](QDialog& d) {
        EXPECT_EQ(static_cast<reportviewer::frmView&>(d).TotalDeduction(), "7,000.00");
    });
    w.cmdPrint34->setEnabled(true);
    w.cmdPrint34->click();
    EXPECT_TRUE(w.SavedEntry());
    const auto a =
        f.db().query("SELECT MedDrug, MedOthers, MedOR FROM Medicare.tbMedActual WHERE IDNum = '5001B'");
    ASSERT_EQ(a.recordCount(), 1);
    EXPECT_DOUBLE_EQ(a.at(0, 0).toDouble() + a.at(0, 1).toDouble() + a.at(0, 2).toDouble(), 7000);
    EXPECT_DOUBLE_EQ(a.at(0, 2).toDouble(), 4000);
    EXPECT_TRUE(r.allAnswered());
    closeQuietly(w);
}

TEST(OutPatientWindow, ManualAllocationAtQELSpreadsWhatWasAllocatedOverTheThreeRows) {
    OutPatientCaseRateFixture f;
    f.context().settings.SiteCode = "QEL";
    ScriptedResponder r;
    auto& w = f.open();
    EXPECT_TRUE(w.Frame7->isVisible());
    EXPECT_FALSE(w.cmdManual->isEnabled());
    w.ComputePackage(0, "1");
    w.setCaseRateDescription(0, "PNEUMONIA");
    EXPECT_EQ(gridCell(w, 1, 2), "0.00");  // this site allocates the case rate by hand
    EXPECT_EQ(gridCell(w, 3, 3), "4000.00");
    EXPECT_TRUE(w.cmdManual->isEnabled());
    EXPECT_FALSE(w.cmdSave->isEnabled());
    AllocationRequest seen;
    openings().manualAllocation = [&](const AllocationRequest& request) {
        seen = request;
        f.db().execute(
            "INSERT INTO Medicare.Medic_DumpCompensable (IDNum, RevenueID, Code, LocationID, Amount, UserID) "
            "VALUES "
            "('5001B', 'PH', 'D1', '20', 2000, 'CLERK1'), ('5001B', 'OR', 'O1', '13', 1500, 'CLERK1')");
        return true;
    };
    w.cmdManual->click();
    openings().manualAllocation = nullptr;
    EXPECT_EQ(seen.PackageID, "2");
    EXPECT_EQ(seen.PackageIDSecondary, "");
    EXPECT_EQ(seen.Package, "PNEUMONIA");
    EXPECT_DOUBLE_EQ(seen.PackageAmount, 7000);  // the bill, below the case rate's 10,500
    // 3,500 allocated over bills of 2000, 1000 and 4000 by whole-percent ratios (29, 14, 57), which
    // already add up to it.
    EXPECT_EQ(gridCell(w, 1, 2), "1015.00");
    EXPECT_EQ(gridCell(w, 2, 2), "490.00");
    EXPECT_EQ(gridCell(w, 3, 2), "1995.00");
    EXPECT_EQ(gridCell(w, 3, 4), "1995.00");
    EXPECT_TRUE(w.cmdSave->isEnabled());
    EXPECT_TRUE(w.cmdPrint34->isEnabled());
    EXPECT_TRUE(r.allAnswered());
    closeQuietly(w);
}

// Another program takes the Medicare file just as the allocation closes and holds it past the
// wait: what the allocation stored cannot be read back. The clerk is told so, the grid keeps what it
// showed and Save waits for the allocation; once the file is free, Manual again spreads it.
TEST(OutPatientWindow, AnAllocationThatCannotBeReadBackAsItClosesLeavesSaveWaitingForIt) {
    OutPatientCaseRateFixture f;
    f.context().settings.SiteCode = "QEL";
    testing_support::WatchingResponder r;
    auto& w = f.open();
    w.ComputePackage(0, "1");
    w.setCaseRateDescription(0, "PNEUMONIA");
    ASSERT_TRUE(w.cmdManual->isEnabled());
    testing_support::HeldFile held;
    r.onMessage = [&] { held.letGo(); };
    openings().manualAllocation = [&](const AllocationRequest&) {
        f.db().execute(
            "INSERT INTO Medicare.Medic_DumpCompensable (IDNum, RevenueID, Code, LocationID, Amount, UserID) "
            "VALUES ('5001B', 'PH', 'D1', '20', 2000, 'CLERK1'), ('5001B', 'OR', 'O1', '13', 1500, 'CLERK1')");
        EXPECT_TRUE(held.take(f.folder(), f.db()));
        return true;
    };
    r.expectMessage(QStringLiteral("in use by another program"), ui::Answer::Ok, QStringLiteral("ERROR"));
    w.cmdManual->click();
    EXPECT_TRUE(r.allAnswered());
    EXPECT_FALSE(held.holding());
    EXPECT_EQ(gridCell(w, 1, 2), "0.00");
    EXPECT_FALSE(w.cmdSave->isEnabled());
    EXPECT_TRUE(w.cmdManual->isEnabled());

    openings().manualAllocation = [](const AllocationRequest&) { return true; };
    w.cmdManual->click();
    openings().manualAllocation = nullptr;
    EXPECT_EQ(gridCell(w, 1, 2), "1015.00");
    EXPECT_TRUE(w.cmdSave->isEnabled());
    EXPECT_TRUE(r.allAnswered());
    closeQuietly(w);
}

// Allocations above what the case rate leaves the hospital (stored for another case rate, or by
// hand) never take the three rows past it.
TEST(OutPatientWindow, ManualAllocationAboveTheCaseRatesHospitalShareSpreadsNoMoreThanIt) {
    OutPatientCaseRateFixture f;
    f.context().settings.SiteCode = "QEL";
    f.db().execute("UPDATE Medicare.tbMedPackage SET Amount = 8700 WHERE PackageID = 2");  // 4,200.00 left
    ScriptedResponder r;
    auto& w = f.open();
    w.ComputePackage(0, "1");
    w.setCaseRateDescription(0, "PNEUMONIA");
    double asked = -1;
    openings().manualAllocation = [&](const AllocationRequest& request) {
        asked = request.PackageAmount;
        f.db().execute(
            "INSERT INTO Medicare.Medic_DumpCompensable (IDNum, RevenueID, Code, LocationID, Amount, UserID) "
            "VALUES ('5001B', 'PH', 'D1', '20', 4500, 'CLERK1'), "
            "('5001B', 'OR', 'O1', '13', 4500, 'CLERK1')");
        return true;
    };
    w.cmdManual->click();
    openings().manualAllocation = nullptr;
    EXPECT_DOUBLE_EQ(asked, 4200);
    double spread = 0;
    for (int row = 1; row <= 3; ++row) {
        spread += cellAmount(gridCell(w, row, 2));
        EXPECT_LE(cellAmount(gridCell(w, row, 2)), cellAmount(gridCell(w, row, 1)) + 0.005) << row;
    }
    EXPECT_NEAR(spread, 4200, 0.005);
    EXPECT_TRUE(r.allAnswered());
    closeQuietly(w);
}

namespace case_rate_window_picks {

using computation_test::WindowCase;

// A change that works the shares out from the ordinary rates (the member type; the in-patient
// window's days and ZURB's operation class too) leaves a case-rate claim on its case rate: the O.R.
// band neither cuts a part of the share nor lifts the claim above it. What a slashing spread over the
// eligible amounts stays so through a later change.
struct KeepsShareColumns {
    bool zurbSlashing;                       // at ZURB, whose hospital slashes in the second design
    std::vector<const char*> afterSlashing;  // the insurer's column after the slashing; none: not slashed
};
using KeepsShareCase = WindowCase<KeepsShareColumns>;

template <class K>
void keepsItsShareThroughAChange(const KeepsShareColumns& c) {
    typename K::Fixture f;
    if (c.zurbSlashing) computation_test::slashingAtZurb(f);
    computation_test::addDenguePackage(f.db());
    ScriptedResponder r;
    auto& w = f.open();
    ASSERT_GT(w.cmbType->count(), 1);
    w.setFirstProcMultiplier(1);
    w.ComputePackage(0, "19");
    const auto shares = [&](int rows) {
        QStringList out;
        for (int row = 1; row <= rows; ++row) out << gridCell(w, row, 2);
        return out;
    };
    const QStringList picked = shares(K::totalRow - 1);
    ASSERT_EQ(gridCell(w, K::totalRow, 2), "4200.00");
    for (const auto& [what, change] : K::shareKeepingChanges(w)) {
        change();
        EXPECT_EQ(gridCell(w, K::totalRow, 2), "4200.00") << what;
        for (int row = 1; row < K::totalRow; ++row)
            EXPECT_EQ(gridCell(w, row, 2), picked[row - 1]) << what << row;
    }
    if (!c.afterSlashing.empty()) {
        ASSERT_TRUE(w.cmdSlashing->isEnabled());
        computation_test::slashItemD2To300(f.db(), w);
        ASSERT_EQ(gridCell(w, 2, 2), "756.00");
        for (const auto& [what, change] : K::shareKeepingChangesBack(w)) change();
        QStringList expected;
        for (const char* share : c.afterSlashing) expected << QString::fromLatin1(share);
        EXPECT_EQ(shares(K::totalRow), expected);
    }
    closeQuietly(w);
}

class CaseRateClaim : public testing::TestWithParam<KeepsShareCase> {};

TEST_P(CaseRateClaim, KeepsItsShareThroughAChangeOfTheRates) { GetParam().run(GetParam().columns); }

INSTANTIATE_TEST_SUITE_P(
    CaseRateWindows, CaseRateClaim,
    testing::Values(KeepsShareCase{"InPatient",
                                   &keepsItsShareThroughAChange<computation_test::InPatientCaseRate>,
                                   {true, {"1302.00", "756.00", "420.00", "1722.00", "4200.00"}}},
                    KeepsShareCase{"OutPatient",
                                   &keepsItsShareThroughAChange<computation_test::OutPatientCaseRate>,
                                   {false, {}}}),
    computation_test::rowName<KeepsShareCase>);

}  // namespace case_rate_window_picks
