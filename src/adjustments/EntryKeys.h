#pragma once

#include <functional>

class QFrame;
class QKeyEvent;
class QLineEdit;
class QObject;
class QString;
class QTableWidget;
class QWidget;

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

// The dialogs' grids are designed in twips and shown at 12 twips to the pixel.
inline int gridPx(int twips) { return twips / 12; }

}  // namespace adjustments
