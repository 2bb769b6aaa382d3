// The out-patient case rates: the package lists, the stored packages, the choice through the
// look-up or the lists, the hospital share and its spread over the three charge rows, the mask
// over the insurer cells and the description panel.

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "CaseRateLists.h"
#include "ComputationOpenings.h"
#include "ComputationRules.h"
#include "WindowParts.h"
#include "computation_store.h"
#include "frmLookUp.h"
#include "frmMedComputationOPACR.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryGrid.h"
#include "shared/AdmissionLookups.h"
#include "shared/AppContext.h"
#include "shared/BillingLookups.h"
#include "shared/ClaimLookups.h"
#include "shared/Format.h"
#include "shared/LeadingNumber.h"
#include "shared/MemberLookups.h"

namespace computation {

namespace {
const QString kCellMask = QStringLiteral("########0.00");
bool isFlagOn(const QString& text) {
    // "True" in whatever case or a plain "1" counts as on. Every other text is off, an empty one
    // and "-1" included.
    const QString t = text.trimmed();
    return t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || t == QLatin1String("1");
}
}  // namespace

void frmMedComputationOPACR::LoadFirstCaseRateList() {
    // cmbPackage_Click reads cmbzbenefit as the first list's rows followed by the second's, so the
    // order in which the two lists are loaded matters.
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
    // When no package could be shown, the totals below are left as they stand.
    if (!caserates::showStoredPackage(
            slot, packageId,
            {cmbPackage[slot], cmbPackageSlashing[slot], cmbPackageID[slot], txtTotalPackageAmount[slot]},
            lblCaseRates[slot], txtPF[slot]->lineEdit(), cmbzbenefit, multiplier_[slot]))
        return;
    caserates::showPackageTotals(slot, txtTotalPackageAmount,
                                 {txtPF[0]->currentText(), txtPF[1]->currentText()}, lblPackageAmount, lblPF);
}

bool frmMedComputationOPACR::admittedAfterBenefits() const {
    return caserates::admittedAfterBenefits(idNum_);
}

// Gets one slot's share by asking for both case rates with the other slot neutralised: package id
// "1", which stands for no package, and a multiplier of 1. The slot's id is read from its box, so
// the box must hold the new id before this is called.
double frmMedComputationOPACR::GetCaseRateHospitalShare(int index) {
    const bool first = index == 0;
    return caserates::hospitalShareOf(
        store::caseRateComputation(first ? cmbPackageID[0]->currentText() : QStringLiteral("1"),
                                   first ? QStringLiteral("1") : cmbPackageID[1]->currentText(),
                                   first ? multiplier_[0] : 1, first ? 1 : multiplier_[1]));
}

void frmMedComputationOPACR::ComputePackage(int index, const QString& packageId) {
    // The id box takes one more than the number passed in, so "12" puts 13 there. This comes first
    // because GetCaseRateHospitalShare on the next line reads the id back from the box.
    cmbPackageID[index]->setEditText(shared::plainNumber(shared::leadingNumber(packageId) + 1));
    txtTotalPackageAmount[index]->setEditText(shared::plainNumber(GetCaseRateHospitalShare(index)));
    // Both slots are summed from their boxes, so the total has to wait until this slot's new share
    // is written.
    lblPackageAmount->setText(
        shared::formatNumber(shared::leadingNumber(txtTotalPackageAmount[0]->currentText()) +
                                 shared::leadingNumber(txtTotalPackageAmount[1]->currentText()),
                             window::kAmountLabelMask));
    caserates::applyChosenCaseRate(this, index, true);
    if (shared::atSite("QEL")) {
        setGuardedButtons(false, false, false);
        // At ZURB neither branch runs, and the guarded buttons are not set here.
        cmdManual->setEnabled(true);
    } else if (!shared::atSite("ZURB")) {
        setGuardedButtons(false, true, true);
    }
    // A second case rate can be chosen only beside a first one; id 1 in the first slot locks the
    // second list.
    if (index == 0) cmbPackage[1]->setEnabled(shared::leadingNumber(cmbPackageID[0]->currentText()) != 1);
}

void frmMedComputationOPACR::cmbPackage_Click(int index) {
    // The slashing flags, ids and amounts are parallel lists, matched to the package by row alone.
    // Sorting or filtering one of them by itself would pair a package with another's id and
    // amount. A position of -1 clears the selection in each.
    const int position = cmbPackage[index]->currentIndex();
    for (QComboBox* box : {cmbPackageSlashing[index], cmbPackageID[index], txtTotalPackageAmount[index]})
        box->setCurrentIndex(position);
    // The second list's rows follow the first's in the benefits list. With 10 packages in the
    // first list, row 3 of the second reads row 13 here, while row 3 of the first reads row 3.
    cmbzbenefit->setCurrentIndex(position < 0 ? -1 : position + (index == 1 ? cmbPackage[0]->count() : 0));
    // Needs the id list already moved, since the mask goes by the first slot's current id.
    ShowPackageMask();
    caserates::applyChosenCaseRate(this, index, false);
    if (!shared::atSite("ZURB")) {
        // A package that allows slashing enables the first guarded button and disables the other
        // two; one that does not turns this round.
        const bool slashing = isFlagOn(cmbPackageSlashing[index]->currentText());
        setGuardedButtons(slashing, !slashing, !slashing);
    }
    // Cataract is recognised by position, the seventh row of the first list, so the order in which
    // that list is filled matters.
    if (index == 0) {
        (cmbPackageID[0]->currentIndex() == 6 ? optCataract[0] : optCataract[1])->setChecked(true);
        cmbPackage[1]->setEnabled(shared::leadingNumber(cmbPackageID[0]->currentText()) != 1);
    }
}

// Spreads a target over the three charge rows in proportion to their bills, into the insurer and
// eligible columns. With nothing billed the insurer cells keep their texts.
void frmMedComputationOPACR::spreadInto(double target, bool allocated) {
    std::vector<double> bills;
    for (int r = 1; r <= 3; ++r) bills.push_back(cellAmount(cell(r, 1)));
    // The result counts from 0 while the grid's charge rows count from 1, hence r - 1 below.
    const SpreadResult result = spreadProportionally(bills, target, SpreadForm::HospitalShare);
    for (int r = 1; r <= 3; ++r) {
        if (result.changed) setCell(r, 2, result.medicare[r - 1]);
        // Runs after the insurer cell is written, so the eligible cell copies the new text. With
        // no change, an allocated total still copies the insurer cell across, while a hospital
        // share leaves both columns alone.
        if (result.changed || allocated) setCell(r, 4, cell(r, 2));
    }
}

void frmMedComputationOPACR::DistributeHospitalShare() {
    double billed = 0;
    for (int r = 1; r <= 3; ++r) billed += cellAmount(cell(r, 1));
    // Without a bill there is nothing to spread over, so the grid stays as it is and the store is
    // not asked.
    if (billed == 0) return;
    const db::Recordset rs = store::caseRateComputation(
        cmbPackageID[0]->currentText(), cmbPackageID[1]->currentText(), multiplier_[0], multiplier_[1]);
    if (shared::atSite("ZQ") && !rs.isEmpty()) {
        // This site takes the procedure's own split of the case rates by category; the room and
        // board part, which has no row here, and what is above a row's bill go to the other rows.
        const auto amount = [&rs](const char* column) {
            // Passing the amount through its grid text puts it in the same form as the bills,
            // which are read from cells too.
            return cellAmount(gridAmount(rs[QString::fromLatin1(column)].toDouble()));
        };
        std::vector<double> bills;
        for (int r = 1; r <= 3; ++r) bills.push_back(cellAmount(cell(r, 1)));
        const std::vector<double> placed = placeCategoryShares(
            bills, {amount("MedDrugs"), amount("MedOthers"), amount("MedOR")}, amount("MedRoomBoard"));
        // Only the insurer column is written on this path, and the return below skips the
        // proportional spread.
        for (int r = 1; r <= 3; ++r) setCell(r, 2, shared::formatNumber(placed[r - 1], kCellMask));
        geCompute_ValueChanged();
        return;
    }
    // Elsewhere, and at ZQ when the store returns no row, this one column is the whole target for
    // the three rows. No row means a target of 0.
    const double share =
        rs.isEmpty() ? 0.0 : cellAmount(gridAmount(rs[QStringLiteral("MedRoomBoard")].toDouble()));
    spreadInto(share, false);
}

void frmMedComputationOPACR::DistributeAllocatedTotal() {
    // Passing true makes the eligible column follow the insurer cells even when nothing is billed.
    spreadInto(cellAmount(gridAmount(store::allocatedTotal(idNum_))), true);
}

void frmMedComputationOPACR::ZeroInsurerShare() {
    // The patient column takes the full bill in row 4 too, while the insurer and eligible cells
    // are zeroed in the three charge rows only.
    for (int r = 1; r <= 4; ++r) setCell(r, 3, cell(r, 1));
    for (int r = 1; r <= 3; ++r) {
        setCell(r, 2, QStringLiteral("0.00"));
        setCell(r, 4, QStringLiteral("0.00"));
    }
    geCompute_ValueChanged();
}

void frmMedComputationOPACR::LoadClaimAmounts(const QString& idNum) {
    const auto amounts = store::savedInsurerAmounts(idNum);
    // A claim with no saved amounts keeps what the grid shows.
    if (!amounts) return;
    for (int r = 1; r <= 3; ++r) {
        // Entry 0 of the saved amounts is passed over, as it has no row here. The eligible amounts
        // are asked for by a category number one above the row: row 1 asks for "2", row 3 for "4".
        setCell(r, 2, shared::formatNumber((*amounts)[r], kCellMask));
        setCell(r, 4, window::eligibleAmount(idNum_, QString::number(r + 1)));
    }
    // Comes last because the patient's share depends on the insurer cells just filled.
    window::patientShareFollows(geCompute, {1, 2, 3});
}

void frmMedComputationOPACR::ShowPackageMask() {
    // Only the first slot decides. An empty id also differs from "1" and so counts like a chosen
    // package.
    window::placeMasks(geCompute, {txtHidePackage.begin(), txtHidePackage.end()},
                       cmbPackageID[0]->currentText() != QLatin1String("1"));
}

void frmMedComputationOPACR::lblCaseRates_Click(int index) {
    window::showDescription(fraDescription, lblDescription, lblCaseRates[index]->text(), true);
}

void frmMedComputationOPACR::cmdHide_Click() {
    window::showDescription(fraDescription, lblDescription, {}, false);
}

// Asks before going on past the year's days; false when the clerk says No.
bool frmMedComputationOPACR::daysLimitPasses(bool atLimit, const QString& question) {
    return !atLimit || ui::msgBox(question, ui::Buttons::YesNo, QStringLiteral("MESSAGE")) == ui::Answer::Yes;
}

void frmMedComputationOPACR::cmdLookPackage_Click(int index) {
    const int limit = shared::IsHemodialysisPatient(idNum_) ? 90 : 45;
    // The question comes on reaching the limit, not only past it: 44 days pass silently and 45
    // ask, or 89 and 90 for a hemodialysis patient. A No leaves the stored codes untouched.
    if (!daysLimitPasses(
            shared::leadingNumber(txtConsumed->text()) >= limit,
            QStringLiteral("Patient has already consumed %1 days allowable for DodaRuzude Claims, Do you "
                           "want to proceed?")
                .arg(limit)))
        return;
    (index == 0 ? firstIcdRvs_ : secondIcdRvs_) =
        window::lookUpCaseRate(this, index, QStringLiteral("OUTPATIENT"));
    afterModal();
}

}  // namespace computation
