#pragma once

#include <QCheckBox>
#include <QScopeGuard>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "DoctorGrid.h"
#include "SaveWaits.h"
#include "WindowParts.h"
#include "computation_store.h"
#include "platform/db/ClaimPeople.h"
#include "platform/db/Recordset.h"
#include "shared/ClaimCaseRates.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;
namespace ui {
class EntryGrid;
}

// The case-rate lists both case-rate computation windows keep: per case rate the parallel lists of
// package names, slashing flags, ids and hospital amounts, and one list of Z-benefit flags.
namespace computation::caserates {

bool isSite(const char* site);
// The claim has a billed case-rate fee ('CF').
bool billedCF(const QString& idNum);
// A claim whose computation is stored opens ready to be saved again as it stands, whatever case
// rate it holds: where the hospital slashes, once the signed-in clerk has slashed it
// (ownSlashing) or when its bill holds nothing to slash. Without a stored computation the window
// waits, as ever, for a case rate, a slashing or an allocation.
bool storedComputationSavable(const QString& idNum, bool ownSlashing);

struct SlotLists {
    QComboBox* package = nullptr;
    QComboBox* slashing = nullptr;
    QComboBox* id = nullptr;
    QComboBox* amount = nullptr;
};

// Fills a case rate's lists with the active packages (the second case rate's with those allowed
// second), nothing selected. The Z-benefit list is emptied first for the first case rate and
// takes the second's after it. Fills quietly: no list's change handler runs.
void fillLists(const SlotLists& lists, QComboBox* zBenefit, bool second);
// The same with the packages of a list; the Z-benefit list is emptied first but for the second
// case rate's.
void fillLists(const SlotLists& lists, QComboBox* zBenefit, store::PackageList list);

// A package name longer than its box shows from its start (the end is in the tool tip and the
// list), and the list opens wide enough for the whole names. Kept up as the name changes.
void showNamesFromStart(QComboBox* packageNames);

// Selects, in a case rate's list of names, the package the id list now holds (a pick of the
// case-rate look-up sets the id alone), quietly: no change handler runs.
void showChosenCaseRate(QComboBox* packageNames, QComboBox* ids);

// Shows a stored package in a case rate's boxes, its amounts times the case rate's multiplier.
void showPackage(const SlotLists& lists, QLabel* description, QLineEdit* pf, QComboBox* zBenefit,
                 const store::SelectedPackage& package, int multiplier);

// Shows the stored package of a case rate (slot 0 or 1) in its boxes; a package that is not active
// only shows "NONE" as its description, and answers false.
bool showStoredPackage(int slot, const QString& packageId, const SlotLists& lists, QLabel* description,
                       QLineEdit* pf, QComboBox* zBenefit, int multiplier);

// The package amount and the professional fee of the case rates up to slot (the first alone, or
// both added), into their labels.
void showPackageTotals(int slot, const std::array<QComboBox*, 2>& amounts,
                       const std::array<QString, 2>& pfTexts, QLabel* packageAmount, QLabel* pf);

// The case rates' hospital amount into its label once a case rate is chosen: the first's, and the
// second's only beside a first.
void showCaseRatesAmount(const std::array<SlotLists, 2>& lists, QLabel* packageAmount);
// The second case rate is chosen only beside a first, by its list or its look-up: while the first
// is none both are off (the second is kept, asking nothing), and they come on again beside a first.
void enableSecondBesideFirst(const std::array<SlotLists, 2>& lists, QWidget* secondLookUp);

// A chosen package spreads its hospital share over the charge grid; at the one site that allocates
// by hand it clears the shares instead and spreads nothing.
bool packageSpreadsShare();

// The claim was admitted after the hospital's benefits date (always, when it has none): a case
// rate then drives the charge grid.
bool admittedAfterBenefits(const QString& idNum);
// Whether a package chosen for the claim lies spread over its grid (packageSpreadOverClaim): a
// package that spread nothing holds nothing through a slashing.
bool packageSpreadOver(const QString& idNum);
// The package `packageId` is chosen for the claim and lies spread over its grid: its spread fixes
// the shares, which the rates then work out no more (a change of days or member type, a slashing).
bool packageSpreadStands(const QString& packageId, const QString& idNum);

// Whether a slot's package id names a case rate: the claim's one rule, read here as the windows'.
using db::holdsCaseRate;

// Whether the entry at `position` of a first case rate's id list is the cataract package: the
// seventh package the list offers, whatever empty entry ("NONE") heads it.
bool isCataractEntry(const QComboBox* ids, int position);
// Whether the claim a window shows holds a case rate: its first slot does. A second stands only
// beside a first, as claimCaseRates, the hospital and fee parts and the save read the claim.
bool windowHoldsCaseRate(const std::array<QComboBox*, 2>& packageIds);

using shared::samePackageMessage;
// The clerk's pick in a slot's list names the package the other slot holds: he is told so, the
// list shows the slot's own case rate again, and the pick is refused (true). A second kept aside
// while the first is none is no claim's: the first slot may take its package (see dropSecond).
bool refuseOtherSlotsPackage(int slot, const std::array<SlotLists, 2>& lists, QLabel* description);
// Whether a package picked into a slot is refused for the other slot's: the second kept aside
// while the first is none does not count.
bool otherSlotHolds(int slot, const QString& picked, const QString& ownNow, const QString& otherNow);
// The second slot emptied, quietly: its list shows its empty package and it asks nothing. The
// window forgets its code and repetitions with it.
void dropSecond(const std::array<SlotLists, 2>& lists, QLabel* description, QLineEdit* pf);
// The second slot as it stood when it gave way to the first taking its package (with its
// repetitions and code): the first put back to another package, or to none, gives it back as it
// was, so that a change taken back leaves the claim's second case rate standing.
struct SecondAside {
    std::array<std::pair<int, QString>, 4> boxes;  // package, slashing, id, amount: entry and text
    QString description;
    QString pf;
    QString code;
    int multiplier = 1;
    QString packageId() const { return boxes[2].second.trimmed(); }
};
SecondAside keepSecondAside(const SlotLists& second, const QLabel* description, const QLineEdit* pf,
                            const QString& code, int multiplier);
// A save with the first case rate none stores no second: a second the window showed beside it
// (kept while the first was none, or given back when the first went back to none) was not saved,
// and the clerk is told which. Nothing is said where the window showed none.
void tellSecondNotSaved(const QString& firstPackageId, const QString& secondPackageId);
QString secondNotSavedWords(const QString& packageName);
// The second slot shown again as `aside` kept it, quietly: no change handler runs.
void putSecondBack(const SecondAside& aside, const SlotLists& second, QLabel* description, QLineEdit* pf);
// The cataract option a first case rate shows once picked: the one it last had in this opening
// (as the claim opened with it, or as the clerk left it), so that a case rate picked back gives
// back the option of before; else whether it is the cataract package (isCataractEntry).
class CataractOption {
  public:
    void reset() { kept_.clear(); }
    // The first case rate `leaving` gives way to another, the option showing `shown`.
    void leave(const QString& leaving, bool shown) { kept_[leaving.trimmed()] = shown; }
    bool of(const QComboBox* ids) const;

  private:
    std::map<QString, bool> kept_;
};
// The repetitions each slot's case rates last stood with in this opening (as the claim opened with
// them, or as the look-up set them), so that a case rate picked back in its list after another (or
// none) gives back the repetitions of before, and its amounts and fees with them; the standing one
// picked again keeps those it stands with (spread afresh with them), and any other pick in the
// list starts from one. Only repetitions a package was given stand here, so none is carried to a
// package that may not repeat.
class CaseRateRepetitions {
  public:
    void reset() {
        for (auto& slot : kept_) slot.clear();
    }
    // The slot's case rate `leaving` gives way to another, standing with `times`.
    void leave(int slot, const QString& leaving, int times) {
        if (holdsCaseRate(leaving)) kept_[slot][leaving.trimmed()] = std::max(times, 1);
    }
    // A pick in the slot's list: `leaving`, standing with `times`, gives way to `picked`. Answers the
    // repetitions `picked` stands with.
    int listPick(int slot, const QString& leaving, int times, const QString& picked) {
        leave(slot, leaving, times);
        return picked.trimmed() == leaving.trimmed() ? std::max(times, 1) : of(slot, picked);
    }
    int of(int slot, const QString& packageId) const {
        const auto kept = kept_[slot].find(packageId.trimmed());
        return kept == kept_[slot].end() ? 1 : kept->second;
    }

  private:
    std::array<std::map<QString, int>, 2> kept_;
};

// The shares of a window's category rows (1 to Rows) as they stand: the grid's insurer, patient
// and eligible columns, where each share came from, the figures a slashing holds them to, and the
// rows still waiting for the rates.
template <std::size_t Rows>
struct SharesShown {
    QStringList grid;
    std::array<ShareSource, Rows> sources{};
    std::array<std::pair<double, double>, Rows> held{};
    window::ClearedShares cleared;
    // What the shares waited for (the commands follow it).
    window::SharesState state;
};

// The shares each change of the case rates found standing in this opening, so that the case rates
// of before picked back (the same packages, the same repetitions) give those shares back rather
// than spreading their hospital part afresh: a choice taken back leaves the claim as it stood,
// whoever's slashing the shares were spread over and whatever the clerk typed beneath them. That
// holds only while nothing else worked the shares out since the change (a slashing, a member type,
// a case type, the days, a share typed, a credit memo): the window must still show what the change
// left, and what the shares stand on must be as it was then. Changes taken back last first each
// give back theirs.
template <std::size_t Rows>
class SharesBeforeChange {
  public:
    // A new opening, under the case rates `opened`.
    void opened(const doctors::CaseRateChoices& choices) {
        standing_ = choices;
        stood_.clear();
        changing_ = false;
    }
    // The case rates chosen are now `now`, the window showing `shown`, and standing on `on`, as before
    // the choice. Answers the shares to give back where `now` are the case rates a change left, and the
    // window shows what that change left.
    std::optional<SharesShown<Rows>> change(const doctors::CaseRateChoices& now, const SharesShown<Rows>& shown,
                                            const QStringList& on) {
        changing_ = now != standing_;
        if (!changing_) return std::nullopt;
        std::optional<SharesShown<Rows>> back;
        const auto found = std::find_if(stood_.rbegin(), stood_.rend(), [&](const Stood& s) {
            return s.choices == now && !s.left.isEmpty() && s.left == on;
        });
        if (found != stood_.rend()) {
            back = found->shares;
            stood_.erase(std::prev(found.base()), stood_.end());
        }
        stood_.push_back({standing_, shown, {}});
        standing_ = now;
        return back;
    }
    // What the change just made left the shares standing on: a later change finds it so where nothing
    // came between. A choice that changed nothing leaves what the changes before it left.
    void left(const QStringList& on) {
        if (std::exchange(changing_, false) && !stood_.empty()) stood_.back().left = on;
    }

  private:
    struct Stood {
        doctors::CaseRateChoices choices;
        SharesShown<Rows> shares;
        QStringList left;
    };
    doctors::CaseRateChoices standing_;
    std::vector<Stood> stood_;
    bool changing_ = false;
};

// The charge grid under the case rate just chosen (index 0 or 1), for a claim admitted after the
// benefits date: a case rate takes the case-type frame away and spreads the hospital share of the
// case rates that stand (at the one site that allocates by hand, the look-up zeroes the share
// instead); with none left the frame comes back with the shares of a claim without a case rate
// (the saved ones, else the rates'; those that stood before the pick where it is taken back with
// nothing worked out since), whether the case rate was taken off in its list or its look-up. A
// credited claim asks nothing its credit memo credits: nothing is spread over it.
// The claim stands credited (creditMemoStands): Credit Memo ticked in this opening, or a memo stored
// before (ticked as the window opened). Its memo took the insurer's shares: no case rate or
// slashing asks them again until the clerk takes the memo back.
// A slashing the clerk makes under the memo works as though it did not stand: the
// memo credits what the step gives once it ends.
template <class W>
bool creditMemoTookShares(const W* w) {
    return w->creditMemoStands() && !w->withinMemoStep();
}

// Answers, where the pick took a change back and gave back the shares of before it, what those
// shares waited for then, for the window to hold once its own steps are done. A list pick that
// left the case rates as they stood while the shares wait for the manual allocation or stand on it
// (`unchanged`: FrameSteps::pickChangesNothing) changes nothing: the look-up's zeros awaiting the
// allocation, or the allocation's spread, stand; only the look-up or another case rate works them
// out anew. Elsewhere the same pick spreads the case rate again over the charges (what the
// window's refusal of a share above the case rate tells the clerk to do).
template <class W>
std::optional<window::SharesState> applyChosenCaseRate(W* w, int index, bool fromLookUp, bool unchanged = false) {
    if (!fromLookUp && unchanged) return std::nullopt;
    w->choosingCaseRate(true);
    const auto chosen = qScopeGuard([w] { w->choosingCaseRate(false); });
    // The RVS units the first case rate brought go and come with it, before the rates read them.
    // (The in-patient window opens showing its saved computation's RVS, never the case rate's.)
    if constexpr (requires { w->ruvFollowsFirstCaseRate(); }) w->ruvFollowsFirstCaseRate();
    // The shares the case rates now chosen stood with before a change of them, where nothing has
    // worked the shares out since: those come back in place of a fresh spread.
    const auto pickedBack = w->caseRatesChosen();
    if (!admittedAfterBenefits(w->IdNum())) return std::nullopt;
    if (creditMemoTookShares(w)) return std::nullopt;
    const bool qel = isSite("QEL");
    std::optional<window::SharesState> givenBack;
    if (windowHoldsCaseRate({w->cmbPackageID[0], w->cmbPackageID[1]})) {
        w->rememberSharesBeforeSpread();
        if (holdsCaseRate(w->cmbPackageID[index]->currentText())) w->fraCompute[0]->setEnabled(false);
        if (fromLookUp && qel)
            w->ZeroInsurerShare();
        else if (pickedBack) {
            w->giveBackShares(*pickedBack);
            givenBack = pickedBack->state;
        } else
            w->DistributeHospitalShare();
    } else {
        if (qel && billedCF(w->IdNum())) w->ZeroInsurerShare();
        w->fraCompute[0]->setEnabled(true);
        // Taken off again with nothing worked out since the pick, the case rates leave the shares
        // as they stood before it, a share the clerk typed included (it was held to what is
        // eligible when typed, and that has not moved); the saved ones would drop his typing.
        if (pickedBack) {
            w->giveBackSharesWithoutCaseRate(*pickedBack);
            givenBack = pickedBack->state;
        } else {
            w->LoadSharesWithoutPackage();
        }
    }
    w->geCompute_ValueChanged();
    w->caseRateChangeMade();
    return givenBack;
}

// The ICD or RVS code a case rate is sent with once chosen: the first of the candidates (the code
// the look-up found it by, the slot's code, the claim's own and the entry's codes) by which the
// catalogue finds that package; empty when none does or the slot holds no case rate ("1").
QString codeForCaseRate(const QString& packageId, const QStringList& candidates);

// A slot's code after its case rate is chosen (foundBy: the code the look-up found it by, empty
// for a list pick), by codeForCaseRate over foundBy, the slot's code and the claim's codes; a code
// the look-up found becomes one of the claim's, so the case rate picked again in its list finds it.
void keepCaseRateCode(QString& code, QStringList& claimCodes, const QString& packageId,
                      const QString& foundBy);

// The codes a claim opens with: per case rate (package ids as the lists now hold them) the claim's
// own code (its computation's, else its entry's), or another code of the claim when the catalogue
// finds the case rate by that one and not by its own; and every code the claim holds, for a case
// rate chosen again.
struct OpenedCodes {
    std::array<QString, 2> bySlot;
    QStringList all;
};
OpenedCodes openedCodes(const QString& idNum, const std::array<QString, 2>& packageIds);

// A case rate's boxes after a pick in its list: its name, its amount and its professional fee
// times the slot's repetition; none ("1") shows "NONE" and nothing. Then the package amount and
// the fee of both case rates into their labels.
void showListPick(int slot, const std::array<SlotLists, 2>& lists, const std::array<QLabel*, 2>& descriptions,
                  const std::array<QLineEdit*, 2>& pfs, const std::array<int, 2>& multipliers,
                  QLabel* packageAmount, QLabel* pf);

// Whether a claim's case rates drive its charge grid: it holds a case rate (windowHoldsCaseRate),
// admitted after the benefits date. Such a claim's shares are its case rates' share as the pick or a
// slashing spread it; the ordinary rates (member type, days, operation class) no longer apply.
bool caseRatesDriveGrid(const std::array<QComboBox*, 2>& packageIds, const QString& idNum);

// The hospital amount of a case-rate computation's row: its four categories, each to the cent.
double hospitalShareOf(const db::Recordset& computation);

// After a slashing, for a claim whose case rates drive the charge grid (caseRatesDriveGrid): the
// case rates' share spread again (spread) over the rows in proportion to what each is spread over
// (basis: what the slashing left eligible, the bill of a row not slashed), nothing when nothing is
// left, the patient paying the rest of each bill. So the ordinary ceilings never lift such a claim
// above its case rates. False when no case rate drives the grid: the caller's own benefits apply.
bool respreadAfterSlashing(ui::EntryGrid* grid, const std::array<QComboBox*, 2>& packageIds,
                           const QString& idNum, const std::vector<int>& rows,
                           const std::function<double(int row)>& basis, const std::function<void()>& spread);

}  // namespace computation::caserates
