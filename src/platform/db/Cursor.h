#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "CompactRows.h"
#include "Value.h"

struct sqlite3_stmt;

namespace db {

class Connection;

// A statement with its values, to be run or stepped later.
struct Statement {
    QString sql;
    Params params;
    QString where;  // what runs it, for error messages
};

// A list too long to read at once: the statement of its rows, in their order, and the statement
// that counts them exactly (one row, one column). A list whose statement sorts its rows has no
// count: sorting reads every row before the first comes, so it is read whole.
struct ListQuery {
    Statement rows;
    Statement count;
};

// A statement kept prepared and stepped a few rows at a time, for a result that is shown before
// all of it has been read. While rows remain, the statement holds SQLite's read lock on the files
// it reads, which keeps other programs from committing writes to them: read it to its end or
// close it soon. Statements run on the same connection meanwhile read the same data. Closing the
// connection closes its cursors.
class Cursor {
  public:
    ~Cursor();
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    const QStringList& columns() const { return columns_; }
    // Reads up to `limit` more rows onto `rows`; answers how many it read. Throws DbError naming
    // the statement; the cursor is then at its end.
    int fetch(int limit, std::vector<std::vector<Value>>& rows);
    // The same onto compact rows: what a long list that is read whole keeps.
    int fetch(int limit, CompactRows& rows);
    bool atEnd() const { return stmt_ == nullptr; }
    // Gives the statement back; nothing more is read.
    void close();

  private:
    friend class Connection;
    Cursor(Connection& connection, sqlite3_stmt* stmt, QString sql, QString where);
    // Steps to the next row: false when none is left (the cursor is then closed).
    bool next();

    Connection* connection_;
    sqlite3_stmt* stmt_;
    QString sql_;
    QString where_;
    QStringList columns_;
};

}  // namespace db
