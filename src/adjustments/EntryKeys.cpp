/*
 * Lets a read-only table be edited through one line edit laid over a cell. The table and its
 * hidden box are built together, with the caller's filter watching the box's events. Opening the
 * box copies the cell's text into it, and the key handler then turns keys into a commit, a move or
 * a cancel through the caller's callbacks. Text returns to the grid only when the caller writes it
 * there.
 */
#include "EntryKeys.h"

#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRect>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cstddef>

#include "frmOverMedicationRules.h"
#include "platform/db/Value.h"
#include "shared/Format.h"

namespace adjustments {

// Answers true for a key it has used up, so that the caller can keep it from the box. Left and
// Right therefore change cells and do not move the text cursor. Nothing is committed before a
// move, and only Escape hides the box here; the rest is up to the callbacks.
bool takeEntryKey(const QKeyEvent& key, const std::function<void()>& commit,
                  const std::function<void(int rowStep, int columnStep)>& moveBy, QLineEdit& entry) {
    switch (key.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            commit();
            return true;
        case Qt::Key_Up:
            moveBy(-1, 0);
            return true;
        case Qt::Key_Down:
            moveBy(1, 0);
            return true;
        case Qt::Key_Left:
            moveBy(0, -1);
            return true;
        case Qt::Key_Right:
            moveBy(0, 1);
            return true;
        case Qt::Key_Escape:
            entry.setVisible(false);
            // The box lies on the grid's viewport; the grid takes the keys again.
            for (QWidget* w = entry.parentWidget(); w; w = w->parentWidget())
                if (auto* grid = qobject_cast<QTableWidget*>(w)) {
                    grid->setFocus();
                    break;
                }
            return true;
        default:
            return false;
    }
}

// Qt parentage owns all three widgets: the frame belongs to `parent`, the grid to the frame and
// the box to the grid's viewport. Rows, columns and headers are left to the caller.
EntryGridFrame buildEntryGrid(QWidget* parent, const QString& gridName, QObject* keyFilter) {
    EntryGridFrame f;
    f.frame = new QFrame(parent);
    f.frame->setObjectName(QStringLiteral("fraMed"));
    auto* layout = new QVBoxLayout(f.frame);
    layout->setContentsMargins(0, 0, 0, 0);
    f.grid = new QTableWidget(f.frame);
    f.grid->setObjectName(gridName);
    f.grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    f.grid->setSelectionMode(QAbstractItemView::SingleSelection);
    f.grid->verticalHeader()->setVisible(false);
    f.grid->verticalHeader()->setDefaultSectionSize(20);
    f.grid->setWordWrap(false);
    f.grid->horizontalHeader()->setHighlightSections(false);
    layout->addWidget(f.grid);
    f.entry = new QLineEdit(f.grid->viewport());
    f.entry->setObjectName(QStringLiteral("txtEntry"));
    f.entry->setFrame(false);
    f.entry->setStyleSheet(QStringLiteral("background: #ffffc0;"));
    f.entry->setVisible(false);
    f.entry->installEventFilter(keyFilter);
    return f;
}

// Columns and header items must exist before this call, as a missing header item is skipped.
// Widths of 0, 900 and 1200 hide column 0, centre the header of column 1 and left-align that of
// column 2.
void formatColumns(QTableWidget& grid, std::span<const int> widthsTwips) {
    for (int c = 0; c < static_cast<int>(widthsTwips.size()); ++c) {
        const int w = widthsTwips[static_cast<std::size_t>(c)];
        grid.setColumnHidden(c, w == 0);
        if (w > 0) grid.setColumnWidth(c, gridPx(w));
        if (QTableWidgetItem* h = grid.horizontalHeaderItem(c))
            h->setTextAlignment((c <= 1 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    }
}

QString cellText(const QTableWidget& grid, int row, int column) {
    const QTableWidgetItem* item = grid.item(row, column);
    return item ? item->text() : QString();
}

// The alignment applies only when the cell has no item yet; an existing item keeps its own. The
// grid takes ownership of a new item.
void setCellText(QTableWidget& grid, int row, int column, const QString& text,
                 Qt::Alignment newItemAlignment) {
    if (QTableWidgetItem* item = grid.item(row, column)) {
        item->setText(text);
        return;
    }
    auto* item = new QTableWidgetItem(text);
    if (newItemAlignment) item->setTextAlignment(newItemAlignment);
    grid.setItem(row, column, item);
}

// `amount` matters only for values held as numbers; others are shown as their text.
QString itemCellText(const db::Value& value, bool amount) {
    const bool number = value.isReal() || value.isInteger();
    if (number && amount) return fixed2(value.toDouble());
    return number ? shared::plainNumber(value.toDouble()) : value.toText();
}

void openEntryOver(QTableWidget& grid, QLineEdit& entry, int row, int column) {
    // The rectangle is in viewport coordinates, which suit the box as a child of the viewport. The
    // inset turns a cell of 80 by 20 pixels into a box of 78 by 18.
    const QRect cell = grid.visualRect(grid.model()->index(row, column));
    entry.setGeometry(cell.adjusted(1, 1, -1, -1));
    entry.setText(cellText(grid, row, column));
    entry.setVisible(true);
    entry.selectAll();
    entry.setFocus();
}

// Column 0 cannot be entered, and `lastColumn` itself can. In a grid of 5 rows, a step down from
// row 4 gives 5, so the answer is false and the current cell stays. With no current cell both
// indexes are -1, and a single step is refused too.
bool stepCell(QTableWidget& grid, int rowStep, int columnStep, int lastColumn) {
    const int row = grid.currentRow() + rowStep;
    const int column = grid.currentColumn() + columnStep;
    if (row < 0 || row >= grid.rowCount() || column < 1 || column > lastColumn) return false;
    grid.setCurrentCell(row, column);
    return true;
}

}  // namespace adjustments
