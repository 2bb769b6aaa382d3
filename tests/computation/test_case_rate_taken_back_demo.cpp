// The demo's claims at several sites, each computed in its case-rate window, driven as a clerk
// drives them: a case rate picked and set back to "NONE", the first set to "NONE" and picked back,
// or the first changed and picked back, then saved, stores what an untouched save stores.

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <cmath>
#include <functional>
#include <iostream>
#include <type_traits>

#include "CaseRateTakenBack.h"
#include "CaseRateWindowFixture.h"
#include "SiteDemo.h"
#include "computation/CaseRateLists.h"
#include "computation/ComputationOpenings.h"
#include "computation/ComputationRules.h"
#include "computation/frmLookUp.h"
#include "computation/frmMedComputationACR.h"
#include "computation/frmMedComputationOPACR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryGrid.h"
#include "shared/BillingLookups.h"
#include "support/ClerkReach.h"
#include "support/ScriptedResponder.h"
#include <gtest/gtest.h>

namespace case_rate_taken_back_demo {
namespace {

// A claim's record comes back as one text, so two saves are compared by plain string equality and
// a departure can be printed whole.
const auto stored = case_rate_taken_back_record::storedClaimRecord;

using computation_tests::SiteDemo;
using testing_support::reachable;

// Stands in for the person at the screen while a ResponderScope holds it, so no dialog waits for a
// real answer. The messages it gathers are the only account of why an opening or a save failed,
// and openWalkAndSave quotes them in its result.
class Clerk : public ui::Responder {
  public:
    ui::Answer message(const ui::MessageRequest& r) override {
        told << r.text;
        // A notice with only an Ok button gets Ok; whatever else is asked gets Yes, so a
        // confirmation met on the way to a save lets it go on.
        return r.buttons == ui::Buttons::Ok ? ui::Answer::Ok : ui::Answer::Yes;
    }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
    // Modal dialogs are turned away without being shown, so these walks choose case rates from the
    // list alone.
    int showModal(QDialog&) override { return QDialog::Rejected; }
    QStringList told;
};

using case_rate_taken_back_record::packageNames;

// Picks the package by id where the slot's list shows it and the clerk can reach the list, as his
// click does; false where he cannot.
template <class W>
bool pick(W& w, int slot, const QString& packageId) {
    // The ids and the names are two lists in the same order: the row found by id is the row then
    // chosen in the names.
    const int at = w.cmbPackageID[slot]->findText(packageId);
    QComboBox* list = packageNames(w, slot);
    // findText gives -1 for an id that is not listed, and the names may have fewer rows than the
    // ids, so both ends are checked before the row is used.
    if (at < 0 || at >= list->count() || !reachable(*list)) return false;
    list->setCurrentIndex(at);
    // Qt emits activated only for a user's own choice, not for setCurrentIndex, so it is emitted
    // by hand to run what a click would run.
    emit list->activated(at);
    QApplication::processEvents();
    return true;
}

using case_rate_taken_back_record::commandsShown;

// PickThenNone is for a claim whose first slot holds no case rate; the two walks that begin with
// First need one to pick back.
enum class Walk { Untouched, PickThenNone, FirstNoneThenBack, FirstOtherThenBack };

// Opens the claim, walks and saves where Save is offered: "" where it saved, "skip" where the
// walk cannot be taken, else what went wrong.
template <class W>
QString openWalkAndSave(const QString& idNum, Walk walk) {
    Clerk clerk;
    const ui::ResponderScope answering(clerk);
    // The window is one shared instance, so it is given the claim and opened anew for each walk,
    // and closed again at the end.
    auto& w = W::instance();
    w.setIdNum(idNum);
    if (!w.Open()) return QStringLiteral("did not open: ") + clerk.told.join(" | ");
    w.show();
    QApplication::processEvents();
    // Noted before anything is picked, since a choice taken back must also leave the commands as
    // they were at opening.
    const std::string before = commandsShown(w);
    const QString first = w.cmbPackageID[0]->currentText().trimmed();
    QString other;
    // Takes the first listed id that is neither blank, nor "1" (NONE), nor the claim's own. With
    // ids 1, 7 and 9 and a claim holding 7, that is 9.
    for (int k = 0; k < w.cmbPackageID[0]->count() && other.isEmpty(); ++k) {
        const QString id = w.cmbPackageID[0]->itemText(k).trimmed();
        if (id != first && id != QLatin1String("1") && !id.isEmpty()) other = id;
    }
    bool walked = true;
    switch (walk) {
        case Walk::Untouched: break;
        case Walk::PickThenNone:
            // The && stops at the first pick that cannot be made; the walk then counts as skipped
            // and the window is closed without pressing Save.
            walked = !other.isEmpty() && pick(w, 0, other) && pick(w, 0, QStringLiteral("1"));
            break;
        case Walk::FirstNoneThenBack: walked = pick(w, 0, QStringLiteral("1")) && pick(w, 0, first); break;
        case Walk::FirstOtherThenBack: walked = !other.isEmpty() && pick(w, 0, other) && pick(w, 0, first); break;
    }
    QString out;
    if (!walked) {
        out = QStringLiteral("skip");
    } else if (commandsShown(w) != before) {
        out = QStringLiteral("commands %1 after the walk, %2 at opening")
                  .arg(QString::fromStdString(commandsShown(w)), QString::fromStdString(before));
    } else if (w.cmdSave->isEnabled()) {
        w.cmdSave->click();
        if (!w.SavedEntry()) out = QStringLiteral("not saved: ") + clerk.told.join(" | ");
    } else {
        // Not being empty, this makes the test pass over a claim that offers no save untouched,
        // but counts as a fault when it follows a walk.
        out = QStringLiteral("nosave");
    }
    if (w.isVisible()) static_cast<QDialog&>(w).reject();
    return out;
}

class DemoWalks : public testing::TestWithParam<const char*> {};

TEST_P(DemoWalks, AChoiceTakenBackSavesWhatAnUntouchedSaveStores) {
    const char* site = GetParam();
    SiteDemo demo(QString::fromLatin1(site));
    // Column 1 is true where the claim has no tbPatient row, which selects the out-patient window;
    // column 3 is true where the first slot holds a case rate. Ordering by user keeps one clerk's
    // claims together, so signing in is repeated only when the user changes.
    const db::Recordset claims = demo.db().query(
        "SELECT A.IDNum, P.IDNum IS NULL, A.UserID, ifnull(A.PackageID, 1) > 1 FROM Medicare.tbMedActual A "
        "LEFT JOIN Patient_Data.tbPatient P ON P.IDNum = A.IDNum "
        "LEFT JOIN Patient_Data.tbOutPatient O ON O.IDNum = A.IDNum "
        "WHERE substr(A.IDNum, -1) <> 'D' AND coalesce(P.AdmDate, O.AdmDate) >= "
        "(SELECT ACRFormsImplementationDate FROM Medicare.tbMedHospital) "
        "ORDER BY A.UserID, A.rowid");
    ASSERT_GT(claims.recordCount(), 0);
    std::vector<std::string> faults;
    int compared = 0;
    QString signedIn;
    for (int c = 0; c < claims.recordCount(); ++c) {
        const QString idNum = claims.at(c, 0).toText();
        const QString user = claims.at(c, 2).toText();
        if (user != signedIn) {
            if (!demo.signIn(user)) {
                ASSERT_TRUE(demo.signIn(QStringLiteral("CLERK1")));
            }
            // Set even when CLERK1 signed in instead, so a user who cannot sign in is not tried
            // again for his next claim.
            signedIn = user;
        }
        const bool outPatient = claims.at(c, 1).toBool();
        const auto run = [&](Walk walk) {
            return outPatient ? openWalkAndSave<computation::frmMedComputationOPACR>(idNum, walk)
                              : openWalkAndSave<computation::frmMedComputationACR>(idNum, walk);
        };
        // An endorsed account, one waiting for a slashing or a closed one is not saved untouched.
        if (!run(Walk::Untouched).isEmpty()) continue;
        // Read after an untouched save rather than before it, so whatever a plain save alters by
        // itself is not blamed on the walk.
        const std::string untouched = stored(demo.db(), idNum);
        const std::vector<std::pair<Walk, const char*>> walks =
            claims.at(c, 3).toBool()
                ? std::vector<std::pair<Walk, const char*>>{{Walk::FirstNoneThenBack, "first NONE, picked back"},
                                                            {Walk::FirstOtherThenBack, "first changed, picked back"}}
                : std::vector<std::pair<Walk, const char*>>{{Walk::PickThenNone, "picked, then NONE"}};
        for (const auto& [walk, label] : walks) {
            const QString said = run(walk);
            if (said == QLatin1String("skip")) continue;
            const std::string now = stored(demo.db(), idNum);
            const std::string where =
                idNum.toStdString() + (outPatient ? " (out-patient) " : " (in-patient) ") + label;
            // An endorsed account refuses a save after a change, taken back or not, and stores nothing.
            const bool endorsed = said.contains(QLatin1String("already been endorsed"));
            // A refusal for endorsement still goes on to the comparison, which then proves that
            // the refused save changed nothing.
            if (!said.isEmpty() && !endorsed) {
                faults.push_back(where + ": " + said.toStdString());
            } else {
                ++compared;
                if (now != untouched) faults.push_back(where + ":\n  untouched " + untouched + "\n  walked    " + now);
            }
            if (now != untouched) run(Walk::Untouched);
        }
    }
    std::string all;
    for (const auto& f : faults) all += f + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " departures\n" << all;
    // Without this the test would pass with nothing checked if no walk could be taken.
    EXPECT_GT(compared, 0);
    std::cout << "[ walks    ] " << (*site ? site : "DEMO") << ": " << compared << " walks compared with the untouched save" << std::endl;
}

INSTANTIATE_TEST_SUITE_P(Sites, DemoWalks, testing::Values("", "ZQ", "GWA", "ZURB", "DORQA"),
                         [](const testing::TestParamInfo<const char*>& i) {
                             return std::string(*i.param ? i.param : "DEMO");
                         });

}  // namespace
}  // namespace case_rate_taken_back_demo
