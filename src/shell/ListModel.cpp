#include "ListModel.h"

namespace shell {

ListModel::ListModel(QObject* parent) : QAbstractTableModel(parent) {}

void ListModel::setCaptions(const QStringList& captions, const QList<int>& widths) {
    beginResetModel();
    captions_ = captions;
    widths_ = widths;
    endResetModel();
}

void ListModel::setRecordset(db::Recordset rows) {
    beginResetModel();
    rows_ = std::move(rows);
    marks_.assign(static_cast<size_t>(rows_.recordCount()), std::nullopt);
    endResetModel();
}

void ListModel::clear() { setRecordset(db::Recordset{}); }

QString ListModel::text(int row, int column) const {
    if (row < 0 || row >= rows_.recordCount() || column < 0 || column >= rows_.columnCount()) return {};
    return rows_.at(row, column).toText();
}

void ListModel::removeResultRow(int row) {
    if (row < 0 || row >= rows_.recordCount()) return;
    if (rows_.recordCount() == 1) {
        clear();
        return;
    }
    db::Recordset kept;
    kept.setColumns(rows_.columns());
    for (int r = 0; r < rows_.recordCount(); ++r)
        if (r != row) kept.addRow(rows_.row(r));
    beginRemoveRows({}, row, row);
    rows_ = std::move(kept);
    marks_.erase(marks_.begin() + row);
    endRemoveRows();
}

std::optional<QColor> ListModel::mark(int row) const {
    if (!marker_ || row < 0 || row >= rows_.recordCount()) return std::nullopt;
    auto& slot = marks_[static_cast<size_t>(row)];
    if (!slot) slot = marker_(*this, row);
    return *slot;
}

int ListModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return rows_.recordCount() > 0 ? rows_.recordCount() : 1;
}

int ListModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return std::max(static_cast<int>(captions_.size()), rows_.recordCount() > 0 ? rows_.columnCount() : 0);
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
    if (section < rows_.columnCount()) return rows_.columns()[section];
    return {};
}

}  // namespace shell
