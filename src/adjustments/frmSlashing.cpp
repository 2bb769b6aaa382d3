/*
 * Lets a user mark a claim's billed items as compensable or not. Opening lists the items; unless
 * the claim is only being viewed, activation then stores the listed rows as the user's own copy,
 * lists them again and opens the window for work. From then on a tag is written as soon as it is
 * made. itemsLoaded_ links these steps: it is set by the first kind of load and decides whether
 * rows can be tagged and whether activation stores or merely loads. Closing writes back before the
 * dialog ends.
 */
#include "frmSlashing.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "AdjustmentOpenings.h"
#include "ComputationOpener.h"
#include "ItemGrid.h"
#include "SlashingRules.h"
#include "SlashingWidgets.h"
#include "compensable_store.h"
#include "frmOverMedicationNew.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "shared/AppContext.h"
#include "shared/Format.h"

namespace adjustments {

namespace {
constexpr int kSlashingColumns = 13;
}  // namespace

frmSlashing::frmSlashing(QWidget* parent) : SlashingDialog(parent) { buildUi(); }

frmSlashing& frmSlashing::instance() { return shared::app().state.instances.get<frmSlashing>(); }

void frmSlashing::buildUi() {
    setObjectName(QStringLiteral("frmSlashing"));
    setWindowTitle(QStringLiteral("SLASHING OF ITEMS"));
    auto* main = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("SEARCH"), this));
    cmbSearch = makeSearchCombo();
    top->addWidget(cmbSearch);
    top->addStretch(1);
    fraActivate = makeActivateFrame(false);
    top->addWidget(fraActivate);
    main->addLayout(top);

    main->addWidget(makeItemListFrame(), 1);

    auto* totals = new QGridLayout;
    totals->setColumnStretch(0, 1);
    lblTOTAL = addTotal(totals, 0, 1, QStringLiteral("TOTAL OF NONCOMPENSABLE"), QStringLiteral("lblTOTAL"));
    lblTotal1 = addTotal(totals, 1, 1, QStringLiteral("TOTAL OF COMPENSABLE"), QStringLiteral("lblTotal1"));
    main->addLayout(totals);

    auto* buttons = makeProgressRow();
    cmdDx = addRowButton(buttons, QStringLiteral("IC&D"), QStringLiteral("cmdDx"));
    cmdDx->setToolTip(QStringLiteral("Click here to view Final Diagnosis"));
    cmdUpdate = addRowButton(buttons, QStringLiteral("Update Charges"), QStringLiteral("cmdUpdate"));
    cmdExit = addRowButton(buttons, QStringLiteral("Close"), QStringLiteral("cmdExit"));
    main->addLayout(buttons);
    main->addWidget(makeStatusBar());

    connectCommon();
    connectSearchUpdateClose(this);
    // Connected after the button is made, since connect needs the object itself.
    connect(cmdDx, &QPushButton::clicked, this, [this] { cmdDx_Click(); });
    resize(760, 600);
}

// A viewing opening goes straight to the list with Close enabled. Any other opening keeps Close
// disabled and the two other buttons hidden until cmdActivate_Click has stored the copy.
void frmSlashing::Form_Load() {
    awaitActivation();
    cmdExit->setEnabled(false);
    cmdDx->setVisible(false);
    cmdUpdate->setVisible(false);
    pb1->setVisible(true);
    // The window object is reused, so the flag of the last claim is dropped before the steps that
    // could fail on the way to the new list.
    itemsLoaded_ = false;
    startOpening();
    if (openingMode() == Opening::Viewing) {
        showLoadedItems();
        openForWork();
        cmdExit->setEnabled(true);
        return;
    }
    showLoadedItems();
    // A QProgressBar whose range is 0 to 0 shows a busy animation, so the maximum is kept at 1 or
    // more: 12 rows give 11, one row or none gives 1.
    pb1->setRange(0, std::max(1, grdCompensable->Rows() - 1));
    pb1->setValue(0);
}

bool frmSlashing::CheckCompensable() { return store::hasCopy(idNum_, workingUser()); }

void frmSlashing::FormatItemGrid() { grdCompensable->format(itemListWidths(kSlashingColumns)); }

void frmSlashing::LoadCompensableItems() {
    const db::Recordset items =
        store::itemList(QStringLiteral("Medicare..Medic_GetCompensable"), {idNum_, workingUser()});
    // Only this load sets the flag to true; reloading and searching leave it alone.
    itemsLoaded_ = !items.isEmpty();
    if (itemsLoaded_)
        grdCompensable->bind(items);
    else
        grdCompensable->clearUnbound();
}

void frmSlashing::ReloadCompensableItems() {
    grdCompensable->bind(
        store::itemList(QStringLiteral("Medicare..Medic_GetLoadCompensable"), {idNum_, workingUser()}));
}

// Whether the user has a stored copy is asked again on each call, because activation creates one
// while the window is open.
void frmSlashing::ShowTagPictures() { showTagPictures(CheckCompensable()); }

// The pictures and totals come after the load because they describe the rows just bound; an empty
// list gets no totals.
void frmSlashing::showLoadedItems() {
    FormatItemGrid();
    LoadCompensableItems();
    ShowTagPictures();
    if (itemsLoaded_) ComputeTotals();
}

void frmSlashing::showReloadedItems() {
    FormatItemGrid();
    ReloadCompensableItems();
    ShowTagPictures();
    ComputeTotals();
}

void frmSlashing::cmdActivate_Click() {
    // A copy of his own beside another user's posted slashing would be saved over it.
    if (reachOrRefuse(false) == SlashingReach::Nothing) return;
    // Nothing was listed at opening, so this press only tries the load again. If it finds items,
    // the next press goes on to store the copy.
    if (!itemsLoaded_) {
        FormatItemGrid();
        LoadCompensableItems();
        ShowTagPictures();
        return;
    }
    // The copy is made from the rows in the grid, so it must be filled first. On failure the
    // window stays locked as it was.
    if (!storeActivation(QStringLiteral("Medicare..Medic_InsertCompensable"),
                         itemRowsOf(*grdCompensable, employeeCode()), store::Rebuild::PerUser))
        return;
    showReloadedItems();
    openForWork();
    cmdExit->setEnabled(true);
    cmdDx->setVisible(true);
    cmdUpdate->setVisible(shared::app().settings.isAllowUpdateSlashingCharges);
}

bool frmSlashing::rowTaggable(int) const { return itemsLoaded_; }

bool frmSlashing::storeTag(int row, bool cut) {
    // A copy of his own made before another user posted is a draft no save reads: a tag of it
    // would be lost unseen.
    if (reachOrRefuse(false) == SlashingReach::Nothing) return false;
    // The row goes out as the grid holds it, with only the cut mark replaced by the new choice.
    store::ItemRow item = itemRowOf(*grdCompensable, row, employeeCode());
    item.cut = cut;
    return writeStep([&] { store::tagLineOfUser(idNum_, employeeCode(), item); });
}

// A search that finds nothing does not clear itemsLoaded_, so the list still counts as loaded for
// tagging and activation.
void frmSlashing::cmbSearch_Click() {
    grdCompensable->bind(searchedItems());
    ShowTagPictures();
    ComputeTotals();
}

// The supervisor's consent, the refusal check and the opening of the allowance window must each
// succeed in turn. The list is then read again whether or not allowances were stored, but the
// claim is rebuilt only if they were.
void frmSlashing::cmdUpdate_Click() {
    if (!supervisorAllows(QStringLiteral("Update Charges"))) return;
    if (updateChargesRefused(!viewingOnly_)) return;
    if (!openOverMedicationNew(workingUser(), idNum_)) return;
    showReloadedItems();
    // Allowances refused or left as they were leave the items as they are.
    if (!frmOverMedicationNew::instance().Stored()) return;
    writeStep([&] { store::rebuildAfterAllowances(idNum_, workingUser(), false); }, false);
}

void frmSlashing::cmdDx_Click() { openDiagnosisView(idNum_); }

void frmSlashing::cmdExit_Click() {
    // Done before accept(), which ends the modal dialog and lets the opening window carry on.
    writeBackOnClose();
    accept();
}

}  // namespace adjustments
