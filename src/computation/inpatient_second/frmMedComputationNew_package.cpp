// The package of the claim: its list, the stored choice, the clerk's choice with the site rules,
// and the spread of its hospital share over the four categories.

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "SecondGenerationRules.h"
#include "computation/CaseRateLists.h"
#include "computation/ComputationRules.h"
#include "computation/PackageChoice.h"
#include "computation/WindowParts.h"
#include "frmMedComputationNew.h"
#include "platform/ui/EntryGrid.h"
#include "shared/AppContext.h"
#include "shared/ClaimLookups.h"
#include "shared/Format.h"
#include "shared/LeadingNumber.h"

namespace computation {

void frmMedComputationNew::LoadPackageLists() {
    caserates::fillLists({cmbpackage[0], cmbPackageSlashing[0], cmbPackageID[0], txtTotalPackageAmount[0]},
                         cmbzbenefit, store::PackageList::Legacy);
}

// The stored package shown in the lists, one the catalogue has since retired too: the claim keeps
// it. A package the catalogue no longer holds leaves them as they are.
void frmMedComputationNew::SelectPackage(const QString& packageId) {
    const auto p = store::legacyPackage(packageId);
    if (!p) return;
    caserates::showPackage({cmbpackage[0], cmbPackageSlashing[0], cmbPackageID[0], txtTotalPackageAmount[0]},
                           lblCaseRates[0], txtPF[0], cmbzbenefit, *p, 1);
    colourPackageKind();
}

void frmMedComputationNew::loadCaseRates() {
    second::openingChoices(optPTB[1], optCataract[1]);
    LoadPackageLists();
    SelectPackage(QString::number(shared::GetPackageID(labelNumber())));
    // No second package in this generation.
    for (QComboBox* box : {cmbPackageID[1], cmbPackageSlashing[1], txtTotalPackageAmount[1]})
        box->setEditText(QString());
    cmbPackageID[1]->setEditText(QStringLiteral("1"));
}

bool frmMedComputationNew::packageAllowsSlashing() const {
    return second::flagIsSet(cmbPackageSlashing[0]->currentText());
}

void frmMedComputationNew::colourPackageKind() {
    package::colourKind(lblCaseRate, lblZBenefits, cmbzbenefit->currentText());
}

void frmMedComputationNew::cmbpackage_Click(int index) {
    const window::MemoStep step(*this);
    if (index == 0) package::applyChoice(this, cmbpackage[0], [this] { ClearNonRoomShares(); });
}

// The package's hospital share spread by the bill of each category, never more than the bill;
// at ZQ its fixed amounts per category, where it gives them, take the place of the spread, each up to its category's
// bill, what a category cannot take going to the others with bill left. A missing package or a
// bill of 0 leaves the grid as it was. Picked after a slashing, each share is held to what the
// slashing left eligible, as a slashing after the pick holds it.
void frmMedComputationNew::DistributeHospitalShare() {
    const auto amounts = store::packageAmounts(cmbPackageID[0]->currentText());
    if (amounts) {
        spreadInto({1, 2, 3, 4}, cellAmount(gridAmount(amounts->hospitalShare)),
                   static_cast<int>(SpreadForm::HospitalShare));
        // The package's spread is the clerk's choice: a later slashing keeps it.
        markChosen({1, 2, 3, 4});
    }
    // The patient carries what the package leaves of each bill.
    window::patientShareFollows(geCompute, {1, 2, 3, 4});
    if (const auto ceilings = shareCeilings(); ceilings && amounts)
        window::holdSharesToEligible(geCompute, 4, ceilings);
    geCompute_ValueChanged();
    if (!package::laysOwnSplit(amounts)) return;
    std::vector<double> bills, fixed;
    for (int r = 1; r <= 4; ++r) {
        bills.push_back(cellAmount(cell(r, 1)));
        fixed.push_back(amounts ? cellAmount(gridAmount(amounts->fixed[static_cast<std::size_t>(r - 1)]))
                                : 0.0);
    }
    const std::vector<double> placed = placeCategoryShares(bills, fixed);
    for (int r = 1; r <= 4; ++r) {
        setCell(r, 2, shared::plainNumber(placed[static_cast<std::size_t>(r - 1)]));
        setCell(r, 4, shared::plainNumber(placed[static_cast<std::size_t>(r - 1)]));
    }
    // The package's own amounts are the share chosen.
    if (amounts) markChosen({1, 2, 3, 4});
    window::patientShareFollows(geCompute, {1, 2, 3, 4});
    if (const auto ceilings = shareCeilings(); ceilings && amounts)
        window::holdSharesToEligible(geCompute, 4, ceilings);
    geCompute_ValueChanged();
}

// The commands as the package and the site leave them once the claim is loaded.
void frmMedComputationNew::loadCommandStates() {
    package::showOpenedPackage(this, idNum_);
    if (shared::atSite("QEL")) {
        LoadClaimAmounts(idNum_);
        window::holdShares(*this, packageAllowsSlashing() && shared::app().settings.isAllowSlashing
                                      ? window::SharesWait::Slashing
                                      : window::SharesWait::ManualAllocation);
    }
}

}  // namespace computation
