/*
 * Packs result rows into cells_ and bytes_ and turns single cells back into Values or text. Rows
 * come in through append or appendStepped: both call setColumns first, then push one cell a
 * column, with bytesCell copying texts and blobs into the buffer. value and text both go through
 * cell, which checks the position and computes the index. That index is right only while cells_
 * holds whole rows, so removeRow takes out exactly columns_ cells.
 */
#include "CompactRows.h"

#include <QByteArray>

#include "DbError.h"
#include <sqlite3.h>

namespace db {

// The width outlives the rows: once set, it still binds new rows after removeRow has taken out the
// last one.
void CompactRows::setColumns(int columns) {
    if (columns_ == 0 && cells_.empty()) {
        columns_ = static_cast<std::size_t>(columns);
        return;
    }
    if (static_cast<std::size_t>(columns) != columns_)
        throw DbError(
            QStringLiteral("A row of %1 values given to rows of %2 columns").arg(columns).arg(columns_));
}

// Keeps a position, not a pointer, because bytes_ may move as it grows. With 5 bytes stored,
// adding "abc" gives offset 5 and size 3, and the next text starts at 8.
CompactRows::Cell CompactRows::bytesCell(Kind kind, const char* data, std::size_t size) {
    Cell c;
    c.offset = bytes_.size();
    c.size = static_cast<std::uint32_t>(size);
    c.kind = kind;
    bytes_.append(data, size);
    return c;
}

void CompactRows::appendStepped(sqlite3_stmt* stmt, int columns) {
    setColumns(columns);
    for (int i = 0; i < columns; ++i) {
        Cell c;
        c.size = 0;
        // The type is asked before any value is read: SQLite leaves it undefined once a column has
        // been converted.
        switch (sqlite3_column_type(stmt, i)) {
            case SQLITE_NULL:
                c.integer = 0;
                c.kind = Kind::Null;
                break;
            case SQLITE_INTEGER:
                c.integer = sqlite3_column_int64(stmt, i);
                c.kind = Kind::Integer;
                break;
            case SQLITE_FLOAT:
                c.real = sqlite3_column_double(stmt, i);
                c.kind = Kind::Real;
                break;
            case SQLITE_BLOB: {
                const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt, i));
                c = bytesCell(Kind::Blob, p, static_cast<std::size_t>(sqlite3_column_bytes(stmt, i)));
                break;
            }
            default: {
                // Text first, then its length: sqlite3_column_bytes then counts the UTF-8 form
                // this call returned. The pointer lasts only until the statement moves on, so
                // bytesCell copies the bytes at once.
                const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
                c = bytesCell(Kind::Text, p, static_cast<std::size_t>(sqlite3_column_bytes(stmt, i)));
            }
        }
        cells_.push_back(c);
    }
}

void CompactRows::append(const std::vector<Value>& row) {
    setColumns(static_cast<int>(row.size()));
    for (const Value& v : row) {
        Cell c;
        c.size = 0;
        c.integer = 0;
        if (v.isNull()) {
            c.kind = Kind::Null;
        } else if (v.isInteger()) {
            c.integer = v.toInt64();
            c.kind = Kind::Integer;
        } else if (v.isReal()) {
            c.real = v.toDouble();
            c.kind = Kind::Real;
        } else if (v.isBlob()) {
            const QByteArray b = v.toBlob();
            c = bytesCell(Kind::Blob, b.constData(), static_cast<std::size_t>(b.size()));
        } else {
            // Text read from the database came as UTF-8 and goes back to it unchanged.
            const QByteArray t = v.toText().toUtf8();
            c = bytesCell(Kind::Text, t.constData(), static_cast<std::size_t>(t.size()));
        }
        cells_.push_back(c);
    }
}

void CompactRows::reserve(int rows) {
    const int read = rowCount();
    // A negative `rows` would wrap to a huge number here, but the test below returns before it is
    // used.
    const std::size_t cells = static_cast<std::size_t>(rows) * columns_;
    // Once made, the room is not estimated again: a growing estimate would move the texts each time.
    if (rows <= read || columns_ == 0 || cells <= cells_.capacity()) return;
    cells_.reserve(cells);
    if (read > 0) {
        // A little over the texts' length so far: a longer text later grows the buffer once.
        const std::size_t perRow = bytes_.size() / static_cast<std::size_t>(read) + 1;
        // With 1000 bytes over 100 rows, perRow is 11; asking for 1000 rows reserves 11000 bytes
        // plus an eighth, 12375 in all.
        bytes_.reserve(perRow * static_cast<std::size_t>(rows) + perRow * static_cast<std::size_t>(rows) / 8);
    }
}

void CompactRows::removeRow(int row) {
    if (row < 0 || row >= rowCount()) return;
    // The row's bytes stay in the buffer unreferenced: taking a row out is rare.
    const auto first = cells_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(row) * columns_);
    // Later rows move up one index, so row numbers held by a caller shift. Their offsets stay
    // right because bytes_ is untouched.
    cells_.erase(first, first + static_cast<std::ptrdiff_t>(columns_));
}

const CompactRows::Cell& CompactRows::cell(int row, int column) const {
    // Negative positions are caught here, before the casts below would turn them into huge
    // indexes.
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        throw DbError(QStringLiteral("Either BOF or EOF is True: row %1, column %2 of %3 rows")
                          .arg(row)
                          .arg(column)
                          .arg(rowCount()));
    // In rows of 4 columns, row 2, column 1 is cell 9.
    return cells_[static_cast<std::size_t>(row) * columns_ + static_cast<std::size_t>(column)];
}

Value CompactRows::value(int row, int column) const {
    const Cell& c = cell(row, column);
    switch (c.kind) {
        case Kind::Null:
            return {};
        case Kind::Integer:
            return Value(static_cast<long long>(c.integer));
        case Kind::Real:
            return Value(c.real);
        case Kind::Blob:
            // SQLite gives an empty blob as no bytes at all, a null QByteArray.
            return Value(c.size == 0 ? QByteArray()
                                     : QByteArray(bytes_.data() + c.offset, static_cast<qsizetype>(c.size)));
        case Kind::Text:
            break;
    }
    return Value(QString::fromUtf8(bytes_.data() + c.offset, static_cast<qsizetype>(c.size)));
}

QString CompactRows::text(int row, int column) const {
    const Cell& c = cell(row, column);
    switch (c.kind) {
        case Kind::Null:
            return {};
        case Kind::Integer:
            return QString::number(c.integer);
        case Kind::Real:
            // Value words the number, so a real reads the same here as through value().
            return Value(c.real).toText();
        case Kind::Blob:
            return value(row, column).toText();
        case Kind::Text:
            break;
    }
    return QString::fromUtf8(bytes_.data() + c.offset, static_cast<qsizetype>(c.size));
}

}  // namespace db
