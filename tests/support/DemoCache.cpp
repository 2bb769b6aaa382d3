#include "support/DemoCache.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUrl>
#include <cstdio>
#include <utility>
#include <vector>

#include <sqlite3.h>

#include "platform/db/DbError.h"

namespace testing_support {

namespace {

// The files of a connection's databases, by the name each is attached under ("main" first).
std::vector<std::pair<QString, QString>> databaseFiles(db::Connection& conn) {
    std::vector<std::pair<QString, QString>> files;
    sqlite3_stmt* list = nullptr;
    if (sqlite3_prepare_v2(conn.handle(), "PRAGMA database_list", -1, &list, nullptr) != SQLITE_OK) return {};
    while (sqlite3_step(list) == SQLITE_ROW) {
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(list, 1)));
        const QString file = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(list, 2)));
        if (name != QLatin1String("temp") && !file.isEmpty()) files.emplace_back(name, file);
    }
    sqlite3_finalize(list);
    return files;
}

// Everything the maker's hospital follows from, beside the program's own code: the options, the
// files it starts from (their schema, and whatever the schema wrote on the day they were made) and
// the connection's clock, which the maker writes into some rows.
QString makingKey(const std::vector<std::pair<QString, QString>>& files, const demo::DemoOptions& options,
                  const QDateTime& now) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QString said;
    QTextStream(&said) << options.admissions << '|' << options.seed << '|' << options.today.toString(Qt::ISODate)
                       << '|' << options.site << '|' << options.slashingForm << '|'
                       << now.toString(Qt::ISODateWithMs);
    hash.addData(said.toUtf8());
    for (const auto& [name, path] : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return {};
        hash.addData(name.toUtf8());
        hash.addData(QByteArray::number(file.size()));
        hash.addData(file.readAll());
    }
    return QString::fromLatin1(hash.result().toHex().left(32));
}

// This test program's build: a program built again never reads what an earlier build kept.
QString programStamp() {
    const QFileInfo program(QCoreApplication::applicationFilePath());
    return QStringLiteral("%1-%2-%3")
        .arg(program.fileName())
        .arg(program.size())
        .arg(program.lastModified().toMSecsSinceEpoch());
}

// Copies one database page for page; throws when it cannot.
void copyDatabase(sqlite3* to, const QString& toName, sqlite3* from, const QString& fromName) {
    sqlite3_backup* backup = sqlite3_backup_init(to, toName.toUtf8().constData(), from, fromName.toUtf8().constData());
    if (!backup)
        throw db::DbError(QStringLiteral("The demo hospital's %1 cannot be copied: %2")
                              .arg(toName, QString::fromUtf8(sqlite3_errmsg(to))));
    const int stepped = sqlite3_backup_step(backup, -1);
    const int finished = sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE || finished != SQLITE_OK)
        throw db::DbError(QStringLiteral("The demo hospital's %1 could not be copied: %2")
                              .arg(toName, QString::fromUtf8(sqlite3_errstr(stepped != SQLITE_DONE ? stepped : finished))));
}

QString summaryText(const demo::DemoSummary& s) {
    return QStringLiteral("%1 %2 %3 %4 %5").arg(s.admissions).arg(s.outPatients).arg(s.patients).arg(s.doctors).arg(s.charges);
}

bool readSummary(const QString& path, demo::DemoSummary& s) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QStringList parts = QString::fromLatin1(file.readAll()).split(QLatin1Char(' '));
    if (parts.size() != 5) return false;
    s.admissions = parts[0].toInt();
    s.outPatients = parts[1].toInt();
    s.patients = parts[2].toInt();
    s.doctors = parts[3].toInt();
    s.charges = parts[4].toLongLong();
    return true;
}

struct Opened {
    sqlite3* handle = nullptr;
    Opened() = default;
    Opened(const Opened&) = delete;
    Opened& operator=(const Opened&) = delete;
    Opened(Opened&& o) noexcept : handle(std::exchange(o.handle, nullptr)) {}
    ~Opened() {
        if (handle) sqlite3_close_v2(handle);
    }
};

// A kept hospital into the connection's files; false (nothing written) when there is none whole.
bool copyKept(db::Connection& conn, const std::vector<std::pair<QString, QString>>& files, const QString& entry,
              demo::DemoSummary& summary) {
    if (!readSummary(QDir(entry).filePath(QStringLiteral("summary")), summary)) return false;
    // Every kept file is opened before any is copied. A kept hospital is only ever read: it is
    // opened immutable, so no lock or journal of it is looked for or written.
    std::vector<Opened> kept(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        const QString path = QDir(entry).filePath(files[i].first + QStringLiteral(".db"));
        if (!QFileInfo::exists(path)) return false;
        const QByteArray uri = "file:" + QUrl::fromLocalFile(path).path(QUrl::FullyEncoded).toUtf8() + "?immutable=1";
        if (sqlite3_open_v2(uri.constData(), &kept[i].handle, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) !=
            SQLITE_OK)
            return false;
    }
    for (std::size_t i = 0; i < files.size(); ++i)
        copyDatabase(conn.handle(), files[i].first, kept[i].handle, QStringLiteral("main"));
    return true;
}

// Keeps a hospital just made. It is written under a temporary name and renamed into place whole:
// a test program reading at the same time finds it complete or not at all, and when two makers
// finish one key, the first rename stands and the second finds the place taken and drops its own.
void keep(db::Connection& conn, const std::vector<std::pair<QString, QString>>& files, const QString& stampFolder,
          const QString& entry, const demo::DemoSummary& summary) {
    if (!QDir().mkpath(stampFolder)) return;
    // What earlier builds of this program kept is never read again.
    const QFileInfo stamp(stampFolder);
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    for (const QFileInfo& other : stamp.dir().entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (other.fileName() != stamp.fileName() && other.fileName().startsWith(program + QLatin1Char('-')))
            QDir(other.filePath()).removeRecursively();
    QTemporaryDir making(QDir(stampFolder).filePath(QStringLiteral(".making-XXXXXX")));
    if (!making.isValid()) return;
    for (const auto& [name, path] : files) {
        Opened out;
        const QByteArray file = QFile::encodeName(QDir(making.path()).filePath(name + QStringLiteral(".db")));
        if (sqlite3_open_v2(file.constData(), &out.handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK)
            return;
        copyDatabase(out.handle, QStringLiteral("main"), conn.handle(), name);
    }
    QFile written(QDir(making.path()).filePath(QStringLiteral("summary")));
    if (!written.open(QIODevice::WriteOnly) || written.write(summaryText(summary).toLatin1()) < 0) return;
    written.close();
    if (std::rename(QFile::encodeName(making.path()).constData(), QFile::encodeName(entry).constData()) == 0)
        making.setAutoRemove(false);
}

}  // namespace

demo::DemoSummary buildDemoHospital(db::Connection& conn, const demo::DemoOptions& options) {
    const auto files = databaseFiles(conn);
    // Inside a transaction of the caller's the files do not show what the maker starts from.
    if (conn.transactionDepth() != 0 || files.empty()) return demo::buildDemoHospital(conn, options);
    // A test's clock stands still (or runs with the time of day, when no kept hospital is read).
    const QDateTime now = conn.now();
    const QString key = makingKey(files, options, now);
    if (key.isEmpty()) return demo::buildDemoHospital(conn, options);
    const QString stampFolder =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(".demo-cache/") + programStamp());
    const QString entry = QDir(stampFolder).filePath(key);
    demo::DemoSummary summary;
    if (copyKept(conn, files, entry, summary)) return summary;

    // The maker, with the clock watched: a hospital is kept only when every time it read was the
    // one its key names.
    const db::Connection::Clock clock = conn.clock();
    bool clockMoved = false;
    conn.setClock([&clockMoved, clock, now] {
        const QDateTime read = clock ? clock() : QDateTime::currentDateTime();
        if (read != now || read.timeSpec() != now.timeSpec()) clockMoved = true;
        return read;
    });
    struct ClockBack {
        db::Connection& conn;
        const db::Connection::Clock& clock;
        ~ClockBack() { conn.setClock(clock); }
    } back{conn, clock};
    summary = demo::buildDemoHospital(conn, options);
    if (!clockMoved) keep(conn, files, stampFolder, entry, summary);
    return summary;
}

}  // namespace testing_support
