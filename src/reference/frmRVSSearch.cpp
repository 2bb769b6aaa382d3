/*
 * Shows the scale entries that match a search text and keeps the code of the one picked. The
 * caller sets the text before Show, because Form_Load runs the query with it on the way in, and
 * reads RVS() afterwards. OK, a double click and Enter all end in cmdOK_Click, while Close and Esc
 * go through reject, which empties the result.
 */
#include "frmRVSSearch.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "WindowHelpers.h"
#include "picker_store.h"
#include "platform/ui/Dialogs.h"
#include "shared/AppContext.h"
#include "shared/PickWidgets.h"

namespace reference {

frmRVSSearch::frmRVSSearch(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmRVSSearch"));
    setWindowTitle(QStringLiteral("Search RVS"));
    flexMSH = new QTableWidget(0, 2, this);
    flexMSH->setObjectName(QStringLiteral("flexMSH"));
    flexMSH->setHorizontalHeaderLabels({QStringLiteral("RVS Description"), QString()});
    flexMSH->horizontalHeader()->setStretchLastSection(false);
    flexMSH->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // The hidden column holds the code that cmdOK_Click reads; the clerk sees only the
    // description.
    flexMSH->setColumnHidden(1, true);
    flexMSH->verticalHeader()->hide();
    flexMSH->setSelectionBehavior(QAbstractItemView::SelectRows);
    flexMSH->setSelectionMode(QAbstractItemView::SingleSelection);
    flexMSH->installEventFilter(this);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdOK->setAutoDefault(false);
    cmdClose->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(flexMSH, 1);
    layout->addLayout(buttons);
    resize(620, 380);
    connect(cmdOK, &QPushButton::clicked, this, &frmRVSSearch::cmdOK_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmRVSSearch::cmdClose_Click);
    connect(flexMSH, &QTableWidget::cellDoubleClicked, this, &frmRVSSearch::cmdOK_Click);
}

frmRVSSearch& frmRVSSearch::instance() { return shared::app().state.instances.get<frmRVSSearch>(); }

int frmRVSSearch::Show() {
    Form_Load();
    return ui::showModal(*this);
}

void frmRVSSearch::Form_Load() {
    fillGrid(*flexMSH, rvsSearch(searchString_), false);
    // The first match is made current so that OK or Enter can pick it straight away.
    if (flexMSH->rowCount() > 0) flexMSH->setCurrentCell(0, 0);
}

// Without a current row the dialog still closes as accepted, but with an empty code, so callers
// must test the code and not the dialog's result.
void frmRVSSearch::cmdOK_Click() {
    const int r = flexMSH->currentRow();
    rvs_ = r < 0 ? QString() : shared::cellText(*flexMSH, r, 1);
    accept();
}

void frmRVSSearch::cmdClose_Click() { reject(); }

// Esc and the close box pick nothing, as Close does.
void frmRVSSearch::reject() {
    // A code left from an earlier search would otherwise look like a new pick to the caller.
    rvs_.clear();
    QDialog::reject();
}

bool frmRVSSearch::eventFilter(QObject* watched, QEvent* event) {
    if (watched == flexMSH && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cmdOK_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace reference
