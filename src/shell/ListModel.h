#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "platform/db/Recordset.h"

namespace shell {

// A patient list as the main window shows it: the rows of one query result, under the list's
// caption row. An empty result shows one empty row. A row's mark (its background) is worked out
// the first time the row is shown and kept until the next load.
class ListModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    using Marker = std::function<std::optional<QColor>(const ListModel& model, int row)>;

    explicit ListModel(QObject* parent = nullptr);

    // The caption row: a caption per column and its width in characters.
    void setCaptions(const QStringList& captions, const QList<int>& widths);
    const QList<int>& widths() const { return widths_; }

    // Shows a result; an empty one leaves the caption row and one empty row.
    void setRecordset(db::Recordset rows);
    // No rows: the caption row and one empty row.
    void clear();
    const db::Recordset& recordset() const { return rows_; }
    // Rows of the result (0 when the list shows its empty row).
    int resultRows() const { return rows_.recordCount(); }
    // The text of a cell, "" outside the result.
    QString text(int row, int column) const;
    // Takes one row out of the list, as after a saved computation.
    void removeResultRow(int row);

    void setMarker(Marker marker) { marker_ = std::move(marker); }
    // The mark of a row (working it out when it is first asked for).
    std::optional<QColor> mark(int row) const;
    // The text colour of marked rows, when the mark sets one.
    void setMarkText(std::optional<QColor> color) { markText_ = color; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    db::Recordset rows_;
    QStringList captions_;
    QList<int> widths_;
    Marker marker_;
    std::optional<QColor> markText_;
    mutable std::vector<std::optional<std::optional<QColor>>> marks_;
};

}  // namespace shell
