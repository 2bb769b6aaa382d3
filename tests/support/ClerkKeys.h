#pragma once

// Typing as the clerk does it, key by key, into a box or a grid cell of a window.

#include <QLineEdit>
#include <QString>
#include <QTest>

#include "platform/ui/EntryGrid.h"

namespace testing_support {

// A box typed over: its text selected, then typed, or deleted for no text. Home and Shift+End
// select it: Ctrl+A comes with the text "a", which a capitalising box would take as a letter typed.
inline void typeOver(QLineEdit& box, const QString& text) {
    QTest::keyClick(&box, Qt::Key_Home);
    QTest::keyClick(&box, Qt::Key_End, Qt::ShiftModifier);
    if (text.isEmpty())
        QTest::keyClick(&box, Qt::Key_Delete);
    else
        QTest::keyClicks(&box, text);
}

// A grid's cell moved into and typed, then Enter; or emptied with Delete.
inline void typeIntoCell(ui::EntryGrid& grid, int row, int col, const QString& text) {
    grid.setRow(row);
    grid.setCol(col);
    if (text.isEmpty()) {
        QTest::keyClick(&grid, Qt::Key_Delete);
        return;
    }
    const auto target = [&grid]() -> QWidget* {
        if (grid.isEditing()) return grid.findChild<QLineEdit*>(QStringLiteral("entryGridEditor"));
        return &grid;
    };
    for (const QChar ch : text) QTest::keyClicks(target(), QString(ch));
    QTest::keyClick(target(), Qt::Key_Return);
}

}  // namespace testing_support
