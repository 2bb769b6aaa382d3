// Saving the out-patient computation, and the prints of the window: Parts III and IV, their
// tentative form, the charges and the Medicare items.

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
#include "DoctorGrid.h"
#include "FrameSteps.h"
#include "OutPatientComputationFrame.h"
#include "OutPatientSave.h"
#include "SaveChoices.h"
#include "WindowParts.h"
#include "computation_store.h"
#include "outpatient_store.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryGrid.h"
#include "reportviewer/frmView.h"
#include "shared/ActionLog.h"
#include "shared/AppContext.h"
#include "shared/ClaimEndorsement.h"
#include "shared/LeadingNumber.h"

namespace computation {

namespace {
void logSave(const QString& idNum) {
    shared::WriteLog(shared::employeeCode(),
                     QStringLiteral("Adm#: ") + idNum + QStringLiteral(" - Click Save Computation"));
}
using window::showError;
}  // namespace

OutPatientSaveInput OutPatientComputationFrame::saveInput() const {
    OutPatientSaveInput in;
    readChoices(*this, in);
    in.admissionNumber = lblPatInfo[2]->text();
    in.recordIdNumber = visit_ ? visit_->IDNumber : QString();
    in.recordHospitalNumber = visit_ ? visit_->HospitalNumber : QString();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) in.cells[r][c] = cell(r + 1, c + 1);
    in.creditMemoAmounts = {dblRoomBoard, dblDrug, dblOthers, dblOR};
    // The memo keeps the fees it took with the case rates they stood for, whatever was chosen
    // beneath it: taking it back gives them back where those case rates stand again.
    window::putCreditMemoFees(geDoctor, memoTaken_, in);
    in.feesWithoutCaseRate = doctors::feesToKeepWithoutCaseRate(*geDoctor, doctorFees_);
    // No case rate is sent as "1", as the in-patient save sends it.
    for (int i = 0; i < 2; ++i) {
        in.caseRatePF[i] = i == 1 && !caserates::holdsCaseRate(in.packageId[0]) ? QStringLiteral("0")
                                                                                : txtPF[i]->currentText();
        if (!caserates::holdsCaseRate(in.packageId[i])) in.packageId[i] = QStringLiteral("1");
    }
    in.refreshedSlashedItems = RecomputeRequested;
    FrameSteps::putShareMarks(*this, in.shareBasis, in.shareBeforeHold);
    return in;
}

bool OutPatientComputationFrame::holdToTheSlashingStanding() { return FrameSteps::holdToTheSlashingStanding(*this); }

// Runs the save: Saved, Refused (the supervisor or the endorsement said no) or Failed (nothing was
// stored, the clerk was told why and the window stays open).
OutPatientComputationFrame::SaveRun OutPatientComputationFrame::runSave() {
    if (profile_.supervisorValidation && !supervisorAllows(QStringLiteral("OP Computation - Save"))) {
        if (profile_.actionLogRows) logSave(idNum_);
        return SaveRun::Refused;
    }
    holdToTheSlashingStanding();
    setMainStatusText(QStringLiteral("Saving Medicare Computations..."));
    auto input = saveInput();
    input.loaded = &loadedStamp_;
    const SaveResult result = saveOutPatientComputation(input);
    setMainStatusText(QString());
    switch (result.outcome) {
        case SaveOutcome::Saved:
            break;
        case SaveOutcome::RefusedEndorsed:
            shared::tellEndorsed();
            return SaveRun::Refused;
        default:
            ui::msgBox(result.message, ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Critical);
            return SaveRun::Failed;
    }
    // A save can carry a notice (doctors kept for their recorded payments).
    if (!result.message.isEmpty())
        ui::msgBox(result.message, ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Information);
    savedEntry_ = true;
    savedAsShown();
    SkipExitPrompt = true;
    const bool close = CloseAfterSave;
    CloseAfterSave = true;
    if (close) QDialog::done(QDialog::Accepted);
    if (profile_.actionLogRows) logSave(idNum_);
    return SaveRun::Saved;
}

void OutPatientComputationFrame::cmdSave_Click() { runSave(); }

// A save that stored nothing for a fault or another clerk's change or removal stops them in every
// generation: they would print or spread what is stored, not what the window shows. Only a refusal
// (the supervisor, the endorsement) lets the newer windows go on.
bool OutPatientComputationFrame::savedToGoOn() {
    const SaveRun run = runSave();
    return run == SaveRun::Saved || (run == SaveRun::Refused && !profile_.onlyAfterStoredSave);
}

void OutPatientComputationFrame::requestPart34(int code, std::optional<int> reportType) {
    const QString hospNum = opstore::hospNum(idNum_);
    window::requestPart34(idNum_, lblPatInfo[0]->text(), code, reportType, hospNum,
                          hospNum.isEmpty() ? QString() : QStringLiteral("OPD"));
    afterModal();
}

void OutPatientComputationFrame::cmdPrint34_Click() {
    if (profile_.supervisorValidation &&
        !supervisorAllows(QStringLiteral("OP Computation - Print Part 2 and 3")))
        return;
    CloseAfterSave = false;
    if (!savedToGoOn()) return;
    try {
        const Part34Request request = part34Request();
        requestPart34(request.code, request.reportType);
    } catch (const db::DbError& e) {
        showError(e);
    }
}

// The distributed claim prints Parts III and IV of the distribution, every other one the plain form.
OutPatientComputationFrame::Part34Request OutPatientComputationFrame::olderPart34Request() {
    const bool distributed = shared::app().settings.isAllowDistributeSlashing && CheckisDistribute();
    return {distributed ? 61 : 2, std::nullopt};
}

OutPatientComputationFrame::Part34Request OutPatientComputationFrame::part34Request() {
    const auto& s = shared::app().settings;
    const bool distributed = s.isAllowDistributeSlashing && CheckisDistribute();
    if (distributed && s.SiteCode == QLatin1String("KELV"))
        return cmbPackageID[0]->currentText() == QLatin1String("4") ? Part34Request{2, 1}
                                                                    : Part34Request{61, std::nullopt};
    return {2, std::nullopt};
}

// The amounts on screen go to the tentative work table, with no room and board.
void OutPatientComputationFrame::SaveTentativeComputation() {
    db::Params amounts;
    for (int c = 1; c <= 3; ++c) {
        amounts.push_back(0.0);
        for (int r = 1; r <= 3; ++r) amounts.push_back(cellAmount(cell(r, c)));
    }
    store::saveTentative(visit_ ? visit_->IDNumber : idNum_.trimmed(),
                         visit_ ? visit_->HospitalNumber : QString(), amounts, shared::employeeCode(),
                         GetCase(), lblRVS->text(), shared::leadingNumber(lblRUV->text()));
    if (shared::app().settings.SiteCode == QLatin1String("QEL"))
        store::updateDumpMemberType(idNum_, cmbType->currentIndex() + 1, chkMaximize->isChecked());
}

void OutPatientComputationFrame::cmdTentative_Click() {
    CloseAfterSave = false;
    try {
        SaveTentativeComputation();
        requestPart34(44, std::nullopt);
    } catch (const db::DbError& e) {
        showError(e);
    }
}

void OutPatientComputationFrame::cmdCharges_Click() {
    window::printCharges(idNum_, [this](const QString& u) { opstore::prepareCharges(idNum_, u); });
    afterModal();
}

void OutPatientComputationFrame::cmdMedItems_Click() {
    window::printMedicareItems(idNum_, lblPatInfo[0]->text());
    afterModal();
}

}  // namespace computation
