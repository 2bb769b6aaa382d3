#pragma once

// One claim walked through changes a clerk can take back (its case rates and repetitions, the
// cataract option, a doctor's fee, a slashing, the member type, the credit memo), each taken back,
// with saves, reopenings and distributions between: every save once the changes are taken back
// stores what the claim's untouched twin stores.

#include "UntouchedTwin.h"
#include "shared/ClaimEndorsement.h"

namespace case_rate_orders {

// The doctors' insurer fees a fresh pick of the claim's stored case rates gives them (their fee part
// spread over the actual fees), sorted as storedClaim lists them; empty without a case rate.
inline QString freshCaseRateFees(db::Connection& c, const QString& idNum) {
    const db::Recordset a = c.query(
        "SELECT ifnull(PackageID, 1), ifnull(PackageIDSecondary, 1), ifnull(FirstMultiplier, 1), "
        "ifnull(SecondMultiplier, 1) FROM Medicare.tbMedActual WHERE IDNum = ?",
        {idNum});
    if (a.isEmpty()) return {};
    const auto parts = catalogueParts(c, {a.at(0, 0).toText(), a.at(0, 1).toText()},
                                      {a.at(0, 2).toInt(), a.at(0, 3).toInt()});
    if (!parts) return {};
    const db::Recordset d = c.query(
        "SELECT trim(DocCode), ifnull(ActualPF, 0) FROM Medicare.tbMedDoctors WHERE IDNum = ? AND "
        "trim(ifnull(DocCode, '')) <> '' ORDER BY rowid",
        {idNum});
    std::vector<double> actuals;
    for (int r = 0; r < d.recordCount(); ++r) actuals.push_back(d.at(r, 1).toDouble());
    const std::vector<double> fees = computation::caseRateDoctorFees(actuals, parts->fees);
    QStringList out;
    for (int r = 0; r < d.recordCount() && r < static_cast<int>(fees.size()); ++r)
        out << d.at(r, 0).toText() + u':' + QString::number(fees[static_cast<std::size_t>(r)], 'f', 2);
    out.sort();
    return out.join(u' ');
}

// One claim walked through changes a clerk can take back (its case rates, the cataract option, a
// doctor's fee, a slashing, the member type, the credit memo), each taken back: the changes
// standing, last first, and whether a clerk distributed since the claim was last held to its
// untouched twin.
struct TakingBack {
    explicit TakingBack(Sut& sut) : s(sut) {}
    Sut& s;
    enum class Kind { CaseRate, Cataract, Fee, Slash, MemberType, Memo };
    struct Taken {
        int slot = 0;
        QString id;  // the case rate the slot held before, none ("1") or a package
        int times = 1;
        QString code;  // the code it was found by
        // Or the cataract option changed from `yes` in the opening `opening`, the commands before
        // and after the change.
        bool cataract = false;
        bool yes = false;
        int opening = 0;
        int stamp = 0;  // the walk's count of changes and take-backs when it was made
        std::string before{}, after{};
        Kind kind = Kind::CaseRate;
        // A doctor's fee typed: the doctors' rows, codes, actual and insurer fees before (a case
        // rate picked since spreads its fee part by the actual fees, each doctor's moving).
        std::vector<int> rows{};
        QStringList doctors{}, actuals{}, fees{};
        // An item tagged in the slashing window, and the items cut before.
        int item = 0;
        QString cut{};
        // The member type chosen before; the credit memo ticked before, and for one ticked, the case
        // rates that stood then (the doctors' rows and fees in `rows`, `doctors`, `actuals`, `fees`).
        int memberType = -1;
        bool memo = false;
        QString caseRates{};
    };
    // Both slots' case rates and repetitions as the window holds them.
    QString caseRatesStanding() const {
        return s.window->ids(0)->currentText().trimmed() + u'x' + QString::number(s.window->multipliers()[0]) +
               u'/' + s.window->ids(1)->currentText().trimmed() + u'x' + QString::number(s.window->multipliers()[1]);
    }
    // The case rate a slot holds now, as a change of it is taken back to.
    Taken standing(int slot) const {
        return {slot, s.window->ids(slot)->currentText().trimmed(), s.window->multipliers()[slot],
                s.window->codes()[static_cast<std::size_t>(slot)]};
    }
    std::vector<Taken> changes;
    // How many of `changes` a save stored: closing without a save drops those after them, but a
    // slashing, which its own window stores.
    std::size_t saved = 0;
    // Saved changes taken back since the last save, last taken first: closing without a save leaves
    // them stored, so they stand again (a slashing taken back is stored by its own window).
    std::vector<Taken> undoneSaved;
    // A save between stored a change: an account endorsed by that save refuses every later one.
    bool savedBetween = false;
    // The clerks who distributed since the last comparison, in order: the twin is distributed by them.
    QStringList distributors;
    // Those of them whose turn only saved the claim, Distribute staying off for them (a case-rate
    // claim under a credit memo has no statement of account to distribute): on the twin they save
    // it so too, and do not distribute what nobody distributed on the claim.
    std::set<qsizetype> onlySaved;
    // A change no step could take back: the claim is not held to its twin at the walk's end.
    bool stuck = false;
    // Of them a slashing ("Yes" set back turns Slashing off): the items cut no longer follow the
    // take-backs after it, which are run all the same but not held to the items cut before them.
    bool slashingLeft = false;
    int compared = 0, distributions = 0, byAnother = 0, savesBetween = 0, reopenings = 0;
    // Openings by another clerk whose save stored the claim while Distribute stayed off for him.
    int savedByAnother = 0;
    // The latest distributeOnOpening stored the claim by a save of its own before Distribute.
    bool savedOnOpening = false;
    // A save between stored a first case rate changed: picked back at a later opening, the package
    // sets the cataract option as any pick of it does (the seventh package answers "Yes"), since the
    // option the clerk had before the change went with that save. From then on the walked claim's
    // cataract option is its own, not its twin's.
    bool cataractFromPick = false;
    // A save between stored the claim without a first case rate: the doctors' fees it stored are
    // the claim's own without one, and a case rate picked back at a later opening keeps them beside
    // it. From then on the fees the walked claim keeps beside its case rate are its own, not its
    // twin's.
    bool keptFromSave = false;
    // A save between stored a case rate changed: the fees the doctors held under the claim's own
    // case rates went with that save (a claim keeps no fees of case rates it no longer stores), so
    // picked back at a later opening those case rates spread their fee part over the doctors as any
    // fresh pick of them does. From then on the walked claim's doctors hold the twin's fees or that
    // spread.
    bool feesFromPick = false;
    int freshFees = 0;  // comparisons that took a fresh pick's fees for the twin's
    // A save between stored a member type changed: the claim's shares are those that save worked
    // out under it, and a saved claim shows its saved computation whatever the member type (only
    // another case type, answered Yes, works them out again), so taking the type back at a later
    // opening keeps them. The walked claim is no longer held to its twin.
    bool sharesOfAnotherType = false;
    // Cataract options set back, and of them those whose commands were held to the ones of before.
    int cataractsBack = 0, cataractCommandsHeld = 0;
    // Fees, slashings, member types and credit memos taken back.
    int feesBack = 0, slashingsBack = 0, memberTypesBack = 0, memosBack = 0;
    // Repetitions of a case rate held typed again in its look-up.
    int repetitionsChanged = 0;
    // Case rates of more than one repetition picked back in their lists.
    int repeatsBackInList = 0;

    // The claim opened again as the clerk opens it from the list.
    void reopen() {
        const Claim walked = s.claim;
        s.close();
        s.open(walked);
        RC_ASSERT(s.window != nullptr);
        ++reopenings;
    }

    // Closed without a save (or after one): what was not saved is gone, a slashing stays, but on a
    // claim still never computed, whose opening clears the clerk's slashing: it starts again from
    // the bill.
    void dropUnsaved() {
        std::vector<Taken> kept, slashings;
        const bool slashingCleared = storedComputation(s.db(), s.claim.idNum).isEmpty();
        for (std::size_t n = 0; n < changes.size(); ++n)
            if (n < saved)
                kept.push_back(changes[n]);
            else if (changes[n].kind == Kind::Slash && !slashingCleared)
                slashings.push_back(changes[n]);
        kept.insert(kept.end(), undoneSaved.rbegin(), undoneSaved.rend());
        saved = kept.size();
        kept.insert(kept.end(), slashings.begin(), slashings.end());
        changes = kept;
        undoneSaved.clear();
    }

    // After every save, the items a share was distributed over carry no more than its category's
    // share (nor an item more than its bill).
    void checkItems(const QString& idNum, const char* after) const {
        const QStringList over = testing_support::itemsAboveTheirShares(s.db(), idNum);
        if (!over.isEmpty())
            RC_FAIL(QStringLiteral("after %1: %2").arg(QLatin1String(after), over.join(QStringLiteral("; "))).toStdString());
    }
    // After every step, the claim's statement of account prints the posted slashing's items as they
    // stand, whoever's save or window moved them.
    void checkStatement(const std::string& after) const {
        const QStringList apart =
            testing_support::statementApartFromItems(s.db(), s.claim.idNum, shared::keepsOneCopy());
        if (!apart.isEmpty()) RC_FAIL("after " + after + ": " + apart.join(QStringLiteral("; ")).toStdString());
    }
    bool save(const char* step) {
        const QString idNum = s.claim.idNum;
        const bool stored = saveAsClerk(s);
        checkItems(idNum, step);
        return stored;
    }

    // Distribute pressed as the clerk presses it: the computation saved, its share distributed.
    bool distribute() {
        const QString idNum = s.claim.idNum;
        const bool pressed = distributeAsClerk(s);
        checkItems(idNum, "Distribute");
        return pressed;
    }

    // Distribute pressed by a clerk who opened the claim: where it waits for his slashing, he
    // confirms the slashing untouched first; where it waits for his own save (another clerk saved
    // the claim), he saves and opens it again.
    bool distributeOnOpening(bool press = true) {
        savedOnOpening = false;
        if (!s.window) return false;
        if (!s.window->distribute()->isEnabled() && s.window->slashing()->isEnabled())
            s.clerk.hands.tag(s.window->slashing(), -1);
        if (!s.window->distribute()->isEnabled() && s.window->save()->isEnabled() && save("a save before Distribute")) {
            savedOnOpening = true;
            if (!press) return false;
            const Claim claim = s.claim;
            s.close();
            s.open(claim);
            if (!s.window) return false;
            if (!s.window->distribute()->isEnabled() && s.window->slashing()->isEnabled())
                s.clerk.hands.tag(s.window->slashing(), -1);
        }
        return press && distribute();
    }

    // The claim opened by `clerk` (where he signs in here), distributed, and closed; the clerk of the
    // walk opens it again. False where he does not sign in or Distribute is off; `savedOnOpening`
    // tells whether his save before Distribute stored the claim all the same.
    bool distributeAs(const QString& clerk) {
        const QString walker = s.signedIn;
        const Claim claim = s.claim;
        s.close();
        s.signInAs(clerk);
        savedOnOpening = false;
        bool pressed = false;
        if (s.signedIn == clerk) {
            s.open(claim);
            pressed = distributeOnOpening();
            s.close();
        }
        s.signInAs(walker);
        RC_ASSERT(s.signedIn == walker);
        s.open(claim);
        RC_ASSERT(s.window != nullptr);
        ++reopenings;
        return pressed;
    }

    // Distribute pressed on the claim as it stands, by the clerk of the walk or by another, counted
    // for the comparison: Distribute saves the computation, and so does the other clerk's save
    // before it where Distribute stays off for him (a claim without a statement of account of his).
    // An account whose one adjustment that save used refuses later saves; the twin is opened by the
    // same clerk so too.
    void distributeBy(bool another) {
        const QString clerk = another ? theOtherClerk(s.signedIn) : s.signedIn;
        savedOnOpening = false;
        const bool pressed = another ? distributeAs(clerk) : distribute();
        // The walker's window was closed unsaved for the other clerk: a saved change he had taken
        // back without a save stands again.
        if (another) dropUnsaved();
        if (pressed || savedOnOpening) {
            savedBetween = true;
            if (!pressed) onlySaved.insert(distributors.size());
            distributors << clerk;
        }
        if (pressed) {
            ++distributions;
            if (another) ++byAnother;
        } else if (savedOnOpening) {
            ++savedByAnother;
        }
    }

    // Changes made and taken back in this walk: a cataract option set back right after its change
    // (nothing made or taken back between) gives the commands of before it.
    int stamp = 0;
    void push(const Taken& t) {
        changes.push_back(t);
        ++stamp;
    }

    void taken() {
        ++stamp;
        if (changes.size() <= saved && changes.back().kind != Kind::Slash) undoneSaved.push_back(changes.back());
        changes.pop_back();
        saved = std::min(saved, changes.size());
        s.checkWindow();
    }

    // A save stored every change standing and every take-back.
    void savedNow() {
        saved = changes.size();
        undoneSaved.clear();
    }

    // The latest change taken back as the clerk does it: the case rate of before picked again (in
    // its list, or by look-up where asked or where it repeats) or "NONE"; the option, fee, member
    // type or memo set as it was; the item tagged again. False where it is out of reach (a second
    // case rate while the first is none, a box the window has turned off).
    bool takeBack(bool byLookUp) {
        const Taken t = changes.back();
        if (t.cataract) return takeBackCataract(t);
        switch (t.kind) {
            case Kind::Fee:
                return takeBackFee(t);
            case Kind::Slash:
                return takeBackSlash(t);
            case Kind::MemberType:
                return takeBackMemberType(t);
            case Kind::Memo:
                return takeBackMemo(t);
            default:
                break;
        }
        if (!s.window->names(t.slot)->isEnabled() && !s.window->lookUp(t.slot)->isEnabled()) return false;
        const auto back = [&] {
            const QString now = s.window->ids(t.slot)->currentText().trimmed();
            // Picked back with the code it was found by: a pick without one is refused on Save. A
            // case rate that stood without a code (picked in its list) comes back with a code of its
            // package, as any pick of it now gives.
            return caserates::holdsCaseRate(t.id)
                       ? now == t.id && s.window->multipliers()[t.slot] == t.times &&
                             (t.code.trimmed().isEmpty() ||
                              s.window->codes()[static_cast<std::size_t>(t.slot)].trimmed() ==
                                  t.code.trimmed())
                       : !caserates::holdsCaseRate(now);
        };
        for (const bool look : {byLookUp, !byLookUp}) {
            if (caserates::holdsCaseRate(t.id) && !look && t.times > 1) {
                // A repeated case rate picked back in its list stands with the repetitions it stood
                // with in this opening (pickInList holds it to them); where those are not the ones
                // taken back to, the look-up types them.
                const int k = s.window->ids(t.slot)->findText(t.id);
                if (s.window->names(t.slot)->isEnabled() && k >= 0) s.pickInList(t.slot, k);
                if (back()) ++repeatsBackInList;
            } else if (caserates::holdsCaseRate(t.id)) {
                s.pick(t.slot, t.id, t.times, look || t.times > 1, t.code);
            } else {
                pickNone(s, t.slot, look);
            }
            if (back()) break;
        }
        if (!back())
            RC_FAIL(QStringLiteral("%1: slot %2's %3 x%4 cannot be picked back; it shows %5")
                        .arg(s.claim.idNum)
                        .arg(t.slot + 1)
                        .arg(t.id)
                        .arg(t.times)
                        .arg(s.window->ids(t.slot)->currentText())
                        .toStdString());
        taken();
        return true;
    }

    // The cataract option set back as the clerk sets it: where nothing has set the commands since
    // the change in this opening, they are those of before it.
    bool takeBackCataract(const Taken& t) {
        QRadioButton* option = s.window->cataractOption(t.yes);
        if (option == nullptr || !option->isEnabled()) return false;
        const bool untouched = t.opening == reopenings && t.stamp == stamp && commandsShown(s) == t.after;
        option->click();
        RC_ASSERT(s.window->cataract() == t.yes);
        if (untouched && commandsShown(s) != t.before)
            RC_FAIL(QStringLiteral("%1: the cataract option set back shows the commands %2; before its change %3")
                        .arg(s.claim.idNum, QString::fromStdString(commandsShown(s)),
                             QString::fromStdString(t.before))
                        .toStdString());
        ++cataractsBack;
        if (untouched) ++cataractCommandsHeld;
        taken();
        return true;
    }

    // The doctor's actual and insurer fees typed again as they stood: the grid shows them so.
    // The doctors' actual fees typed again as they stood, then their insurer fees, those to come
    // down first (a fee typed under case rates is held to what the others leave of their fee part).
    bool takeBackFee(const Taken& t) {
        ui::EntryGrid* g = s.window->doctors();
        if (!g->isEnabled() || !g->AllowEdit() || doctorRows(g) != t.rows) return false;
        for (std::size_t n = 0; n < t.rows.size(); ++n)
            if (g->TextMatrix(t.rows[n], 0).trimmed() != t.doctors[n]) return false;
        const auto retype = [&](int col, const QStringList& figures, int direction) {
            for (std::size_t n = 0; n < t.rows.size(); ++n) {
                const double now = cellAmount(g->TextMatrix(t.rows[n], col)), was = cellAmount(figures[n]);
                if (std::abs(now - was) >= 0.005 && (direction == 0 || (now > was) == (direction < 0)))
                    typeIntoCell(g, t.rows[n], col, QString::number(was, 'f', 2), s.window->outside());
            }
        };
        retype(2, t.actuals, 0);
        retype(3, t.fees, -1);
        retype(3, t.fees, 1);
        QStringList shown, was;
        for (std::size_t n = 0; n < t.rows.size(); ++n) {
            shown << g->TextMatrix(t.rows[n], 2) + u'/' + g->TextMatrix(t.rows[n], 3);
            was << t.actuals[n] + u'/' + t.fees[n];
        }
        bool back = true;
        for (std::size_t n = 0; n < t.rows.size(); ++n)
            back = back && std::abs(cellAmount(g->TextMatrix(t.rows[n], 2)) - cellAmount(t.actuals[n])) < 0.005 &&
                   std::abs(cellAmount(g->TextMatrix(t.rows[n], 3)) - cellAmount(t.fees[n])) < 0.005;
        if (!back)
            RC_FAIL(QStringLiteral("%1: the doctors' fees typed back as %2 show %3")
                        .arg(s.claim.idNum, was.join(u' '), shown.join(u' '))
                        .toStdString());
        ++feesBack;
        taken();
        return true;
    }

    // The item tagged again, given back; where the slashing starts from the bill each time (a claim
    // never computed), run again with nothing tagged: the items cut are those of before.
    bool takeBackSlash(const Taken& t) {
        const qsizetype toldBefore = s.clerk.told.size();
        if (!s.clerk.hands.tag(s.window->slashing(), t.item)) return false;
        // A save between closed the account to adjustments again (the permission to adjust is
        // used by the save): the slashing window refuses the tag with the endorsement's words and
        // the cut stays; no step of the clerk's can take it back.
        for (const QString& words : s.clerk.told.mid(toldBefore))
            if (words.contains(shared::endorsedMessage())) return false;
        if (itemsCut(s) != t.cut) s.clerk.hands.tag(s.window->slashing(), -1);
        if (itemsCut(s) != t.cut && !slashingLeft)
            RC_FAIL(QStringLiteral("%1: item %2 tagged back leaves cut '%3', where '%4' was cut before")
                        .arg(s.claim.idNum)
                        .arg(t.item)
                        .arg(itemsCut(s), t.cut)
                        .toStdString());
        ++slashingsBack;
        taken();
        return true;
    }

    bool takeBackMemberType(const Taken& t) {
        QComboBox* type = s.window->memberType();
        if (!type->isEnabled()) return false;
        type->setCurrentIndex(t.memberType);
        RC_ASSERT(type->currentIndex() == t.memberType);
        ++memberTypesBack;
        taken();
        return true;
    }

    bool takeBackMemo(const Taken& t) {
        QCheckBox* memo = s.window->creditMemo();
        if (!memo->isVisible() || !memo->isEnabled()) return false;
        memo->click();
        RC_ASSERT(memo->isChecked() == t.memo);
        if (memo->isChecked() && s.window->creditMemoNumber()->text().isEmpty())
            s.window->creditMemoNumber()->setText(QStringLiteral("CM-PROP"));
        // A memo unticked with the case rates of its ticking standing again (every change made
        // beneath it taken back) gives the doctors the fees they had before it.
        ui::EntryGrid* g = s.window->doctors();
        if (!t.memo && t.caseRates == caseRatesStanding() && doctorRows(g) == t.rows) {
            QStringList shown, was;
            bool sameDoctors = true, same = true;
            for (std::size_t n = 0; n < t.rows.size(); ++n) {
                const int r = t.rows[n];
                sameDoctors = sameDoctors && g->TextMatrix(r, 0).trimmed() == t.doctors[n] &&
                              std::abs(cellAmount(g->TextMatrix(r, 2)) - cellAmount(t.actuals[n])) < 0.005;
                shown << t.doctors[n] + u':' + g->TextMatrix(r, 3);
                was << t.doctors[n] + u':' + t.fees[n];
                same = same && std::abs(cellAmount(g->TextMatrix(r, 3)) - cellAmount(t.fees[n])) < 0.005;
            }
            if (sameDoctors && !same)
                RC_FAIL(QStringLiteral("%1: Credit Memo unticked under the case rates %2 of its ticking gives the "
                                       "doctors %3; before it they had %4")
                            .arg(s.claim.idNum, t.caseRates, shown.join(u' '), was.join(u' '))
                            .toStdString());
        }
        ++memosBack;
        taken();
        return true;
    }

    // Every change taken back, the claim saved: it stores what its twin (a copy of it as the
    // sequence found it, distributed where and by whom the walk distributed) stores saved untouched.
    void saveAndCompare() {
        if (!changes.empty() || !s.window || stuck) return;
        if (sharesOfAnotherType) {
            if (save("the save of every change taken back")) savedNow();
            return;
        }
        const Claim walked = s.claim;
        const QString walker = s.signedIn;
        s.clerk.told.clear();
        const bool walkedSaved = save("the save of every change taken back");
        const QString told = s.clerk.told.join(u'|');
        const QString stored = walkedSaved ? storedClaim(s.db(), walked.idNum) : QString();
        if (walkedSaved) savedNow();
        if (!walkedSaved) RC_ASSERT(storedComputation(s.db(), walked.idNum) == s.storedAtOpening);
        if (!walkedSaved && savedBetween && told.contains(QStringLiteral("already been endorsed"))) return;
        s.close();
        const Claim twin{s.copies[walked.idNum], walked.outPatient};
        for (qsizetype n = 0; n < distributors.size(); ++n) {
            const QString& clerk = distributors[n];
            s.close();
            s.signInAs(clerk);
            RC_ASSERT(s.signedIn == clerk);
            s.open(twin);
            RC_ASSERT(s.window != nullptr);
            distributeOnOpening(onlySaved.count(n) == 0);
        }
        if (!s.window || s.signedIn != walker) {
            s.close();
            s.signInAs(walker);
            s.open(twin);
            RC_ASSERT(s.window != nullptr);
        }
        // The claim, every change taken back, saves where its twin saves untouched (a refusal with
        // words, an endorsed account, refuses both).
        if (save("the twin's untouched save") != walkedSaved)
            RC_FAIL(QStringLiteral("%1, its changes taken back, %2; its twin, untouched, %3; told %4")
                        .arg(walked.idNum, walkedSaved ? QStringLiteral("saved") : QStringLiteral("was not saved"),
                             walkedSaved ? QStringLiteral("was not") : QStringLiteral("saved"), told)
                        .toStdString());
        const QString untouched = walkedSaved ? storedClaim(s.db(), twin.idNum) : QString();
        s.close();
        s.open(walked);
        RC_ASSERT(s.window != nullptr);
        distributors.clear();
        onlySaved.clear();
        ++compared;
        const auto cataractAside = [this](QString claim) {
            static const QRegularExpression option(QStringLiteral(" options \\d/"));
            static const QRegularExpression kept(QStringLiteral(" kept .*? options "));
            if (keptFromSave) claim.replace(kept, QStringLiteral(" kept ? options "));
            return cataractFromPick ? claim.replace(option, QStringLiteral(" options ?/")) : claim;
        };
        // Fees a fresh pick of the stored case rates gives stand for the twin's once a save between
        // stored other case rates.
        QString walkedClaim = stored;
        static const QRegularExpression feesShown(QStringLiteral(" fees (.*?) actual "));
        if (const auto own = feesShown.match(stored), twins = feesShown.match(untouched);
            feesFromPick && own.hasMatch() && twins.hasMatch() && own.captured(1) == freshCaseRateFees(s.db(), walked.idNum))
            if (own.captured(1) != twins.captured(1)) {
                walkedClaim.replace(own.capturedStart(1), own.capturedLength(1), twins.captured(1));
                ++freshFees;
            }
        if (cataractAside(walkedClaim) != cataractAside(untouched))
            RC_FAIL(QStringLiteral("%1, its changes taken back, stored %2; saved untouched it stores %3")
                        .arg(walked.idNum, stored, untouched)
                        .toStdString());
    }
};

using TakingBackStep = rc::state::Command<bool, TakingBack>;

// A step, then the statement of account held to the posted slashing.
template <class T>
struct StatementHeld : T {
    void run(const bool& m, TakingBack& k) const override {
        T::run(m, k);
        std::ostringstream step;
        this->show(step);
        k.checkStatement(step.str());
    }
};

// A case rate changed in a slot, by its list or its look-up: another case rate than either slot
// holds (the entry at `at` of them), or "NONE".
struct ChangeCaseRate : TakingBackStep {
    int slot = *testsupport::pick(0, 2);
    int at = *testsupport::pick(0, 40);
    bool byLookUp = *rc::gen::arbitrary<bool>();
    bool toNone = *rc::gen::weightedElement<bool>({{3, false}, {1, true}});
    // Typed in the look-up; a package that may not repeat takes one.
    int times = *rc::gen::weightedElement<int>({{3, 1}, {1, 2}, {1, 3}});
    void apply(bool&) const override {}
    void run(const bool&, TakingBack& k) const override {
        auto& s = k.s;
        if (!s.window ||
            !(byLookUp ? s.window->lookUp(slot)->isEnabled() : s.window->names(slot)->isEnabled()))
            return;
        const TakingBack::Taken was = k.standing(slot);
        // "NONE" in the first slot sets the second aside, and a save then stores none: the second is
        // picked back after the first.
        const TakingBack::Taken second = k.standing(1);
        const bool asideToo = toNone && slot == 0 && caserates::holdsCaseRate(second.id);
        if (toNone) {
            if (!caserates::holdsCaseRate(was.id)) return;
            pickNone(s, slot, byLookUp);
        } else {
            const QStringList others = otherCaseRates(s, slot);
            if (others.isEmpty()) return;
            s.pick(slot, others[at % others.size()], times, byLookUp || times > 1);
        }
        if (s.window->ids(slot)->currentText().trimmed() != was.id ||
            s.window->multipliers()[slot] != was.times) {
            if (asideToo) k.push(second);
            k.push(was);
        }
        s.checkWindow();
    }
    void show(std::ostream& os) const override {
        os << "ChangeCaseRate(" << slot << ", "
           << (toNone ? std::string("NONE") : "entry " + std::to_string(at) + " x" + std::to_string(times))
           << (byLookUp ? ", by look-up)" : ", in the list)");
    }
};

// The repetitions of the case rate a slot holds typed again in its look-up (the row of the code it
// was found by), where the package may repeat: another count than it holds.
struct ChangeRepetitions : TakingBackStep {
    int slot = *testsupport::pick(0, 2);
    int times = *rc::gen::weightedElement<int>({{1, 1}, {2, 2}, {2, 3}});
    void apply(bool&) const override {}
    void run(const bool&, TakingBack& k) const override {
        auto& s = k.s;
        if (!s.window || !s.window->lookUp(slot)->isEnabled()) return;
        const TakingBack::Taken was = k.standing(slot);
        if (!caserates::holdsCaseRate(was.id) || was.times == times) return;
        s.pick(slot, was.id, times, true, was.code);
        if (s.window->ids(slot)->currentText().trimmed() != was.id ||
            s.window->multipliers()[slot] != was.times ||
            s.window->codes()[static_cast<std::size_t>(slot)].trimmed() != was.code.trimmed()) {
            k.push(was);
            ++k.repetitionsChanged;
        }
        s.checkWindow();
    }
    void show(std::ostream& os) const override {
        os << "ChangeRepetitions(" << slot << ", x" << times << ")";
    }
};

// The in-patient window's cataract option clicked to its other choice.
struct ChangeCataract : TakingBackStep {
    void apply(bool&) const override {}
    void run(const bool&, TakingBack& k) const override {
        auto& s = k.s;
        if (!s.window) return;
        const bool yes = s.window->cataract();
        QRadioButton* other = s.window->cataractOption(!yes);
        if (other == nullptr || !other->isEnabled()) return;
        TakingBack::Taken was;
        was.cataract = true;
        was.yes = yes;
        was.opening = k.reopenings;
        was.before = commandsShown(s);
        other->click();
        was.after = commandsShown(s);
        was.stamp = k.stamp + 1;
        k.push(was);
        s.checkWindow();
    }
    void show(std::ostream& os) const override { os << "ChangeCataract"; }
};

// A fee typed into the doctors' grid where it takes one: the insurer's fee, or the actual fee, of
// the doctor at `at` of the rows it shows, a part of his actual fee (up to more than all of it).
struct TypeDoctorsFee : TakingBackStep {
    int at = *testsupport::pick(0, 6);
    bool actual = *rc::gen::arbitrary<bool>();
    int tenths = *testsupport::pick(1, 14);
    void apply(bool&) const override {}
    void run(const bool&, TakingBack& k) const override {
        auto& s = k.s;
        if (!s.window) return;
        ui::EntryGrid* g = s.window->doctors();
        const std::vector<int> rows = doctorRows(g);
        if (!g->isEnabled() || !g->AllowEdit() || rows.empty()) return;
        TakingBack::Taken was;
        was.kind = TakingBack::Kind::Fee;
        was.rows = rows;
        for (const int r : rows) {
            was.doctors << g->TextMatrix(r, 0).trimmed();
            was.actuals << g->TextMatrix(r, 2);
            was.fees << g->TextMatrix(r, 3);
        }
        const int row = rows[static_cast<std::size_t>(at) % rows.size()];
        const double billed = cellAmount(g->TextMatrix(row, 2));
        if (billed <= 0) return;
        typeIntoCell(g, row, actual ? 2 : 3, QString::number(billed * tenths / 10.0, 'f', 2), s.window->outside());
        for (std::size_t n = 0; n < rows.size(); ++n)
            if (std::abs(cellAmount(g->TextMatrix(rows[n], 2)) - cellAmount(was.actuals[n])) >= 0.005 ||
                std::abs(cellAmount(g->TextMatrix(rows[n], 3)) - cellAmount(was.fees[n])) >= 0.005) {
                k.push(was);
                break;
            }
        s.checkWindow();
    }
    void show(std::ostream& os) const override {
        os << "TypeDoctorsFee(doctor " << at << (actual ? ", actual " : ", insurer's ") << tenths
           << "/10 of his actual)";
    }
};

// The item at `at` of what the slashing window lists tagged (cut, or given back where it was cut),
// where the window offers the slashing and no other clerk's slashing stands on the claim (one who
// distributed it saved it on his own): the clerk's own slashing gives his own window's figures, not
// what the other's untouched save keeps. On a distributed claim too: the items left take what a cut
// item carried, and it takes its part again when given back.
struct SlashBetween : TakingBackStep {
    int at = *testsupport::pick(0, 6);
    void apply(bool&) const override {}
    void run(const bool&, TakingBack& k) const override {
        auto& s = k.s;
        if (!s.window || !s.sameSlashing) return;
        TakingBack::Taken was;
        was.kind = TakingBack::Kind::Slash;
        was.item = at;
        was.cut = itemsCut(s);
        if (!s.clerk.hands.tag(s.window->slashing(), at)) return;
        s.slashed = true;
        if (itemsCut(s) != was.cut) k.push(was);
        s.checkWindow();
    }
    void show(std::ostream& os) const override { os << "Slash(item " << at << ")"; }
};

// Another member type chosen, the one at `at` of the list, where the list is on.
struct ChangeMemberType : TakingBackStep {
    int at = *testsupport::pick(0, 8);
    void apply(bool&) const override {}
    void run(const bool&, TakingBack& k) const override {
        auto& s = k.s;
        if (!s.window) return;
        QComboBox* type = s.window->memberType();
        if (!type->isEnabled() || type->count() < 2 || at % type->count() == type->currentIndex()) return;
        TakingBack::Taken was;
        was.kind = TakingBack::Kind::MemberType;
        was.memberType = type->currentIndex();
        type->setCurrentIndex(at % type->count());
        k.push(was);
        s.checkWindow();
    }
    void show(std::ostream& os) const override { os << "ChangeMemberType(" << at << ")"; }
};

// Credit Memo ticked (given its number) or, standing, unticked, where the window shows it on.
struct ChangeCreditMemo : TakingBackStep {
    void apply(bool&) const override {}
    void run(const bool&, TakingBack& k) const override {
        auto& s = k.s;
        if (!s.window) return;
        QCheckBox* memo = s.window->creditMemo();
        if (!memo->isVisible() || !memo->isEnabled()) return;
        TakingBack::Taken was;
        was.kind = TakingBack::Kind::Memo;
        was.memo = memo->isChecked();
        if (!was.memo) {
            ui::EntryGrid* g = s.window->doctors();
            was.caseRates = k.caseRatesStanding();
            was.rows = doctorRows(g);
            for (const int r : was.rows) {
                was.doctors << g->TextMatrix(r, 0).trimmed();
                was.actuals << g->TextMatrix(r, 2);
                was.fees << g->TextMatrix(r, 3);
            }
        }
        memo->click();
        if (memo->isChecked() == was.memo) return;
        if (memo->isChecked() && s.window->creditMemoNumber()->text().isEmpty())
            s.window->creditMemoNumber()->setText(QStringLiteral("CM-PROP"));
        k.push(was);
        s.checkWindow();
    }
    void show(std::ostream& os) const override { os << "ChangeCreditMemo"; }
};

// Credit Memo ticked, a slot's case rate changed beneath it (another, or "NONE") and picked back,
// and the memo unticked, as one step of the clerk's (the memo in either order: unticked last, or
// before the case rate is picked back): the doctors have the fees of before the memo again, as
// typed or as the claim was stored with them.
struct CaseRateChangedUnderAMemo : TakingBackStep {
    int slot = *testsupport::pick(0, 2);
    int at = *testsupport::pick(0, 40);
    bool byLookUp = *rc::gen::arbitrary<bool>();
    bool toNone = *rc::gen::weightedElement<bool>({{3, false}, {1, true}});
    bool memoLast = *rc::gen::weightedElement<bool>({{3, true}, {1, false}});
    void apply(bool&) const override {}
    void run(const bool&, TakingBack& k) const override {
        auto& s = k.s;
        if (!s.window) return;
        QCheckBox* memo = s.window->creditMemo();
        if (!memo->isVisible() || !memo->isEnabled() || memo->isChecked()) return;
        const TakingBack::Taken was = k.standing(slot);
        if (!caserates::holdsCaseRate(was.id)) return;
        const QStringList others = otherCaseRates(s, slot);
        if (!toNone && others.isEmpty()) return;
        const QString caseRates = k.caseRatesStanding();
        ui::EntryGrid* g = s.window->doctors();
        const std::vector<int> rows = doctorRows(g);
        QStringList before;
        for (const int r : rows) before << g->TextMatrix(r, 0).trimmed() + u':' + g->TextMatrix(r, 3);
        memo->click();
        if (!memo->isChecked()) return;
        s.window->creditMemoNumber()->setText(QStringLiteral("CM-PROP"));
        if (toNone)
            pickNone(s, slot, byLookUp);
        else
            s.pick(slot, others[at % others.size()], 1, byLookUp);
        const auto untick = [&] {
            if (memo->isChecked() && memo->isEnabled()) memo->click();
        };
        if (!memoLast) untick();
        s.pick(slot, was.id, was.times, byLookUp || was.times > 1, was.code);
        untick();
        RC_ASSERT(!memo->isChecked());
        if (k.caseRatesStanding() != caseRates)
            RC_FAIL(QStringLiteral("%1: the case rates %2 picked back under Credit Memo show %3")
                        .arg(s.claim.idNum, caseRates, k.caseRatesStanding())
                        .toStdString());
        QStringList after;
        for (const int r : doctorRows(g)) after << g->TextMatrix(r, 0).trimmed() + u':' + g->TextMatrix(r, 3);
        bool same = after.size() == before.size();
        for (qsizetype n = 0; same && n < after.size(); ++n)
            same = after[n].section(u':', 0, 0) == before[n].section(u':', 0, 0) &&
                   std::abs(cellAmount(after[n].section(u':', 1)) - cellAmount(before[n].section(u':', 1))) < 0.005;
        if (!same)
            RC_FAIL(QStringLiteral("%1: Credit Memo ticked, slot %2's case rate changed beneath it and picked back, "
                                   "unticked: the doctors have %3; before the memo %4")
                        .arg(s.claim.idNum)
                        .arg(slot + 1)
                        .arg(after.join(u' '), before.join(u' '))
                        .toStdString());
        ++k.memosBack;
        s.checkWindow();
    }
    void show(std::ostream& os) const override {
        os << "CaseRateChangedUnderAMemo(" << slot << ", " << (toNone ? std::string("NONE") : "entry " + std::to_string(at))
           << (byLookUp ? ", by look-up" : ", in the list") << (memoLast ? ", memo unticked last)" : ", memo unticked first)");
    }
};

// The latest change standing taken back.
struct TakeBackCaseRate : TakingBackStep {
    bool byLookUp = *rc::gen::arbitrary<bool>();
    void apply(bool&) const override {}
    void run(const bool&, TakingBack& k) const override {
        if (k.s.window && !k.changes.empty()) k.takeBack(byLookUp);
    }
    void show(std::ostream& os) const override {
        os << "TakeBack(" << (byLookUp ? "by look-up)" : "in the list)");
    }
};

// Distribute pressed on the claim as it stands (no change standing), by the clerk of the walk or,
// with `byAnother`, by another clerk who opens the claim for it: its twin is distributed so too.
struct DistributeShare : TakingBackStep {
    bool byAnother = *rc::gen::weightedElement<bool>({{2, false}, {1, true}});
    void apply(bool&) const override {}
    void run(const bool&, TakingBack& k) const override {
        if (!k.s.window || !k.changes.empty()) return;
        k.distributeBy(byAnother);
        k.s.checkWindow();
    }
    void show(std::ostream& os) const override { os << (byAnother ? "DistributeByAnother" : "Distribute"); }
};

// Clicks into the charge grid and leaves it.
struct LeaveTheGrid : TakingBackStep {
    void apply(bool&) const override {}
    void run(const bool&, TakingBack& k) const override {
        if (!k.s.window) return;
        k.s.window->grid()->setFocus();
        QApplication::processEvents();
        k.s.window->outside()->setFocus();
        QApplication::processEvents();
        k.s.checkWindow();
    }
    void show(std::ostream& os) const override { os << "LeaveTheGrid"; }
};

// Save pressed with changes standing, the claim opened again after it (the save closes the
// window): the changes are the claim's now, still to be taken back. A save refused with words (a
// case rate picked in its list without the code it was found by) stores nothing.
struct SaveBetween : TakingBackStep {
    void apply(bool&) const override {}
    void run(const bool&, TakingBack& k) const override {
        if (!k.s.window || k.changes.empty()) return;
        if (k.save("a save between a change and its take-back")) {
            for (const TakingBack::Taken& t : k.changes) {
                if (t.kind == TakingBack::Kind::CaseRate && !t.cataract && t.slot == 0) k.cataractFromPick = true;
                if (t.kind == TakingBack::Kind::CaseRate && !t.cataract) k.feesFromPick = true;
                if (t.kind == TakingBack::Kind::MemberType) k.sharesOfAnotherType = true;
            }
            if (!k.s.db()
                     .query("SELECT ifnull(PackageID, 1) > 1 FROM Medicare.tbMedActual WHERE IDNum = ?",
                            {k.s.claim.idNum})
                     .at(0, 0)
                     .toBool())
                k.keptFromSave = true;
            k.savedNow();
            k.savedBetween = true;
            ++k.savesBetween;
        }
        k.reopen();
        k.dropUnsaved();
        k.s.checkWindow();
    }
    void show(std::ostream& os) const override { os << "SaveBetween"; }
};

// Closed without saving and opened again: the changes since the last save are gone with it.
struct CloseAndReopen : TakingBackStep {
    void apply(bool&) const override {}
    void run(const bool&, TakingBack& k) const override {
        if (!k.s.window) return;
        k.reopen();
        k.dropUnsaved();
        k.s.checkWindow();
    }
    void show(std::ostream& os) const override { os << "CloseAndReopen"; }
};

// Save pressed once every change is taken back, held to the claim's untouched twin.
struct SaveTakenBack : TakingBackStep {
    void apply(bool&) const override {}
    void run(const bool&, TakingBack& k) const override { k.saveAndCompare(); }
    void show(std::ostream& os) const override { os << "Save"; }
};

// Where a site's walks start in the demo's claims: the sites' demos hold the same claims, so each
// site walks from another place among them.
inline std::size_t siteShift(const char* site) {
    std::size_t shift = 0;
    for (const char* c = site; *c; ++c) shift = shift * 31 + static_cast<unsigned char>(*c);
    return shift;
}

// Generated walks of one claim each (its case rates changed in either slot by list or look-up,
// "NONE" among them; the cataract option, a doctor's fee, a slashing, the member type and the
// credit memo changed between; Distribute between, by the walk's clerk or another; each change
// taken back, last first): every save after the changes are taken back, and one at the walk's end,
// stores what an untouched save of the claim stores.
inline void takenBackInEveryOrder(const char* site, int ciCount) {
    const QLatin1String code(*site ? site : "DEMO");
    struct {
        int compared = 0, distributions = 0, byAnother = 0, savesBetween = 0, reopenings = 0, cataracts = 0,
            cataractsHeld = 0, fees = 0, slashings = 0, memberTypes = 0, memos = 0, uncompared = 0,
            repetitions = 0, repeatsInList = 0, savedByAnother = 0, freshFees = 0, walkedByAnother = 0;
    } total;
    std::set<QString> walked;
    overTheDemo(site, ciCount, [&](Sut& s, int first) {
        RC_ASSERT(shared::siteCode() == code);
        // A claim opened by the clerk who saved it, where he signs in here, or by the other clerk
        // (his saves and fresh picks read the claim's posted slashing too), where the window reads
        // the slashing the stored figures were spread over.
        const bool byTheOther = *rc::gen::arbitrary<bool>();
        for (std::size_t n = 0; n < s.claims.size(); ++n) {
            const Claim& c = s.claims[(static_cast<std::size_t>(first) + siteShift(site) + n) % s.claims.size()];
            const db::Recordset saver = s.db().query(
                "SELECT ifnull(UserID, '') FROM Medicare.tbMedActual WHERE IDNum = ?", {c.idNum});
            const QString by = !saver.isEmpty() && !saver.at(0, 0).toText().isEmpty() ? saver.at(0, 0).toText()
                                                                                     : QStringLiteral("CLERK1");
            s.signInAs(byTheOther ? theOtherClerk(by) : by);
            s.openWithTwin(c);
            // The other clerk walks only a claim whose Save his window turns on at opening: where it
            // waits for a slashing of his own, his untouched twin stores nothing to compare with.
            if (s.window && s.sameSlashing && (!byTheOther || s.window->save()->isEnabled())) break;
            s.close();
        }
        RC_ASSERT(s.window != nullptr && s.copies.count(s.claim.idNum) > 0);
        if (byTheOther) {
            RC_TAG("walked by the clerk who did not save it");
            ++total.walkedByAnother;
        }
        walked.insert(s.claim.idNum);
        TakingBack k{s};
        rc::state::check(
            false, k,
            rc::state::gen::execOneOfWithArgs<
                StatementHeld<ChangeCaseRate>, StatementHeld<ChangeCaseRate>, StatementHeld<ChangeRepetitions>,
                StatementHeld<ChangeCataract>, StatementHeld<TypeDoctorsFee>, StatementHeld<SlashBetween>,
                StatementHeld<ChangeMemberType>, StatementHeld<ChangeCreditMemo>,
                StatementHeld<CaseRateChangedUnderAMemo>, StatementHeld<TakeBackCaseRate>,
                StatementHeld<TakeBackCaseRate>, StatementHeld<DistributeShare>, StatementHeld<LeaveTheGrid>,
                StatementHeld<SaveBetween>, StatementHeld<CloseAndReopen>, StatementHeld<SaveTakenBack>>());
        while (s.window && !k.changes.empty())
            if (!k.takeBack(false)) {
                k.stuck = true;
                if (k.changes.back().kind == TakingBack::Kind::Slash) k.slashingLeft = true;
                k.changes.pop_back();
            }
        k.saveAndCompare();
        k.checkStatement("the last save");
        total.compared += k.compared;
        total.distributions += k.distributions;
        total.byAnother += k.byAnother;
        total.savedByAnother += k.savedByAnother;
        total.savesBetween += k.savesBetween;
        total.reopenings += k.reopenings;
        total.cataracts += k.cataractsBack;
        total.cataractsHeld += k.cataractCommandsHeld;
        total.fees += k.feesBack;
        total.slashings += k.slashingsBack;
        total.memberTypes += k.memberTypesBack;
        total.memos += k.memosBack;
        total.repetitions += k.repetitionsChanged;
        total.repeatsInList += k.repeatsBackInList;
        total.uncompared += k.stuck ? 1 : 0;
        total.freshFees += k.freshFees;
    });
    std::cout << "[ property ] " << code.data() << ": " << walked.size() << " claims walked ("
              << total.walkedByAnother << " walks by the clerk who had not saved the claim); saves held to an untouched twin: " << total.compared << ", after "
              << total.distributions << " distributions (" << total.byAnother << " by another clerk; "
              << total.savedByAnother << " saves by another clerk for whom Distribute stayed off), "
              << total.savesBetween << " saves between a change and its take-back, " << total.reopenings
              << " reopenings, " << total.cataracts << " cataract options set back (" << total.cataractsHeld
              << " held to the commands of before), " << total.fees << " fees, " << total.slashings
              << " slashings, " << total.memberTypes << " member types, " << total.memos
              << " credit memos and " << total.repetitions << " repetitions taken back ("
              << total.repeatsInList << " repeated case rates picked back in their lists); " << total.uncompared
              << " walks left a change no step could take back; " << total.freshFees
              << " saves whose doctors held a fresh pick's fees after a save between" << std::endl;
}

// A named case's walk over the claim open with its twin: `steps` drives it (a failed check of the
// walk's fails the case with its words), then the case is held to how many of its saves were
// compared with the twin, and the window closed. A case stopped by a failed assertion stops there.
inline void walkTakingBack(Sut& s, int compared, const std::function<void(TakingBack&)>& steps) {
    TakingBack k{s};
    const bool stoppedBefore = ::testing::Test::HasFatalFailure();
    try {
        steps(k);
    } catch (const rc::detail::CaseResult& failed) {
        FAIL() << failed.description;
    }
    if (!stoppedBefore && ::testing::Test::HasFatalFailure()) return;
    EXPECT_EQ(k.compared, compared);
    s.close();
}

// Another clerk opens the claim and distributes it as it opens, then the clerk of the walk signs in
// again and opens it after him.
inline ::testing::AssertionResult distributedByAnotherThenReopened(TakingBack& k, const QString& other,
                                                                   const QString& walker,
                                                                   const Claim& claim) {
    Sut& s = k.s;
    s.signInAs(other);
    if (s.signedIn != other) return ::testing::AssertionFailure() << other.toStdString() << " not signed in";
    if (!opened(s, claim)) return ::testing::AssertionFailure() << "not opened by " << other.toStdString();
    if (!k.distributeOnOpening())
        return ::testing::AssertionFailure() << "not distributed by " << other.toStdString();
    s.close();
    s.signInAs(walker);
    return opened(s, claim);
}

}  // namespace case_rate_orders
