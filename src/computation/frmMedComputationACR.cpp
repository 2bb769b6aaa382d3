// The in-patient case-rate window: its two case rates, their lists and look-ups, the choice of a
// case rate and its hospital share in the grid.

#include "frmMedComputationACR.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <utility>

#include "CaseRateLists.h"
#include "ComputationOpenings.h"
#include "ComputationRules.h"
#include "TwipsLayout.h"
#include "WindowParts.h"
#include "computation_store.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryGrid.h"
#include "shared/AdmissionLookups.h"
#include "shared/AppContext.h"
#include "shared/ClaimLookups.h"
#include "shared/Format.h"
#include "shared/LeadingNumber.h"
#include "shared/MemberLookups.h"

namespace computation {

frmMedComputationACR& frmMedComputationACR::instance() {
    return shared::app().state.instances.get<frmMedComputationACR>();
}

bool frmMedComputationACR::RunFor(const QString& idNum) {
    return window::runFor<frmMedComputationACR>(idNum);
}

frmMedComputationACR::frmMedComputationACR(QWidget* parent)
    : InPatientComputationFrame(parent, profiles::caseRate()) {
    setObjectName(QStringLiteral("frmMedComputationACR"));
    using namespace layout;
    caption(this, QStringLiteral("Days Consumed : "), 60, 7440, 1260);
    txtConsumed = make<QLineEdit>(this, "txtConsumed", 1320, 7410, 540, 300);
    txtConsumed->setReadOnly(true);
    caption(this, QStringLiteral("Days Available : "), 1980, 7440, 1200);
    txtAvailable = make<QLineEdit>(this, "txtAvailable", 3180, 7410, 540, 300);
    txtAvailable->setReadOnly(true);
    caption(fraComputation, QStringLiteral("Package Amount :"), 3600, 1785, 1440);
    lblPackageAmount = valueLabel(fraComputation, "lblPackageAmount", 5040, 1770, 1470, 225);
    lblPackageAmount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblPF = make<QLabel>(fraDoctor, "lblPF", 3600, 0, 1440, 240);
    lblPF->setText(QStringLiteral("0.00"));
    lblPF->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The second case rate's caption, under its list where the two meet.
    lblSecondCaseRateCaption = caption(fraCompute[3], QStringLiteral("2nd Case Rate : "), 60, 460, 1100);
    lblSecondCaseRateCaption->stackUnder(cmbpackage[1]);
    cmdDetails = button(this, "cmdDetails", QStringLiteral("Confinement &History"), 2490, 8220, 1620);
    connect(cmdDetails, &QPushButton::clicked, this, [this] { cmdDetails_Click(); });
    designGeometry_ = window::recordDesign(this);
    for (int i = 0; i < 2; ++i)
        connect(cmdLookPackage[i], &QPushButton::clicked, this, [this, i] { cmdLookPackage_Click(i); });
}

void frmMedComputationACR::resetState() {
    InPatientComputationFrame::resetState();
    lblPackageAmount->clear();
    lblPF->setText(QStringLiteral("0.00"));
    txtConsumed->clear();
    txtAvailable->clear();
}

void frmMedComputationACR::loadOwnControls() {
    // Confinement History opens the member's benefit list, where the program has one.
    cmdDetails->setEnabled(static_cast<bool>(openings().benefitList));
    const QString number = admission_ ? admission_->IDNumber : QString();
    const bool member = shared::IsPHICMemberPatient(number);
    txtConsumed->setText(
        shared::GetConsumedDays(admission_ ? admission_->HospitalNumber : QString(), member, number));
    txtAvailable->setText(QString::number(
        availableDays(shared::leadingNumber(txtConsumed->text()), shared::IsHemodialysisPatient(idNum_))));
}

void frmMedComputationACR::cmdDetails_Click() {
    const QString number = admission_ ? admission_->IDNumber : QString();
    if (openBenefitList(admission_ ? admission_->HospitalNumber : QString(), number,
                        shared::GetForm1MemberNumber(number)))
        afterModal();
}

bool frmMedComputationACR::confinementDaysAccepted() {
    return shared::leadingNumber(txtConsumed->text()) <= 45 ||
           window::daysWarningAccepted(QStringLiteral("DodaRuzude"));
}

// ---- The case-rate look-up's view of the window ----------------------------------------------

QString frmMedComputationACR::caseRateDescription(int slot) const { return lblCaseRates[slot]->text(); }
QString frmMedComputationACR::caseRatePackageId(int slot) const { return cmbPackageID[slot]->currentText(); }
void frmMedComputationACR::setCaseRateDescription(int slot, const QString& d) {
    lblCaseRates[slot]->setText(d);
}
void frmMedComputationACR::setProcMultiplier(int slot, int m) {
    repetitions_.leave(slot, cmbPackageID[slot]->currentText(), multiplier_[slot]);
    multiplier_[slot] = m;
}
void frmMedComputationACR::setSecondLookupEnabled(bool enabled) { cmdLookPackage[1]->setEnabled(enabled); }
QString frmMedComputationACR::caseRatePF(int slot) const { return txtPF[slot]->text(); }
void frmMedComputationACR::setCaseRatePF(int slot, const QString& amount) { txtPF[slot]->setText(amount); }
void frmMedComputationACR::setPFLabel(const QString& text) { lblPF->setText(text); }

void frmMedComputationACR::LoadFirstCaseRateList() {
    caserates::fillLists({cmbpackage[0], cmbPackageSlashing[0], cmbPackageID[0], txtTotalPackageAmount[0]},
                         cmbzbenefit, false);
}

void frmMedComputationACR::LoadSecondCaseRateList() {
    caserates::fillLists({cmbpackage[1], cmbPackageSlashing[1], cmbPackageID[1], txtTotalPackageAmount[1]},
                         cmbzbenefit, true);
}

// Puts the stored package of a slot into its controls, its shares times the slot's multiplier.
void frmMedComputationACR::SelectCaseRate(int slot, const QString& packageId) {
    if (!caserates::showStoredPackage(
            slot, packageId,
            {cmbpackage[slot], cmbPackageSlashing[slot], cmbPackageID[slot], txtTotalPackageAmount[slot]},
            lblCaseRates[slot], txtPF[slot], cmbzbenefit, multiplier_[slot]))
        return;
    caserates::showPackageTotals(slot, txtTotalPackageAmount, {txtPF[0]->text(), txtPF[1]->text()},
                                 lblPackageAmount, lblPF);
}

double frmMedComputationACR::GetCaseRateHospitalShare(int index) {
    const db::Recordset rs =
        index == 0 ? store::caseRateComputation(cmbPackageID[0]->currentText(), QStringLiteral("1"),
                                                multiplier_[0], 1)
                   : store::caseRateComputation(QStringLiteral("1"), cmbPackageID[1]->currentText(), 1,
                                                multiplier_[1]);
    return caserates::hospitalShareOf(rs);
}

void frmMedComputationACR::ComputePackage(int index, const QString& packageId) {
    chosenByLookUp_ = true;
    // Under a standing credit memo the case rate is worked out beneath it, and the memo credits
    // what it then gives.
    const window::MemoStep step(*this);
    if (index == 0) cataract_.leave(cmbPackageID[0]->currentText(), optCataract[0]->isChecked());
    cmbPackageID[index]->setEditText(shared::plainNumber(shared::leadingNumber(packageId) + 1));
    // The case rate's name in the list shows the case rate the look-up chose, as its label does.
    caserates::showChosenCaseRate(cmbpackage[index], cmbPackageID[index]);
    txtTotalPackageAmount[index]->setEditText(shared::plainNumber(GetCaseRateHospitalShare(index)));
    if (index == 0) secondFollowsFirst();
    caserates::showCaseRatesAmount(slotLists(), lblPackageAmount);
    caserates::applyChosenCaseRate(this, index, true);
    // The doctors ask no more than the case rates now chosen (nothing once a credit memo took it).
    if (creditMemoStands())
        chosenUnderMemo_ = true;
    else
        spreadCaseRateFees();
    if (shared::atSite("QEL")) {
        cmdSlashing->setEnabled(false);
        cmdManual->setEnabled(true);
        cmdSave->setEnabled(false);
        cmdPrint34->setEnabled(false);
    } else if (!shared::atSite("ZURB")) {
        setGuardedButtons(false, true, true);
    }
    if (index == 0) {
        setCataractInCode(cataract_.of(cmbPackageID[0]) ? optCataract[0] : optCataract[1]);
        // The second case rate is kept, asking nothing, while the first is none; it stands again
        // beside a first.
        caserates::enableSecondBesideFirst(slotLists(), cmdLookPackage[1]);
    }
    if (index == 0) restoreCommandsWithoutCaseRate();
}

void frmMedComputationACR::cmbpackage_Click(int index) {
    // One illness is claimed once: the other slot's package is not taken.
    if (caserates::refuseOtherSlotsPackage(index, slotLists(), lblCaseRates[index])) return;
    // Under a standing credit memo the case rate is worked out beneath it, and the memo credits
    // what it then gives.
    const window::MemoStep step(*this);
    if (index == 0) cataract_.leave(cmbPackageID[0]->currentText(), optCataract[0]->isChecked());
    const int position = cmbpackage[index]->currentIndex();
    // A repetition belongs to the case rate it was given for: a package picked back stands with the
    // repetitions it stood with before, a new pick starts from one.
    multiplier_[index] = repetitions_.listPick(index, cmbPackageID[index]->currentText(), multiplier_[index],
                                               cmbPackageID[index]->itemText(position));
    for (QComboBox* box : {cmbPackageSlashing[index], cmbPackageID[index], txtTotalPackageAmount[index]})
        box->setCurrentIndex(position);
    // The name, amount and fee shown follow the pick, and the code goes unless it names the case rate.
    showListPick(index);
    if (index == 0) secondFollowsFirst();
    keepCaseRateCode(index, QString());
    if (index == 1) ShowPackageMask();
    caserates::applyChosenCaseRate(this, index, false);
    if (creditMemoStands())
        chosenUnderMemo_ = true;
    else
        spreadCaseRateFees();
    if (!shared::atSite("ZURB")) {
        const QString flag = cmbPackageSlashing[0]->currentText().trimmed();
        const bool slashing = !flag.isEmpty() && flag != QLatin1String("0") &&
                              flag.compare(QLatin1String("False"), Qt::CaseInsensitive) != 0;
        cmdSlashing->setEnabled(slashing);
        cmdPrint34->setEnabled(!slashing);
        cmdSave->setEnabled(!slashing);
    }
    if (index == 0) {
        setCataractInCode(cataract_.of(cmbPackageID[0]) ? optCataract[0] : optCataract[1]);
        // The second case rate is chosen only beside a first, by its list or its look-up; while the
        // first is none it is kept, asking nothing, and stands again beside a first.
        caserates::enableSecondBesideFirst(slotLists(), cmdLookPackage[1]);
    }
    if (index == 0) restoreCommandsWithoutCaseRate();
}

// With no first case rate left, the commands are those of the claim without one as it opened: Save
// waits again for what it waited for then (the slashing that works the rates out).
void frmMedComputationACR::restoreCommandsWithoutCaseRate() {
    if (caserates::holdsCaseRate(cmbPackageID[0]->currentText()) || shared::atSite("ZURB") ||
        shared::atSite("QEL"))
        return;
    loadCommandStates();
    // A claim with a computation stored (this opening's save included) saves its choice taken back
    // as it saved the claim before: nothing is left for a slashing to work out, unless the rates now
    // work the shares out and no slashing stands to give them what is eligible (they would be
    // saved as 0.00).
    if (!store::computationExists(idNum_)) return;
    if (ratesWaitForSlashing()) {
        window::waitForSlashing(cmdSave, cmdSlashing);
        return;
    }
    cmdSave->setEnabled(true);
}

// The shares shown are the rates' (no saved figure shown again) and the hospital slashes, but no
// slashing of the claim stands: nothing of a billed row is eligible yet.
bool frmMedComputationACR::ratesWaitForSlashing() const {
    if (!shared::app().settings.isAllowSlashing || clearedShares_.rows().empty()) return false;
    double billed = 0;
    for (int r = 1; r <= 4; ++r) {
        if (window::eligibleLimit(idNum_, QString::number(r)).has_value()) return false;
        billed += cellAmount(cell(r, 1));
    }
    return billed > 0;
}

// The first case rate picked with the package of the second kept aside (while the first was none)
// takes it: the second gives way, set aside as it stood, so that the claim holds each package once.
// The first put back to another package, or to none, gives the second back as it stood, unless the
// clerk has given the second slot a case rate of his own since: his stands.
void frmMedComputationACR::secondFollowsFirst() {
    const QString first = cmbPackageID[0]->currentText().trimmed();
    if (caserates::holdsCaseRate(first) && first == cmbPackageID[1]->currentText().trimmed()) {
        secondAside_ = caserates::keepSecondAside(slotLists()[1], lblCaseRates[1], txtPF[1], secondIcdRvs_,
                                                  multiplier_[1]);
        dropSecond();
    } else if (secondAside_ && first != secondAside_->packageId()) {
        // A case rate the clerk gave the second slot since stands in place of the one set aside.
        if (caserates::holdsCaseRate(cmbPackageID[1]->currentText())) {
            secondAside_.reset();
            return;
        }
        caserates::putSecondBack(*secondAside_, slotLists()[1], lblCaseRates[1], txtPF[1]);
        setSecondICDRVS(secondAside_->code);
        multiplier_[1] = secondAside_->multiplier;
        secondAside_.reset();
    } else {
        return;
    }
    // The second counts only beside a first.
    caserates::showPackageTotals(caserates::holdsCaseRate(first) ? 1 : 0, txtTotalPackageAmount,
                                 {txtPF[0]->text(), txtPF[1]->text()}, lblPackageAmount, lblPF);
}

void frmMedComputationACR::dropSecond() {
    repetitions_.leave(1, cmbPackageID[1]->currentText(), multiplier_[1]);
    caserates::dropSecond(slotLists(), lblCaseRates[1], txtPF[1]);
    setSecondICDRVS(QString());
    multiplier_[1] = 1;
}

// Saved, the claim holds what the window shows: with the first case rate none, no second; a second
// set aside for the first is kept no more.
void frmMedComputationACR::savedAsShown() {
    secondAside_.reset();
    if (!caserates::holdsCaseRate(cmbPackageID[0]->currentText()) &&
        caserates::holdsCaseRate(cmbPackageID[1]->currentText())) {
        // The save stored none of the second the window showed: the clerk is told, not left to
        // find it gone.
        caserates::tellSecondNotSaved(cmbPackageID[0]->currentText(), cmbPackageID[1]->currentText());
        dropSecond();
    }
}

// The opening shows saved shares as stored, whoever saved them and over whichever slashing: the
// save asks no more than this clerk's own slashing leaves eligible, since the statement of account
// and the prints are built from his items. A share above it makes the case rates spread again over
// what he left eligible, as his slashing would; without a case rate the share is held to it.
bool frmMedComputationACR::holdSharesToSaversSlashing() {
    if (!shared::app().settings.isAllowSlashing) return false;
    const bool worked = window::holdSharesToSaversSlashing(
        geCompute, 4, [this](int r) { return eligibleOf(r); }, [this] {
            return caserates::respreadAfterSlashing(geCompute, {cmbPackageID[0], cmbPackageID[1]}, idNum_,
                                                    {1, 2, 3, 4}, [this](int r) { return caseRateBasis(r); },
                                                    [this] { DistributeHospitalShare(); });
        });
    if (worked) geCompute_ValueChanged();
    return worked;
}

bool frmMedComputationACR::caseRatesDriveGrid() const {
    return caserates::caseRatesDriveGrid({cmbPackageID[0], cmbPackageID[1]}, idNum_);
}

void frmMedComputationACR::LoadMedAmount() {
    if (caseRatesDriveGrid()) return;
    InPatientComputationFrame::LoadMedAmount();
}

void frmMedComputationACR::refreshAfterSlashing() {
    // A standing credit memo (ticked in this opening or stored) took the insurer's shares: a
    // slashing after it asks nothing of the case rates again.
    if (caserates::creditMemoTookShares(this)) {
        window::creditShares(geCompute, 4);
        // Taken back, the memo gives the shares of the slashing done under it.
        if (caseRatesDriveGrid()) chosenUnderMemo_ = true;
        return;
    }
    if (!caserates::respreadAfterSlashing(geCompute, {cmbPackageID[0], cmbPackageID[1]}, idNum_, {1, 2, 3, 4},
                                          [this](int r) { return caseRateBasis(r); },
                                          [this] { DistributeHospitalShare(); })) {
        // A claim never computed whose shares a billed case-rate fee cleared gets them worked out
        // here, at the step that readies its save, as any other step that works them out gives
        // them: one claim saves one set of figures.
        workOutClearedShares();
        LoadTypeFixedAmount();
        // Without a case rate no share asks more than the slashing left eligible: a share typed
        // or saved before it is held to that figure, as the rates' drugs and others are. A share
        // an earlier slashing held (the rates' room and board or O.R. among them, which nothing
        // here works out again) comes back as far as this one leaves eligible.
        if (shared::app().settings.isAllowSlashing) {
            window::giveBackHeldShares(geCompute, heldRowsToGiveBack(),
                                       shareSources_, heldShares_, ratesBeforeHold_,
                                       [this](int r) { return eligibleOf(r); });
            window::holdSharesToEligible(geCompute, 4, [this](int r) { return eligibleOf(r); });
        }
    }
}

// The case rates' hospital share spread over rows 1 to 4 in proportion to what is eligible of each
// where the clerk slashed it, else to its bill: whether the case rate is picked before or after the
// slashing, no row is given more than the slashing left eligible.
void frmMedComputationACR::DistributeHospitalShare() {
    const db::Recordset rs = store::caseRateComputation(
        cmbPackageID[0]->currentText(), cmbPackageID[1]->currentText(), multiplier_[0], multiplier_[1]);
    std::array<double, 4> kept{};
    double target = 0;
    if (!rs.isEmpty()) {
        const char* columns[] = {"MedRoomBoard", "MedDrugs", "MedOthers", "MedOR"};
        for (int i = 0; i < 4; ++i)
            kept[i] = cellAmount(gridAmount(rs[QString::fromLatin1(columns[i])].toDouble()));
        target = kept[0];
    }
    spreadInto({1, 2, 3, 4}, target, static_cast<int>(SpreadForm::HospitalShare), true);
    if (shared::atSite("ZQ")) {
        // This site takes the procedure's own split by category, no row above its bill.
        std::vector<double> bills;
        for (int r = 1; r <= 4; ++r) bills.push_back(caseRateBasis(r));
        const std::vector<double> placed = placeCategoryShares(bills, {kept.begin(), kept.end()});
        geCompute_ValueChanged();
        for (int r = 1; r <= 4; ++r) setCell(r, 2, shared::plainNumber(placed[r - 1]));
        geCompute_ValueChanged();
    }
}

void frmMedComputationACR::cmdLookPackage_Click(int index) {
    if (shared::leadingNumber(txtConsumed->text()) >= 45 &&
        ui::msgBox(QStringLiteral("Patient has already consumed 45 days allowable for DodaRuzude Claims, Do "
                                  "you want to proceed?"),
                   ui::Buttons::YesNo, QStringLiteral("MESSAGE")) == ui::Answer::No)
        return;
    chosenByLookUp_ = false;
    const QString foundBy = window::lookUpCaseRate(this, index, QStringLiteral("INPATIENT"));
    if (chosenByLookUp_) keepCaseRateCode(index, foundBy);
    afterModal();
}

void frmMedComputationACR::loadCommandStates() {
    InPatientComputationFrame::loadCommandStates();
    // An untouched save of a stored computation stores it as it was: it waits for no choice.
    if (caserates::storedComputationSavable(idNum_, store::checkCompensable(idNum_, labelNumber())))
        cmdSave->setEnabled(true);
}

void frmMedComputationACR::loadCaseRates() {
    const QString number = labelNumber();
    chosenUnderMemo_ = false;
    cataract_.reset();
    secondAside_.reset();
    repetitions_.reset();
    multiplier_[0] = store::savedMultiplier(number, false).value_or(1);
    multiplier_[1] = store::savedMultiplier(number, true).value_or(1);
    // Until the claim is computed, the packages chosen at the claim's entry are kept apart.
    const auto entered = store::computationExists(number) ? std::nullopt : store::enteredPackages(number);
    LoadFirstCaseRateList();
    SelectCaseRate(0, entered ? (*entered)[0] : QString::number(shared::GetPackageID(number)));
    LoadSecondCaseRateList();
    const bool second = caserates::holdsCaseRate(cmbPackageID[0]->currentText());
    // A second case rate stored without a first is none: the claim asks for no second alone.
    SelectCaseRate(1, !second   ? QStringLiteral("1")
                      : entered ? (*entered)[1]
                                : QString::number(shared::GetSecondaryPackageID(number)));
    if (!second) multiplier_[1] = 1;
    cmbpackage[1]->setEnabled(second);
    cmdLookPackage[1]->setEnabled(second);
    const caserates::OpenedCodes codes =
        caserates::openedCodes(number, {cmbPackageID[0]->currentText(), cmbPackageID[1]->currentText()});
    claimCodes_ = codes.all;
    firstIcdRvs_ = codes.bySlot[0];
    secondIcdRvs_ = codes.bySlot[1];
}

void frmMedComputationACR::keepCaseRateCode(int slot, const QString& foundBy) {
    caserates::keepCaseRateCode(slot == 0 ? firstIcdRvs_ : secondIcdRvs_, claimCodes_,
                                cmbPackageID[slot]->currentText(), foundBy);
}

std::array<caserates::SlotLists, 2> frmMedComputationACR::slotLists() const {
    return {
        caserates::SlotLists{cmbpackage[0], cmbPackageSlashing[0], cmbPackageID[0], txtTotalPackageAmount[0]},
        caserates::SlotLists{cmbpackage[1], cmbPackageSlashing[1], cmbPackageID[1],
                             txtTotalPackageAmount[1]}};
}

void frmMedComputationACR::showListPick(int slot) {
    caserates::showListPick(slot, slotLists(), {lblCaseRates[0], lblCaseRates[1]}, {txtPF[0], txtPF[1]},
                            multiplier_, lblPackageAmount, lblPF);
}

std::optional<double> frmMedComputationACR::caseRateFeeLimit() const {
    return store::caseRateFeePart({cmbPackageID[0]->currentText(), cmbPackageID[1]->currentText()},
                                  multiplier_);
}

std::optional<double> frmMedComputationACR::caseRateShareLimit() const {
    if (!caseRatesDriveGrid()) return std::nullopt;
    return store::caseRateHospitalPart({cmbPackageID[0]->currentText(), cmbPackageID[1]->currentText()},
                                       multiplier_);
}

// The memo taken back gave back the shares it credited, but a case rate chosen while it stood was
// spread over nothing: the claim now asks what the case rates chosen ask, as their pick does.
void frmMedComputationACR::creditMemoTakenBack() {
    if (!std::exchange(chosenUnderMemo_, false)) return;
    caserates::applyChosenCaseRate(this, 0, false);
    // The fees the memo gave back stand for the case rates chosen before it: where those stand
    // again (a case rate changed beneath the memo and picked back, a slashing made under it), they
    // stay as the memo gave them back.
    if (!feesStandForTheCaseRates()) spreadCaseRateFees();
}

}  // namespace computation
