// Two clerks on one claim, each at his own workstation on the one data folder: a save never puts
// back what the other stored since its window opened, nor brings back a claim the other removed;
// it refuses with words and stores nothing. A save nobody raced goes through.

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <memory>
#include <optional>

#include "EntryFixture.h"
#include "entry/acr/frmEntryACR.h"
#include "entry/common/procedures.h"
#include "entry/first/frmOldEntry.h"
#include "entry/second/frmEntry.h"
#include "payments/frmPHICReceived.h"
#include "platform/db/ClaimStamp.h"
#include "platform/ui/EntryGrid.h"
#include "reference/procedures.h"
#include "reference/purge_store.h"
#include "reportviewer/procedures.h"
#include "support/Property.h"
#include <rapidcheck/state.h>

namespace {

const QString kClaim = QStringLiteral("1001");

// Answers every box Yes (a close question) and keeps what was said.
class SaidResponder : public ui::Responder {
  public:
    QStringList said;
    ui::Answer message(const ui::MessageRequest& request) override {
        said << request.text;
        return request.buttons == ui::Buttons::Ok ? ui::Answer::Ok : ui::Answer::Yes;
    }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
    int showModal(QDialog&) override { return QDialog::Rejected; }
};

class TwoClerks : public EntryFixture {
  public:
    TwoClerks()
        : second_(context(), folder(), QStringLiteral("CLERK2"), [](db::ProcedureRegistry& r) {
              reportviewer::registerProcedures(r);
              entry::registerEntryProcedures(r);
              reference::registerReferenceProcedures(r);
          }) {}

    // Runs a step at a clerk's workstation: 0 the fixture's, 1 the second one.
    template <class Step>
    decltype(auto) at(int clerk, Step&& step) {
        if (clerk == 0) return step();
        return second_.at(std::forward<Step>(step));
    }
    db::ClaimStamp stored() { return db::takeClaimStamp(db(), kClaim); }
    // Claim 1001 entered by the first clerk, as the window starts it.
    void entered() {
        auto w = open(kClaim);
        w->cmdSave_Click();
        ASSERT_TRUE(w->blnEntrySaved);
    }

    testing_support::SecondWorkstation second_;
};

// Whether a claim is stored as a stamp says.
bool same(const db::ClaimStamp& a, const db::ClaimStamp& b) {
    return a.onFile == b.onFile && a.digest == b.digest;
}

// ---- Named cases

// The first clerk saves his typing; the second, whose window opened before and who typed
// nothing, presses Save: refused, and the first clerk's footer, admitting diagnosis and
// diagnosis stay. In every generation of the entry.
TEST_F(TwoClerks, AStaleWindowOfEveryGenerationIsRefusedAndStoresNothing) {
    entered();
    using Opener = std::function<std::unique_ptr<entry::EntryWindow>()>;
    const std::vector<std::pair<const char*, Opener>> generations = {
        {"case rate", [this] { return std::unique_ptr<entry::EntryWindow>(open(kClaim)); }},
        {"second", [this] { return std::unique_ptr<entry::EntryWindow>(openSecond(kClaim)); }},
        {"first", [this] { return std::unique_ptr<entry::EntryWindow>(openFirst(kClaim)); }}};
    for (const auto& [name, opener] : generations) {
        SCOPED_TRACE(name);
        auto first = opener();
        auto stale = second_.at(opener);
        first->txtFooter->setText(QStringLiteral("CLAIM FILED LATE: %1").arg(QLatin1String(name)));
        first->txtAdmDx->setText(QStringLiteral("DENGUE"));
        first->geDx->setTextMatrix(3, 1, QStringLiteral("ANEMIA"));
        first->cmdSave_Click();
        ASSERT_TRUE(first->blnEntrySaved);
        const db::ClaimStamp before = stored();

        SaidResponder r;
        ui::ResponderScope scope(r);
        second_.at([&] { stale->cmdSave_Click(); });
        ASSERT_EQ(r.said.size(), 1);
        EXPECT_EQ(r.said[0], db::claimChangedWords());
        EXPECT_FALSE(stale->blnEntrySaved);
        EXPECT_TRUE(same(stored(), before));
        EXPECT_EQ(one("SELECT FooterRemarks FROM Medicare.tbMedFooterRemarks WHERE IDNum = '1001'"),
                  QStringLiteral("CLAIM FILED LATE: %1").arg(QLatin1String(name)));
        EXPECT_EQ(one("SELECT AdmittingDiagnosis FROM Medicare.tbMedPatient WHERE IDNum = '1001'"), "DENGUE");
        EXPECT_EQ(one("SELECT Diagnosis FROM Medicare.tbMedDiagnosis WHERE IDNum = '1001' AND DiagID = '3'"),
                  "ANEMIA");

        // Reopened, the second clerk sees the change and saves his own.
        auto fresh = second_.at(opener);
        EXPECT_EQ(fresh->txtAdmDx->text(), "DENGUE");
        fresh->txtAdmDx->setText(QStringLiteral("FEVER"));
        second_.at([&] { fresh->cmdSave_Click(); });
        EXPECT_TRUE(fresh->blnEntrySaved);
        EXPECT_EQ(one("SELECT AdmittingDiagnosis FROM Medicare.tbMedPatient WHERE IDNum = '1001'"), "FEVER");
    }
}

// A claim another clerk purged while the window was open: the save refuses and brings nothing
// of the claim back; its print neither stores nor prints.
TEST_F(TwoClerks, AClaimPurgedWhileTheWindowIsOpenIsNotSavedBack) {
    entered();
    auto w = open(kClaim);
    second_.at([] {
        reference::markForPurging(kClaim, QStringLiteral("1"), QStringLiteral("CLERK2"));
        reference::purgeClaims({kClaim});
    });
    ASSERT_FALSE(stored().onFile);
    SaidResponder r;
    ui::ResponderScope scope(r);
    w->cmdSave_Click();
    w->cmdPrint_Click();
    ASSERT_EQ(r.said.size(), 2);
    EXPECT_EQ(r.said[0], db::claimRemovedWords());
    EXPECT_EQ(r.said[1], db::claimRemovedWords() + QStringLiteral(" Form II was not printed."));
    EXPECT_FALSE(stored().onFile);
    EXPECT_TRUE(printed.empty());
}

// ---- Generated orders of two clerks' steps

// The property's access to the fixture (the commands run outside the test's body).
class TwoClerksOrders : public TwoClerks {
  public:
    db::ClaimStamp stampNow() { return stored(); }
    std::unique_ptr<entry::frmEntryACR> openAt(int clerk) {
        return at(clerk, [this] { return open(kClaim); });
    }
    template <class Step>
    void atClerk(int clerk, Step&& step) {
        at(clerk, std::forward<Step>(step));
    }
    QString footerStored() {
        const QString f = one("SELECT FooterRemarks FROM Medicare.tbMedFooterRemarks WHERE IDNum = '1001'");
        return f == QLatin1String("<none>") ? QString() : f;
    }
    QString admittingStored() {
        return one("SELECT ifnull(AdmittingDiagnosis, '') FROM Medicare.tbMedPatient WHERE IDNum = '1001'");
    }
    void TestBody() override {}
};

struct Model {
    std::array<bool, 2> open{};
};

struct Desk {
    TwoClerksOrders* fixture;
    std::array<std::unique_ptr<entry::frmEntryACR>, 2> window;
    std::array<db::ClaimStamp, 2> openedAt;
};

using Cmd = rc::state::Command<Model, Desk>;

struct Open : Cmd {
    int clerk = *rc::gen::inRange(0, 2);
    void checkPreconditions(const Model& m) const override { RC_PRE(!m.open[clerk]); }
    void apply(Model& m) const override { m.open[clerk] = true; }
    void run(const Model&, Desk& d) const override {
        d.openedAt[clerk] = d.fixture->stampNow();
        d.window[clerk] = d.fixture->openAt(clerk);
    }
    void show(std::ostream& os) const override { os << "Open(clerk " << clerk << ")"; }
};

// Typing into a box the window shows: the footer, the admitting diagnosis or a diagnosis row.
struct Type : Cmd {
    int clerk = *rc::gen::inRange(0, 2);
    int box = *rc::gen::inRange(0, 3);
    int word = *rc::gen::inRange(0, 4);
    void checkPreconditions(const Model& m) const override { RC_PRE(m.open[clerk]); }
    void apply(Model&) const override {}
    void run(const Model&, Desk& d) const override {
        static const std::array<const char*, 4> words = {"", "DENGUE", "O'NEIL'S NOTE", "ANEMIA"};
        const QString text = QLatin1String(words[static_cast<size_t>(word)]);
        entry::frmEntryACR& w = *d.window[clerk];
        if (box == 0)
            w.txtFooter->setText(text);
        else if (box == 1)
            w.txtAdmDx->setText(text);
        else
            w.geDx->setTextMatrix(3, 1, text);
    }
    void show(std::ostream& os) const override {
        os << "Type(clerk " << clerk << ", box " << box << ", word " << word << ")";
    }
};

struct Save : Cmd {
    int clerk = *rc::gen::inRange(0, 2);
    void checkPreconditions(const Model& m) const override { RC_PRE(m.open[clerk]); }
    void apply(Model& m) const override { m.open[clerk] = false; }
    void run(const Model&, Desk& d) const override {
        const db::ClaimStamp before = d.fixture->stampNow();
        const db::ClaimStamp& opened = d.openedAt[clerk];
        const bool raced = !same(before, opened);
        entry::frmEntryACR& w = *d.window[clerk];
        const QString footer = w.txtFooter->text().trimmed();
        const QString admitting = w.txtAdmDx->text().trimmed();
        SaidResponder r;
        {
            ui::ResponderScope scope(r);
            d.fixture->atClerk(clerk, [&] { w.cmdSave_Click(); });
        }
        const db::ClaimStamp after = d.fixture->stampNow();
        if (raced) {
            // Refused with words, nothing stored; the clerk closes the window.
            RC_ASSERT(!w.blnEntrySaved);
            RC_ASSERT(r.said.size() == 1);
            RC_ASSERT(r.said[0] ==
                      (opened.onFile && !before.onFile ? db::claimRemovedWords() : db::claimChangedWords()));
            RC_ASSERT(same(after, before));
        } else {
            // Nobody raced it: stored as the window holds it.
            RC_ASSERT(r.said.isEmpty());
            RC_ASSERT(w.blnEntrySaved);
            RC_ASSERT(d.fixture->footerStored() == footer);
            RC_ASSERT(d.fixture->admittingStored() == admitting);
        }
        d.window[clerk].reset();
    }
    void show(std::ostream& os) const override { os << "Save(clerk " << clerk << ")"; }
};

// Closing without saving stores nothing.
struct Close : Cmd {
    int clerk = *rc::gen::inRange(0, 2);
    void checkPreconditions(const Model& m) const override { RC_PRE(m.open[clerk]); }
    void apply(Model& m) const override { m.open[clerk] = false; }
    void run(const Model&, Desk& d) const override {
        const db::ClaimStamp before = d.fixture->stampNow();
        d.window[clerk].reset();
        RC_ASSERT(same(d.fixture->stampNow(), before));
    }
    void show(std::ostream& os) const override { os << "Close(clerk " << clerk << ")"; }
};

// A clerk records the day the insurer received the claim, in its own window opened and saved at
// once: a change of the claim the entry windows do not show.
struct TagReceipt : Cmd {
    int clerk = *rc::gen::inRange(0, 2);
    int day = *rc::gen::inRange(1, 28);
    void apply(Model&) const override {}
    void run(const Model&, Desk& d) const override {
        d.fixture->atClerk(clerk, [&] {
            auto& w = payments::followup::frmPHICReceived::instance();
            w.setIdNum(kClaim);
            w.show();
            w.dtReceived->setDate(QDate(2024, 4, day));
            SaidResponder r;
            ui::ResponderScope scope(r);
            w.cmdSave->click();
            w.close();
        });
    }
    void show(std::ostream& os) const override {
        os << "TagReceipt(clerk " << clerk << ", day " << day << ")";
    }
};

// A clerk marks the claim for purging and purges it (what the purging window does).
struct Purge : Cmd {
    int clerk = *rc::gen::inRange(0, 2);
    void apply(Model&) const override {}
    void run(const Model&, Desk& d) const override {
        d.fixture->atClerk(clerk, [] {
            reference::markForPurging(kClaim, QStringLiteral("1"), shared::employeeCode());
            reference::purgeClaims({kClaim});
        });
        RC_ASSERT(!d.fixture->stampNow().onFile);
    }
    void show(std::ostream& os) const override { os << "Purge(clerk " << clerk << ")"; }
};

}  // namespace

TEST(TwoClerksInEveryOrder, NoSaveWritesBackWhatTheOtherStoredAndAnUnracedSaveGoesThrough) {
    testsupport::checkProperty(25, 20, [] {
        TwoClerksOrders fixture;
        fixture.entered();
        Desk desk{&fixture, {}, {}};
        rc::state::check(Model{}, desk,
                         rc::state::gen::execOneOfWithArgs<Open, Type, Save, Close, TagReceipt, Purge>());
    });
}
