#include "TestDatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <sqlite3.h>

namespace testing_support {

TestDatabase::TestDatabase(const db::SchemaSet& schema) {
    connection_ = db::Connection::create(dir_.path(), schema);
    connection_->setClock(fixedNow);
}

QDateTime fixedNow() { return QDateTime(QDate(2014, 3, 5), QTime(13, 20, 0, 450)); }

QByteArray folderDigest(const QString& folder) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        QFile f(QDir(folder).filePath(name));
        if (!f.open(QIODevice::ReadOnly)) continue;
        hash.addData(name.toUtf8());
        hash.addData(f.readAll());
    }
    return hash.result();
}

QStringList statementsRunBy(db::Connection& c, const std::function<void()>& work) {
    QStringList statements;
    sqlite3_trace_v2(
        c.handle(), SQLITE_TRACE_STMT,
        [](unsigned, void* context, void* statement, void*) -> int {
            char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
            if (sql && qstrncmp(sql, "--", 2) != 0) static_cast<QStringList*>(context)->append(sql);
            sqlite3_free(sql);
            return 0;
        },
        &statements);
    work();
    sqlite3_trace_v2(c.handle(), 0, nullptr, nullptr);
    return statements;
}

}  // namespace testing_support
