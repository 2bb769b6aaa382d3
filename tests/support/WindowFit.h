#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QTableView>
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

}  // namespace testing_support
