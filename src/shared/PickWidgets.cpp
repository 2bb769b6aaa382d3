/*
 * Fills and reads list grids, turns typing into capitals and holds the wait pointer.
 * UpperCaseTyping works as an event filter on its box: it swallows a key press, inserts the
 * capital itself, or lets the event through.
 */
#include "PickWidgets.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QTimer>

namespace shared {

void bindGrid(QTableWidget& grid, const db::Recordset& rows) {
    const int columns = std::min(grid.columnCount(), rows.columnCount());
    grid.setRowCount(rows.recordCount());
    for (int r = 0; r < rows.recordCount(); ++r) {
        for (int c = 0; c < columns; ++c) {
            // The grid owns its items, and setItem deletes the one it replaces, so a refill needs
            // no clearing.
            auto* item = new QTableWidgetItem(rows.at(r, c).toText());
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            grid.setItem(r, c, item);
        }
    }
}

QString cellText(const QTableWidget& grid, int row, int column) {
    const QTableWidgetItem* item = grid.item(row, column);
    return item ? item->text() : QString();
}

// At 96 dots per inch, 300 twips give 300 * 96 / 1440 = 20 pixels.
int twipsToPixels(const QTableWidget& grid, int twips) { return qRound(twips * grid.logicalDpiX() / 1440.0); }

int topVisibleRow(const QTableWidget& grid) {
    // rowAt gives -1 when no row lies at the top edge; the answer is then row 0, or -1 for an
    // empty grid.
    const int row = grid.rowAt(0);
    return row >= 0 ? row : (grid.rowCount() > 0 ? 0 : -1);
}

UpperCaseTyping::UpperCaseTyping(QLineEdit& box, QString dropped)
    : QObject(&box), box_(box), dropped_(std::move(dropped)) {
    box.installEventFilter(this);
}

bool UpperCaseTyping::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &box_) return false;
    if (event->type() == QEvent::FocusIn) {
        // After the click that gave the focus has placed the cursor.
        QTimer::singleShot(0, &box_, [box = &box_] { box->selectAll(); });
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    if (text.isEmpty() || !text.at(0).isPrint() ||
        (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    // The character is compared as typed, before it is capitalised, so a dropped letter must be
    // given in each case.
    if (!dropped_.isEmpty() && dropped_.contains(text.at(0))) return true;
    const QString upper = text.toUpper();
    if (upper == text) return false;
    box_.insert(upper);
    return true;
}

// Qt stacks override cursors, so scopes may nest.
WaitCursor::WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
WaitCursor::~WaitCursor() { QApplication::restoreOverrideCursor(); }

}  // namespace shared
