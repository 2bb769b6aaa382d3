// The out-patient case-rate window: its two case rates, their lists and look-ups, the choice of a
// case rate and its hospital share over the three charge rows.

#include "frmMedComputationOPACR.h"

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
#include "frmLookUp.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryGrid.h"
#include "shared/AdmissionLookups.h"
#include "shared/AppContext.h"
#include "shared/BillingLookups.h"
#include "shared/ClaimLookups.h"
#include "shared/Format.h"
#include "shared/HospitalComponents.h"
#include "shared/LeadingNumber.h"
#include "shared/MemberLookups.h"

namespace computation {

namespace {
const QString kCellMask = QStringLiteral("########0.00");
bool isFlagOn(const QString& text) {
    const QString t = text.trimmed();
    return t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || t == QLatin1String("1");
}
}  // namespace

frmMedComputationOPACR& frmMedComputationOPACR::instance() {
    return shared::app().state.instances.get<frmMedComputationOPACR>();
}

bool frmMedComputationOPACR::RunFor(const QString& idNum) {
    return window::runFor<frmMedComputationOPACR>(idNum);
}

frmMedComputationOPACR::frmMedComputationOPACR(QWidget* parent)
    : CaseRateWindow(parent, profiles::caseRate()) {
    setObjectName(QStringLiteral("frmMedComputationOPACR"));
    using namespace layout;
    caption(Frame1, QStringLiteral("Days Consumed : "), 3240, 835, 1200)
        ->setObjectName(QStringLiteral("Label1_6"));
    txtConsumed = make<QLineEdit>(Frame1, "txtConsumed", 4440, 810, 480, 270);
    caption(Frame1, QStringLiteral("Days Available : "), 5000, 835, 1080)
        ->setObjectName(QStringLiteral("Label7"));
    txtAvailable = make<QLineEdit>(Frame1, "txtAvailable", 6060, 810, 460, 270);
    for (QLineEdit* e : {txtConsumed, txtAvailable}) e->setReadOnly(true);
    caption(Frame2, QStringLiteral("Package Amount :"), 3600, 1745, 1440);
    lblPackageAmount = valueLabel(Frame2, "lblPackageAmount", 5040, 1730, 1470, 225);
    lblPackageAmount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblPF = make<QLabel>(Frame3, "lblPF", 3600, 0, 1440, 240);
    lblPF->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    resetOwnControls();
    // The package frame's own cataract answers, in the tab order after the second list.
    optCataract[3] = make<QRadioButton>(fraCompute[3], "optCataract3", 900, 590, 700, 255);
    optCataract[3]->setText(QStringLiteral("Yes"));
    optCataract[2] = make<QRadioButton>(fraCompute[3], "optCataract2", 1620, 590, 700, 255);
    optCataract[2]->setText(QStringLiteral("No"));
    setTabOrder(cmbPackage[1], optCataract[3]);
    setTabOrder(optCataract[3], optCataract[2]);
    connectCataractOption(optCataract[3], true);
    connectCataractOption(optCataract[2], false);
    cmdDetails = button(this, "cmdDetails", QStringLiteral("Confinement History"), 4920, 1770, 1740);
    connect(cmdDetails, &QPushButton::clicked, this, [this] { cmdDetails_Click(); });
    designGeometry_ = window::recordDesign(this);
    for (int i = 0; i < 2; ++i)
        connect(cmdLookPackage[i], &QPushButton::clicked, this, [this, i] { cmdLookPackage_Click(i); });
}

void frmMedComputationOPACR::resetOwnControls() {
    lblPF->setText(QStringLiteral("0.00"));
    lblPackageAmount->setText(QStringLiteral("0.00"));
}

std::pair<QString, QString> frmMedComputationOPACR::patientNumbers() const {
    return {shared::PatientRecords().clsOutPatient.HospitalNumber, idNum_};
}

QLineEdit* frmMedComputationOPACR::pfBox(int slot) const { return txtPF[slot]->lineEdit(); }

int frmMedComputationOPACR::daysLimit() const { return shared::IsHemodialysisPatient(idNum_) ? 90 : 45; }

bool frmMedComputationOPACR::daysLimitsAccepted() { return daysWithinLimit(); }

void frmMedComputationOPACR::cmbPackage_Click(int index) {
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
    const int position = takeListPosition(index);
    cmbzbenefit->setCurrentIndex(position < 0 ? -1 : position + (index == 1 ? cmbPackage[0]->count() : 0));
    // The name, amount and fee shown follow the pick, and the code goes unless it names the case rate.
    showListPick(index);
    if (index == 0) secondFollowsFirst();
    keepCaseRateCode(index, QString());
    ShowPackageMask();
    const auto givenBack = caserates::applyChosenCaseRate(
        this, index, false, FrameSteps::pickChangesNothing(*this, chosenCaseRates() == choicesBefore));
    spreadFeesUnlessMemo();
    if (!shared::atSite("ZURB")) {
        // The package picked asks its slashing or not; a second taken off ("NONE") leaves the claim
        // asking what its first asks, as before the second was picked.
        const int asking =
            index == 1 && !caserates::holdsCaseRate(cmbPackageID[1]->currentText()) ? 0 : index;
        const bool slashing = isFlagOn(cmbPackageSlashing[asking]->currentText());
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
void frmMedComputationOPACR::restoreCommandsWithoutCaseRate() {
    if (caserates::holdsCaseRate(cmbPackageID[0]->currentText()) || shared::atSite("ZURB") ||
        shared::atSite("QEL"))
        return;
    loadCommandStates();
    // A claim with a computation stored (this opening's save included) saves its choice taken back
    // as it saved the claim before: nothing is left for a slashing to work out, unless the rates
    // now work the shares out and no slashing stands to give them what is eligible.
    if (RatesWaitForSlashing) {
        window::holdShares(*this, window::nowWaiting(sharesState_, window::SharesWait::Slashing, true));
        window::sayWaitingForSlashing();
        return;
    }
    if (store::computationExists(idNum_))
        window::holdShares(*this, window::nowWaiting(sharesState_, window::SharesWait::Nothing, true));
}

void frmMedComputationOPACR::CapComputationToRates() {
    if (caseRatesDriveGrid()) return;
    OutPatientComputationFrame::CapComputationToRates();
}

// The case rates' hospital share spread over the three charge rows in proportion to what is
// eligible of each where the clerk slashed it, else to its bill: whether the case rate is picked
// before or after the slashing, no row is given more than the slashing left eligible.
void frmMedComputationOPACR::DistributeHospitalShare() {
    double billed = 0;
    for (int r = 1; r <= 3; ++r) billed += caseRateBasis(r);
    if (billed == 0) return;
    const db::Recordset rs = store::caseRateComputation(
        cmbPackageID[0]->currentText(), cmbPackageID[1]->currentText(), multiplier_[0], multiplier_[1]);
    if (shared::atSite("ZQ") && !rs.isEmpty()) {
        // This site takes the procedure's own split of the case rates by category; the room and
        // board part, which has no row here, and what is above a row's bill go to the other rows.
        const auto amount = [&rs](const char* column) {
            return cellAmount(gridAmount(rs[QString::fromLatin1(column)].toDouble()));
        };
        std::vector<double> bills;
        for (int r = 1; r <= 3; ++r) bills.push_back(caseRateBasis(r));
        const std::vector<double> placed = placeCategoryShares(
            bills, {amount("MedDrugs"), amount("MedOthers"), amount("MedOR")}, amount("MedRoomBoard"));
        for (int r = 1; r <= 3; ++r) setCell(r, 2, shared::formatNumber(placed[r - 1], kCellMask));
        geCompute_ValueChanged();
        return;
    }
    const double share =
        rs.isEmpty() ? 0.0 : cellAmount(gridAmount(rs[QStringLiteral("MedRoomBoard")].toDouble()));
    spreadInto(share, false, true);
}

void frmMedComputationOPACR::cmdLookPackage_Click(int index) {
    const int limit = daysLimit();
    if (!daysLimitPasses(
            shared::leadingNumber(txtConsumed->text()) >= limit,
            QStringLiteral("Patient has already consumed %1 days allowable for DodaRuzude Claims, Do you "
                           "want to proceed?")
                .arg(limit)))
        return;
    openLookUp(index, QStringLiteral("OUTPATIENT"));
}

void frmMedComputationOPACR::loadCommandStates() {
    OutPatientComputationFrame::loadCommandStates();
    // An untouched save of a stored computation stores it as it was: it waits for no choice.
    if (caserates::storedComputationSavable(idNum_, CheckCompensable()))
        window::holdShares(*this, window::nowWaiting(sharesState_, window::SharesWait::Nothing, true));
    else if (store::computationExists(idNum_) && !shared::atSite("QEL")) {
        // Saved over another clerk's slashing: Save waits for this clerk's own, which Slashing offers.
        window::SharesState own = window::nowWaiting(sharesState_, window::SharesWait::Slashing, true);
        own.slashingOpen = true;
        window::holdShares(*this, own);
    }
}

void frmMedComputationOPACR::loadCaseRates() {
    const QString c = claimNumber();
    forgetChoices(c);
    LoadFirstCaseRateList();
    SelectCaseRate(0, QString::number(shared::GetPackageID(c)));
    LoadSecondCaseRateList();
    // The second case rate is chosen only beside a first: the window is reused, so a claim opened
    // without one finds its second list and look-up off whatever the claim before held; a second
    // stored without a first is none, as the claim asks for no second alone.
    const bool second = caserates::holdsCaseRate(cmbPackageID[0]->currentText());
    SelectCaseRate(1, second ? QString::number(shared::GetSecondaryPackageID(c)) : QStringLiteral("1"));
    showOpened(c, second);
}

void frmMedComputationOPACR::totalCreditedShares() {
    for (int c = 1; c <= 4; ++c) geCompute->TotalColumn(c, 4, c);
}

}  // namespace computation
