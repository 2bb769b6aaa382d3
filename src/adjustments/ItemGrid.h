#pragma once

#include <QColor>
#include <QTableWidget>
#include <vector>

#include "platform/db/Recordset.h"

namespace adjustments {

// The item list of the slashing windows: a read-only grid bound to an item procedure's result,
// field k in column k, the header showing the field names. Rows are counted as the windows count
// them: row 0 is the header, the items are rows 1 to Rows() - 1. Column 0 carries the tag picture.
// A double click on an item or Space in the grid asks for a tag (TagRequested).
class ItemGrid : public QTableWidget {
    Q_OBJECT
  public:
    explicit ItemGrid(QWidget* parent = nullptr);

    // Binds a result: one row per record, amounts (column 3) shown "#,##0.00" and quantities
    // (column 5) as plain numbers. An empty result leaves no item row.
    void bind(const db::Recordset& items);
    // Leaves the grid unbound: no header texts and one empty row.
    void clearUnbound();
    // Column count and widths in twips (0 hides the column).
    void format(const std::vector<int>& widthsTwips);

    int Rows() const { return rowCount() + 1; }
    int itemCount() const { return rowCount(); }
    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    // The item row in hand (1-based); 0 when there is none.
    int Row() const;
    void setRow(int row);

    // The tag picture of a row: a cross for a cut item, a check mark for a compensable one.
    void setTagPicture(int row, bool cut);
    void clearTagPicture(int row);
    // Whether the row shows the cross.
    bool showsCross(int row) const;
    // The back colour of columns 1 to the last.
    void setRowBackColor(int row, const QColor& color);
    QColor rowBackColor(int row) const;
    void setItemRowHidden(int row, bool hidden);
    bool isItemRowHidden(int row) const;

  signals:
    void TagRequested();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QTableWidgetItem* cellItem(int row, int col);
    int formatted_ = 0;
};

// The light green of a cut item's row.
inline QColor cutRowColor() { return QColor(192, 255, 192); }

}  // namespace adjustments
