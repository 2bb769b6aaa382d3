#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <functional>

#include "platform/db/Recordset.h"

namespace directfiling {

// A query result shown read-only in a list: its columns from the first on under the list's
// captions ("<" left, "^" centre, ">" right before each). A list shows the captions even without
// rows. setText changes one shown cell without touching the database.
class RecordsetTableModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit RecordsetTableModel(const QString& captions, QObject* parent = nullptr);

    void setRecordset(db::Recordset rows);
    void clear() { setRecordset({}); }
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
    QStringList captions_;
    QList<Qt::Alignment> alignments_;
    db::Recordset rows_;
    QList<QStringList> edited_;
    Extra extra_;
};

}  // namespace directfiling
