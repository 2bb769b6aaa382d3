/*
 * Snapshots the attached databases into in-memory SQLite databases on construction, and restore()
 * runs the same backup copy the other way.
 */
#include "support/FolderAsMade.h"

#include <sqlite3.h>

#include <stdexcept>

#include "platform/db/Recordset.h"

namespace testing_support {

namespace {

void copy(sqlite3* to, const char* toName, sqlite3* from, const char* fromName) {
    sqlite3_backup* b = sqlite3_backup_init(to, toName, from, fromName);
    // A failed init leaves its error on the destination connection, so the message is read from
    // there.
    if (b == nullptr) throw std::runtime_error(sqlite3_errmsg(to));
    sqlite3_backup_step(b, -1);
    if (sqlite3_backup_finish(b) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(to));
}

}  // namespace

FolderAsMade::FolderAsMade(db::Connection& c) : c_(c) {
    const db::Recordset databases = c.query(QStringLiteral("PRAGMA database_list"));
    for (int d = 0; d < databases.recordCount(); ++d) {
        const QByteArray name = databases.at(d, QStringLiteral("name")).toText().toUtf8();
        // The temp database is private to the connection and not part of the folder.
        if (name == "temp") continue;
        sqlite3* kept = nullptr;
        if (sqlite3_open(":memory:", &kept) != SQLITE_OK) throw std::runtime_error("no memory database");
        kept_.push_back({name, kept});
        copy(kept, "main", c.handle(), name.constData());
    }
}

FolderAsMade::~FolderAsMade() {
    for (auto& [name, kept] : kept_) sqlite3_close(kept);
}

void FolderAsMade::restore() {
    // Each copy goes back under the name it was taken from, so that database must still be
    // attached to c_.
    for (auto& [name, kept] : kept_) copy(c_.handle(), name.constData(), kept, "main");
}

}  // namespace testing_support
