// A slashing the clerk opens and closes without tagging anything changes no share of the claim, in
// every window, the case-rate windows and those before them: a package's or case rate's spread,
// saved or picked in this opening, stays through it, held only to what the slashing leaves
// eligible (never to the rates' ceilings). Swept over the demo's own claims.

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <type_traits>

#include "DemoWindowSweep.h"
#include "OlderWindows.h"
#include "SiteDemo.h"
#include "SlashingClerk.h"
#include "adjustments/frmSlashing.h"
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

namespace untouched_slashing {
namespace {

using computation_tests::SiteDemo;
using demo_window_sweep::Clerk;
using demo_window_sweep::closeUnsaved;
using demo_window_sweep::outPatient;

template <class W>
QString shares(W& w) {
    QStringList out;
    for (int r = 1; r <= (outPatient<W>() ? 3 : 4); ++r)
        out << QString::number(computation::cellAmount(w.geCompute->TextMatrix(r, 2)), 'f', 2) + u':' +
                   QString::number(computation::cellAmount(w.geCompute->TextMatrix(r, 3)), 'f', 2);
    return out.join(QLatin1Char('/'));
}

template <class W>
QComboBox* packageList(W& w) {
    if constexpr (outPatient<W>())
        return w.cmbPackage[0];
    else
        return w.cmbpackage[0];
}

// The claim opened by the clerk signed in; with a `package` named, that package picked in the list
// as the clerk picks it. Then the slashing opened, the clerk's copy activated and closed with
// nothing tagged. Answers what moved ("before -> after"), empty where nothing did; nothing where the
// step is not open to the clerk (no Slashing to press, no package list to pick in).
template <class W>
std::optional<QString> untouchedSlashing(Clerk& clerk, const QString& idNum, const QString& package) {
    W& w = W::instance();
    w.setIdNum(idNum);
    if (!w.Open()) return std::nullopt;
    w.show();
    QApplication::processEvents();
    if (!package.isEmpty()) {
        QComboBox* list = packageList(w);
        const int row = list->findText(package);
        if (!list->isVisible() || !list->isEnabled() || row < 0) {
            closeUnsaved<W>();
            return std::nullopt;
        }
        older_test::pickListRow(list, row);
        QApplication::processEvents();
    }
    const QString before = shares(w);
    const bool slashed = clerk.hands.tag(w.cmdSlashing, -1);
    const QString after = shares(w);
    closeUnsaved<W>();
    if (!slashed) return std::nullopt;
    return before == after ? QString() : before + QStringLiteral(" -> ") + after;
}

struct WindowRow {
    const char* name;
    bool outPatient;
    const char* from;
    const char* before;
    std::function<std::optional<QString>(Clerk&, const QString&, const QString&)> run;
    bool packages;  // the window offers a package list
    int caseRates;  // its list holds the case rates (1) or the older packages (0)
};

const std::vector<WindowRow>& windows() {
    static const std::vector<WindowRow> all{
        {"frmMedComputation", false, "'1900-01-01'", "'2009-04-05'",
         untouchedSlashing<computation::frmMedComputation>, false, 0},
        {"frmMedComputationNew", false, "'2009-04-05'", "H.ACRFormsImplementationDate",
         untouchedSlashing<computation::frmMedComputationNew>, true, 0},
        {"frmMedComputationACR", false, "H.ACRFormsImplementationDate", "'9999-12-31'",
         untouchedSlashing<computation::frmMedComputationACR>, true, 1},
        {"frmMedComputationOP", true, "'1900-01-01'", "'2009-04-05'",
         untouchedSlashing<computation::frmMedComputationOP>, false, 0},
        {"frmMedComputationOPNew", true, "'2009-04-05'", "H.ACRFormsImplementationDate",
         untouchedSlashing<computation::frmMedComputationOPNew>, true, 0},
        {"frmMedComputationOPACR", true, "H.ACRFormsImplementationDate", "'9999-12-31'",
         untouchedSlashing<computation::frmMedComputationOPACR>, true, 1},
    };
    return all;
}

}  // namespace

TEST(UntouchedSlashing, AnUntouchedSlashingMovesNoShareOfAnyClaimInAnyWindow) {
    for (const char* site : {"", "ZQ"}) {
        SCOPED_TRACE(*site ? site : "DEMO");
        SiteDemo demo(QString::fromLatin1(site));
        Clerk clerk;
        const ui::ResponderScope answering(clerk);
        const slashing_clerk::SlashingWindowOpens program;
        for (const WindowRow& row : windows()) {
            SCOPED_TRACE(row.name);
            const db::Recordset claims =
                demo_window_sweep::claimsOfWindow(demo, row.outPatient, row.from, row.before);
            // The packages of these windows the clerk may slash under, each picked in turn.
            QStringList packages{QString()};
            const db::Recordset slashable = demo.db().query(
                "SELECT Package FROM Medicare.tbMedPackage WHERE PackageID > 1 AND ifnull(IsAllowSlashing, "
                "0) <> 0 "
                "AND ifnull(isACR, 0) = ? AND Status = 1 ORDER BY PackageID",
                {row.caseRates});
            for (int k = 0; k < slashable.recordCount() && row.packages; ++k)
                packages << slashable.at(k, 0).toText();
            QString signedIn;
            QStringList moved;
            int slashed = 0, packaged = 0;
            for (int c = 0; c < claims.recordCount(); ++c) {
                const QString id = claims.at(c, 0).toText();
                const QString saver = claims.at(c, 1).toText();
                if (saver != signedIn) {
                    if (!demo.signIn(saver)) continue;
                    signedIn = saver;
                }
                for (const QString& package : packages) {
                    const auto outcome = row.run(clerk, id, package);
                    if (!outcome) continue;
                    ++(package.isEmpty() ? slashed : packaged);
                    if (!outcome->isEmpty())
                        moved << id + (package.isEmpty() ? QString() : QStringLiteral(" under ") + package) +
                                     QStringLiteral(": ") + *outcome;
                }
            }
            EXPECT_EQ(moved.join('\n').toStdString(), "");
            std::printf("%s %s: %d claims slashed untouched, %d under a package picked\n",
                        *site ? site : "DEMO", row.name, slashed, packaged);
        }
    }
}

}  // namespace untouched_slashing
