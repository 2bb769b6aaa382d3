// The case rates of the computation window: the package lists, the stored packages, the choice
// through the look-up or the lists, the hospital share and its spread over the categories, and
// the claim's RVS code and relative unit value.

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include "CaseRateLists.h"
#include "ComputationOpenings.h"
#include "ComputationRules.h"
#include "WindowParts.h"
#include "frmLookUp.h"
#include "frmMedComputationACR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryGrid.h"
#include "shared/AdmissionLookups.h"
#include "shared/AppContext.h"
#include "shared/BillingLookups.h"
#include "shared/Format.h"
#include "shared/LeadingNumber.h"

namespace computation {

namespace {}  // namespace

// Fills four lists that belong together: name, slashing flag, package id and total. They are read
// by a common position, so an entry must stand at the same place in each.
void frmMedComputationACR::LoadFirstCaseRateList() {
    caserates::fillLists({cmbpackage[0], cmbPackageSlashing[0], cmbPackageID[0], txtTotalPackageAmount[0]},
                         cmbzbenefit, false);
}

void frmMedComputationACR::LoadSecondCaseRateList() {
    caserates::fillLists({cmbpackage[1], cmbPackageSlashing[1], cmbPackageID[1], txtTotalPackageAmount[1]},
                         cmbzbenefit, true);
}

// Puts the stored package of a slot into its controls, its shares times the slot's multiplier.
void frmMedComputationACR::SelectCaseRate(int slot, const QString& packageId) {
    // A false answer leaves the totals as they were.
    if (!caserates::showStoredPackage(
            slot, packageId,
            {cmbpackage[slot], cmbPackageSlashing[slot], cmbPackageID[slot], txtTotalPackageAmount[slot]},
            lblCaseRates[slot], txtPF[slot], cmbzbenefit, multiplier_[slot]))
        return;
    // Both slots go in whichever one changed, because the package amount and the fee shown cover
    // the two together.
    caserates::showPackageTotals(slot, txtTotalPackageAmount, {txtPF[0]->text(), txtPF[1]->text()},
                                 lblPackageAmount, lblPF);
}

bool frmMedComputationACR::admittedAfterBenefits() const { return caserates::admittedAfterBenefits(idNum_); }

// Gets the share of one slot alone by passing package id "1", which stands for no case rate, with
// a multiplier of 1 for the other slot.
double frmMedComputationACR::GetCaseRateHospitalShare(int index) {
    const db::Recordset rs =
        index == 0 ? store::caseRateComputation(cmbPackageID[0]->currentText(), QStringLiteral("1"),
                                                multiplier_[0], 1)
                   : store::caseRateComputation(QStringLiteral("1"), cmbPackageID[1]->currentText(), 1,
                                                multiplier_[1]);
    return caserates::hospitalShareOf(rs);
}

// Puts a package given by its id, not by a list position, into a slot. The order matters: the
// share is read with the id in the box, and the label adds up the totals in the boxes.
void frmMedComputationACR::ComputePackage(int index, const QString& packageId) {
    // The box takes the given number plus one: "11" puts 12 into it.
    cmbPackageID[index]->setEditText(shared::plainNumber(shared::leadingNumber(packageId) + 1));
    txtTotalPackageAmount[index]->setEditText(shared::plainNumber(GetCaseRateHospitalShare(index)));
    // Adds the totals of both slots; an empty box counts as 0.
    lblPackageAmount->setText(
        shared::formatNumber(shared::leadingNumber(txtTotalPackageAmount[0]->currentText()) +
                                 shared::leadingNumber(txtTotalPackageAmount[1]->currentText()),
                             window::kAmountLabelMask));
    caserates::applyChosenCaseRate(this, index, true);
    // At this site a chosen package leads to the manual allocation: Save and Print stay disabled
    // until cmdManual_Click enables them.
    if (shared::atSite("QEL")) {
        cmdSlashing->setEnabled(false);
        cmdManual->setEnabled(true);
        cmdSave->setEnabled(false);
        cmdPrint34->setEnabled(false);
    } else if (!shared::atSite("ZURB")) {
        setGuardedButtons(false, true, true);
    }
    if (index == 0) {
        // Position 6 is the seventh entry, as positions count from 0. An id that is not in the
        // list gives -1 and so selects the second option.
        const int position = cmbPackageID[0]->findText(cmbPackageID[0]->currentText());
        (position == 6 ? optCataract[0] : optCataract[1])->setChecked(true);
        // Id 1 means no first case rate, and without a first the second list is closed.
        cmbpackage[1]->setEnabled(shared::leadingNumber(cmbPackageID[0]->currentText()) != 1);
    }
}

// Carries a pick from the name list to the three lists beside it, then applies the case rate and
// sets the commands by its slashing flag.
void frmMedComputationACR::cmbpackage_Click(int index) {
    const int position = cmbpackage[index]->currentIndex();
    // The lists have to move before the steps below, which read the id and the flag from the
    // boxes.
    for (QComboBox* box : {cmbPackageSlashing[index], cmbPackageID[index], txtTotalPackageAmount[index]})
        box->setCurrentIndex(position);
    if (index == 1) ShowPackageMask();
    caserates::applyChosenCaseRate(this, index, false);
    if (!shared::atSite("ZURB")) {
        // The flag is read from the first slot even when the second one was picked. Empty, "0" and
        // "False" in any case mean no slashing; any other text, such as "True" or "-1", means
        // slashing.
        const QString flag = cmbPackageSlashing[0]->currentText().trimmed();
        const bool slashing = !flag.isEmpty() && flag != QLatin1String("0") &&
                              flag.compare(QLatin1String("False"), Qt::CaseInsensitive) != 0;
        // Slashing is offered exactly when Print and Save are not. cmdSlashing_Click enables Print
        // again, and Save too except under form "2".
        cmdSlashing->setEnabled(slashing);
        cmdPrint34->setEnabled(!slashing);
        cmdSave->setEnabled(!slashing);
    }
    if (index == 0) {
        (cmbPackageID[0]->currentIndex() == 6 ? optCataract[0] : optCataract[1])->setChecked(true);
        cmbpackage[1]->setEnabled(shared::leadingNumber(cmbPackageID[0]->currentText()) != 1);
    }
}

// The masks follow the id in the first slot, whichever slot the caller is working on.
void frmMedComputationACR::ShowPackageMask() {
    window::placeMasks(geCompute, {txtHidePackage.begin(), txtHidePackage.end()},
                       cmbPackageID[0]->currentText() != QLatin1String("1"));
}

// Spreads target over the given rows in proportion to their bills; form as SpreadForm.
void frmMedComputationACR::spreadInto(const std::vector<int>& rows, double target, int form) {
    std::vector<double> bills;
    // Bills are collected in the order of rows, and the results come back in that order, so result
    // i belongs to rows[i], not to grid row i.
    for (int r : rows) bills.push_back(shared::leadingNumber(cell(r, 1)));
    const SpreadResult result = spreadProportionally(bills, target, static_cast<SpreadForm>(form));
    // Without a change the cells keep what they hold; nothing is set to zero.
    if (!result.changed) return;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        setCell(rows[i], 2, result.medicare[i]);
        // Column 4 gets the same amount as the share in column 2, put in the form of the grid.
        setCell(rows[i], 4, gridAmount(cellAmount(result.medicare[i])));
    }
}

// Reads the share of both case rates together and spreads it over the four categories of the bill.
void frmMedComputationACR::DistributeHospitalShare() {
    const db::Recordset rs = store::caseRateComputation(
        cmbPackageID[0]->currentText(), cmbPackageID[1]->currentText(), multiplier_[0], multiplier_[1]);
    // Stays all zero when the store has no row for the two packages, which makes the target 0 as
    // well.
    std::array<double, 4> kept{};
    double target = 0;
    if (!rs.isEmpty()) {
        const char* columns[] = {"MedRoomBoard", "MedDrugs", "MedOthers", "MedOR"};
        for (int i = 0; i < 4; ++i)
            kept[i] = cellAmount(gridAmount(rs[QString::fromLatin1(columns[i])].toDouble()));
        // The amount to spread is the MedRoomBoard figure alone; the other three columns serve
        // only the split by category below.
        target = kept[0];
    }
    spreadInto({1, 2, 3, 4}, target, static_cast<int>(SpreadForm::HospitalShare));
    if (shared::atSite("ZQ")) {
        // This site takes the procedure's own split by category, no row above its bill.
        std::vector<double> bills;
        for (int r = 1; r <= 4; ++r) bills.push_back(cellAmount(cell(r, 1)));
        const std::vector<double> placed = placeCategoryShares(bills, {kept.begin(), kept.end()});
        geCompute_ValueChanged();
        // placed counts from 0, so row 1 takes placed[0]. These amounts replace the proportional
        // shares in column 2.
        for (int r = 1; r <= 4; ++r) setCell(r, 2, shared::plainNumber(placed[r - 1]));
        geCompute_ValueChanged();
    }
}

// Row 1 takes no part: the allocated total of the claim is spread over rows 2 to 4 only.
// cmdManual_Click calls this after the allocation window has closed.
void frmMedComputationACR::DistributeAllocatedTotal() {
    spreadInto({2, 3, 4}, cellAmount(gridAmount(store::allocatedTotal(idNum_))),
               static_cast<int>(SpreadForm::AllocatedTotal));
    geCompute_ValueChanged();
}

void frmMedComputationACR::cmdLookPackage_Click(int index) {
    // An empty box reads as 0 and asks nothing; 44 opens the look-up at once, and 45 asks first.
    if (shared::leadingNumber(txtConsumed->text()) >= 45 &&
        ui::msgBox(QStringLiteral("Patient has already consumed 45 days allowable for DodaRuzude Claims, Do "
                                  "you want to proceed?"),
                   ui::Buttons::YesNo, QStringLiteral("MESSAGE")) == ui::Answer::No)
        return;
    (index == 0 ? firstIcdRvs_ : secondIcdRvs_) =
        window::lookUpCaseRate(this, index, QStringLiteral("INPATIENT"));
    afterModal();
}

void frmMedComputationACR::lblCaseRates_Click(int index) {
    window::showDescription(fraDescription, lblDescription, lblCaseRates[index]->text(), true);
}

void frmMedComputationACR::cmdHide_Click() {
    window::showDescription(fraDescription, lblDescription, {}, false);
}

void frmMedComputationACR::cmdRUV_Click() {
    // The picked value goes through setLabelRuv, so the fee beside it changes with it.
    const bool opened = window::pickRvs(
        lblRVS, [this](const QString& ruv) { setLabelRuv(ruv); }, profile_.rvsKeptOnCancel);
    // The caps are applied whether or not the pick window opened; only afterModal depends on that.
    ApplyRUVFeeCaps();
    if (opened) afterModal();
}

// Every change of the RUV label shows the fee of the new value.
void frmMedComputationACR::setLabelRuv(const QString& text) {
    // The same text again does nothing, so the fee is not looked up a second time.
    if (lblRUV->text() == text) return;
    // The label must hold the new text first, because lblRUV_Change reads it from there.
    lblRUV->setText(text);
    lblRUV_Change();
}

void frmMedComputationACR::lblRUV_Change() {
    const double ruv = shared::leadingNumber(lblRUV->text());
    // An empty, non-numeric or zero value shows no fee at all, whereas a value with no fee in the
    // store shows 0.00.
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

void frmMedComputationACR::lblRVS_DblClick() {
    // Removing the value also goes through setLabelRuv, so the amount label follows the emptied
    // one.
    window::askDeleteRuv(lblRVS, lblAmt, [this](const QString& ruv) { setLabelRuv(ruv); });
}

bool frmMedComputationACR::eventFilter(QObject* watched, QEvent* event) {
    // Labels have no click signal of their own, so the release of the button counts as the click.
    // The event is not consumed and goes on to the base class.
    if (event->type() == QEvent::MouseButtonRelease) {
        for (int i = 0; i < 2; ++i)
            if (watched == lblCaseRates[i]) lblCaseRates_Click(i);
    }
    // Returning true ends the event here, so the label does not handle the double click itself.
    if (event->type() == QEvent::MouseButtonDblClick && watched == lblRVS) {
        lblRVS_DblClick();
        return true;
    }
    // The member-type list changes only by a pick from its list.
    if (watched == cmbType && event->type() == QEvent::KeyPress) return true;
    return QDialog::eventFilter(watched, event);
}

}  // namespace computation
