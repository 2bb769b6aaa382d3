#include "TestDatabase.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include <sqlite3.h>

namespace testing_support {

namespace {

// Everything the files of a new data folder follow from: the schema's steps, the SQLite that
// runs them and the day they run on (a step writes the year it runs in).
QString schemaKey(const db::SchemaSet& schema, const QDate& day) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArray(sqlite3_sourceid()));
    hash.addData(day.toString(Qt::ISODate).toUtf8());
    for (const QString& database : db::SchemaSet::databases()) {
        hash.addData(database.toUtf8());
        for (const db::SchemaStep& step : schema.steps(database)) {
            hash.addData(QByteArray::number(step.version));
            hash.addData(step.name.toUtf8());
            hash.addData(QByteArray::number(step.sql.size()));
            hash.addData(step.sql.toUtf8());
        }
    }
    return QString::fromLatin1(hash.result().toHex().left(32));
}

QDate today() { return QDateTime::currentDateTimeUtc().date(); }

// This test program's build: a program built again never reads what an earlier build kept.
QString programStamp() {
    const QFileInfo program(QCoreApplication::applicationFilePath());
    return QStringLiteral("%1-%2-%3")
        .arg(program.fileName())
        .arg(program.size())
        .arg(program.lastModified().toMSecsSinceEpoch());
}

// Makes the files of a new data folder once and keeps them beside the program (.schema-cache).
// They are made under a temporary name and renamed into place whole: a test program reading at
// the same time finds them complete or not at all, and when two makers finish one key, the first
// rename stands and the second finds the place taken and drops its own. A kept folder is never
// written again. Answers the kept folder, or empty when none can be kept.
QString keptSchema(const db::SchemaSet& schema) {
    const QDate day = today();
    const QString stampFolder = QDir(QCoreApplication::applicationDirPath())
                                    .filePath(QStringLiteral(".schema-cache/") + programStamp());
    const QString entry = QDir(stampFolder).filePath(schemaKey(schema, day));
    if (QFileInfo::exists(entry)) return entry;
    if (!QDir().mkpath(stampFolder)) return {};
    // What earlier builds of this program kept is never read again.
    const QFileInfo stamp(stampFolder);
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    for (const QFileInfo& other : stamp.dir().entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (other.fileName() != stamp.fileName() && other.fileName().startsWith(program + QLatin1Char('-')))
            QDir(other.filePath()).removeRecursively();
    QTemporaryDir making(QDir(stampFolder).filePath(QStringLiteral(".making-XXXXXX")));
    if (!making.isValid()) return {};
    const QString folder = QDir(making.path()).filePath(QStringLiteral("folder"));
    // A schema that cannot be made is left to the test's own folder, where it fails as it would.
    try {
        db::Connection::create(folder, schema).reset();
    } catch (...) {
        return {};
    }
    // Files made across midnight may hold either day's year: they are not kept.
    if (today() != day) return {};
    if (std::rename(QFile::encodeName(folder).constData(), QFile::encodeName(entry).constData()) != 0)
        return QFileInfo::exists(entry) ? entry : QString();
    return entry;
}

// Copies the kept files of a new data folder into an empty folder, with the access the program
// gives the files it makes there; false (the folder left empty) when one cannot be copied.
bool copyKept(const QString& kept, const QString& folder) {
    const QFileDevice::Permissions dir = QFileInfo(folder).permissions();
    QFileDevice::Permissions access = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (dir & QFileDevice::ReadGroup) access |= QFileDevice::ReadGroup;
    if (dir & QFileDevice::WriteGroup) access |= QFileDevice::WriteGroup;
    QStringList copied;
    bool whole = true;
    for (const QString& database : db::SchemaSet::databases()) {
        const QString name = db::Connection::fileName(database);
        const QString to = QDir(folder).filePath(name);
        if (!QFile::copy(QDir(kept).filePath(name), to) || !QFile::setPermissions(to, access)) {
            whole = false;
            if (QFileInfo::exists(to)) copied << to;
            break;
        }
        copied << to;
    }
    if (!whole)
        for (const QString& path : std::as_const(copied)) QFile::remove(path);
    return whole;
}

}  // namespace

// What the program's schema makes in a new folder is the same in every test: it is made once for
// each build of the test program and copied, byte for byte, then opened as the program opens a
// folder it made earlier.
TestDatabase::TestDatabase(const db::SchemaSet& schema) {
    const QString kept = keptSchema(schema);
    if (!kept.isEmpty() && copyKept(kept, dir_.path()))
        connection_ = db::Connection::open(dir_.path(), schema);
    else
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
