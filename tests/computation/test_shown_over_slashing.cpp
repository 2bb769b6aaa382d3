// What a computation window shows as it opens is what its untouched save stores, also where the
// clerk tagged an item in the slashing window and left the computation unsaved: the slashing window
// stores each tag at once, so the claim reopens over a slashing its saved shares were not worked
// out over. Every window, on the demo's own claims, at each site under its own slashing design and
// under the second (each tag stored at once in the claim's one copy) and the third (the slashing
// window's own Save).

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <map>
#include <type_traits>

#include "CaseRateWindowFixture.h"
#include "DemoWindowSweep.h"
#include "OlderWindows.h"
#include "SiteDemo.h"
#include "SlashingClerk.h"
#include "SlashingSupport.h"
#include "adjustments/SlashingRules.h"
#include "adjustments/frmSlashing.h"
#include "adjustments/procedures.h"
#include "computation/ComputationRules.h"
#include "computation/frmMedComputationACR.h"
#include "computation/frmMedComputationOPACR.h"
#include "computation/inpatient_first/frmMedComputation.h"
#include "computation/inpatient_second/frmMedComputationNew.h"
#include "computation/outpatient_first/frmMedComputationOP.h"
#include "computation/outpatient_second/frmMedComputationOPNew.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryGrid.h"
#include <gtest/gtest.h>

namespace shown_over_slashing {
namespace {

using computation_tests::SiteDemo;
using demo_window_sweep::Clerk;
using demo_window_sweep::closeUnsaved;
using slashing_support::DemoDesign;
using slashing_support::openShown;
using slashing_support::SweepClerk;

// In "SLASHING OF ITEMS": the clerk's copy activated, the item of the largest amount that may be
// tagged cut (or given back where it was cut), and the window closed.
void cutTheLargestItem(adjustments::frmSlashing& w) {
    slashing_clerk::activate(w);
    slashing_support::tagRow(w, slashing_support::largestTaggableRow(w));
    if (w.cmdExit->isEnabled()) w.cmdExit->click();
}

// The claim opened by the clerk signed in, the largest item cut in the slashing window (and saved
// there where the design saves its tags) and the computation closed unsaved; then opened again and
// saved untouched. Answers what it showed and what the save stored ("shown | stored"), or nothing
// where a step was not open to the clerk.
template <class W>
std::optional<std::pair<QString, QString>> reopenedOverAnUnsavedCut(SiteDemo& demo, SweepClerk& clerk,
                                                                    const QString& idNum) {
    W& w = W::instance();
    if (!openShown<W>(idNum)) {
        closeUnsaved<W>();
        return std::nullopt;
    }
    const bool slashed = clerk.slash(w.cmdSlashing, cutTheLargestItem, slashing_support::cutTheLargestItem);
    closeUnsaved<W>();
    if (!slashed || !openShown<W>(idNum)) {
        closeUnsaved<W>();
        return std::nullopt;
    }
    const QString shown = slashing_support::insurerShares(w);
    if (!w.cmdSave->isEnabled() || !w.cmdSave->isVisible()) {
        closeUnsaved<W>();
        return std::nullopt;
    }
    w.cmdSave->click();
    QApplication::processEvents();
    const bool saved = w.SavedEntry();
    closeUnsaved<W>();
    if (!saved) return std::nullopt;
    return std::make_pair(shown,
                          slashing_support::storedShares(demo.db(), idNum, demo_window_sweep::outPatient<W>()));
}

}  // namespace

class ShownOverAnUnsavedCut : public testing::TestWithParam<DemoDesign> {};

// Each demo claim's clerk cuts its largest item in the slashing window and leaves the computation
// unsaved; reopened, every window must show the insurer's shares its untouched save then stores
// (room/drugs/others/O.R., out-patient without room). The failure lists each claim: shown, stored.
TEST_P(ShownOverAnUnsavedCut, EveryWindowShowsWhatItsUntouchedSaveStores) {
    int all = 0;
    slashing_support::sweepEveryWindow(GetParam(), [&]<class W>(SiteDemo& demo, SweepClerk& clerk,
                                                                const slashing_support::WindowSpan& window) {
        QStringList differ;
        int held = 0;
        slashing_support::eachClaimBySaver(demo, window, [&](const QString& id) {
            const auto outcome = reopenedOverAnUnsavedCut<W>(demo, clerk, id);
            if (!outcome) return;
            ++held;
            if (outcome->first != outcome->second)
                differ << id + QStringLiteral(": shown ") + outcome->first + QStringLiteral(", stored ") +
                              outcome->second;
        });
        EXPECT_EQ(differ.join('\n').toStdString(), "");
        std::printf("%s %s: %d claims reopened over a cut and saved\n", GetParam().name, window.name, held);
        all += held;
    });
    EXPECT_GT(all, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryDesign, ShownOverAnUnsavedCut,
                         testing::Values(DemoDesign{"DEMO", "", ""}, DemoDesign{"QOR", "QOR", ""},
                                         DemoDesign{"ZURB", "ZURB", ""}, DemoDesign{"DEMO_design2", "", "2"},
                                         DemoDesign{"DEMO_design3", "", "3"}),
                         slashing_support::designName);

// A share the clerk typed and saved (others 625.00, at ZURB), then, in a later opening, an item of
// others cut in the slashing window (which stores the tag at once) and the computation left unsaved:
// the next opening shows the share held to what the cut leaves eligible, as its untouched save
// stores it. Cut whole (nothing of others left) and in part (612.50 left, below the typed share).
TEST(ShownOverSlashing, ATypedShareSavedShowsWhatALaterUnsavedCutLeavesEligible) {
    struct Case {
        const char* name;
        bool secondItem;  // others also holds an item of 612.50 that the cut leaves
        double held;
    };
    for (const Case& c : {Case{"cut whole", false, 0.0}, Case{"cut in part", true, 612.5}}) {
        SCOPED_TRACE(c.name);
        computation_test::CaseRateWindowFixture f;
        if (c.secondItem)
            f.db().executeScript(
                "INSERT INTO Billing.tbBillDailyBill (IDNum, RevenueID, ItemID, Amount) VALUES "
                "('1001', 'LB', 'L2', 612.50); "
                "INSERT INTO Medicare.Medic_Compensable (IDNum, RevenueID, Code, Position, IsCompensable, "
                "Amount, UserID) VALUES ('1001', 'LB', 'L2', '3', 0, 612.50, 'CLERK1');");
        adjustments::registerAdjustmentProcedures(f.db().procedures());
        f.context().settings.SiteCode = QStringLiteral("ZURB");
        f.context().settings.isAllowSlashing = true;
        f.context().settings.SlashingForm = QStringLiteral("1");
        Clerk clerk;
        const ui::ResponderScope answering(clerk);
        const slashing_clerk::SlashingWindowOpens program;
        const auto others = [&] {
            return f.db()
                .query("SELECT MedOthers FROM Medicare.tbMedActual WHERE IDNum = '1001'")
                .at(0, 0)
                .toDouble();
        };
        {
            auto& w = f.open();
            ASSERT_TRUE(clerk.hands.tag(w.cmdSlashing, -1));  // his copy of the items, none cut
            older_test::typeInto(w.geCompute, 3, 2, QStringLiteral("625"));
            ASSERT_TRUE(w.cmdSave->isEnabled());
            w.cmdSave->click();
            ASSERT_TRUE(w.SavedEntry());
        }
        ASSERT_DOUBLE_EQ(others(), 625.0);
        {
            auto& w = f.open();
            ASSERT_EQ(w.geCompute->TextMatrix(3, 2), computation::gridAmount(625));
            ASSERT_TRUE(clerk.hands.slash(w.cmdSlashing, [](adjustments::frmSlashing& s) {
                slashing_clerk::tagCodeAndClose(s, QStringLiteral("L1"));
            }));
            closeUnsaved<computation::frmMedComputationACR>();
        }
        auto& w = f.open();
        EXPECT_EQ(w.geCompute->TextMatrix(3, 2), computation::gridAmount(c.held));
        ASSERT_TRUE(w.cmdSave->isEnabled());
        w.cmdSave->click();
        ASSERT_TRUE(w.SavedEntry());
        EXPECT_DOUBLE_EQ(others(), c.held);
        closeUnsaved<computation::frmMedComputationACR>();
    }
}

}  // namespace shown_over_slashing
