// What a computation window shows as it opens is what its untouched save stores, also where the
// clerk tagged an item in the slashing window and left the computation unsaved: the slashing window
// stores each tag at once, so the claim reopens over a slashing its saved shares were not worked
// out over. Every window, on the demo's own claims.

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

// In the slashing window: the clerk's copy activated, the item of the largest amount that may be
// tagged cut (or given back where it was cut), and the window closed.
void cutTheLargestItem(adjustments::frmSlashing& w) {
    slashing_clerk::activate(w);
    int at = -1;
    double largest = 0;
    for (int r = 1; r <= slashing_clerk::listedItems(w) && w.fraCompensable->isEnabled(); ++r) {
        if (adjustments::isViewOnlyPosition(w.grdCompensable->TextMatrix(r, adjustments::colPosition)))
            continue;
        const double amount =
            adjustments::cellNumber(w.grdCompensable->TextMatrix(r, adjustments::colAmount));
        if (amount > largest) {
            largest = amount;
            at = r;
        }
    }
    if (at > 0) {
        w.grdCompensable->setFocus();
        w.grdCompensable->setRow(at);
        QTest::keyClick(w.grdCompensable, Qt::Key_Space);
    }
    if (w.cmdExit->isEnabled()) w.cmdExit->click();
}

template <class W>
constexpr int categoryRows() {
    return demo_window_sweep::outPatient<W>() ? 3 : 4;
}

template <class W>
QString shownShares(W& w) {
    QStringList out;
    for (int r = 1; r <= categoryRows<W>(); ++r)
        out << QString::number(computation::cellAmount(w.geCompute->TextMatrix(r, 2)), 'f', 2);
    return out.join(QLatin1Char('/'));
}

QString storedShares(db::Connection& c, const QString& idNum, bool outPatient) {
    const db::Recordset rs = c.query(
        "SELECT MedRoomBoard, MedDrug, MedOthers, MedOR FROM Medicare.tbMedActual WHERE IDNum = ?", {idNum});
    QStringList out;
    for (int k = outPatient ? 1 : 0; k < 4; ++k) out << QString::number(rs.at(0, k).toDouble(), 'f', 2);
    return out.join(QLatin1Char('/'));
}

template <class W>
bool openShown(const QString& idNum) {
    W& w = W::instance();
    w.setIdNum(idNum);
    if (!w.Open()) return false;
    w.show();
    QApplication::processEvents();
    return w.isVisible();
}

// The claim opened by the clerk signed in, the largest item cut in the slashing window and the
// window closed unsaved; then opened again and saved untouched. Answers what it showed and what the
// save stored ("shown | stored"), or nothing where a step was not open to the clerk.
template <class W>
std::optional<std::pair<QString, QString>> reopenedOverAnUnsavedCut(SiteDemo& demo, Clerk& clerk,
                                                                    const QString& idNum) {
    W& w = W::instance();
    if (!openShown<W>(idNum)) {
        closeUnsaved<W>();
        return std::nullopt;
    }
    const bool slashed = clerk.hands.slash(w.cmdSlashing, cutTheLargestItem);
    closeUnsaved<W>();
    if (!slashed || !openShown<W>(idNum)) {
        closeUnsaved<W>();
        return std::nullopt;
    }
    const QString shown = shownShares(w);
    if (!w.cmdSave->isEnabled()) {
        closeUnsaved<W>();
        return std::nullopt;
    }
    w.cmdSave->click();
    QApplication::processEvents();
    const bool saved = w.SavedEntry();
    closeUnsaved<W>();
    if (!saved) return std::nullopt;
    return std::make_pair(shown, storedShares(demo.db(), idNum, demo_window_sweep::outPatient<W>()));
}

struct WindowRow {
    const char* name;
    // Which claims the main window opens in it: in-patient or out-patient, admitted in which span.
    bool outPatient;
    const char* from;  // admitted on or after (SQL over the hospital's dates)
    const char* before;
    std::function<std::optional<std::pair<QString, QString>>(SiteDemo&, Clerk&, const QString&)> run;
};

const std::vector<WindowRow>& windows() {
    static const std::vector<WindowRow> all{
        {"frmMedComputation", false, "'1900-01-01'", "'2009-04-05'",
         reopenedOverAnUnsavedCut<computation::frmMedComputation>},
        {"frmMedComputationNew", false, "'2009-04-05'", "H.ACRFormsImplementationDate",
         reopenedOverAnUnsavedCut<computation::frmMedComputationNew>},
        {"frmMedComputationACR", false, "H.ACRFormsImplementationDate", "'9999-12-31'",
         reopenedOverAnUnsavedCut<computation::frmMedComputationACR>},
        {"frmMedComputationOP", true, "'1900-01-01'", "'2009-04-05'",
         reopenedOverAnUnsavedCut<computation::frmMedComputationOP>},
        {"frmMedComputationOPNew", true, "'2009-04-05'", "H.ACRFormsImplementationDate",
         reopenedOverAnUnsavedCut<computation::frmMedComputationOPNew>},
        {"frmMedComputationOPACR", true, "H.ACRFormsImplementationDate", "'9999-12-31'",
         reopenedOverAnUnsavedCut<computation::frmMedComputationOPACR>},
    };
    return all;
}

}  // namespace

TEST(ShownOverSlashing, EveryWindowOpenedOverAnUnsavedCutShowsWhatItsUntouchedSaveStores) {
    for (const char* site : {"", "QOR", "ZURB"}) {
        SCOPED_TRACE(*site ? site : "DEMO");
        SiteDemo demo(QString::fromLatin1(site));
        Clerk clerk;
        const ui::ResponderScope answering(clerk);
        const slashing_clerk::SlashingWindowOpens program;
        for (const WindowRow& row : windows()) {
            SCOPED_TRACE(row.name);
            const db::Recordset claims =
                demo_window_sweep::claimsOfWindow(demo, row.outPatient, row.from, row.before);
            QString signedIn;
            QStringList differ;
            int held = 0;
            for (int c = 0; c < claims.recordCount(); ++c) {
                const QString id = claims.at(c, 0).toText();
                const QString saver = claims.at(c, 1).toText();
                if (saver != signedIn) {
                    if (!demo.signIn(saver)) continue;
                    signedIn = saver;
                }
                const auto outcome = row.run(demo, clerk, id);
                if (!outcome) continue;
                ++held;
                if (outcome->first != outcome->second)
                    differ << id + QStringLiteral(": shown ") + outcome->first + QStringLiteral(", stored ") +
                                  outcome->second;
            }
            EXPECT_EQ(differ.join('\n').toStdString(), "");
            std::printf("%s %s: %d claims reopened over a cut and saved\n", *site ? site : "DEMO", row.name,
                        held);
        }
    }
}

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
