// Two clerks on one claim nobody computed, at two workstations on one folder: the first activates
// his copy of the items and leaves without saving; the second cuts the largest item and saves, so
// his slashing is the claim's posted one; the first comes back and saves, untouched or after
// opening the slashing and declining to view the posted items. His copy is older than the post: a
// draft. Whatever he saves, the stored shares never ask for more than the posted slashing leaves
// eligible, and the statement of account is made from the posted items.
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include "SiteDemo.h"
#include "adjustments/frmPHICAmountNew.h"
#include "SlashingClerk.h"
#include "SlashingSupport.h"
#include "shared/CompensableRows.h"
#include <gtest/gtest.h>

namespace slashing_drafts {

using computation_tests::SiteDemo;
using namespace computation;

// The computation window the main window opens a claim in, computed or not: in- or out-patient by
// the admission, the generation by its date.
template <class F>
auto byAdmission(db::Connection& c, const QString& idNum, F&& f) {
    const db::Recordset rs = c.query(
        "SELECT P.IDNum IS NULL, coalesce(P.AdmDate, O.AdmDate) < '2009-04-05', coalesce(P.AdmDate, "
        "O.AdmDate) >= (SELECT ACRFormsImplementationDate FROM Medicare.tbMedHospital) FROM (SELECT ?1 AS "
        "IDNum) K LEFT JOIN Patient_Data.tbPatient P ON P.IDNum = K.IDNum LEFT JOIN Patient_Data.tbOutPatient O "
        "ON O.IDNum = K.IDNum",
        {idNum});
    const bool out = rs.at(0, 0).toBool(), first = rs.at(0, 1).toBool(), acr = rs.at(0, 2).toBool();
    if (out)
        return acr ? f.template operator()<frmMedComputationOPACR>()
                   : (first ? f.template operator()<frmMedComputationOP>()
                            : f.template operator()<frmMedComputationOPNew>());
    return acr ? f.template operator()<frmMedComputationACR>()
               : (first ? f.template operator()<frmMedComputation>() : f.template operator()<frmMedComputationNew>());
}

bool inItsWindow(db::Connection& c, const QString& idNum, const std::function<void(QDialog&)>& step) {
    return byAdmission(c, idNum, [&]<class W>() { return slashing_support::inWindow<W>(idNum, step); });
}

// Presses the window's Slashing where the clerk can (a window that opens with it off turns it on
// when the clerk clicks the claim's case type again). False where he cannot.
bool pressSlashing(QDialog& w) {
    auto* button = w.findChild<QPushButton*>(QStringLiteral("cmdSlashing"));
    if (!button || !button->isVisible()) return false;
    if (!button->isEnabled())
        for (const char* name : {"optOrdinary", "optIntensive", "optCatastrophic", "optD"})
            if (auto* o = w.findChild<QRadioButton*>(QLatin1String(name));
                o && o->isChecked() && o->isEnabled() && o->isVisible()) {
                o->click();
                break;
            }
    return slashing_support::press(w, "cmdSlashing");
}

// The clerk ticks the window's Late Submission where it is offered and not ticked (a visit whose bill
// closed long ago is computed only so), and picks the first case type where none is picked and
// Slashing waits for one.
void tickLateSubmission(QDialog& w) {
    if (auto* late = w.findChild<QCheckBox*>(QStringLiteral("chkLate"));
        late && late->isVisible() && late->isEnabled() && !late->isChecked())
        late->click();
    auto* slashing = w.findChild<QPushButton*>(QStringLiteral("cmdSlashing"));
    if (!slashing || slashing->isEnabled()) return;
    std::vector<QRadioButton*> options;
    for (const char* name : {"optOrdinary", "optIntensive", "optCatastrophic", "optD"})
        if (auto* o = w.findChild<QRadioButton*>(QLatin1String(name)); o && o->isVisible() && o->isEnabled()) {
            if (o->isChecked()) return;
            options.push_back(o);
        }
    if (!options.empty()) options.front()->click();
}

// Presses Save where it is on; whether it was.
bool pressSave(QDialog& w) { return slashing_support::press(w, "cmdSave"); }

struct Stored {
    double drugs = 0, others = 0;
};
Stored storedShares(db::Connection& c, const QString& idNum) {
    const db::Recordset rs = c.query(
        "SELECT ifnull(MedDrug, 0), ifnull(MedOthers, 0) FROM Medicare.tbMedActual WHERE IDNum = ?", {idNum});
    return rs.isEmpty() ? Stored{} : Stored{rs.at(0, 0).toDouble(), rs.at(0, 1).toDouble()};
}

// The statement of account's lines, "revenue/item/reference amount", and the posting clerk's
// eligible items as the statement would list them.
std::string statement(db::Connection& c, const QString& idNum) {
    const db::Recordset rs = c.query(
        "SELECT RevenueID || '/' || ItemID || ' ' || printf('%.2f', PhicAmount) FROM Medicare.tbMedSOA WHERE "
        "IDNum = ? ORDER BY 1",
        {idNum});
    std::string out;
    for (int r = 0; r < rs.recordCount(); ++r) out += rs.at(r, 0).toText().toStdString() + "\n";
    return out;
}
std::string eligibleItems(db::Connection& c, const QString& idNum, const QString& user) {
    const db::Recordset rs = c.query(
        "SELECT RevenueID || '/' || Code || ' ' || printf('%.2f', CASE WHEN ifnull(isDistribute, 0) <> 0 THEN "
        "ifnull(PHICAmount, 0) ELSE Amount END) FROM Medicare.Medic_Compensable WHERE IDNum = ? AND UserID = ? "
        "AND IsCompensable = 0 ORDER BY 1",
        {idNum, user});
    std::string out;
    for (int r = 0; r < rs.recordCount(); ++r) out += rs.at(r, 0).toText().toStdString() + "\n";
    return out;
}

// The user, who at the distribution window Distribute opens presses Distribute and Save.
class DistributingUser : public slashing_support::User {
  public:
    bool distributed = false;
    int showModal(QDialog& d) override {
        auto* p = dynamic_cast<adjustments::frmPHICAmountNew*>(&d);
        if (!p) return User::showModal(d);
        shown << d.objectName();
        d.setResult(QDialog::Rejected);
        d.show();
        QApplication::processEvents();
        if (p->cmdDistribute->isEnabled()) p->cmdDistribute->click();
        if (p->cmdSave->isEnabled()) {
            p->cmdSave->click();
            distributed = wasTold("Successfully saved!");
        }
        QApplication::processEvents();
        if (d.isVisible()) d.hide();
        return d.result();
    }
};

// A user's copy of the claim's items, line by line with its tag.
QString copyOf(db::Connection& c, const QString& idNum, const QString& user) {
    const db::Recordset rs = c.query(
        "SELECT group_concat(line, ';') FROM (SELECT RevenueID || '/' || Code || '/' || ifnull(RefNum, '') || '=' || "
        "ifnull(isCompensable, 0) AS line FROM Medicare.Medic_DumpCompensable WHERE IDNum = ? AND UserID = ? ORDER BY 1)",
        {idNum, user});
    return rs.at(0, 0).toText();
}

// How the first clerk comes back to the claim: he saves untouched, or opens the slashing, declines
// to view the posted items, tries to activate or cut his draft, leaves and saves; or the second clerk
// distributed the insurer's shares over his items after his save, and the first saves untouched.
enum class Return { SavesUntouched, DeclinesTheSlashingThenSaves, SavesOverTheDistribution };

struct DraftCase {
    const char* form;
    const char* idNum;
    Return road;
    const char* site = "";  // the demo hospital's own where none
};

std::string caseName(const testing::TestParamInfo<DraftCase>& row) {
    return (*row.param.site ? std::string(row.param.site) + "_" : std::string()) + "Design" + row.param.form +
           "_" + row.param.idNum +
           (row.param.road == Return::SavesUntouched                 ? "_SavesUntouched"
            : row.param.road == Return::DeclinesTheSlashingThenSaves ? "_DeclinesThenSaves"
                                                                     : "_SavesOverTheDistribution");
}

void PrintTo(const DraftCase& k, std::ostream* os) {
    *os << (*k.site ? k.site : "DEMO") << " design " << k.form << " " << k.idNum;
}
class SlashingDrafts : public testing::TestWithParam<DraftCase> {};

TEST_P(SlashingDrafts, ASaveOverAnotherClerksLaterPostKeepsToIt) {
    const DraftCase& k = GetParam();
    SiteDemo demo(QString::fromLatin1(k.site), QString::fromLatin1(k.form));
    const slashing_clerk::SlashingWindowOpens links;
    const QString idNum = QString::fromLatin1(k.idNum);
    const QString first = QStringLiteral("SUPER1"), second = QStringLiteral("CLERK1");

    // SUPER1: Slashing, ACTIVATE, nothing cut, the window left without its save.
    ASSERT_TRUE(demo.signIn(first));
    {
        slashing_support::User user;
        user.slashing = [](adjustments::SlashingDialog& w) { slashing_support::activateAndLeave(w); };
        const ui::ResponderScope answering(user);
        bool pressed = false;
        ASSERT_TRUE(inItsWindow(demo.db(), idNum, [&](QDialog& w) { pressed = pressSlashing(w); }));
        ASSERT_TRUE(pressed);
        ASSERT_TRUE(user.showedSlashing()) << user.toldAll();
    }
    // CLERK1: Slashing, the largest item cut, Save: his slashing is posted; Distribute where the
    // road takes it.
    ASSERT_TRUE(demo.signIn(second));
    {
        DistributingUser user;
        user.slashing = [](adjustments::SlashingDialog& w) { slashing_support::cutTheLargestItem(w); };
        const ui::ResponderScope answering(user);
        bool saved = false;
        ASSERT_TRUE(inItsWindow(demo.db(), idNum, [&](QDialog& w) { saved = pressSlashing(w) && pressSave(w); }));
        ASSERT_TRUE(saved) << user.toldAll();
        if (k.road == Return::SavesOverTheDistribution) {
            ASSERT_TRUE(inItsWindow(demo.db(), idNum, [&](QDialog& w) { slashing_support::press(w, "cmdDistribute"); }));
            ASSERT_TRUE(user.distributed) << user.toldAll();
        }
    }
    const std::optional<double> drugs = slashing_clerk::eligibleLeft(demo.db(), idNum, 2, second);
    const std::optional<double> others = slashing_clerk::eligibleLeft(demo.db(), idNum, 3, second);
    const Stored posted = storedShares(demo.db(), idNum);
    const std::string postedStatement = statement(demo.db(), idNum);
    ASSERT_FALSE(postedStatement.empty());
    ASSERT_EQ(postedStatement, eligibleItems(demo.db(), idNum, second));

    // SUPER1 comes back to the claim and saves.
    ASSERT_TRUE(demo.signIn(first));
    slashing_support::User user;
    QString draftBefore;
    user.slashing = [&](adjustments::SlashingDialog& w) {
        draftBefore = copyOf(demo.db(), idNum, first);
        // He activates where the window offers it, else cuts the largest item it lists.
        if (w.cmdActivate->isVisible() && w.cmdActivate->isEnabled())
            w.cmdActivate->click();
        else
            slashing_support::tagRow(w, slashing_support::largestTaggableRow(w));
        w.reject();
    };
    const ui::ResponderScope answering(user);
    ASSERT_TRUE(inItsWindow(demo.db(), idNum, [&](QDialog& w) {
        if (k.road == Return::DeclinesTheSlashingThenSaves) pressSlashing(w);
        pressSave(w);
    }));
    SCOPED_TRACE(user.toldAll());
    const Stored after = storedShares(demo.db(), idNum);
    if (drugs) {
        EXPECT_LE(after.drugs, *drugs + 0.005) << "drugs posted " << posted.drugs;
    }
    if (others) {
        EXPECT_LE(after.others, *others + 0.005) << "others posted " << posted.others;
    }
    EXPECT_EQ(statement(demo.db(), idNum), postedStatement);
    EXPECT_FALSE(user.wasTold("Distribute must be run again"));
    if (k.road == Return::DeclinesTheSlashingThenSaves) {
        // His draft is the posted slashing's to replace, not his to cut: he is told whose post
        // stands, and nothing of it is stored.
        EXPECT_TRUE(user.wasTold("Items already been post by")) << user.toldAll();
        EXPECT_TRUE(user.wasTold("they cannot be changed here")) << user.toldAll();
        EXPECT_EQ(copyOf(demo.db(), idNum, first), draftBefore);
    }

    // Whoever saves next, untouched, reads the same posted slashing: the claim does not flip.
    for (const QString& clerk : {second, first}) {
        ASSERT_TRUE(demo.signIn(clerk));
        slashing_support::User again;
        const ui::ResponderScope answeringAgain(again);
        ASSERT_TRUE(inItsWindow(demo.db(), idNum, [&](QDialog& w) { pressSave(w); }));
        const Stored later = storedShares(demo.db(), idNum);
        EXPECT_NEAR(later.drugs, after.drugs, 0.005) << clerk.toStdString() << "'s untouched save";
        EXPECT_NEAR(later.others, after.others, 0.005) << clerk.toStdString() << "'s untouched save";
        EXPECT_EQ(statement(demo.db(), idNum), postedStatement) << clerk.toStdString() << "'s untouched save";
    }
}

INSTANTIATE_TEST_SUITE_P(TwoClerks, SlashingDrafts,
                         testing::Values(DraftCase{"1", "1000085", Return::SavesUntouched},
                                         DraftCase{"1", "1000085", Return::DeclinesTheSlashingThenSaves},
                                         DraftCase{"3", "1000085", Return::SavesUntouched},
                                         DraftCase{"3", "1000085", Return::DeclinesTheSlashingThenSaves},
                                         DraftCase{"1", "5000039B", Return::SavesUntouched},
                                         DraftCase{"1", "5000039B", Return::DeclinesTheSlashingThenSaves},
                                         DraftCase{"3", "5000039B", Return::SavesUntouched},
                                         DraftCase{"3", "5000039B", Return::DeclinesTheSlashingThenSaves},
                                         DraftCase{"1", "1000085", Return::SavesOverTheDistribution},
                                         DraftCase{"3", "1000085", Return::SavesOverTheDistribution},
                                         DraftCase{"1", "5000039B", Return::SavesOverTheDistribution},
                                         DraftCase{"3", "5000039B", Return::SavesOverTheDistribution}),
                         caseName);

// The same start in every computation window that opens the slashing: the first clerk comes back,
// opens the slashing, declines to view the posted items and leaves it. What his window shows then
// is what its save stores: the shares over the posted slashing, not over his draft (on each claim
// below the cut moves a share).
struct ShownCase {
    const char* form;
    const char* idNum;
    const char* window;
};

// SUPER1 activates his copy and leaves; CLERK1 cuts the largest item and saves: his slashing is
// posted. Each step ticks Late Submission where the window asks for it.
void draftThenPost(SiteDemo& demo, const QString& idNum) {
    ASSERT_TRUE(demo.signIn(QStringLiteral("SUPER1")));
    {
        slashing_support::User user;
        user.slashing = [](adjustments::SlashingDialog& w) { slashing_support::activateAndLeave(w); };
        const ui::ResponderScope answering(user);
        bool pressed = false;
        ASSERT_TRUE(inItsWindow(demo.db(), idNum, [&](QDialog& w) {
            tickLateSubmission(w);
            pressed = pressSlashing(w);
        }));
        ASSERT_TRUE(pressed && user.showedSlashing()) << user.toldAll();
    }
    ASSERT_TRUE(demo.signIn(QStringLiteral("CLERK1")));
    slashing_support::User user;
    user.slashing = [](adjustments::SlashingDialog& w) { slashing_support::cutTheLargestItem(w); };
    const ui::ResponderScope answering(user);
    bool saved = false;
    ASSERT_TRUE(inItsWindow(demo.db(), idNum, [&](QDialog& w) {
        tickLateSubmission(w);
        saved = pressSlashing(w) && pressSave(w);
    }));
    ASSERT_TRUE(saved) << user.toldAll();
}

class DeclinedSlashingShows : public testing::TestWithParam<ShownCase> {};

TEST_P(DeclinedSlashingShows, WhatTheSaveStores) {
    const ShownCase& k = GetParam();
    SiteDemo demo(QString(), QString::fromLatin1(k.form));
    const slashing_clerk::SlashingWindowOpens links;
    const QString idNum = QString::fromLatin1(k.idNum);
    const bool outPatient = idNum.endsWith(QLatin1Char('B'));
    ASSERT_NO_FATAL_FAILURE(draftThenPost(demo, idNum));
    const QString posted = slashing_support::storedShares(demo.db(), idNum, outPatient);

    ASSERT_TRUE(demo.signIn(QStringLiteral("SUPER1")));
    slashing_support::User user;
    user.slashing = [](adjustments::SlashingDialog& w) { w.reject(); };
    const ui::ResponderScope answering(user);
    QString shown;
    bool saved = false;
    ASSERT_TRUE(byAdmission(demo.db(), idNum, [&]<class W>() {
        return slashing_support::inWindow<W>(idNum, [&](QDialog&) {
            W& w = W::instance();
            tickLateSubmission(w);
            ASSERT_TRUE(pressSlashing(w));
            ASSERT_TRUE(user.wasTold("Items already been post by")) << user.toldAll();
            shown = slashing_support::insurerShares(w);
            saved = pressSave(w);
        });
    }));
    SCOPED_TRACE(user.toldAll());
    ASSERT_TRUE(saved);
    EXPECT_EQ(shown, slashing_support::storedShares(demo.db(), idNum, outPatient));
    EXPECT_EQ(shown, posted);
}

INSTANTIATE_TEST_SUITE_P(
    TwoClerks, DeclinedSlashingShows,
    testing::Values(ShownCase{"1", "1000006", "InPatientSecond"}, ShownCase{"3", "1000006", "InPatientSecond"},
                    ShownCase{"1", "8000010", "InPatientFirst"}, ShownCase{"3", "8000010", "InPatientFirst"},
                    ShownCase{"1", "1000085", "InPatientCaseRate"}, ShownCase{"3", "1000085", "InPatientCaseRate"},
                    ShownCase{"1", "5000006B", "OutPatientSecond"}, ShownCase{"3", "5000006B", "OutPatientSecond"},
                    ShownCase{"1", "8100005B", "OutPatientFirst"}, ShownCase{"3", "8100005B", "OutPatientFirst"},
                    ShownCase{"1", "5000039B", "OutPatientCaseRate"}, ShownCase{"3", "5000039B", "OutPatientCaseRate"}),
    [](const testing::TestParamInfo<ShownCase>& row) {
        return std::string("Design") + row.param.form + "_" + row.param.window + "_" + row.param.idNum;
    });

// The same start, then the hospital bills one more line on the claim. The save that brings the cut
// items up to the bill marks the new line cut in the slashing it stands on: the posted one, whoever
// saves. So SUPER1's untouched save adds it to CLERK1's posted items, not to his own draft, and
// CLERK1's untouched save afterwards finds nothing more to add.
class LineBilledAfterThePost : public testing::TestWithParam<const char*> {};

TEST_P(LineBilledAfterThePost, JoinsThePostedSlashingWhoeverSaves) {
    SiteDemo demo(QString(), QStringLiteral("1"));
    const slashing_clerk::SlashingWindowOpens links;
    const QString idNum = QString::fromLatin1(GetParam());
    ASSERT_NO_FATAL_FAILURE(draftThenPost(demo, idNum));
    const QString bill =
        idNum.endsWith(QLatin1Char('B')) ? QStringLiteral("Billing.tbBillOPDailyOut") : QStringLiteral("Billing.tbBillDailyBill");
    demo.db().execute(QStringLiteral("INSERT INTO %1 (IDNum, TransDate, RefNum, RevenueID, ItemID, Quantity, Amount, "
                                     "LocationID) SELECT IDNum, TransDate, 'LATE-1', RevenueID, ItemID, Quantity, "
                                     "Amount, LocationID FROM %1 WHERE IDNum = ? ORDER BY rowid LIMIT 1")
                          .arg(bill),
                      {idNum});
    const auto items = [&](const char* user) {
        return demo.db()
            .query("SELECT group_concat(line, ';') FROM (SELECT RevenueID || '/' || ifnull(Code, '') || '/' || "
                   "ifnull(RefNum, '') || '=' || ifnull(IsCompensable, 0) || ' ' || printf('%.2f', ifnull(Amount, 0)) "
                   "AS line FROM Medicare.Medic_Compensable WHERE IDNum = ? AND UserID = ? ORDER BY 1)",
                   {idNum, QString::fromLatin1(user)})
            .at(0, 0)
            .toText();
    };
    const QString draft = items("SUPER1");
    const auto savesUntouched = [&](const char* clerk) {
        ASSERT_TRUE(demo.signIn(QString::fromLatin1(clerk)));
        slashing_support::User user;
        const ui::ResponderScope answering(user);
        bool saved = false;
        ASSERT_TRUE(inItsWindow(demo.db(), idNum, [&](QDialog& w) {
            tickLateSubmission(w);
            saved = pressSave(w);
        }));
        ASSERT_TRUE(saved) << user.toldAll();
    };
    ASSERT_NO_FATAL_FAILURE(savesUntouched("SUPER1"));
    const QString posted = items("CLERK1");
    EXPECT_TRUE(posted.contains(QStringLiteral("/LATE-1=1 "))) << posted.toStdString();
    EXPECT_EQ(items("SUPER1"), draft);
    ASSERT_NO_FATAL_FAILURE(savesUntouched("CLERK1"));
    EXPECT_EQ(items("CLERK1"), posted);
}

INSTANTIATE_TEST_SUITE_P(TwoClerks, LineBilledAfterThePost, testing::Values("1000006", "1000085", "5000039B", "8100005B"));

// The same roads at the other sites' hospitals (their own generations of windows), under each
// slashing design that keeps a copy for each user.
std::vector<DraftCase> atTheSites() {
    std::vector<DraftCase> rows;
    for (const char* site : {"ZURB", "ZQ", "GWA", "DORQA"})
        for (const char* form : {"1", "3"}) {
            for (const Return road :
                 {Return::SavesUntouched, Return::DeclinesTheSlashingThenSaves, Return::SavesOverTheDistribution})
                rows.push_back({form, "1000085", road, site});
            // The visit's window reads the same posted slashing; its untouched save stands for the
            // roads the admission walks.
            rows.push_back({form, "5000039B", Return::SavesUntouched, site});
        }
    return rows;
}
INSTANTIATE_TEST_SUITE_P(TwoClerksAtTheSites, SlashingDrafts, testing::ValuesIn(atTheSites()), caseName);

}  // namespace slashing_drafts
