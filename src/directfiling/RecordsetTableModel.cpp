/*
 * Serves rows of text to a table view, either from a recordset already in memory or from a query
 * read piece by piece. A query's first rows are read at once and the rest by a zero-interval timer
 * while the event loop is idle, until the cursor is at its end. Both ways fill edited_, the texts
 * the view shows and setText changes; setting a new source first drops the old cursor and rows.
 */
#include "directfiling/RecordsetTableModel.h"

#include <QTimer>

#include "platform/db/Connection.h"
#include "shared/ErrorBox.h"

namespace directfiling {

// Captions are split at "|", and a leading "<", "^" or ">" sets the column's alignment and is cut
// off: "Name|^Date|>Amount" gives Name left, Date centred and Amount right.
RecordsetTableModel::RecordsetTableModel(const QString& captions, QObject* parent)
    : QAbstractTableModel(parent) {
    for (const QString& part : captions.split(QLatin1Char('|'))) {
        Qt::Alignment align = Qt::AlignLeft;
        QString text = part;
        if (text.startsWith(QLatin1Char('^'))) align = Qt::AlignHCenter;
        if (text.startsWith(QLatin1Char('>'))) align = Qt::AlignRight;
        if (!text.isEmpty() && QStringLiteral("<^>").contains(text.at(0))) text.remove(0, 1);
        captions_ << text.trimmed();
        alignments_ << (align | Qt::AlignVCenter);
    }
    idle_ = new QTimer(this);
    idle_->setInterval(0);
    connect(idle_, &QTimer::timeout, this, [this] {
        // An exception must not leave a slot run by the event loop. readMore has already stopped
        // the timer when it throws, so the error is shown once and not on each tick.
        try {
            readMore(kPiece);
        } catch (const db::DbError& e) {
            shared::showDbError(e);  // the rows read so far stay in the list
        }
    });
}

// The timer and cursor go first, so no late piece of the former query lands among the new rows.
void RecordsetTableModel::setRecordset(db::Recordset rows) {
    idle_->stop();
    cursor_.reset();
    beginResetModel();
    rows_ = std::move(rows);
    edited_.clear();
    for (int r = 0; r < rows_.recordCount(); ++r) {
        QStringList row;
        for (int c = 0; c < rows_.columnCount(); ++c) row << rows_.at(r, c).toText();
        edited_ << row;
    }
    endResetModel();
}

void RecordsetTableModel::setQuery(db::Connection& connection, const db::Statement& statement) {
    setRecordset({});
    cursor_ = connection.openCursor(statement);
    try {
        readMore(kFirstRows);
    } catch (...) {
        setRecordset({});
        throw;
    }
    if (cursor_) idle_->start();
}

void RecordsetTableModel::readMore(int limit) {
    if (!cursor_) return;
    std::vector<std::vector<db::Value>> rows;
    try {
        cursor_->fetch(limit, rows);
    } catch (...) {
        cursor_.reset();
        idle_->stop();
        throw;
    }
    if (!rows.empty()) {
        const int first = static_cast<int>(edited_.size());
        // The last row is inclusive: 50 rows added to 200 are announced as 200 to 249. An empty
        // piece would give a last row before the first, hence the test above.
        beginInsertRows({}, first, first + static_cast<int>(rows.size()) - 1);
        for (const auto& values : rows) {
            QStringList row;
            for (const db::Value& v : values) row << v.toText();
            edited_ << row;
        }
        endInsertRows();
    }
    // cursor_ is tested again because endInsertRows runs connected slots, which may have set
    // another source.
    if (cursor_ && cursor_->atEnd()) {
        // Read to its end: the statement is given back, so no read of the files stays open.
        cursor_.reset();
        idle_->stop();
    }
}

void RecordsetTableModel::fetchAll() {
    while (cursor_) readMore(kPiece * 10);
}

QString RecordsetTableModel::text(int row, int column) const {
    if (row < 0 || row >= edited_.size() || column < 0 || column >= edited_.at(row).size()) return {};
    return edited_.at(row).at(column);
}

void RecordsetTableModel::setText(int row, int column, const QString& text) {
    if (row < 0 || row >= edited_.size() || column < 0 || column >= edited_.at(row).size()) return;
    edited_[row][column] = text;
    emit dataChanged(index(row, column), index(row, column));
}

void RecordsetTableModel::refresh() {
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int RecordsetTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(edited_.size());
}

// The captions decide the width; further columns of a row stay out of the view but can be read
// through text().
int RecordsetTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(captions_.size());
}

QVariant RecordsetTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole) return text(index.row(), index.column());
    if (role == Qt::TextAlignmentRole && index.column() < alignments_.size())
        return QVariant::fromValue(alignments_.at(index.column()));
    return extra_ ? extra_(index.row(), index.column(), role) : QVariant();
}

QVariant RecordsetTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section >= captions_.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole) return captions_.at(section);
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(alignments_.at(section));
    return {};
}

}  // namespace directfiling
