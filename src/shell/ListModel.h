#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/db/CompactRows.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace shell {

// A patient list as the main window shows it: the rows of one query result, under the list's
// caption row. An empty result shows one empty row. A row's mark (its background) is worked out
// the first time the row is shown and kept until the next load.
//
// A long list is not read whole before it is shown: setQuery reads its first screen, counts its
// rows exactly, and reads the rest a piece at a time while the program waits for the user, or at
// once as far as a row asked for (scrolled to, picked, read by a command). The list has all of
// its rows from the start; rows not yet read are read when they are first needed.
class ListModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    using Marker = std::function<std::optional<QColor>(const ListModel& model, int row)>;

    // Rows read before a list is shown: more than a screen holds.
    static constexpr int kFirstScreen = 100;
    // Rows read at a time afterwards: a few milliseconds' work, so the program stays responsive.
    static constexpr int kPiece = 500;

    explicit ListModel(QObject* parent = nullptr);
    ~ListModel() override;

    // The caption row: a caption per column and its width in characters.
    void setCaptions(const QStringList& captions, const QList<int>& widths);
    const QList<int>& widths() const { return widths_; }

    // Shows a result; an empty one leaves the caption row and one empty row.
    void setRecordset(db::Recordset rows);
    // Shows a list read a screen at a time (above). Throws DbError, leaving the list empty.
    void setQuery(db::Connection& connection, const db::ListQuery& query);
    // No rows: the caption row and one empty row.
    void clear();
    // Reads every row not yet read.
    void fetchAll();
    // Whether rows remain to be read.
    bool reading() const { return cursor_ != nullptr; }
    // Rows of the result (0 when the list shows its empty row).
    int resultRows() const { return count_; }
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
    void reset(QStringList columns, db::CompactRows rows, int count);
    // Reads rows until `row` has been read or none remain.
    void readThrough(int row) const;
    void readPiece();
    void readFailed(const QString& message) const;

    QStringList columns_;
    // A long list's rows kept compactly: tens of thousands of them are read when it is scrolled
    // to its end, in the time of little more than their statement.
    mutable db::CompactRows rows_;
    int count_ = 0;
    mutable std::unique_ptr<db::Cursor> cursor_;
    QTimer reader_;
    QStringList captions_;
    QList<int> widths_;
    Marker marker_;
    std::optional<QColor> markText_;
    mutable std::vector<std::optional<std::optional<QColor>>> marks_;
};

}  // namespace shell
