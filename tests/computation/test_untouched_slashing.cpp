// A slashing the clerk opens and closes without tagging anything changes no share of the claim, in
// every window, the case-rate windows and those before them: a package's or case rate's spread,
// saved or picked in this opening, stays through it, held only to what the slashing leaves
// eligible (never to the rates' ceilings). Swept over the demo's own claims, at each site under
// its own slashing design and under the second (the claim's one copy of the items) and the third
// (the window that saves its tags).

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <cstdio>
#include <functional>
#include <optional>
#include <type_traits>

#include "DemoWindowSweep.h"
#include "OlderWindows.h"
#include "SiteDemo.h"
#include "SlashingClerk.h"
#include "SlashingSupport.h"
#include "adjustments/frmSlashing.h"
#include "platform/ui/Dialogs.h"
#include <gtest/gtest.h>

namespace untouched_slashing {
namespace {

using computation_tests::SiteDemo;
using demo_window_sweep::closeUnsaved;
using slashing_support::DemoDesign;
using slashing_support::SweepClerk;

// The claim opened by the clerk signed in; with a `package` named, that package picked in the list
// as the clerk picks it. Then the slashing opened, the clerk's copy activated and closed with
// nothing tagged. Answers what moved ("before -> after"), empty where nothing did; nothing where the
// step is not open to the clerk (no Slashing to press, no package list to pick in).
template <class W>
std::optional<QString> untouchedSlashing(SweepClerk& clerk, const QString& idNum, const QString& package) {
    W& w = W::instance();
    w.setIdNum(idNum);
    if (!w.Open()) return std::nullopt;
    w.show();
    QApplication::processEvents();
    if (!package.isEmpty()) {
        QComboBox* list = slashing_support::packageList(w);
        const int row = list->findText(package);
        if (!list->isVisible() || !list->isEnabled() || row < 0) {
            closeUnsaved<W>();
            return std::nullopt;
        }
        older_test::pickListRow(list, row);
        QApplication::processEvents();
    }
    const QString before = slashing_support::shares(w);
    const bool slashed = clerk.slash(
        w.cmdSlashing, [](adjustments::frmSlashing& s) { slashing_clerk::tagAndClose(s, -1); },
        slashing_support::activateAndLeave);
    const QString after = slashing_support::shares(w);
    closeUnsaved<W>();
    if (!slashed) return std::nullopt;
    return before == after ? QString() : before + QStringLiteral(" -> ") + after;
}

// What the window's package list holds: the case rates (1) or the older packages (0); none where
// the window has no package list.
template <class W>
constexpr std::optional<int> packagesOf() {
    using namespace computation;
    if constexpr (std::is_same_v<W, frmMedComputation> || std::is_same_v<W, frmMedComputationOP>)
        return std::nullopt;
    else if constexpr (std::is_same_v<W, frmMedComputationACR> || std::is_same_v<W, frmMedComputationOPACR>)
        return 1;
    else
        return 0;
}

class UntouchedSlashing : public testing::TestWithParam<DemoDesign> {};

// Each demo claim's own clerk opens its computation window, presses Slashing and closes it with
// nothing tagged, the window's own package kept or each slashable package picked in this opening:
// no share the window shows may move. The failure lists each claim that moved, before -> after
// (insurer:patient of room, drugs, others, O.R.).
TEST_P(UntouchedSlashing, MovesNoShareOfAnyClaimInAnyWindow) {
    int all = 0;
    slashing_support::sweepEveryWindow(GetParam(), [&]<class W>(SiteDemo& demo, SweepClerk& clerk,
                                                                const slashing_support::WindowSpan& window) {
        // The packages of these windows the clerk may slash under, each picked in turn.
        QStringList packages{QString()};
        if (const std::optional<int> caseRates = packagesOf<W>()) {
            const db::Recordset slashable = demo.db().query(
                "SELECT Package FROM Medicare.tbMedPackage WHERE PackageID > 1 AND ifnull(IsAllowSlashing, 0) <> 0 "
                "AND ifnull(isACR, 0) = ? AND Status = 1 ORDER BY PackageID",
                {*caseRates});
            for (int k = 0; k < slashable.recordCount(); ++k) packages << slashable.at(k, 0).toText();
        }
        QStringList moved;
        int slashed = 0, packaged = 0;
        slashing_support::eachClaimBySaver(demo, window, [&](const QString& id) {
            for (const QString& package : packages) {
                const auto outcome = untouchedSlashing<W>(clerk, id, package);
                if (!outcome) continue;
                ++(package.isEmpty() ? slashed : packaged);
                if (!outcome->isEmpty())
                    moved << id + (package.isEmpty() ? QString() : QStringLiteral(" under ") + package) +
                                 QStringLiteral(": ") + *outcome;
            }
        });
        EXPECT_EQ(moved.join('\n').toStdString(), "");
        std::printf("%s %s: %d claims slashed untouched, %d under a package picked\n", GetParam().name, window.name,
                    slashed, packaged);
        all += slashed + packaged;
    });
    EXPECT_GT(all, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryDesign, UntouchedSlashing,
                         testing::Values(DemoDesign{"DEMO", "", ""}, DemoDesign{"ZQ", "ZQ", ""},
                                         DemoDesign{"DEMO_design2", "", "2"}, DemoDesign{"DEMO_design3", "", "3"}),
                         slashing_support::designName);

}  // namespace
}  // namespace untouched_slashing
