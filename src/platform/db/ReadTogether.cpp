#include "ReadTogether.h"

#include <sqlite3.h>

#include "Connection.h"

namespace db {

ReadTogether::ReadTogether(Connection& connection) {
    sqlite3* db = connection.handle();
    if (!db || connection.transactionDepth() != 0 || !sqlite3_get_autocommit(db)) return;
    // Deferred: each file's read lock is taken as a statement first reads it, and no write lock is
    // ever taken, so another workstation's reads go on beside it.
    if (sqlite3_exec(db, "BEGIN DEFERRED", nullptr, nullptr, nullptr) == SQLITE_OK) begun_ = db;
}

ReadTogether::~ReadTogether() {
    if (!begun_ || sqlite3_get_autocommit(begun_)) return;
    // Ending a transaction that only read cannot wait for a lock; should it fail all the same, it is
    // rolled back rather than left open to hold the files.
    if (sqlite3_exec(begun_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        sqlite3_exec(begun_, "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace db
