#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

#include "Value.h"

namespace db {

// A result's column names and where each name (without regard to case) first stands: worked out
// once for a statement and shared by every result it gives, not again for every result.
struct ColumnSet {
    explicit ColumnSet(QStringList columns);
    QStringList names;
    QHash<QString, int> index;  // lower-cased name -> first position
};

// The whole result of one statement, read into memory: an exact record count, columns by name
// (without regard to case) or by position, rows by index.
class Recordset {
  public:
    Recordset() = default;
    Recordset(QStringList columns, std::vector<std::vector<Value>> rows, QString statement = {});
    Recordset(std::shared_ptr<const ColumnSet> columns, std::vector<std::vector<Value>> rows, QString statement = {});

    int recordCount() const { return static_cast<int>(rows_.size()); }
    bool isEmpty() const { return rows_.empty(); }
    int columnCount() const { return columns_ ? static_cast<int>(columns_->names.size()) : 0; }
    const QStringList& columns() const;
    bool hasColumn(const QString& name) const;
    // Position of a column; throws DbError naming the statement when there is none.
    int columnIndex(const QString& name) const;

    const Value& at(int row, int column) const;
    const Value& at(int row, const QString& column) const { return at(row, columnIndex(column)); }
    // The first row's value: what most one-value look-ups read.
    const Value& operator[](const QString& column) const { return at(0, column); }
    const std::vector<Value>& row(int row) const;

    const QString& statement() const { return statement_; }
    // Hands the rows over without copying them; the result is left without rows.
    std::vector<std::vector<Value>> takeRows() { return std::exchange(rows_, {}); }

    // Building a result by hand: what a stored procedure written in C++ returns.
    void setColumns(QStringList columns);
    void addRow(std::vector<Value> values);

  private:
    std::shared_ptr<const ColumnSet> columns_;
    std::vector<std::vector<Value>> rows_;
    QString statement_;
};

}  // namespace db
