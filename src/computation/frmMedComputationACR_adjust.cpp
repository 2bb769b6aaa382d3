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
#include "frmMedComputationACR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryGrid.h"
#include "shared/AppContext.h"
#include "shared/ClaimLookups.h"
#include "shared/LeadingNumber.h"
#include "shared/MemberLookups.h"

namespace computation {

// Ticking the box moves the Medicare shares of rows 1 to 4 out of column 2 into dblCM, which
// unticking sets to zero again. Between the two, the grids are closed to typing and the memo frame
// is open.
void frmMedComputationACR::chkCM_Click() {
    if (!chkCM->isChecked()) {
        dblCM.fill(0);
        txtCM->clear();
        fraCM->setEnabled(false);
        return;
    }
    // The flag covers one tick only: that tick asks nothing and leaves the grid as it is, and the
    // next one asks again.
    if (blnLoadingCM) {
        blnLoadingCM = false;
        return;
    }
    if (ui::msgBox(QStringLiteral("Are you sure to issue CREDIT MEMO for this patient?"), ui::Buttons::YesNo,
                   QStringLiteral("MESSAGE"), ui::Icon::Question) == ui::Answer::No) {
        chkCM->setChecked(false);
        return;
    }
    for (int r = 1; r <= 4; ++r) {
        // The share must be kept before the next line overwrites it. Rows count from 1 and dblCM
        // from 0, so row 1 goes to dblCM[0].
        dblCM[r - 1] = cellAmount(cell(r, 2));
        setCell(r, 2, QStringLiteral("0.00"));
        // With no share left in column 2, column 3 takes the whole bill of the row.
        setCell(r, 3, cell(r, 1));
    }
    // Totalled only after all four rows have changed; column 1 is left out because the loop above
    // only reads it.
    for (int c = 2; c <= 4; ++c) geCompute->TotalColumn(c, 5, c);
    for (int r = 1; r < geDoctor->Rows(); ++r) geDoctor->setTextMatrix(r, 3, QString());
    geCompute->setAllowEdit(false);
    geDoctor->setAllowEdit(false);
    fraCM->setEnabled(true);
    txtCM->setFocus();
}

// The buttons are enabled before the slashing opens, so they stay enabled even when openSlashing
// returns false. Under form "2" Save is left as it was.
void frmMedComputationACR::cmdSlashing_Click() {
    const auto& s = shared::app().settings;
    cmdPrint34->setEnabled(true);
    cmdDistribute->setEnabled(true);
    if (s.SlashingForm != QLatin1String("2")) cmdSave->setEnabled(true);
    SlashingRequest request;
    request.form = s.SlashingForm;
    request.IdNum = labelNumber();
    request.CaseType = GetCase();
    if (s.SlashingForm == QLatin1String("2")) {
        if (ChkRecompute->isChecked()) store::deleteDumpCompensable(labelNumber(), true);
        request.Refreshed = ChkRecompute->isChecked();
    } else {
        // Form "3" deletes nothing here, even with the recompute box ticked.
        if (s.SlashingForm != QLatin1String("3") && ChkRecompute->isChecked())
            store::deleteDumpCompensable(labelNumber(), false);
        // With nothing picked the index is -1, which would make MedType " 0"; the first type makes
        // it " 1".
        if (cmbType->currentIndex() < 0 && cmbType->count() > 0) cmbType->setCurrentIndex(0);
    }
    request.MedType = QStringLiteral(" %1").arg(cmbType->currentIndex() + 1);
    request.PatientType = QStringLiteral("INPATIENT");
    request.NewCircularPatient = true;
    request.Department = QStringLiteral("BILLING");
    request.opener = this;
    bool viewingOnly = false;
    if (!openSlashing(request, viewingOnly)) return;
    // Under form "2" the grid is read again even after mere viewing; under the other forms a
    // viewing leaves it alone.
    if (s.SlashingForm == QLatin1String("2") || !viewingOnly) {
        for (int r = 1; r <= 4; ++r)
            setCell(r, 4, shared::GetTempActualTotal(idNum_, QString::number(r)).value_or(QString()));
        // Column 4 is filled first, so that the steps from here on work with the new totals of the
        // slashing.
        LoadTypeFixedAmount();
        geCompute_ValueChanged();
    }
    afterModal();
}

// Hands the chosen case rates to the allocation window, then spreads what was allocated there over
// the grid. An endorsed claim is turned away before anything is read or changed.
void frmMedComputationACR::cmdManual_Click() {
    if (isEndorsed(labelNumber())) {
        ui::msgBox(endorsedMessage(), ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Information);
        return;
    }
    AllocationRequest request;
    request.PackageID = cmbPackageID[0]->currentText();
    if (lblCaseRates[1]->text() != QLatin1String("NONE"))
        request.PackageIDSecondary = cmbPackageID[1]->currentText();
    // The amount to allocate is worked out from the package totals of both slots, the share in row
    // 1 and cell (5, 1) of the bill column.
    request.PackageAmount = allocationAmount(shared::leadingNumber(txtTotalPackageAmount[0]->currentText()),
                                             shared::leadingNumber(txtTotalPackageAmount[1]->currentText()),
                                             cellAmount(cell(1, 2)), cellAmount(cell(5, 1)));
    request.Package = lblCaseRates[0]->text();
    if (lblCaseRates[1]->text().toUpper() != QLatin1String("NONE"))
        request.Package += QStringLiteral(" and ") + lblCaseRates[1]->text();
    request.IdNum = idNum_;
    // When this returns false, the shares and the buttons stay as they were.
    if (!openManualAllocation(request)) return;
    // The total is read back from the store by claim number, not taken from the request.
    DistributeAllocatedTotal();
    cmdPrint34->setEnabled(true);
    cmdSave->setEnabled(true);
    afterModal();
}

// The computation is saved before the distribution opens, and a failed save stops here. Any other
// outcome of the save goes on.
void frmMedComputationACR::cmdDistribute_Click() {
    blnUnloadAfterSave = false;
    if (runSave() == SaveRun::Failed) return;
    if (openDistribution(idNum_)) afterModal();
}

void frmMedComputationACR::cmdDx_Click() {
    if (openDiagnosisView(idNum_)) afterModal();
}
void frmMedComputationACR::cmdOP_Click() {
    if (openProceduresView(idNum_)) afterModal();
}
void frmMedComputationACR::cmdlist_Click() {
    if (openOtherHospitalList(idNum_)) afterModal();
}
void frmMedComputationACR::cmdDetails_Click() {
    // Without a loaded admission the benefit list is asked for with an empty number, and the
    // member number is looked up with it too.
    const QString number = admission_ ? admission_->IDNumber : QString();
    if (openBenefitList(admission_ ? admission_->HospitalNumber : QString(), number,
                        shared::GetForm1MemberNumber(number)))
        afterModal();
}

void frmMedComputationACR::cmdHBPS_Click() {
    // The new height is worked out from the present one, so heightTwips_ has to be current when
    // the button is pressed.
    const HbpsState s = toggleHbps(blnHBPSShown, heightTwips_);
    if (s.frameAt8760) moveTo(fraHBPS, 60, 8760);
    blnHBPSShown = s.shown;
    setHeightTwips(s.height);
}

}  // namespace computation
