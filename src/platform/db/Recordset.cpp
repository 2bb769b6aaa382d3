#include "Recordset.h"

#include "DbError.h"

namespace db {

Recordset::Recordset(QStringList columns, std::vector<std::vector<Value>> rows, QString statement)
    : rows_(std::move(rows)), statement_(std::move(statement)) {
    setColumns(std::move(columns));
}

void Recordset::setColumns(QStringList columns) {
    columns_ = std::move(columns);
    index_.clear();
    for (int i = 0; i < columns_.size(); ++i) {
        const QString key = columns_[i].toLower();
        if (!index_.contains(key)) index_.insert(key, i);
    }
}

void Recordset::addRow(std::vector<Value> values) {
    if (static_cast<int>(values.size()) != columns_.size())
        throw DbError(QStringLiteral("A row of %1 values given to a result of %2 columns")
                          .arg(values.size())
                          .arg(columns_.size()),
                      statement_);
    rows_.push_back(std::move(values));
}

bool Recordset::hasColumn(const QString& name) const { return index_.contains(name.toLower()); }

int Recordset::columnIndex(const QString& name) const {
    const auto it = index_.constFind(name.toLower());
    if (it == index_.constEnd())
        throw DbError(QStringLiteral("Item cannot be found in the collection: column \"%1\"").arg(name),
                      statement_);
    return it.value();
}

const Value& Recordset::at(int row, int column) const {
    const std::vector<Value>& values = this->row(row);
    if (column < 0 || column >= columnCount())
        throw DbError(QStringLiteral("Item cannot be found in the collection: column %1").arg(column),
                      statement_);
    return values[static_cast<size_t>(column)];
}

const std::vector<Value>& Recordset::row(int row) const {
    if (row < 0 || row >= recordCount())
        throw DbError(QStringLiteral("Either BOF or EOF is True: row %1 of %2").arg(row).arg(recordCount()),
                      statement_);
    return rows_[static_cast<size_t>(row)];
}

}  // namespace db
