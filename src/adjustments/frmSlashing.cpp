#include "frmSlashing.h"

#include <QApplication>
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
#include "CompensableStore.h"
#include "ComputationOpener.h"
#include "ItemGrid.h"
#include "SlashingRules.h"
#include "SlashingWidgets.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "shared/AppContext.h"
#include "shared/Format.h"

namespace adjustments {

namespace {
constexpr int kColumns = 13;
QString employeeCode() { return shared::app().userSession().EmployeeCode(); }
struct BusyCursor {
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};
}  // namespace

frmSlashing::frmSlashing(QWidget* parent) : QDialog(parent) { buildUi(); }

frmSlashing& frmSlashing::instance() { return shared::app().state.instances.get<frmSlashing>(); }

void frmSlashing::buildUi() {
    setObjectName(QStringLiteral("frmSlashing"));
    setWindowTitle(QStringLiteral("SLASHING OF ITEMS"));
    auto* main = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("SEARCH"), this));
    cmbSearch = new QComboBox(this);
    cmbSearch->setObjectName(QStringLiteral("cmbSearch"));
    cmbSearch->addItems(
        {QStringLiteral("PHARMACY"), QStringLiteral("OTHERS"), QStringLiteral("OR"), QStringLiteral("ALL")});
    cmbSearch->setMinimumWidth(140);
    top->addWidget(cmbSearch);
    top->addStretch(1);
    fraActivate = new QGroupBox(this);
    fraActivate->setObjectName(QStringLiteral("fraActivate"));
    auto* activateRow = new QHBoxLayout(fraActivate);
    auto* hint = new QLabel(QStringLiteral("Click Activate to proceed"), fraActivate);
    QFont bold = hint->font();
    bold.setBold(true);
    hint->setFont(bold);
    activateRow->addWidget(hint);
    cmdActivate = new QPushButton(QStringLiteral("ACTIVATE"), fraActivate);
    cmdActivate->setObjectName(QStringLiteral("cmdActivate"));
    cmdActivate->setAutoDefault(false);
    cmdActivate->setMinimumWidth(110);
    activateRow->addWidget(cmdActivate);
    top->addWidget(fraActivate);
    main->addLayout(top);

    fraCompensable = new QGroupBox(this);
    fraCompensable->setObjectName(QStringLiteral("fraCompensable"));
    auto* listBox = new QVBoxLayout(fraCompensable);
    grdCompensable = new ItemGrid(fraCompensable);
    grdCompensable->setObjectName(QStringLiteral("grdCompensable"));
    grdCompensable->setMinimumSize(620, 320);
    listBox->addWidget(grdCompensable);
    listBox->addWidget(tagLegend(
        fraCompensable, QStringLiteral("Double Click the selected items to tag as Non-Compensable  Item"),
        imgCheck, imgCross));
    main->addWidget(fraCompensable, 1);

    auto* totals = new QGridLayout;
    totals->setColumnStretch(0, 1);
    totals->addWidget(new QLabel(QStringLiteral("TOTAL OF NONCOMPENSABLE"), this), 0, 1);
    lblTOTAL = totalLabel(this, QStringLiteral("lblTOTAL"));
    totals->addWidget(lblTOTAL, 0, 2);
    totals->addWidget(new QLabel(QStringLiteral("TOTAL OF COMPENSABLE"), this), 1, 1);
    lblTotal1 = totalLabel(this, QStringLiteral("lblTotal1"));
    totals->addWidget(lblTotal1, 1, 2);
    main->addLayout(totals);

    auto* buttons = new QHBoxLayout;
    pb1 = new QProgressBar(this);
    pb1->setObjectName(QStringLiteral("pb1"));
    buttons->addWidget(pb1, 1);
    buttons->addStretch(1);
    cmdDx = new QPushButton(QStringLiteral("IC&D"), this);
    cmdDx->setObjectName(QStringLiteral("cmdDx"));
    cmdDx->setToolTip(QStringLiteral("Click here to view Final Diagnosis"));
    cmdUpdate = new QPushButton(QStringLiteral("Update Charges"), this);
    cmdUpdate->setObjectName(QStringLiteral("cmdUpdate"));
    cmdExit = new QPushButton(QStringLiteral("Close"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    for (QPushButton* b : {cmdDx, cmdUpdate, cmdExit}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(110);
        buttons->addWidget(b);
    }
    main->addLayout(buttons);
    sbSlashing = slashingStatusBar(this);
    sbSlashing->setObjectName(QStringLiteral("sbSlashing"));
    main->addWidget(sbSlashing);

    connect(cmdActivate, &QPushButton::clicked, this, [this] { cmdActivate_Click(); });
    connect(grdCompensable, &ItemGrid::TagRequested, this, [this] { grdCompensable_Tag(); });
    connect(cmbSearch, &QComboBox::activated, this, [this](int) { cmbSearch_Click(); });
    connect(cmdUpdate, &QPushButton::clicked, this, [this] { cmdUpdate_Click(); });
    connect(cmdDx, &QPushButton::clicked, this, [this] { cmdDx_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    resize(760, 600);
}

QLabel* frmSlashing::panel(int index) const { return statusPanel(sbSlashing, index); }
QString frmSlashing::workingUser() const { return viewingOnly_ ? postingUser_ : employeeCode(); }

int frmSlashing::Show() {
    Form_Load();
    return ui::showModal(*this);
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
    lblTOTAL->setText(QStringLiteral("0.00"));
    lblTotal1->setText(QStringLiteral("0.00"));
    postingUser_.clear();
    itemsLoaded_ = false;

    panel(2)->setText(shared::app().userSession().Initial());
    viewingOnly_ = false;
    panel(3)->setText(QStringLiteral("Saving Mode..."));
    if (CheckMedActual()) {
        if (postingUser_ == employeeCode()) {
            panel(3)->setText(QStringLiteral("Editing Mode..."));
        } else if (askViewOnly(postingUser_)) {
            panel(3)->setText(QStringLiteral("Viewing Mode"));
            viewingOnly_ = true;
            FormatItemGrid();
            LoadCompensableItems();
            ShowTagPictures();
            if (itemsLoaded_) ComputeTotals();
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
    FormatItemGrid();
    LoadCompensableItems();
    ShowTagPictures();
    if (itemsLoaded_) ComputeTotals();
    pb1->setRange(0, std::max(1, grdCompensable->Rows() - 1));
    pb1->setValue(0);
}

bool frmSlashing::CheckCompensable() { return store::hasCopy(idNum_, workingUser()); }
bool frmSlashing::CheckMedActual() {
    const auto user = store::postingUser(idNum_);
    if (user) postingUser_ = *user;
    return user.has_value();
}

void frmSlashing::FormatItemGrid() { grdCompensable->format(itemListWidths(kColumns)); }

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

void frmSlashing::ComputeTotals() {
    const Totals t = itemTotals(*grdCompensable);
    lblTOTAL->setText(shared::formatNumber(t.nonCompensable, QStringLiteral("###,##0.00")));
    lblTotal1->setText(shared::formatNumber(t.compensable, QStringLiteral("###,##0.00")));
}

void frmSlashing::cmdActivate_Click() {
    if (!itemsLoaded_) {
        FormatItemGrid();
        LoadCompensableItems();
        ShowTagPictures();
        return;
    }
    try {
        BusyCursor busy;
        store::activate(idNum_, QStringLiteral("Medicare..Medic_InsertCompensable"),
                        itemRowsOf(*grdCompensable, employeeCode()), caseType_, medType_,
                        store::Rebuild::PerUser, employeeCode(),
                        [this](int n) { pb1->setValue(std::min(n, pb1->maximum())); });
    } catch (const db::DbError& e) {
        reportFailure(e);
        return;
    }
    FormatItemGrid();
    ReloadCompensableItems();
    ShowTagPictures();
    ComputeTotals();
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
    if (viewingOnly_) {
        ui::msgBox(QStringLiteral("You are not allowed to slash! This is a Viewing Only!"), ui::Buttons::Ok,
                   QStringLiteral("Slashing Message"));
        return;
    }
    const int row = grdCompensable->Row();
    if (row < 1 || !itemsLoaded_) return;
    if (isViewOnlyPosition(grdCompensable->TextMatrix(row, colPosition))) {
        ui::msgBox(QStringLiteral("This item is Viewing only!"));
        return;
    }
    store::ItemRow item = itemRowOf(*grdCompensable, row, employeeCode());
    item.cut = grdCompensable->TextMatrix(row, colFlag) == QLatin1String("0");
    try {
        BusyCursor busy;
        store::tagLineOfUser(idNum_, employeeCode(), item);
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
    FormatItemGrid();
    ReloadCompensableItems();
    ShowTagPictures();
    ComputeTotals();
    try {
        store::rebuildForUser(idNum_, employeeCode());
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
