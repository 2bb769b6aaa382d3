/*
 * Holds a statement's rows in memory and finds values by column name or position. The names and
 * their lower-cased index sit in a shared, constant ColumnSet, which setColumns replaces rather
 * than alters, so results sharing the old one are untouched. Look-ups by name go through
 * columnIndex to a position, and at() takes its row through row(). Bad rows, columns and names
 * throw DbError carrying the statement.
 */
#include "Recordset.h"

#include "DbError.h"

namespace db {

ColumnSet::ColumnSet(QStringList columns) : names(std::move(columns)) {
    for (int i = 0; i < names.size(); ++i) {
        const QString key = names[i].toLower();
        // The first of two like names wins: with columns "Id", "Name", "ID", the key "id" stays at
        // 0 and the third column is reached by position alone.
        if (!index.contains(key)) index.insert(key, i);
    }
}

Recordset::Recordset(QStringList columns, std::vector<std::vector<Value>> rows, QString statement)
    : rows_(std::move(rows)), statement_(std::move(statement)) {
    setColumns(std::move(columns));
}

Recordset::Recordset(std::shared_ptr<const ColumnSet> columns, std::vector<std::vector<Value>> rows,
                     QString statement)
    : columns_(std::move(columns)), rows_(std::move(rows)), statement_(std::move(statement)) {}

void Recordset::setColumns(QStringList columns) { columns_ = std::make_shared<const ColumnSet>(std::move(columns)); }

const QStringList& Recordset::columns() const {
    static const QStringList none;
    return columns_ ? columns_->names : none;
}

void Recordset::addRow(std::vector<Value> values) {
    // The columns must be set before the first row: until then columnCount() is 0 and any row with
    // values is refused.
    if (static_cast<int>(values.size()) != columnCount())
        throw DbError(QStringLiteral("A row of %1 values given to a result of %2 columns")
                          .arg(values.size())
                          .arg(columnCount()),
                      statement_);
    rows_.push_back(std::move(values));
}

bool Recordset::hasColumn(const QString& name) const { return columns_ && columns_->index.contains(name.toLower()); }

int Recordset::columnIndex(const QString& name) const {
    // Without a column set the iterator is a blank one, so the test below checks columns_ before
    // it compares or reads it.
    const auto it = columns_ ? columns_->index.constFind(name.toLower()) : QHash<QString, int>::const_iterator();
    if (!columns_ || it == columns_->index.constEnd())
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
