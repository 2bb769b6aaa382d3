#pragma once

#include <QObject>
#include <QString>

#include "platform/db/Recordset.h"

class QLineEdit;
class QTableWidget;

namespace shared {

// Pieces the pick dialogs share.

// Fills a list grid with a result, one read-only row per record, the record's columns from the
// grid's first column on (as many as the grid has). The grid keeps its columns and headings.
void bindGrid(QTableWidget& grid, const db::Recordset& rows);

// The text of a cell, empty for a cell that was never filled.
QString cellText(const QTableWidget& grid, int row, int column);

// A width given in twips (1/1440 inch) as pixels of the grid's screen.
int twipsToPixels(const QTableWidget& grid, int twips);

// The first row the grid shows at its top.
int topVisibleRow(const QTableWidget& grid);

// A search box that takes what is typed in capitals, drops the characters it is told to, and
// selects its whole text when it gets the focus. Owned by the box.
class UpperCaseTyping : public QObject {
  public:
    UpperCaseTyping(QLineEdit& box, QString dropped = {});

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLineEdit& box_;
    QString dropped_;
};

// The hourglass pointer for the life of the scope.
class WaitCursor {
  public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace shared
