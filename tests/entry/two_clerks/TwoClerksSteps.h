#pragma once

// The steps of two clerks' generated orders: what the program holds (Model), what the test
// holds the claim to (Values, Desk), each step a clerk can take in the windows held open over
// the claim, and an order run from a new hospital (runOrder, runNamedOrder).

#include <QScopeGuard>
#include <tuple>

#include "TwoClerks.h"
#include "support/DistributedItems.h"
#include "support/HeldFile.h"

namespace two_clerks {

// How many of the steps took effect over all the sequences of a run (the figures of a run).
struct Figures {
    int sequences = 0, computed = 0, paid = 0, purged = 0, refiled = 0, refused = 0, saved = 0, receipts = 0,
        receiptsHeldThrough = 0, receiptsRefused = 0;
    int postsRefused = 0, postsThrough = 0, openingsRefused = 0, computationsHeldRefused = 0,
        computationsHeldThrough = 0;
    int allocationsOpened = 0, allocationsThrough = 0, allocationsRefused = 0, allocationsOverPackage = 0,
        form1Through = 0, form1Refused = 0, confinementsDeleted = 0, confinementDeletesRefused = 0;
    int returnsThrough = 0, returnsRefused = 0, vouchers = 0, vouchersRefused = 0, refunds = 0,
        refundsRefused = 0, slashingsThrough = 0, slashingsRefused = 0;
    int directOpened = 0, directThrough = 0, directRefused = 0, directUntouched = 0, outPatientOpened = 0,
        outPatientThrough = 0, outPatientRefused = 0;
    int recomputesThrough = 0, recomputesRefused = 0;
    // Windows opened while another program held the claim's file: not opened, or every save refused.
    int heldOpenings = 0, heldSavesRefused = 0;
    // How many times each kind of step ran.
    std::map<std::string, int> steps;
};
inline Figures figures;

struct Model {
    std::array<bool, 2> open{};
    std::array<bool, 2> computing{};  // the clerk holds the computation window open on the claim
    int paying = -1;  // the clerk with the payment entry open, if any (one window per program)
    std::array<bool, 2> allocating{};  // the clerk holds the manual allocation open
    std::array<bool, 2> form1{};       // the clerk holds the claim's Form 1 open
    std::array<bool, 2> receiving{};   // the clerk holds the receipt window open on the claim
    std::array<bool, 2> direct{};      // the clerk holds the direct filer open in the direct window
    std::array<bool, 2> outPatient{};  // the clerk holds the visit's out-patient computation open
    // At QEL the computation's look-up opens its "Manual" allocation; the allocation windows open
    // (each modal in its clerk's program) close in the opposite order.
    bool qel = false;
    bool slashing = false;  // the hospital slashes its bills: the computation offers "Slashing"
    std::vector<int> allocationOrder;
    // A race drawn whole: the steps still to come, each with its clerk (one clerk opens a window,
    // the other changes the claim, the first saves). It shapes only what is drawn next.
    std::vector<std::pair<int, int>> plan;
    // Each window a clerk opens from the main window is modal: while one is open he works in it
    // alone (the allocation he opens from his computation is the one window over another).
    bool free(int clerk) const {
        return !open[clerk] && !computing[clerk] && paying != clerk && !allocating[clerk] && !form1[clerk] &&
               !receiving[clerk] && !direct[clerk] && !outPatient[clerk];
    }
};

// How many changes the steps had stored by a moment: of the claim, and of its manual allocation
// (which the allocation window checks item by item).
struct Mark {
    int claim = 0, allocation = 0;
    bool operator==(const Mark&) const = default;
};

// What the claim holds, as the steps that went through stored it. The test never asks the tables
// whether a window was raced: a step that stored a change (a value typed over the one its window
// showed and saved, a payment posted, a computation saved first, a refiling, a receipt, a purge)
// counts it here, and a window opened before it is raced.
struct Values {
    bool onFile = true;
    QString footer, admitting, diagnosis3;
    int payments = 0;
    bool computed = false;
    std::map<QString, long long> allocation;
    std::map<int, QString> confinements;
    bool operator==(const Values&) const = default;
};

struct Desk;
using Cmd = rc::state::Command<Model, Desk>;

struct Desk {
    TwoClerksOrders* fixture = nullptr;
    // The sequence, run in order: a modal window (the allocation) runs the steps that come while
    // it is open from inside, as the clerk's program waits in it.
    const rc::state::Commands<Cmd>* commands = nullptr;
    size_t next = 0;
    Model model;
    // A step that failed inside a modal window, passed on once the window has closed.
    std::exception_ptr failed;
    void runUntil(const std::function<bool()>& done);
    Values values;
    Mark changes;
    // The receipts the steps recorded, the first filing's and the refiling's, and whether the
    // claim was refiled.
    std::optional<QDate> firstReceipt, refiledReceipt;
    bool refiled = false;
    std::array<std::unique_ptr<entry::EntryWindow>, 2> window;
    std::array<Mark, 2> openedAt;
    std::array<bool, 2> openedRemoved{};  // opened on a claim another clerk had removed
    Mark payOpenedAt;
    bool payOpenedRemoved = false;
    std::array<Mark, 2> computationOpenedAt;
    std::array<bool, 2> computationOpened{};
    // The manual allocation: whether it opened, the claim's changes when it last opened or stored,
    // and each item's allocation as it last read or stored it (in centavos).
    std::array<bool, 2> allocationOpened{};
    std::array<bool, 2> allocationClosed{};
    std::array<long long, 2> allocatable{};  // the package amount the computation handed it, in centavos
    std::array<int, 2> allocationStamp{};
    std::array<std::map<QString, long long>, 2> allocationRead;
    // The claim's allocation rows as each clerk's window showed them (as it opened, with what its own
    // saves stored over them): what its Recompute may delete.
    std::array<QString, 2> allocationShownRows;
    // Form 1: the window, the changes when it opened, the member's confinements as it loaded them.
    std::array<std::unique_ptr<directfiling::frmForm1Entry>, 2> form1;
    std::array<Mark, 2> form1Stamp;
    std::array<std::map<int, QString>, 2> form1Read;
    // The Form 1 window opened while another program held the claim's file: it read nothing of it.
    std::array<bool, 2> form1Unread{};
    // The receipt window: the changes when it opened, whether the claim was removed then, whether
    // it shows the refiling's box, and the day picked.
    std::array<Mark, 2> receiptOpenedAt;
    std::array<bool, 2> receiptOpenedRemoved{};
    std::array<bool, 2> receiptOpened{};
    std::array<bool, 2> receiptRefiledBox{};
    std::array<QDate, 2> receiptPicked;
    // Whether a clerk's purge took the claim off the file (the steps bring it back no more).
    bool purged = false;
    // Whether a clerk tagged the claim returned to the hospital (the purging window lists a claim
    // returned and not paid).
    bool returned = false;
    bool removed() const { return purged; }
    void changed() {
        ++changes.claim;
        claimAt.push_back(heldNow());
    }
    // The claim's rows (its allocation apart) after each change the steps stored, from the start.
    std::vector<QString> claimAt;
    QString heldNow() const {
        const Held h = fixture->stampNow(false);
        return QString::number(h.onFile) + h.values;
    }
    // How the claim stands for a window opened at `m`: unchanged, or changed since. A claim changed
    // and put back (a slashing cut and restored, a voucher's receipt typed over and back) holds
    // again just what the window loaded, and the window's save writes back nothing of another
    // clerk's: it is unchanged for that window, and its save goes through.
    enum class Since { Unchanged, Changed };
    Since since(const Mark& m) const {
        if (m == changes) return Since::Unchanged;
        if (m.allocation != changes.allocation) return Since::Changed;
        return claimAt.at(static_cast<size_t>(m.claim)) == claimAt.at(static_cast<size_t>(changes.claim))
                   ? Since::Unchanged
                   : Since::Changed;
    }

    // Another claim of the hospital a window holds open: what it holds as the steps that went
    // through stored it, how many changes they stored, and each clerk's window on it.
    struct Side {
        QString id;
        Held held;
        int changes = 0;
        std::array<int, 2> openedAt{};
        std::array<bool, 2> opened{};
        // What the clerk typed in this opening, and the entries the claim holds as stored.
        std::array<bool, 2> typed{};
        QString admitting, diagnosis3;
        bool computed = false;
    };
    Side direct, outPatient;
    // The direct windows open, each by its opening: a window opened from the main window is modal
    // and runs the steps that follow inside it until it is closed.
    std::array<directfiling::frmDirect*, 2> directWindow{};
    std::array<int, 2> directOpening{};
    std::set<int> directClosed;
    int openings = 0;
};

// What the claim holds now, read from its tables.
inline Values storedValues(TwoClerksOrders& f) {
    Values v;
    v.onFile = f.one(
                   "SELECT (SELECT count(*) FROM Medicare.tbMedPatient WHERE IDNum = '1001') + "
                   "(SELECT count(*) FROM Medicare.tbMedActual WHERE IDNum = '1001')") != "0";
    v.confinements = f.confinements();
    if (!v.onFile) return v;
    v.footer = f.footerStored();
    v.admitting = f.admittingStored();
    v.diagnosis3 = f.one(
        "SELECT ifnull(max(Diagnosis), '') FROM Medicare.tbMedDiagnosis WHERE IDNum = '1001' "
        "AND DiagID = '3'");
    v.payments = f.payments().toInt();
    v.computed = f.one("SELECT count(*) FROM Medicare.tbMedActual WHERE IDNum = '1001'") != "0";
    v.allocation = f.allocations();
    return v;
}

inline std::string describe(const Values& v) {
    std::ostringstream os;
    os << "onFile " << v.onFile << ", footer '" << v.footer.toStdString() << "', admitting '"
       << v.admitting.toStdString() << "', row 3 '" << v.diagnosis3.toStdString() << "', payments "
       << v.payments << ", computed " << v.computed << ", allocation";
    for (const auto& [code, cents] : v.allocation) os << ' ' << code.toStdString() << '=' << cents;
    os << ", confinements";
    for (const auto& [n, text] : v.confinements) os << ' ' << n << '=' << text.toStdString();
    return os.str();
}

// After every step: the claim holds what the steps that went through stored, so no save put back
// a value another clerk stored. A removed claim holds nothing the steps look at.
inline void holdsWhatWasStored(Desk& d) {
    Values now = storedValues(*d.fixture);
    Values expected = d.values;
    if (!expected.onFile) expected = Values{false, {}, {}, {}, 0, false, {}, expected.confinements};
    if (!(now == expected)) {
        RC_FAIL("the claim holds " + describe(now) + "; the steps stored " + describe(expected));
    }
}

// How a step that may store ended, its rows read before and after it: untouched (nothing to
// press, nothing to act on) or refused, nothing moved; through, whether it moved them (a change).
// A refusal or a save through counts in `tally`, where the step keeps one.
enum class Ended { Untouched, Refused, Through };
inline bool moved(Ended how, const Held& before, const Held& after, int* tally = nullptr) {
    if (tally) ++*tally;
    if (how == Ended::Through) return !same(after, before);
    RC_ASSERT(same(after, before));
    return false;
}

// The same for a step on the claim: rows a save through moved are a change under every other
// window open on it.
inline void ended(Desk& d, Ended how, const Held& before, const Held& after, int* tally = nullptr) {
    if (moved(how, before, after, tally)) d.changed();
}

inline void sideClaimsHold(Desk& d);
inline void statementFollowsThePostedSlashing(Desk& d);

inline void Desk::runUntil(const std::function<bool()>& done) {
    while (!failed && !done() && commands && next < commands->size()) {
        const std::shared_ptr<const Cmd>& step = (*commands)[next++];
        const Model before = model;
        step->checkPreconditions(before);
        step->apply(model);
        std::ostringstream name;
        step->show(name);
        ++figures.steps[name.str().substr(0, name.str().find('('))];
        try {
            step->run(before, *this);
            if (!failed) {
                sideClaimsHold(*this);
                statementFollowsThePostedSlashing(*this);
            }
        } catch (...) {
            failed = std::current_exception();
        }
    }
}

struct Open : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    int generation = pick(rc::gen::inRange(0, 3));
    void checkPreconditions(const Model& m) const override { RC_PRE(m.free(clerk)); }
    void apply(Model& m) const override { m.open[clerk] = true; }
    void run(const Model&, Desk& d) const override {
        d.openedAt[clerk] = d.changes;
        d.openedRemoved[clerk] = d.removed();
        SaidResponder r;
        {
            ui::ResponderScope scope(r);
            d.window[clerk] = d.fixture->openAt(clerk, generation);
        }
        // A claim removed before the window opened is said to be removed, not taken as new.
        if (d.openedRemoved[clerk]) {
            RC_ASSERT(r.said == QStringList{db::claimRemovedWords(QStringLiteral("it was not opened."))});
            ++figures.openingsRefused;
        } else {
            RC_ASSERT(r.said.isEmpty());
            // It shows what the steps stored.
            const entry::EntryWindow& w = *d.window[clerk];
            RC_ASSERT(w.txtFooter->text().trimmed() == d.values.footer);
            RC_ASSERT(w.txtAdmDx->text().trimmed() == d.values.admitting);
            RC_ASSERT(w.geDx->TextMatrix(3, 1).trimmed() == d.values.diagnosis3);
        }
    }
    void show(std::ostream& os) const override {
        os << "Open(clerk " << clerk << ", generation " << generation << ")";
    }
};

// Typing into a box the window shows: the footer, the admitting diagnosis or a diagnosis row.
struct Type : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    int box = pick(rc::gen::inRange(0, 3));
    int word = pick(rc::gen::inRange(0, 4));
    void checkPreconditions(const Model& m) const override { RC_PRE(m.open[clerk]); }
    void apply(Model&) const override {}
    void run(const Model&, Desk& d) const override {
        static const std::array<const char*, 4> words = {"", "DENGUE", "O'NEIL'S NOTE", "ANEMIA"};
        // The admitting diagnosis is retyped, not cleared: what a cleared one shows again is the
        // entry's own rule, held by its own tests.
        const QString text =
            box == 1 && word == 0 ? QStringLiteral("FEVER") : QLatin1String(words[static_cast<size_t>(word)]);
        entry::EntryWindow& w = *d.window[clerk];
        if (box == 0)
            typeOver(*w.txtFooter, text);
        else if (box == 1)
            typeOver(*w.txtAdmDx, text);
        else
            typeIntoCell(*w.geDx, 3, 1, text);
        holdsWhatWasStored(d);
    }
    void show(std::ostream& os) const override {
        os << "Type(clerk " << clerk << ", box " << box << ", word " << word << ")";
    }
};

struct Save : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    void checkPreconditions(const Model& m) const override { RC_PRE(m.open[clerk]); }
    void apply(Model& m) const override { m.open[clerk] = false; }
    void run(const Model&, Desk& d) const override {
        const Held before = d.fixture->stampNow();
        const bool removedAtOpening = d.openedRemoved[clerk];
        const Desk::Since since = d.since(d.openedAt[clerk]);
        const bool raced = since == Desk::Since::Changed || removedAtOpening;
        entry::EntryWindow& w = *d.window[clerk];
        const QString footer = w.txtFooter->text().trimmed();
        const QString admitting = w.txtAdmDx->text().trimmed();
        const QString diagnosis3 = w.geDx->TextMatrix(3, 1).trimmed();
        SaidResponder r;
        {
            ui::ResponderScope scope(r);
            d.fixture->atClerk(clerk, [&] {
                RC_ASSERT(w.cmdSave->isEnabled());
                w.cmdSave->click();
            });
        }
        const Held after = d.fixture->stampNow();
        if (raced) {
            // Refused with words, nothing stored; the clerk closes the window.
            RC_ASSERT(!w.blnEntrySaved);
            RC_ASSERT(r.said.size() == 1);
            RC_ASSERT(r.said[0] == (d.removed() ? db::claimRemovedWords() : db::claimChangedWords()));
            ended(d, Ended::Refused, before, after, &figures.refused);
        } else {
            // Nobody raced it: stored as the window holds it, a change where it holds other values.
            RC_ASSERT(r.said.isEmpty());
            RC_ASSERT(w.blnEntrySaved);
            Values& v = d.values;
            if (v.footer != footer || v.admitting != admitting || v.diagnosis3 != diagnosis3) d.changed();
            v.footer = footer;
            v.admitting = admitting;
            v.diagnosis3 = diagnosis3;
            ++figures.saved;
        }
        d.window[clerk].reset();
        holdsWhatWasStored(d);
    }
    void show(std::ostream& os) const override { os << "Save(clerk " << clerk << ")"; }
};

// Closing without saving stores nothing.
struct Close : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    void checkPreconditions(const Model& m) const override { RC_PRE(m.open[clerk]); }
    void apply(Model& m) const override { m.open[clerk] = false; }
    void run(const Model&, Desk& d) const override {
        const Held before = d.fixture->stampNow();
        d.window[clerk].reset();
        ended(d, Ended::Untouched, before, d.fixture->stampNow());
        holdsWhatWasStored(d);
    }
    void show(std::ostream& os) const override { os << "Close(clerk " << clerk << ")"; }
};

// An unraced receipt save: the first filing's receipt (in April, before today) is stored, a change
// where the claim held another day or none; a refiling's is refused with words, since the claim
// was refiled today, after the day picked, and so is a first filing's never transmitted (the
// insurer receives only what was sent). Whether it was stored.
inline bool receiptStored(Desk& d, bool refiledBox, const QDate& picked, const QStringList& said) {
    if (refiledBox) {
        RC_ASSERT(said.size() == 1 && said[0].contains(QStringLiteral("is before the claim was refiled")));
        return false;
    }
    if (d.fixture->one(QStringLiteral("SELECT ifnull(TransDate, '') FROM Medicare.tbMedPatient WHERE IDNum = '1001'"))
            .isEmpty()) {
        RC_ASSERT(said.size() == 1 && said[0].contains(QStringLiteral("was not transmitted")));
        return false;
    }
    RC_ASSERT(said.isEmpty());
    if (d.firstReceipt != picked) d.changed();
    d.firstReceipt = picked;
    return true;
}

// A clerk records the day the insurer received the claim, in its own window opened and saved at
// once: a change of the claim the entry windows do not show.
struct TagReceipt : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    int day = pick(rc::gen::inRange(1, 28));
    void checkPreconditions(const Model& m) const override { RC_PRE(m.free(clerk)); }
    void apply(Model&) const override {}
    void run(const Model&, Desk& d) const override {
        const QDate picked(2024, 4, day);
        const Held before = d.fixture->stampNow();
        bool refiledBox = false;
        InsideResponder r;
        r.inside = [&](QDialog&) {
            auto& w = payments::followup::frmPHICReceived::instance();
            // A refiled claim's receipt is the refiling's, in its own box.
            refiledBox = w.dtRefiledReceived->isVisible();
            testing_support::pickDate(*(refiledBox ? w.dtRefiledReceived : w.dtReceived), picked);
            w.cmdSave->click();
            w.close();
        };
        bool listed = false;
        {
            ui::ResponderScope scope(r);
            listed = d.fixture->receiptFromTheMenu(clerk);
        }
        // The list shows a claim on file, and no other.
        RC_ASSERT(listed == !d.removed());
        if (!listed) {
            ended(d, Ended::Untouched, before, d.fixture->stampNow());
            holdsWhatWasStored(d);
            return;
        }
        RC_ASSERT(refiledBox == d.refiled);
        if (receiptStored(d, refiledBox, picked, r.said)) ++figures.receipts;
        holdsWhatWasStored(d);
    }
    void show(std::ostream& os) const override {
        os << "TagReceipt(clerk " << clerk << ", day " << day << ")";
    }
};

// Leaves each window it is shown up when the menu returns, as the clerk's program waits in it
// (nothing of the menu's runs after it): the steps that follow come while it is open.
class HoldsItOpen : public SaidResponder {
  public:
    int showModal(QDialog& dialog) override {
        last = dialog.metaObject();
        dialog.setResult(QDialog::Rejected);
        dialog.show();
        QApplication::processEvents();
        return QDialog::Rejected;
    }
    // Whether the last window shown was of this kind.
    bool shown(const QMetaObject& kind) const { return last && last->inherits(&kind); }

  private:
    const QMetaObject* last = nullptr;
};

// The receipt window as a raced window: a clerk opens it on the claim and picks the day in the box
// it shows; other steps may come before he saves.
struct OpenReceipt : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    int day = pick(rc::gen::inRange(1, 28));
    void checkPreconditions(const Model& m) const override { RC_PRE(m.free(clerk)); }
    void apply(Model& m) const override { m.receiving[clerk] = true; }
    void run(const Model&, Desk& d) const override {
        const Held before = d.fixture->stampNow();
        d.receiptOpenedAt[clerk] = d.changes;
        d.receiptOpenedRemoved[clerk] = d.removed();
        d.receiptPicked[clerk] = QDate(2024, 4, day);
        HoldsItOpen r;
        {
            ui::ResponderScope scope(r);
            d.receiptOpened[clerk] = d.fixture->receiptFromTheMenu(clerk);
        }
        RC_ASSERT(d.receiptOpened[clerk] == !d.receiptOpenedRemoved[clerk]);
        if (d.receiptOpened[clerk])
            d.fixture->atClerk(clerk, [&] {
                auto& w = payments::followup::frmPHICReceived::instance();
                RC_ASSERT(w.isVisible());
                d.receiptRefiledBox[clerk] = w.dtRefiledReceived->isVisible();
                testing_support::pickDate(*(d.receiptRefiledBox[clerk] ? w.dtRefiledReceived : w.dtReceived),
                                          d.receiptPicked[clerk]);
            });
        RC_ASSERT(r.said.isEmpty());
        ended(d, Ended::Untouched, before, d.fixture->stampNow());
        holdsWhatWasStored(d);
    }
    void show(std::ostream& os) const override {
        os << "OpenReceipt(clerk " << clerk << ", day " << day << ")";
    }
};

// The clerk with the receipt window open presses Save and closes it: refused with words, storing
// nothing, where the claim was changed or removed since the window opened; stored otherwise.
struct SaveReceipt : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    void checkPreconditions(const Model& m) const override { RC_PRE(m.receiving[clerk]); }
    void apply(Model& m) const override { m.receiving[clerk] = false; }
    void run(const Model&, Desk& d) const override {
        if (!d.receiptOpened[clerk]) return;
        const Held before = d.fixture->stampNow();
        const Desk::Since since = d.since(d.receiptOpenedAt[clerk]);
        const bool raced = since == Desk::Since::Changed || d.receiptOpenedRemoved[clerk];
        SaidResponder r;
        d.fixture->atClerk(clerk, [&] {
            ui::ResponderScope scope(r);
            auto& w = payments::followup::frmPHICReceived::instance();
            w.cmdSave->click();
            w.close();
        });
        if (raced) {
            // A refiling since it opened is named as such.
            RC_ASSERT(saidChangedOrRemoved(r.said) || r.said.contains(db::refiledSinceShownWords()));
            ended(d, Ended::Refused, before, d.fixture->stampNow(), &figures.receiptsRefused);
        } else if (receiptStored(d, d.receiptRefiledBox[clerk], d.receiptPicked[clerk], r.said)) {
            ++figures.receiptsHeldThrough;
        } else {
            ended(d, Ended::Untouched, before, d.fixture->stampNow());
        }
        holdsWhatWasStored(d);
    }
    void show(std::ostream& os) const override { os << "SaveReceipt(clerk " << clerk << ")"; }
};

// A clerk tags the claim returned to the hospital in the return window, or updates its return:
// types the remark over and presses "&Save" ("&Update" once it is returned). Opened and saved at
// once, nobody raced it: stored as typed. A claim another clerk removed takes no tag, nor one never
// transmitted.
struct Return : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    int word = pick(rc::gen::inRange(0, 2));
    void checkPreconditions(const Model& m) const override { RC_PRE(m.free(clerk)); }
    void apply(Model&) const override {}
    void run(const Model&, Desk& d) const override {
        static const std::array<const char*, 2> words = {"NO SIGNATURE", "MISSING O'NEIL'S MDR"};
        const QString typed = QLatin1String(words[static_cast<size_t>(word)]);
        const Held before = d.fixture->stampNow();
        InsideResponder r;
        d.fixture->atClerk(clerk, [&] {
            ui::ResponderScope scope(r);
            auto& w = payments::followup::frmDeferredClaims::instance();
            w.setIdNum(kClaim);
            r.inside = [&](QDialog&) {
                RC_ASSERT(w.cmdSave->text() ==
                          QLatin1String(d.returned && !d.removed() ? "&Update" : "&Save"));
                typeOver(*w.txtRemarks, typed);
                w.cmdSave->click();
            };
            ui::showModal(w);
        });
        const Held after = d.fixture->stampNow();
        if (d.removed()) {
            RC_ASSERT(saidChangedOrRemoved(r.said));
            ended(d, Ended::Refused, before, after, &figures.returnsRefused);
        } else if (d.fixture->one("SELECT ifnull(TransDate, '') FROM Medicare.tbMedPatient WHERE IDNum = '1001'")
                       .isEmpty()) {
            // The insurer returns only what was transmitted: refused with words, nothing stored.
            RC_ASSERT(r.said.size() == 1 && r.said.at(0).contains(QLatin1String("was not transmitted")));
            ended(d, Ended::Refused, before, after, &figures.returnsRefused);
        } else {
            RC_ASSERT(r.said.isEmpty());
            RC_ASSERT(d.fixture->one("SELECT RTHRemarks FROM Medicare.tbMedPatient WHERE IDNum = '1001'") ==
                      typed);
            d.returned = true;
            ended(d, Ended::Through, before, after, &figures.returnsThrough);
        }
        holdsWhatWasStored(d);
    }
    void show(std::ostream& os) const override { os << "Return(clerk " << clerk << ", word " << word << ")"; }
};

// A clerk records a refund of the claim in the payment list's refund panel: activates it, ticks
// "Refunded", types the voucher and the amount and saves. Opened and saved at once, nobody raced
// it: stored as typed, or refused with words for what the clerk typed (a refund above what the
// insurer paid over the claim), never as a change by another clerk; refused, nothing is stored.
struct Refund : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    int amount = pick(rc::gen::element(1, 50));
    void checkPreconditions(const Model& m) const override { RC_PRE(m.paying < 0 && m.free(clerk)); }
    void apply(Model&) const override {}
    void run(const Model&, Desk& d) const override {
        const QString typed = QString::number(amount) + QStringLiteral(".00");
        const Held before = d.fixture->stampNow();
        InsideResponder r;
        bool pressed = false;
        d.fixture->atClerk(clerk, [&] {
            ui::ResponderScope scope(r);
            auto& w = payments::frmPaymentList::instance();
            w.setIdNum(kClaim);
            r.inside = [&](QDialog&) {
                if (!w.cmdActivate->isEnabled()) return;
                w.cmdActivate->click();
                if (!w.chkRefund->isChecked()) w.chkRefund->click();
                if (!w.txtRefund->isEnabled()) return;
                typeOver(*w.txtVoucherNum, QStringLiteral("PCV-1"));
                typeOver(*w.txtRefund, typed);
                pressed = w.cmdSaveRefunded->isEnabled();
                if (pressed) w.cmdSaveRefunded->click();
            };
            ui::showModal(w);
        });
        const Held after = d.fixture->stampNow();
        if (d.removed()) {
            ended(d, Ended::Untouched, before, after);
        } else {
            RC_ASSERT(!saidChangedOrRemoved(r.said));
            if (!pressed || !r.said.isEmpty()) {
                ended(d, Ended::Refused, before, after, &figures.refundsRefused);
            } else {
                RC_ASSERT(
                    d.fixture->one("SELECT printf('%.2f', TotalRefunded) FROM Medicare.tbMedPatient WHERE "
                                   "IDNum = '1001'") == typed);
                ended(d, Ended::Through, before, after, &figures.refunds);
            }
        }
        holdsWhatWasStored(d);
    }
    void show(std::ostream& os) const override { os << "Refund(clerk " << clerk << ", " << amount << ")"; }
};

// A clerk issues the claim's petty cash voucher: chooses the claim by its number, types the OR and
// the day of payment and saves. A claim another clerk removed is not found, and nothing is stored.
struct PettyCash : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    int receipt = pick(rc::gen::inRange(0, 2));
    void checkPreconditions(const Model& m) const override { RC_PRE(m.free(clerk)); }
    void apply(Model&) const override {}
    void run(const Model&, Desk& d) const override {
        const QString typed = receipt == 0 ? QStringLiteral("OR77") : QStringLiteral("OR78");
        const QString voucher = QStringLiteral(
            "SELECT ifnull(group_concat(ORNumber, ' '), '') FROM Medicare.tbMedPettyCash WHERE IDNum = "
            "'1001'");
        const QString voucherBefore = d.fixture->one(voucher);
        const Held before = d.fixture->stampNow();
        InsideResponder r;
        d.fixture->atClerk(clerk, [&] {
            ui::ResponderScope scope(r);
            auto& w = payments::followup::frmPettyCash::instance();
            r.inside = [&](QDialog&) {
                typeVoucher(w, typed, QStringLiteral("05022024"));
                w.cmdSave->click();
                w.cmdClose->click();
            };
            ui::showModal(w);
        });
        const Held after = d.fixture->stampNow();
        if (d.removed()) {
            RC_ASSERT(d.fixture->one(voucher) == voucherBefore);
            ended(d, Ended::Refused, before, after, &figures.vouchersRefused);
        } else {
            RC_ASSERT(r.said.isEmpty());
            RC_ASSERT(d.fixture->one(voucher) == typed);
            // The voucher is the claim's: a new one is a change under every other window open on it.
            ended(d, Ended::Through, before, after, &figures.vouchers);
        }
        holdsWhatWasStored(d);
    }
    void show(std::ostream& os) const override {
        os << "PettyCash(clerk " << clerk << ", receipt " << receipt << ")";
    }
};

// A clerk computes the claim in its computation window: picks the case rate its list shows and
// saves. A claim another clerk purged (his list, read before, still shows the admission) is not
// opened and nothing is stored.
struct Compute : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    bool byLookUp = *rc::gen::arbitrary<bool>();
    void checkPreconditions(const Model& m) const override { RC_PRE(m.free(clerk)); }
    void apply(Model&) const override {}
    void run(const Model&, Desk& d) const override {
        const Held before = d.fixture->stampNow();
        bool pressed = false, saved = false;
        LookUpClerk r;
        d.fixture->atClerk(clerk, [&] {
            ui::ResponderScope scope(r);
            auto& w = computation::frmMedComputationACR::instance();
            w.setIdNum(kClaim);
            if (!w.Open()) return;
            w.show();
            takeTheCaseRate(w, byLookUp);
            std::tie(pressed, saved) = saveAndLeave(w);
        });
        if (d.removed()) {
            RC_ASSERT(!pressed);
            ended(d, Ended::Untouched, before, d.fixture->stampNow());
        }
        // Opened and saved at once: nobody raced it. Its first save computes the claim; a later one
        // stores a change only where it stored other figures (a window may show a figure it did
        // not show at its opening and store what was stored).
        if (!d.removed()) RC_ASSERT(!saidChangedOrRemoved(r.said));
        if (saved) {
            const bool storedNew = !same(d.fixture->stampNow(), before);
            RC_ASSERT(d.values.computed || storedNew);
            d.values.computed = true;
            if (storedNew) {
                d.changed();
                ++figures.computed;
            }
        }
        holdsWhatWasStored(d);
    }
    void show(std::ostream& os) const override {
        os << "Compute(clerk " << clerk << (byLookUp ? ", by the look-up)" : ")");
    }
};

// The computation window as a raced window: a clerk opens it on the claim and picks the case rate
// its list shows; other steps may come before he saves. A claim another clerk removed is not
// opened.
struct OpenComputation : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    bool byLookUp = *rc::gen::arbitrary<bool>();
    // Where the hospital slashes, the clerk may slash first: the case rate is picked later.
    bool slashFirst = *rc::gen::arbitrary<bool>();
    // Another program holds the Medicare file past the wait as the window opens, and lets go once
    // the window has said so.
    bool held = *rc::gen::weightedElement<bool>({{5, false}, {1, true}});
    void checkPreconditions(const Model& m) const override { RC_PRE(m.free(clerk)); }
    void apply(Model& m) const override { m.computing[clerk] = true; }
    void run(const Model& m, Desk& d) const override {
        const Held before = d.fixture->stampNow();
        d.computationOpenedAt[clerk] = d.changes;
        const bool removed = d.removed();
        LookUpClerk r;
        testing_support::HeldFile file;
        d.fixture->atClerk(clerk, [&] {
            if (held) {
                RC_ASSERT(file.take(d.fixture->folder(), shared::app().db()));
                r.onSaid = [&file] { file.letGo(); };
            }
            ui::ResponderScope scope(r);
            auto& w = computation::frmMedComputationACR::instance();
            w.setIdNum(kClaim);
            d.computationOpened[clerk] = w.Open();
            if (!d.computationOpened[clerk]) return;
            w.show();
            if (m.slashing && slashFirst) return;
            takeTheCaseRate(w, byLookUp);
        });
        file.letGo();
        // Opening stores nothing; a removed claim is said to be removed and not opened, and one
        // whose file another program held is said to be unread and not opened either.
        ended(d, Ended::Untouched, before, d.fixture->stampNow());
        if (held) {
            RC_ASSERT(!d.computationOpened[clerk]);
            RC_ASSERT(!r.said.isEmpty());
            ++figures.heldOpenings;
        } else {
            RC_ASSERT(d.computationOpened[clerk] == !removed);
        }
        holdsWhatWasStored(d);
    }
    void show(std::ostream& os) const override {
        os << "OpenComputation(clerk " << clerk << (byLookUp ? ", by the look-up" : "")
           << (slashFirst ? ", slashing first" : "") << (held ? ", the file held)" : ")");
    }
};

// The clerk with the computation open saves it, where Save is enabled, and closes it: refused with
// words, storing nothing, when the claim was changed or removed since the window opened; nothing
// said otherwise.
struct SaveComputation : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    // The allocation it opened is modal: the computation waits for it.
    void checkPreconditions(const Model& m) const override {
        RC_PRE(m.computing[clerk] && !m.allocating[clerk]);
    }
    void apply(Model& m) const override { m.computing[clerk] = false; }
    void run(const Model&, Desk& d) const override {
        const Held before = d.fixture->stampNow();
        const Desk::Since since = d.since(d.computationOpenedAt[clerk]);
        const bool raced = since == Desk::Since::Changed;
        SaidResponder r;
        bool pressed = false, saved = false;
        d.fixture->atClerk(clerk, [&] {
            ui::ResponderScope scope(r);
            auto& w = computation::frmMedComputationACR::instance();
            if (!d.computationOpened[clerk]) return;
            std::tie(pressed, saved) = saveAndLeave(w);
        });
        const bool refusedWithWords = saidChangedOrRemoved(r.said);
        const Held after = d.fixture->stampNow();
        if (!pressed) {
            ended(d, Ended::Untouched, before, after);
        } else if (raced) {
            RC_ASSERT(refusedWithWords);
            ended(d, Ended::Refused, before, after, &figures.computationsHeldRefused);
        } else {
            RC_ASSERT(!refusedWithWords);
            // A save that leaves the claim as it was is no change; it goes through all the same.
            if (saved) {
                RC_ASSERT(d.values.computed || !same(after, before));
                d.values.computed = true;
                ended(d, Ended::Through, before, after);
            }
            ++figures.computationsHeldThrough;
        }
        holdsWhatWasStored(d);
    }
    void show(std::ostream& os) const override { os << "SaveComputation(clerk " << clerk << ")"; }
};

// The clerk with the computation open presses "Slashing", cuts or restores the claim's first item in
// the slashing window and confirms it. Refused with words, storing nothing, where the claim was
// changed or removed since the computation opened; stored otherwise, and the computation goes on
// from its own slashing.
struct Slash : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    void checkPreconditions(const Model& m) const override {
        RC_PRE(m.slashing && m.computing[clerk] && !m.allocating[clerk]);
    }
    void apply(Model&) const override {}
    void run(const Model&, Desk& d) const override {
        if (!d.computationOpened[clerk]) return;
        const Held before = d.fixture->stampNow();
        const Desk::Since since = d.since(d.computationOpenedAt[clerk]);
        const bool raced = since == Desk::Since::Changed;
        SlashingClerk r;
        bool pressed = false;
        d.fixture->atClerk(clerk, [&] {
            ui::ResponderScope scope(r);
            auto& w = computation::frmMedComputationACR::instance();
            pressed = w.cmdSlashing->isVisible() && w.cmdSlashing->isEnabled();
            if (pressed) w.cmdSlashing->click();
        });
        const Held after = d.fixture->stampNow();
        if (!pressed) {
            ended(d, Ended::Untouched, before, after);
        } else if (raced) {
            // Refused with words: the claim changed, or its items were posted by the other clerk
            // since and the slashing window opens for viewing only.
            RC_ASSERT(saidChangedOrRemoved(r.said) || saidViewingOnly(r.said));
            ended(d, Ended::Refused, before, after, &figures.slashingsRefused);
        } else {
            RC_ASSERT(!saidChangedOrRemoved(r.said));
            if (moved(Ended::Through, before, after, &figures.slashingsThrough)) {
                d.changed();
                d.computationOpenedAt[clerk] = d.changes;
            }
        }
        holdsWhatWasStored(d);
    }
    void show(std::ostream& os) const override { os << "Slash(clerk " << clerk << ")"; }
};

// A clerk posts a payment of the claim in the payment entry, as the payment list opens it: types
// the receipt and a room and board share and saves. A claim not on file takes no payment.
struct Pay : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    void checkPreconditions(const Model& m) const override { RC_PRE(m.paying < 0 && m.free(clerk)); }
    void apply(Model&) const override {}
    void run(const Model&, Desk& d) const override {
        d.fixture->pay(clerk);
        // Posted at once, a change of the claim; a claim not on file takes none.
        if (!d.removed()) {
            ++d.values.payments;
            d.changed();
            ++figures.paid;
        }
        holdsWhatWasStored(d);
    }
    void show(std::ostream& os) const override { os << "Pay(clerk " << clerk << ")"; }
};

// The payment entry as a raced window: a clerk opens it on the claim, as the payment list opens
// it, and types the receipt; other steps may come before he types a share and posts.
struct OpenPayment : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    void checkPreconditions(const Model& m) const override { RC_PRE(m.paying < 0 && m.free(clerk)); }
    void apply(Model& m) const override { m.paying = clerk; }
    void run(const Model&, Desk& d) const override {
        d.payOpenedAt = d.changes;
        d.payOpenedRemoved = d.removed();
        d.fixture->atClerk(clerk, [&] {
            SaidResponder r;
            ui::ResponderScope scope(r);
            payments::frmPayment::instance().hide();
            auto& w = paymentEntryOnTheClaim();
            w.show();
            typeEnter(w.txtPayment, QStringLiteral("OR100"));
        });
    }
    void show(std::ostream& os) const override { os << "OpenPayment(clerk " << clerk << ")"; }
};

// The clerk with the payment entry open types a room and board share and posts: refused with
// words, storing nothing, when the claim was changed or removed since the window opened; posted
// otherwise.
struct PostPayment : Cmd {
    void checkPreconditions(const Model& m) const override { RC_PRE(m.paying >= 0); }
    void apply(Model& m) const override { m.paying = -1; }
    void run(const Model& m, Desk& d) const override {
        const Held before = d.fixture->stampNow();
        const QString postedBefore = d.fixture->payments();
        SaidResponder r;
        d.fixture->atClerk(m.paying, [&] {
            ui::ResponderScope scope(r);
            auto& w = payments::frmPayment::instance();
            typeEnter(w.txtRoomBoard, QStringLiteral("100.00"));
            if (w.cmdSave->isEnabled()) w.cmdSave->click();
            w.hide();
        });
        const bool refusedWithWords = saidChangedOrRemoved(r.said);
        if (d.payOpenedRemoved) {
            // Opened on a claim not on file: nothing to post onto.
            RC_ASSERT(d.fixture->payments() == postedBefore);
        } else if (d.since(d.payOpenedAt) == Desk::Since::Changed) {
            RC_ASSERT(refusedWithWords);
            RC_ASSERT(d.fixture->payments() == postedBefore);
            ended(d, Ended::Refused, before, d.fixture->stampNow(), &figures.postsRefused);
        } else {
            RC_ASSERT(!refusedWithWords);
            ++d.values.payments;
            d.changed();
            ++figures.postsThrough;
        }
        holdsWhatWasStored(d);
    }
    void show(std::ostream& os) const override { os << "PostPayment"; }
};

// A clerk purges the claim from the purging window: finds it in the list of a category (a claim
// paid, or returned unpaid), marks it and deletes it. A claim no list shows is left as it is.
struct Purge : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    void checkPreconditions(const Model& m) const override { RC_PRE(m.free(clerk)); }
    void apply(Model&) const override {}
    void run(const Model&, Desk& d) const override {
        bool deleted = false;
        d.fixture->atClerk(clerk, [&] {
            SaidResponder r;
            ui::ResponderScope scope(r);
            deleted = testing_support::purgeInPurgingWindow(kClaim);
        });
        // The purging window lists a claim paid, or returned unpaid.
        if (deleted) RC_ASSERT(!d.removed() && (d.values.payments > 0 || d.returned));
        if (deleted) {
            d.purged = true;
            d.values.onFile = false;
            // The purge takes the claim's allocation with it.
            d.values.allocation.clear();
            d.changed();
            ++figures.purged;
        }
        holdsWhatWasStored(d);
    }
    void show(std::ostream& os) const override { os << "Purge(clerk " << clerk << ")"; }
};

// A clerk tags the claim's refiling in the transmittal window. A claim not on file is not added.
struct Refile : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    void checkPreconditions(const Model& m) const override { RC_PRE(m.free(clerk)); }
    void apply(Model&) const override {}
    void run(const Model&, Desk& d) const override {
        bool refiled = false;
        d.fixture->atClerk(clerk, [&] {
            SaidResponder r;
            ui::ResponderScope scope(r);
            refiled = testing_support::refileInTransmittalWindow(kClaim);
        });
        if (d.removed()) RC_ASSERT(!refiled);
        if (refiled) {
            // A new refiling: a receipt recorded before it was an earlier filing's.
            d.refiled = true;
            d.refiledReceipt.reset();
            d.changed();
            ++figures.refiled;
        }
        holdsWhatWasStored(d);
    }
    void show(std::ostream& os) const override { os << "Refile(clerk " << clerk << ")"; }
};

// A clerk reprints the claim's Parts III and IV from the continuous printing window: finds it by
// its number, clicks its row and prints. The reprint's mark is no entry of any window: the claim
// holds what it held, and a window open on it saves on after it.
struct Reprint : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    void checkPreconditions(const Model& m) const override { RC_PRE(m.free(clerk)); }
    void apply(Model&) const override {}
    void run(const Model&, Desk& d) const override {
        const Held before = d.fixture->stampNow();
        SaidResponder r;
        d.fixture->atClerk(clerk, [&] {
            ui::ResponderScope scope(r);
            auto& procedures = shared::app().db().procedures();
            if (!procedures.contains(QStringLiteral("Medicare.Medic_GetComputedClaims")))
                claimprint::registerClaimPrintProcedures(procedures);
            auto& w = claimprint::frmContinuousPrint::instance();
            w.show();
            typeOver(*w.txtSearch, kClaim);
            w.cmdSearch->click();
            for (int row = 0; row < w.grdPrint->rowCount(); ++row) {
                if (!w.grdPrint->item(row, 1) || w.grdPrint->item(row, 1)->text().trimmed() != kClaim)
                    continue;
                const QRect cell = w.grdPrint->visualRect(w.grdPrint->model()->index(row, 1));
                QTest::mouseClick(w.grdPrint->viewport(), Qt::LeftButton, {}, cell.center());
            }
            w.cmdPrint->click();
            w.hide();
        });
        RC_ASSERT(!saidChangedOrRemoved(r.said));
        ended(d, Ended::Untouched, before, d.fixture->stampNow());
        holdsWhatWasStored(d);
    }
    void show(std::ostream& os) const override { os << "Reprint(clerk " << clerk << ")"; }
};

// ---- The manual allocation, held open

inline const std::array<const char*, 2> kItems = {"O1", "O2"};

// The allocation window at a clerk's workstation.
inline computation::frmManualComputation& allocationAt(Desk& d, int clerk) {
    return d.fixture->at(clerk, []() -> computation::frmManualComputation& {
        return computation::frmManualComputation::instance();
    });
}

// The item amounts the window shows, in centavos (an item at nothing is left out).
inline std::map<QString, long long> allocationShown(computation::frmManualComputation& w) {
    std::map<QString, long long> shown;
    for (int r = 0; r < w.grdManualAllocation->rowCount(); ++r) {
        const long long cents =
            std::llround(computation::allocation::amountOf(w.grdManualAllocation->item(r, 3)->text()) * 100);
        if (cents != 0) shown[w.grdManualAllocation->item(r, 1)->text()] = cents;
    }
    return shown;
}

inline long long sum(const std::map<QString, long long>& amounts) {
    long long total = 0;
    for (const auto& [code, cents] : amounts) total += cents;
    return total;
}

inline long long centsOf(const std::map<QString, long long>& amounts, const QString& code) {
    const auto it = amounts.find(code);
    return it == amounts.end() ? 0 : it->second;
}

// The clerk with the computation open presses its "Manual" (at QEL, once the look-up picked the
// case rate): the allocation window lists the claim's operating-room items. It is modal: the steps
// that come while it is open run inside it, and when it closes the computation spreads the
// allocation over its shares where it changed. A claim another clerk removed is not opened.
// Where another program holds the Medicare file past the wait as Manual is pressed (`held`),
// letting go once the program has said so, the allocation does not open.
struct OpenAllocation : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    bool held = *rc::gen::weightedElement<bool>({{5, false}, {1, true}});
    void checkPreconditions(const Model& m) const override {
        RC_PRE(m.qel && m.computing[clerk] && !m.allocating[clerk]);
    }
    void apply(Model& m) const override {
        m.allocating[clerk] = true;
        m.allocationOrder.push_back(clerk);
    }
    void run(const Model&, Desk& d) const override {
        d.allocationOpened[clerk] = false;
        d.allocationClosed[clerk] = false;
        if (!d.computationOpened[clerk]) return;
        const bool removed = d.removed();
        // Runs the steps that come while the window is open inside it.
        class AllocationClerk : public SaidResponder {
          public:
            AllocationClerk(Desk& desk, int clerk) : d_(desk), clerk_(clerk) {}
            int showModal(QDialog& dialog) override {
                auto* w = dynamic_cast<computation::frmManualComputation*>(&dialog);
                if (!w) return QDialog::Rejected;
                dialog.setResult(QDialog::Rejected);
                dialog.show();
                QApplication::processEvents();
                opened = true;
                if (beforeSteps) beforeSteps();
                d_.allocationOpened[clerk_] = true;
                d_.allocationStamp[clerk_] = d_.changes.claim;
                d_.allocationRead[clerk_] = d_.values.allocation;
                d_.allocationShownRows[clerk_] = d_.fixture->allocationRows();
                d_.allocatable[clerk_] = std::llround(w->PackageAmount() * 100);
                shownAtOpening = allocationShown(*w);
                readAtOpening = d_.values.allocation;
                d_.runUntil([this] { return d_.allocationClosed[clerk_]; });
                if (dialog.isVisible()) dialog.hide();
                return dialog.result();
            }
            std::map<QString, long long> shownAtOpening, readAtOpening;
            // Whether the window came up; the steps run inside it may close it before it returns.
            bool opened = false;
            // What lets a file held as it opened go before the steps inside it.
            std::function<void()> beforeSteps;

          private:
            Desk& d_;
            int clerk_;
        } r(d, clerk);
        bool pressed = false;
        testing_support::HeldFile file;
        d.fixture->atClerk(clerk, [&] {
            ui::ResponderScope scope(r);
            auto& w = computation::frmMedComputationACR::instance();
            pressed = w.cmdManual->isVisible() && w.cmdManual->isEnabled();
            if (pressed && held) {
                RC_ASSERT(file.take(d.fixture->folder(), shared::app().db()));
                r.onSaid = [&file] { file.letGo(); };
                r.beforeSteps = [&file] { file.letGo(); };
            }
            if (pressed) w.cmdManual->click();
        });
        file.letGo();
        if (d.failed) std::rethrow_exception(std::exchange(d.failed, nullptr));
        if (!pressed) return;
        ++figures.allocationsOpened;
        if (held) {
            // What the allocation is asked to allocate is read as Manual is pressed: the clerk is
            // told the claim could not be read, the window does not open, and nothing is stored.
            RC_ASSERT(!r.opened);
            RC_ASSERT(!r.said.isEmpty());
            RC_ASSERT(r.said.front().contains(QStringLiteral("in use by another program")));
            ++figures.heldOpenings;
            holdsWhatWasStored(d);
            return;
        }
        // A removed claim's allocation is not opened; one opened shows what the claim held.
        RC_ASSERT(r.opened == !removed);
        if (r.opened) RC_ASSERT(r.shownAtOpening == r.readAtOpening);
        holdsWhatWasStored(d);
    }
    void show(std::ostream& os) const override {
        os << "OpenAllocation(clerk " << clerk << (held ? ", the file held)" : ")");
    }
};

// The clerk clicks an item's amount and types over it, without Enter.
struct TypeAllocation : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    int item = pick(rc::gen::inRange(0, 2));
    int amount = pick(rc::gen::element(0, 500, 1000, 1500));
    void checkPreconditions(const Model& m) const override { RC_PRE(m.allocating[clerk]); }
    void apply(Model&) const override {}
    void run(const Model&, Desk& d) const override {
        if (!d.allocationOpened[clerk]) return;
        d.fixture->atClerk(clerk, [&] {
            auto& w = computation::frmManualComputation::instance();
            QTableWidget& grid = *w.grdManualAllocation;
            RC_ASSERT(grid.rowCount() == 2);
            const QRect cell = grid.visualRect(grid.model()->index(item, 3));
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
            RC_ASSERT(w.txtPHICAmount->isVisible());
            QTest::keyClicks(w.txtPHICAmount, QString::number(amount));
        });
    }
    void show(std::ostream& os) const override {
        os << "TypeAllocation(clerk " << clerk << ", " << kItems[static_cast<size_t>(item)] << ", " << amount
           << ")";
    }
};

// The clerk presses Save. It writes only the items he changed from what his window read, each
// only over what it read, and never takes the claim above the package; refused otherwise, with
// words, storing nothing. A save nobody raced that fits goes through; an untouched one stores
// nothing.
struct SaveAllocation : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    void checkPreconditions(const Model& m) const override { RC_PRE(m.allocating[clerk]); }
    void apply(Model&) const override {}
    void run(const Model&, Desk& d) const override {
        if (!d.allocationOpened[clerk]) return;
        const Held before = d.fixture->stampNow(false);
        const QString rowsBefore = d.fixture->allocationRows();
        const std::map<QString, long long> stored = d.values.allocation;
        const std::map<QString, long long> shown = allocationShown(allocationAt(d, clerk));
        const std::map<QString, long long>& read = d.allocationRead[clerk];
        bool rowRaced = false;
        std::map<QString, long long> expected = stored;
        for (const char* item : kItems) {
            const QString code = QLatin1String(item);
            if (centsOf(shown, code) == centsOf(read, code)) continue;
            rowRaced = rowRaced || centsOf(stored, code) != centsOf(read, code);
            expected.erase(code);
            if (centsOf(shown, code) != 0) expected[code] = centsOf(shown, code);
        }
        // The claim changed since the allocation opened (and was not put back as it was).
        const bool claimRaced = d.claimAt.at(static_cast<size_t>(d.allocationStamp[clerk])) != d.claimAt.back();
        SaidResponder r;
        d.fixture->atClerk(clerk, [&] {
            ui::ResponderScope scope(r);
            allocationAt(d, clerk).cmdSave->click();
        });
        const std::map<QString, long long> after = d.fixture->allocations();
        const bool overPackage = r.said.contains(QStringLiteral("Insufficient allocatable amount!"));
        RC_ASSERT(sum(after) <= d.allocatable[clerk]);
        if (overPackage || saidChangedOrRemoved(r.said)) {
            // Refused: nothing stored. Over the package is said only where the save would take
            // the claim above it.
            RC_ASSERT(after == stored);
            ended(d, Ended::Untouched, before, d.fixture->stampNow(false));
            if (overPackage) {
                RC_ASSERT(std::max(sum(shown), sum(expected)) > d.allocatable[clerk]);
                ++figures.allocationsOverPackage;
            } else {
                RC_ASSERT(claimRaced || rowRaced);
                ++figures.allocationsRefused;
            }
            holdsWhatWasStored(d);
            return;
        }
        // Went through: nobody raced what it wrote, and it wrote only what the clerk changed.
        RC_ASSERT(r.said.isEmpty());
        RC_ASSERT(!claimRaced && !rowRaced);
        RC_ASSERT(after == expected);
        // The computation that opened it goes on from it where it still held the claim as loaded.
        const bool handedOn = d.computationOpenedAt[clerk] == d.changes;
        if (expected != d.values.allocation) ++d.changes.allocation;
        if (handedOn) d.computationOpenedAt[clerk] = d.changes;
        d.values.allocation = expected;
        d.allocationRead[clerk] = shown;
        // What it stored over rows it showed is shown; another clerk's row stored before is not.
        if (d.allocationShownRows[clerk] == rowsBefore)
            d.allocationShownRows[clerk] = d.fixture->allocationRows();
        ++figures.allocationsThrough;
        holdsWhatWasStored(d);
    }
    void show(std::ostream& os) const override { os << "SaveAllocation(clerk " << clerk << ")"; }
};

// The clerk closes the allocation by its close box: nothing is stored.
struct CloseAllocation : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    void checkPreconditions(const Model& m) const override {
        // The last opened closes first (RC_PRE evaluates every operand of its expression).
        const bool last = !m.allocationOrder.empty() && m.allocationOrder.back() == clerk;
        RC_PRE(last);
    }
    void apply(Model& m) const override {
        m.allocating[clerk] = false;
        m.allocationOrder.pop_back();
    }
    void run(const Model&, Desk& d) const override {
        const std::map<QString, long long> stored = d.fixture->allocations();
        if (d.allocationOpened[clerk])
            d.fixture->atClerk(clerk, [] { computation::frmManualComputation::instance().reject(); });
        d.allocationOpened[clerk] = false;
        d.allocationClosed[clerk] = true;
        RC_ASSERT(d.fixture->allocations() == stored);
        holdsWhatWasStored(d);
    }
    void show(std::ostream& os) const override { os << "CloseAllocation(clerk " << clerk << ")"; }
};

// The clerk presses Recompute: it deletes every allocation of the claim and closes, where they are
// still those his window showed and the claim is as it opened on it; else it is refused with words,
// deleting nothing, and the clerk closes the window.
struct RecomputeAllocation : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    void checkPreconditions(const Model& m) const override {
        const bool last = !m.allocationOrder.empty() && m.allocationOrder.back() == clerk;
        RC_PRE(last);
    }
    void apply(Model& m) const override {
        m.allocating[clerk] = false;
        m.allocationOrder.pop_back();
    }
    void run(const Model&, Desk& d) const override {
        if (!d.allocationOpened[clerk]) {
            d.allocationClosed[clerk] = true;
            return;
        }
        const Held before = d.fixture->stampNow(false);
        const std::map<QString, long long> stored = d.fixture->allocations();
        const bool rowsRaced = d.fixture->allocationRows() != d.allocationShownRows[clerk];
        const bool claimRaced =
            d.claimAt.at(static_cast<size_t>(d.allocationStamp[clerk])) != d.claimAt.back();
        SaidResponder r;
        bool closed = false;
        d.fixture->atClerk(clerk, [&] {
            ui::ResponderScope scope(r);
            auto& w = computation::frmManualComputation::instance();
            w.cmdRecompute->click();
            closed = !w.isVisible();
            if (!closed) w.reject();
        });
        d.allocationOpened[clerk] = false;
        d.allocationClosed[clerk] = true;
        const std::map<QString, long long> after = d.fixture->allocations();
        if (rowsRaced || claimRaced) {
            // Nothing another clerk stored is taken off unseen: refused, said, nothing deleted.
            RC_ASSERT(!closed);
            RC_ASSERT(saidChangedOrRemoved(r.said));
            RC_ASSERT(after == stored);
            ended(d, Ended::Untouched, before, d.fixture->stampNow(false));
            ++figures.recomputesRefused;
            holdsWhatWasStored(d);
            return;
        }
        RC_ASSERT(r.said.isEmpty());
        RC_ASSERT(closed);
        RC_ASSERT(after.empty());
        const bool handedOn = d.computationOpenedAt[clerk] == d.changes;
        if (!d.values.allocation.empty()) ++d.changes.allocation;
        if (handedOn) d.computationOpenedAt[clerk] = d.changes;
        d.values.allocation.clear();
        ++figures.recomputesThrough;
        holdsWhatWasStored(d);
    }
    void show(std::ostream& os) const override { os << "RecomputeAllocation(clerk " << clerk << ")"; }
};

// ---- Form 1, held open

// The member's confinements a Form 1 window shows, by order number: "name:room and board".
inline std::map<int, QString> confinementsShown(directfiling::frmForm1Entry& w) {
    std::map<int, QString> rows;
    for (int r = 1; r < w.geList->Rows(); ++r)
        if (!w.geList->TextMatrix(r, 2).trimmed().isEmpty())
            rows[w.geList->TextMatrix(r, 11).trimmed().toInt()] =
                w.geList->TextMatrix(r, 2).trimmed() + u':' +
                directfiling::amountCell(w.geList->TextMatrix(r, 3));
    return rows;
}

// A clerk opens the claim's Form 1, as the main window opens it.
// Where another program holds the Medicare file past the wait as it opens (`held`), letting go
// once the window has said so or has opened, the window could not take the claim as it opened:
// every save of it is refused with words (a row's delete still deletes only the row as shown).
struct OpenForm1 : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    bool held = *rc::gen::weightedElement<bool>({{5, false}, {1, true}});
    void checkPreconditions(const Model& m) const override { RC_PRE(m.free(clerk)); }
    void apply(Model& m) const override { m.form1[clerk] = true; }
    void run(const Model&, Desk& d) const override {
        const Held before = d.fixture->stampNow();
        d.form1Stamp[clerk] = d.changes;
        d.form1Unread[clerk] = held;
        testing_support::HeldFile file;
        QStringList said;
        d.fixture->atClerk(clerk, [&] {
            SaidResponder r;
            const auto keep = qScopeGuard([&] { said = r.said; });
            if (held) {
                RC_ASSERT(file.take(d.fixture->folder(), shared::app().db()));
                r.onSaid = [&file] { file.letGo(); };
            }
            ui::ResponderScope scope(r);
            shared::app().state.Form1HospNum = kClaim;
            shared::app().state.Form1IdNum = kClaim;
            d.form1[clerk] = std::make_unique<directfiling::frmForm1Entry>();
            d.form1[clerk]->setAttribute(Qt::WA_DeleteOnClose, false);
            d.form1[clerk]->Form_Load();
            d.form1[clerk]->show();
        });
        file.letGo();
        d.form1Read[clerk] = held ? confinementsShown(*d.form1[clerk]) : d.values.confinements;
        ended(d, Ended::Untouched, before, d.fixture->stampNow());
        if (held) {
            // It says it could not read the claim, not a Form 1 with no member as if none were on file.
            RC_ASSERT(!said.isEmpty());
            ++figures.heldOpenings;
            holdsWhatWasStored(d);
            return;
        }
        // The claim's Form 1 names its member and lists his rows; a claim another clerk removed
        // keeps no Form 1, and the window names no member.
        RC_ASSERT(d.form1[clerk]->txtMemNumber->text().trimmed().isEmpty() == !before.onFile);
        if (before.onFile) RC_ASSERT(confinementsShown(*d.form1[clerk]) == d.form1Read[clerk]);
        holdsWhatWasStored(d);
    }
    void show(std::ostream& os) const override {
        os << "OpenForm1(clerk " << clerk << (held ? ", the file held)" : ")");
    }
};

// The clerk types a room and board over a confinement's row.
struct TypeConfinement : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    int row = pick(rc::gen::inRange(1, 3));
    int amount = pick(rc::gen::element(100, 150, 999));
    void checkPreconditions(const Model& m) const override { RC_PRE(m.form1[clerk]); }
    void apply(Model&) const override {}
    void run(const Model&, Desk& d) const override {
        directfiling::frmForm1Entry& w = *d.form1[clerk];
        if (row >= w.geList->Rows() || w.geList->TextMatrix(row, 2).trimmed().isEmpty()) return;
        d.fixture->atClerk(clerk, [&] { typeIntoCell(*w.geList, row, 3, QString::number(amount)); });
    }
    void show(std::ostream& os) const override {
        os << "TypeConfinement(clerk " << clerk << ", row " << row << ", " << amount << ")";
    }
};

// The clerk picks a confinement's row and presses Delete: the row he picked goes at once, or,
// where another clerk changed or moved it since his window showed it, nothing does.
struct DeleteConfinement : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    int row = pick(rc::gen::inRange(1, 3));
    void checkPreconditions(const Model& m) const override { RC_PRE(m.form1[clerk]); }
    void apply(Model&) const override {}
    void run(const Model&, Desk& d) const override {
        directfiling::frmForm1Entry& w = *d.form1[clerk];
        if (row >= w.geList->Rows() || w.geList->TextMatrix(row, 10).trimmed().isEmpty()) return;
        const int order = w.geList->TextMatrix(row, 11).trimmed().toInt();
        std::map<int, QString>& read = d.form1Read[clerk];
        if (!read.contains(order)) return;
        const std::map<int, QString> before = d.values.confinements;
        // A window opened while the file was held deletes as any other: only the row as it showed
        // it, which it read once the file was let go.
        const bool raced = !before.contains(order) || before.at(order) != read.at(order);
        SaidResponder r;
        d.fixture->atClerk(clerk, [&] {
            ui::ResponderScope scope(r);
            w.geList->setRow(row);
            w.cmdDelete->click();
        });
        const std::map<int, QString> after = d.fixture->confinements();
        if (raced) {
            RC_ASSERT(r.said == QStringList{db::claimChangedWords()});
            RC_ASSERT(after == before);
            ++figures.confinementDeletesRefused;
            holdsWhatWasStored(d);
            return;
        }
        RC_ASSERT(r.said.isEmpty());
        // The picked row is gone and those after it moved up.
        const auto renumbered = [order](const std::map<int, QString>& rows) {
            std::map<int, QString> left;
            for (const auto& [n, text] : rows)
                if (n != order) left[n > order ? n - 1 : n] = text;
            return left;
        };
        RC_ASSERT(after == renumbered(before));
        d.values.confinements = after;
        read = renumbered(read);
        ++figures.confinementsDeleted;
        holdsWhatWasStored(d);
    }
    void show(std::ostream& os) const override {
        os << "DeleteConfinement(clerk " << clerk << ", row " << row << ")";
    }
};

// The clerk presses "Save/Check MDR" and closes the window. Of the member's confinements it writes
// only the rows he changed, each only over the row as his window showed it; refused with words,
// storing nothing, where another clerk changed one of those rows or the claim since.
struct SaveForm1 : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    void checkPreconditions(const Model& m) const override { RC_PRE(m.form1[clerk]); }
    void apply(Model& m) const override { m.form1[clerk] = false; }
    void run(const Model&, Desk& d) const override {
        directfiling::frmForm1Entry& w = *d.form1[clerk];
        const Held before = d.fixture->stampNow();
        const std::map<int, QString> stored = d.values.confinements;
        const std::map<int, QString> shown = confinementsShown(w);
        const std::map<int, QString>& read = d.form1Read[clerk];
        bool rowRaced = false;
        std::map<int, QString> expected = stored;
        for (const auto& [order, text] : shown) {
            if (read.contains(order) && read.at(order) == text) continue;
            rowRaced = rowRaced || !stored.contains(order) || !read.contains(order) ||
                       stored.at(order) != read.at(order);
            expected[order] = text;
        }
        const Desk::Since since = d.since(d.form1Stamp[clerk]);
        const bool raced = since == Desk::Since::Changed || rowRaced;
        const bool named = !w.txtMemNumber->text().trimmed().isEmpty();
        SaidResponder r;
        d.fixture->atClerk(clerk, [&] {
            ui::ResponderScope scope(r);
            w.cmdCheckMDR->click();
            w.close();
        });
        d.form1[clerk].reset();
        const std::map<int, QString> after = d.fixture->confinements();
        if (d.form1Unread[clerk]) {
            // It read nothing of the claim: refused with words, whatever it shows, nothing stored.
            if (!r.said.contains(db::claimUnreadWords()))
                RC_FAIL("a Form 1 opened while the file was held said at its save: " +
                        r.said.join(QStringLiteral(" | ")).toStdString());
            RC_ASSERT(after == stored);
            ended(d, Ended::Refused, before, d.fixture->stampNow(), &figures.heldSavesRefused);
            holdsWhatWasStored(d);
            return;
        }
        if (!named || raced) {
            // A removed claim's Form 1 names no member; a raced one is refused with words.
            if (named) RC_ASSERT(saidChangedOrRemoved(r.said));
            RC_ASSERT(after == stored);
            ended(d, Ended::Refused, before, d.fixture->stampNow(), &figures.form1Refused);
            holdsWhatWasStored(d);
            return;
        }
        RC_ASSERT(r.said.isEmpty());
        RC_ASSERT(after == expected);
        d.values.confinements = expected;
        ++figures.form1Through;
        holdsWhatWasStored(d);
    }
    void show(std::ostream& os) const override { os << "SaveForm1(clerk " << clerk << ")"; }
};

// ---- The direct window, held open

// Whether the direct filer holds what the steps that went through stored: no step but a save of
// its own moves it.
inline void sideClaimsHold(Desk& d) {
    for (Desk::Side* side : {&d.direct, &d.outPatient}) {
        const Held now = d.fixture->stampOf(side->id);
        if (!same(now, side->held))
            RC_FAIL(side->id.toStdString() + " moved under a step not its own: " + now.values.toStdString() +
                    "\nwhere the steps stored: " + side->held.values.toStdString());
    }
}

// Whether the claim's statement of account prints the posted slashing's items as they stand: no
// step leaves it built from another clerk's draft or behind a write that moved the items.
inline void statementFollowsThePostedSlashing(Desk& d) {
    for (const QString& id : {kClaim, d.outPatient.id}) {
        if (id.isEmpty()) continue;
        const QStringList apart = testing_support::statementApartFromItems(d.fixture->db(), id, shared::keepsOneCopy());
        if (!apart.isEmpty()) RC_FAIL(apart.join(QStringLiteral("; ")).toStdString());
    }
}

// The direct filer's admitting diagnosis and third diagnosis as a direct window shows them.
inline std::pair<QString, QString> directShown(directfiling::frmDirect& w) {
    return {w.txtAdmDx->text().trimmed(), w.geDx->TextMatrix(3, 1).trimmed()};
}

// A clerk opens the direct filer from his main window's posted list ("Direct Filer"). The window is
// modal: the steps that come while it is open run inside it, as his program waits in it. It shows
// what the steps stored.
struct OpenDirect : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    void checkPreconditions(const Model& m) const override { RC_PRE(m.free(clerk)); }
    void apply(Model& m) const override { m.direct[clerk] = true; }
    void run(const Model&, Desk& d) const override {
        const int opening = ++d.openings;
        class DirectClerk : public SaidResponder {
          public:
            DirectClerk(Desk& desk, int clerk, int opening) : d_(desk), clerk_(clerk), opening_(opening) {}
            int showModal(QDialog& dialog) override {
                auto* w = qobject_cast<directfiling::frmDirect*>(&dialog);
                if (!w) return QDialog::Rejected;
                dialog.setResult(QDialog::Rejected);
                dialog.show();
                QApplication::processEvents();
                opened = true;
                shown = directShown(*w);
                stored = {d_.direct.admitting, d_.direct.diagnosis3};
                d_.directWindow[clerk_] = w;
                d_.directOpening[clerk_] = opening_;
                d_.direct.openedAt[clerk_] = d_.direct.changes;
                d_.direct.typed[clerk_] = false;
                d_.runUntil([this] { return d_.directClosed.contains(opening_); });
                // The opening's window goes with its frame; a later opening of the clerk's keeps his.
                if (d_.directOpening[clerk_] == opening_) d_.directWindow[clerk_] = nullptr;
                if (dialog.isVisible()) dialog.hide();
                return dialog.result();
            }
            bool opened = false;
            // What the window showed and what the filer held as it opened.
            std::pair<QString, QString> shown, stored;

          private:
            Desk& d_;
            int clerk_, opening_;
        } r(d, clerk, opening);
        bool listed = false;
        {
            ui::ResponderScope scope(r);
            listed = d.fixture->dataEntryFromTheList(clerk, d.direct.id, 2);
        }
        if (d.failed) std::rethrow_exception(std::exchange(d.failed, nullptr));
        RC_ASSERT(listed);
        RC_ASSERT(r.opened);
        ++figures.directOpened;
        // Opened, it showed what was stored, and nothing was stored by opening it.
        RC_ASSERT(r.shown == r.stored);
    }
    void show(std::ostream& os) const override { os << "OpenDirect(clerk " << clerk << ")"; }
};

// The clerk types over the admitting diagnosis or the third diagnosis row of his direct window.
struct TypeDirect : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    int box = pick(rc::gen::inRange(0, 2));
    int word = pick(rc::gen::inRange(0, 3));
    void checkPreconditions(const Model& m) const override { RC_PRE(m.direct[clerk]); }
    void apply(Model&) const override {}
    void run(const Model&, Desk& d) const override {
        static const std::array<const char*, 3> words = {"DENGUE", "O'NEIL'S NOTE", "ANEMIA"};
        directfiling::frmDirect* w = d.directWindow[clerk];
        RC_ASSERT(w != nullptr);
        const QString text = QLatin1String(words[static_cast<size_t>(word)]);
        d.fixture->atClerk(clerk, [&] {
            // The diagnoses' tab clicked first: only the tab shown takes entries.
            QTabBar* tabs = w->stMed->tabBar();
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
            RC_ASSERT(w->txtAdmDx->isEnabled());
            if (box == 0)
                typeOver(*w->txtAdmDx, text);
            else
                typeIntoCell(*w->geDx, 3, 1, text);
        });
        d.direct.typed[clerk] = true;
    }
    void show(std::ostream& os) const override {
        os << "TypeDirect(clerk " << clerk << ", box " << box << ", word " << word << ")";
    }
};

// The clerk presses Save in his direct window: refused with words, storing nothing, where another
// clerk stored a change of the filer since it opened (the clerk then leaves the window by Cancel);
// stored otherwise, and the window closes. Saved with the entries as stored, it stores nothing new.
struct SaveDirect : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    void checkPreconditions(const Model& m) const override { RC_PRE(m.direct[clerk]); }
    void apply(Model& m) const override { m.direct[clerk] = false; }
    void run(const Model&, Desk& d) const override {
        directfiling::frmDirect* w = d.directWindow[clerk];
        RC_ASSERT(w != nullptr);
        Desk::Side& side = d.direct;
        const Held before = d.fixture->stampOf(side.id);
        const bool raced = side.openedAt[clerk] != side.changes;
        const auto shown = directShown(*w);
        SaidResponder r;
        d.fixture->atClerk(clerk, [&] {
            ui::ResponderScope scope(r);
            RC_ASSERT(w->cmdSave->isEnabled());
            w->cmdSave->click();
        });
        const Held after = d.fixture->stampOf(side.id);
        if (raced) {
            RC_ASSERT(!w->isSaved);
            RC_ASSERT(r.said == QStringList{db::claimChangedWords()});
            moved(Ended::Refused, before, after);
            d.fixture->atClerk(clerk, [&] {
                ui::ResponderScope scope(r);
                w->cmdCancel->click();
            });
            moved(Ended::Refused, before, d.fixture->stampOf(side.id), &figures.directRefused);
        } else {
            RC_ASSERT(r.said.isEmpty());
            RC_ASSERT(w->isSaved);
            if (shown == std::make_pair(side.admitting, side.diagnosis3)) {
                // Saved as stored: nothing new.
                if (!same(after, before)) RC_FAIL("an untouched save stored:" + movedRows(before, after));
                ++figures.directUntouched;
            }
            if (moved(Ended::Through, before, after, &figures.directThrough)) ++side.changes;
            side.held = after;
            side.admitting = shown.first;
            side.diagnosis3 = shown.second;
        }
        d.directClosed.insert(d.directOpening[clerk]);
    }
    void show(std::ostream& os) const override { os << "SaveDirect(clerk " << clerk << ")"; }
};

// The clerk leaves his direct window by Cancel (Yes to leaving what he typed): nothing is stored.
struct CloseDirect : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    void checkPreconditions(const Model& m) const override { RC_PRE(m.direct[clerk]); }
    void apply(Model& m) const override { m.direct[clerk] = false; }
    void run(const Model&, Desk& d) const override {
        directfiling::frmDirect* w = d.directWindow[clerk];
        RC_ASSERT(w != nullptr);
        SaidResponder r;
        d.fixture->atClerk(clerk, [&] {
            ui::ResponderScope scope(r);
            w->cmdCancel->click();
        });
        RC_ASSERT(!w->isVisible());
        d.directClosed.insert(d.directOpening[clerk]);
    }
    void show(std::ostream& os) const override { os << "CloseDirect(clerk " << clerk << ")"; }
};

// ---- The out-patient computation, held open

// A clerk opens the visit's out-patient computation (second generation) from his main window's
// out-patient list and answers whether it is a cataract case (which lets him save): "Yes", or "No" (clicked after
// "Yes" where the window showed "No"). Other steps may come before he saves.
struct OpenOutPatient : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    bool cataract = *rc::gen::arbitrary<bool>();
    void checkPreconditions(const Model& m) const override { RC_PRE(m.free(clerk)); }
    void apply(Model& m) const override { m.outPatient[clerk] = true; }
    void run(const Model&, Desk& d) const override {
        Desk::Side& side = d.outPatient;
        side.openedAt[clerk] = side.changes;
        side.typed[clerk] = false;
        HoldsItOpen r;
        {
            ui::ResponderScope scope(r);
            RC_ASSERT(d.fixture->computationFromTheList(clerk, side.id));
        }
        side.opened[clerk] = r.shown(computation::frmMedComputationOPNew::staticMetaObject);
        d.fixture->atClerk(clerk, [&] {
            ui::ResponderScope scope(r);
            auto& w = computation::frmMedComputationOPNew::instance();
            if (!side.opened[clerk]) return;
            const bool shown = w.optCataract[0]->isChecked();
            if (cataract) {
                w.optCataract[0]->click();
            } else {
                if (!shown) w.optCataract[0]->click();
                w.optCataract[1]->click();
            }
            side.typed[clerk] = shown != cataract;
        });
        RC_ASSERT(side.opened[clerk]);
        RC_ASSERT(!saidChangedOrRemoved(r.said));
        ++figures.outPatientOpened;
    }
    void show(std::ostream& os) const override {
        os << "OpenOutPatient(clerk " << clerk << (cataract ? ", cataract)" : ")");
    }
};

// The clerk types the insurer's share of a charge of the visit (drugs, or laboratory and others).
struct TypeOutPatient : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    int row = pick(rc::gen::inRange(2, 4));
    int amount = pick(rc::gen::element(100, 250, 800));
    void checkPreconditions(const Model& m) const override { RC_PRE(m.outPatient[clerk]); }
    void apply(Model&) const override {}
    void run(const Model&, Desk& d) const override {
        if (!d.outPatient.opened[clerk]) return;
        d.fixture->atClerk(clerk, [&] {
            SaidResponder r;
            ui::ResponderScope scope(r);
            auto& w = computation::frmMedComputationOPNew::instance();
            typeIntoCell(*w.geCompute, row, 2, QString::number(amount));
        });
        d.outPatient.typed[clerk] = true;
    }
    void show(std::ostream& os) const override {
        os << "TypeOutPatient(clerk " << clerk << ", row " << row << ", " << amount << ")";
    }
};

// The clerk presses Save, where it is enabled, and leaves the window: refused with words, storing
// nothing, where another clerk stored a change of the visit since it opened; stored otherwise. The
// visit's first save computes it; an untouched save of a computed visit stores nothing new.
struct SaveOutPatient : Cmd {
    int clerk = pick(rc::gen::inRange(0, 2));
    void checkPreconditions(const Model& m) const override { RC_PRE(m.outPatient[clerk]); }
    void apply(Model& m) const override { m.outPatient[clerk] = false; }
    void run(const Model&, Desk& d) const override {
        Desk::Side& side = d.outPatient;
        if (!side.opened[clerk]) return;
        const Held before = d.fixture->stampOf(side.id);
        const bool raced = side.openedAt[clerk] != side.changes;
        SaidResponder r;
        bool pressed = false, saved = false;
        d.fixture->atClerk(clerk, [&] {
            ui::ResponderScope scope(r);
            auto& w = computation::frmMedComputationOPNew::instance();
            pressed = w.cmdSave->isEnabled();
            if (pressed) w.cmdSave->click();
            saved = pressed && w.SavedEntry();
            if (w.isVisible()) {
                w.SkipExitPrompt = true;
                w.close();
            }
        });
        const Held after = d.fixture->stampOf(side.id);
        if (!pressed) {
            moved(Ended::Untouched, before, after);
        } else if (raced) {
            RC_ASSERT(saidChangedOrRemoved(r.said));
            RC_ASSERT(!saved);
            moved(Ended::Refused, before, after, &figures.outPatientRefused);
        } else {
            RC_ASSERT(!saidChangedOrRemoved(r.said));
            if (saved) {
                const bool storedNew = !same(after, before);
                RC_ASSERT(side.computed || storedNew);
                if (side.computed && !side.typed[clerk] && storedNew)
                    RC_FAIL("an untouched save stored:" + movedRows(before, after));
                if (moved(Ended::Through, before, after, &figures.outPatientThrough)) ++side.changes;
                side.computed = true;
                side.held = after;
            } else {
                moved(Ended::Untouched, before, after);
            }
        }
    }
    void show(std::ostream& os) const override { os << "SaveOutPatient(clerk " << clerk << ")"; }
};

// One order of two clerks' steps, from a new hospital and two programs started afresh on it:
// claim 1001 entered (paid first where `paid`), at QEL or at a hospital that slashes its bills,
// the steps `order` gives run in turn, and every window left open closed at its end.
inline void runOrder(bool paid, bool qel, const std::function<rc::state::Commands<Cmd>(const Model&)>& order) {
    ++figures.sequences;
    TwoClerksOrders fixture;
    fixture.entered();
    fixture.prepareAllocationAndForm1();
    fixture.prepareSideClaims();
    Desk desk;
    desk.fixture = &fixture;
    desk.values = storedValues(fixture);
    desk.direct.id = QStringLiteral("9000001D");
    desk.direct.held = fixture.stampOf(desk.direct.id);
    desk.direct.admitting = QStringLiteral("FEVER");
    desk.outPatient.id = QStringLiteral("2001B");
    desk.outPatient.held = fixture.stampOf(desk.outPatient.id);
    desk.claimAt = {desk.heldNow()};
    // Half the claims start paid, as the purging window's lists show them.
    if (paid) Pay{}.run(Model{}, desk);
    // Half the sequences at QEL, whose computation opens the manual allocation.
    Model initial;
    initial.qel = qel;
    // The others at a hospital that slashes its bills, with the claim's pharmacy lines.
    initial.slashing = !initial.qel;
    if (initial.slashing) fixture.billPharmacy();
    // Both workstations on one clock, after the stay and the receipts the clerks record, a
    // second on at every reading: a save that stamps a row with its time stamps it anew.
    const auto tick = std::make_shared<QDateTime>(QDate(2024, 5, 2), QTime(9, 0));
    const db::Connection::Clock clock = [tick] {
        *tick = tick->addSecs(1);
        return *tick;
    };
    fixture.mainWindows();
    for (int clerk : {0, 1})
        fixture.atClerk(clerk, [&] {
            shared::app().db().setClock(clock);
            // The program's windows open one another as it links them.
            shell::installLinks();
            if (initial.qel) shared::app().settings.SiteCode = QStringLiteral("QEL");
            if (initial.slashing) TwoClerksOrders::slashesItsBills();
        });
    const rc::state::Commands<Cmd> steps = order(initial);
    desk.commands = &steps;
    desk.model = initial;
    desk.runUntil([] { return false; });
    if (desk.failed) std::rethrow_exception(std::exchange(desk.failed, nullptr));
    payments::frmPayment::instance().hide();
    for (int clerk : {0, 1})
        fixture.atClerk(clerk, [&] {
            auto& w = computation::frmMedComputationACR::instance();
            w.blnCloseWithoutPrompt = true;
            w.close();
            computation::frmManualComputation::instance().reject();
            desk.form1[clerk].reset();
            payments::followup::frmPHICReceived::instance().hide();
            auto& visit = computation::frmMedComputationOPNew::instance();
            visit.SkipExitPrompt = true;
            visit.close();
        });
}

// Runs named steps as one order (inside a property of one run, where steps are made).
inline void runNamedOrder(bool paid, bool qel, const std::function<rc::state::Commands<Cmd>()>& order) {
    testsupport::checkProperty(1, 1, [&] {
        testsupport::failingOnGoogleTestChecks([&] { runOrder(paid, qel, [&](const Model&) { return order(); }); });
    });
}

// A step of a named order, its choices set.
template <class Step>
std::shared_ptr<const Cmd> step(const std::function<void(Step&)>& choose) {
    auto s = std::make_shared<Step>();
    choose(*s);
    return s;
}

}  // namespace two_clerks
