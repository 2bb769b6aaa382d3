// The adjustments reached from the computation window (credit memo, slashing, manual allocation,
// distribution) and its look-ups and detail views.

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
#include "DoctorGrid.h"
#include "FrameSteps.h"
#include "InPatientComputationFrame.h"
#include "WindowParts.h"
#include "frmManualComputation.h"
#include "adjustments/SlashingReach.h"
#include "adjustments/frmPHICAmountNew.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryGrid.h"
#include "shared/AppContext.h"
#include "shared/ClaimLookups.h"
#include "shared/LeadingNumber.h"
#include "shared/MemberLookups.h"

namespace computation {

void InPatientComputationFrame::chkCM_Click() {
    if (!window::creditMemoAsked(chkCM, txtCM, fraCM, blnLoadingCM, [this] { takeBackCreditMemo(); })) return;
    // The shares as they stand are those the memo credits; they go on being worked out beneath it.
    creditAsTheMemoStands();
    window::lockForCreditMemo(geCompute, geDoctor, fraCM, txtCM, memoTaken_);
    memoTaken_.feesFor = doctorFees_.standing;
}

void InPatientComputationFrame::creditAsTheMemoStands() {
    window::keepUncredited(geCompute, 4, memoTaken_);
    for (int r = 1; r <= 4; ++r) dblCM[static_cast<std::size_t>(r - 1)] = cellAmount(cell(r, 2));
    window::creditShares(geCompute, 4);
    for (int c = 2; c <= 4; ++c) geCompute->TotalColumn(c, 5, c);
}

void InPatientComputationFrame::beginMemoStep() {
    if (memoSteps_++ == 0 && creditMemoStands() && !opening_) window::showUncredited(geCompute, memoTaken_);
}

void InPatientComputationFrame::endMemoStep() {
    if (--memoSteps_ == 0 && creditMemoStands() && !opening_) creditAsTheMemoStands();
}

void InPatientComputationFrame::holdStoredMemo() {
    if (!creditMemoStands()) return;
    // What the memo credited stands as the saved share would, held to what is eligible.
    for (int r = 1; r <= 4; ++r)
        setCell(r, 2, shared::formatNumber(dblCM[static_cast<std::size_t>(r - 1)], window::kGridAmountMask));
    markSaved({1, 2, 3, 4});
    window::patientShareFollows(geCompute, {1, 2, 3, 4});
    if (const auto ceilings = shareCeilings()) window::holdSharesToEligible(geCompute, 4, ceilings);
    creditAsTheMemoStands();
}

// A credit memo taken back gives the insurer the shares the choices now standing give: those it
// credited where nothing changed beneath it, or what the steps taken while it stood worked out;
// each patient's share as it would stand, for the memo is no typing of the clerk's.
void InPatientComputationFrame::takeBackCreditMemo() {
    FrameSteps::takeBackCreditMemo(*this);
    dblCM.fill(0);
}

void InPatientComputationFrame::cmdSlashing_Click() {
    const auto& s = shared::app().settings;
    cmdDistribute->setEnabled(true);
    window::slashingPressed(*this, s.SlashingForm != QLatin1String("2"));
    SlashingRequest request;
    request.form = s.SlashingForm;
    request.IdNum = labelNumber();
    request.CaseType = GetCase();
    // The refresh takes the clerk's own slashed items, and only where the claim is still stored as
    // this window has it: a stale window takes no other clerk's slashing away, and over another
    // user's posted slashing it is refused before anything is deleted.
    const bool refresh = s.SlashingForm != QLatin1String("3") && ChkRecompute->isChecked();
    if (refresh) {
        try {
            db::writeIfClaimUnchanged(shared::app().db(), loadedStamp_, [&] {
                adjustments::refuseRefreshOverPosted(labelNumber(), shared::employeeCode());
                store::deleteDumpCompensable(labelNumber(), s.SlashingForm == QLatin1String("2"),
                                             shared::employeeCode());
            });
        } catch (const adjustments::SlashingRefused& e) {
            adjustments::showRefusal(e);
            return;
        } catch (const db::DbError& e) {
            window::showError(e);
            return;
        }
    }
    if (s.SlashingForm == QLatin1String("2")) {
        request.Refreshed = ChkRecompute->isChecked();
    } else {
        if (cmbType->currentIndex() < 0 && cmbType->count() > 0) cmbType->setCurrentIndex(0);
    }
    request.MedType = (profile_.memberTypeWithLeadingBlank ? QStringLiteral(" ") : QString()) +
                      QString::number(cmbType->currentIndex() + 1);
    request.PatientType = QStringLiteral("INPATIENT");
    FrameSteps::slashAndRefresh(*this, request);
}

void InPatientComputationFrame::cmdManual_Click() {
    const db::ClaimStampHanded hand(frmManualComputation::instance().handedStamp(), &loadedStamp_);
    const window::ManualAllocationOutcome allocated =
        window::runManualAllocation(labelNumber(), idNum_, cmbPackageID, lblCaseRates, txtTotalPackageAmount,
                                    cellAmount(cell(1, 2)), cellAmount(cell(5, 1)));
    FrameSteps::manualAllocated(*this, allocated);
}

void InPatientComputationFrame::cmdDistribute_Click() {
    blnUnloadAfterSave = false;
    const SaveRun run = runSave();
    if (run == SaveRun::Failed || (profile_.onlyAfterStoredSave && run != SaveRun::Saved)) return;
    // The distribution stores its amounts over the claim as this window just saved it.
    const db::ClaimStampHanded hand(adjustments::frmPHICAmountNew::instance().handedStamp(), &loadedStamp_);
    if (openDistribution(idNum_)) afterModal();
}

void InPatientComputationFrame::cmdDx_Click() {
    if (openDiagnosisView(idNum_)) afterModal();
}
void InPatientComputationFrame::cmdOP_Click() {
    if (openProceduresView(idNum_)) afterModal();
}
void InPatientComputationFrame::cmdlist_Click() {
    if (openOtherHospitalList(idNum_)) afterModal();
}

void InPatientComputationFrame::cmdHBPS_Click() {
    const HbpsState s = toggleHbps(blnHBPSShown, heightTwips_);
    if (s.frameAt8760) moveTo(fraHBPS, 60, 8760);
    blnHBPSShown = s.shown;
    setHeightTwips(s.height);
}

}  // namespace computation
