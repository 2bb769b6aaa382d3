// The computation grid: totals and the patient's share after each change, the compute-or-load
// step of the case types, the benefit ceilings and caps, the case-type, operation, processing,
// cataract and hospital-claim options, the days box and Recompute.

#include <utility>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <algorithm>
#include <array>

#include "CaseRateLists.h"
#include "ComputationOpenings.h"
#include "ComputationRules.h"
#include "FrameSteps.h"
#include "InPatientComputationFrame.h"
#include "WindowChecks.h"
#include "WindowParts.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryGrid.h"
#include "shared/ActionLog.h"
#include "shared/AdmissionLookups.h"
#include "shared/AppContext.h"
#include "shared/ClaimLookups.h"
#include "shared/Format.h"
#include "shared/HospitalComponents.h"
#include "shared/LeadingNumber.h"
#include "shared/MemberLookups.h"
#include "shared/clsNewRates.h"

namespace computation {

namespace {

double through(const QString& text, const char* mask) {
    return cellAmount(shared::formatNumber(cellAmount(text), QString::fromLatin1(mask)));
}

}  // namespace

QString InPatientComputationFrame::cell(int row, int col) const { return geCompute->TextMatrix(row, col); }
void InPatientComputationFrame::setCell(int row, int col, const QString& text) {
    geCompute->setTextMatrix(row, col, text);
}

int InPatientComputationFrame::selectedCaseOption() const {
    return window::checkedIndex({optOrdinary, optIntensive, optCatastrophic, optD});
}

QString InPatientComputationFrame::GetCase() const { return caseTypeOfOption(selectedCaseOption()).letter; }

void InPatientComputationFrame::geCompute_ValueChanged() {
    if (caserates::holdsCaseRate(cmbPackageID[0]->currentText())) {
        const int row = geCompute->Row();
        if (row >= 1 && row <= 4) setCell(row, 4, cell(row, 2));
    }
    // A credit memo that stands keeps the insurer's shares credited, whatever was worked out since;
    // within a clerk's step the shares are those without it until the step ends.
    if (creditMemoStands() && (memoSteps_ == 0 || opening_)) window::creditShares(geCompute, 4);
    const auto& s = shared::app().settings;
    const bool hospital = optPTB[1]->isChecked();
    if (profile_.patientShareAlwaysFollows || (hospital && s.isAllowPatientAutomaticCompute) ||
        (!hospital && s.isAllowDirectAutomaticCompute))
        for (int r = 1; r <= 4; ++r)
            setCell(
                r, 3,
                shared::formatNumber(through(cell(r, 1), "########0.00") - through(cell(r, 2), "######0.00"),
                                     QStringLiteral("######0.00")));
    for (int c = 2; c <= 4; ++c) {
        double total = 0;
        for (int r = 1; r <= 4; ++r)
            total = through(
                shared::formatNumber(total + through(cell(r, c), "######0.00"), QStringLiteral("######0.00")),
                "######0.00");
        setCell(5, c, shared::formatNumber(total, QStringLiteral("######0.00")));
    }
}

bool InPatientComputationFrame::creditMemoStands() const {
    return profile_.creditMemoHeld && chkCM->isChecked();
}

// Shows the claim's stored amounts, or computes afresh for the chosen case type.
void InPatientComputationFrame::ApplyCaseType(bool roomOnly) {
    const CaseType type = caseTypeOfOption(selectedCaseOption());
    geCompute->setCol(1);
    bool fresh = false;
    const bool saved = shared::ClaimRecord().Charges.SavedComputation.Load(idNum_);
    if (saved && savedSharesStillTheClaims()) {
        fresh = window::showSavedOrCompute(
            type.letter, type.name, strSavedCaseType, blnStoredAmountsShown,
            [this] { LoadTempActualAmount(); }, [this, roomOnly] { LoadTempAmounts(roomOnly); });
        blnHasStoredAmounts = true;
    } else if (saved) {
        // The saved shares are the spread of a case rate or package the clerk took off: the
        // claim's shares are the rates' for the choices standing, as a window opened afresh with
        // those choices gives them.
        LoadTempAmounts(roomOnly);
        fresh = true;
        blnHasStoredAmounts = true;
    } else {
        if (optCataract[0]->isChecked())
            window::holdShares(*this, window::nowWaiting(sharesState_, window::SharesWait::Nothing, false));
        LoadTempAmounts(roomOnly);
        fresh = true;
    }
    // Only the rows the rates just filled lose what the clerk chose: a change of days works out
    // room and board alone, and a share chosen in another row still stands. Saved shares shown are
    // marked so by the showing.
    if (fresh && roomOnly)
        shareSources_[0] = ShareSource::Rates;
    else if (fresh)
        shareSources_.fill(ShareSource::Rates);
    // What the rates gave is remembered, so a slashing that finds no rates for the choices standing
    // holds that figure and a later one with more eligible gives it back.
    for (int r = 1; r <= 4; ++r)
        if (fresh && shareSources_[static_cast<std::size_t>(r - 1)] == ShareSource::Rates)
            heldShares_[static_cast<std::size_t>(r - 1)] = {cellAmount(cell(r, 2)), eligibleOf(r).value_or(0)};
    // The patient's share follows the rows the rates worked out: room and board alone after a
    // change of days, so a share chosen in another row keeps the patient's share beside it.
    if (fresh && roomOnly)
        window::patientShareFollows(geCompute, {1});
    else if (fresh)
        window::fillPatientShares(geCompute, 4);
    if (fresh && !roomOnly) holdOperationClass();
    geCompute->TotalColumn(1, 5, 1);
    geCompute_ValueChanged();
}

// Under a member type without rates the shares are those a window opened under it shows: the
// saved computation, held to what is eligible, or none. Nothing another member type worked out in
// this opening stays, so the shares shown and saved do not depend on the type chosen before.
void InPatientComputationFrame::showSharesWithoutRates() {
    const bool saved = shared::ClaimRecord().Charges.SavedComputation.Load(idNum_);
    if (saved && savedSharesStillTheClaims()) {
        LoadTempActualAmount();
        blnHasStoredAmounts = true;
        geCompute->TotalColumn(1, 5, 1);
        geCompute_ValueChanged();
        return;
    }
    for (int r = 1; r <= 4; ++r) setCell(r, 2, QString());
    ApplyCaseType(false);
}

namespace {

// The rates of the case type, member type and applied date; false when none are found.
bool loadRates(const QString& letter, QString memberType, const QString& applied) {
    return shared::clsNewRates::instance().LoadNewRates(letter, memberType, applied);
}

QString ratesDateOf(const QString& label) {
    const QDateTime dt = window::fromDateText(label);
    return dt.isValid() ? shared::formatDate(dt, QStringLiteral("MM/DD/YYYY")) : label.trimmed();
}

}  // namespace

bool InPatientComputationFrame::caseRates(int option, bool erToday, CeilingParams& p) {
    const QString letter = option < 0 ? QStringLiteral("O") : caseTypeOfOption(option).letter;
    QString ratesDate = ratesDateOf(lblPatInfo[1]->text());
    if (erToday && shared::app().settings.SiteCode == QLatin1String("ZURB") &&
        shared::GetERTag(labelNumber()) == QLatin1String("W/ ER")) {
        bool numeric = false;
        labelNumber().toDouble(&numeric);
        if (!numeric) ratesDate = shared::formatDate(shared::app().db().now(), QStringLiteral("MM/DD/YYYY"));
    }
    const QString applied = shared::GetRatesAppliedDate(ratesDate);
    if (!loadRates(letter, memberTypeOfRates(), applied)) return false;
    const auto& rates = shared::clsNewRates::instance();
    p.roomRate = rates.RoomandBoardRates();
    p.drugRate = rates.DrugRates();
    p.otherRate = rates.OtherRates();
    p.orRatesCount = rates.ORRatesCount();
    p.orBandRate = rates.ORRates(option < 0 ? 1 : option + 1);
    p.orRateByRuv = [applied](const QString& ruv, const QString& band) {
        return shared::GetNewORRateByRUV(ruv, band, applied);
    };
    return true;
}

void InPatientComputationFrame::LoadTempAmounts(bool roomOnly) { workOutRatesShares(roomOnly, 0); }

void InPatientComputationFrame::workOutRatesShares(bool roomOnly, int onlyRow) {
    const int option = selectedCaseOption();
    CeilingParams p;
    if (!caseRates(option, true, p)) return;
    setMainStatusText(QStringLiteral("Computing Medicare Deduction..."));
    p.caseTypeChosen = option >= 0;
    p.band = option < 0 ? 1 : option + 1;
    p.roomOnly = roomOnly;
    p.days = shared::leadingNumber(txtDays->text());
    p.ruv = lblRUV->text().trimmed();
    std::vector<ChargeRow> rows;
    // Each ceiling held to what is eligible as the slashing left it, never to the Actual column,
    // which fee-for-service, a spread and a credit memo write other figures into.
    for (int r = 1; r <= 4; ++r) {
        QString eligible = window::eligibleAmount(idNum_, QString::number(r));
        if (eligible.isEmpty() && FrameSteps::billIsEligible(*this)) eligible = cell(r, 1);
        rows.push_back({r, cell(r, 1), cell(r, 2), cell(r, 3), eligible});
    }
    // A member type without operation-room bands of its own gives the operating room nothing, as a
    // window opened afresh under it does: not the share another member type worked out before.
    if (!roomOnly && p.caseTypeChosen && p.orRatesCount == 0) rows[3].medicare.clear();
    applyCeilings(rows, p);
    for (int r = 1; r <= 4; ++r) {
        if (onlyRow != 0 && r != onlyRow) continue;
        setCell(r, 2, rows[r - 1].medicare);
        setCell(r, 3, rows[r - 1].patient);
        if (r == 1 || !roomOnly) ratesBeforeHold_[static_cast<std::size_t>(r - 1)] = cellAmount(rows[r - 1].ceiling);
    }
    // A row the rates could not work out because nothing of it is eligible yet (the claim not yet
    // slashed) waits for them, as a row the opening cleared does.
    for (int r = 1; r <= (roomOnly ? 1 : 4); ++r) {
        if (onlyRow != 0 && r != onlyRow) continue;
        if (window::sharePending(rows[r - 1]))
            clearedShares_.clear({r});
        else
            clearedShares_.workedOut({r});
    }
    setMainStatusText(QString());
}

void InPatientComputationFrame::clerkChangesRuv(const std::function<void()>& step) {
    FrameSteps::clerkChangesRuv(*this, step);
}

// A share set by the operation class stays as it stands too: the class holds the O.R. worked out.
void InPatientComputationFrame::operatingRoomFollowsRuv() {
    FrameSteps::operatingRoomFollowsRuv(*this, sharesOutsideTheRates(), [this] { holdOperationClass(); });
}

void InPatientComputationFrame::LoadTempActualAmount() {
    const auto& saved = shared::ClaimRecord().Charges.SavedComputation;
    std::vector<double> insurer{saved.HospitalClaimRoomAndBoard, saved.HospitalClaimDrugs,
                                saved.HospitalClaimOthers, saved.HospitalClaimOperatingRoom};
    std::vector<double> patient{saved.PatientClaimRoomAndBoard, saved.PatientClaimDrugs,
                                saved.PatientClaimOthers, saved.PatientClaimOperatingRoom};
    // A claim saved with a credit memo stands credited: its saved shares are what the memo
    // credited, so that the memo taken back and a change shown from the saved computation give
    // them, not the nothing saved beside the memo.
    if (profile_.creditMemoHeld)
        if (const auto memo = store::creditMemoAmounts(idNum_))
            for (std::size_t i = 0; i < 4; ++i) {
                insurer[i] = (*memo)[i];
                patient[i] = cellAmount(cell(static_cast<int>(i) + 1, 1)) - insurer[i];
            }
    window::showSavedShares(geCompute, insurer, patient);
    setLabelRuv(saved.RUV == 0 ? QString() : shared::formatNumber(saved.RUV, QStringLiteral("#########")));
    lblRVS->setText(saved.RVS);
    if (profile_.savedAmountsShownArmEachTime) blnStoredAmountsShown = true;
    markSaved({1, 2, 3, 4});
    // Where a slashing holds every saved share to what it leaves eligible, a saved share shown
    // again is held so too. The saved figure stays the one held, so a later slashing that leaves
    // more gives it back.
    // Elsewhere, where the hospital slashes, saved shares shown again by a clerk's step (a member
    // type, a case type) ask no more than his slashing leaves eligible; the opening shows them as
    // stored.
    if (const auto ceilings = shareCeilings())
        window::holdSharesToEligible(geCompute, 4, ceilings);
    else if (!opening_ && shared::app().settings.isAllowSlashing)
        window::holdSharesToEligible(geCompute, 4, [this](int r) { return eligibleOf(r); });
    // Shown again after the opening, a share cut by a slashing changed since is worked out again,
    // as the opening worked it out (the opening does so once it is loaded).
    if (!opening_) workOutSharesOverChangedSlashing();
    // The saved O.R. stood on the class saved with it; the class the clerk chose since stands.
    if (!opening_ && operationClassChosen_) holdOperationClass();
}

// A share shown from the saved computation or chosen is remembered as it stands: each later
// slashing holds that figure, not what an earlier slashing cut it to.
void InPatientComputationFrame::markChosen(std::initializer_list<int> rows) { FrameSteps::markShares(*this, ShareSource::Chosen, rows); }

void InPatientComputationFrame::markSaved(std::initializer_list<int> rows) { FrameSteps::markShares(*this, ShareSource::Saved, rows); }

void InPatientComputationFrame::LoadMedAmount() {
    const int option = selectedCaseOption();
    CeilingParams p;
    if (!caseRates(option, false, p) || option < 0) return;
    const double rate[] = {p.drugRate, p.otherRate};
    bool capped = false;
    for (int r = 2; r <= 3; ++r)
        if (const auto held = capToRate(eligibleOrBill(r), cellAmount(cell(r, 2)), rate[r - 2])) {
            setCell(r, 2, shared::formatNumber(*held, window::kGridAmountMask));
            capped = true;
        }
    // A share the window held to its ceiling moves the rest of the bill to the patient, and the
    // totals show it: nothing of the bill is left on nobody's share.
    if (!capped) return;
    window::patientShareFollows(geCompute, {2, 3});
    geCompute_ValueChanged();
}

std::optional<std::array<double, 2>> InPatientComputationFrame::fixedBenefits() {
    const int option = selectedCaseOption();
    CeilingParams p;
    if (!caseRates(option, false, p) || option < 0) return std::nullopt;
    return std::array<double, 2>{fixedBenefit(p.drugRate, eligibleOrBill(2)), fixedBenefit(p.otherRate, eligibleOrBill(3))};
}

bool InPatientComputationFrame::keptUnderAnotherCaseType(int row) const {
    return FrameSteps::keptUnderAnotherCaseType(*this, row, blnHasStoredAmounts, strSavedCaseType);
}

bool InPatientComputationFrame::savedOverAnotherSlashing(int row) const { return FrameSteps::savedOverAnotherSlashing(*this, row); }

std::vector<int> InPatientComputationFrame::heldRowsToGiveBack() { return FrameSteps::heldRowsToGiveBack(*this); }

void InPatientComputationFrame::LoadTypeFixedAmount() { FrameSteps::loadTypeFixedAmount(*this); }

void InPatientComputationFrame::workOutClearedShares() {
    const std::vector<int> rows = FrameSteps::workOutClearedShares(*this);
    // The operation class chosen holds the O.R. as a fresh computation holds it.
    if (std::find(rows.begin(), rows.end(), 4) != rows.end()) holdOperationClass();
}

void InPatientComputationFrame::refreshAfterSlashing() { FrameSteps::refreshAfterSlashing(*this); }

// The saved shares worked out over a slashing changed since their save are worked out again as
// this window's return from the slashing window works them out: at the opening's end, and each time
// a step shows the saved computation again.
void InPatientComputationFrame::workOutSharesOverChangedSlashing() {
    if (opening_)
        shareBasis_.load(store::savedShareBasis(idNum_), store::savedShareBeforeHold(idNum_));
    else
        shareBasis_.shownAgain(store::savedShareBasis(idNum_), store::savedShareBeforeHold(idNum_));
    // A standing memo's shares are worked out at the opening and within a step of the clerk's;
    // elsewhere the grid shows them credited, and nothing is worked out over that.
    if (!shared::app().settings.isAllowSlashing || (creditMemoStands() && !opening_ && memoSteps_ == 0))
        return;
    bool worked = false;
    {
        // Under a standing memo the shares worked out again are those beneath it, which it credits,
        // as in a step of the clerk's: the opening shows them credited, so they are shown for the
        // work and credited again after it.
        const bool beneathMemo = creditMemoStands() && opening_;
        if (beneathMemo) {
            ++memoSteps_;
            window::showUncredited(geCompute, memoTaken_);
        }
        const auto credited = qScopeGuard([&] {
            if (!beneathMemo) return;
            --memoSteps_;
            creditAsTheMemoStands();
        });
        worked = window::workOutOverChangedSlashing(
            geCompute, shareBasis_, shareSources_, heldShares_, [this](int r) { return eligibleOf(r); },
            sharesOutsideTheRates(), [this] { refreshAfterSlashing(); }, workedOutAtOpening_, opening_,
            store::savedShareBasis(idNum_));
    }
    if (worked) geCompute_ValueChanged();
}

void InPatientComputationFrame::ZeroInsurerShare() {
    for (int r = 1; r <= 4; ++r) {
        setCell(r, 2, QStringLiteral("0.00"));
        setCell(r, 4, QStringLiteral("0.00"));
    }
    for (int r = 1; r <= 5; ++r) setCell(r, 3, cell(r, 1));
    geCompute_ValueChanged();
}

void InPatientComputationFrame::ClearNonRoomShares() {
    window::clearInsurerShares(geCompute, 2);
    geCompute_ValueChanged();
}

void InPatientComputationFrame::LoadClaimAmounts(const QString& idNum) {
    auto amounts = store::savedInsurerAmounts(idNum);
    if (!amounts) return;
    // A claim saved with a credit memo saved nothing beside it: its saved shares are what the memo
    // credited, as the saved computation shows them again.
    if (profile_.creditMemoHeld)
        if (const auto memo = store::creditMemoAmounts(idNum)) amounts = memo;
    for (int r = 1; r <= 4; ++r) {
        setCell(r, 2, shared::formatNumber((*amounts)[r - 1], QStringLiteral("########0.00")));
        setCell(r, 4, window::eligibleAmount(idNum, QString::number(r)));
    }
    markSaved({1, 2, 3, 4});
    window::patientShareFollows(geCompute, {1, 2, 3, 4});
    // Saved shares shown again are held to what the slashing leaves eligible, as everywhere else
    // in the window; the saved figure stays the one held.
    if (const auto ceilings = shareCeilings()) window::holdSharesToEligible(geCompute, 4, ceilings);
    // A share cut by a slashing changed since is worked out again, as the opening worked it out.
    if (!opening_) workOutSharesOverChangedSlashing();
}

void InPatientComputationFrame::rememberSharesBeforeSpread() { FrameSteps::rememberSharesBeforeSpread(*this); }

doctors::CaseRateChoices InPatientComputationFrame::chosenCaseRates() const { return FrameSteps::caseRatesShown(*this); }

std::optional<caserates::SharesShown<4>> InPatientComputationFrame::caseRatesChosen() { return FrameSteps::caseRatesChosen(*this); }

void InPatientComputationFrame::giveBackShares(const caserates::SharesShown<4>& shares) { FrameSteps::giveBackShares(*this, shares); }

void InPatientComputationFrame::giveBackSharesWithoutCaseRate(const caserates::SharesShown<4>& shares) {
    FrameSteps::giveBackSharesWithoutCaseRate(*this, shares, savedSpreadTakenOff_);
}

void InPatientComputationFrame::caseRateChangeMade() { FrameSteps::caseRateChangeMade(*this); }

void InPatientComputationFrame::LoadSharesWithoutPackage() {
    const auto before = std::exchange(sharesBeforeSpread_, std::nullopt);
    if (store::savedInsurerAmounts(idNum_) && !store::savedUnderPackage(idNum_)) {
        LoadClaimAmounts(idNum_);
        // The case rate taken off after a slashing: the saved shares ask no more than it left
        // eligible.
        if (shared::app().settings.isAllowSlashing)
            window::holdSharesToEligible(geCompute, 4, [this](int r) { return eligibleOf(r); });
        return;
    }
    // Nothing saved, or saved under a package whose spread the saved shares are: what a package
    // spread (into the eligible column too) is taken off, and the shares are the rates' against
    // what is eligible, as the window opened them, with the operation class chosen. Every later
    // step of this opening works them out so too, never showing that spread again.
    if (store::savedInsurerAmounts(idNum_)) savedSpreadTakenOff_ = true;
    for (int r = 1; r <= 4; ++r) setCell(r, 4, window::eligibleAmount(idNum_, QString::number(r)));
    // Where the choices standing have no rates, nothing works the shares out: those that stood
    // before the case rate or package took them over come back, held to what is eligible.
    CeilingParams p;
    if (before && !caseRates(selectedCaseOption(), true, p)) {
        for (int r = 1; r <= 4; ++r) {
            setCell(r, 2, before->insurer[static_cast<std::size_t>(r - 1)]);
            setCell(r, 3, before->patient[static_cast<std::size_t>(r - 1)]);
        }
        shareSources_ = before->sources;
        heldShares_ = before->held;
        if (const auto ceilings = shareCeilings()) window::holdSharesToEligible(geCompute, 4, ceilings);
        return;
    }
    // The O.R. row the spread filled is worked out again too: a member type without operation-room
    // bands of its own gives it nothing, as a window opened afresh under it does.
    LoadTempAmounts(false);
    shareSources_.fill(ShareSource::Rates);
    window::fillPatientShares(geCompute, 4);
    holdOperationClass();
}

// ---- Options and boxes ------------------------------------------------------------------------

void InPatientComputationFrame::optCaseType_Click() {
    const window::MemoStep step(*this);
    ApplyCaseType(false);
    window::offerSlashing(*this);
}

void InPatientComputationFrame::optOperation_Click(double ceiling) {
    // Under case rates or a package whose spread stands the class gives nothing, as the days and
    // the member type give nothing: the same choices give the same shares in either order.
    if (!opening_ && sharesOutsideTheRates()) return;
    const window::MemoStep step(*this);
    if (!opening_) operationClassChosen_ = true;
    // The class's benefit is the clerk's choice, held to the O.R. bill and, where the hospital
    // slashes, to what is eligible; a later slashing keeps it, held to what is then eligible.
    const double bill = shared::leadingNumber(cell(4, 1));
    if (bill > 0) {
        std::optional<double> eligible;
        if (shared::app().settings.isAllowSlashing) eligible = eligibleOf(4);
        setCell(4, 2, shared::formatNumber(shareCeiling(bill, eligible, ceiling), window::kGridAmountMask));
        markChosen({4});
        heldShares_[3].first = shareCeiling(bill, std::nullopt, ceiling);
        // The patient carries the rest of the O.R. bill, as when the class is held through a
        // recompute: nothing of the bill is left on nobody's share.
        window::patientShareFollows(geCompute, {4});
    }
    geCompute_ValueChanged();
}

std::optional<double> InPatientComputationFrame::operationClassAmount() const {
    if (optMajor->isChecked()) return 3500;
    if (optMedium->isChecked()) return 1500;
    if (optMinor->isChecked()) return 1200;
    return std::nullopt;
}

void InPatientComputationFrame::holdOperationClass() {
    if (sharesOutsideTheRates() || !shared::atSite("ZURB")) return;
    const auto amount = operationClassAmount();
    const double bill = shared::leadingNumber(cell(4, 1));
    if (!amount || bill <= 0) return;
    std::optional<double> eligible;
    if (shared::app().settings.isAllowSlashing) eligible = eligibleOf(4);
    setCell(4, 2, shared::formatNumber(shareCeiling(bill, eligible, *amount), window::kGridAmountMask));
    markChosen({4});
    heldShares_[3].first = shareCeiling(bill, std::nullopt, *amount);
    window::patientShareFollows(geCompute, {4});
}

void InPatientComputationFrame::optFP_Click() {
    if (blnHasStoredAmounts) return;
    const window::MemoStep step(*this);
    for (int r = 1; r <= 4; ++r) setCell(r, 4, cell(r, 2));
}

void InPatientComputationFrame::optCataract_Click() { FrameSteps::cataractChosen(*this); }

void InPatientComputationFrame::optPTB_Click() { chkPackage->setEnabled(optPTB[0]->isChecked()); }

// Under case rates, or a package whose spread stands, the days and the member type change no share:
// the rates do not give them.
bool InPatientComputationFrame::sharesOutsideTheRates() const { return FrameSteps::sharesOutsideTheRates(*this); }

bool InPatientComputationFrame::savedSharesStillTheClaims() const {
    return !savedSpreadTakenOff_ || sharesOutsideTheRates() || !store::savedUnderPackage(idNum_);
}

void InPatientComputationFrame::txtDays_Change() {
    if (!opening_ && sharesOutsideTheRates()) return;
    const window::MemoStep step(*this);
    ApplyCaseType(true);
}

void InPatientComputationFrame::UpDown_UpClick() {
    txtDays->setText(shared::plainNumber(shared::leadingNumber(txtDays->text()) + 1));
}

void InPatientComputationFrame::UpDown_DownClick() {
    const double days = shared::leadingNumber(txtDays->text());
    if (days >= 2) txtDays->setText(shared::plainNumber(days - 1));
}

QStringList InPatientComputationFrame::gridAndChoices() const {
    QStringList out;
    for (int r = 1; r < geCompute->Rows(); ++r)
        for (int c = 1; c <= 4; ++c) out << cell(r, c);
    for (int r = 1; r <= 4; ++r) out << QString::number(eligibleOf(r).value_or(-1), 'f', 2);
    out << txtDays->text() << QString::number(selectedCaseOption()) << QString::number(chkCM->isChecked());
    return out;
}

QStringList InPatientComputationFrame::typeChoices() const {
    return gridAndChoices() << cmbPackageID[0]->currentText();
}

bool InPatientComputationFrame::memberTypeRated() {
    CeilingParams p;
    return caseRates(selectedCaseOption(), false, p);
}

void InPatientComputationFrame::cmbType_Click() {
    window::memberTypeChosen(
        *this, typeShown_, memberTypeRated(), opening_, [this] { return sharesOutsideTheRates(); },
        [this] { return typeChoices(); }, shareSources_, heldShares_, memoTaken_);
}

void InPatientComputationFrame::chkRecompute_Click() {
    if (ChkRecompute->isChecked()) blnRefreshSlashedItems = true;
}

// Re-slashes the claim under supervision and takes a transmitted claim out of its batch.
void InPatientComputationFrame::cmdRecompute_Click() {
    if (window::recomputeSlashing(labelNumber(), idNum_, profile_.transmittalOnRecompute,
                                  profile_.actionLogRows, loadedStamp_))
        closeWindow();
}

bool InPatientComputationFrame::ComputeOK() { return checks::computeOK(store::billingAndServerDate(idNum_)); }

}  // namespace computation
