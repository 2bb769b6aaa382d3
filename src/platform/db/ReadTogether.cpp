#include "ReadTogether.h"

#include <QByteArray>
#include <sqlite3.h>

#include "Connection.h"
#include "DbError.h"

namespace db {

ReadTogether::ReadTogether(Connection& connection) {
    sqlite3* db = connection.handle();
    if (!db || connection.transactionDepth() != 0 || !sqlite3_get_autocommit(db)) return;
    // Deferred: each file's read lock is taken as a statement first reads it, and no write lock is
    // ever taken, so another workstation's reads go on beside it.
    if (sqlite3_exec(db, "BEGIN DEFERRED", nullptr, nullptr, nullptr) != SQLITE_OK) return;
    begun_ = db;
    // Every file's read lock is taken here, in the order the files are attached. Another
    // workstation's save takes its files' write locks as it ends in that same order, so neither
    // ever holds a file the other waits for while waiting for one the other holds; taken a
    // statement at a time, in the statements' order, the two could wait on each other until the
    // command timeout. One statement reads every file: SQLite takes a statement's read locks in
    // the order the files are attached, and the connection keeps it prepared, so a window that
    // reads together again and again does not parse it each time.
    QString touch;
    for (int i = 0; const char* name = sqlite3_db_name(db, i); ++i) {
        if (i == 1) continue;  // the connection's own temporary tables: no other program reads them
        touch += QLatin1String(touch.isEmpty() ? "SELECT " : ", ") + QStringLiteral("(SELECT 1 FROM \"") +
                 QString::fromUtf8(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) +
                 QStringLiteral("\".sqlite_schema LIMIT 1)");
    }
    try {
        connection.query(touch, {}, QStringLiteral("ReadTogether"));
    } catch (const DbError&) {
        // A file that stayed locked past the timeout: the statements read one at a time, as before.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        begun_ = nullptr;
    }
}

ReadTogether::~ReadTogether() {
    if (!begun_ || sqlite3_get_autocommit(begun_)) return;
    // Ending a transaction that only read cannot wait for a lock; should it fail all the same, it is
    // rolled back rather than left open to hold the files.
    if (sqlite3_exec(begun_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        sqlite3_exec(begun_, "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace db
