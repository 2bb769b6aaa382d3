/*
 * Sets up the case-rate variant of the shared entry window and handles the input that is
 * particular to it. The constructor hands EntryWindow its options and then builds the pages;
 * connectGenerationHandlers() ties the disposition, procedure and diagnosis widgets to their
 * handlers. Options and check boxes lock or unlock the text boxes that depend on them, while
 * eventFilter() sends both purchase totals through outsidePurchaseLeft(). Two flags,
 * toggledByMove_ and checkingPurchase_, keep one user action from being handled twice.
 */
#include "frmEntryACR.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTimer>

#include "entry/common/EntryRules.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryGrid.h"
#include "shared/AppContext.h"
#include "shared/Format.h"

namespace entry {

// Nine diagnosis columns, a first and a second package of the case-rate catalogue, the special
// considerations on the last tab, the case-rate window's own doctor tables.
frmEntryACR::frmEntryACR(QWidget* parent)
    : EntryWindow({.objectName = QStringLiteral("frmEntryACR"),
                   .diagnosisColumns = 9,
                   .packages = 2,
                   .caseRatePackagesOnly = true,
                   .lastTabCaption = QStringLiteral("&5. Special Consideration"),
                   .rvsCaption = QStringLiteral("RVS"),
                   .employerAddressLength = 100,
                   .medicalRecordsTakeAdmittingDiagnosis = true,
                   .outPatientDischargeTimeAtMoreSites = false,
                   .newClaimRanks = kCaseRateNewClaimRanks,
                   .listedRanks = kCaseRateListedRanks},
                  parent) {
    // Called here and not from the base constructor, where virtual calls would not yet reach this
    // class's overrides.
    buildUi();
}

frmEntryACR::~frmEntryACR() = default;

int frmEntryACR::showFor(const QString& idNum, QWidget* parent) {
    return showWindowFor<frmEntryACR>(idNum, parent);
}

void frmEntryACR::connectGenerationHandlers() {
    for (QRadioButton* o : optDisposition)
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            // Choosing another option toggles two buttons, one off and one on; acting on the
            // latter alone runs the handler once.
            if (on) optDisposition_Click();
        });
    for (int i = 0; i < 8; ++i)
        connect(chkProcedure[i], &QCheckBox::toggled, this, [this, i] { chkProcedure_Click(i); });
    // A click that moves onto a laterality cell toggles it through the move; a click on the cell
    // already current toggles it by itself.
    connect(geDx, &ui::EntryGrid::CellChanged, this, [this] {
        toggledByMove_ = true;
        // A move by keyboard has no click after it to reset the flag, so the timer does it once
        // control is back in the event loop; otherwise the next click on the current cell would be
        // ignored.
        QTimer::singleShot(0, this, [this] { toggledByMove_ = false; });
        geDx_CellChanged();
    });
    connect(geDx, &ui::EntryGrid::MouseClick, this, [this](int button, int, int col) {
        if (button == 1 && col >= 6 && !toggledByMove_) geDx_CellChanged();
        toggledByMove_ = false;
    });
}

bool frmEntryACR::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    // box is tested first because the cast gives null for other objects, and null would equal
    // txtTotalDrugs while that box is not yet built.
    const bool purchase = box && (box == txtTotalDrugs || box == txtTotalLab);
    if (purchase && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Returning true swallows the Enter key, so a refused entry goes no further.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !outsidePurchaseLeft(box)) return true;
    }
    if (purchase && event->type() == QEvent::FocusOut) {
        // Only a move within the window counts as leaving the box, not a message box over it.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) outsidePurchaseLeft(box);
    }
    return EntryWindow::eventFilter(watched, event);
}

void frmEntryACR::optDisposition_Click() {
    // Option 5 is "Transferred/Referred", the one disposition that needs the referral boxes; any
    // other locks and empties them.
    const bool referred = optDisposition[5]->isChecked();
    for (QLineEdit* box : {txtReferringHCI, txtReferringHCIAddress, txtReferralReason}) {
        box->setReadOnly(!referred);
        if (!referred) box->clear();
    }
}

void frmEntryACR::chkProcedure_Click(int index) {
    const bool on = chkProcedure[index]->isChecked();
    txtProcedures[index]->setReadOnly(!on);
    if (!on) txtProcedures[index]->clear();
}

bool frmEntryACR::outsidePurchaseLeft(QLineEdit* box) {
    // The message box takes the focus and can bring on a second check of the same box;
    // checkingPurchase_ lets that one pass, and the rollback resets it on return.
    if (loading_ || checkingPurchase_ || !isVisible() || isNumberText(box->text())) return true;
    const QScopedValueRollback<bool> busy(checkingPurchase_, true);
    ui::msgBox(QStringLiteral("Please enter numbers only."), ui::Buttons::Ok, {}, ui::Icon::Information);
    box->clear();
    box->setFocus();
    return false;
}

double frmEntryACR::eClaimsTotalClaim() const {
    // The professional fee is brought to two decimals before it is added, so that 1234.5 counts as
    // 1234.50.
    return leadingNumber(shared::formatNumber(leadingNumber(txtPF->text()), QStringLiteral("######0.00"))) +
           amountOf(geCharges->TextMatrix(6, 2));
}

bool frmEntryACR::readyToSave() {
    // Just this site requires a medical code and description; the first empty one gets the focus
    // and the save is refused.
    if (shared::app().settings.SiteCode != QLatin1String("ZQ")) return true;
    if (txtMedCode->text().isEmpty()) {
        txtMedCode->setFocus();
        return false;
    }
    if (txtMedDescription->text().isEmpty()) {
        txtMedDescription->setFocus();
        return false;
    }
    return true;
}

}  // namespace entry
