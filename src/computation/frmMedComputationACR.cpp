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
#include "FrameSteps.h"
#include "SaveWaits.h"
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

frmMedComputationACR::frmMedComputationACR(QWidget* parent) : CaseRateWindow(parent, profiles::caseRate()) {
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

std::pair<QString, QString> frmMedComputationACR::patientNumbers() const {
    if (!admission_) return {};
    return {admission_->HospitalNumber, admission_->IDNumber};
}

bool frmMedComputationACR::confinementDaysAccepted() { return daysWithinLimit(); }

void frmMedComputationACR::cmbpackage_Click(int index) {
    // One illness is claimed once: the other slot's package is not taken.
    if (caserates::refuseOtherSlotsPackage(index, slotLists(), lblCaseRates[index])) return;
    // Under a standing credit memo the case rate is worked out beneath it, and the memo credits
    // what it then gives.
    const window::MemoStep step(*this);
    // What the shares waited for, kept where the pick changes no case rate (the one the slot holds
    // picked again): the shares stand as they stood, and so does Save (a save waiting for the
    // clerk's own slashing over another clerk's goes on waiting). Only a claim whose shares waited
    // for a pick alone (opened under the case rate it was entered with) is readied by it.
    const window::SharesState stoodOn = sharesState_;
    const auto choicesBefore = chosenCaseRates();
    takeListPosition(index);
    // The name, amount and fee shown follow the pick, and the code goes unless it names the case rate.
    showListPick(index);
    if (index == 0) secondFollowsFirst();
    keepCaseRateCode(index, QString());
    if (index == 1) ShowPackageMask();
    const auto givenBack = caserates::applyChosenCaseRate(
        this, index, false, FrameSteps::pickChangesNothing(*this, chosenCaseRates() == choicesBefore));
    spreadFeesUnlessMemo();
    // The first case rate's package asks its slashing or not.
    if (!shared::atSite("ZURB")) {
        const QString flag = cmbPackageSlashing[0]->currentText().trimmed();
        const bool slashing = !flag.isEmpty() && flag != QLatin1String("0") &&
                              flag.compare(QLatin1String("False"), Qt::CaseInsensitive) != 0;
        window::holdShares(*this, window::nowWaiting(sharesState_, slashing ? window::SharesWait::Slashing
                                                                            : window::SharesWait::Nothing,
                                                     false));
    }
    afterFirstPick(index);
    // A pick taken back leaves the window as before it, what Save waited for included.
    if (givenBack)
        window::holdShares(*this, *givenBack);
    else if (chosenCaseRates() == choicesBefore && stoodOn.wait != window::SharesWait::CaseType)
        window::holdShares(*this, stoodOn);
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
        window::holdShares(*this, window::nowWaiting(sharesState_, window::SharesWait::Slashing, true));
        window::sayWaitingForSlashing();
        return;
    }
    window::holdShares(*this, window::nowWaiting(sharesState_, window::SharesWait::Nothing, true));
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

void frmMedComputationACR::LoadMedAmount() {
    if (caseRatesDriveGrid()) return;
    InPatientComputationFrame::LoadMedAmount();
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
    openLookUp(index, QStringLiteral("INPATIENT"));
}

void frmMedComputationACR::loadCommandStates() {
    InPatientComputationFrame::loadCommandStates();
    // An untouched save of a stored computation stores it as it was: it waits for no choice.
    if (caserates::storedComputationSavable(idNum_, store::checkCompensable(idNum_, labelNumber())))
        window::holdShares(*this, window::nowWaiting(sharesState_, window::SharesWait::Nothing, true));
}

void frmMedComputationACR::loadCaseRates() {
    const QString number = labelNumber();
    forgetChoices(number);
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
    showOpened(number, second);
}

}  // namespace computation
