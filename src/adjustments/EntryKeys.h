#pragma once

#include <QString>
#include <Qt>
#include <functional>
#include <span>

class QFrame;
class QKeyEvent;
class QLineEdit;
class QObject;
class QTableWidget;
class QWidget;

namespace db {
class Value;
}

namespace adjustments {

// What a key typed in a dialog's cell entry box does: Enter commits what was typed, an arrow key
// moves one cell (rows, columns), Esc leaves the box without writing anything (the dialog, which
// Esc would close, never sees it). Answers whether the key was one of these.
bool takeEntryKey(const QKeyEvent& key, const std::function<void()>& commit,
                  const std::function<void(int rowStep, int columnStep)>& moveBy, QLineEdit& entry);

// The framed item grid of a dialog with its cell entry box: a read-only grid of single
// selection, and over its cells a box hidden until a cell is entered, whose keys `keyFilter` sees.
struct EntryGridFrame {
    QFrame* frame = nullptr;
    QTableWidget* grid = nullptr;
    QLineEdit* entry = nullptr;
};
EntryGridFrame buildEntryGrid(QWidget* parent, const QString& gridName, QObject* keyFilter);

// The columns an item entry dialog's list opens with, as its item procedure returns them; each
// dialog's own columns follow Amount.
struct ItemEntryCol {
    enum : int { Num = 0, Revenue = 1, Code = 2, Description = 3, Quantity = 4, Amount = 5 };
};

// The dialogs' grids are designed in twips and shown at 12 twips to the pixel.
inline int gridPx(int twips) { return twips / 12; }

// Column widths in twips (0 hides the column); the header captions left aligned but for the first
// two, which are centred.
void formatColumns(QTableWidget& grid, std::span<const int> widthsTwips);

// A cell's text, empty where the cell has no item.
QString cellText(const QTableWidget& grid, int row, int column);
// Writes a cell's text; an item made for it takes `newItemAlignment` when one is given.
void setCellText(QTableWidget& grid, int row, int column, const QString& text,
                 Qt::Alignment newItemAlignment = {});
// A field of an item list as its cell shows it: an amount as the dialogs write it ("549.60",
// never "549.6"), any other number plainly, text as it is.
QString itemCellText(const db::Value& value, bool amount);
// An arrow key's move: the grid's current cell moves by the steps while it stays within the item
// rows and between the first column after the row numbers and `lastColumn`; false, nothing moved,
// where it would leave them.
bool stepCell(QTableWidget& grid, int rowStep, int columnStep, int lastColumn);
// Puts the entry box over a cell, holding the cell's text all selected, and gives it the focus.
void openEntryOver(QTableWidget& grid, QLineEdit& entry, int row, int column);

}  // namespace adjustments
