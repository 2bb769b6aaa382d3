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
    connect(cmdDx, &QPushButton::clicked, this, [this] { cmdDx_Click(); });
    resize(760, 600);
}

void frmSlashing::Form_Load() {
    cmbSearch->setEnabled(false);
    cmbSearch->setCurrentIndex(-1);
    fraActivate->setVisible(true);
    cmdActivate->setVisible(true);
    cmdActivate->setEnabled(true);
    fraCompensable->setEnabled(false);
    cmdExit->setEnabled(false);
    cmdDx->setVisible(false);
    cmdUpdate->setVisible(false);
    pb1->setVisible(true);
    itemsLoaded_ = false;
    startOpening();
    if (CheckMedActual()) {
        if (postingUser_ == employeeCode()) {
            panel(3)->setText(QStringLiteral("Editing Mode..."));
        } else if (askViewOnly(postingUser_)) {
            enterViewingMode();
            showLoadedItems();
            pb1->setVisible(false);
            cmdActivate->setEnabled(false);
            cmdActivate->setVisible(false);
            cmdExit->setEnabled(true);
            fraCompensable->setEnabled(true);
            fraActivate->setVisible(false);
            cmbSearch->setEnabled(true);
            return;
        }
    }
    showLoadedItems();
    pb1->setRange(0, std::max(1, grdCompensable->Rows() - 1));
    pb1->setValue(0);
}

bool frmSlashing::CheckCompensable() { return store::hasCopy(idNum_, workingUser()); }

void frmSlashing::FormatItemGrid() { grdCompensable->format(itemListWidths(kSlashingColumns)); }

void frmSlashing::LoadCompensableItems() {
    const db::Recordset items =
        store::itemList(QStringLiteral("Medicare..Medic_GetCompensable"), {idNum_, workingUser()});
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

void frmSlashing::ShowTagPictures() {
    const bool copy = CheckCompensable();
    grdCompensable->setUpdatesEnabled(false);
    for (int r = 1; r < grdCompensable->Rows(); ++r)
        grdCompensable->setTagPicture(r, copy && cellNumber(grdCompensable->TextMatrix(r, colFlag)) != 0);
    grdCompensable->setUpdatesEnabled(true);
}

void frmSlashing::ComputeTotals() { showTotals(); }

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
    if (!itemsLoaded_) {
        FormatItemGrid();
        LoadCompensableItems();
        ShowTagPictures();
        return;
    }
    try {
        BusyCursor busy;
        writeUnchanged([&] {
            store::activate(idNum_, QStringLiteral("Medicare..Medic_InsertCompensable"),
                            itemRowsOf(*grdCompensable, employeeCode()), caseType_, medType_,
                            store::Rebuild::PerUser, employeeCode(), progressStep());
        });
    } catch (const db::DbError& e) {
        reportFailure(e);
        return;
    }
    showReloadedItems();
    fraActivate->setVisible(false);
    cmbSearch->setEnabled(true);
    fraCompensable->setEnabled(true);
    pb1->setVisible(false);
    cmdActivate->setEnabled(false);
    cmdActivate->setVisible(false);
    cmdExit->setEnabled(true);
    cmdDx->setVisible(true);
    cmdUpdate->setVisible(shared::app().settings.isAllowUpdateSlashingCharges);
}

void frmSlashing::grdCompensable_Tag() {
    if (refuseTagWhileViewing()) return;
    const int row = grdCompensable->Row();
    if (row < 1 || !itemsLoaded_ || refuseViewOnlyRow(row)) return;
    store::ItemRow item = itemRowOf(*grdCompensable, row, employeeCode());
    item.cut = grdCompensable->TextMatrix(row, colFlag) == QLatin1String("0");
    try {
        BusyCursor busy;
        writeUnchanged([&] { store::tagLineOfUser(idNum_, employeeCode(), item); });
    } catch (const db::DbError& e) {
        reportFailure(e);
        return;
    }
    grdCompensable->setTagPicture(row, item.cut);
    grdCompensable->setTextMatrix(row, colFlag, item.cut ? QStringLiteral("1") : QStringLiteral("0"));
    ComputeTotals();
    grdCompensable->setRow(row);
}

void frmSlashing::cmbSearch_Click() {
    grdCompensable->bind(
        store::itemList(QStringLiteral("Medicare..Medic_GetSearchCompensable"),
                        {idNum_, workingUser(), QString::number(cmbSearch->currentIndex() + 2)}));
    ShowTagPictures();
    ComputeTotals();
}

void frmSlashing::cmdUpdate_Click() {
    if (!supervisorAllows(QStringLiteral("Update Charges"))) return;
    if (!openOverMedicationNew(workingUser(), idNum_)) return;
    showReloadedItems();
    try {
        writeUnchanged([&] { store::rebuildForUser(idNum_, employeeCode()); });
    } catch (const db::DbError& e) {
        reportFailure(e);
    }
}

void frmSlashing::cmdDx_Click() { openDiagnosisView(idNum_); }

void frmSlashing::cmdExit_Click() {
    if (opener_) {
        if (viewingOnly_) {
            opener_->setSaveEnabled(false);
            opener_->setPrint34Enabled(false);
            opener_->setDistributeEnabled(false);
        } else {
            writeTotalRow(*opener_, patientType_ == QLatin1String("INPATIENT"));
            opener_->setRecomputeChecked(false);
        }
    }
    accept();
}

}  // namespace adjustments
