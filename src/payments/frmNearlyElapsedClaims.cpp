/*
 * Shows the claims of one member type that the store reports as nearly elapsed, and starts work on
 * the current one. Each showing refills the type box and loads the grid, and picking another type
 * loads it again. The id number of the grid's current claim is what data entry and the Parts 3 and
 * 4 print act on.
 */
#include "frmNearlyElapsedClaims.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "ClaimAttentionGrid.h"
#include "FollowupOpenings.h"
#include "followup_store.h"
#include "platform/db/DbError.h"
#include "platform/hospital/MemberTypeTable.h"
#include "platform/ui/Dialogs.h"
#include "reportviewer/frmView.h"
#include "shared/AdmissionLookups.h"
#include "shared/AppContext.h"
#include "shared/ErrorBox.h"
#include "shared/HospitalComponents.h"

namespace payments::followup {

frmNearlyElapsedClaims::frmNearlyElapsedClaims(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmNearlyElapsedClaims"));
    buildUi();
}

// Callers take the window from the application state and do not build it, so whatever must be
// fresh at each opening belongs in showEvent, not in the constructor.
frmNearlyElapsedClaims& frmNearlyElapsedClaims::instance() {
    return shared::app().state.instances.get<frmNearlyElapsedClaims>();
}

void frmNearlyElapsedClaims::buildUi() {
    setWindowTitle(QStringLiteral("Nearly Elapsed Patient"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(700, 420);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Search by Medicare Type"), this));
    cmbType = new QComboBox(this);
    cmbType->setObjectName(QStringLiteral("cmbType"));
    top->addWidget(cmbType, 1);
    const auto button = [this](const char* name, QStyle::StandardPixmap picture, const QString& tip) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setIcon(style()->standardIcon(picture));
        b->setIconSize(QSize(24, 24));
        b->setToolTip(tip);
        return b;
    };
    cmdPrint = button("cmdPrint", QStyle::SP_FileDialogDetailedView, QStringLiteral("Print"));
    cmdTransmittal =
        button("cmdTransmittal", QStyle::SP_FileDialogListView, QStringLiteral("Transmittal Report"));
    cmdPart34 = button("cmdPart34", QStyle::SP_FileIcon, QStringLiteral("Print Part 3 and 4"));
    cmdDataEntry = button("cmdDataEntry", QStyle::SP_FileDialogContentsView, QStringLiteral("Data Entry"));
    cmdExit = button("cmdExit", QStyle::SP_DialogCloseButton, QStringLiteral("Exit"));
    for (QToolButton* b : {cmdPrint, cmdTransmittal, cmdPart34, cmdDataEntry, cmdExit}) top->addWidget(b);
    layout->addLayout(top);
    grdClaims = new ClaimAttentionGrid(this);
    layout->addWidget(grdClaims, 1);

    // Refilling the box changes its index too: clear() and the first addItem would each send a
    // query if opening_ did not hold them back.
    connect(cmbType, &QComboBox::currentIndexChanged, this, [this] {
        if (!opening_) LoadGrid();
    });
    connect(cmdPrint, &QToolButton::clicked, this, &frmNearlyElapsedClaims::cmdPrint_Click);
    connect(cmdTransmittal, &QToolButton::clicked, this, &frmNearlyElapsedClaims::cmdTransmittal_Click);
    connect(cmdPart34, &QToolButton::clicked, this, &frmNearlyElapsedClaims::cmdPart34_Click);
    connect(cmdDataEntry, &QToolButton::clicked, this, &frmNearlyElapsedClaims::cmdDataEntry_Click);
    connect(cmdExit, &QToolButton::clicked, this, &QDialog::reject);
}

void frmNearlyElapsedClaims::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    opening_ = true;
    cmbType->clear();
    const hospital::MemberTypeList& types = shared::MemberTypeTable().Types();
    // The type list counts from 1 and the box from 0. Keep the order, because LoadGrid works the
    // type code out from the position.
    for (int k = 1; k <= types.Count(); ++k) cmbType->addItem(types.Item(k).TypeName);
    cmbType->setCurrentIndex(cmbType->count() > 0 ? 0 : -1);
    opening_ = false;
    // The signal was held back during the fill, so the first load is asked for here.
    LoadGrid();
}

void frmNearlyElapsedClaims::LoadGrid() {
    const int index = cmbType->currentIndex();
    // The code is the position, not the name: the third type has index 2 and goes out as "3". An
    // empty box has index -1 and sends an empty type.
    const QString type = index < 0 ? QString() : QString::number(index + 1);
    try {
        grdClaims->showClaims(store::nearlyElapsedClaims(type));
    } catch (const db::DbError& e) {
        shared::showDbError(e);
    }
}

void frmNearlyElapsedClaims::cmdDataEntry_Click() {
    const QString idNum = grdClaims->currentIdNum();
    if (!idNum.isEmpty()) openDirectFiling(idNum);
}

void frmNearlyElapsedClaims::cmdPart34_Click() {
    const QString idNum = grdClaims->currentIdNum();
    if (idNum.isEmpty()) return;
    try {
        // Preparation comes first: if it throws, the viewer has not been touched and does not
        // open.
        const QString user = store::prepareFirstPartsPrint(idNum);
        auto& view = reportviewer::frmView::instance();
        view.setPatientName(shared::GetPatientFullName(idNum));
        // The viewer is shared with other prints, so the totals are blanked outright instead of
        // being left at what an earlier one set.
        view.setTotalDeduction(QString());
        view.setTotalPF(QString());
        view.setUserID(user);
        view.setIdNum(idNum);
        view.setWhatReport(2);
        ui::showModal(view);
    } catch (const db::DbError& e) {
        shared::showDbError(e);
    }
}

void frmNearlyElapsedClaims::cmdTransmittal_Click() { openTransmittalReport(); }

void frmNearlyElapsedClaims::cmdPrint_Click() {
    auto& view = reportviewer::frmView::instance();
    view.setWhatReport(62);
    ui::showModal(view);
}

}  // namespace payments::followup
