#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace ui {

// What a window's entries hold, as one text: every box, option, check box, list, picker and grid
// cell under `window`, except those inside `apart` (print options and the like, which store
// nothing). Two snapshots of one window differ exactly when an entry differs, so a window that
// keeps the snapshot of its last store knows whether anything is still unsaved.
QString entriesSnapshot(const QWidget& window, const QList<const QWidget*>& apart = {});

}  // namespace ui
