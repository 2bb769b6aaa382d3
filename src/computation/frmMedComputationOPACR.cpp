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
    : OutPatientComputationFrame(parent, profiles::caseRate()) {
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

void frmMedComputationOPACR::loadOwnControls() {
    // Confinement History opens the member's benefit list, where the program has one.
    cmdDetails->setEnabled(static_cast<bool>(openings().benefitList));
    const QString hospitalNumber = shared::PatientRecords().clsOutPatient.HospitalNumber;
    txtConsumed->setText(
        shared::GetConsumedDays(hospitalNumber, shared::IsPHICMemberPatient(idNum_), idNum_));
    txtAvailable->setText(QString::number(
        availableDays(shared::leadingNumber(txtConsumed->text()), shared::IsHemodialysisPatient(idNum_))));
}

void frmMedComputationOPACR::cmdDetails_Click() {
    if (openBenefitList(shared::PatientRecords().clsOutPatient.HospitalNumber, idNum_,
                        shared::GetForm1MemberNumber(idNum_)))
        afterModal();
}

bool frmMedComputationOPACR::daysLimitsAccepted() {
    const int limit = shared::IsHemodialysisPatient(idNum_) ? 90 : 45;
    return shared::leadingNumber(txtConsumed->text()) <= limit ||
           window::daysWarningAccepted(QStringLiteral("DodaRuzude"), limit);
}

// ---- The case-rate look-up's view of the window ----------------------------------------------

QString frmMedComputationOPACR::caseRateDescription(int slot) const { return lblCaseRates[slot]->text(); }
QString frmMedComputationOPACR::caseRatePackageId(int slot) const {
    return cmbPackageID[slot]->currentText();
}
void frmMedComputationOPACR::setCaseRateDescription(int slot, const QString& d) {
    lblCaseRates[slot]->setText(d);
}
void frmMedComputationOPACR::setProcMultiplier(int slot, int m) {
    repetitions_.leave(slot, cmbPackageID[slot]->currentText(), multiplier_[slot]);
    multiplier_[slot] = m;
}
void frmMedComputationOPACR::setSecondLookupEnabled(bool enabled) { cmdLookPackage[1]->setEnabled(enabled); }
QString frmMedComputationOPACR::caseRatePF(int slot) const { return txtPF[slot]->currentText(); }
void frmMedComputationOPACR::setCaseRatePF(int slot, const QString& amount) {
    txtPF[slot]->setEditText(amount);
}
void frmMedComputationOPACR::setPFLabel(const QString& text) { lblPF->setText(text); }

void frmMedComputationOPACR::LoadFirstCaseRateList() {
    caserates::fillLists({cmbPackage[0], cmbPackageSlashing[0], cmbPackageID[0], txtTotalPackageAmount[0]},
                         cmbzbenefit, false);
}

void frmMedComputationOPACR::LoadSecondCaseRateList() {
    caserates::fillLists({cmbPackage[1], cmbPackageSlashing[1], cmbPackageID[1], txtTotalPackageAmount[1]},
                         cmbzbenefit, true);
}

// Puts the stored package of a case rate into its boxes, its amounts times the case rate's
// multiplier. A package that is not active leaves the id empty and the description "NONE".
void frmMedComputationOPACR::SelectCaseRate(int slot, const QString& packageId) {
    if (!caserates::showStoredPackage(
            slot, packageId,
            {cmbPackage[slot], cmbPackageSlashing[slot], cmbPackageID[slot], txtTotalPackageAmount[slot]},
            lblCaseRates[slot], txtPF[slot]->lineEdit(), cmbzbenefit, multiplier_[slot]))
        return;
    caserates::showPackageTotals(slot, txtTotalPackageAmount,
                                 {txtPF[0]->currentText(), txtPF[1]->currentText()}, lblPackageAmount, lblPF);
}

double frmMedComputationOPACR::GetCaseRateHospitalShare(int index) {
    const bool first = index == 0;
    return caserates::hospitalShareOf(
        store::caseRateComputation(first ? cmbPackageID[0]->currentText() : QStringLiteral("1"),
                                   first ? QStringLiteral("1") : cmbPackageID[1]->currentText(),
                                   first ? multiplier_[0] : 1, first ? 1 : multiplier_[1]));
}

void frmMedComputationOPACR::ComputePackage(int index, const QString& packageId) {
    chosenByLookUp_ = true;
    // Under a standing credit memo the case rate is worked out beneath it, and the memo credits
    // what it then gives.
    const window::MemoStep step(*this);
    if (index == 0) cataract_.leave(cmbPackageID[0]->currentText(), optCataract[0]->isChecked());
    cmbPackageID[index]->setEditText(shared::plainNumber(shared::leadingNumber(packageId) + 1));
    // The case rate's name in the list shows the case rate the look-up chose, as its label does.
    caserates::showChosenCaseRate(cmbPackage[index], cmbPackageID[index]);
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
        setGuardedButtons(false, false, false);
        cmdManual->setEnabled(true);
    } else if (!shared::atSite("ZURB")) {
        setGuardedButtons(false, true, true);
    }
    if (index == 0) {
        // The cataract option follows the pick, by look-up as in the list.
        setCataractInCode(cataract_.of(cmbPackageID[0]) ? optCataract[0] : optCataract[1]);
        // The second case rate is kept, asking nothing, while the first is none; it stands again
        // beside a first.
        caserates::enableSecondBesideFirst(slotLists(), cmdLookPackage[1]);
    }
    if (index == 0) restoreCommandsWithoutCaseRate();
}

void frmMedComputationOPACR::cmbPackage_Click(int index) {
    // One illness is claimed once: the other slot's package is not taken.
    if (caserates::refuseOtherSlotsPackage(index, slotLists(), lblCaseRates[index])) return;
    // Under a standing credit memo the case rate is worked out beneath it, and the memo credits
    // what it then gives.
    const window::MemoStep step(*this);
    if (index == 0) cataract_.leave(cmbPackageID[0]->currentText(), optCataract[0]->isChecked());
    const int position = cmbPackage[index]->currentIndex();
    // A repetition belongs to the case rate it was given for: a package picked back stands with the
    // repetitions it stood with before, a new pick starts from one.
    multiplier_[index] = repetitions_.listPick(index, cmbPackageID[index]->currentText(), multiplier_[index],
                                               cmbPackageID[index]->itemText(position));
    for (QComboBox* box : {cmbPackageSlashing[index], cmbPackageID[index], txtTotalPackageAmount[index]})
        box->setCurrentIndex(position);
    cmbzbenefit->setCurrentIndex(position < 0 ? -1 : position + (index == 1 ? cmbPackage[0]->count() : 0));
    // The name, amount and fee shown follow the pick, and the code goes unless it names the case rate.
    showListPick(index);
    if (index == 0) secondFollowsFirst();
    keepCaseRateCode(index, QString());
    ShowPackageMask();
    caserates::applyChosenCaseRate(this, index, false);
    if (creditMemoStands())
        chosenUnderMemo_ = true;
    else
        spreadCaseRateFees();
    if (!shared::atSite("ZURB")) {
        // The package picked asks its slashing or not; a second taken off ("NONE") leaves the claim
        // asking what its first asks, as before the second was picked.
        const int asking = index == 1 && !caserates::holdsCaseRate(cmbPackageID[1]->currentText()) ? 0 : index;
        const bool slashing = isFlagOn(cmbPackageSlashing[asking]->currentText());
        setGuardedButtons(slashing, !slashing, !slashing);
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
void frmMedComputationOPACR::restoreCommandsWithoutCaseRate() {
    if (caserates::holdsCaseRate(cmbPackageID[0]->currentText()) || shared::atSite("ZURB") ||
        shared::atSite("QEL"))
        return;
    loadCommandStates();
    // A claim with a computation stored (this opening's save included) saves its choice taken back
    // as it saved the claim before: nothing is left for a slashing to work out, unless the rates
    // now work the shares out and no slashing stands to give them what is eligible.
    if (RatesWaitForSlashing) {
        window::waitForSlashing(cmdSave, cmdSlashing);
        return;
    }
    if (store::computationExists(idNum_)) cmdSave->setEnabled(true);
}

// The first case rate picked with the package of the second kept aside (while the first was none)
// takes it: the second gives way, set aside as it stood, so that the claim holds each package once.
// The first put back to another package, or to none, gives the second back as it stood, unless the
// clerk has given the second slot a case rate of his own since: his stands.
void frmMedComputationOPACR::secondFollowsFirst() {
    const QString first = cmbPackageID[0]->currentText().trimmed();
    if (caserates::holdsCaseRate(first) && first == cmbPackageID[1]->currentText().trimmed()) {
        secondAside_ = caserates::keepSecondAside(slotLists()[1], lblCaseRates[1], txtPF[1]->lineEdit(),
                                                  secondIcdRvs_, multiplier_[1]);
        dropSecond();
    } else if (secondAside_ && first != secondAside_->packageId()) {
        // A case rate the clerk gave the second slot since stands in place of the one set aside.
        if (caserates::holdsCaseRate(cmbPackageID[1]->currentText())) {
            secondAside_.reset();
            return;
        }
        caserates::putSecondBack(*secondAside_, slotLists()[1], lblCaseRates[1], txtPF[1]->lineEdit());
        setSecondICDRVS(secondAside_->code);
        multiplier_[1] = secondAside_->multiplier;
        secondAside_.reset();
    } else {
        return;
    }
    // The second counts only beside a first.
    caserates::showPackageTotals(caserates::holdsCaseRate(first) ? 1 : 0, txtTotalPackageAmount,
                                 {txtPF[0]->currentText(), txtPF[1]->currentText()}, lblPackageAmount, lblPF);
}

void frmMedComputationOPACR::dropSecond() {
    repetitions_.leave(1, cmbPackageID[1]->currentText(), multiplier_[1]);
    caserates::dropSecond(slotLists(), lblCaseRates[1], txtPF[1]->lineEdit());
    setSecondICDRVS(QString());
    multiplier_[1] = 1;
}

// Saved, the claim holds what the window shows: with the first case rate none, no second; a second
// set aside for the first is kept no more.
void frmMedComputationOPACR::savedAsShown() {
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
bool frmMedComputationOPACR::holdSharesToSaversSlashing() {
    if (!shared::app().settings.isAllowSlashing) return false;
    const bool worked = window::holdSharesToSaversSlashing(
        geCompute, 3, [this](int r) { return eligibleOf(r); }, [this] {
            return caserates::respreadAfterSlashing(geCompute, {cmbPackageID[0], cmbPackageID[1]}, idNum_, {1, 2, 3},
                                                    [this](int r) { return caseRateBasis(r); },
                                                    [this] { DistributeHospitalShare(); });
        });
    if (worked) geCompute_ValueChanged();
    return worked;
}

bool frmMedComputationOPACR::caseRatesDriveGrid() const {
    return caserates::caseRatesDriveGrid({cmbPackageID[0], cmbPackageID[1]}, idNum_);
}

void frmMedComputationOPACR::CapComputationToRates() {
    if (caseRatesDriveGrid()) return;
    OutPatientComputationFrame::CapComputationToRates();
}

void frmMedComputationOPACR::refreshAfterSlashing() {
    // A standing credit memo (ticked in this opening or stored) took the insurer's shares: a
    // slashing after it asks nothing of the case rates again.
    if (caserates::creditMemoTookShares(this)) {
        window::creditShares(geCompute, 3);
        for (int c = 1; c <= 4; ++c) geCompute->TotalColumn(c, 4, c);
        // Taken back, the memo gives the shares of the slashing done under it.
        if (caseRatesDriveGrid()) chosenUnderMemo_ = true;
        return;
    }
    if (!caserates::respreadAfterSlashing(geCompute, {cmbPackageID[0], cmbPackageID[1]}, idNum_, {1, 2, 3},
                                          [this](int r) { return caseRateBasis(r); },
                                          [this] { DistributeHospitalShare(); })) {
        // A registration never computed whose shares a billed case-rate fee cleared gets them
        // worked out here, at the step that readies its save, as any other step that works them
        // out gives them: one claim saves one set of figures.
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
            window::holdSharesToEligible(geCompute, 3, [this](int r) { return eligibleOf(r); });
        }
    }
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
    const int limit = shared::IsHemodialysisPatient(idNum_) ? 90 : 45;
    if (!daysLimitPasses(
            shared::leadingNumber(txtConsumed->text()) >= limit,
            QStringLiteral("Patient has already consumed %1 days allowable for DodaRuzude Claims, Do you "
                           "want to proceed?")
                .arg(limit)))
        return;
    chosenByLookUp_ = false;
    const QString foundBy = window::lookUpCaseRate(this, index, QStringLiteral("OUTPATIENT"));
    if (chosenByLookUp_) keepCaseRateCode(index, foundBy);
    afterModal();
}

void frmMedComputationOPACR::loadCommandStates() {
    OutPatientComputationFrame::loadCommandStates();
    // An untouched save of a stored computation stores it as it was: it waits for no choice.
    if (caserates::storedComputationSavable(idNum_, CheckCompensable())) cmdSave->setEnabled(true);
}

void frmMedComputationOPACR::loadCaseRates() {
    const QString c = claimNumber();
    chosenUnderMemo_ = false;
    cataract_.reset();
    secondAside_.reset();
    repetitions_.reset();
    multiplier_[0] = store::savedMultiplier(c, false).value_or(1);
    multiplier_[1] = store::savedMultiplier(c, true).value_or(1);
    LoadFirstCaseRateList();
    SelectCaseRate(0, QString::number(shared::GetPackageID(c)));
    LoadSecondCaseRateList();
    // The second case rate is chosen only beside a first: the window is reused, so a claim opened
    // without one finds its second list and look-up off whatever the claim before held; a second
    // stored without a first is none, as the claim asks for no second alone.
    const bool second = caserates::holdsCaseRate(cmbPackageID[0]->currentText());
    SelectCaseRate(1, second ? QString::number(shared::GetSecondaryPackageID(c)) : QStringLiteral("1"));
    if (!second) multiplier_[1] = 1;
    cmbPackage[1]->setEnabled(second);
    cmdLookPackage[1]->setEnabled(second);
    const caserates::OpenedCodes codes =
        caserates::openedCodes(c, {cmbPackageID[0]->currentText(), cmbPackageID[1]->currentText()});
    claimCodes_ = codes.all;
    firstIcdRvs_ = codes.bySlot[0];
    secondIcdRvs_ = codes.bySlot[1];
}

void frmMedComputationOPACR::keepCaseRateCode(int slot, const QString& foundBy) {
    caserates::keepCaseRateCode(slot == 0 ? firstIcdRvs_ : secondIcdRvs_, claimCodes_,
                                cmbPackageID[slot]->currentText(), foundBy);
}

std::array<caserates::SlotLists, 2> frmMedComputationOPACR::slotLists() const {
    return {
        caserates::SlotLists{cmbPackage[0], cmbPackageSlashing[0], cmbPackageID[0], txtTotalPackageAmount[0]},
        caserates::SlotLists{cmbPackage[1], cmbPackageSlashing[1], cmbPackageID[1],
                             txtTotalPackageAmount[1]}};
}

void frmMedComputationOPACR::showListPick(int slot) {
    caserates::showListPick(slot, slotLists(), {lblCaseRates[0], lblCaseRates[1]},
                            {txtPF[0]->lineEdit(), txtPF[1]->lineEdit()}, multiplier_, lblPackageAmount,
                            lblPF);
}

std::optional<double> frmMedComputationOPACR::caseRateFeeLimit() const {
    return store::caseRateFeePart({cmbPackageID[0]->currentText(), cmbPackageID[1]->currentText()},
                                  multiplier_);
}

std::optional<double> frmMedComputationOPACR::caseRateShareLimit() const {
    if (!caseRatesDriveGrid()) return std::nullopt;
    return store::caseRateHospitalPart({cmbPackageID[0]->currentText(), cmbPackageID[1]->currentText()},
                                       multiplier_);
}

// The memo taken back gave back the shares it credited, but a case rate chosen while it stood was
// spread over nothing: the claim now asks what the case rates chosen ask, as their pick does.
void frmMedComputationOPACR::creditMemoTakenBack() {
    if (!std::exchange(chosenUnderMemo_, false)) return;
    caserates::applyChosenCaseRate(this, 0, false);
    // The fees the memo gave back stand for the case rates chosen before it: where those stand
    // again (a case rate changed beneath the memo and picked back, a slashing made under it), they
    // stay as the memo gave them back.
    if (!feesStandForTheCaseRates()) spreadCaseRateFees();
}

}  // namespace computation
