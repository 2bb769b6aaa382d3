// The four computation windows before the case rates, driven through generated orders of a
// clerk's steps at five sites, the slashing worked in the slashing window itself. After every
// step: no share is above its bill or, where the hospital slashes and a slashing left an eligible
// amount, above what is eligible; a credit memo that stands keeps every share at 0.00; a change
// made and taken back (a slashing, the credit memo, a package, the days, the member type, the
// operation class) leaves the figures of before; no other claim's row moves, and a window closed
// unsaved stores nothing of its claim. A save stores what the window showed and posts it to the
// bill, no amount both as the insurer's share and as its credit memo's; the reopened window shows
// what is stored.

#include "OlderDesk.h"
#include <rapidcheck/state.h>

namespace older_walks {

using namespace older_orders;

using Step = rc::state::Command<bool, Desk>;

// Opens one of the two claims of the window's kind; the window open before closes unsaved. The
// window shows what is stored.
struct Open : Step {
    int which = *testsupport::pick(0, 2);
    void run(const bool&, Desk& d) const override {
        d.open(d.claims[static_cast<std::size_t>(which)]);
        if (d.w != nullptr) d.checkShowsStored();
        d.check();
    }
    void show(std::ostream& os) const override { os << "Open claim " << which; }
};

struct CloseUnsaved : Step {
    void run(const bool&, Desk& d) const override {
        d.close();
        d.check();
    }
    void show(std::ostream& os) const override { os << "Close without saving"; }
};

struct CaseType : Step {
    int option = *testsupport::pick(0, 4);
    void run(const bool&, Desk& d) const override {
        static const char* names[] = {"optOrdinary", "optIntensive", "optCatastrophic", "optD"};
        if (auto* o = d.control<QRadioButton>(names[option])) o->click();
        d.check();
    }
    void show(std::ostream& os) const override { os << "Case type " << option; }
};

struct Package : Step {
    int index = *testsupport::pick(0, 8);
    void run(const bool&, Desk& d) const override {
        if (auto* list = packageList(d)) pickListRow(list, index % list->count());
        d.check();
    }
    void show(std::ostream& os) const override { os << "Package item " << index; }
};

// Another package picked, then the one the list showed before picked again.
struct PackageTakenBack : Step {
    int index = *testsupport::pick(0, 8);
    void run(const bool&, Desk& d) const override {
        auto* list = packageList(d);
        if (list == nullptr || list->currentIndex() < 0) return d.check();
        const int before = list->currentIndex(), other = index % list->count();
        if (other == before) return d.check();
        d.takenBack(
            [&] {
                pickListRow(list, other);
                return true;
            },
            [&] {
                if (packageList(d) == nullptr) return false;
                pickListRow(list, before);
                return true;
            },
            true);
    }
    void show(std::ostream& os) const override { os << "Package item " << index << ", then back"; }
};

struct TypeShare : Step {
    int row = *testsupport::pick(1, 5);
    QString amount = QString::fromLatin1(*rc::gen::element("0", "450", "1500", "2600", "99999"));
    void run(const bool&, Desk& d) const override {
        auto* grid = d.control<ui::EntryGrid>("geCompute");
        const int rows = d.inPatient() ? 4 : 3;
        if (grid != nullptr && grid->AllowEdit() && row <= rows && grid->isEditable(row, 2)) {
            typeInto(grid, row, 2, amount);
            d.typed = true;
        }
        d.check();
    }
    void show(std::ostream& os) const override { os << "Type " << amount.toStdString() << " in row " << row; }
};

// A doctor's insurer fee typed over, where the doctors' grid takes typing.
struct TypeDoctorFee : Step {
    QString amount = QString::fromLatin1(*rc::gen::element("0", "250", "4000"));
    void run(const bool&, Desk& d) const override {
        auto* grid = d.control<ui::EntryGrid>("geDoctor");
        if (grid != nullptr && grid->AllowEdit() && grid->Rows() > 1 && !grid->TextMatrix(1, 0).isEmpty() &&
            grid->isEditable(1, 3)) {
            typeInto(grid, 1, 3, amount);
            d.typedFee = true;
        }
        d.check();
    }
    void show(std::ostream& os) const override {
        os << "Type " << amount.toStdString() << " as the doctor's fee";
    }
};

struct OperationClass : Step {
    int option = *testsupport::pick(0, 3);
    void run(const bool&, Desk& d) const override {
        if (auto* o = d.control<QRadioButton>(kClassNames[option])) o->click();
        d.check();
    }
    void show(std::ostream& os) const override { os << "Operation class " << option; }
};

// Another operation class chosen, then the one chosen before.
struct OperationClassTakenBack : Step {
    int option = *testsupport::pick(0, 3);
    void run(const bool&, Desk& d) const override {
        QRadioButton* before = nullptr;
        for (const char* name : kClassNames)
            if (auto* o = d.control<QRadioButton>(name); o != nullptr && o->isChecked()) before = o;
        auto* other = d.control<QRadioButton>(kClassNames[option]);
        if (before == nullptr || other == nullptr || other == before) return d.check();
        d.takenBack(
            [&] {
                other->click();
                return true;
            },
            [&] {
                if (!before->isEnabled()) return false;
                before->click();
                return true;
            },
            true);
    }
    void show(std::ostream& os) const override { os << "Operation class " << option << ", then back"; }
};

// Ticks the credit memo (the clerk confirms it and types its number) or unticks it.
bool tickCreditMemo(Desk& d, bool tick) {
    auto* memo = d.control<QCheckBox>("chkCM");
    if (memo == nullptr || memo->isChecked() == tick) return false;
    memo->click();
    if (tick && memo->isChecked())
        QTest::keyClicks(d.w->findChild<QLineEdit*>(QStringLiteral("txtCM")), kMemoNumber);
    return true;
}

struct CreditMemo : Step {
    bool tick = *rc::gen::arbitrary<bool>();
    void run(const bool&, Desk& d) const override {
        tickCreditMemo(d, tick);
        d.check();
    }
    void show(std::ostream& os) const override { os << (tick ? "Tick" : "Untick") << " the credit memo"; }
};

// The credit memo ticked and unticked, or unticked and ticked again.
struct CreditMemoTakenBack : Step {
    void run(const bool&, Desk& d) const override {
        auto* memo = d.control<QCheckBox>("chkCM");
        if (memo == nullptr) return d.check();
        const bool ticked = memo->isChecked();
        d.takenBack([&] { return tickCreditMemo(d, !ticked); }, [&] { return tickCreditMemo(d, ticked); },
                    false);
    }
    void show(std::ostream& os) const override { os << "The credit memo changed, then back"; }
};

// In the slashing window the clerk tags an item: one not cut is cut (less eligible), one cut
// before is given back (more eligible).
struct Slash : Step {
    int item = *testsupport::pick(0, 6);
    bool refresh = *rc::gen::weightedElement<bool>({{4, false}, {1, true}});
    void run(const bool&, Desk& d) const override {
        d.slash(item, refresh);
        d.check();
    }
    void show(std::ostream& os) const override {
        os << (refresh ? "Refresh and slash" : "Slash") << ", item " << item << " tagged";
    }
};

// A slashing run as it stands, then an item tagged and tagged back in the slashing window.
// The out-patient windows start the clerk's slashing over at each Slashing before a first
// computation: the item tagged again is cut again, so nothing is given back to compare.
struct SlashTakenBack : Step {
    int item = *testsupport::pick(0, 6);
    void run(const bool&, Desk& d) const override {
        if (!d.slash(-1)) return d.check();
        if (!d.inPatient() && !shared::SavedComputationExists(d.shown)) {
            for (int k = 0; k < 2 && d.slash(item); ++k) d.check();
            return d.check();
        }
        d.takenBack([&] { return d.slash(item); }, [&] { return d.slash(item); }, false);
    }
    void show(std::ostream& os) const override { os << "Slash item " << item << ", then back"; }
};

// The package taken off: the list's row of no package ("NONE") picked.
struct PackageOff : Step {
    void run(const bool&, Desk& d) const override {
        if (auto* list = packageList(d)) {
            const int none = list->findText(QStringLiteral("NONE"));
            if (none >= 0 && none != list->currentIndex()) pickListRow(list, none);
        }
        d.check();
    }
    void show(std::ostream& os) const override { os << "Take the package off"; }
};

// The manual allocation, where the window offers it (the site that allocates by hand).
struct Allocate : Step {
    void run(const bool&, Desk& d) const override {
        d.allocate();
        d.check();
    }
    void show(std::ostream& os) const override { os << "Manual allocation"; }
};

// Processing FP, where the window offers it.
struct FP : Step {
    void run(const bool&, Desk& d) const override {
        if (auto* o = d.control<QRadioButton>("optFP"); o != nullptr && !o->isChecked()) o->click();
        d.check();
    }
    void show(std::ostream& os) const override { os << "FP"; }
};

const char* dayButton(bool up) { return up ? "UpDownUp" : "UpDownDown"; }

struct Days : Step {
    bool up = *rc::gen::arbitrary<bool>();
    void run(const bool&, Desk& d) const override {
        if (auto* b = d.control<QToolButton>(dayButton(up))) b->click();
        d.check();
    }
    void show(std::ostream& os) const override { os << "A day " << (up ? "more" : "less"); }
};

// A day more, then a day less (or the other way round).
struct DaysTakenBack : Step {
    bool up = *rc::gen::arbitrary<bool>();
    void run(const bool&, Desk& d) const override {
        auto* days = d.control<QLineEdit>("txtDays");
        const auto press = [&](bool more) {
            auto* b = d.control<QToolButton>(dayButton(more));
            if (b == nullptr) return false;
            const QString was = days->text();
            b->click();
            return days->text() != was;
        };
        if (days == nullptr) return d.check();
        d.takenBack([&] { return press(up); }, [&] { return press(!up); }, true);
    }
    void show(std::ostream& os) const override { os << "A day " << (up ? "more" : "less") << ", then back"; }
};

struct MemberType : Step {
    int index = *testsupport::pick(0, 6);
    void run(const bool&, Desk& d) const override {
        auto* types = d.control<QComboBox>("cmbType");
        if (types != nullptr && types->count() > 0) pickListRow(types, index % types->count());
        d.check();
    }
    void show(std::ostream& os) const override { os << "Member type item " << index; }
};

// Another member type picked, then the one the list showed before.
struct MemberTypeTakenBack : Step {
    int index = *testsupport::pick(0, 6);
    void run(const bool&, Desk& d) const override {
        auto* types = d.control<QComboBox>("cmbType");
        if (types == nullptr || types->count() < 2 || types->currentIndex() < 0) return d.check();
        const int before = types->currentIndex(), other = index % types->count();
        if (other == before) return d.check();
        d.takenBack(
            [&] {
                pickListRow(types, other);
                return true;
            },
            [&] {
                if (d.control<QComboBox>("cmbType") == nullptr) return false;
                pickListRow(types, before);
                return true;
            },
            true);
    }
    void show(std::ostream& os) const override { os << "Member type item " << index << ", then back"; }
};

// Save, where it is on: what the window showed is stored and its sum posted to the bill. A save
// refused leaves the window open and nothing stored.
struct Save : Step {
    void run(const bool&, Desk& d) const override {
        auto* save = d.control<QPushButton>("cmdSave");
        if (save == nullptr) return d.check();
        const QStringList shares = column(*d.w, 2);
        auto* days = d.w->findChild<QLineEdit*>(QStringLiteral("txtDays"));
        const QString daysShown = days != nullptr ? days->text() : QString();
        save->click();
        QApplication::processEvents();
        if (d.w->isVisible()) return d.check();
        d.w = nullptr;
        const QString claim = d.shown;
        ++d.saves[claim];
        d.typedSaved[claim] = d.typedSaved[claim] || d.typed || d.typedFee;
        d.daysAtSave[claim] = daysShown;
        const db::Recordset rs = d.f().db().query(
            "SELECT MedRoomBoard, MedDrug, MedOthers, MedOR FROM Medicare.tbMedActual WHERE IDNum = ?",
            {claim});
        RC_ASSERT(rs.recordCount() == 1);
        const int first = 4 - static_cast<int>(shares.size());
        double total = 0;
        for (int r = 0; r < shares.size(); ++r) {
            RC_ASSERT(std::abs(rs.at(0, first + r).toDouble() - cellAmount(shares[r])) < 0.005);
            total += rs.at(0, first + r).toDouble();
        }
        const db::Recordset posted = d.f().db().query(
            QStringLiteral("SELECT ifnull(sum(Amount), 0) FROM %1 WHERE IDNum = ? AND RevenueID = 'SS'")
                .arg(d.inPatient() ? QStringLiteral("Billing.tbBillDailyBill")
                                   : QStringLiteral("Billing.tbBillOPDailyOut")),
            {claim});
        RC_ASSERT(std::abs(posted.at(0, 0).toDouble() - total) < 0.005);
        // No amount is both the insurer's share and credited by the claim's memo.
        const db::Recordset memo = d.f().db().query(
            "SELECT M.RoomBoard, M.Drug, M.Others, M.OR_, A.MedRoomBoard, A.MedDrug, A.MedOthers, A.MedOR "
            "FROM Medicare.tbMedCM M JOIN Medicare.tbMedActual A ON A.IDNum = M.IdNum WHERE M.IdNum = ?",
            {claim});
        for (int r = 0; r < memo.recordCount(); ++r)
            for (int c = 0; c < 4; ++c)
                if (memo.at(r, c).toDouble() > 0) RC_ASSERT(memo.at(r, c + 4).toDouble() == 0);
        d.atOpening[claim] = d.stored(claim, false);
        d.check();
    }
    void show(std::ostream& os) const override { os << "Save"; }
};

// A change the clerk can make and take back: false where the window does not let him (nothing done).
struct Change {
    std::function<bool()> make, back;
};

// The changes of the steps above by kind: a slashing with an item tagged, another case type,
// operation class, member type or package, a day more or less.
Change changeOf(Desk& d, int kind, int arg) {
    switch (kind) {
        case 0:
            return {[&d, arg] { return d.slash(arg); }, [&d, arg] { return d.slash(arg); }};
        case 1:
        case 2: {
            static const char* cases[] = {"optOrdinary", "optIntensive", "optCatastrophic", "optD"};
            const char* const* names = kind == 1 ? cases : kClassNames;
            const int count = kind == 1 ? 4 : 3;
            auto before = std::make_shared<QString>();
            return {[&d, names, count, arg, before] {
                        for (int k = 0; k < count; ++k)
                            if (auto* o = d.control<QRadioButton>(names[k]); o != nullptr && o->isChecked())
                                *before = QString::fromLatin1(names[k]);
                        auto* other = d.control<QRadioButton>(names[arg % count]);
                        if (before->isEmpty() || other == nullptr || other->isChecked()) return false;
                        other->click();
                        return true;
                    },
                    [&d, before] {
                        auto* o = d.control<QRadioButton>(before->toLatin1().constData());
                        if (o == nullptr) return false;
                        o->click();
                        return true;
                    }};
        }
        case 3:
        case 4: {
            auto before = std::make_shared<int>(-1);
            auto list = [&d, kind] { return kind == 3 ? d.control<QComboBox>("cmbType") : packageList(d); };
            return {[list, arg, before] {
                        QComboBox* l = list();
                        if (l == nullptr || l->count() < 2 || l->currentIndex() < 0) return false;
                        *before = l->currentIndex();
                        const int other = arg % l->count();
                        if (other == *before) return false;
                        pickListRow(l, other);
                        return true;
                    },
                    [list, before] {
                        QComboBox* l = list();
                        if (l == nullptr) return false;
                        pickListRow(l, *before);
                        return true;
                    }};
        }
        default: {
            const auto press = [&d](bool more) {
                auto* days = d.control<QLineEdit>("txtDays");
                auto* b = d.control<QToolButton>(dayButton(more));
                if (days == nullptr || b == nullptr) return false;
                const QString was = days->text();
                b->click();
                return days->text() != was;
            };
            const bool up = arg % 2 == 0;
            return {[press, up] { return press(up); }, [press, up] { return press(!up); }};
        }
    }
}

// A change made under a credit memo, then the memo taken back: the figures the same change gives
// where no memo was ticked. The change is first made and taken back twice without the memo (the
// second time its figures are kept); where taking it back does not give the figures of before
// (a typed share the rates do not know), nothing is compared.
struct UnderTheMemo : Step {
    int kind = *testsupport::pick(0, 6);
    int arg = *testsupport::pick(0, 8);
    void run(const bool&, Desk& d) const override {
        auto* memo = d.control<QCheckBox>("chkCM");
        if (memo == nullptr || memo->isChecked()) return d.check();
        const Change change = changeOf(d, kind, arg);
        if (!change.make()) return d.check();
        d.check();
        if (!change.back()) return d.check();
        d.check();
        const QStringList before = figures(*d.w);
        if (!change.make()) return d.check();
        const QStringList changed = figures(*d.w);
        d.check();
        if (!change.back()) return d.check();
        d.check();
        if (figures(*d.w) != before || !tickCreditMemo(d, true)) return d.check();
        d.check();
        if (!change.make()) return d.check();
        d.check();
        if (!tickCreditMemo(d, false)) return d.check();
        if (figures(*d.w) != changed)
            RC_FAIL(QStringLiteral("taken back under the memo: %1, without it: %2")
                        .arg(figures(*d.w).join(u' '), changed.join(u' '))
                        .toStdString());
        d.check();
    }
    void show(std::ostream& os) const override {
        static const char* kinds[] = {"slash item",       "case type",    "operation class",
                                      "member type item", "package item", "a day"};
        os << "Under the credit memo: " << kinds[kind] << " " << arg << ", then the memo taken back";
    }
};

// The seventh package of the list (the cataract package, which answers the cataract option "Yes"),
// then a step that works the shares out again: a case type, a day more or less, another member
// type, the credit memo ticked and taken back. A cataract case is not slashed: where the hospital
// slashes and no slashing stands, drugs and others are worked out over the whole bill as the
// option's own click gives them, never left waiting at 0.00 for a slashing that will not come (a
// save would store them so).
struct CataractThenRecompute : Step {
    int step = *testsupport::pick(0, 6);
    int type = *testsupport::pick(0, 6);
    void run(const bool&, Desk& d) const override {
        auto* list = packageList(d);
        if (list == nullptr || list->count() < 7) return d.check();
        pickListRow(list, 6);
        d.check();
        static const char* names[] = {"optIntensive", "optOrdinary", "UpDownUp", "UpDownDown"};
        if (step < 4) {
            auto* b = d.control<QAbstractButton>(names[step]);
            if (b == nullptr) return d.check();
            b->click();
        } else if (step == 4) {
            auto* types = d.control<QComboBox>("cmbType");
            if (types == nullptr || types->count() < 2) return d.check();
            const int other = type % types->count() == types->currentIndex() ? (type + 1) % types->count()
                                                                               : type % types->count();
            pickListRow(types, other);
        } else {
            if (!tickCreditMemo(d, true)) return d.check();
            d.check();
            if (!tickCreditMemo(d, false)) return d.check();
        }
        d.check();
        auto* yes = d.w->findChild<QRadioButton*>(QStringLiteral("optCataract0"));
        auto* memo = d.w->findChild<QCheckBox*>(QStringLiteral("chkCM"));
        const int n = d.inPatient() ? 4 : 3;
        if (yes == nullptr || !yes->isChecked() || !d.f().context().settings.isAllowSlashing ||
            d.f().context().settings.SiteCode == QLatin1String("QEL") ||
            (memo != nullptr && memo->isChecked()))
            return;
        const auto eligible = d.storedEligible(n);
        const QStringList bills = column(*d.w, 1), shares = column(*d.w, 2);
        for (int r = n - 3; r <= n - 2; ++r)
            if (!eligible[static_cast<std::size_t>(r)] && cellAmount(bills[r]) > 0 &&
                cellAmount(shares[r]) < 0.005)
                RC_FAIL(QStringLiteral("under the cataract package, after %1, row %2 waits at %3 on a bill of %4")
                            .arg(stepName())
                            .arg(r + 1)
                            .arg(shares[r], bills[r])
                            .toStdString());
    }
    QString stepName() const {
        static const char* names[] = {"optIntensive", "optOrdinary",   "UpDownUp",
                                      "UpDownDown",   "a member type", "the credit memo and back"};
        return QString::fromLatin1(names[step]);
    }
    void show(std::ostream& os) const override {
        os << "Cataract package, then " << stepName().toStdString();
        if (step == 4) os << " item " << type;
    }
};

void walk(const QString& site, int window, bool slashes) {
    Desk d;
    prepare(d, site, window, slashes);
    sevenPackages(d);
    const slashing_clerk::SlashingWindowOpens slashingWindow;
    ui::ResponderScope answers(d.clerk);
    // The walk starts in the window, opened on the first claim.
    d.open(d.claims[0]);
    // Open is listed twice: a clerk opens claims as often as he does anything else in them.
    rc::state::check(
        false, d,
        rc::state::gen::execOneOfWithArgs<Open, Open, CloseUnsaved, CaseType, Package, PackageTakenBack,
                                          TypeShare, TypeDoctorFee, OperationClass, OperationClassTakenBack,
                                          CreditMemo, CreditMemoTakenBack, Slash, SlashTakenBack, Days,
                                          DaysTakenBack, MemberType, MemberTypeTakenBack, PackageOff, FP,
                                          UnderTheMemo, CataractThenRecompute, Allocate, Save>());
    d.close();
    // Each claim saved once, from its first opening on, with no share or fee typed, where the
    // hospital does not slash (a slashing is the clerk's, not a choice of the claim): a fresh window
    // on its untouched copy, given only the final choices, stores the same.
    if (!slashes)
        for (std::size_t k = 0; k < d.claims.size(); ++k) {
            const QString& claim = d.claims[k];
            if (d.saves[claim] != 1 || d.typedSaved[claim]) continue;
            const QString fresh =
                d.inPatient() ? QStringLiteral("100%1").arg(k + 3) : QStringLiteral("700%1B").arg(k + 3);
            d.giveFinalChoices(claim, fresh);
            if (savedClaim(d, fresh) != savedClaim(d, claim))
                RC_FAIL(QStringLiteral("%1 from a fresh window: %2, saved in the walk: %3")
                            .arg(claim, savedClaim(d, fresh).join(u' '), savedClaim(d, claim).join(u' '))
                            .toStdString());
        }
    // Each claim the walk saved, opened again and saved untouched (after the slashing the save waits
    // for, nothing tagged), stores nothing new. A slashing after its last save, which the slashing
    // window stores whether or not the computation is saved, may leave less eligible than a stored
    // share, or give back what the share was worked out without: the first untouched save holds
    // the share to it or works it out again, and from then on one stores nothing new. Whether a
    // stored share stood on another amount eligible than now, the claim then saved untouched.
    const auto saveUntouched = [&d](const QString& claim) {
        d.open(claim);
        RC_ASSERT(d.w != nullptr);
        d.checkShowsStored();
        const int n = static_cast<int>(column(*d.w, 2).size());
        const auto eligible = d.storedEligible(n);
        const db::Recordset rs = d.f().db().query(
            "SELECT MedRoomBoard, MedDrug, MedOthers, MedOR, ShareBasisRoomBoard, ShareBasisDrug, "
            "ShareBasisOthers, "
            "ShareBasisOR FROM Medicare.tbMedActual WHERE IDNum = ?",
            {claim});
        bool above = false;
        for (int r = 0; r < n; ++r) {
            const auto kept = eligible[static_cast<std::size_t>(r)];
            if (!d.f().context().settings.isAllowSlashing || !kept) continue;
            const db::Value& basis = rs.at(0, 8 - n + r);
            if (rs.at(0, 4 - n + r).toDouble() > *kept + 0.005 ||
                (!basis.isNull() && std::abs(basis.toDouble() - *kept) >= 0.005))
                above = true;
        }
        // Save waits for the slashing, or (the site that allocates by hand) the allocation left as it is.
        if (d.control<QPushButton>("cmdSave") == nullptr) d.slash(-1);
        if (d.control<QPushButton>("cmdSave") == nullptr) d.allocate();
        auto* save = d.control<QPushButton>("cmdSave");
        if (save == nullptr) RC_FAIL(QStringLiteral("%1: no Save reopened").arg(claim).toStdString());
        save->click();
        QApplication::processEvents();
        RC_ASSERT(!d.w->isVisible());
        d.w = nullptr;
        return above;
    };
    for (const QString& claim : d.claims) {
        if (d.f().db().query("SELECT 1 FROM Medicare.tbMedActual WHERE IDNum = ?", {claim}).recordCount() ==
            0)
            continue;
        QStringList saved = savedClaim(d, claim);
        if (saveUntouched(claim)) {
            saved = savedClaim(d, claim);
            saveUntouched(claim);
        }
        if (savedClaim(d, claim) != saved)
            RC_FAIL(QStringLiteral("%1 saved untouched: %2, saved before: %3")
                        .arg(claim, savedClaim(d, claim).join(u' '), saved.join(u' '))
                        .toStdString());
    }
}

}  // namespace older_walks

// Each generated order runs at one of six sites (the demo's own, ZQ, GWA, ZURB with its credit memo
// and operation class, QEL which allocates by hand, DORQA), where the hospital slashes or not, in one
// of the four older windows.
TEST(OlderOrders, TheOlderWindowsHoldTheirRulesInEveryOrderOfAClerksSteps) {
    testsupport::checkProperty(60, 40, [] {
        const QString site = QString::fromLatin1(*rc::gen::element("", "ZQ", "GWA", "ZURB", "QEL", "DORQA"));
        const int window = *testsupport::pick(0, 4);
        const bool slashes = *rc::gen::arbitrary<bool>();
        RC_TAG(site.isEmpty() ? std::string("DEMO") : site.toStdString(), window, slashes);
        older_walks::walk(site, window, slashes);
    });
}
