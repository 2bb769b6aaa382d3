// The opening of the computation window: the claim is loaded in a fixed order, and each value the
// window sets runs its control's handling exactly as the clerk's change would.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>

#include "CaseRateLists.h"
#include "ComputationOpenings.h"
#include "ComputationRules.h"
#include "DoctorGrid.h"
#include "FrameSteps.h"
#include "InPatientComputationFrame.h"
#include "WindowParts.h"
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

// Loads a stored claim into the in-patient computation window and settles which commands are open.
// Open() passes the whole sequence to FrameSteps::open as one lambda, and the steps hand data on
// through the controls and members they fill. The number in lblPatInfo[3], put there by
// loadPatientHeader, is the key for the member type and the late mark; the text of cmbPackageID[0]
// tells later steps whether a case rate stands. The case type and memoTaken_ are likewise set
// first and read further down, so a step moved forward can read a blank or the former claim's
// value.
QString InPatientComputationFrame::labelNumber() const { return lblPatInfo[3]->text().trimmed(); }

// Several loads write their members only when a record is found: strSavedCaseType, dblCM and
// admission_ keep their old contents otherwise. Clearing them here keeps one claim's values out of
// the next, so a new member that is loaded conditionally belongs in this list too.
void InPatientComputationFrame::resetState() {
    FrameSteps::resetShares(*this);
    blnCloseWithoutPrompt = false;
    blnHasStoredAmounts = false;
    blnComputationInBilling = false;
    // While true, runSave closes the window after a stored save. cmdPrint34_Click sets it false
    // beforehand, because it requests its report from the window after the save.
    blnUnloadAfterSave = true;
    blnRefreshSlashedItems = false;
    strSavedCaseType.clear();
    operationClassChosen_ = false;
    blnLoadingCM = true;
    blnHBPSShown = false;
    blnStoredAmountsShown = false;
    dblLoadedActualPF.clear();
    dblCopiedActualPF.clear();
    dblCM.fill(0);
    admission_.reset();
    outPatient_.reset();
    erMode_ = false;
    feesCapped_ = false;
    savedSpreadTakenOff_ = false;
}

bool InPatientComputationFrame::Open() {
    return FrameSteps::open(*this, [this] {
        loadSlashingTables();
        LoadMedicalFees();
        setMainStatusText(QStringLiteral("Loading Automatic Computation..."));
        shared::ClaimRecord().ChargeSummary.Prepare(idNum_, shared::app().userSession().EmployeeCode());
        initComputeGrid();
        loadPatientHeader();
        loadCaseRates();
        loadMemberTypes();
        loadLateSubmission();
        loadActualCharges();
        loadCaseTypeAndCreditMemo();
        setMainStatusText(QString());
        // The doctor grid has to be set up before loadDoctorFees, further down, fills its rows.
        InitGridDoctor();
        LoadAutomaticRUV(idNum_);
        ApplyCaseType(false);
        // A claim never computed opens with the case rate it was entered with: its hospital share
        // is spread over the rows as the clerk's own pick spreads it, so that a save without another
        // pick asks the insurer for that share and not for nothing.
        if (caserates::holdsCaseRate(cmbPackageID[0]->currentText()) && !store::computationExists(idNum_))
            caserates::applyChosenCaseRate(this, 0, false);
        if (shared::app().settings.isallowSplitCaserate)
            txtTotalActualPF->setText(
                shared::formatNumber(SumDoctorsMedicarePF(), QStringLiteral("#######0.00")));
        fraCompute[4]->setVisible(shared::atSite("QEL"));
        loadDoctorFees();
        sharesBeforeChange_.opened(chosenCaseRates());
        loadSlashingAvailability();
        loadHospitalClaimOptions();
        if (shared::app().settings.isAllowMaximize) moveTo(chkMaximize, 90, profile_.maximizeTop);
        chkPackage->setVisible(shared::atSite("QOR") || shared::atSite("JALP"));
        if (shared::atSite("JALP")) chkPackage->setEnabled(true);
        if (shared::app().settings.isAllowDistributeSlashing) {
            cmdDistribute->setVisible(true);
            cmdTentative->setVisible(false);
        } else {
            cmdDistribute->setVisible(false);
        }
        cmdRecompute->setEnabled(shared::HasMenuRight(QStringLiteral("211")));
        loadCommandStates();
        // Only a claim with no stored computation and a billed amount above zero loses its opening
        // share here, so a saved split is left alone. This has to follow the case rate step above,
        // which would otherwise spread the share again after it was cleared.
        if (profile_.clearInPatientSharesWithBilledCF && !store::computationExists(idNum_) &&
            shared::GetBilledCFAmount(idNum_) > 0) {
            // Row 1 is room and board. Where the profile keeps it, only rows 2 to 4 are cleared;
            // clearedShares_ is given the rows that were emptied, and the two must stay in step.
            if (profile_.billedCFKeepsRoomAndBoard) {
                ClearNonRoomShares();
                clearedShares_.clear({2, 3, 4});
            } else {
                ZeroInsurerShare();
                clearedShares_.clear({1, 2, 3, 4});
            }
        }
        // Hiding chkCM does not untick it: a stored credit memo number has already ticked it, and
        // saveInput still reads the box and txtCM.
        if (!shared::atSite("ZURB")) {
            chkCM->setVisible(false);
            fraCM->setVisible(false);
            fraProcessing->setVisible(false);
            fraOperation->setVisible(false);
            moveTo(cmdMedItems, 3000, 60);
            moveTo(cmdDx, 4530, 60);
            moveTo(cmdOP, 5460, 60);
        }
        const bool ofra = shared::atSite("OFRA");
        cmdHBPS->setVisible(ofra);
        fraHBPS->setVisible(ofra);
    });
}

// Without slashing the controls are hidden and the method returns before clearSlashingTables, so
// it clears nothing for the claim. Otherwise that call also gets loadedStamp_, which runSave later
// hands to saveComputation.
void InPatientComputationFrame::loadSlashingTables() {
    ChkRecompute->setEnabled(true);
    if (!shared::app().settings.isAllowSlashing) {
        cmdSlashing->setVisible(false);
        cmdDistribute->setVisible(false);
        ChkRecompute->setVisible(false);
        return;
    }
    cmdSlashing->setVisible(true);
    ChkRecompute->setVisible(true);
    window::clearSlashingTables(idNum_, ChkRecompute, loadedStamp_);
}

void InPatientComputationFrame::LoadMedicalFees() {
    if (const auto notes = store::dischargeNotes(idNum_))
        txtHBPS->setPlainText(QStringLiteral("Medical Fees: ") + notes->first +
                              QString(17, QLatin1Char(' ')) + QStringLiteral("\r\nRemarks: ") +
                              notes->second);
}

// Fills the header from up to two records. In emergency mode the out-patient visit goes in first,
// and an admission found under the same number then overwrites the labels it also sets. With
// neither record the labels keep their text.
void InPatientComputationFrame::loadPatientHeader() {
    const QDate today = shared::app().db().now().date();
    auto name = [](const hospital::PatientVisit& r) {
        return QStringLiteral(" ") + r.Patient.LastName.trimmed() + QStringLiteral(", ") +
               r.Patient.FirstName.trimmed() + QStringLiteral(" ") + r.Patient.MiddleName.trimmed();
    };
    // The flag is false for an emergency visit, which gets no account label and, while it has no
    // discharge date, no day count either.
    auto fillFrom = [&](const hospital::PatientVisit& r, bool admission) {
        lblPatInfo[0]->setText(name(r));
        if (r.AdmissionDate.isValid() && r.AdmissionDate.date() > QDate(1900, 1, 1))
            lblPatInfo[1]->setText(QStringLiteral(" ") + window::dateText(r.AdmissionDate));
        lblPatInfo[3]->setText(QStringLiteral(" ") + r.IDNumber);
        lblPatInfo[5]->setText(shared::GetAgeText(shared::GetBirthDate(r.HospitalNumber)));
        // The stay is counted to the discharge the claim's entry window shows: the one the claim
        // stores where the site keeps it, else the hospital's; an emergency visit's as its claim
        // shows it.
        const QString discharge = shared::GetClaimDischargeDate(idNum_);
        // Without a discharge the stay of an admitted patient runs to the database's current date,
        // so the count grows when the claim is opened on a later day.
        if (discharge.isEmpty()) {
            if (admission) txtDays->setText(QString::number(confinementDays(r.AdmissionDate.date(), today)));
        } else {
            const QDateTime dcr = window::fromDateText(discharge);
            lblPatInfo[2]->setText(QStringLiteral(" ") + window::dateText(dcr));
            txtDays->setText(QString::number(confinementDays(r.AdmissionDate.date(), dcr.date())));
        }
        if (admission) lblPatInfo[4]->setText(QStringLiteral(" ") + r.Account);
    };
    const QString trimmed = idNum_.trimmed();
    // The site, the tag and a number whose last character is not a digit must all agree, so 12345A
    // can qualify and 12345 cannot. The isEmpty test must stay ahead of back(), which may not be
    // called on an empty string.
    erMode_ = shared::atSite("ZURB") && shared::GetERTag(trimmed) == QLatin1String("W/ ER") &&
              !idNum_.isEmpty() && !idNum_.back().isDigit();
    if (erMode_) {
        setWindowTitle(QStringLiteral("Automatic Computation (ER-Patient)"));
        hospital::OutPatientRecord& visit = shared::PatientRecords().clsOutPatient;
        if (visit.OpenOutPatient(idNum_)) {
            outPatient_ = visit;
            fillFrom(*outPatient_, false);
        }
    }
    hospital::AdmissionRecord& admission = shared::PatientRecords().clsAdmission;
    // The admission is opened in emergency mode as well; saveInput still prefers outPatient_ there
    // and turns to admission_ only when no visit was opened.
    admission.OpenAdmission(idNum_);
    if (admission.Found) {
        admission_ = admission;
        fillFrom(*admission_, true);
    }
}

void InPatientComputationFrame::loadMemberTypes() {
    // Qt makes the first item added to an empty list current and signals it. Blocking keeps the
    // change handling from running for a type nobody chose.
    cmbType->blockSignals(true);
    cmbType->clear();
    const hospital::MemberTypeList& types = shared::MemberTypeTable().Types();
    for (int i = 1; i <= types.Count(); ++i) cmbType->addItem(types.Item(i).TypeName);
    // Starting from no selection makes even a stored type at index 0 a real change, so its
    // handling runs once signals are back on.
    cmbType->setCurrentIndex(-1);
    cmbType->blockSignals(false);
    // Selecting the stored type runs the list's handling, as a clerk's pick would. A type beyond
    // the list selects none.
    const int index = memberTypeIndex(shared::GetClaimMemberType(labelNumber()), cmbType->count());
    if (index >= 0) cmbType->setCurrentIndex(index);
}

QString InPatientComputationFrame::memberTypeOfRates() const {
    return QString::number(
        computedMemberType(cmbType->currentIndex(), shared::GetClaimMemberType(labelNumber())));
}

void InPatientComputationFrame::loadLateSubmission() {
    shared::LateSubmission late;
    blnComputationInBilling = late.ComputationInBilling(labelNumber());
    // Billing's computation keeps its mark: the box shows the claim's own, greyed out, so that a
    // save stores it as it was and never the mark of the claim shown before.
    chkLate->setEnabled(!blnComputationInBilling);
    chkLate->setChecked(late.IsLateSubmission(labelNumber()));
}

// Column 1 takes the bills and column 4 the eligible amounts. An emergency claim (kind 2) gets its
// eligible amounts even when no charge summary loads; an in-patient claim without a summary keeps
// both columns as they are and skips the recalculation.
void InPatientComputationFrame::loadActualCharges() {
    const int kind = erMode_ ? 2 : 1;
    setMainStatusText(QStringLiteral("Computing Actual Charges..."));
    auto& summary = shared::ClaimRecord().ChargeSummary;
    const bool loaded = summary.Load(idNum_, shared::app().userSession().EmployeeCode(), kind);
    if (loaded) {
        // The position in this array decides the grid row: index 0, room and board, goes to row 1
        // and index 3, operating room, to row 4. Other methods address the rows by these numbers,
        // so the order must hold.
        const double bills[] = {summary.RoomAndBoard, summary.Drugs, summary.Others, summary.OperatingRoom};
        for (int r = 0; r < 4; ++r)
            setCell(r + 1, 1, shared::formatNumber(bills[r], QStringLiteral("########0.00")));
    }
    if (loaded || kind == 2) {
        for (int r = 1; r <= 4; ++r) setCell(r, 4, window::eligibleAmount(idNum_, QString::number(r)));
        geCompute_ValueChanged();
    }
}

// The case type stored with a computation wins; the entry's letter is used only when there is
// none, and each source has its own letter mapping. A letter that maps to a negative index leaves
// the buttons alone, which means Ordinary outside QOR and no preset at QOR.
void InPatientComputationFrame::loadCaseTypeAndCreditMemo() {
    if (!shared::atSite("QOR")) optOrdinary->setChecked(true);
    const auto saved = store::memberCaseType(idNum_);
    QRadioButton* options[] = {optOrdinary, optIntensive, optCatastrophic, optD};
    if (!saved) {
        const int option = optionOfEntryLetter(store::caseType(idNum_));
        if (option >= 0) options[option]->setChecked(true);
        return;
    }
    strSavedCaseType = saved->CaseType;
    const int option = optionOfStoredLetter(saved->CaseType);
    if (option >= 0) options[option]->setChecked(true);
    if (!saved->CMNumber.isEmpty()) {
        chkCM->setChecked(true);
        txtCM->setText(saved->CMNumber);
        // A stored credit memo keeps its amounts, so that saving again does not zero them.
        if (const auto amounts = store::creditMemoAmounts(idNum_)) dblCM = *amounts;
        // The memo's fees are only read here. The doctor grid is set up later in Open(), so
        // loadDoctorFees places them once its rows are loaded, and only when this flag is set.
        memoTaken_.stands = true;
        window::loadRecordedMemoFees(idNum_, memoTaken_);
    } else {
        fraCM->setEnabled(false);
    }
    if (saved->OperationType == QLatin1String("1")) optMinor->setChecked(true);
    if (saved->OperationType == QLatin1String("2")) optMedium->setChecked(true);
    if (saved->OperationType == QLatin1String("3")) optMajor->setChecked(true);
}

void InPatientComputationFrame::loadDoctorFees() {
    doctors::loadRows(*geDoctor, store::doctorFees(idNum_));
    const std::array<QString, 2> packageIds{cmbPackageID[0]->currentText(), cmbPackageID[1]->currentText()};
    doctorFees_ = doctors::openingFeeState(
        idNum_, caserates::holdsCaseRate(packageIds[0]) || store::savedUnderPackage(idNum_),
        doctors::caseRateChoices(packageIds, multiplier_));
    if (memoTaken_.stands) window::placeRecordedMemoFees(idNum_, memoTaken_, doctorFees_);
    // Notes the column 2 amount of each filled row as loaded, by grid row number; a row with no
    // text in column 0 gets no entry.
    for (int r = 1; r < geDoctor->Rows(); ++r)
        if (!geDoctor->TextMatrix(r, 0).isEmpty())
            dblLoadedActualPF[r] = shared::leadingNumber(geDoctor->TextMatrix(r, 2));
}

// With slashing allowed, nothing changes unless the claim is compensable and a case type is
// chosen, which is why this runs after loadCaseTypeAndCreditMemo. Without slashing the shares
// state is set whatever the case type.
void InPatientComputationFrame::loadSlashingAvailability() {
    const bool caseChosen = selectedCaseOption() >= 0;
    if (shared::app().settings.isAllowSlashing) {
        if (store::checkCompensable(idNum_, labelNumber()) && caseChosen) {
            // At KELV the adjustment is distributed first: Save and Part 3 and 4 wait for it.
            if (!shared::atSite("KELV"))
                window::holdShares(*this, window::nowWaiting(sharesState_, window::SharesWait::Nothing, true));
            cmdDistribute->setEnabled(true);
        }
    } else {
        window::holdShares(*this, window::nowWaiting(sharesState_, window::SharesWait::Nothing, false));
    }
}

// Default flags are used when no admission was found. Any PTB value but N, empty text included,
// picks optPTB[1].
void InPatientComputationFrame::loadHospitalClaimOptions() {
    const store::SavedFlags flags =
        admission_ ? store::savedFlags(admission_->IDNumber) : store::SavedFlags{};
    savedMaximize = flags.isMaximize;
    savedCataract = flags.isCataract;
    (flags.isPTB == QLatin1String("N") ? optPTB[0] : optPTB[1])->setChecked(true);
    optPTB_Click();  // the package box follows the option even where it was already chosen
    chkMaximize->setChecked(savedMaximize);
    if (savedCataract) {
        optCataract[0]->setChecked(true);
        window::holdShares(*this, window::nowWaiting(sharesState_, window::SharesWait::Nothing, false));
    } else {
        optCataract[1]->setChecked(true);
    }
}

// Runs after loadSlashingAvailability and loadHospitalClaimOptions, which also call holdShares,
// and passes its wait directly instead of deriving it from sharesState_. Its choice is therefore
// the one that follows theirs.
void InPatientComputationFrame::loadCommandStates() {
    const bool chosen = caserates::holdsCaseRate(cmbPackageID[0]->currentText());
    // At the site that allocates by hand a claim without a case rate waits for its case type (which
    // offers the slashing); elsewhere for the slashing that works the rates out.
    if (shared::atSite("QEL")) {
        LoadClaimAmounts(idNum_);
        window::holdShares(*this, chosen ? window::SharesWait::Nothing : window::SharesWait::CaseType);
        return;
    }
    window::holdShares(*this, chosen ? window::SharesWait::Nothing : window::SharesWait::Slashing);
}

}  // namespace computation
