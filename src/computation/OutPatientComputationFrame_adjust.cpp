// The adjustments reached from the out-patient computation window (slashing, manual allocation,
// distribution, recompute of the slashing) and its look-ups and detail views.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "ComputationOpenings.h"
#include "ComputationRules.h"
#include "ComputationSave.h"
#include "FrameSteps.h"
#include "OutPatientComputationFrame.h"
#include "WindowParts.h"
#include "frmManualComputation.h"
#include "adjustments/SlashingReach.h"
#include "adjustments/frmPHICAmountNew.h"
#include "computation_store.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryGrid.h"
#include "shared/ActionLog.h"
#include "shared/AppContext.h"
#include "shared/ClaimLookups.h"
#include "shared/HospitalComponents.h"
#include "shared/LeadingNumber.h"
#include "shared/MemberLookups.h"

namespace computation {

void OutPatientComputationFrame::cmdSlashing_Click() {
    const QString form = shared::app().settings.SlashingForm;
    window::slashingPressed(*this, form != QLatin1String("2"));
    cmdDistribute->setEnabled(true);
    if (selectedCaseOption() >= 0) SavedCaseType = GetCase();

    SlashingRequest request;
    request.form = form;
    request.IdNum = claimNumber();
    request.CaseType = SavedCaseType;
    try {
        // The refresh takes the clerk's own copy, and only where the claim is still stored as this
        // window has it: a stale window takes no other clerk's slashing away, and over another
        // user's posted slashing it is refused before anything is deleted.
        if (form != QLatin1String("3") && chkRecompute->isChecked())
            db::writeIfClaimUnchanged(shared::app().db(), loadedStamp_, [&] {
                adjustments::refuseRefreshOverPosted(claimNumber(), shared::employeeCode());
                // The pharmacy's own rows (location 20) stay in the second design's refresh.
                store::deleteDumpCompensable(claimNumber(), form == QLatin1String("2"),
                                             shared::employeeCode());
            });
        else if (form != QLatin1String("2") && form != QLatin1String("3") &&
                 !shared::SavedComputationExists(idNum_) && !adjustments::slashingLocked(claimNumber()))
            // Before a first computation the clerk's copy is made again from the bill: another
            // clerk's slashing of the visit is not lost, and the lines he cut stay as he cut them,
            // so that an item he gives back counts what was billed of it, not the nothing a line
            // made again as cut allows. An account closed to adjustments keeps the copy as it is.
            store::deleteUncutDumpCompensable(claimNumber(), shared::employeeCode());
        if (form == QLatin1String("2"))
            request.Refreshed = chkRecompute->isChecked();
        else if (cmbType->currentIndex() < 0 && cmbType->count() > 0)
            cmbType->setCurrentIndex(0);
    } catch (const adjustments::SlashingRefused& e) {
        adjustments::showRefusal(e);
        return;
    } catch (const db::DbError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Critical);
        return;
    }
    request.MedType = QString::number(cmbType->currentIndex() + 1);
    request.PatientType = QStringLiteral("OUTPATIENT");
    FrameSteps::slashAndRefresh(*this, request);
}

// The dialogs write back only through these: the charge grid, the three guarded buttons and the
// Recompute box.
void OutPatientComputationFrame::setPrint34Enabled(bool on) { window::slashingWindowLeft(*this, on); }
void OutPatientComputationFrame::setSaveEnabled(bool on) { window::slashingWindowLeft(*this, on); }
void OutPatientComputationFrame::setDistributeEnabled(bool on) { cmdDistribute->setEnabled(on); }
void OutPatientComputationFrame::setRecomputeChecked(bool checked) { chkRecompute->setChecked(checked); }
QString OutPatientComputationFrame::chargeCell(int row, int col) const { return cell(row, col); }
void OutPatientComputationFrame::setChargeCell(int row, int col, const QString& text) {
    setCell(row, col, text);
}
void OutPatientComputationFrame::refreshChargeGrid() { geCompute->Refresh(); }

void OutPatientComputationFrame::cmdManual_Click() {
    const db::ClaimStampHanded hand(frmManualComputation::instance().handedStamp(), &loadedStamp_);
    // The amount is the lesser of the bill and the case rates: there is no room and board here.
    const window::ManualAllocationOutcome allocated = window::runManualAllocation(claimNumber(), idNum_, cmbPackageID, lblCaseRates, txtTotalPackageAmount,
                                                          0, cellAmount(cell(4, 1)));
    FrameSteps::manualAllocated(*this, allocated);
}

// Saves while keeping the window open, then spreads the insurer's amounts over the items.
void OutPatientComputationFrame::cmdDistribute_Click() {
    CloseAfterSave = false;
    if (!savedToGoOn()) return;
    // The distribution stores its amounts over the claim as this window just saved it.
    const db::ClaimStampHanded hand(adjustments::frmPHICAmountNew::instance().handedStamp(), &loadedStamp_);
    if (openDistribution(idNum_)) afterModal();
}

// Slashes the claim afresh under supervision; done, the window closes.
void OutPatientComputationFrame::cmdRecompute_Click() {
    if (window::recomputeSlashing(claimNumber(), idNum_, profile_.transmittalOnRecompute,
                                  profile_.actionLogRows, loadedStamp_))
        closeWindow();
}

void OutPatientComputationFrame::cmdDx_Click() {
    if (openDiagnosisView(idNum_)) afterModal();
}
void OutPatientComputationFrame::cmdOP_Click() {
    if (openProceduresView(idNum_)) afterModal();
}
void OutPatientComputationFrame::cmdlist_Click() {
    if (openOtherHospitalList(idNum_)) afterModal();
}

void OutPatientComputationFrame::cmdHBPS_Click() {
    HbpsShown = !HbpsShown;
    setHeightTwips(HbpsShown ? 10650 : 9225);
}

void OutPatientComputationFrame::cmdBenefitsExit_Click() {
    fraBenefitsLeft->setVisible(false);
    setHeightTwips(heightTwips_);
}

void OutPatientComputationFrame::cmdCalc_Click() { startCalculator(); }

}  // namespace computation
