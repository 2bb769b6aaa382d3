// Saving the computation, and the prints of the window: Parts III and IV, their tentative form,
// the charges and the Medicare items.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "CaseRateLists.h"
#include "ComputationOpenings.h"
#include "ComputationRules.h"
#include "ComputationSave.h"
#include "DoctorGrid.h"
#include "FrameSteps.h"
#include "InPatientComputationFrame.h"
#include "SaveChoices.h"
#include "WindowParts.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryGrid.h"
#include "reportviewer/frmView.h"
#include "shared/ActionLog.h"
#include "shared/AppContext.h"
#include "shared/ClaimEndorsement.h"
#include "shared/LeadingNumber.h"

namespace computation {

namespace {}  // namespace

SaveInput InPatientComputationFrame::saveInput() const {
    SaveInput in;
    readChoices(*this, in);
    in.admissionNumber = labelNumber();
    const bool outPatient = erMode_ && outPatient_.has_value();
    const auto& record = outPatient ? outPatient_ : admission_;
    in.recordIdNumber = record ? record->IDNumber : idNum_.trimmed();
    in.recordHospitalNumber = record ? record->HospitalNumber : QString();
    in.outPatientRecord = outPatient;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) in.cells[r][c] = cell(r + 1, c + 1);
    in.totalMedicare = cell(5, 2);
    in.packageTicked = chkPackage->isChecked();
    in.major = optMajor->isChecked();
    in.medium = optMedium->isChecked();
    in.minor = optMinor->isChecked();
    in.creditMemoAmounts = dblCM;
    // The memo keeps the fees it took with the case rates they stood for, whatever was chosen
    // beneath it: taking it back gives them back where those case rates stand again.
    window::putCreditMemoFees(geDoctor, memoTaken_, in);
    in.feesWithoutCaseRate = doctors::feesToKeepWithoutCaseRate(*geDoctor, doctorFees_);
    // A claim with a credit memo number is a late one: every activation ticks the box for it, so
    // the save stores it so too, and the next opening's untouched save stores nothing new.
    if (profile_.creditMemoHeld && chkCM->isChecked() && !txtCM->text().isEmpty()) in.lateTicked = true;
    // No case rate is sent as "1", a repetition below one as one.
    for (int i = 0; i < 2; ++i) {
        if (!caserates::holdsCaseRate(in.packageId[i])) in.packageId[i] = QStringLiteral("1");
        in.caseRatePF[i] =
            i == 1 && !caserates::holdsCaseRate(in.packageId[0]) ? QStringLiteral("0") : txtPF[i]->text();
        if (in.multiplier[i] <= 0) in.multiplier[i] = 1;
    }
    in.refreshedSlashedItems = blnRefreshSlashedItems;
    FrameSteps::putShareMarks(*this, in.shareBasis, in.shareBeforeHold);
    return in;
}

bool InPatientComputationFrame::holdToTheSlashingStanding() { return FrameSteps::holdToTheSlashingStanding(*this); }

// Runs the save: Saved, Refused (a check said no; the callers that asked for it go on) or
// Failed (nothing was stored; the callers stop).
InPatientComputationFrame::SaveRun InPatientComputationFrame::runSave() {
    if (profile_.supervisorValidation && !supervisorAllows(QStringLiteral("IP Computation - Save"))) {
        shortenAndLog();
        return SaveRun::Refused;
    }
    holdToTheSlashingStanding();
    setMainStatusText(QStringLiteral("Saving Medicare Computations..."));
    auto input = saveInput();
    input.loaded = &loadedStamp_;
    const SaveResult result = saveComputation(input);
    setMainStatusText(QString());
    switch (result.outcome) {
        case SaveOutcome::RefusedEndorsed:
            shared::tellEndorsed();
            return SaveRun::Refused;
        case SaveOutcome::RefusedUnpaid:
            ui::msgBox(result.message);
            return SaveRun::Refused;
        case SaveOutcome::RefusedNoCreditMemo:
            ui::msgBox(result.message, ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Exclamation);
            txtCM->setFocus();
            return SaveRun::Failed;
        case SaveOutcome::Failed:
            ui::msgBox(result.message, ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Critical);
            return SaveRun::Failed;
        case SaveOutcome::Saved:
            break;
    }
    // A save can carry a notice (doctors kept for their recorded payments).
    if (!result.message.isEmpty())
        ui::msgBox(result.message, ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Information);
    savedEntry_ = true;
    savedAsShown();
    blnCloseWithoutPrompt = true;
    if (blnUnloadAfterSave) {
        blnUnloadAfterSave = true;
        if (profile_.actionLogRows)
            shared::WriteLog(shared::employeeCode(),
                             QStringLiteral("Adm#: ") + idNum_ + QStringLiteral(" - Click Save Computation"));
        QDialog::done(QDialog::Accepted);
        return SaveRun::Saved;
    }
    blnUnloadAfterSave = true;
    shortenAndLog();
    return SaveRun::Saved;
}

// The window returns to its short height and the save is logged.
void InPatientComputationFrame::shortenAndLog() {
    const HbpsState s = shortHeight(heightTwips_);
    if (s.frameAt8760) moveTo(fraHBPS, 60, 8760);
    blnHBPSShown = false;
    setHeightTwips(s.height);
    if (profile_.actionLogRows)
        shared::WriteLog(shared::employeeCode(),
                         QStringLiteral("Adm#: ") + idNum_ + QStringLiteral(" - Click Save Computation"));
}

void InPatientComputationFrame::cmdSave_Click() { runSave(); }

void InPatientComputationFrame::requestPart34(int code, std::optional<int> reportType) {
    const auto [hospNum, room] = store::hospNumAndRoom(labelNumber());
    window::requestPart34(idNum_, lblPatInfo[0]->text(), code, reportType, hospNum, room);
    afterModal();
}

void InPatientComputationFrame::cmdPrint34_Click() {
    if (profile_.supervisorValidation &&
        !supervisorAllows(QStringLiteral("IP Computation - Print Part 3 and 4")))
        return;
    blnUnloadAfterSave = false;
    const SaveRun run = runSave();
    if (run == SaveRun::Failed || (profile_.onlyAfterStoredSave && run != SaveRun::Saved)) return;
    try {
        const Part34Report report = part34Choice();
        requestPart34(report.code, report.reportType);
    } catch (const db::DbError& e) {
        window::showError(e);
    }
}

Part34Report InPatientComputationFrame::part34Choice() const {
    const auto& s = shared::app().settings;
    return part34Report(s.isAllowDistributeSlashing, s.SiteCode, store::checkIsDistribute(idNum_),
                        cmbPackageID[0]->currentText(), chkPackage->isChecked());
}

void InPatientComputationFrame::SaveTentativeComputation() {
    db::Params amounts;
    for (int c = 1; c <= 3; ++c)
        for (int r = 1; r <= 4; ++r) amounts.push_back(cellAmount(cell(r, c)));
    const QString number = admission_ ? admission_->IDNumber : idNum_.trimmed();
    store::saveTentative(number, admission_ ? admission_->HospitalNumber : QString(), amounts,
                         shared::employeeCode(), GetCase(), lblRVS->text(),
                         shared::leadingNumber(lblRUV->text()));
    if (shared::app().settings.SiteCode == QLatin1String("QEL"))
        store::updateDumpMemberType(idNum_, cmbType->currentIndex() + 1, chkMaximize->isChecked());
}

void InPatientComputationFrame::cmdTentative_Click() {
    blnUnloadAfterSave = false;
    try {
        SaveTentativeComputation();
        requestPart34(44, std::nullopt);
    } catch (const db::DbError& e) {
        window::showError(e);
    }
}

void InPatientComputationFrame::cmdCharges_Click() {
    window::printCharges(idNum_, [this](const QString& u) { store::prepareCharges(idNum_, u); });
    afterModal();
}

void InPatientComputationFrame::cmdMedItems_Click() {
    window::printMedicareItems(idNum_, lblPatInfo[0]->text());
    afterModal();
}

}  // namespace computation
