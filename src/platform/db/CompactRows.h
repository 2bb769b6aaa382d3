#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "Value.h"

struct sqlite3_stmt;

namespace db {

// Rows of one result kept compactly, for a list of tens of thousands of rows that is shown a
// cell at a time: every value in one array of small cells, the bytes of every text and blob one
// after another in one buffer. Reading such a list into a row of Values a row costs an allocation
// a row and one a text, and several times the memory, which a long list feels more than its
// statement. A cell reads back as the Value it was read as.
class CompactRows {
  public:
    CompactRows() = default;

    int rowCount() const { return columns_ == 0 ? 0 : static_cast<int>(cells_.size() / columns_); }
    int columnCount() const { return static_cast<int>(columns_); }

    // The value of a cell, as Connection::query would have read it.
    Value value(int row, int column) const;
    // The cell's value as text: value(row, column).toText() without building the Value.
    QString text(int row, int column) const;

    // Makes room for `rows` rows in all, their texts as long as those read so far, so that a
    // long list is not moved in memory again and again as it grows.
    void reserve(int rows);
    // Adds a row; the first row sets the number of columns, which every later row must have.
    void append(const std::vector<Value>& row);
    void removeRow(int row);

  private:
    friend class Cursor;
    enum class Kind : std::uint8_t { Null, Integer, Real, Text, Blob };
    struct Cell {
        union {
            std::int64_t integer;
            double real;
            std::uint64_t offset;  // text and blob: where its bytes begin in bytes_
        };
        std::uint32_t size;  // text and blob: how many bytes
        Kind kind;
    };

    // Adds the current row of a stepped statement of `columns` columns.
    void appendStepped(sqlite3_stmt* stmt, int columns);
    void setColumns(int columns);
    Cell bytesCell(Kind kind, const char* data, std::size_t size);
    const Cell& cell(int row, int column) const;

    std::size_t columns_ = 0;
    std::vector<Cell> cells_;
    std::string bytes_;
};

}  // namespace db
