// A package's share a slashing cut, saved cut, comes back whole when the item is given back at a
// later opening, as it does in the opening that cut it: what the share stood at before the hold is
// kept with the saved computation. Each row is a claim of the demo hospital in its own window,
// driven by the clerk who saved it through what he can press and pick.

#include <QApplication>
#include <QComboBox>
#include <QPushButton>

#include "DemoWindowSweep.h"
#include "OlderWindows.h"
#include "SiteDemo.h"
#include "SlashingClerk.h"
#include "SlashingSupport.h"
#include "computation/ComputationRules.h"
#include "computation/inpatient_second/frmMedComputationNew.h"
#include "computation/outpatient_second/frmMedComputationOPNew.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryGrid.h"
#include <gtest/gtest.h>

namespace shares_given_back_later {
namespace {

using computation_tests::SiteDemo;

struct GivenBackLater {
    const char* name;
    const char* claim;
    const char* package;    // picked in the list before the cut
    const char* code;       // the item cut, then given back
    int row;                // the grid row of the share it cuts (in-patient 2 drugs, 3 others; else 1, 2)
    double cut;             // the share the cut holds it to
    double whole;           // the share before the cut, which the give-back restores
    const char* form = "";  // the hospital's slashing design; none: the demo's own
};

void PrintTo(const GivenBackLater& c, std::ostream* os) { *os << c.name; }

double shareOf(QDialog& w, int row) {
    return computation::cellAmount(
        w.findChild<ui::EntryGrid*>(QStringLiteral("geCompute"))->TextMatrix(row, 2));
}

double storedShare(SiteDemo& demo, const QString& claim, bool outPatient, int row) {
    static const char* columns[] = {"MedRoomBoard", "MedDrug", "MedOthers", "MedOR"};
    const int category = outPatient ? row : row - 1;
    return demo.db()
        .query(QStringLiteral("SELECT %1 FROM Medicare.tbMedActual WHERE IDNum = ?")
                   .arg(QLatin1String(columns[category])),
               {claim})
        .at(0, 0)
        .toDouble();
}

// The claim opened by the clerk who saved it in its own window; the package picked; the item cut
// in the slashing window; saved; opened again; the item given back; saved; opened again.
template <class W>
void cutSavedAndGivenBackLater(SiteDemo& demo, const GivenBackLater& c) {
    constexpr bool outPatient = demo_window_sweep::outPatient<W>();
    const QString claim = QString::fromLatin1(c.claim);
    ASSERT_TRUE(demo.signIn(demo.db()
                                .query("SELECT UserID FROM Medicare.tbMedActual WHERE IDNum = ?", {claim})
                                .at(0, 0)
                                .toText()));
    // Under the demo's own design the clerk works "SLASHING OF ITEMS" with his hands; under another
    // he works the design's window as a user does: the item tagged, its Save pressed where it has one.
    const bool ownDesign = *c.form == '\0';
    demo_window_sweep::Clerk clerk;
    slashing_support::User user;
    const ui::ResponderScope answering(ownDesign ? static_cast<ui::Responder&>(clerk)
                                                 : static_cast<ui::Responder&>(user));
    const slashing_clerk::SlashingWindowOpens program;
    W& w = W::instance();
    const auto slashItem = [&] {
        if (ownDesign) {
            ASSERT_TRUE(clerk.hands.slash(w.cmdSlashing, [&](adjustments::frmSlashing& s) {
                slashing_clerk::tagCodeAndClose(s, QString::fromLatin1(c.code));
            }));
            return;
        }
        bool shown = false;
        user.slashing = [&](adjustments::SlashingDialog& s) {
            shown = true;
            if (s.cmdActivate->isVisible() && s.cmdActivate->isEnabled()) s.cmdActivate->click();
            for (int r = 1; r < s.grdCompensable->Rows(); ++r)
                if (s.grdCompensable->TextMatrix(r, adjustments::colCode).trimmed() == QLatin1String(c.code))
                    slashing_support::tagRow(s, r);
            if (auto* save = s.findChild<QPushButton*>(QStringLiteral("cmdSave"));
                save && save->isVisible() && save->isEnabled())
                save->click();
            s.reject();
        };
        ASSERT_TRUE(slashing_support::press(w, "cmdSlashing"));
        user.slashing = nullptr;
        ASSERT_TRUE(shown);
    };
    const auto save = [&] {
        ASSERT_TRUE(w.cmdSave->isVisible() && w.cmdSave->isEnabled());
        w.cmdSave->click();
        QApplication::processEvents();
        if (w.isVisible()) demo_window_sweep::closeUnsaved<W>();
    };

    ASSERT_TRUE(slashing_support::openShown<W>(claim));
    QComboBox* list = slashing_support::packageList(w);
    const int at = list->findText(QLatin1String(c.package));
    ASSERT_GE(at, 0);
    older_test::pickListRow(list, at);
    EXPECT_NEAR(shareOf(w, c.row), c.whole, 0.005) << "before the cut";
    slashItem();
    EXPECT_NEAR(shareOf(w, c.row), c.cut, 0.005) << "cut";
    save();
    EXPECT_NEAR(storedShare(demo, claim, outPatient, c.row), c.cut, 0.005) << "saved cut";

    ASSERT_TRUE(slashing_support::openShown<W>(claim));
    EXPECT_NEAR(shareOf(w, c.row), c.cut, 0.005) << "reopened";
    slashItem();
    EXPECT_NEAR(shareOf(w, c.row), c.whole, 0.005) << "given back";
    save();
    EXPECT_NEAR(storedShare(demo, claim, outPatient, c.row), c.whole, 0.005) << "saved given back";

    ASSERT_TRUE(slashing_support::openShown<W>(claim));
    EXPECT_NEAR(shareOf(w, c.row), c.whole, 0.005) << "reopened after the give-back";
    demo_window_sweep::closeUnsaved<W>();
}

}  // namespace

class SharesGivenBackLater : public testing::TestWithParam<GivenBackLater> {};

TEST_P(SharesGivenBackLater, ComeBackWholeShownAndStored) {
    const GivenBackLater& c = GetParam();
    SiteDemo demo{QString(), QString::fromLatin1(c.form)};
    const QString window = QString::fromLatin1(c.name).section(u'_', 0, 0);
    using namespace computation;
    if (window == QLatin1String("InPatientSecond"))
        cutSavedAndGivenBackLater<frmMedComputationNew>(demo, c);
    else if (window == QLatin1String("OutPatientSecond"))
        cutSavedAndGivenBackLater<frmMedComputationOPNew>(demo, c);
    else
        FAIL() << "no window for " << c.name;
}

// The package "PKG CESAREAN SECTION" hands out 12,000.00 over the bill, in proportion to each
// category's bill, each share no more than what the slashing leaves eligible.
INSTANTIATE_TEST_SUITE_P(
    DemoClaims, SharesGivenBackLater,
    testing::Values(
        // Drugs: the package's share, 9,069.36, below what is eligible; the item of 20,014.47 cut.
        GivenBackLater{"InPatientSecond_1000061_drugs", "1000061", "PKG CESAREAN SECTION", "10230", 2, 736.18,
                       9069.36},
        // Drugs: the bill is below the package, which gives the whole of it; the item of 3,862.50 cut.
        GivenBackLater{"InPatientSecond_1000069_drugs", "1000069", "PKG CESAREAN SECTION", "10412", 2, 288.72,
                       4151.22},
        // Others: the package's share, 3,600.00; the item of 2,500.00 cut.
        GivenBackLater{"InPatientSecond_1000049_others", "1000049", "PKG CESAREAN SECTION", "210", 3, 1736.60,
                       3600.00},
        // A registration's others: the package gives the whole bill, 750.00; the item of 250.00 cut.
        // The first again where the slashing window stores the tags with its own Save.
        GivenBackLater{"InPatientSecond_1000061_drugs_design3", "1000061", "PKG CESAREAN SECTION", "10230", 2,
                       736.18, 9069.36, "3"},
        GivenBackLater{"OutPatientSecond_5000030B_others", "5000030B", "PKG CESAREAN SECTION", "205", 2,
                       500.00, 750.00}),
    [](const testing::TestParamInfo<GivenBackLater>& row) { return std::string(row.param.name); });

}  // namespace shares_given_back_later
