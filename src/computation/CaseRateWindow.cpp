// What both case-rate windows do with their two case rates, over either frame.

#include "CaseRateWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "ComputationOpenings.h"
#include "ComputationRules.h"
#include "FrameSteps.h"
#include "SaveWaits.h"
#include "WindowParts.h"
#include "computation_store.h"
#include "platform/ui/EntryGrid.h"
#include "shared/AppContext.h"
#include "shared/ClaimLookups.h"
#include "shared/Format.h"
#include "shared/LeadingNumber.h"
#include "shared/MemberLookups.h"

namespace computation {

template <class Frame>
void CaseRateWindow<Frame>::loadOwnControls() {
    // Confinement History opens the member's benefit list, where the program has one.
    cmdDetails->setEnabled(static_cast<bool>(openings().benefitList));
    const auto [hospitalNumber, number] = patientNumbers();
    txtConsumed->setText(
        shared::GetConsumedDays(hospitalNumber, shared::IsPHICMemberPatient(number), number));
    txtAvailable->setText(QString::number(availableDays(shared::leadingNumber(txtConsumed->text()),
                                                        shared::IsHemodialysisPatient(this->idNum_))));
}

template <class Frame>
void CaseRateWindow<Frame>::cmdDetails_Click() {
    const auto [hospitalNumber, number] = patientNumbers();
    if (openBenefitList(hospitalNumber, number, shared::GetForm1MemberNumber(number))) this->afterModal();
}

template <class Frame>
bool CaseRateWindow<Frame>::daysWithinLimit() {
    return shared::leadingNumber(txtConsumed->text()) <= daysLimit() ||
           window::daysWarningAccepted(QStringLiteral("DodaRuzude"), daysLimit());
}

template <class Frame>
void CaseRateWindow<Frame>::openLookUp(int index, const QString& patientType) {
    chosenByLookUp_ = false;
    const QString foundBy = window::lookUpCaseRate(this, index, patientType);
    if (chosenByLookUp_) keepCaseRateCode(index, foundBy);
    this->afterModal();
}

// ---- The case-rate look-up's view of the window ----------------------------------------------

template <class Frame>
QString CaseRateWindow<Frame>::caseRateDescription(int slot) const {
    return this->lblCaseRates[slot]->text();
}
template <class Frame>
QString CaseRateWindow<Frame>::caseRatePackageId(int slot) const {
    return this->cmbPackageID[slot]->currentText();
}
template <class Frame>
void CaseRateWindow<Frame>::setCaseRateDescription(int slot, const QString& d) {
    this->lblCaseRates[slot]->setText(d);
}
template <class Frame>
void CaseRateWindow<Frame>::setProcMultiplier(int slot, int m) {
    repetitions_.leave(slot, this->cmbPackageID[slot]->currentText(), this->multiplier_[slot]);
    this->multiplier_[slot] = m;
}
template <class Frame>
void CaseRateWindow<Frame>::setSecondLookupEnabled(bool enabled) {
    this->cmdLookPackage[1]->setEnabled(enabled);
}
template <class Frame>
QString CaseRateWindow<Frame>::caseRatePF(int slot) const {
    return pfBox(slot)->text();
}
template <class Frame>
void CaseRateWindow<Frame>::setCaseRatePF(int slot, const QString& amount) {
    pfBox(slot)->setText(amount);
}
template <class Frame>
void CaseRateWindow<Frame>::setPFLabel(const QString& text) {
    lblPF->setText(text);
}

// ---- The case rates' lists -------------------------------------------------------------------

template <class Frame>
void CaseRateWindow<Frame>::LoadFirstCaseRateList() {
    caserates::fillLists(slotLists()[0], this->cmbzbenefit, false);
}

template <class Frame>
void CaseRateWindow<Frame>::LoadSecondCaseRateList() {
    caserates::fillLists(slotLists()[1], this->cmbzbenefit, true);
}

// Puts the stored package of a slot into its boxes, its amounts times the slot's multiplier. A
// package that is not active leaves the id empty and the description "NONE".
template <class Frame>
void CaseRateWindow<Frame>::SelectCaseRate(int slot, const QString& packageId) {
    if (!caserates::showStoredPackage(slot, packageId, slotLists()[slot], this->lblCaseRates[slot],
                                      pfBox(slot), this->cmbzbenefit, this->multiplier_[slot]))
        return;
    caserates::showPackageTotals(slot, this->txtTotalPackageAmount, pfTexts(), lblPackageAmount, lblPF);
}

template <class Frame>
std::array<caserates::SlotLists, 2> CaseRateWindow<Frame>::slotLists() const {
    std::array<caserates::SlotLists, 2> lists;
    for (int i = 0; i < 2; ++i)
        lists[i] = {packageNames(i), this->cmbPackageSlashing[i], this->cmbPackageID[i],
                    this->txtTotalPackageAmount[i]};
    return lists;
}

template <class Frame>
void CaseRateWindow<Frame>::showListPick(int slot) {
    caserates::showListPick(slot, slotLists(), {this->lblCaseRates[0], this->lblCaseRates[1]},
                            {pfBox(0), pfBox(1)}, this->multiplier_, lblPackageAmount, lblPF);
}

template <class Frame>
void CaseRateWindow<Frame>::keepCaseRateCode(int slot, const QString& foundBy) {
    caserates::keepCaseRateCode(slot == 0 ? this->firstIcdRvs_ : this->secondIcdRvs_, claimCodes_,
                                this->cmbPackageID[slot]->currentText(), foundBy);
}

template <class Frame>
void CaseRateWindow<Frame>::forgetChoices(const QString& number) {
    chosenUnderMemo_ = false;
    cataract_.reset();
    secondAside_.reset();
    repetitions_.reset();
    this->multiplier_[0] = store::savedMultiplier(number, false).value_or(1);
    this->multiplier_[1] = store::savedMultiplier(number, true).value_or(1);
}

template <class Frame>
void CaseRateWindow<Frame>::showOpened(const QString& number, bool second) {
    if (!second) this->multiplier_[1] = 1;
    packageNames(1)->setEnabled(second);
    this->cmdLookPackage[1]->setEnabled(second);
    const caserates::OpenedCodes codes = caserates::openedCodes(
        number, {this->cmbPackageID[0]->currentText(), this->cmbPackageID[1]->currentText()});
    claimCodes_ = codes.all;
    this->firstIcdRvs_ = codes.bySlot[0];
    this->secondIcdRvs_ = codes.bySlot[1];
}

// ---- Choosing a case rate --------------------------------------------------------------------

template <class Frame>
double CaseRateWindow<Frame>::GetCaseRateHospitalShare(int index) {
    const bool first = index == 0;
    return caserates::hospitalShareOf(
        store::caseRateComputation(first ? this->cmbPackageID[0]->currentText() : QStringLiteral("1"),
                                   first ? QStringLiteral("1") : this->cmbPackageID[1]->currentText(),
                                   first ? this->multiplier_[0] : 1, first ? 1 : this->multiplier_[1]));
}

template <class Frame>
void CaseRateWindow<Frame>::ComputePackage(int index, const QString& packageId) {
    chosenByLookUp_ = true;
    // Under a standing credit memo the case rate is worked out beneath it, and the memo credits
    // what it then gives.
    const window::MemoStep step(*this);
    if (index == 0) cataract_.leave(this->cmbPackageID[0]->currentText(), this->optCataract[0]->isChecked());
    this->cmbPackageID[index]->setEditText(shared::plainNumber(shared::leadingNumber(packageId) + 1));
    // The case rate's name in the list shows the case rate the look-up chose, as its label does.
    caserates::showChosenCaseRate(packageNames(index), this->cmbPackageID[index]);
    this->txtTotalPackageAmount[index]->setEditText(shared::plainNumber(GetCaseRateHospitalShare(index)));
    if (index == 0) secondFollowsFirst();
    caserates::showCaseRatesAmount(slotLists(), lblPackageAmount);
    const auto givenBack = caserates::applyChosenCaseRate(this, index, true);
    // The doctors ask no more than the case rates now chosen (nothing once a credit memo took it).
    spreadFeesUnlessMemo();
    // At the site that allocates by hand the look-up zeroed the shares: Save waits for the clerk's
    // allocation (Manual Allocation on).
    if (shared::atSite("QEL"))
        window::holdShares(*this, window::nowWaiting(window::sharesStateOf(*this), window::SharesWait::ManualAllocation, false));
    else if (!shared::atSite("ZURB"))
        window::holdShares(*this, window::nowWaiting(window::sharesStateOf(*this), window::SharesWait::Nothing, false));
    // The cataract option follows the pick, by look-up as in the list.
    afterFirstPick(index);
    // A look-up that took a pick back leaves the window as before it, what Save waited for
    // included (no allocation awaited for a case rate no longer chosen).
    if (givenBack) window::holdShares(*this, *givenBack);
}

template <class Frame>
int CaseRateWindow<Frame>::takeListPosition(int index) {
    if (index == 0) cataract_.leave(this->cmbPackageID[0]->currentText(), this->optCataract[0]->isChecked());
    const int position = packageNames(index)->currentIndex();
    // A repetition belongs to the case rate it was given for: a package picked back, or the one
    // standing picked again, stands with the repetitions it stood with (only the look-up or another
    // case rate sets them), a new pick starts from one.
    this->multiplier_[index] =
        repetitions_.listPick(index, this->cmbPackageID[index]->currentText(), this->multiplier_[index],
                              this->cmbPackageID[index]->itemText(position));
    for (QComboBox* box :
         {this->cmbPackageSlashing[index], this->cmbPackageID[index], this->txtTotalPackageAmount[index]})
        box->setCurrentIndex(position);
    return position;
}

template <class Frame>
void CaseRateWindow<Frame>::spreadFeesUnlessMemo() {
    if (this->creditMemoStands())
        chosenUnderMemo_ = true;
    else
        this->spreadCaseRateFees();
}

template <class Frame>
void CaseRateWindow<Frame>::afterFirstPick(int index) {
    if (index != 0) return;
    this->setCataractInCode(cataract_.of(this->cmbPackageID[0]) ? this->optCataract[0]
                                                                : this->optCataract[1]);
    // The second case rate is chosen only beside a first, by its list or its look-up; while the
    // first is none it is kept, asking nothing, and stands again beside a first.
    caserates::enableSecondBesideFirst(slotLists(), this->cmdLookPackage[1]);
    restoreCommandsWithoutCaseRate();
}

// ---- The second case rate kept aside ---------------------------------------------------------

// The first case rate picked with the package of the second kept aside (while the first was none)
// takes it: the second gives way, set aside as it stood, so that the claim holds each package once.
// The first put back to another package, or to none, gives the second back as it stood, unless the
// clerk has given the second slot a case rate of his own since: his stands.
template <class Frame>
void CaseRateWindow<Frame>::secondFollowsFirst() {
    const QString first = this->cmbPackageID[0]->currentText().trimmed();
    if (caserates::holdsCaseRate(first) && first == this->cmbPackageID[1]->currentText().trimmed()) {
        secondAside_ = caserates::keepSecondAside(slotLists()[1], this->lblCaseRates[1], pfBox(1),
                                                  this->secondIcdRvs_, this->multiplier_[1]);
        dropSecond();
    } else if (secondAside_ && first != secondAside_->packageId()) {
        // A case rate the clerk gave the second slot since stands in place of the one set aside.
        if (caserates::holdsCaseRate(this->cmbPackageID[1]->currentText())) {
            secondAside_.reset();
            return;
        }
        caserates::putSecondBack(*secondAside_, slotLists()[1], this->lblCaseRates[1], pfBox(1));
        this->setSecondICDRVS(secondAside_->code);
        this->multiplier_[1] = secondAside_->multiplier;
        secondAside_.reset();
    } else {
        return;
    }
    // The second counts only beside a first.
    caserates::showPackageTotals(caserates::holdsCaseRate(first) ? 1 : 0, this->txtTotalPackageAmount,
                                 pfTexts(), lblPackageAmount, lblPF);
}

template <class Frame>
void CaseRateWindow<Frame>::dropSecond() {
    repetitions_.leave(1, this->cmbPackageID[1]->currentText(), this->multiplier_[1]);
    caserates::dropSecond(slotLists(), this->lblCaseRates[1], pfBox(1));
    this->setSecondICDRVS(QString());
    this->multiplier_[1] = 1;
}

// Saved, the claim holds what the window shows: with the first case rate none, no second; a second
// set aside for the first is kept no more.
template <class Frame>
void CaseRateWindow<Frame>::savedAsShown() {
    secondAside_.reset();
    if (!caserates::holdsCaseRate(this->cmbPackageID[0]->currentText()) &&
        caserates::holdsCaseRate(this->cmbPackageID[1]->currentText())) {
        // The save stored none of the second the window showed: the clerk is told, not left to
        // find it gone.
        caserates::tellSecondNotSaved(this->cmbPackageID[0]->currentText(),
                                      this->cmbPackageID[1]->currentText());
        dropSecond();
    }
}

// ---- The case rates' share over a slashing and a credit memo ---------------------------------

// The opening shows saved shares as stored, whoever saved them and over whichever slashing: the
// save asks no more than this clerk's own slashing leaves eligible, since the statement of account
// and the prints are built from his items. A share above it makes the case rates spread again over
// what he left eligible, as his slashing would; without a case rate the share is held to it.
template <class Frame>
bool CaseRateWindow<Frame>::holdSharesToSaversSlashing() {
    if (!shared::app().settings.isAllowSlashing) return false;
    const bool worked = window::holdSharesToSaversSlashing(
        this->geCompute, Frame::kChargeRows, [this](int r) { return this->eligibleOf(r); },
        [this] {
            return caserates::respreadAfterSlashing(
                this->geCompute, packageIds(), this->idNum_, FrameSteps::allRows<Frame>(),
                [this](int r) { return this->caseRateBasis(r); },
                [this] { this->DistributeHospitalShare(); });
        });
    if (worked) this->geCompute_ValueChanged();
    return worked;
}

template <class Frame>
bool CaseRateWindow<Frame>::caseRatesDriveGrid() const {
    return caserates::caseRatesDriveGrid(packageIds(), this->idNum_);
}

template <class Frame>
void CaseRateWindow<Frame>::refreshAfterSlashing() {
    // A standing credit memo (ticked in this opening or stored) took the insurer's shares: a
    // slashing after it asks nothing of the case rates again.
    if (caserates::creditMemoTookShares(this)) {
        window::creditShares(this->geCompute, Frame::kChargeRows);
        totalCreditedShares();
        // Taken back, the memo gives the shares of the slashing done under it.
        if (caseRatesDriveGrid()) chosenUnderMemo_ = true;
        return;
    }
    if (!caserates::respreadAfterSlashing(
            this->geCompute, packageIds(), this->idNum_, FrameSteps::allRows<Frame>(),
            [this](int r) { return this->caseRateBasis(r); }, [this] { this->DistributeHospitalShare(); })) {
        // A claim never computed whose shares a billed case-rate fee cleared gets them worked out
        // here, at the step that readies its save, as any other step that works them out gives
        // them: one claim saves one set of figures.
        this->workOutClearedShares();
        this->LoadTypeFixedAmount();
        // Without a case rate no share asks more than the slashing left eligible: a share typed
        // or saved before it is held to that figure, as the rates' drugs and others are. A share
        // an earlier slashing held (the rates' room and board or O.R. among them, which nothing
        // here works out again) comes back as far as this one leaves eligible.
        if (shared::app().settings.isAllowSlashing) {
            window::giveBackHeldShares(this->geCompute, this->heldRowsToGiveBack(), this->shareSources_,
                                       this->heldShares_, this->ratesBeforeHold_,
                                       [this](int r) { return this->eligibleOf(r); });
            window::holdSharesToEligible(this->geCompute, Frame::kChargeRows,
                                         [this](int r) { return this->eligibleOf(r); });
        }
    }
}

template <class Frame>
std::optional<double> CaseRateWindow<Frame>::caseRateFeeLimit() const {
    return store::caseRateFeePart(
        {this->cmbPackageID[0]->currentText(), this->cmbPackageID[1]->currentText()}, this->multiplier_);
}

template <class Frame>
std::optional<double> CaseRateWindow<Frame>::caseRateShareLimit() const {
    if (!caseRatesDriveGrid()) return std::nullopt;
    return store::caseRateHospitalPart(
        {this->cmbPackageID[0]->currentText(), this->cmbPackageID[1]->currentText()}, this->multiplier_);
}

// The memo taken back gave back the shares it credited, but a case rate chosen while it stood was
// spread over nothing: the claim now asks what the case rates chosen ask, as their pick does.
template <class Frame>
void CaseRateWindow<Frame>::creditMemoTakenBack() {
    if (!std::exchange(chosenUnderMemo_, false)) return;
    caserates::applyChosenCaseRate(this, 0, false);
    // The fees the memo gave back stand for the case rates chosen before it: where those stand
    // again (a case rate changed beneath the memo and picked back, a slashing made under it), they
    // stay as the memo gave them back.
    if (!this->feesStandForTheCaseRates()) this->spreadCaseRateFees();
}

template class CaseRateWindow<InPatientComputationFrame>;
template class CaseRateWindow<OutPatientComputationFrame>;

}  // namespace computation
