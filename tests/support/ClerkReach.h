#pragma once

// A clerk's steps on a window that first check the clerk could take them: a row the list shows, a
// box or button that is enabled, a cell the grid lets him type into. A step the clerk could not
// take does nothing and answers why, so that a test never reaches a state only code could reach.
// Use as ASSERT_TRUE(clickShownCell(...)).

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include "platform/ui/EntryGrid.h"
#include <gtest/gtest.h>

namespace testing_support {

inline QString widgetName(const QWidget& w) {
    return w.objectName().isEmpty() ? QString::fromLatin1(w.metaObject()->className()) : w.objectName();
}

// Whether the clerk could reach the widget: enabled (with every parent) and not hidden by its window.
inline ::testing::AssertionResult reachable(const QWidget& w) {
    if (!w.isEnabled())
        return ::testing::AssertionFailure() << widgetName(w).toStdString() << " is not enabled";
    if (w.window() != &w && !w.isVisibleTo(w.window()))
        return ::testing::AssertionFailure() << widgetName(w).toStdString() << " is not shown";
    return ::testing::AssertionSuccess();
}

// A cell of a list clicked with the mouse, where the list shows its row and column.
inline ::testing::AssertionResult clickShownCell(QTableWidget& grid, int row, int column) {
    if (auto reach = reachable(grid); !reach) return reach;
    if (row < 0 || row >= grid.rowCount() || grid.isRowHidden(row))
        return ::testing::AssertionFailure() << widgetName(grid).toStdString() << " shows no row " << row;
    if (column < 0 || column >= grid.columnCount() || grid.isColumnHidden(column))
        return ::testing::AssertionFailure()
               << widgetName(grid).toStdString() << " shows no column " << column;
    const QModelIndex index = grid.model()->index(row, column);
    grid.scrollTo(index);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(index).center());
    if (grid.currentRow() != row || grid.currentColumn() != column)
        return ::testing::AssertionFailure() << "the click did not reach row " << row << ", column " << column
                                             << " of " << widgetName(grid).toStdString();
    return ::testing::AssertionSuccess();
}

// A button pressed, where it is enabled.
inline ::testing::AssertionResult pressEnabled(QAbstractButton& button) {
    if (auto reach = reachable(button); !reach) return reach;
    button.click();
    return ::testing::AssertionSuccess();
}

// A box typed over (its text selected, then typed; deleted for no text), where it is enabled and
// not read-only.
inline ::testing::AssertionResult typeIntoEnabledBox(QLineEdit& box, const QString& text) {
    if (auto reach = reachable(box); !reach) return reach;
    if (box.isReadOnly())
        return ::testing::AssertionFailure() << widgetName(box).toStdString() << " is read-only";
    QTest::keyClick(&box, Qt::Key_Home);
    QTest::keyClick(&box, Qt::Key_End, Qt::ShiftModifier);
    if (text.isEmpty())
        QTest::keyClick(&box, Qt::Key_Delete);
    else
        QTest::keyClicks(&box, text);
    return ::testing::AssertionSuccess();
}

// A grid's cell moved to, typed and left with Enter, where the grid lets the clerk type into it.
inline ::testing::AssertionResult typeIntoEditableCell(ui::EntryGrid& grid, int row, int col,
                                                       const QString& text) {
    if (auto reach = reachable(grid); !reach) return reach;
    if (!grid.isEditable(row, col) || grid.isRowHidden(row) || grid.isColumnHidden(col))
        return ::testing::AssertionFailure()
               << widgetName(grid).toStdString() << " takes no typing at row " << row << ", column " << col;
    grid.setRow(row);
    grid.setCol(col);
    if (text.isEmpty()) {
        QTest::keyClick(&grid, Qt::Key_Delete);
        return ::testing::AssertionSuccess();
    }
    const auto target = [&grid]() -> QWidget* {
        if (grid.isEditing()) return grid.findChild<QLineEdit*>(QStringLiteral("entryGridEditor"));
        return &grid;
    };
    for (const QChar ch : text) QTest::keyClicks(target(), QString(ch));
    QTest::keyClick(target(), Qt::Key_Return);
    QCoreApplication::sendPostedEvents();
    return ::testing::AssertionSuccess();
}

}  // namespace testing_support
