/*
 * Builds a modal search-and-pick window whose rows come from a function the caller supplies. Text
 * typed in the box goes trimmed to that function, and the grid is refilled from its answer.
 * Accepting stores the first cell of the current row in picked_, which pick then returns. The
 * query must therefore put the value to be returned in its first column.
 */
#include "PickListDialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/ui/Dialogs.h"

namespace hospital {

PickListDialog::PickListDialog(const QString& objectName, const QString& caption, const QStringList& headers,
                               Search search, QWidget* parent)
    : QDialog(parent), search_(std::move(search)) {
    setObjectName(objectName);
    setWindowTitle(caption);
    resize(560, 380);
    auto* layout = new QVBoxLayout(this);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("&Search:"), this));
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    searchRow->addWidget(txtSearch);
    layout->addLayout(searchRow);
    grdList = new QTableWidget(this);
    grdList->setObjectName(QStringLiteral("grdList"));
    grdList->setColumnCount(static_cast<int>(headers.size()));
    grdList->setHorizontalHeaderLabels(headers);
    grdList->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdList->setSelectionMode(QAbstractItemView::SingleSelection);
    grdList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdList->verticalHeader()->hide();
    grdList->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(grdList);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    // Connected after the widgets exist, since refresh uses both the box and the grid.
    connect(txtSearch, &QLineEdit::textChanged, this, [this] { refresh(); });
    connect(cmdOK, &QPushButton::clicked, this, &PickListDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(grdList, &QTableWidget::cellDoubleClicked, this, [this] { accept(); });
}

void PickListDialog::setSearchText(const QString& text) {
    txtSearch->setText(text);
    // setText signals only a real change, so opening with empty text would list nothing without
    // this direct call.
    refresh();
}

void PickListDialog::refresh() {
    const db::Recordset rs = search_(txtSearch->text().trimmed());
    grdList->setRowCount(rs.recordCount());
    // Stops at the smaller of the two column counts, so extra query columns are not shown and
    // missing ones leave cells unset.
    for (int r = 0; r < rs.recordCount(); ++r)
        for (int c = 0; c < grdList->columnCount() && c < rs.columnCount(); ++c)
            grdList->setItem(r, c, new QTableWidgetItem(rs.at(r, c).toText()));
    // Selecting the first row lets Enter pick the top match straight after typing.
    if (rs.recordCount() > 0) grdList->setCurrentCell(0, 0);
    grdList->resizeColumnsToContents();
}

void PickListDialog::accept() {
    const int row = grdList->currentRow();
    // With no current row, or no item in its first cell, the dialog still closes as accepted but
    // the pick is empty.
    picked_ = row >= 0 && grdList->item(row, 0) ? grdList->item(row, 0)->text() : QString();
    QDialog::accept();
}

QString PickListDialog::pick(const QString& searchText) {
    // Clears the previous pick, so that reusing the dialog cannot hand back an old value.
    picked_.clear();
    setSearchText(searchText);
    if (ui::showModal(*this) != QDialog::Accepted) return {};
    return picked_;
}

}  // namespace hospital
