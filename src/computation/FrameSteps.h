#pragma once

// The steps the in- and out-patient computation frames take alike, written once over either
// frame. The frames differ in their charge rows: the in-patient grid has room and board above
// drugs and others and the O.R. last (four rows); the out-patient grid starts at drugs (three
// rows). Each frame names its rows (kChargeRows, kDrugsRow: others follow drugs, the O.R. is the
// last row) and lets FrameSteps reach its state.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "CaseRateLists.h"
#include "ComputationOpenings.h"
#include "ComputationRules.h"
#include "DoctorGrid.h"
#include "SaveWaits.h"
#include "WindowParts.h"
#include "computation_store.h"
#include "platform/db/ClaimStamp.h"
#include "shared/ErrorBox.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/ui/EntryGrid.h"
#include "shared/AppContext.h"
#include "shared/ClaimOpening.h"
#include "shared/Format.h"
#include "shared/HospitalSettings.h"

namespace computation {

struct FrameSteps {
    // The shares are not the rates' to give: case rates drive the grid, a package's spread stands,
    // or they wait for the clerk's manual allocation. A step that works shares out from the rates
    // (days, member type, the operation class, the cataract answer) leaves them as they stand.
    template <class F>
    static bool sharesOutsideTheRates(const F& f) {
        return f.caseRatesDriveGrid() || caserates::packageSpreadStands(f.cmbPackageID[0]->currentText(), f.idNum_) ||
               sharesStandOnTheAllocation(f);
    }

    // The shares wait for the clerk's manual allocation, or its spread is what they stand on.
    template <class F>
    static bool sharesStandOnTheAllocation(const F& f) {
        return f.sharesState_.wait == window::SharesWait::ManualAllocation || f.sharesState_.allocationSpread;
    }

    // A case rate picked in its list leaving the case rates as they stood (the slot's own picked
    // again) changes nothing while the shares wait for the manual allocation or stand on it;
    // elsewhere it spreads the case rate again.
    template <class F>
    static bool pickChangesNothing(const F& f, bool caseRatesAsTheyStood) {
        return caseRatesAsTheyStood && sharesStandOnTheAllocation(f);
    }

    // An opening of the claim IdNum: the hospital's settings read afresh and the claim's stamp
    // taken before anything of it is read (a claim removed meanwhile is refused), then the frame's
    // own loading steps (load), then what every opening ends with: the frame's own controls, the
    // stored memo held, the saved shares worked out over a changed slashing and held to the
    // slashing standing. False (after a message naming the claim) when a query failed.
    template <class F, class Load>
    static bool open(F& f, Load load) {
        f.opening_ = true;
        const auto opened = qScopeGuard([&f] { f.opening_ = false; });
        f.resetState();
        f.resetControls();
        try {
            // The hospital's settings as stored now: another workstation may have changed them.
            shared::ReadHospitalOptions();
            // Taken before anything of the claim is read.
            db::takeOpeningStamp(f.loadedStamp_, shared::app().db(), f.idNum_);
            if (shared::refusedAsRemoved(f.loadedStamp_, QStringLiteral("its computation was not opened.")))
                return false;
            load();
            f.loadOwnControls();
            f.holdStoredMemo();
            f.workOutSharesOverChangedSlashing();
            f.holdToTheSlashingStanding();
        } catch (const db::DbError& e) {
            setMainStatusText(QString());
            window::showOpenFailure(f.idNum_, e);
            return false;
        }
        return true;
    }

    // The drugs and others rows of frame F.
    template <class F>
    static std::vector<int> ratesRows() {
        return {F::kDrugsRow, F::kDrugsRow + 1};
    }
    template <class F>
    static std::vector<int> allRows() {
        std::vector<int> rows;
        for (int r = 1; r <= F::kChargeRows; ++r) rows.push_back(r);
        return rows;
    }
    template <class F>
    static bool isRatesRow(int row) {
        return row == F::kDrugsRow || row == F::kDrugsRow + 1;
    }

    // A share shown from the saved computation or chosen is remembered as it stands: each later
    // slashing holds that figure, not what an earlier slashing cut it to.
    template <class F>
    static void markShares(F& f, ShareSource source, std::initializer_list<int> rows) {
        f.clearedShares_.workedOut(rows);
        window::markShares(
            source, rows, f.geCompute, [&f](int r) { return f.eligibleOf(r); }, f.shareSources_,
            f.heldShares_);
    }

    // The rows whose share waited for the rates, worked out now, are the rates' again.
    template <class F>
    static std::vector<int> workOutClearedShares(F& f) {
        const std::vector<int> rows = window::workOutClearedShares(
            f.geCompute, f.clearedShares_, F::kChargeRows, [&f] { f.LoadTempAmounts(false); });
        for (int r : rows) {
            const auto i = static_cast<std::size_t>(r - 1);
            f.shareSources_[i] = ShareSource::Rates;
            f.heldShares_[i] = {cellAmount(f.cell(r, 2)), f.eligibleOf(r).value_or(0)};
        }
        return rows;
    }

    // The row shows saved figures the clerk kept under a case type other than the one they were
    // saved under (savedCaseType), the saved computation shown (hasSaved).
    template <class F>
    static bool keptUnderAnotherCaseType(const F& f, int row, bool hasSaved, const QString& savedCaseType) {
        const QString saved = savedCaseType.trimmed();
        return hasSaved && !saved.isEmpty() && f.selectedCaseOption() >= 0 && f.GetCase() != saved &&
               f.shareSources_[static_cast<std::size_t>(row - 1)] == ShareSource::Saved &&
               !savedOverAnotherSlashing(f, row);
    }

    template <class F>
    static bool savedOverAnotherSlashing(const F& f, int row) {
        const std::vector<int> changed =
            f.shareBasis_.changed(f.shareSources_, [&f](int r) { return f.eligibleOf(r); });
        return std::find(changed.begin(), changed.end(), row) != changed.end();
    }

    template <class F>
    static std::vector<int> heldRowsToGiveBack(F& f) {
        if (!f.fixedBenefits()) return allRows<F>();
        std::vector<int> rows;
        for (int r = 1; r <= F::kChargeRows; ++r) {
            // Drugs and others follow the rates, unless they show saved figures the clerk kept.
            if (!isRatesRow<F>(r) || f.keptUnderAnotherCaseType(r)) rows.push_back(r);
        }
        return rows;
    }

    // Drugs and others the lower of the case type's ceiling and what is eligible.
    template <class F>
    static void loadTypeFixedAmount(F& f) {
        const auto fixed = f.fixedBenefits();
        if (!fixed) return;
        for (int r : ratesRows<F>()) {
            // Saved figures the clerk kept rather than compute under the case type chosen stay his.
            if (f.keptUnderAnotherCaseType(r)) continue;
            f.setCell(r, 2,
                      shared::formatNumber((*fixed)[static_cast<std::size_t>(r - F::kDrugsRow)],
                                           window::kGridAmountMask));
            window::patientShareFollows(f.geCompute, {r});
        }
    }

    // A step of the clerk's that may change the RUV: where it did, the O.R. share follows it.
    template <class F, class Step>
    static void clerkChangesRuv(F& f, const Step& step) {
        const QString before = f.lblRUV->text().trimmed();
        step();
        if (f.lblRUV->text().trimmed() != before) f.operatingRoomFollowsRuv();
    }

    // The O.R. share worked out again under the RUV shown. Only a share the rates gave follows: a
    // share typed, shown from the saved computation or spread by a case rate or package
    // (outsideTheRates) stays as it stands. holdOwn: what the frame holds the O.R. share to after.
    template <class F, class HoldOwn>
    static void operatingRoomFollowsRuv(F& f, bool outsideTheRates, HoldOwn holdOwn) {
        constexpr int orRow = F::kChargeRows;
        constexpr auto i = static_cast<std::size_t>(orRow - 1);
        if (f.opening_ || outsideTheRates || f.selectedCaseOption() < 0 ||
            f.shareSources_[i] != ShareSource::Rates)
            return;
        const window::MemoStep step(f);
        f.workOutRatesShares(false, orRow);
        f.heldShares_[i] = {cellAmount(f.cell(orRow, 2)), f.eligibleOf(orRow).value_or(0)};
        holdOwn();
        f.geCompute_ValueChanged();
    }

    // The insurer's shares once the slashing window wrote the new eligible amounts.
    template <class F>
    static void refreshAfterSlashing(F& f) {
        if (!f.profile_.everyShareAfterSlashing) {
            f.LoadTypeFixedAmount();
            return;
        }
        // A chosen package fixes the rows beside drugs and others: they are not worked out again
        // from the rates. Without one they are (of the case type chosen: without one the rates work
        // nothing out).
        // A package on a claim admitted on or before the benefits date changed no share (it spread
        // nothing, ZQ's aside): the shares follow the slashing as without one.
        const bool chosen = caserates::holdsCaseRate(f.cmbPackageID[0]->currentText());
        const bool package =
            chosen && (!caserates::packageSpreadsShare() || caserates::packageSpreadOver(f.idNum_));
        // Rows showing the saved figures the clerk kept rather than compute under the case type chosen
        // are held to what is now eligible, as a share he chose is: the slashing works nothing out
        // under a case type he declined, so a later step that shows the saved figures again gives
        // what it gave.
        std::array<std::pair<QString, QString>, F::kChargeRows> kept;
        for (int r = 1; r <= F::kChargeRows; ++r)
            kept[static_cast<std::size_t>(r - 1)] = {f.cell(r, 2), f.cell(r, 3)};
        if (f.selectedCaseOption() >= 0 && !package) f.LoadTempAmounts(false);
        for (int r = 1; r <= F::kChargeRows; ++r)
            if (f.keptUnderAnotherCaseType(r)) {
                f.setCell(r, 2, kept[static_cast<std::size_t>(r - 1)].first);
                f.setCell(r, 3, kept[static_cast<std::size_t>(r - 1)].second);
            }
        // Drugs and others become the lower of the ceiling and the new eligible amount, whatever the
        // saved computation held; a share the clerk chose in this opening stays, held to that figure.
        // Under a package that spread its share, that spread, chosen or saved, stays, held to the same
        // figure and never raised (the claim never asks more than its package). Where a package
        // spreads nothing (it cleared the shares) drugs and others follow the rates as without one.
        // The other rows keep what the clerk chose, the package spread or the saved computation
        // holds, held to what is now eligible. The patient carries the rest.
        const auto fixed = f.fixedBenefits();
        const bool spread = caserates::packageSpreadStands(f.cmbPackageID[0]->currentText(), f.idNum_);
        // A package that cleared the shares instead of spreading them leaves the other rows as they
        // stand.
        const std::vector<int> rows = package && !spread ? ratesRows<F>() : allRows<F>();
        for (int r : rows) {
            const auto i = static_cast<std::size_t>(r - 1);
            SlashedShare slashed{f.shareSources_[i],  f.heldShares_[i].first, f.heldShares_[i].second,
                                 f.eligibleOrBill(r), std::nullopt,           spread};
            // Where the rates hold nothing for the choices standing (a member type without rates), the
            // share they last gave stands, held to what is now eligible.
            if (!fixed && f.selectedCaseOption() >= 0 && slashed.source == ShareSource::Rates)
                slashed.source = ShareSource::Saved;
            if (fixed && isRatesRow<F>(r) && !f.keptUnderAnotherCaseType(r))
                slashed.ratesShare = (*fixed)[static_cast<std::size_t>(r - F::kDrugsRow)];
            const auto held = heldShareAfterSlashing(slashed);
            if (!held) continue;
            f.setCell(r, 2, shared::formatNumber(*held, window::kGridAmountMask));
            window::patientShareFollows(f.geCompute, {r});
        }
        // A share nothing worked out again (the member type chosen has no rates) is held to what is
        // eligible all the same: no share stands above what the slashing left.
        if (const auto ceilings = f.shareCeilings())
            window::holdSharesToEligible(f.geCompute, F::kChargeRows, ceilings);
    }

    // Whether the rates take a row's whole bill as eligible where no slashing stands on it: a cataract
    // case is not slashed, so while its option stands "Yes" every step that works the shares out
    // from the rates (a case type, the days, a member type) gives them as a slashing that cuts
    // nothing would, as the option's own click does, rather than leaving them waiting for a slashing
    // that will not come (a save would store them as 0.00). Under case rates the rates work nothing
    // out.
    template <class F>
    static bool billIsEligible(const F& f) {
        return f.billIsEligible_ || (f.optCataract[0]->isChecked() && !f.choosingCaseRate_ &&
                                     !f.caseRatesDriveGrid() && shared::app().settings.isAllowSlashing);
    }

    // A cataract option chosen: "Yes" readies the save without the slashing that works out the
    // shares still waiting for the rates (a claim never computed). A cataract case is not slashed, so
    // they are worked out here over the whole bill, as a slashing that cuts nothing gives them;
    // otherwise the save would store them as 0.00. Under case rates nothing waits for the rates. Under
    // a package whose spread stands the rates give drugs and others alone, as the slashing gives
    // them: the package fixes the other rows, which stay as they stand. Under a standing credit memo
    // the shares are worked out beneath it, and the memo credits them: the insurer's shares stay
    // 0.00, and the memo taken back gives them.
    template <class F>
    static void cataractChosen(F& f) {
        const bool yes = f.optCataract[0]->isChecked();
        if (yes && !f.caseRatesDriveGrid()) {
            const window::MemoStep step(f);
            std::vector<int> fixed;  // waiting rows the package fixes: they go on waiting
            if (caserates::packageSpreadStands(f.cmbPackageID[0]->currentText(), f.idNum_))
                for (int r : f.clearedShares_.rows())
                    if (!isRatesRow<F>(r)) fixed.push_back(r);
            for (int r : fixed) f.clearedShares_.workedOut({r});
            f.billIsEligible_ = true;
            f.workOutClearedShares();
            f.billIsEligible_ = false;
            for (int r : fixed) f.clearedShares_.clear({r});
            // The TOTAL row follows the shares worked out.
            f.geCompute_ValueChanged();
        }
        // Shares waiting for the clerk's allocation go on waiting for it: the answer slashes nothing.
        const bool allocating = f.sharesState_.wait == window::SharesWait::ManualAllocation;
        window::SharesState state = window::nowWaiting(
            f.sharesState_,
            allocating ? window::SharesWait::ManualAllocation
                       : (yes ? window::SharesWait::Nothing : window::SharesWait::Slashing),
            false);
        state.printable = false;
        window::holdShares(f, state);
    }

    // The credit memo taken back: the insurer gets the shares the choices now standing give, those
    // it credited where nothing changed beneath it, or what the steps taken while it stood worked
    // out; each patient's share as it would stand, for the memo is no typing of the clerk's. What
    // the frame kept of the memo's amounts it clears itself.
    template <class F>
    static void takeBackCreditMemo(F& f) {
        if (f.memoTaken_.stands) {
            // A case rate changed beneath the memo, and not picked back, works the doctors' fees out
            // once the memo is gone (creditMemoTakenBack), from those the memo gives back: they are
            // the fees of before the change, which picking the case rate back later gives back.
            const bool caseRatesChanged = f.caseRateChosenUnderMemo() && !f.feesStandForTheCaseRates();
            window::showUncredited(f.geCompute, f.memoTaken_);
            window::keepRecordedFeesOf(f.memoTaken_, f.doctorFees_.standing);
            window::giveBackCreditMemo(f.geCompute, f.geDoctor, f.memoTaken_);
            // A fee the memo took comes back with it (in this opening, or as recorded with a stored
            // memo) and stays within its ceiling; a doctor without one gets what the choices now
            // standing give him: the case rates' fee part spread over the doctors, or the RUV caps'
            // where no case rate holds. Fees given back above the case rates' fee part give way to
            // that fee part spread over every doctor.
            if (!caseRatesChanged) {
                if (const auto part = f.caseRateFeeLimit())
                    doctors::spreadCaseRateFees(*f.geDoctor, *part,
                                                doctors::sumMedicare(*f.geDoctor) <= *part + 0.005);
                else
                    f.ApplyRUVFeeCaps(true);
            }
            f.refreshPFTotal();
            f.creditMemoTakenBack();
            f.geCompute_ValueChanged();
        }
        f.memoTaken_ = {};
    }

    // The slashing window opened on the request the frame made up (its form, claim, case type,
    // member type and patient type); a slashing made, or a second design's viewing, reloads what is
    // eligible and works the shares out over it. Drugs are the charge category 2.
    template <class F>
    static void slashAndRefresh(F& f, SlashingRequest& request) {
        request.NewCircularPatient = f.profile_.tellsSlashingItsWindow;
        request.Department = QStringLiteral("BILLING");
        request.opener = &f;
        bool viewingOnly = false;
        const window::SavedSharesStanding<F::kChargeRows> saved(f.geCompute, f.shareSources_);
        if (!openSlashing(request, viewingOnly)) return;
        if (request.form == QLatin1String("2") || !viewingOnly) {
            const window::MemoStep step(f);
            window::reloadEligible(f.geCompute, f.idNum_, 1, 3 - F::kDrugsRow, F::kChargeRows);
            f.refreshAfterSlashing();
            saved.keepPatientBesideUnchanged(f.geCompute, f.shareSources_);
            f.shareBasis_.workedOutOverSlashing();
            f.geCompute_ValueChanged();
        }
        f.afterModal();
    }

    // The manual allocation closed: a changed allocation spreads its total over the grid. One that
    // allocates nothing (no amount above 0.00 stored for the items, though the case rates leave an
    // amount to allocate) took nothing: where the shares waited for it, or its change emptied them,
    // they go on waiting for it and the clerk is told so; a save would store 0.00 for every share
    // the case rates give.
    template <class F>
    static void manualAllocated(F& f, const window::ManualAllocationOutcome& allocated) {
        if (!allocated.opened) return;
        const bool waited = f.sharesState_.wait == window::SharesWait::ManualAllocation;
        const bool nothing = allocated.allocated < 0.005 && allocated.allocatable >= 0.005;
        // Leaving the allocation as it was leaves the grid as it was, unless the grid shows nothing
        // of it while the shares wait for it (a case rate picked cleared them).
        bool spread = !allocated.unread;
        if (spread && (allocated.changed || f.allocationUnspread_ || (waited && !nothing && !allocationRowsAsk(f)))) {
            try {
                const window::MemoStep step(f);
                f.DistributeAllocatedTotal(allocated.allocatable);
            } catch (const db::DbError& e) {
                shared::showDbError(e);
                spread = false;
            }
        }
        // An allocation the window could not read back leaves its shares waiting for it: the
        // clerk opens it again rather than saving shares that may not be what it stores.
        f.allocationUnspread_ = !spread;
        if (spread && !nothing) f.sharesState_.allocationSpread = true;
        if (spread && nothing && (waited || allocated.changed)) f.sharesState_.allocationSpread = false;
        if (spread && nothing && !waited && !allocated.changed) {
            // Nothing allocated before or now: the window stands as it stood.
        } else if (spread && nothing) {
            window::holdShares(f, window::nowWaiting(f.sharesState_, window::SharesWait::ManualAllocation, true));
            window::sayWaitingForAllocation();
        } else {
            window::holdShares(f, window::nowWaiting(f.sharesState_,
                                                     spread ? window::SharesWait::Nothing
                                                            : window::SharesWait::ManualAllocation,
                                                     true));
        }
        f.afterModal();
    }

    // Whether a row the manual allocation spreads over (drugs to the O.R.) asks the insurer anything.
    template <class F>
    static bool allocationRowsAsk(const F& f) {
        for (int r = F::kDrugsRow; r <= F::kChargeRows; ++r)
            if (cellAmount(f.cell(r, 2)) >= 0.005) return true;
        return false;
    }

    // The marks a save stores of what each share was worked out against, by charge category
    // (room and board, drugs, others, O.R.). Under a credit memo they are those of the shares
    // beneath it (its amounts): a later opening works them out again over a slashing changed
    // since, and the memo taken back gives what the same changes give a claim saved without it.
    template <class F, class Marks>
    static void putShareMarks(const F& f, Marks& basisOut, Marks& beforeHoldOut) {
        const window::UncreditedShown beneath(f.geCompute, f.memoTaken_,
                                              f.creditMemoStands() && f.memoSteps_ == 0);
        const auto basis = f.shareBasis_.toSave(f.shareSources_, [&f](int r) { return f.eligibleOrBill(r); });
        const auto firstCategory = static_cast<std::ptrdiff_t>(2 - F::kDrugsRow);
        std::copy(basis.begin(), basis.end(), basisOut.begin() + firstCategory);
        const auto before =
            window::sharesBeforeHold(f.geCompute, basis, f.shareBasis_, f.shareSources_, f.heldShares_,
                                     f.ratesBeforeHold_, [&f](int r) { return f.eligibleOf(r); });
        std::copy(before.begin(), before.end(), beforeHoldOut.begin() + firstCategory);
    }

    // The shares held to the slashing standing, where the frame holds them to it; whether they
    // were worked out.
    template <class F>
    static bool holdToTheSlashingStanding(F& f) {
        if (!f.holdSharesToSaversSlashing()) return false;
        f.shareBasis_.workedOutOverSlashing();
        return true;
    }

    // What an opening starts afresh from of the shares' sources and marks, the credit memo, the
    // cataract commands and the claim's case-rate codes: nothing of the claim shown before stays.
    template <class F>
    static void resetShares(F& f) {
        f.typeShown_ = {};
        f.savedEntry_ = false;
        f.shownOnce_ = false;
        f.rvsPicked_ = false;
        f.allocationUnspread_ = false;
        f.memoTaken_ = {};
        f.sharesBeforeSpread_.reset();
        f.cataractCommands_.reset();
        f.sharesState_ = {};
        f.shareSources_.fill(ShareSource::Rates);
        f.shareBasis_.load({});
        f.workedOutAtOpening_ = {};
        f.clearedShares_.allWorkedOut();
        f.firstIcdRvs_.clear();
        f.secondIcdRvs_.clear();
    }

    // ---- The shares a case rate or package takes over, and gives back.

    // The shares standing as a case rate or package first takes them over, so that taken off again
    // where no rates work the shares out, the claim shows what stood before it.
    template <class F>
    static void rememberSharesBeforeSpread(F& f) {
        if (f.sharesBeforeSpread_) return;
        typename F::SharesBeforeSpread before{{}, {}, f.shareSources_, f.heldShares_};
        for (int r = 1; r <= F::kChargeRows; ++r) {
            before.insurer[static_cast<std::size_t>(r - 1)] = f.cell(r, 2);
            before.patient[static_cast<std::size_t>(r - 1)] = f.cell(r, 3);
        }
        f.sharesBeforeSpread_ = before;
    }

    // The case rates just chosen, kept as a change of those the shares stood with.
    template <class F>
    static std::optional<caserates::SharesShown<F::kChargeRows>> caseRatesChosen(F& f) {
        caserates::SharesShown<F::kChargeRows> shown{
            {}, f.shareSources_, f.heldShares_, f.clearedShares_, f.sharesState_};
        for (int r = 1; r <= F::kChargeRows; ++r)
            for (int c = 2; c <= 4; ++c) shown.grid << f.cell(r, c);
        // The case rates or package chosen anew: no allocation's spread stands on them yet (taken
        // back, the state kept above gives back the one that stood).
        f.sharesState_.allocationSpread = false;
        return f.sharesBeforeChange_.change(f.chosenCaseRates(), shown,
                                            f.gridAndChoices() << QString::number(f.cmbType->currentIndex()));
    }

    template <class F>
    static void giveBackShares(F& f, const caserates::SharesShown<F::kChargeRows>& shares) {
        for (int r = 1, i = 0; r <= F::kChargeRows; ++r)
            for (int c = 2; c <= 4; ++c) f.setCell(r, c, shares.grid[i++]);
        f.shareSources_ = shares.sources;
        f.heldShares_ = shares.held;
        f.clearedShares_ = shares.cleared;
    }

    // savedSpreadTakenOff: the frame's mark that the spread saved is no longer the claim's.
    template <class F>
    static void giveBackSharesWithoutCaseRate(F& f, const caserates::SharesShown<F::kChargeRows>& shares,
                                              bool& savedSpreadTakenOff) {
        f.sharesBeforeSpread_.reset();
        // As when the shares are loaded without one: a spread saved under a case rate or package is
        // no longer the claim's.
        if (store::savedInsurerAmounts(f.idNum_)) savedSpreadTakenOff = true;
        f.giveBackShares(shares);
    }

    template <class F>
    static void caseRateChangeMade(F& f) {
        f.sharesBeforeChange_.left(f.gridAndChoices() << QString::number(f.cmbType->currentIndex()));
    }

    // ---- The doctors' grid.

    template <class F>
    static void refreshPFTotal(F& f) {
        // A fee typed while the claim stands credited is not asked of the insurer.
        if (f.creditMemoStands()) doctors::creditFees(*f.geDoctor);
        f.txtTotalActualPF->setText(
            shared::formatNumber(f.SumDoctorsMedicarePF(), QStringLiteral("#######0.00")));
    }

    template <class F>
    static doctors::CaseRateChoices caseRatesShown(const F& f) {
        return doctors::caseRateChoices({f.cmbPackageID[0]->currentText(), f.cmbPackageID[1]->currentText()},
                                        f.multiplier_);
    }

    template <class F>
    static bool feesStandForTheCaseRates(const F& f) {
        return caseRatesShown(f) == f.doctorFees_.standing;
    }

    template <class F>
    static void spreadCaseRateFees(F& f) {
        if (doctors::feesForCaseRates(
                *f.geDoctor, {f.cmbPackageID[0]->currentText(), f.cmbPackageID[1]->currentText()},
                f.multiplier_, f.doctorFees_, [&f](bool keepFees) { f.ApplyRUVFeeCaps(keepFees); }))
            f.refreshPFTotal();
    }

    // The doctors' fees capped by the frame's own caps (capRows), the row freshRow marked as the one
    // the clerk just filled. A standing credit memo asks the insurer for no doctor's fee: a cap
    // raises none then. Case rates hold the caps to their fee part.
    template <class F, class Caps>
    static void capDoctorsFees(F& f, int freshRow, Caps capRows) {
        std::vector<FeeRow> rows = doctors::feeRows(*f.geDoctor);
        if (freshRow >= 1 && freshRow <= static_cast<int>(rows.size())) rows[freshRow - 1].fresh = true;
        const std::vector<FeeRow> before = rows;
        capRows(rows);
        if (f.creditMemoStands())
            rows = before;
        else if (const auto part = f.caseRateFeeLimit())
            doctors::holdCapsToFeePart(*f.geDoctor, before, rows, *part);
        doctors::writeMedicare(*f.geDoctor, rows);
    }

    // The doctor list asked for on the grid: an emptied code clears its row, else the doctor picked
    // fills it.
    template <class F>
    static void doctorLookupRequested(F& f) {
        const int r = f.geDoctor->Row();
        int picked = 0;
        if (f.geDoctor->CellText().isEmpty() && !f.geDoctor->TextMatrix(r, 0).isEmpty()) {
            doctors::clearRowAfterCode(*f.geDoctor);
        } else {
            const QString code = pickDoctor(QString());
            if (doctors::isDoctor(code)) {
                f.fillDoctorRow(code);
                picked = r;
            }
        }
        // The doctor picked is capped afresh; the fees the other rows hold stay within their ceilings.
        f.ApplyRUVFeeCaps(true, picked);
    }
};

}  // namespace computation
