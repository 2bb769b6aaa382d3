// The out-patient computation grid: the compute-or-load step of the case types, the benefit
// ceilings and caps of drugs, others and the operating room, the totals after each change, the
// options, Credit Memo and Recompute, and the window's checks.

#include <utility>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>

#include "CaseRateLists.h"
#include "ComputationOpenings.h"
#include "ComputationRules.h"
#include "FrameSteps.h"
#include "DoctorGrid.h"
#include "OutPatientComputationFrame.h"
#include "WindowChecks.h"
#include "WindowParts.h"
#include "computation_store.h"
#include "outpatient_store.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryGrid.h"
#include "shared/AppContext.h"
#include "shared/ClaimLookups.h"
#include "shared/Format.h"
#include "shared/HospitalComponents.h"
#include "shared/LeadingNumber.h"
#include "shared/MemberLookups.h"
#include "shared/clsNewRates.h"

namespace computation {

namespace {
const QString kTotalMask = QStringLiteral("######0.00");
}  // namespace

QString OutPatientComputationFrame::cell(int row, int col) const { return geCompute->TextMatrix(row, col); }
void OutPatientComputationFrame::setCell(int row, int col, const QString& text) {
    geCompute->setTextMatrix(row, col, text);
}

int OutPatientComputationFrame::selectedCaseOption() const {
    return window::checkedIndex({optOrdinary, optIntensive, optCatastrophic, optD});
}

QString OutPatientComputationFrame::GetCase() const { return caseTypeOfOption(selectedCaseOption()).letter; }

// The registration date of the record opened, as the rates are dated.
QString OutPatientComputationFrame::ratesDate() const {
    return visit_ ? shared::formatDate(visit_->AdmissionDate, QStringLiteral("MM/DD/YYYY")) : QString();
}

// The rates of the case type (ordinary when none is chosen), of the member type and of the
// registration date; false when none are found.
bool OutPatientComputationFrame::loadRates() const {
    const int option = selectedCaseOption();
    const QString letter = option < 0 ? QStringLiteral("O") : caseTypeOfOption(option).letter;
    QString memberType = ratesMemberType();
    return shared::clsNewRates::instance().LoadNewRates(letter, memberType,
                                                        shared::GetRatesAppliedDate(ratesDate()));
}

// The rates of the member type the clerk sees in the list, so that the shares saved belong to the
// type saved.
QString OutPatientComputationFrame::ratesMemberType() const {
    return QString::number(
        computedMemberType(cmbType->currentIndex(), shared::GetClaimMemberType(claimNumber())));
}

void OutPatientComputationFrame::ApplyCaseType(bool roomOnly) {
    const CaseType type = caseTypeOfOption(selectedCaseOption());
    geCompute->setCol(1);
    bool fresh = false;
    const bool saved = shared::ClaimRecord().Charges.SavedComputation.Load(idNum_);
    if (saved && savedSharesStillTheClaims()) {
        fresh = window::showSavedOrCompute(
            type.letter, type.name, SavedCaseType, FirstCaseTypePending, [this] { LoadTempActualAmount(); },
            [this, roomOnly] { LoadTempAmounts(roomOnly); });
        HasSavedComputation = true;
    } else if (saved) {
        // The saved shares are the spread of a case rate or package the clerk took off: the
        // registration's shares are the rates' for the choices standing, as a window opened
        // afresh with those choices gives them.
        LoadTempAmounts(roomOnly);
        fresh = true;
        HasSavedComputation = true;
    } else {
        LoadTempAmounts(roomOnly);
        fresh = true;
    }
    // Shares the rates just filled are no one's choice; saved shares shown are marked so by the
    // showing.
    if (fresh) {
        shareSources_.fill(ShareSource::Rates);
        window::fillPatientShares(geCompute, 3);
        // What the rates gave is remembered, so a slashing that finds no rates for the choices
        // standing holds that figure and a later one with more eligible gives it back.
        for (int r = 1; r <= 3; ++r)
            heldShares_[static_cast<std::size_t>(r - 1)] = {cellAmount(cell(r, 2)), eligibleOf(r).value_or(0)};
    }
    // A credit memo that stands keeps the insurer's shares credited, whatever the rates give;
    // within a clerk's step the shares are those without it until the step ends.
    if (creditMemoStands() && (memoSteps_ == 0 || opening_)) window::creditShares(geCompute, 3);
    // The TOTAL row follows the shares just shown, so it never sums the case type before.
    for (int c = 1; c <= 4; ++c) geCompute->TotalColumn(c, 4, c);
}

// Under a member type without rates the shares are those a window opened under it shows: the
// saved computation, held to what is eligible, or none. Nothing another member type worked out in
// this opening stays, so the shares shown and saved do not depend on the type chosen before.
void OutPatientComputationFrame::showSharesWithoutRates() {
    const bool saved = shared::ClaimRecord().Charges.SavedComputation.Load(idNum_);
    if (saved && savedSharesStillTheClaims()) {
        LoadTempActualAmount();
        HasSavedComputation = true;
        if (creditMemoStands() && memoSteps_ == 0) window::creditShares(geCompute, 3);
        for (int c = 1; c <= 4; ++c) geCompute->TotalColumn(c, 4, c);
        return;
    }
    for (int r = 1; r <= 3; ++r) setCell(r, 2, QString());
    ApplyCaseType(false);
}

bool OutPatientComputationFrame::selectRates() { return loadRates(); }

std::array<QString, 3> OutPatientComputationFrame::ceilingTexts(int option) {
    const auto& rates = shared::clsNewRates::instance();
    std::array<QString, 3> out{gridAmount(rates.DrugRates()), gridAmount(rates.OtherRates()), QString()};
    if (rates.ORRatesCount() > 0) {
        // Every case type reads the operating room's rate by the RUV from the first band's table, a
        // blank RUV included; no rate leaves the insurer's share empty.
        const QString rate = shared::GetNewORRateByRUV(lblRUV->text().trimmed(), QStringLiteral("1"),
                                                       shared::GetRatesAppliedDate(ratesDate()));
        out[2] = rate.isEmpty() ? QString() : gridAmount(cellAmount(rate));
    } else {
        out[2] = gridAmount(rates.ORRates(caseTypeOfOption(option).band));
    }
    return out;
}

void OutPatientComputationFrame::LoadTempAmounts(bool roomOnly) { workOutRatesShares(roomOnly, 0); }

void OutPatientComputationFrame::workOutRatesShares(bool roomOnly, int onlyRow) {
    if (!selectRates()) return;
    setMainStatusText(QStringLiteral("Computing Medicare Deduction..."));
    const int option = selectedCaseOption();
    // The ceilings are read even for the room alone: case D refreshes its rates then.
    const std::array<QString, 3> ceilings = option >= 0 ? ceilingTexts(option) : std::array<QString, 3>{};
    if (!roomOnly) {
        std::vector<ChargeRow> rows;
        for (int r = 1; r <= 3; ++r) {
            QString eligible = window::eligibleAmount(idNum_, QString::number(r + 1));
            if (eligible.isEmpty() && FrameSteps::billIsEligible(*this)) eligible = cell(r, 1);
            rows.push_back({r + 1, cell(r, 1), cell(r, 2), cell(r, 3), eligible});
        }
        if (option >= 0)
            for (int r = 0; r < 3; ++r)
                rows[static_cast<std::size_t>(r)].medicare = ceilings[static_cast<std::size_t>(r)];
        // Each share held to the row's eligible amount, and the patient pays the rest of the bill.
        applyCeilings(rows, CeilingParams{});
        for (int r = 1; r <= 3; ++r) {
            if (onlyRow != 0 && r != onlyRow) continue;
            setCell(r, 2, rows[r - 1].medicare);
            setCell(r, 3, rows[r - 1].patient);
            ratesBeforeHold_[static_cast<std::size_t>(r - 1)] = cellAmount(rows[r - 1].ceiling);
            // A row the rates could not work out because nothing of it is eligible yet waits for
            // them, as a row the opening cleared does.
            if (window::sharePending(rows[r - 1]))
                clearedShares_.clear({r});
            else
                clearedShares_.workedOut({r});
        }
    }
    setMainStatusText(QString());
}

void OutPatientComputationFrame::clerkChangesRuv(const std::function<void()>& step) {
    FrameSteps::clerkChangesRuv(*this, step);
}

void OutPatientComputationFrame::operatingRoomFollowsRuv() {
    FrameSteps::operatingRoomFollowsRuv(*this, sharesOutsideTheRates(), [] {});
}

void OutPatientComputationFrame::LoadTempActualAmount() {
    const auto& saved = shared::ClaimRecord().Charges.SavedComputation;
    std::vector<double> insurer{saved.HospitalClaimDrugs, saved.HospitalClaimOthers, saved.HospitalClaimOperatingRoom};
    std::vector<double> patient{saved.PatientClaimDrugs, saved.PatientClaimOthers, saved.PatientClaimOperatingRoom};
    // A claim saved with a credit memo stands credited: its saved shares are what the memo
    // credited, so that the memo taken back and a change shown from the saved computation give
    // them, not the nothing saved beside the memo.
    if (profile_.creditMemoHeld)
        if (const auto memo = store::creditMemoAmounts(idNum_))
            for (std::size_t i = 0; i < 3; ++i) {
                insurer[i] = (*memo)[i + 1];
                patient[i] = cellAmount(cell(static_cast<int>(i) + 1, 1)) - insurer[i];
            }
    window::showSavedShares(geCompute, insurer, patient);
    setLabelRuv(saved.RUV == 0 ? QString() : shared::formatNumber(saved.RUV, QStringLiteral("#########")));
    lblRVS->setText(saved.RVS);
    markSaved({1, 2, 3});
    // Where a slashing holds every saved share to what it leaves eligible, a saved share shown
    // again is held so too. The saved figure stays the one held, so a later slashing that leaves
    // more gives it back.
    // Elsewhere, where the hospital slashes, saved shares shown again by a clerk's step (a member
    // type, a case type) ask no more than his slashing leaves eligible; the opening shows them as
    // stored.
    if (const auto ceilings = shareCeilings())
        window::holdSharesToEligible(geCompute, 3, ceilings);
    else if (!opening_ && shared::app().settings.isAllowSlashing)
        window::holdSharesToEligible(geCompute, 3, [this](int r) { return eligibleOf(r); });
    // Shown again after the opening, a share cut by a slashing changed since is worked out again,
    // as the opening worked it out (the opening does so once it is loaded).
    if (!opening_) workOutSharesOverChangedSlashing();
}

// A share shown from the saved computation or chosen is remembered as it stands: each later
// slashing holds that figure, not what an earlier slashing cut it to.
void OutPatientComputationFrame::markChosen(std::initializer_list<int> rows) { FrameSteps::markShares(*this, ShareSource::Chosen, rows); }

void OutPatientComputationFrame::markSaved(std::initializer_list<int> rows) { FrameSteps::markShares(*this, ShareSource::Saved, rows); }

void OutPatientComputationFrame::workOutClearedShares() { FrameSteps::workOutClearedShares(*this); }

void OutPatientComputationFrame::refreshAfterSlashing() { FrameSteps::refreshAfterSlashing(*this); }

// The saved shares worked out over a slashing changed since their save are worked out again as
// this window's return from the slashing window works them out: at the opening's end, and each time
// a step shows the saved computation again.
void OutPatientComputationFrame::workOutSharesOverChangedSlashing() {
    // Rows 1 to 3 are the categories drugs, others and the O.R.
    const auto saved = store::savedShareBasis(idNum_);
    const auto before = store::savedShareBeforeHold(idNum_);
    if (opening_)
        shareBasis_.load({saved[1], saved[2], saved[3]}, {before[1], before[2], before[3]});
    else
        shareBasis_.shownAgain({saved[1], saved[2], saved[3]}, {before[1], before[2], before[3]});
    // A standing memo's shares are worked out at the opening and within a step of the clerk's;
    // elsewhere the grid shows them credited, and nothing is worked out over that.
    if (!shared::app().settings.isAllowSlashing || (creditMemoStands() && !opening_ && memoSteps_ == 0))
        return;
    const bool whole = sharesOutsideTheRates();
    bool worked = false;
    {
        // Under a standing memo the shares worked out again are those beneath it, which it credits,
        // as in a step of the clerk's: the opening shows them credited, so they are shown for the
        // work (with the eligible column the memo moved) and credited again after it.
        const bool beneathMemo = creditMemoStands() && opening_;
        if (beneathMemo) {
            ++memoSteps_;
            window::showUncredited(geCompute, memoTaken_);
            for (int r = 1; r <= memoTaken_.eligible.size() && r <= 3; ++r)
                setCell(r, 4, memoTaken_.eligible[r - 1]);
        }
        const auto credited = qScopeGuard([&] {
            if (!beneathMemo) return;
            --memoSteps_;
            creditAsTheMemoStands();
        });
        worked = window::workOutOverChangedSlashing(
            geCompute, shareBasis_, shareSources_, heldShares_, [this](int r) { return eligibleOf(r); },
            whole, [this] { refreshAfterSlashing(); }, workedOutAtOpening_, opening_,
            {saved[1], saved[2], saved[3]});
    }
    if (worked) geCompute_ValueChanged();
}

std::optional<std::array<double, 2>> OutPatientComputationFrame::fixedBenefits() {
    if (!selectRates() || selectedCaseOption() < 0) return std::nullopt;
    const std::array<QString, 3> rate = ceilingTexts(selectedCaseOption());
    return std::array<double, 2>{fixedBenefit(cellAmount(rate[0]), eligibleOrBill(1)),
                                 fixedBenefit(cellAmount(rate[1]), eligibleOrBill(2))};
}

bool OutPatientComputationFrame::keptUnderAnotherCaseType(int row) const {
    return FrameSteps::keptUnderAnotherCaseType(*this, row, HasSavedComputation, StoredCaseType);
}

bool OutPatientComputationFrame::savedOverAnotherSlashing(int row) const { return FrameSteps::savedOverAnotherSlashing(*this, row); }

std::vector<int> OutPatientComputationFrame::heldRowsToGiveBack() { return FrameSteps::heldRowsToGiveBack(*this); }

void OutPatientComputationFrame::LoadTypeFixedAmount() { FrameSteps::loadTypeFixedAmount(*this); }

// Leaving the grid holds the drugs' and others' insurer shares to their eligible amounts and rates;
// the operating room keeps what was typed.
void OutPatientComputationFrame::CapComputationToRates() {
    if (!profile_.recapOnLeaving || !selectRates() || selectedCaseOption() < 0) return;
    const std::array<QString, 3> rate = ceilingTexts(selectedCaseOption());
    bool held = false;
    for (int r = 1; r <= 2; ++r)
        if (const auto capped =
                capToRate(eligibleOrBill(r), cellAmount(cell(r, 2)), cellAmount(rate[r - 1]))) {
            setCell(r, 2, shared::formatNumber(*capped, window::kGridAmountMask));
            held = true;
        }
    // What the ceiling took from the insurer goes to the patient, and the totals show it.
    if (!held) return;
    window::patientShareFollows(geCompute, {1, 2});
    geCompute_ValueChanged();
}

bool OutPatientComputationFrame::CheckisDistribute() { return opstore::checkIsDistribute(idNum_); }

// After every change: under a first case rate the row's eligible amount follows its insurer share;
// the patient's shares are worked out first, so that the TOTAL row sums what the rows show.
void OutPatientComputationFrame::geCompute_ValueChanged() {
    if (caserates::holdsCaseRate(cmbPackageID[0]->currentText())) {
        const int row = geCompute->Row();
        if (row >= 1 && row <= 3) setCell(row, 4, cell(row, 2));
    }
    // A credit memo that stands keeps the insurer's shares credited, whatever was worked out since;
    // within a clerk's step the shares are those without it until the step ends.
    if (creditMemoStands() && (memoSteps_ == 0 || opening_)) window::creditShares(geCompute, 3);
    if (profile_.patientShareAlwaysFollows || shared::app().settings.isAllowPatientAutomaticCompute)
        for (int r = 1; r <= 3; ++r)
            setCell(r, 3, shared::formatNumber(cellAmount(cell(r, 1)) - cellAmount(cell(r, 2)), kTotalMask));
    for (int c = 2; c <= 4; ++c) {
        double total = 0;
        for (int r = 1; r <= 3; ++r) total += cellAmount(cell(r, c));
        setCell(4, c, shared::formatNumber(total, kTotalMask));
    }
}

bool OutPatientComputationFrame::savedSharesStillTheClaims() const {
    return !SavedSpreadTakenOff || sharesOutsideTheRates() || !store::savedUnderPackage(idNum_);
}

bool OutPatientComputationFrame::sharesOutsideTheRates() const { return FrameSteps::sharesOutsideTheRates(*this); }

bool OutPatientComputationFrame::creditMemoStands() const {
    return profile_.creditMemoHeld && chkCM->isChecked();
}

// ---- Options and boxes ------------------------------------------------------------------------

void OutPatientComputationFrame::optCaseType_Click() {
    const window::MemoStep step(*this);
    ApplyCaseType(false);
    window::offerSlashing(*this);
}

// Under case rates, or a package whose spread stands, the member type changes no share: the rates
// do not give them.
void OutPatientComputationFrame::cmbType_Click() {
    window::memberTypeChosen(
        *this, typeShown_, memberTypeRated(), opening_, [this] { return sharesOutsideTheRates(); },
        [this] { return typeChoices(); }, shareSources_, heldShares_, memoTaken_);
}

QStringList OutPatientComputationFrame::gridAndChoices() const {
    QStringList out;
    for (int r = 1; r < geCompute->Rows(); ++r)
        for (int c = 1; c <= 4; ++c) out << cell(r, c);
    for (int r = 1; r <= 3; ++r) out << QString::number(eligibleOf(r).value_or(-1), 'f', 2);
    out << QString::number(selectedCaseOption()) << QString::number(chkCM->isChecked());
    return out;
}

QStringList OutPatientComputationFrame::typeChoices() const {
    return gridAndChoices() << cmbPackageID[0]->currentText();
}

bool OutPatientComputationFrame::memberTypeRated() { return selectRates(); }

void OutPatientComputationFrame::optFP_Click() {
    if (IsComputedInBilling) return;
    const window::MemoStep step(*this);
    for (int r = 1; r <= 4; ++r) setCell(r, 4, cell(r, 2));
}

void OutPatientComputationFrame::optCataract_Click() { FrameSteps::cataractChosen(*this); }

void OutPatientComputationFrame::chkRecompute_Click() {
    if (chkRecompute->isChecked()) RecomputeRequested = true;
}

// A credit memo credits the insurer's shares back: they move to the eligible column and the
// patient is charged the whole bill until the memo is saved. The memo box sits in the number's
// frame: only the number box is locked, so the box stays open to the clerk.
void OutPatientComputationFrame::chkCM_Click() {
    if (!window::creditMemoAsked(chkCM, txtCM, txtCM, IsLoading, [this] { takeBackCreditMemo(); })) return;
    // The shares as they stand are those the memo credits; they go on being worked out beneath it.
    creditAsTheMemoStands();
    const QStringList eligible = memoTaken_.eligible;
    window::lockForCreditMemo(geCompute, geDoctor, txtCM, txtCM, memoTaken_);
    memoTaken_.feesFor = doctorFees_.standing;
    memoTaken_.eligible = eligible;
}

void OutPatientComputationFrame::creditAsTheMemoStands() {
    window::keepUncredited(geCompute, 3, memoTaken_);
    dblDrug = cellAmount(cell(1, 2));
    dblOthers = cellAmount(cell(2, 2));
    dblOR = cellAmount(cell(3, 2));
    const double credited[] = {dblDrug, dblOthers, dblOR};
    memoTaken_.eligible.clear();
    for (int r = 1; r <= 3; ++r) {
        memoTaken_.eligible << cell(r, 4);
        setCell(r, 4, shared::plainNumber(credited[r - 1]));
    }
    window::creditShares(geCompute, 4);
    // The eligible column changed too: its total follows it, so the TOTAL row adds up.
    for (int c = 1; c <= 4; ++c) geCompute->TotalColumn(c, 4, c);
}

void OutPatientComputationFrame::beginMemoStep() {
    if (memoSteps_++ != 0 || !creditMemoStands() || opening_) return;
    window::showUncredited(geCompute, memoTaken_);
    for (int r = 1; r <= memoTaken_.eligible.size() && r <= 3; ++r) setCell(r, 4, memoTaken_.eligible[r - 1]);
}

void OutPatientComputationFrame::endMemoStep() {
    if (--memoSteps_ == 0 && creditMemoStands() && !opening_) creditAsTheMemoStands();
}

void OutPatientComputationFrame::holdStoredMemo() {
    if (!creditMemoStands()) return;
    // What the memo credited stands as the saved share would, held to what is eligible.
    const double credited[] = {dblDrug, dblOthers, dblOR};
    for (int r = 1; r <= 3; ++r) setCell(r, 2, gridAmount(credited[r - 1]));
    markSaved({1, 2, 3});
    window::patientShareFollows(geCompute, {1, 2, 3});
    if (const auto ceilings = shareCeilings()) window::holdSharesToEligible(geCompute, 3, ceilings);
    creditAsTheMemoStands();
}

// A credit memo taken back gives the insurer the shares the choices now standing give: those it
// credited where nothing changed beneath it, or what the steps taken while it stood worked out;
// each patient's share as it would stand, for the memo is no typing of the clerk's.
void OutPatientComputationFrame::takeBackCreditMemo() {
    FrameSteps::takeBackCreditMemo(*this);
    dblRoomBoard = dblDrug = dblOthers = dblOR = 0;
}

// ---- Checks -----------------------------------------------------------------------------------

bool OutPatientComputationFrame::ComputeOK() {
    return checks::computeOK(opstore::billingAndServerDate(idNum_));
}

bool OutPatientComputationFrame::CheckCompensable() {
    return opstore::checkCompensable(claimNumber(), shared::app().userSession().EmployeeCode());
}

bool OutPatientComputationFrame::CheckOtherConfinement() {
    if (!visit_) return false;
    return opstore::checkOtherConfinement(visit_->IDNumber, visit_->HospitalNumber,
                                          db::isoDateTime(visit_->AdmissionDate));
}

int OutPatientComputationFrame::GetDaysDiffer() {
    return opstore::daysDiffer(visit_ ? visit_->HospitalNumber : QString(), idNum_);
}

QString OutPatientComputationFrame::GetPTB() {
    const store::SavedFlags flags = store::savedFlags(idNum_.trimmed());
    SavedMaximize = flags.isMaximize;
    SavedCataract = flags.isCataract;
    return flags.isPTB;
}

bool OutPatientComputationFrame::ComputationExists(const QString& idNum) {
    return store::computationExists(idNum);
}

}  // namespace computation
