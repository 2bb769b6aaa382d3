// The spread of a share over the three charge rows, the allocated total, the claim amounts, the
// mask over the insurer cells and the package description panel.

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "CaseRateLists.h"
#include "ComputationOpenings.h"
#include "ComputationRules.h"
#include "FrameSteps.h"
#include "OutPatientComputationFrame.h"
#include "WindowParts.h"
#include "computation_store.h"
#include "frmLookUp.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryGrid.h"
#include "shared/AdmissionLookups.h"
#include "shared/AppContext.h"
#include "shared/BillingLookups.h"
#include "shared/ClaimLookups.h"
#include "shared/Format.h"
#include "shared/LeadingNumber.h"
#include "shared/MemberLookups.h"

namespace computation {

namespace {
const QString kCellMask = QStringLiteral("########0.00");
}  // namespace

bool OutPatientComputationFrame::admittedAfterBenefits() const {
    return caserates::admittedAfterBenefits(idNum_);
}

// Spreads a target over the three charge rows in proportion to their bills (or what is spread
// over), into the insurer and eligible columns. With nothing billed the insurer cells keep their
// texts.
void OutPatientComputationFrame::spreadInto(double target, bool allocated, bool overEligible) {
    std::vector<double> bills;
    for (int r = 1; r <= 3; ++r) bills.push_back(overEligible ? caseRateBasis(r) : cellAmount(cell(r, 1)));
    const SpreadResult result = spreadProportionally(bills, target, SpreadForm::HospitalShare);
    for (int r = 1; r <= 3; ++r) {
        if (result.changed) setCell(r, 2, result.medicare[r - 1]);
        if (result.changed || allocated) setCell(r, 4, cell(r, 2));
    }
}

std::optional<double> OutPatientComputationFrame::eligibleOf(int row) const {
    return window::eligibleLimit(idNum_, QString::number(row + 1));
}

double OutPatientComputationFrame::eligibleOrBill(int row) const {
    return eligibleOf(row).value_or(cellAmount(cell(row, 1)));
}

double OutPatientComputationFrame::caseRateBasis(int row) const {
    return shared::app().settings.isAllowSlashing ? eligibleOrBill(row) : cellAmount(cell(row, 1));
}

std::function<std::optional<double>(int)> OutPatientComputationFrame::shareCeilings() const {
    if (!profile_.everyShareAfterSlashing || !shared::app().settings.isAllowSlashing) return {};
    return [this](int row) { return eligibleOf(row); };
}

void OutPatientComputationFrame::DistributeAllocatedTotal(double allocatable) {
    // Allocations stored for another package or amount never take the rows past the case rates.
    const double total = std::min(store::allocatedTotal(idNum_), std::max(0.0, allocatable));
    spreadInto(cellAmount(gridAmount(total)), true);
    markChosen({1, 2, 3});
    // The TOTAL row follows the allocation's spread.
    geCompute_ValueChanged();
}

void OutPatientComputationFrame::ZeroInsurerShare() {
    for (int r = 1; r <= 4; ++r) setCell(r, 3, cell(r, 1));
    for (int r = 1; r <= 3; ++r) {
        setCell(r, 2, QStringLiteral("0.00"));
        setCell(r, 4, QStringLiteral("0.00"));
    }
    geCompute_ValueChanged();
}

void OutPatientComputationFrame::LoadClaimAmounts(const QString& idNum) {
    auto amounts = store::savedInsurerAmounts(idNum);
    if (!amounts) return;
    // A claim saved with a credit memo saved nothing beside it: its saved shares are what the memo
    // credited, as the saved computation shows them again.
    if (profile_.creditMemoHeld)
        if (const auto memo = store::creditMemoAmounts(idNum)) amounts = memo;
    for (int r = 1; r <= 3; ++r) {
        setCell(r, 2, shared::formatNumber((*amounts)[r], kCellMask));
        setCell(r, 4, window::eligibleAmount(idNum_, QString::number(r + 1)));
    }
    markSaved({1, 2, 3});
    window::patientShareFollows(geCompute, {1, 2, 3});
    // Saved shares shown again are held to what the slashing leaves eligible, as everywhere else
    // in the window; the saved figure stays the one held.
    if (const auto ceilings = shareCeilings()) window::holdSharesToEligible(geCompute, 3, ceilings);
    // A share cut by a slashing changed since is worked out again, as the opening worked it out.
    if (!opening_) workOutSharesOverChangedSlashing();
}

void OutPatientComputationFrame::rememberSharesBeforeSpread() { FrameSteps::rememberSharesBeforeSpread(*this); }

doctors::CaseRateChoices OutPatientComputationFrame::chosenCaseRates() const { return FrameSteps::caseRatesShown(*this); }

std::optional<caserates::SharesShown<3>> OutPatientComputationFrame::caseRatesChosen() { return FrameSteps::caseRatesChosen(*this); }

void OutPatientComputationFrame::giveBackShares(const caserates::SharesShown<3>& shares) { FrameSteps::giveBackShares(*this, shares); }

void OutPatientComputationFrame::giveBackSharesWithoutCaseRate(const caserates::SharesShown<3>& shares) {
    FrameSteps::giveBackSharesWithoutCaseRate(*this, shares, SavedSpreadTakenOff);
}

void OutPatientComputationFrame::caseRateChangeMade() { FrameSteps::caseRateChangeMade(*this); }

void OutPatientComputationFrame::LoadSharesWithoutPackage() {
    const auto before = std::exchange(sharesBeforeSpread_, std::nullopt);
    RatesWaitForSlashing = false;
    if (store::savedInsurerAmounts(idNum_) && !store::savedUnderPackage(idNum_)) {
        LoadClaimAmounts(idNum_);
        // The case rate taken off after a slashing: the saved shares ask no more than it left
        // eligible.
        if (shared::app().settings.isAllowSlashing)
            window::holdSharesToEligible(geCompute, 3, [this](int r) { return eligibleOf(r); });
        return;
    }
    // Nothing saved, or saved under a package whose spread the saved shares are: what a package spread (into the eligible column too) is taken off, and the
    // shares are the rates' against what is eligible, as the window opened them. Every later step
    // of this opening works them out so too, never showing that spread again.
    if (store::savedInsurerAmounts(idNum_)) SavedSpreadTakenOff = true;
    for (int r = 1; r <= 3; ++r) setCell(r, 4, window::eligibleAmount(idNum_, QString::number(r + 1)));
    // Where the choices standing have no rates, nothing works the shares out: those that stood
    // before the case rate or package took them over come back, held to what is eligible.
    if (before && !selectRates()) {
        for (int r = 1; r <= 3; ++r) {
            setCell(r, 2, before->insurer[static_cast<std::size_t>(r - 1)]);
            setCell(r, 3, before->patient[static_cast<std::size_t>(r - 1)]);
        }
        shareSources_ = before->sources;
        heldShares_ = before->held;
        if (const auto ceilings = shareCeilings()) window::holdSharesToEligible(geCompute, 3, ceilings);
        return;
    }
    LoadTempAmounts(false);
    shareSources_.fill(ShareSource::Rates);
    window::fillPatientShares(geCompute, 3);
    // With nothing slashed yet the rates find nothing eligible and would ask for nothing: the
    // shares wait for the slashing rather than being saved as 0.00.
    bool slashed = false;
    double billed = 0;
    for (int r = 1; r <= 3; ++r) {
        slashed = slashed || window::eligibleLimit(idNum_, QString::number(r + 1)).has_value();
        billed += cellAmount(cell(r, 1));
    }
    RatesWaitForSlashing = shared::app().settings.isAllowSlashing && !slashed && billed > 0;
}

void OutPatientComputationFrame::ShowPackageMask() {
    window::placeMasks(geCompute, {txtHidePackage.begin(), txtHidePackage.end()},
                       caserates::holdsCaseRate(cmbPackageID[0]->currentText()));
}

void OutPatientComputationFrame::lblCaseRates_Click(int index) {
    window::showDescription(fraDescription, lblDescription, lblCaseRates[index]->text(), true);
}

void OutPatientComputationFrame::cmdHide_Click() {
    window::showDescription(fraDescription, lblDescription, {}, false);
}

// Asks before going on past the year's days; false when the clerk says No.
bool OutPatientComputationFrame::daysLimitPasses(bool atLimit, const QString& question) {
    return !atLimit || ui::msgBox(question, ui::Buttons::YesNo, QStringLiteral("MESSAGE")) == ui::Answer::Yes;
}

}  // namespace computation
