#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QTreeView>
#include <QWidget>

#include "support/Screenshot.h"
#include <gtest/gtest.h>

namespace testing_support {

// The smallest screen the clerks use, less the window's title bar.
constexpr int kScreenWidth = 1366;
constexpr int kScreenHeightBelowTitle = 768 - 30;

// Whether a window, as it opens, shows its grids whole on a 1366x768 screen: the window fits the
// screen, and every grid shown in it shows all its columns without scrolling sideways. Saves a
// picture of it under `name` (MEDICARE_SCREENSHOTS).
inline void expectGridsShownWhole(QWidget& window, const QString& name) {
    QApplication::processEvents();
    EXPECT_LE(window.width(), kScreenWidth) << name.toStdString();
    EXPECT_LE(window.height(), kScreenHeightBelowTitle) << name.toStdString();
    int grids = 0;
    for (QTableView* grid : window.findChildren<QTableView*>()) {
        if (!grid->isVisibleTo(&window)) continue;
        ++grids;
        EXPECT_LE(grid->horizontalHeader()->length(), grid->viewport()->width())
            << name.toStdString() << ": " << grid->objectName().toStdString();
    }
    EXPECT_GT(grids, 0) << name.toStdString();
    saveScreenshot(window, name);
}

// Whether a window shows all of itself on a 1366x768 screen: it fits the screen; every grid, list
// and tree shown in it shows all its columns without scrolling sideways, each column's caption and
// the texts it holds whole (none cut short). Saves a picture of it under `name`.
inline void expectShownWhole(QWidget& window, const QString& name) {
    QApplication::processEvents();
    const std::string shot = name.toStdString();
    EXPECT_LE(window.width(), kScreenWidth) << shot;
    EXPECT_LE(window.height(), kScreenHeightBelowTitle) << shot;
    for (QAbstractItemView* view : window.findChildren<QAbstractItemView*>()) {
        if (!view->isVisibleTo(&window) || !view->model()) continue;
        QHeaderView* header = nullptr;
        if (auto* table = qobject_cast<QTableView*>(view)) header = table->horizontalHeader();
        if (auto* tree = qobject_cast<QTreeView*>(view)) header = tree->header();
        if (!header) continue;
        const std::string grid = shot + ": " + view->objectName().toStdString();
        EXPECT_LE(header->length(), view->viewport()->width()) << grid;
        const QAbstractItemModel& model = *view->model();
        for (int c = 0; c < model.columnCount(); ++c) {
            if (header->isSectionHidden(c) || header->sectionSize(c) < 4) continue;
            const int room = header->sectionSize(c) - 6;
            if (!header->isHidden()) {
                const QString caption = model.headerData(c, Qt::Horizontal).toString().trimmed();
                EXPECT_LE(header->fontMetrics().horizontalAdvance(caption), room + 2)
                    << grid << " column " << c << " caption \"" << caption.toStdString() << '"';
            }
            for (int r = 0; r < model.rowCount(); ++r) {
                const QString text = model.data(model.index(r, c)).toString();
                EXPECT_LE(view->fontMetrics().horizontalAdvance(text), room)
                    << grid << " row " << r << " column " << c << " \"" << text.toStdString() << '"';
            }
        }
    }
    saveScreenshot(window, name);
}

}  // namespace testing_support
