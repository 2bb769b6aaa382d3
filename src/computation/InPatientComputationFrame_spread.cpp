// The package's share and the allocation spread over the categories, the package mask, the
// package description and the claim's RVS code and relative unit value.

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "CaseRateLists.h"
#include "ComputationOpenings.h"
#include "ComputationRules.h"
#include "InPatientComputationFrame.h"
#include "WindowParts.h"
#include "frmLookUp.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryGrid.h"
#include "shared/AdmissionLookups.h"
#include "shared/AppContext.h"
#include "shared/BillingLookups.h"
#include "shared/Format.h"
#include "shared/LeadingNumber.h"

namespace computation {

// Spreads insurer amounts over the charge rows and keeps the claim's RVS code, RUV and fee label
// in step. spreadInto weighs the rows by bill or by caseRateBasis and writes the shares into
// columns 2 and 4, and DistributeAllocatedTotal sends the stored allocation through it. A change
// of the RUV by the clerk runs inside clerkChangesRuv and goes through setLabelRuv, which
// refreshes the fee. eventFilter turns mouse events on the labels into calls of their handlers.
bool InPatientComputationFrame::admittedAfterBenefits() const {
    return caserates::admittedAfterBenefits(idNum_);
}

void InPatientComputationFrame::ShowPackageMask() {
    window::placeMasks(geCompute, {txtHidePackage.begin(), txtHidePackage.end()},
                       caserates::holdsCaseRate(cmbPackageID[0]->currentText()));
}

// Spreads target over the given rows in proportion to their bills (or what is spread over); form
// as SpreadForm.
void InPatientComputationFrame::spreadInto(const std::vector<int>& rows, double target, int form,
                                           bool overEligible) {
    std::vector<double> bills;
    for (int r : rows) bills.push_back(overEligible ? caseRateBasis(r) : shared::leadingNumber(cell(r, 1)));
    const SpreadResult result = spreadProportionally(bills, target, static_cast<SpreadForm>(form));
    // Unless the spread reports a change, columns 2 and 4 both stay as they are.
    if (!result.changed) return;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        setCell(rows[i], 2, result.medicare[i]);
        setCell(rows[i], 4, gridAmount(cellAmount(result.medicare[i])));
    }
}

std::optional<double> InPatientComputationFrame::eligibleOf(int row) const {
    return window::eligibleLimit(idNum_, QString::number(row));
}

// Only a missing limit falls back to the bill; a limit of 0 stays 0.
double InPatientComputationFrame::eligibleOrBill(int row) const {
    return eligibleOf(row).value_or(shared::leadingNumber(cell(row, 1)));
}

// With a bill of 1000 and a limit of 800, the weight is 800 where slashing is allowed and 1000
// elsewhere.
double InPatientComputationFrame::caseRateBasis(int row) const {
    return shared::app().settings.isAllowSlashing ? eligibleOrBill(row) : shared::leadingNumber(cell(row, 1));
}

// An empty function means that no ceilings apply, so test it before calling: invoking an empty
// std::function throws. The other one captures this and must not outlive the window.
std::function<std::optional<double>(int)> InPatientComputationFrame::shareCeilings() const {
    if (!profile_.everyShareAfterSlashing || !shared::app().settings.isAllowSlashing) return {};
    return [this](int row) { return eligibleOf(row); };
}

void InPatientComputationFrame::DistributeAllocatedTotal(double allocatable) {
    // Allocations stored for another package or amount never take the rows past the case rates.
    const double total = std::min(store::allocatedTotal(idNum_), std::max(0.0, allocatable));
    // With 5000 stored and 3000 allocatable the total is 3000, and a negative allocatable gives 0.
    // Passing it through gridAmount and cellAmount spreads the amount as the grid would hold it.
    // Row 1, room and board, takes no part.
    spreadInto({2, 3, 4}, cellAmount(gridAmount(total)),
               static_cast<int>(SpreadForm::AllocatedTotal));
    markChosen({2, 3, 4});
    geCompute_ValueChanged();
}

void InPatientComputationFrame::lblCaseRates_Click(int index) {
    window::showDescription(fraDescription, lblDescription, lblCaseRates[index]->text(), true);
}

void InPatientComputationFrame::cmdHide_Click() {
    window::showDescription(fraDescription, lblDescription, {}, false);
}

void InPatientComputationFrame::cmdRUV_Click() {
    clerkChangesRuv([this] {
        const bool opened = window::pickRvs(
            lblRVS, [this](const QString& ruv) { setLabelRuv(ruv); }, profile_.rvsKeptOnCancel);
        // Once true it stays true, so a later call that returns false does not undo it.
        rvsPicked_ = rvsPicked_ || opened;
        ApplyRUVFeeCaps();
        if (opened) afterModal();
    });
}

// Every change of the RUV label shows the fee of the new value.
void InPatientComputationFrame::setLabelRuv(const QString& text) {
    if (lblRUV->text() == text) return;
    lblRUV->setText(text);
    lblRUV_Change();
}

// A RUV of 0 empties the fee label, while a RUV with no fee found shows 0.00, so the two cases can
// be told apart.
void InPatientComputationFrame::lblRUV_Change() {
    const double ruv = shared::leadingNumber(lblRUV->text());
    if (ruv == 0) {
        lblAmt->clear();
        return;
    }
    lblAmt->setText(
        shared::formatNumber(store::ruvFee(lblRUV->text().trimmed(), profile_.labelAtCurrentUnitFees
                                                                         ? store::RvuFees::Current
                                                                         : store::RvuFees::FirstGeneration)
                                 .value_or(0.0),
                             QStringLiteral("#,###,###,##0.00")));
}

void InPatientComputationFrame::lblRVS_DblClick() {
    clerkChangesRuv([this] { window::askDeleteRuv(lblRVS, lblAmt, [this](const QString& ruv) { setLabelRuv(ruv); }); });
}

// QLabel has no click signal, so clicks are caught here. A release on a case rate label still goes
// on to the base class; a double-click on lblRVS is consumed.
bool InPatientComputationFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        for (int i = 0; i < 2; ++i)
            if (watched == lblCaseRates[i]) lblCaseRates_Click(i);
    }
    if (event->type() == QEvent::MouseButtonDblClick && watched == lblRVS) {
        lblRVS_DblClick();
        return true;
    }
    // The member-type list changes only by a pick from its list.
    if (watched == cmbType && event->type() == QEvent::KeyPress) return true;
    return QDialog::eventFilter(watched, event);
}

}  // namespace computation
