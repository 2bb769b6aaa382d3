/*
 * Shows claims one a row and gives back the admission number of the current one. The constructor
 * fixes the seven columns, and showClaims refills them, moving each result column one place right
 * to make room for the running number. currentIdNum therefore reads grid column 1, not 0.
 */
#include "ClaimAttentionGrid.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStringList>
#include <algorithm>

namespace payments::followup {

ClaimAttentionGrid::ClaimAttentionGrid(QWidget* parent) : QTableWidget(parent) {
    setObjectName(QStringLiteral("grdClaims"));
    setColumnCount(7);
    setHorizontalHeaderLabels({QStringLiteral("#"), QStringLiteral("Adm. #"), QStringLiteral("Patient Name"),
                               QStringLiteral("Member #"), QStringLiteral("Confinement Date"),
                               QStringLiteral("Claims"), QStringLiteral("Days")});
    // Widths in twips of the design, shown at 15 twips a pixel.
    const int twips[] = {275, 800, 2500, 1600, 2400, 1000};
    // The admission number's 800 twips become 800 / 15 + 8 = 61 pixels. The seventh column is
    // hidden and needs no width.
    for (int c = 0; c < 6; ++c) setColumnWidth(c, twips[c] / 15 + 8);
    setColumnHidden(6, true);
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    horizontalHeader()->setStretchLastSection(false);
}

void ClaimAttentionGrid::showClaims(const db::Recordset& rows) {
    clearContents();
    setRowCount(rows.recordCount());
    // Indexed by grid column, so result column 4, shown under "Claims" in grid column 5, is
    // aligned right.
    const Qt::Alignment align[] = {Qt::AlignLeft,    Qt::AlignLeft,  Qt::AlignLeft,   Qt::AlignHCenter,
                                   Qt::AlignHCenter, Qt::AlignRight, Qt::AlignHCenter};
    for (int r = 0; r < rows.recordCount(); ++r) {
        auto* number = new QTableWidgetItem(QString::number(r + 1));
        setItem(r, 0, number);
        // A result with fewer than six columns leaves the remaining cells without items.
        for (int c = 0; c < 6 && c < rows.columnCount(); ++c) {
            auto* cell = new QTableWidgetItem(rows.at(r, c).toText());
            cell->setTextAlignment(align[c + 1] | Qt::AlignVCenter);
            setItem(r, c + 1, cell);
        }
    }
    // A column widens for the longest text it holds (a long admission number, a long name), and
    // the grid asks for room to show every column.
    for (int c = 1; c < 6; ++c) setColumnWidth(c, std::max(columnWidth(c), sizeHintForColumn(c) + 8));
    // Set as a minimum so that the surrounding layout has to grant the width, but capped at 1300
    // pixels; beyond that the grid scrolls.
    setMinimumWidth(std::min(
        horizontalHeader()->length() + 2 * frameWidth() + verticalScrollBar()->sizeHint().width(), 1300));
    setEnabled(true);
    // Makes the first claim current, so currentIdNum has an answer before the user clicks
    // anything.
    if (rows.recordCount() > 0) setCurrentCell(0, 1);
}

QString ClaimAttentionGrid::currentIdNum() const {
    const int r = currentRow();
    const QTableWidgetItem* cell = r >= 0 ? item(r, 1) : nullptr;
    return cell ? cell->text().trimmed() : QString();
}

}  // namespace payments::followup
