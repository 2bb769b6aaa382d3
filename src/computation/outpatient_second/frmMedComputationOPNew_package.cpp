// The registration's package: its list, the stored choice, the clerk's choice with the site rules,
// and the spread of its hospital share over the three categories.

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "computation/CaseRateLists.h"
#include "computation/ComputationRules.h"
#include "computation/PackageChoice.h"
#include "computation/WindowParts.h"
#include "computation/inpatient_second/SecondGenerationRules.h"
#include "frmMedComputationOPNew.h"
#include "platform/ui/EntryGrid.h"
#include "shared/AppContext.h"
#include "shared/ClaimLookups.h"
#include "shared/Format.h"

namespace computation {

void frmMedComputationOPNew::LoadPackageList() {
    caserates::fillLists({cmbPackage[0], cmbPackageSlashing[0], cmbPackageID[0], txtTotalPackageAmount[0]},
                         cmbzbenefit, store::PackageList::Legacy);
}

// The stored package shown in the lists, one the catalogue has since retired too: the claim keeps
// it. A package the catalogue no longer holds leaves them as they are.
void frmMedComputationOPNew::SelectPackage(const QString& packageId) {
    const auto p = store::legacyPackage(packageId);
    if (!p) return;
    const QSignalBlocker quiet(cmbPackage[0]);
    caserates::showPackage({cmbPackage[0], cmbPackageSlashing[0], cmbPackageID[0], txtTotalPackageAmount[0]},
                           lblCaseRates[0], txtPF[0]->lineEdit(), cmbzbenefit, *p, 1);
    colourPackageKind();
}

void frmMedComputationOPNew::loadCaseRates() {
    // Hosp Claim "Yes" and cataract "No" as designed; choosing them here runs no handler.
    for (QRadioButton* option : {optPTB[1], optCataract[1]}) {
        const QSignalBlocker quiet(option);
        option->setChecked(true);
    }
    LoadPackageList();
    colourPackageKind();
    SelectPackage(QString::number(shared::GetPackageID(claimNumber())));
    // No second package in this generation.
    for (QComboBox* box : {cmbPackageSlashing[1], txtTotalPackageAmount[1]}) box->setEditText(QString());
    cmbPackageID[1]->setEditText(QStringLiteral("1"));
}

bool frmMedComputationOPNew::packageAllowsSlashing() const {
    return second::flagIsSet(cmbPackageSlashing[0]->currentText());
}

void frmMedComputationOPNew::colourPackageKind() {
    package::colourKind(lblCaseRate, lblZBenefits, cmbzbenefit->currentText());
}

void frmMedComputationOPNew::cmbPackage_Click(int index) {
    const window::MemoStep step(*this);
    if (index == 0)
        package::applyChoice(
            this, cmbPackage[0], [this] { ZeroInsurerShare(); }, true);
}

// The package's hospital share spread by the bill of each category, never more than the bill. At
// ZQ the package's own amounts per category, where it gives them, take the place of the spread. Nothing billed leaves
// the grid as it was. Picked after a slashing, each share is held to what the slashing left
// eligible, as a slashing after the pick holds it.
void frmMedComputationOPNew::DistributeHospitalShare() {
    double billed = 0;
    for (int r = 1; r <= 3; ++r) billed += cellAmount(cell(r, 1));
    if (billed == 0) return;
    const auto amounts = store::packageAmounts(cmbPackageID[0]->currentText());
    if (amounts && package::laysOwnSplit(amounts)) {
        // Room and board goes with the drugs; no category above its bill, what one cannot take
        // going to the others with bill left.
        std::vector<double> bills;
        for (int r = 1; r <= 3; ++r) bills.push_back(cellAmount(cell(r, 1)));
        const std::vector<double> placed = placeCategoryShares(
            bills, {amounts->fixed[0] + amounts->fixed[1], amounts->fixed[2], amounts->fixed[3]});
        for (int r = 1; r <= 3; ++r)
            setCell(r, 2,
                    shared::formatNumber(placed[static_cast<std::size_t>(r - 1)],
                                         QStringLiteral("########0.00")));
    } else {
        spreadInto(amounts ? cellAmount(gridAmount(amounts->hospitalShare)) : 0.0, false);
    }
    // The package's spread is the clerk's choice: a later slashing keeps it.
    markChosen({1, 2, 3});
    // The patient carries what the package leaves of each bill.
    window::patientShareFollows(geCompute, {1, 2, 3});
    if (const auto ceilings = shareCeilings()) window::holdSharesToEligible(geCompute, 3, ceilings);
    geCompute_ValueChanged();
}

// The commands as the package and the site leave them once the registration is loaded.
void frmMedComputationOPNew::loadCommandStates() {
    if (!shared::app().settings.isAllowSlashing)
        window::holdShares(*this, window::nowWaiting(sharesState_, window::SharesWait::Nothing, false));
    package::showOpenedPackage(this, idNum_);
    if (shared::atSite("QEL")) {
        LoadClaimAmounts(idNum_);
        window::holdShares(*this, packageAllowsSlashing() && shared::app().settings.isAllowSlashing
                                      ? window::SharesWait::Slashing
                                      : window::SharesWait::ManualAllocation);
    }
}

}  // namespace computation
