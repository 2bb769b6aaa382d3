#pragma once

// A clerk's steps on a window that first check the clerk could take them: a row the list shows, a
// box or button that is enabled, a cell the grid lets him type into. A step the clerk could not
// take does nothing and answers why, so that a test never reaches a state only code could reach.
// Use as ASSERT_TRUE(clickShownCell(...)).

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QListView>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <cstdlib>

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

// A cell of a list double-clicked with the mouse (clicked, then double-clicked, as the mouse does
// it), where the list shows its row and column.
inline ::testing::AssertionResult doubleClickShownCell(QTableWidget& grid, int row, int column) {
    if (auto click = clickShownCell(grid, row, column); !click) return click;
    const QModelIndex index = grid.model()->index(row, column);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(index).center());
    return ::testing::AssertionSuccess();
}

// A row of a tree list clicked with the mouse, where the list shows it.
inline ::testing::AssertionResult clickShownItem(QTreeWidget& tree, int row) {
    if (auto reach = reachable(tree); !reach) return reach;
    QTreeWidgetItem* item = row >= 0 && row < tree.topLevelItemCount() ? tree.topLevelItem(row) : nullptr;
    if (!item || item->isHidden())
        return ::testing::AssertionFailure() << widgetName(tree).toStdString() << " shows no row " << row;
    if (!(item->flags() & Qt::ItemIsEnabled))
        return ::testing::AssertionFailure() << "row " << row << " of " << widgetName(tree).toStdString()
                                             << " is not enabled";
    tree.scrollToItem(item);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(item).center());
    if (tree.currentItem() != item)
        return ::testing::AssertionFailure() << "the click did not reach row " << row << " of "
                                             << widgetName(tree).toStdString();
    return ::testing::AssertionSuccess();
}

// A table cell's box, open already or opened by a click and a double-click on the cell,
// double-clicked so that its whole text is selected; null where no box opens.
inline QLineEdit* openCellBox(QTableWidget& grid, int row, int col) {
    const QModelIndex index = grid.model()->index(row, col);
    auto* box = qobject_cast<QLineEdit*>(grid.indexWidget(index));
    if (!box) {
        const QPoint at(grid.visualRect(index).right() - 4, grid.visualRect(index).center().y());
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, at);
        box = qobject_cast<QLineEdit*>(grid.indexWidget(index));
    } else {
        QTest::mouseDClick(box, Qt::LeftButton, {}, QPoint(box->width() - 4, box->height() / 2));
    }
    return box;
}

// A table's cell typed over, then Enter, where the table shows it and lets the clerk type into it:
// its box, open already or opened by a click and a double-click on the cell, double-clicked so
// that its whole text is selected.
inline ::testing::AssertionResult typeIntoShownCell(QTableWidget& grid, int row, int col, const QString& text) {
    if (auto reach = reachable(grid); !reach) return reach;
    const QTableWidgetItem* item = row >= 0 && row < grid.rowCount() && col >= 0 && col < grid.columnCount()
                                       ? grid.item(row, col)
                                       : nullptr;
    if (!item || grid.isRowHidden(row) || grid.isColumnHidden(col) || !(item->flags() & Qt::ItemIsEnabled) ||
        !(item->flags() & Qt::ItemIsEditable))
        return ::testing::AssertionFailure()
               << widgetName(grid).toStdString() << " takes no typing at row " << row << ", column " << col;
    grid.scrollTo(grid.model()->index(row, col));
    QLineEdit* box = openCellBox(grid, row, col);
    if (!box)
        return ::testing::AssertionFailure() << "no box opened at row " << row << ", column " << col << " of "
                                             << widgetName(grid).toStdString();
    if (auto reach = reachable(*box); !reach) return reach;
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
    // The box commits and closes through a posted call.
    QCoreApplication::sendPostedEvents();
    return ::testing::AssertionSuccess();
}

// A box clicked into with the mouse, where it is enabled: the clerk's typing goes there next.
inline ::testing::AssertionResult clickIntoBox(QLineEdit& box) {
    if (auto reach = reachable(box); !reach) return reach;
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(box.width() - 4, box.height() / 2));
    if (!box.hasFocus())
        return ::testing::AssertionFailure() << "the click did not reach " << widgetName(box).toStdString();
    return ::testing::AssertionSuccess();
}

// A day picked in a date picker as the clerk steps it (the year, the month and the day each
// stepped with the arrow keys), where the picker is enabled and takes the day.
inline ::testing::AssertionResult pickDayInEnabledPicker(QDateEdit& picker, const QDate& day) {
    if (auto reach = reachable(picker); !reach) return reach;
    if (picker.isReadOnly())
        return ::testing::AssertionFailure() << widgetName(picker).toStdString() << " is read-only";
    const auto step = [&picker](QDateTimeEdit::Section section, int by) {
        picker.setCurrentSection(section);
        for (int k = 0; k < std::abs(by); ++k) QTest::keyClick(&picker, by > 0 ? Qt::Key_Up : Qt::Key_Down);
    };
    step(QDateTimeEdit::YearSection, day.year() - picker.date().year());
    step(QDateTimeEdit::MonthSection, day.month() - picker.date().month());
    step(QDateTimeEdit::DaySection, day.day() - picker.date().day());
    if (picker.date() != day)
        return ::testing::AssertionFailure() << widgetName(picker).toStdString() << " took "
                                             << picker.date().toString(Qt::ISODate).toStdString() << ", not "
                                             << day.toString(Qt::ISODate).toStdString();
    return ::testing::AssertionSuccess();
}

// An item of a list box picked as the clerk picks it with the arrow keys, where the box is enabled
// and its list shows the item enabled.
inline ::testing::AssertionResult pickShownItem(QComboBox& box, int index) {
    if (auto reach = reachable(box); !reach) return reach;
    const auto* list = qobject_cast<const QListView*>(box.view());
    if (index < 0 || index >= box.count() || (list && list->isRowHidden(index)))
        return ::testing::AssertionFailure() << widgetName(box).toStdString() << " shows no item " << index;
    if (!(box.model()->flags(box.model()->index(index, box.modelColumn(), box.rootModelIndex())) & Qt::ItemIsEnabled))
        return ::testing::AssertionFailure() << "item " << index << " of " << widgetName(box).toStdString()
                                             << " is not enabled";
    for (int k = std::abs(index - box.currentIndex()); k > 0 && box.currentIndex() != index; --k)
        QTest::keyClick(&box, index > box.currentIndex() ? Qt::Key_Down : Qt::Key_Up);
    if (box.currentIndex() != index)
        return ::testing::AssertionFailure() << "the keys did not reach item " << index << " of "
                                             << widgetName(box).toStdString();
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

// A box typed over where it is enabled and not read-only, then Enter.
inline ::testing::AssertionResult typeEnterIntoEnabledBox(QLineEdit& box, const QString& text) {
    if (auto typed = typeIntoEnabledBox(box, text); !typed) return typed;
    QTest::keyClick(&box, Qt::Key_Return);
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
