#pragma once

// The case-rate computation windows, in- and out-patient, driven by generated sequences of the
// steps a clerk can take in them on the demo hospital of a site: pick what a case rate's list
// shows, choose a row of the look-up (typing a repetition where the row may repeat), click into
// the grid and leave it, retype a share as it stands or type another, change the member type, the
// days or the operation class, tick Credit Memo, slash in the slashing window (an item cut, or one
// cut before given back; with Refresh ticked or not), save, close without saving, open another
// claim. After every step and every save it checks what holds in any order.

#include "../CaseRateWalks.h"

namespace case_rate_orders {

using Step = rc::state::Command<bool, Sut>;

// Picks the entry at `at` of what a case rate's list shows, as the clerk's click does.
struct PickInList : Step {
    int slot = *testsupport::pick(0, 2);
    int at = *testsupport::pick(0, 60);
    void apply(bool&) const override {}
    void run(const bool&, Sut& s) const override {
        if (!s.window) return;
        QComboBox* list = s.window->names(slot);
        if (!list->isEnabled() || list->count() == 0) return;
        s.pickInList(slot, at % list->count());
    }
    void show(std::ostream& os) const override { os << "PickInList(" << slot << ", " << at << ")"; }
};

// Opens a case rate's look-up, takes row `at` of its full list (typing `times` where the row may
// repeat, or where it may not: the box is disabled then) and presses Select, or Cancel where the
// choice is refused.
struct LookUp : Step {
    int slot = *testsupport::pick(0, 2);
    int at = *testsupport::pick(0, 40);
    int times = *testsupport::pick(1, 4);
    void apply(bool&) const override {}
    void run(const bool&, Sut& s) const override {
        if (!s.window || !s.window->lookUp(slot)->isEnabled()) return;
        const int row = at, repetitions = times;
        s.clerk.lookUp = [row, repetitions](computation::frmLookUp& look) {
            const int rows = look.flxPackage->rowCount();
            look.flxPackage->setCurrentCell(rows > 0 ? row % rows : 0, 2);
            look.flxPackage_Click();
            if (look.txtRepitition->isEnabled()) look.txtRepitition->setText(QString::number(repetitions));
            look.cmdOptions[1]->click();
            if (look.isVisible()) look.cmdOptions[0]->click();
        };
        s.window->lookUp(slot)->click();
        s.clerk.lookUp = nullptr;
        s.checkWindow();
    }
    void show(std::ostream& os) const override {
        os << "LookUp(" << slot << ", row " << at << ", x" << times << ")";
    }
};

// Clicks into the grid and leaves it; with `retype`, types a Medicare share over as it stands.
struct IntoTheGrid : Step {
    int row = *testsupport::pick(1, 5);
    bool retype = *rc::gen::arbitrary<bool>();
    void apply(bool&) const override {}
    void run(const bool&, Sut& s) const override {
        if (!s.window) return;
        ui::EntryGrid* g = s.window->grid();
        g->setFocus();
        QApplication::processEvents();
        const int r = std::min(row, s.window->rows());
        if (retype && g->AllowEdit()) {
            typeIntoCell(g, r, 2, QString::number(cellAmount(g->TextMatrix(r, 2)), 'f', 2), s.window->outside());
        } else {
            s.window->outside()->setFocus();
            QApplication::processEvents();
        }
        s.checkWindow();
    }
    void show(std::ostream& os) const override {
        os << "IntoTheGrid(" << row << (retype ? ", retyped)" : ")");
    }
};

// Changes the member type, the days or the operation class (what the window has of them).
struct CaseType : Step {
    int what = *testsupport::pick(0, 3);
    int at = *testsupport::pick(0, 8);
    void apply(bool&) const override {}
    void run(const bool&, Sut& s) const override {
        if (!s.window) return;
        if (what == 0) {
            QComboBox* type = s.window->memberType();
            if (!type->isEnabled() || type->count() == 0) return;
            type->setCurrentIndex(at % type->count());
        } else if (what == 1) {
            QToolButton* b = at % 2 ? s.window->daysUp() : s.window->daysDown();
            if (!b || !b->isEnabled()) return;
            b->click();
        } else {
            QRadioButton* o = s.window->operation(at % 3);
            if (!o || !o->isEnabled() || !o->isVisible()) return;
            o->click();
            s.classClicked = at % 3;
        }
        s.checkWindow();
    }
    void show(std::ostream& os) const override { os << "CaseType(" << what << ", " << at << ")"; }
};

// Ticks Credit Memo where the window shows it (the clerk answers Yes), or with `takeBack` unticks
// a memo that stands, ticked in this opening or stored before.
struct CreditMemo : Step {
    bool takeBack = *rc::gen::weightedElement<bool>({{2, false}, {1, true}});
    void apply(bool&) const override {}
    void run(const bool&, Sut& s) const override {
        if (!s.window) return;
        QCheckBox* cm = s.window->creditMemo();
        if (!cm->isVisible() || !cm->isEnabled() || cm->isChecked() != takeBack) return;
        cm->click();
        s.checkWindow();
    }
    void show(std::ostream& os) const override { os << (takeBack ? "CreditMemoTakenBack" : "CreditMemo"); }
};

// Slashes in the slashing window: the item at `at` of what it lists is cut, or given back where a
// slashing cut it before; with `refresh`, Refresh is ticked first (the clerk's copy is made again
// from the bill).
struct Slash : Step {
    int at = *testsupport::pick(0, 6);
    bool refresh = *rc::gen::weightedElement<bool>({{4, false}, {1, true}});
    void apply(bool&) const override {}
    void run(const bool&, Sut& s) const override {
        if (!s.window || !s.window->slashing()->isEnabled()) return;
        QCheckBox* again = s.window->refresh();
        if (refresh && again->isVisible() && again->isEnabled() && !again->isChecked()) again->click();
        const bool ticked = refresh && again->isChecked();
        if (s.clerk.hands.tag(s.window->slashing(), at))
            s.slashings[s.claim.idNum].push_back({at, ticked, s.signedIn});
        s.slashed = true;
        s.checkWindow();
    }
    void show(std::ostream& os) const override {
        os << "Slash(item " << at << (refresh ? ", refreshed)" : ")");
    }
};

// Types a share into a row of the grid where it takes one: a part of the row's bill (up to more
// than the whole bill).
struct TypeShare : Step {
    int row = *testsupport::pick(1, 5);
    int tenths = *testsupport::pick(0, 13);
    void apply(bool&) const override {}
    void run(const bool&, Sut& s) const override {
        if (!s.window) return;
        const int r = std::min(row, s.window->rows());
        typeShare(*s.window, r, cellAmount(s.window->grid()->TextMatrix(r, 1)) * tenths / 10.0);
        s.typed = true;
        s.checkWindow();
    }
    void show(std::ostream& os) const override {
        os << "TypeShare(row " << row << ", " << tenths << "/10 of its bill)";
    }
};

// Presses Save where it is enabled (a ticked credit memo is given its number first).
struct Save : Step {
    void apply(bool&) const override {}
    void run(const bool&, Sut& s) const override {
        if (!s.window || !s.window->save()->isEnabled()) return;
        if (s.window->creditMemo()->isChecked() && s.window->creditMemoNumber()->text().isEmpty())
            s.window->creditMemoNumber()->setText(QStringLiteral("CM-PROP"));
        const Sut::Choices chosen = s.choices();
        s.window->save()->click();
        QApplication::processEvents();
        if (!s.window->saved()) {
            // Refused with words: nothing of it was stored.
            RC_ASSERT(storedComputation(s.db(), s.claim.idNum) == s.storedAtOpening);
            s.checkWindow();
            return;
        }
        if (chosen.typed) s.typedAndSaved.insert(s.claim.idNum);
        ++s.saves[s.claim.idNum];
        s.close();
        const QString stored = storedComputation(s.db(), s.claim.idNum);
        s.checkSaved();
        s.checkFresh(chosen, stored);
    }
    void show(std::ostream& os) const override { os << "Save"; }
};

// Closes the window without saving: nothing of the claim moved; then opens claim `at`.
// With `bySaver`, the clerk who saved its computation opens it (where he signs in here), else
// the billing clerk.
struct CloseAndOpen : Step {
    int at = *testsupport::pick(0, 1000);
    bool bySaver = *rc::gen::arbitrary<bool>();
    void apply(bool&) const override {}
    void run(const bool&, Sut& s) const override {
        s.close();
        RC_ASSERT(storedComputation(s.db(), s.claim.idNum) == s.storedAtOpening);
        const Claim& next = s.claims[static_cast<std::size_t>(at) % s.claims.size()];
        const db::Recordset saver =
            s.db().query("SELECT ifnull(UserID, '') FROM Medicare.tbMedActual WHERE IDNum = ?", {next.idNum});
        s.signInAs(bySaver && !saver.isEmpty() && !saver.at(0, 0).toText().isEmpty() ? saver.at(0, 0).toText()
                                                                                      : QStringLiteral("CLERK1"));
        s.open(next);
        s.checkWindow();
    }
    void show(std::ostream& os) const override {
        os << "CloseAndOpen(" << at << (bySaver ? ", by its saver)" : ")");
    }
};

// Opens a case rate's look-up and searches it as the clerk types: the code of row `at` of its full
// list typed into the search box, wholly or its first characters, under the kind of code it is;
// then takes the row of that code the list now shows (typing `times` where it may repeat) and
// presses Select, or Cancel where nothing fits or the choice is refused.
struct SearchLookUp : Step {
    int slot = *testsupport::pick(0, 2);
    int at = *testsupport::pick(0, 40);
    bool partly = *rc::gen::arbitrary<bool>();
    int times = *testsupport::pick(1, 4);
    void apply(bool&) const override {}
    void run(const bool&, Sut& s) const override {
        if (!s.window || !s.window->lookUp(slot)->isEnabled()) return;
        const int row = at, repetitions = times;
        const bool part = partly;
        s.clerk.lookUp = [row, repetitions, part](computation::frmLookUp& look) {
            const int rows = look.flxPackage->rowCount();
            const auto code = [&look](int r) {
                return look.flxPackage->item(r, 1) ? look.flxPackage->item(r, 1)->text().trimmed() : QString();
            };
            const QString wanted = rows > 0 ? code(row % rows) : QString();
            if (!wanted.isEmpty()) {
                // An illness's code first; a procedure's where the illnesses have none such.
                for (int kind : {1, 2}) {
                    look.optSearchType[kind]->click();
                    look.txtSearch->setFocus();
                    look.txtSearch->selectAll();
                    QTest::keyClicks(look.txtSearch, part ? wanted.left(3) : wanted);
                    QApplication::processEvents();
                    int found = -1;
                    for (int r = 0; r < look.flxPackage->rowCount() && found < 0; ++r)
                        if (code(r) == wanted) found = r;
                    if (found < 0) continue;
                    look.flxPackage->setCurrentCell(found, 2);
                    look.flxPackage_Click();
                    if (look.txtRepitition->isEnabled()) look.txtRepitition->setText(QString::number(repetitions));
                    look.cmdOptions[1]->click();
                    break;
                }
            }
            if (look.isVisible()) look.cmdOptions[0]->click();
        };
        s.window->lookUp(slot)->click();
        s.clerk.lookUp = nullptr;
        s.checkWindow();
    }
    void show(std::ostream& os) const override {
        os << "SearchLookUp(" << slot << ", row " << at << (partly ? ", partly" : ", wholly") << ", x" << times
           << ")";
    }
};

// Looks up the case rate the slot already holds, with the repetitions it stands with, and selects
// it. Where that zeroed every share (the site that allocates by hand), Save waits for the clerk's
// allocation: from then on, while every share stands at 0.00, Save stays off (a pick of another
// case rate spreads anew).
struct LookUpOwn : Step {
    int slot = *testsupport::pick(0, 2);
    void apply(bool&) const override {}
    void run(const bool&, Sut& s) const override {
        if (!s.window || !s.window->lookUp(slot)->isEnabled()) return;
        const QString id = s.window->ids(slot)->currentText().trimmed();
        if (!caserates::holdsCaseRate(id)) return;
        s.pick(slot, id, s.window->multipliers()[slot], true);
        s.awaitingAllocation = !s.window->save()->isEnabled() && sharesAsked(*s.window) < 0.005;
        s.checkWindow();
    }
    void show(std::ostream& os) const override { os << "LookUpOwn(" << slot << ")"; }
};

// Picks, in a slot's list, the case rate the slot holds: its repetitions, and the amounts and fee
// part they give, stand (only the look-up or another case rate sets them).
struct PickAgain : Step {
    int slot = *testsupport::pick(0, 2);
    void apply(bool&) const override {}
    void run(const bool&, Sut& s) const override {
        if (!s.window) return;
        QComboBox* list = s.window->names(slot);
        const QString id = s.window->ids(slot)->currentText().trimmed();
        const int k = s.window->ids(slot)->findText(id);
        if (!list->isEnabled() || !caserates::holdsCaseRate(id) || k < 0 || k >= list->count()) return;
        const int times = s.window->multipliers()[slot];
        const std::array<QString, 2> amounts = s.window->amounts();
        list->setCurrentIndex(k);
        emit list->activated(k);
        if (s.window->multipliers()[slot] != times || s.window->amounts() != amounts)
            RC_FAIL(QStringLiteral(
                        "%1's case rate %2 picked again in list %3 stands x%4 amounts %5/%6; before x%7 "
                        "amounts %8/%9")
                        .arg(s.claim.idNum, id)
                        .arg(slot + 1)
                        .arg(s.window->multipliers()[slot])
                        .arg(s.window->amounts()[0], s.window->amounts()[1])
                        .arg(times)
                        .arg(amounts[0], amounts[1])
                        .toStdString());
        s.checkWindow();
    }
    void show(std::ostream& os) const override { os << "PickAgain(" << slot << ")"; }
};

// slashes false: the site's hospital set not to slash (its demo's claims as the program stored them).
inline void holdInEveryOrder(const char* site, int ciCount, bool slashes = true) {
    int fresh = 0;
    overTheDemo(site, ciCount, [&fresh, slashes](Sut& s, int first) {
        if (!slashes) s.db().execute("UPDATE Medicare.tbMedHospital SET isAllowSlashing = 0");
        s.copying = true;
        s.open(s.claims[static_cast<std::size_t>(first) % s.claims.size()]);
        rc::state::check(false, s,
                         rc::state::gen::execOneOfWithArgs<PickInList, LookUp, SearchLookUp, LookUpOwn,
                                                           PickAgain, IntoTheGrid, TypeShare, CaseType,
                                                           CreditMemo, Slash, Save, CloseAndOpen>());
        fresh = s.freshCompared;
    });
    std::cout << "[ property ] saves held to a fresh window on an untouched copy: " << fresh << std::endl;
}

}  // namespace case_rate_orders
