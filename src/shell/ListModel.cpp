#include "ListModel.h"

#include <limits>

#include "platform/ui/Dialogs.h"

namespace shell {

ListModel::ListModel(QObject* parent) : QAbstractTableModel(parent) {
    // The rest of a list is read while the program has nothing else to do; reading it soon
    // gives back the read lock the unread statement holds on the hospital files.
    reader_.setInterval(0);
    connect(&reader_, &QTimer::timeout, this, &ListModel::readPiece);
}

ListModel::~ListModel() = default;

void ListModel::setCaptions(const QStringList& captions, const QList<int>& widths) {
    beginResetModel();
    captions_ = captions;
    widths_ = widths;
    endResetModel();
}

void ListModel::reset(QStringList columns, db::CompactRows rows, int count) {
    beginResetModel();
    columns_ = std::move(columns);
    rows_ = std::move(rows);
    count_ = count;
    marks_.assign(static_cast<size_t>(count_), std::nullopt);
    endResetModel();
}

void ListModel::setRecordset(db::Recordset rows) {
    reader_.stop();
    cursor_.reset();
    const int count = rows.recordCount();
    db::CompactRows compact;
    for (int r = 0; r < count; ++r) compact.append(rows.row(r));
    reset(rows.columns(), std::move(compact), count);
}

void ListModel::setQuery(db::Connection& connection, const db::ListQuery& query) {
    reader_.stop();
    cursor_.reset();
    reset({}, {}, 0);
    auto cursor = connection.openCursor(query.rows);
    db::CompactRows rows;
    // Without a count the statement sorts: by its first row it has read them all.
    cursor->fetch(query.count.sql.isEmpty() ? std::numeric_limits<int>::max() : kFirstScreen, rows);
    int count = rows.rowCount();
    // Counted while the rows' statement is still open, so both read the same data.
    if (!cursor->atEnd())
        count = static_cast<int>(
            connection.query(query.count.sql, query.count.params, query.count.where).at(0, 0).toInt64());
    // A statement knows it is done only when stepped past its last row: a list that just fills
    // the first screen is stepped once more, so that it is closed now and not left open.
    if (!cursor->atEnd() && rows.rowCount() >= count) cursor->fetch(1, rows);
    QStringList columns = cursor->columns();
    if (!cursor->atEnd()) {
        cursor_ = std::move(cursor);
        reader_.start();
    }
    reset(std::move(columns), std::move(rows), std::max(count, 0));
}

void ListModel::clear() { setRecordset(db::Recordset{}); }

void ListModel::fetchAll() { readThrough(count_ - 1); }

void ListModel::readThrough(int row) const {
    while (cursor_ && rows_.rowCount() <= row) {
        const int read = rows_.rowCount();
        int limit = std::max(kPiece, row + 1 - read);
        // Reading up to the last counted row, one more step finds the statement done, which
        // closes it (and gives back its read lock) with the last row instead of at the next piece.
        if (read + limit >= count_) limit = std::max(1, count_ - read + 1);
        try {
            rows_.reserve(count_);
            cursor_->fetch(limit, rows_);
        } catch (const db::DbError& e) {
            readFailed(e.describe());
        }
        if (cursor_ && cursor_->atEnd()) cursor_.reset();
    }
}

void ListModel::readPiece() {
    if (!cursor_) {
        reader_.stop();
        return;
    }
    readThrough(rows_.rowCount() + kPiece - 1);
    if (!cursor_) reader_.stop();
}

void ListModel::readFailed(const QString& message) const {
    cursor_.reset();
    // Rows are read while the view paints them; the message waits until painting is done.
    QTimer::singleShot(0, [message] {
        ui::msgBox(
            QStringLiteral("The rest of the list could not be read; it shows the rows read so far.\n\n") +
                message,
            ui::Buttons::Ok, QStringLiteral("ERROR"), ui::Icon::Critical);
    });
}

QString ListModel::text(int row, int column) const {
    if (row < 0 || row >= count_ || column < 0 || column >= columns_.size()) return {};
    readThrough(row);
    if (row >= rows_.rowCount()) return {};
    return rows_.text(row, column);
}

void ListModel::removeResultRow(int row) {
    if (row < 0 || row >= count_) return;
    if (count_ == 1) {
        clear();
        return;
    }
    readThrough(row);
    beginRemoveRows({}, row, row);
    if (row < rows_.rowCount()) rows_.removeRow(row);
    marks_.erase(marks_.begin() + row);
    --count_;
    endRemoveRows();
}

std::optional<QColor> ListModel::mark(int row) const {
    if (!marker_ || row < 0 || row >= count_) return std::nullopt;
    auto& slot = marks_[static_cast<size_t>(row)];
    if (!slot) slot = marker_(*this, row);
    return *slot;
}

int ListModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return count_ > 0 ? count_ : 1;
}

int ListModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return std::max(static_cast<int>(captions_.size()), count_ > 0 ? static_cast<int>(columns_.size()) : 0);
}

QVariant ListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    switch (role) {
        case Qt::DisplayRole:
            return text(index.row(), index.column());
        case Qt::BackgroundRole:
            if (const auto m = mark(index.row())) return *m;
            return {};
        case Qt::ForegroundRole:
            if (markText_ && mark(index.row())) return *markText_;
            return {};
        default:
            return {};
    }
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return {};
    if (section < captions_.size()) return captions_[section];
    if (section < columns_.size()) return columns_[section];
    return {};
}

}  // namespace shell
