#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/db/Cursor.h"
#include "platform/db/Recordset.h"

class QTimer;

namespace db {
class Connection;
}

namespace directfiling {

// A query result shown read-only in a list: its columns from the first on under the list's
// captions ("<" left, "^" centre, ">" right before each). A list shows the captions even without
// rows. setText changes one shown cell without touching the database.
class RecordsetTableModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit RecordsetTableModel(const QString& captions, QObject* parent = nullptr);

    void setRecordset(db::Recordset rows);
    // Shows a long result without waiting for all of it: its first rows at once, the rest a piece
    // at a time while the program waits for the user, or at once by fetchAll(). Throws DbError,
    // leaving the list empty.
    void setQuery(db::Connection& connection, const db::Statement& statement);
    // Reads every row not yet read.
    void fetchAll();
    // Whether rows remain to be read.
    bool reading() const { return cursor_ != nullptr; }
    void clear() { setRecordset({}); }
    static constexpr int kFirstRows = 100;
    static constexpr int kPiece = 500;
    const db::Recordset& recordset() const { return rows_; }
    QString text(int row, int column) const;
    void setText(int row, int column, const QString& text);
    // What a list shows besides the texts (a picture, a colour): asked for every other role.
    using Extra = std::function<QVariant(int row, int column, int role)>;
    void setExtra(Extra extra) { extra_ = std::move(extra); }
    // Tells the views that every cell may show differently.
    void refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    void readMore(int limit);

    QStringList captions_;
    QList<Qt::Alignment> alignments_;
    db::Recordset rows_;
    QList<QStringList> edited_;
    Extra extra_;
    std::unique_ptr<db::Cursor> cursor_;
    QTimer* idle_ = nullptr;
};

}  // namespace directfiling
