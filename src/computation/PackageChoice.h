#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QString>
#include <functional>
#include <optional>

#include "CaseRateLists.h"
#include "SaveWaits.h"
#include "computation_store.h"
#include "inpatient_second/SecondGenerationRules.h"
#include "shared/AppContext.h"

class QLabel;

// The one package of the computation windows before the case rates: its kind shown on two tags,
// and the clerk's choice with the sites' rules.
namespace computation::package {

// The tag of the package's kind in dark red, the other plain.
void colourKind(QLabel* caseRate, QLabel* zBenefit, const QString& zBenefitFlag);

// The clerk's pick in the package list: the parallel lists follow it, and for a claim admitted
// after the benefits date a package takes the case type away and spreads its share (at the site
// that allocates by hand, qelClear clears the shares instead); "no package" gives the case type
// back and the saved shares (with none saved, the rates' shares: nothing of the package's spread
// stays behind; taken off right after its pick, with nothing worked out since, the shares of
// before it). Then the commands by the package's slashing and the cataract choice;
// with cataractAlways the cataract option's handling runs even where the option was already chosen.
// The package's name is the description the manual allocation is given.
template <class W>
void applyChoice(W* w, QComboBox* list, const std::function<void()>& qelClear, bool cataractAlways = false) {
    const int position = list->currentIndex();
    w->lblCaseRates[0]->setText(list->currentText());
    for (QComboBox* box :
         {w->cmbPackageSlashing[0], w->cmbPackageID[0], w->txtTotalPackageAmount[0], w->cmbzbenefit})
        box->setCurrentIndex(position);
    if (shared::atSite("ZQ")) w->ShowPackageMask();
    colourKind(w->lblCaseRate, w->lblZBenefits, w->cmbzbenefit->currentText());
    // The shares that stood before the package now chosen was last changed, where nothing has
    // worked them out since.
    const auto pickedBack = w->caseRatesChosen();
    bool givenBack = false;
    w->choosingCaseRate(true);
    const auto chosen = qScopeGuard([w] { w->choosingCaseRate(false); });
    if (caserates::admittedAfterBenefits(w->IdNum())) {
        const bool qel = !caserates::packageSpreadsShare();
        if (caserates::holdsCaseRate(w->cmbPackageID[0]->currentText())) {
            w->rememberSharesBeforeSpread();
            w->fraCompute[0]->setEnabled(false);
            // Picked back with nothing worked out since the change, the package gives back what it
            // showed then (its cataract answer's shares, an allocation's spread), rather than
            // clearing them anew for an allocation the clerk already made.
            if (pickedBack) {
                w->giveBackShares(*pickedBack);
                givenBack = true;
            } else if (qel)
                qelClear();
            else
                w->DistributeHospitalShare();
        } else {
            if (qel && caserates::billedCF(w->IdNum())) qelClear();
            w->fraCompute[0]->setEnabled(true);
            // Taken off again with nothing worked out since the pick, the package leaves the shares
            // as they stood before it, a share the clerk typed included.
            if (pickedBack) {
                w->giveBackSharesWithoutCaseRate(*pickedBack);
                givenBack = true;
            } else
                w->LoadSharesWithoutPackage();
        }
        w->geCompute_ValueChanged();
    }
    const bool slashing = second::flagIsSet(w->cmbPackageSlashing[0]->currentText());
    // At the site that allocates by hand the package's share waits for the clerk's allocation, or
    // for the slashing the package asks where the hospital slashes (elsewhere none would come).
    if (shared::atSite("QEL"))
        window::holdShares(*w, slashing && shared::app().settings.isAllowSlashing
                                   ? window::SharesWait::Slashing
                                   : window::SharesWait::ManualAllocation);
    else if (!shared::atSite("ZURB"))
        window::holdShares(
            *w, window::nowWaiting(window::sharesStateOf(*w),
                                   slashing ? window::SharesWait::Slashing : window::SharesWait::Nothing, false));
    QRadioButton* cataract = w->cmbPackageID[0]->currentIndex() == 6 ? w->optCataract[0] : w->optCataract[1];
    const bool changes = !cataract->isChecked();
    if constexpr (requires { w->setCataractInCode(cataract); })
        w->setCataractInCode(cataract);
    else
        cataract->setChecked(true);
    if (cataractAlways && !changes) w->optCataract_Click();
    // The package taken back leaves the window as before it, what Save waited for included.
    if (givenBack) window::holdShares(*w, pickedBack->state);
    // What the change left is taken once its cataract answer worked its shares out: picked back
    // later, with nothing worked out between, the package finds the window as the change left it.
    if (caserates::admittedAfterBenefits(w->IdNum())) w->caseRateChangeMade();
}

// Whether the package's own amounts per category take the place of the spread of its share by the
// bill: at the site that lays a package's own split (ZQ), where the package gives such amounts. A
// package that gives none keeps the spread by the bill, as at every other site: laying its zeros
// would store 0.00 and ask the insurer nothing where the package gives a share, and where the
// hospital does not slash nothing would ever work the shares out. A package missing from the
// catalogue gives nothing either way.
inline bool laysOwnSplit(const std::optional<store::PackageAmounts>& amounts) {
    if (!shared::atSite("ZQ")) return false;
    if (!amounts) return true;
    for (const double amount : amounts->fixed)
        if (amount >= 0.005) return true;
    return false;
}

// The package a claim opens with at the site that lays a package's own split (ZQ): its mask shown.
// Without a package ("1") there is no share to spread: the claim keeps its shares. A claim saved
// under its package shows its saved shares (a slashing may have held them below the package's own
// amounts): the package's amounts are laid afresh only on a claim never computed, or when the
// clerk picks the package.
template <class W>
void showOpenedPackage(W* w, const QString& idNum) {
    if (!shared::atSite("ZQ") || !caserates::holdsCaseRate(w->cmbPackageID[0]->currentText())) return;
    w->ShowPackageMask();
    if (!store::computationExists(idNum)) w->DistributeHospitalShare();
}

}  // namespace computation::package
