/*
 * Shows the returned claims in a grid, with a button to close the window. The layout is built once
 * in the constructor, while the rows are fetched in showEvent, so each opening asks the store
 * again.
 */
#include "frmRTHList.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "ClaimAttentionGrid.h"
#include "followup_store.h"
#include "platform/db/DbError.h"
#include "shared/AppContext.h"
#include "shared/ErrorBox.h"

namespace payments::followup {

frmRTHList::frmRTHList(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmRTHList"));
    buildUi();
}

frmRTHList& frmRTHList::instance() { return shared::app().state.instances.get<frmRTHList>(); }

void frmRTHList::buildUi() {
    setWindowTitle(QStringLiteral("Returned To Hospital"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(700, 380);
    auto* layout = new QVBoxLayout(this);
    grdClaims = new ClaimAttentionGrid(this);
    layout->addWidget(grdClaims, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdExit = new QPushButton(QStringLiteral("E&xit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    buttons->addWidget(cmdExit);
    layout->addLayout(buttons);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
}

void frmRTHList::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    try {
        // The store is read before the grid is touched. If the read fails, the error box appears,
        // showClaims is not called and the window stays open.
        grdClaims->showClaims(store::returnedClaims());
    } catch (const db::DbError& e) {
        shared::showDbError(e);
    }
}

}  // namespace payments::followup
