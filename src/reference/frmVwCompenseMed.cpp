/*
 * Shows the compensable medicines in a read-only grid, with a search that jumps to the first row
 * matching the text. Show loads the grid anew each time through Form_Load, which leaves headers,
 * widths and row numbers to Grid_Initialization. The search only moves the current cell and hides
 * no rows; it runs on each change of the text as well as on the button.
 */
#include "frmVwCompenseMed.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "WindowHelpers.h"
#include "classification_store.h"
#include "platform/ui/Dialogs.h"
#include "shared/AppContext.h"
#include "shared/PickWidgets.h"

namespace reference {

frmVwCompenseMed::frmVwCompenseMed(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmVwCompenseMed"));
    setWindowTitle(QStringLiteral("View Compensable Medicine"));
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    new UpperCaseBox(*txtSearch);
    cmdSearch = new QPushButton(QStringLiteral("Search"), this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    grdCompenseMed = new QTableWidget(0, 5, this);
    grdCompenseMed->setObjectName(QStringLiteral("grdCompenseMed"));
    grdCompenseMed->verticalHeader()->hide();
    grdCompenseMed->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdCompenseMed->setSelectionBehavior(QAbstractItemView::SelectRows);
    cmdExit = new QPushButton(QStringLiteral("Exit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    for (QPushButton* b : {cmdSearch, cmdExit}) b->setAutoDefault(false);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Search:"), this));
    top->addWidget(txtSearch, 1);
    top->addWidget(cmdSearch);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(cmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grdCompenseMed, 1);
    layout->addLayout(bottom);
    resize(640, 460);
    connect(txtSearch, &QLineEdit::textChanged, this, &frmVwCompenseMed::cmdSearch_Click);
    connect(cmdSearch, &QPushButton::clicked, this, &frmVwCompenseMed::cmdSearch_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
}

frmVwCompenseMed& frmVwCompenseMed::instance() {
    return shared::app().state.instances.get<frmVwCompenseMed>();
}

int frmVwCompenseMed::Show() {
    Form_Load();
    return ui::showModal(*this);
}

void frmVwCompenseMed::Form_Load() {
    const db::Recordset rows = compensableMedicines();
    // Emptied first, because the fill is skipped when there are no rows and the previous list
    // would stay on view.
    grdCompenseMed->setRowCount(0);
    if (!rows.isEmpty()) {
        grdCompenseMed->setEnabled(true);
        fillGrid(*grdCompenseMed, rows, false);
    }
    // Has to follow the fill, since it numbers the rows it finds and writes over column 0.
    Grid_Initialization();
}

void frmVwCompenseMed::Grid_Initialization() {
    QTableWidget& g = *grdCompenseMed;
    g.setHorizontalHeaderLabels({QStringLiteral("#"), QStringLiteral("Item ID"),
                                 QStringLiteral(" Description"), QStringLiteral(" Med Type"),
                                 QStringLiteral(" Generic Name")});
    g.horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Widths are in twips, twenty to a point, so 3000 is 150 points. The loop below needs one
    // entry for each of the five columns.
    const int widths[] = {500, 800, 3000, 1000, 3000};
    for (int c = 0; c < 5; ++c) g.setColumnWidth(c, twips(*this, widths[c]));
    for (int r = 0; r < g.rowCount(); ++r) {
        // setItem takes ownership of the new cell and deletes the one it replaces.
        g.setItem(r, 0, new QTableWidgetItem(QString::number(r + 1)));
        if (QTableWidgetItem* type = g.item(r, 3)) type->setTextAlignment(Qt::AlignCenter);
    }
}

void frmVwCompenseMed::cmdSearch_Click() {
    const QString text = txtSearch->text();
    bool digits = false;
    text.toDouble(&digits);
    // Text that reads as a number is looked up among the item IDs, other text among the
    // descriptions: 125 goes to column 1, 125MG to column 2. Empty text is not a number, and as
    // every string starts with it, the first row is taken.
    const int column = digits ? 1 : 2;
    // The search begins at the top each time, so pressing the button again stays on the same
    // match. Without a match the current cell does not move.
    for (int r = 0; r < grdCompenseMed->rowCount(); ++r)
        if (shared::cellText(*grdCompenseMed, r, column).startsWith(text, Qt::CaseSensitive)) {
            grdCompenseMed->setCurrentCell(r, column);
            grdCompenseMed->scrollToItem(grdCompenseMed->item(r, column), QAbstractItemView::PositionAtTop);
            return;
        }
}

}  // namespace reference
