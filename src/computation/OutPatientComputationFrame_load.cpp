// The opening of the out-patient computation window: the registration is loaded in a fixed order,
// and each value the window sets runs its control's handling exactly as the clerk's change would.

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
#include "DoctorGrid.h"
#include "FrameSteps.h"
#include "OutPatientComputationFrame.h"
#include "WindowParts.h"
#include "computation_store.h"
#include "outpatient_store.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryGrid.h"
#include "shared/ActionLog.h"
#include "shared/AdmissionLookups.h"
#include "shared/AppContext.h"
#include "shared/BillingLookups.h"
#include "shared/ClaimLookups.h"
#include "shared/ClaimOpening.h"
#include "shared/Format.h"
#include "shared/HospitalComponents.h"
#include "shared/LateSubmission.h"
#include "shared/LeadingNumber.h"
#include "shared/MemberLookups.h"

namespace computation {

namespace {}  // namespace

// The registration's number as the window shows it; empty when the registration was not found.
QString OutPatientComputationFrame::claimNumber() const { return lblPatInfo[2]->text().trimmed(); }

void OutPatientComputationFrame::resetState() {
    static_cast<OutPatientWindowState&>(*this) = OutPatientWindowState{};
    FrameSteps::resetShares(*this);
    multiplier_ = {1, 1};
    visit_.reset();
    billLoaded_ = false;
    caseRateRuv_.reset();
}

bool OutPatientComputationFrame::Open() {
    return FrameSteps::open(*this, [this] {
        LoadMedicalFees();
        loadSlashingTables();
        setMainStatusText(QStringLiteral("Loading Automatic Computation..."));
        shared::ClaimRecord().ChargeSummary.Prepare(idNum_, shared::app().userSession().EmployeeCode());
        initComputeGrid();
        loadPatientHeader();
        loadCaseRates();
        loadMemberTypes();
        loadLateSubmission();
        loadActualCharges();
        if (!shared::atSite("QOR") && !(profile_.ordinaryOnlyWithoutBill && billLoaded_))
            optOrdinary->setChecked(true);
        loadSavedCaseType();
        cmdRecompute->setEnabled(shared::HasMenuRight(QStringLiteral("211")));
        setMainStatusText(QString());
        ApplyCaseType(false);
        loadDoctorFees();
        sharesBeforeChange_.opened(chosenCaseRates());
        loadSlashingAvailability();
        geCompute_ValueChanged();
        // The caps work out the fees of a claim's first computation; a saved fee within its
        // ceiling stays as saved.
        LoadAutomaticRUV(idNum_, store::computationExists(idNum_));
        loadOptionsAndButtons();
    });
}

void OutPatientComputationFrame::LoadMedicalFees() {
    if (const auto notes = store::dischargeNotes(idNum_)) txtHBPS->setText(notes->first);
}

void OutPatientComputationFrame::loadSlashingTables() {
    if (!shared::app().settings.isAllowSlashing) {
        cmdSlashing->setVisible(false);
        cmdDistribute->setVisible(false);
        chkRecompute->setVisible(false);
        return;
    }
    window::clearSlashingTables(idNum_, chkRecompute, loadedStamp_);
}

// Three charge rows and their total; the insurer, patient and eligible columns take amounts.
void OutPatientComputationFrame::initComputeGrid() {
    geCompute->setCols(5);
    geCompute->setRows(5);
    window::fitCategoryRows(geCompute);
    geCompute->setHeader(QStringLiteral("<Category |>Actual HB |>Medicare |>Patient |>Actual"));
    const char* rows[] = {"Drugs", "Xray/Lab/Others", "O.R.", "TOTAL:"};
    for (int r = 1; r <= 4; ++r) geCompute->setTextMatrix(r, 0, QString::fromLatin1(rows[r - 1]));
    window::spreadCategoryColumns(geCompute, 4);
    for (int c = 1; c <= 4; ++c) geCompute->setColumnKind(c, ui::EntryGrid::Amount);
    for (int c = 2; c <= 4; ++c) geCompute->setColumnMaxLength(c, 12);
    geCompute->setLockColumn(1, true);
    geCompute->setLockColumn(4, true);
    geCompute->setLockRow(4, true);
}

void OutPatientComputationFrame::loadPatientHeader() {
    hospital::OutPatientRecord& record = shared::PatientRecords().clsOutPatient;
    if (!record.OpenOutPatient(idNum_)) return;
    visit_ = record;
    const hospital::PatientInfo& p = visit_->Patient;
    lblPatInfo[0]->setText(QStringLiteral(" ") + p.LastName.trimmed() + QStringLiteral(", ") +
                           p.FirstName.trimmed() + QStringLiteral(" ") + p.MiddleName.trimmed());
    lblPatInfo[1]->setText(visit_->Account);
    lblPatInfo[2]->setText(visit_->IDNumber);
    if (visit_->AdmissionDate.isValid()) lblPatInfo[3]->setText(window::dateText(visit_->AdmissionDate));
    lblPatInfo[4]->setText(shared::GetAgeText(shared::GetBirthDate(visit_->HospitalNumber)));
}

void OutPatientComputationFrame::loadMemberTypes() {
    {
        const QSignalBlocker quiet(cmbType);
        cmbType->clear();
        const hospital::MemberTypeList& types = shared::MemberTypeTable().Types();
        for (int i = 1; i <= types.Count(); ++i) cmbType->addItem(types.Item(i).TypeName);
        cmbType->setCurrentIndex(-1);
    }
    // Selecting the stored type runs the list's handling, as a clerk's pick would. A stored type
    // outside the list picks the first entry.
    const int index = memberTypeIndex(shared::GetClaimMemberType(claimNumber()), cmbType->count());
    if (cmbType->count() > 0) cmbType->setCurrentIndex(index < 0 ? 0 : index);
}

void OutPatientComputationFrame::loadLateSubmission() {
    shared::LateSubmission late;
    IsComputedInBilling = late.ComputationInBilling(claimNumber());
    // Billing's computation keeps its mark: the box shows the claim's own, greyed out, so that a
    // save stores it as it was and never the mark of the claim shown before.
    chkLate->setEnabled(!IsComputedInBilling);
    chkLate->setChecked(late.IsLateSubmission(claimNumber()));
}

void OutPatientComputationFrame::loadActualCharges() {
    setMainStatusText(QStringLiteral("Computing Actual Charges..."));
    auto& summary = shared::ClaimRecord().ChargeSummary;
    billLoaded_ = summary.Load(idNum_, shared::app().userSession().EmployeeCode(), 2);
    if (billLoaded_) {
        const double bills[] = {summary.Drugs, summary.Others, summary.OperatingRoom};
        for (int r = 1; r <= 3; ++r)
            setCell(r, 1, shared::formatNumber(bills[r - 1], QStringLiteral("########0.00")));
    }
    for (int r = 1; r <= 3; ++r) setCell(r, 4, window::eligibleAmount(idNum_, QString::number(r + 1)));
    geCompute_ValueChanged();
}

void OutPatientComputationFrame::loadSavedCaseType() {
    const auto saved = store::memberCaseType(idNum_);
    if (!saved) return;
    SavedCaseType = saved->CaseType;
    StoredCaseType = saved->CaseType;
    QRadioButton* options[] = {optOrdinary, optIntensive, optCatastrophic, optD};
    const int option = optionOfStoredLetter(saved->CaseType);
    if (option >= 0) options[option]->setChecked(true);
    if (!profile_.creditMemo) return;
    if (!saved->CMNumber.isEmpty()) {
        chkCM->setChecked(true);
        txtCM->setText(saved->CMNumber);
        // A stored credit memo keeps its amounts, so that saving again does not zero them.
        if (const auto amounts = store::creditMemoAmounts(idNum_)) {
            dblRoomBoard = (*amounts)[0];
            dblDrug = (*amounts)[1];
            dblOthers = (*amounts)[2];
            dblOR = (*amounts)[3];
        }
        memoTaken_.stands = true;
        window::loadRecordedMemoFees(idNum_, memoTaken_);
    } else {
        // The number is locked; the memo box beside it stays open, so a memo can be issued.
        txtCM->setEnabled(false);
    }
}

void OutPatientComputationFrame::loadDoctorFees() {
    doctors::layoutGrid(*geDoctor, 5);
    doctors::loadRows(*geDoctor, store::doctorFees(idNum_));
    const std::array<QString, 2> packageIds{cmbPackageID[0]->currentText(), cmbPackageID[1]->currentText()};
    doctorFees_ = doctors::openingFeeState(
        idNum_, caserates::holdsCaseRate(packageIds[0]) || store::savedUnderPackage(idNum_),
        doctors::caseRateChoices(packageIds, multiplier_));
    if (memoTaken_.stands) window::placeRecordedMemoFees(idNum_, memoTaken_, doctorFees_);
}

void OutPatientComputationFrame::loadSlashingAvailability() {
    if (!shared::app().settings.isAllowSlashing) return;
    if (selectedCaseOption() >= 0 && CheckCompensable()) {
        cmdDistribute->setEnabled(true);
        window::holdShares(*this, window::nowWaiting(sharesState_, window::SharesWait::Nothing, true));
    }
    if (!shared::LoadHospitalClaimFlag(claimNumber())) chkPTB->setEnabled(true);
}

void OutPatientComputationFrame::loadOptionsAndButtons() {
    Frame7->setVisible(shared::atSite("QEL"));
    cmdManual->setVisible(shared::atSite("QEL"));
    (GetPTB() == QLatin1String("N") ? optPTB[0] : optPTB[1])->setChecked(true);
    chkMaximize->setChecked(SavedMaximize);
    (SavedCataract ? optCataract[0] : optCataract[1])->setChecked(true);
    if (shared::app().settings.isAllowDistributeSlashing) {
        cmdDistribute->setVisible(true);
        cmdTentative->setVisible(false);
    }
    loadCommandStates();
    if (profile_.zeroInsurerWithBilledCF && !ComputationExists(idNum_) &&
        shared::GetBilledCFAmount(idNum_) > 0) {
        ZeroInsurerShare();
        clearedShares_.clear({1, 2, 3});
    }
    if (!shared::atSite("ZURB")) {
        for (QWidget* w : std::initializer_list<QWidget*>{chkCM, fraCM, Frame6}) w->setVisible(false);
        setTopTwips(Frame1, 510);
        for (QWidget* w : std::initializer_list<QWidget*>{cmdMedItems, cmdDx, cmdOP}) setTopTwips(w, 60);
    }
    if (shared::atSite("OFRA")) {
        cmdHBPS->setVisible(true);
        Frame8->setVisible(true);
    }
}

void OutPatientComputationFrame::loadCommandStates() {
    const bool chosen = caserates::holdsCaseRate(cmbPackageID[0]->currentText());
    // Save waits for an action of the clerk: without a case rate the slashing (at the site that
    // allocates by hand the case type first, which offers it); with one, a case type or a pick of
    // the case rate. Part 3 and 4 needs a case rate.
    if (shared::atSite("QEL")) LoadClaimAmounts(idNum_);
    window::holdShares(*this, window::SharesState{chosen || shared::atSite("QEL") ? window::SharesWait::CaseType
                                                                               : window::SharesWait::Slashing,
                                                  false, chosen, false});
}

}  // namespace computation
