// What holds alike in the in- and out-patient computation windows of the generation before the case
// rates: one table over both windows, a row each.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <vector>

#include "CaseRateWindows.h"
#include "ComputationFixture.h"
#include "SecondWindows.h"
#include "computation/ComputationOpenings.h"
#include "computation/inpatient_second/frmMedComputationNew.h"
#include "computation/outpatient_second/frmMedComputationOPNew.h"
#include "reportviewer/frmView.h"
#include "support/Screenshot.h"
#include "support/ScriptedResponder.h"
#include <gtest/gtest.h>

namespace second_generation_windows {

using computation_test::Cell;
using computation_test::closeQuietly;
using computation_test::gridCell;
using testing_support::ScriptedResponder;

// One opening of the window at ZQ: the package's figures changed first, the cells it shows before
// the package is chosen, and the shares the package's fixed amounts give.
struct ZqOpening {
    const char* packageChanged;
    std::vector<Cell> shownBefore;
    std::vector<Cell> shares;
    // Where the window shows the package's hidden amounts, the screenshot kept of it.
    const char* hiddenAmountsShot = nullptr;
};

struct InPatient {
    using Fixture = computation_test::SecondWindowFixture;
    static constexpr const char* package = "APPENDECTOMY";
    // The code shown before the picker is opened again, as the window shows a code it was given.
    static void showCode(computation::frmMedComputationNew& w) {
        w.lblRVS->setText(" 44950");
        w.setLabelRuv(" 45");
    }
    // After the cancelled picker, one that picks takes the code it gives, trimmed.
    static constexpr bool picksAgain = true;
    // The bill endorsed, and the words' title.
    static constexpr const char* endorse =
        "UPDATE Patient_Data.tbPatient SET InvoiceNumber = 'INV-9', isAdjust = 0 WHERE IDNum = '1001'";
    static constexpr const char* endorsedTitle = "MESSAGE";
    static void choosePackage(Fixture& f, computation::frmMedComputationNew& w) { f.choose(w, package); }
    // Once the endorsement is lifted, the same window's Print saves and prints the parts.
    static void printsOnceLifted(Fixture& f, computation::frmMedComputationNew& w, ScriptedResponder& r) {
        f.db().execute("UPDATE Patient_Data.tbPatient SET isAdjust = 1 WHERE IDNum = '1001'");
        r.expectModal("frmView",
                      [](QDialog& d) { EXPECT_EQ(static_cast<reportviewer::frmView&>(d).WhatReport(), 2); });
        w.cmdPrint34->click();
        EXPECT_TRUE(r.allAnswered());
        EXPECT_TRUE(w.SavedEntry());
        EXPECT_TRUE(w.isVisible());
    }
    static std::vector<ZqOpening> zqOpenings() {
        return {
            // The fixed amounts as plain numbers, under the four "0.00" masks.
            {"UPDATE Medicare.tbMedPackage SET Amount = 30000 WHERE PackageID = 20",
             {},
             {{1, 2, "1500"}, {2, 2, "1250.5"}, {4, 4, "2500"}},
             "frmMedComputationNew_ZQ"},
            // A fixed amount above its bill: the drugs take their bill, the rest goes to room and board.
            {"UPDATE Medicare.tbMedPackage SET MedDrugs = 2600 WHERE PackageID = 20",
             {},
             {{1, 2, "2100"}, {2, 2, "2000"}, {2, 4, "2000"}, {5, 2, "7350.00"}}},
        };
    }
};

struct OutPatient {
    using Fixture = computation_test::SecondOutPatientFixture;
    static constexpr const char* package = "CIRCUMCISION";
    static void showCode(computation::frmMedComputationOPNew& w) {
        computation::openings().rvsPicker = [](QString& code, double& points) {
            code = "44950";
            points = 45;
            return true;
        };
        w.cmdRUV->click();
        EXPECT_EQ(w.lblRVS->text(), " 44950");
    }
    static constexpr bool picksAgain = false;
    static constexpr const char* endorse =
        "UPDATE Patient_Data.tbOutPatient SET InvoiceNumber = 'INV''9', isAdjust = 0";
    static constexpr const char* endorsedTitle = "";
    // The visit's window prints as it opens, with no package chosen; its prints after a completed
    // save are held by its own table of the distribution's forms.
    static void choosePackage(Fixture&, computation::frmMedComputationOPNew&) {}
    static void printsOnceLifted(Fixture&, computation::frmMedComputationOPNew&, ScriptedResponder&) {}
    static std::vector<ZqOpening> zqOpenings() {
        // Room and board with the drugs; an amount above its category's eligible bill goes to the
        // others with bill left.
        return {{"UPDATE Medicare.tbMedPackage SET MedRoomBoard = 200, MedOthers = 1200 WHERE PackageID = 20",
                 {{2, 1, "1000.00"}},
                 // Room and board: 200 + 1000, and the 200 the others cannot take.
                 {{1, 2, "1400.00"}, {2, 2, "1000.00"}, {3, 2, "1500.00"}, {4, 2, "3900.00"}}}};
    }
};

// A row of the table: the window's name and the case run over it.
struct Row {
    const char* name;
    void (*run)();
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

// A cancelled RVS picker leaves the code, its units and the fees as the window showed them.
template <class K>
void aCancelledRvsPickerLeavesTheCodeUnitsAndFees() {
    typename K::Fixture f;
    ScriptedResponder r;
    auto& w = f.open();
    K::showCode(w);
    const QString units = w.lblRUV->text();
    const QString amount = w.lblAmt->text();
    computation::openings().rvsPicker = [](QString&, double&) { return false; };
    w.cmdRUV->click();
    EXPECT_EQ(w.lblRVS->text(), " 44950");
    EXPECT_EQ(w.lblRUV->text(), units);
    EXPECT_EQ(w.lblRUV->text().trimmed(), "45");
    EXPECT_EQ(w.lblAmt->text(), amount);
    if constexpr (K::picksAgain) {
        computation::openings().rvsPicker = [](QString& code, double& points) {
            code = " 47600 ";
            points = 90;
            return true;
        };
        w.cmdRUV->click();
        EXPECT_EQ(w.lblRVS->text(), " 47600");
        EXPECT_EQ(w.lblRUV->text(), " 90");
    }
    computation::openings().rvsPicker = nullptr;
    EXPECT_TRUE(r.allAnswered());
    closeQuietly(w);
}

// At ZQ the package's fixed amounts take the place of the spread, each within its bill.
template <class K>
void atZqThePackagesFixedAmountsStayWithinEachBill() {
    typename K::Fixture f;
    f.context().settings.SiteCode = "ZQ";
    ScriptedResponder r;
    for (const ZqOpening& opening : K::zqOpenings()) {
        SCOPED_TRACE(opening.packageChanged);
        f.db().execute(QString::fromLatin1(opening.packageChanged));
        auto& w = f.open();
        for (const Cell& c : opening.shownBefore) ASSERT_EQ(gridCell(w, c.row, c.col), c.text);
        f.choose(w, K::package);
        for (const Cell& c : opening.shares)
            EXPECT_EQ(gridCell(w, c.row, c.col), c.text) << c.row << ',' << c.col;
        if (opening.hiddenAmountsShot) {
            EXPECT_TRUE(w.txtHidePackage[0]->isVisible());
            testing_support::saveScreenshot(w, opening.hiddenAmountsShot);
        }
        closeQuietly(w);
    }
}

// An endorsed bill refuses Print's save, and a save that stored nothing prints nothing.
template <class K>
void partsThreeAndFourPrintOnlyAfterAStoredSave() {
    typename K::Fixture f;
    QTemporaryDir program;
    f.useReportsIn(program);
    ScriptedResponder r;
    auto& w = f.open();
    K::choosePackage(f, w);
    f.db().execute(QString::fromLatin1(K::endorse));
    r.expectMessage("already been endorsed", ui::Answer::Ok, QString::fromLatin1(K::endorsedTitle));
    w.cmdPrint34->click();
    EXPECT_TRUE(r.allAnswered());  // no viewer was shown
    EXPECT_FALSE(w.SavedEntry());
    K::printsOnceLifted(f, w, r);
    closeQuietly(w);
}

class SecondGenerationWindows : public testing::TestWithParam<Row> {};

TEST_P(SecondGenerationWindows, Hold) { GetParam().run(); }

INSTANTIATE_TEST_SUITE_P(
    ACancelledRvsPickerLeavesTheCodeUnitsAndFees, SecondGenerationWindows,
    testing::Values(Row{"InPatient", &aCancelledRvsPickerLeavesTheCodeUnitsAndFees<InPatient>},
                    Row{"OutPatient", &aCancelledRvsPickerLeavesTheCodeUnitsAndFees<OutPatient>}),
    computation_test::rowName<Row>);

INSTANTIATE_TEST_SUITE_P(
    AtZQThePackagesFixedAmountsStayWithinEachBill, SecondGenerationWindows,
    testing::Values(Row{"InPatient", &atZqThePackagesFixedAmountsStayWithinEachBill<InPatient>},
                    Row{"OutPatient", &atZqThePackagesFixedAmountsStayWithinEachBill<OutPatient>}),
    computation_test::rowName<Row>);

INSTANTIATE_TEST_SUITE_P(
    PartsThreeAndFourPrintOnlyAfterAStoredSave, SecondGenerationWindows,
    testing::Values(Row{"InPatient", &partsThreeAndFourPrintOnlyAfterAStoredSave<InPatient>},
                    Row{"OutPatient", &partsThreeAndFourPrintOnlyAfterAStoredSave<OutPatient>}),
    computation_test::rowName<Row>);

}  // namespace second_generation_windows
