#include "Connection.h"

#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "ClaimPeople.h"
#include "MemberTypeName.h"
#include "SqlFunctions.h"
#include "TemporaryFiles.h"
#include "TransactionId.h"
#include "UpgradeStep.h"
#include <fcntl.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace db {

namespace {

// A write inside a transaction (each post of a batch, under its savepoint) keeps the pages it
// changes beside it so that it alone can be undone: a few dozen kilobytes. SQLite moves such a
// journal to a temporary file once it passes 64 kilobytes, and every later write of that
// transaction then goes through the file system: a batch of a thousand posts spent a third of
// its time there. Kept in memory up to a megabyte; a larger one goes to its file whole
// (TemporaryFiles.h). Set before SQLite's first use in the process, so every opening of a file
// asks for it first.
void keepStatementJournalsInMemory() {
    static std::once_flag once;
    std::call_once(once, [] {
        sqlite3_config(SQLITE_CONFIG_STMTJRNL_SPILL, 1024 * 1024);
        writeTemporaryFilesWhole();
    });
}

// The statement cache keeps the most used statements prepared; a program of this kind runs a
// few hundred distinct statements.
constexpr int kStatementCacheLimit = 200;

struct FileHeader {
    std::uint32_t applicationId = 0;
    int userVersion = 0;
    std::uint32_t pageSize = 0;
    std::uint32_t pageCount = 0;  // valid when sizeValid
    bool sizeValid = false;
};

std::uint32_t bigEndian32(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           std::uint32_t(p[3]);
}

// The name of the account the program runs as, for messages about access.
QString accountName() {
    if (const passwd* pw = getpwuid(geteuid())) return QString::fromLocal8Bit(pw->pw_name);
    return QString::number(geteuid());
}

// Whose a folder or file is and what this account may not do with it ("may not enter it"), for
// a refusal. Its owner may be the account itself, whose own access to it was taken away: then
// that is said, with the command that gives it back.
QString whoseAndRefused(const QFileInfo& info, const QString& refused, const char* giveBack) {
    const QString account = accountName();
    if (info.owner() != account)
        return QStringLiteral("belongs to the account \"%1\", and this account (\"%2\") %3.")
            .arg(info.owner(), account, refused);
    return QStringLiteral(
               "belongs to this account (\"%1\"), whose own access to it was taken away: this "
               "account %2. Give that access back (for example: chmod %3 \"%4\") and try again.")
        .arg(account, refused, QLatin1String(giveBack), info.absoluteFilePath());
}

// Reads the SQLite header of one hospital database without opening it, so that a folder that is
// not ours is refused before anything could be written to it.
FileHeader readHeader(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        throw DataFolderError(QStringLiteral("The hospital database file \"%1\" is missing.").arg(path),
                              path);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (!info.isReadable())
            throw FolderRefusedError(
                QStringLiteral("The hospital database file \"%1\" %2")
                    .arg(path, whoseAndRefused(info, QStringLiteral("may not read it"), "u+rw")),
                path);
        throw DataFolderError(
            QStringLiteral("The hospital database file \"%1\" cannot be read: %2").arg(path, f.errorString()),
            path);
    }
    const QByteArray bytes = f.read(100);
    if (bytes.size() < 100 || !bytes.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        throw DataFolderError(
            QStringLiteral("The file \"%1\" is not a hospital database of this program.").arg(path), path);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    FileHeader h;
    h.userVersion = static_cast<int>(bigEndian32(p + 60));
    h.applicationId = bigEndian32(p + 68);
    const std::uint32_t rawPageSize = (std::uint32_t(p[16]) << 8) | std::uint32_t(p[17]);
    h.pageSize = rawPageSize == 1 ? 65536 : rawPageSize;
    h.pageCount = bigEndian32(p + 28);
    // The size in the header counts only when it was written with the current change counter.
    h.sizeValid = h.pageCount > 0 && bigEndian32(p + 92) == bigEndian32(p + 24);
    if (h.applicationId != kApplicationId)
        throw DataFolderError(
            QStringLiteral("The file \"%1\" is not a hospital database of this program.").arg(path), path);
    return h;
}

// The current row of a stepped statement, null kept apart from empty text.
std::vector<Value> readRow(sqlite3_stmt* stmt, int n) {
    std::vector<Value> row;
    row.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        switch (sqlite3_column_type(stmt, i)) {
            case SQLITE_NULL:
                row.emplace_back();
                break;
            case SQLITE_INTEGER:
                row.emplace_back(static_cast<long long>(sqlite3_column_int64(stmt, i)));
                break;
            case SQLITE_FLOAT:
                row.emplace_back(sqlite3_column_double(stmt, i));
                break;
            case SQLITE_BLOB: {
                const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt, i));
                row.emplace_back(QByteArray(p, sqlite3_column_bytes(stmt, i)));
                break;
            }
            default: {
                const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
                row.emplace_back(QString::fromUtf8(p, sqlite3_column_bytes(stmt, i)));
            }
        }
    }
    return row;
}

// Whether a journal lies beside the file: a program stopped in the middle of a save left it, and
// the file is rolled back to what it held before that save when it is next opened for writing.
bool hasJournal(const QString& path) {
    return QFileInfo::exists(path + QStringLiteral("-journal")) ||
           QFileInfo::exists(path + QStringLiteral("-wal"));
}

// Whether a connection (of this process or another) holds the file's write lock, SQLite's
// RESERVED lock or above: a save is going on. Asked of SQLite's own file layer, which also knows
// the locks this process holds; nothing of the file is read, so asking never undoes a journal.
bool saveGoingOn(const QString& path) {
    sqlite3* probe = nullptr;
    bool locked = false;
    const QString uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded) +
                        QStringLiteral("?mode=ro");
    keepStatementJournalsInMemory();
    if (sqlite3_open_v2(uri.toUtf8().constData(), &probe, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) ==
        SQLITE_OK) {
        sqlite3_file* file = nullptr;
        int reserved = 0;
        if (sqlite3_file_control(probe, "main", SQLITE_FCNTL_FILE_POINTER, &file) == SQLITE_OK && file &&
            file->pMethods && file->pMethods->xCheckReservedLock(file, &reserved) == SQLITE_OK)
            locked = reserved != 0;
    }
    sqlite3_close_v2(probe);
    return locked;
}

// What the journal beside a file holds. SQLite undoes a journal only when nobody holds the file's
// write lock: while a program does, the journal is that program's save, going on now. An empty
// journal, or one whose start is zeroed, holds nothing to undo.
enum class Journal { None, OfASaveGoingOn, LeftByAStoppedProgram };
Journal journalOf(const QString& path) {
    if (QFileInfo::exists(path + QStringLiteral("-wal"))) return Journal::LeftByAStoppedProgram;
    QFile journal(path + QStringLiteral("-journal"));
    if (!journal.exists()) return Journal::None;
    if (saveGoingOn(path)) return Journal::OfASaveGoingOn;
    if (QFileInfo(path).size() == 0) return Journal::None;
    // Gone since it was seen: the save ended. One that cannot be read is SQLite's to judge.
    if (!journal.open(QIODevice::ReadOnly))
        return journal.exists() ? Journal::LeftByAStoppedProgram : Journal::None;
    char first = 0;
    if (!journal.getChar(&first) || first == 0) return Journal::None;
    return Journal::LeftByAStoppedProgram;
}

// The super-journal a file's journal names, or empty text. A save over several files names, at
// the end of each file's journal, one more file (beside Medicare.db) that lives until the save is
// stored in all of them: SQLite undoes a journal only while that file is found where the journal
// says, and takes one whose super-journal is not there for a save already stored. The name is
// read as SQLite reads it: its length, its checksum and the journal's magic number end the file.
QString superJournalNamedBy(const QString& path) {
    QFile journal(path + QStringLiteral("-journal"));
    if (!journal.open(QIODevice::ReadOnly)) return {};
    const qint64 size = journal.size();
    if (size < 16 || !journal.seek(size - 16)) return {};
    const QByteArray tail = journal.read(16);
    static const unsigned char kMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
    if (tail.size() != 16 || std::memcmp(tail.constData() + 8, kMagic, 8) != 0) return {};
    const auto* p = reinterpret_cast<const unsigned char*>(tail.constData());
    const std::uint32_t length = bigEndian32(p);
    std::uint32_t checksum = bigEndian32(p + 4);
    // SQLite reads no name longer than a path it can open.
    constexpr std::uint32_t kLongestPath = 512;
    if (length == 0 || length > kLongestPath || qint64(length) > size - 16 ||
        !journal.seek(size - 16 - length))
        return {};
    QByteArray name = journal.read(length);
    if (name.size() != qint64(length)) return {};
    // Summed as SQLite sums it, byte by byte as the platform's char.
    for (const char c : std::as_const(name)) checksum -= static_cast<std::uint32_t>(c);
    if (checksum != 0) return {};
    const qsizetype end = name.indexOf('\0');
    if (end >= 0) name.truncate(end);
    return QFile::decodeName(name);
}

// Of a save a stopped program left in the file's journal: the super-journal it names when that
// lies outside the folder, else empty text. Such a save was made while the folder lay elsewhere
// (moved or copied since): here SQLite could not find that file, or would find another folder's,
// and would keep the save in the files it had reached and lose it in the others. A save over one
// file is undone wherever the folder lies; one whose super-journal lies in the folder is undone
// while that file is there, and was stored whole once it is gone.
QString superJournalElsewhere(const QString& path, const QString& folder) {
    const QString super = superJournalNamedBy(path);
    if (super.isEmpty()) return {};
    const QString at = QFileInfo(QFileInfo(super).absolutePath()).canonicalFilePath();
    if (!at.isEmpty() && at == QFileInfo(folder).canonicalFilePath()) return {};
    return super;
}

FolderRefusedError saveMadeElsewhere(const QString& path, const QString& superJournal) {
    return FolderRefusedError(
        QStringLiteral("The hospital database file \"%1\" holds a save that a program stopped in the middle "
                       "of, made while the folder lay at \"%2\". Only there can that save be undone whole: "
                       "here part of it would be kept and part lost. Put the folder back at \"%2\" and open "
                       "it there, or restore it from a copy that holds no \"-journal\" files. Nothing was "
                       "changed.")
            .arg(path, QFileInfo(superJournal).absolutePath()),
        path);
}

// Refuses a folder holding a save that cannot be completed where the folder lies, before SQLite
// reads a file of it.
void refuseSavesMadeElsewhere(const QString& folder) {
    for (const QString& database : SchemaSet::databases()) {
        const QString path = QDir(folder).filePath(Connection::fileName(database));
        if (journalOf(path) != Journal::LeftByAStoppedProgram) continue;
        const QString super = superJournalElsewhere(path, folder);
        if (!super.isEmpty()) throw saveMadeElsewhere(path, super);
    }
}

FolderRefusedError newerFile(const QString& path, int version, int latest) {
    return FolderRefusedError(
        QStringLiteral("The hospital database file \"%1\" was written by a newer version of "
                       "this program (schema %2; this program knows up to %3). It was left "
                       "as it is.")
            .arg(path)
            .arg(version)
            .arg(latest),
        path);
}

QString damaged(const QString& path, const QString& cause) {
    return QStringLiteral("The hospital database file \"%1\" is damaged: %2").arg(path, cause);
}

// Checks one file on its own, before anything is attached: a file cut short or whose schema
// cannot be read is named here, not blamed on whichever file happens to be read next.
void checkFile(const QString& path, const FileHeader& h) {
    // A journal left by a program that stopped is rolled back when the file is next opened for
    // writing; until then the file may legitimately look inconsistent.
    if (hasJournal(path)) return;
    const qint64 size = QFileInfo(path).size();
    if (h.sizeValid && h.pageSize >= 512 && qint64(h.pageCount) * h.pageSize > size)
        throw DataFolderError(
            damaged(path, QStringLiteral("it is shorter than it should be (%1 of %2 bytes); it was probably "
                                         "cut short when copied or when the disk filled up.")
                              .arg(size)
                              .arg(qint64(h.pageCount) * h.pageSize)),
            path);
    sqlite3* alone = nullptr;
    const QString uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded) +
                        QStringLiteral("?mode=ro");
    keepStatementJournalsInMemory();
    int rc =
        sqlite3_open_v2(uri.toUtf8().constData(), &alone, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    QString cause;
    if (rc == SQLITE_OK) {
        // The schema, then the first row of every table: cheap, and it finds a file whose pages
        // were overwritten or lost without reading all of it.
        QStringList tables;
        rc = sqlite3_exec(
            alone, "SELECT name FROM sqlite_schema WHERE type = 'table'",
            [](void* list, int, char** values, char**) {
                static_cast<QStringList*>(list)->append(QString::fromUtf8(values[0]));
                return 0;
            },
            &tables, nullptr);
        for (const QString& table : std::as_const(tables)) {
            if (rc != SQLITE_OK) break;
            QString name = table;
            name.replace(QLatin1Char('"'), QLatin1String("\"\""));
            rc = sqlite3_exec(alone,
                              QStringLiteral("SELECT 1 FROM \"%1\" LIMIT 1").arg(name).toUtf8().constData(),
                              nullptr, nullptr, nullptr);
        }
        if (rc != SQLITE_OK && rc != SQLITE_BUSY && rc != SQLITE_LOCKED)
            cause = QString::fromUtf8(sqlite3_errmsg(alone));
    } else {
        cause = alone ? QString::fromUtf8(sqlite3_errmsg(alone)) : QStringLiteral("out of memory");
    }
    sqlite3_close_v2(alone);
    if (!cause.isEmpty()) throw DataFolderError(damaged(path, cause + QLatin1Char('.')), path);
}

// Whether another program holds the file so that it cannot be read now (with `forWriting`: nor
// written), asked on a connection of its own without waiting.
bool heldByAnotherProgram(const QString& path, bool forWriting) {
    sqlite3* probe = nullptr;
    const QString uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded) +
                        (forWriting ? QStringLiteral("?mode=rw") : QStringLiteral("?mode=ro"));
    const int flags = (forWriting ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY) | SQLITE_OPEN_URI;
    keepStatementJournalsInMemory();
    int rc = sqlite3_open_v2(uri.toUtf8().constData(), &probe, flags, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_exec(probe, forWriting ? "BEGIN IMMEDIATE" : "SELECT count(*) FROM sqlite_schema",
                          nullptr, nullptr, nullptr);
        if (forWriting && rc == SQLITE_OK) sqlite3_exec(probe, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_close_v2(probe);
    return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

// The first of the folder's hospital files that another program holds, or empty text.
QString heldFile(const QString& folder, bool forWriting) {
    for (const QString& database : SchemaSet::databases()) {
        const QString path = QDir(folder).filePath(Connection::fileName(database));
        if (heldByAnotherProgram(path, forWriting)) return path;
    }
    return {};
}

// SQLite's lock bytes in every database file.
constexpr off_t kPendingByte = 0x40000000;
constexpr off_t kReservedByte = kPendingByte + 1;
constexpr off_t kSharedFirst = kPendingByte + 2;
constexpr off_t kSharedSize = 510;

// A descriptor of the file for asking the kernel about its locks. It stays open: closing any
// descriptor of a file lets go of every lock this process holds on it, SQLite's included. Those
// of files since deleted are let go of, so that a long run does not gather them.
int lockProbe(const QString& path) {
    static std::mutex guard;
    static std::map<std::pair<dev_t, ino_t>, int> open;
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0) return -1;
    const std::lock_guard<std::mutex> lock(guard);
    for (auto it = open.begin(); it != open.end();) {
        struct stat held {};
        if (::fstat(it->second, &held) == 0 && held.st_nlink == 0) {
            ::close(it->second);
            it = open.erase(it);
        } else {
            ++it;
        }
    }
    const auto key = std::make_pair(st.st_dev, st.st_ino);
    if (const auto it = open.find(key); it != open.end()) return it->second;
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat opened {};
    if (::fstat(fd, &opened) != 0) return fd;  // kept all the same: closing it is what must not happen
    open.emplace(std::make_pair(opened.st_dev, opened.st_ino), fd);
    return fd;
}

// Whether another process holds a lock on the bytes that conflicts with one of `type`. The kernel
// reports only other processes' locks, never this one's.
bool lockedByAnotherProcess(int fd, short type, off_t start, off_t length) {
    struct flock fl {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = start;
    fl.l_len = length;
    return ::fcntl(fd, F_GETLK, &fl) == 0 && fl.l_type != F_UNLCK;
}

// How another process holds a file, in the order a waiting connection is most likely stopped by
// it: writing it (no one may read), about to write it, reading it (no one may commit to it).
enum class OtherLock { Writing, Reserved, Reading };

bool heldByAnotherProcess(const QString& path, OtherLock how) {
    const int fd = lockProbe(path);
    if (fd < 0) return false;
    switch (how) {
        case OtherLock::Writing:
            return lockedByAnotherProcess(fd, F_RDLCK, kPendingByte, 1) ||
                   lockedByAnotherProcess(fd, F_RDLCK, kSharedFirst, kSharedSize);
        case OtherLock::Reserved:
            return lockedByAnotherProcess(fd, F_WRLCK, kPendingByte, 2);
        case OtherLock::Reading:
            return lockedByAnotherProcess(fd, F_WRLCK, kSharedFirst, kSharedSize);
    }
    return false;
}

// The file another program holds that stops a connection of this process, which already holds
// locks of its own on the folder's files. SQLite shares one lock record per file among the
// connections of a process, so a probing connection would meet this one's own locks and take them
// for another program's, and would never see a reader that stops this one's commit. The kernel is
// asked first; the probing connection is left for a holder inside this process.
QString heldFileBesides(const QString& folder, bool forWriting) {
    std::vector<OtherLock> ways{OtherLock::Writing};
    if (forWriting) ways = {OtherLock::Writing, OtherLock::Reserved, OtherLock::Reading};
    for (const OtherLock how : ways)
        for (const QString& database : SchemaSet::databases()) {
            const QString path = QDir(folder).filePath(Connection::fileName(database));
            if (heldByAnotherProcess(path, how)) return path;
        }
    return {};
}

QString inUse(const QString& path, int seconds) {
    return QStringLiteral(
               "The hospital database file \"%1\" is in use by another program (a backup, or a "
               "program that holds it locked), and it still was after %2 seconds. Close that "
               "program or let it finish, then try again.")
        .arg(path)
        .arg(seconds);
}

// A statement's failure: a file another program held too long is told apart, so that a caller can
// say the folder is in use rather than wrong.
[[noreturn]] void throwFailure(const QString& message, const QString& held, const QString& sql,
                               const QString& where) {
    if (!held.isEmpty()) throw FileInUseError(message, held, sql, where);
    throw DbError(message, sql, where);
}

// Waits while another program holds one of the files, telling `wait` which; names the file when
// the time is up.
void waitWhileHeld(const QString& folder, const OpenWait& wait) {
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        const QString held = heldFile(folder, false);
        if (held.isEmpty()) return;
        if (waited.elapsed() >= qint64(wait.seconds) * 1000)
            throw FileInUseError(inUse(held, wait.seconds), held);
        if (wait.waiting) wait.waiting(held);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

// A folder every account may write lets anyone put a file of their own in place of the
// hospital's, or a journal that rewrites one when it is next opened.
void refuseFolderOpenToAll(const QString& folder) {
    const QFileInfo info(folder);
    if (info.permissions() & QFileDevice::WriteOther)
        throw FolderRefusedError(
            QStringLiteral("The data folder \"%1\" can be written by every account on this computer, so "
                           "anyone could replace or change the hospital's files. Take that access away "
                           "(for example: chmod o-w \"%1\") and try again. Nothing was changed.")
                .arg(info.absoluteFilePath()),
            info.absoluteFilePath());
}

// A folder this account may not enter hides its files: they are not missing, the folder is
// closed to this account.
void refuseFolderNotEnterable(const QString& folder) {
    const QFileInfo info(folder);
    if (!info.isExecutable())
        throw FolderRefusedError(QStringLiteral("The data folder \"%1\" %2")
                                     .arg(info.absoluteFilePath(),
                                          whoseAndRefused(info, QStringLiteral("may not enter it"), "u+rwx")),
                                 info.absoluteFilePath());
}

// A data folder that is not there, or not a folder. One inside a folder this account may not
// enter cannot even be looked at: it is not missing, the folder on its way is closed to this
// account, and that folder is named.
void refuseNoFolder(const QString& folder) {
    const QString path = QFileInfo(folder).absoluteFilePath();
    struct stat st {};
    const int found = ::stat(QFile::encodeName(path).constData(), &st) == 0 ? 0 : errno;
    if (found == 0) {
        if (S_ISDIR(st.st_mode)) return;
        throw DataFolderError(
            QStringLiteral(
                "\"%1\" is a file, not a data folder: name the folder that holds the hospital's files.")
                .arg(folder),
            folder);
    }
    const DataFolderError missing(QStringLiteral("The data folder \"%1\" does not exist.").arg(folder),
                                  folder);
    if (found != EACCES) throw missing;
    QString reached = QStringLiteral("/");
    for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        const QFileInfo step(reached);
        if (step.isDir() && !step.isExecutable()) {
            const QString owner = step.owner();
            const QString how =
                owner == accountName()
                    ? QStringLiteral(
                          "its owner, this account (\"%1\"), has taken away its own access to enter it")
                          .arg(owner)
                    : QStringLiteral(
                          "it belongs to the account \"%1\", and this account (\"%2\") may not "
                          "enter it")
                          .arg(owner, accountName());
            throw FolderRefusedError(
                QStringLiteral("The data folder \"%1\" cannot be reached: the folder \"%2\" "
                               "on its way is closed (%3).")
                    .arg(path, step.absoluteFilePath(), how),
                step.absoluteFilePath());
        }
        reached = QDir(reached).filePath(part);
    }
    throw missing;
}

// A hospital file every account may write, in a folder other accounts can enter, lets anyone
// change the hospital's data as a folder open to all does.
void refuseFilesOpenToAll(const QString& folder) {
    if (!(QFileInfo(folder).permissions() & QFileDevice::ExeOther)) return;
    for (const QString& database : SchemaSet::databases()) {
        const QFileInfo file(QDir(folder).filePath(Connection::fileName(database)));
        if (file.exists() && (file.permissions() & QFileDevice::WriteOther))
            throw FolderRefusedError(
                QStringLiteral("The hospital database file \"%1\" can be written by every account on this "
                               "computer, so anyone could change the hospital's data. Take that access "
                               "away (for example: chmod o-w \"%1\") and try again. Nothing was changed.")
                    .arg(file.absoluteFilePath()),
                file.absoluteFilePath());
    }
}

// The program writes its files and a journal beside each while it saves: a folder on a disk
// mounted read-only, or one this account may not write in, is named before anything is opened.
void refuseFolderNotWritable(const QString& folder) {
    const QFileInfo info(folder);
    struct statvfs disk {};
    if (statvfs(QFile::encodeName(info.absoluteFilePath()).constData(), &disk) == 0 &&
        (disk.f_flag & ST_RDONLY))
        throw FolderRefusedError(
            QStringLiteral("The data folder \"%1\" is on a disk that can only be read (it is mounted "
                           "read-only), so the hospital's files cannot be changed there.")
                .arg(info.absoluteFilePath()),
            info.absoluteFilePath());
    if (!info.isWritable())
        throw FolderRefusedError(
            QStringLiteral("The data folder \"%1\" %2")
                .arg(info.absoluteFilePath(),
                     whoseAndRefused(info, QStringLiteral("may not write in it"), "u+rwx")),
            info.absoluteFilePath());
}

void refuseFileNotWritable(const QString& path) {
    const QFileInfo info(path);
    if (!info.isWritable())
        throw FolderRefusedError(
            QStringLiteral("The hospital database file \"%1\" %2")
                .arg(path, whoseAndRefused(info, QStringLiteral("may only read it, not change it"), "u+rw")),
            path);
}

// What a new file of the folder may give: its owner reads and writes it, the folder's group gets
// what the folder gives it, and every other account nothing.
QFileDevice::Permissions newFilePermissions(const QString& folder) {
    const QFileDevice::Permissions dir = QFileInfo(folder).permissions();
    QFileDevice::Permissions p = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (dir & QFileDevice::ReadGroup) p |= QFileDevice::ReadGroup;
    if (dir & QFileDevice::WriteGroup) p |= QFileDevice::WriteGroup;
    return p;
}

QString uriFor(const QString& path, Connection::Mode mode) {
    static const QString modes[] = {QStringLiteral("?mode=rwc"), QStringLiteral("?mode=rw"),
                                    QStringLiteral("?mode=ro")};
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded) +
           modes[static_cast<int>(mode)];
}

// Whether a column name holds a password: its value is never traced, scrambled or not, because
// the scrambled form gives the password back to whoever has the program.
bool isSecretColumn(QStringView name) { return name.contains(u"password", Qt::CaseInsensitive); }

// The positions (from 0) of the statement's values that are bound to a password column:
// "Password = ?", "Password LIKE ?2", "SET Password = ?" and the columns of
// "INSERT INTO t (..., Password, ...) VALUES (?, ...)".
std::vector<bool> secretPositions(const QString& sql, std::size_t count) {
    std::vector<bool> secret(count, false);
    auto mark = [&](qsizetype position) {
        if (position >= 0 && static_cast<std::size_t>(position) < count)
            secret[static_cast<std::size_t>(position)] = true;
    };
    // Each value marker in order, outside quoted text, with the text just before it.
    struct Marker {
        qsizetype at;
        qsizetype index;  // position of the value it takes
    };
    std::vector<Marker> markers;
    qsizetype next = 0;
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar ch = sql[i];
        if (!quote.isNull()) {
            if (ch == quote) quote = QChar();
            continue;
        }
        if (ch == u'\'' || ch == u'"' || ch == u'[' || ch == u'`') {
            quote = ch == u'[' ? QChar(u']') : ch;
            continue;
        }
        if (ch != u'?') continue;
        qsizetype j = i + 1;
        while (j < sql.size() && sql[j].isDigit()) ++j;
        qsizetype index = next;
        if (j > i + 1) index = QStringView(sql).mid(i + 1, j - i - 1).toLongLong() - 1;
        next = index + 1;
        markers.push_back({i, index});
    }
    static const QRegularExpression compared(
        QStringLiteral("([A-Za-z_][A-Za-z_0-9]*)[\\]\"`]?\\s*(=|==|<>|!=|LIKE|GLOB|IS|IS\\s+NOT)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    for (const Marker& m : markers) {
        const QString before = sql.left(m.at).right(80);
        const auto match = compared.match(before);
        if (match.hasMatch() && isSecretColumn(match.capturedView(1))) mark(m.index);
    }
    // INSERT ... (columns) VALUES (values): the n-th value goes to the n-th column.
    static const QRegularExpression insert(
        QStringLiteral("INSERT\\s+(?:OR\\s+\\w+\\s+)?INTO\\s+[^(]*\\(([^)]*)\\)\\s*VALUES\\s*\\(([^)]*)\\)"),
        QRegularExpression::CaseInsensitiveOption);
    for (auto it = insert.globalMatch(sql); it.hasNext();) {
        const auto match = it.next();
        const QStringList columns = match.captured(1).split(u',');
        const QStringList values = match.captured(2).split(u',');
        qsizetype at = match.capturedStart(2);
        for (qsizetype k = 0; k < values.size(); ++k) {
            const qsizetype here = at + values[k].indexOf(values[k].trimmed());
            at += values[k].size() + 1;
            if (k >= columns.size() || !isSecretColumn(columns[k])) continue;
            for (const Marker& m : markers)
                if (m.at == here) mark(m.index);
        }
    }
    return secret;
}

// One line of the statement trace: what ran and the values it was given. A value bound to a
// password column, given to a procedure named after passwords, or marked secret by its caller,
// shows as *** only.
void trace(const char* kind, const QString& text, const Params& values, bool isStatement) {
    QStringList shown;
    // A procedure's arguments have no column names: those of a procedure about passwords are
    // all kept back.
    const std::vector<bool> secret = isStatement ? secretPositions(text, values.size())
                                                 : std::vector<bool>(values.size(), isSecretColumn(text));
    for (std::size_t i = 0; i < values.size(); ++i)
        shown << (secret[i] ? QStringLiteral("***") : values[i].debugText());
    qInfo().noquote() << kind << text
                      << (shown.isEmpty() ? QString() : QStringLiteral("<- ") + shown.join(", "));
}

// A statement of a script without the comment lines before it, so that its first line says what
// it does.
QString withoutLeadingComments(const QString& statement) {
    QString s = statement.trimmed();
    while (s.startsWith(QLatin1String("--"))) {
        const qsizetype nl = s.indexOf(QLatin1Char('\n'));
        s = nl < 0 ? QString() : s.mid(nl + 1).trimmed();
    }
    return s;
}

// While it lives, files this process makes in `folder` are readable by the folder's group when
// the folder gives its group read access.
class GroupReadableFiles {
  public:
    explicit GroupReadableFiles(const QString& folder) {
        struct stat st {};
        if (::stat(QFile::encodeName(folder).constData(), &st) != 0 || !(st.st_mode & S_IRGRP)) return;
        mask_ = ::umask(0);
        ::umask(mask_ & ~mode_t(S_IRGRP));
        set_ = true;
    }
    ~GroupReadableFiles() {
        if (set_) ::umask(mask_);
    }
    GroupReadableFiles(const GroupReadableFiles&) = delete;
    GroupReadableFiles& operator=(const GroupReadableFiles&) = delete;

  private:
    mode_t mask_ = 0;
    bool set_ = false;
};

// The name given to the main schema must outlive the connection.
const char kMainName[] = "Medicare";

}  // namespace

QString Connection::fileName(const QString& database) { return database + QStringLiteral(".db"); }

std::unique_ptr<Connection> Connection::open(const QString& folder, const SchemaSet& schema,
                                             const OpenWait& wait) {
    refuseNoFolder(folder);
    refuseFolderNotEnterable(folder);
    refuseFolderOpenToAll(folder);
    refuseFilesOpenToAll(folder);
    QHash<QString, FileHeader> headers;
    for (const QString& database : SchemaSet::databases()) {
        const QString path = QDir(folder).filePath(fileName(database));
        const FileHeader h = readHeader(path);
        // A journal left beside the file may still take it back to the version before: then the
        // version is the one SQLite reads, below.
        if (!hasJournal(path) && h.userVersion > schema.latest(database))
            throw newerFile(path, h.userVersion, schema.latest(database));
        headers.insert(database, h);
    }
    requireWritable(folder);
    waitWhileHeld(folder, wait);
    refuseSavesMadeElsewhere(folder);
    for (const QString& database : SchemaSet::databases())
        checkFile(QDir(folder).filePath(fileName(database)), headers.value(database));
    auto c = connect(folder, Mode::ReadWrite, wait.seconds);
    // The open's own statements (the upgrade and its commit) may wait for another program too,
    // a reader among them: that wait is shown as the one before them.
    if (wait.waiting)
        c->setWaitShown([waiting = wait.waiting](const QString& file) {
            if (!file.isEmpty()) waiting(file);
        });
    // The versions come from SQLite, which first rolls back what a program stopped in the middle
    // of a save left in a journal: the header of a file whose upgrade was killed at its commit
    // already carries the new version, while the file goes back to the old one when it is read.
    QHash<QString, int> versions;
    for (const QString& database : SchemaSet::databases()) {
        const QString path = QDir(folder).filePath(fileName(database));
        int version = 0;
        try {
            version = c->storedVersion(database);
        } catch (const DbError& e) {
            c->failOpening(e, path, false);
        }
        if (version > schema.latest(database)) throw newerFile(path, version, schema.latest(database));
        versions.insert(database, version);
    }
    if (wait.upgrading)
        for (const QString& database : SchemaSet::databases())
            if (versions.value(database) < schema.latest(database)) {
                wait.upgrading();
                break;
            }
    try {
        c->upgrade(schema, versions, false);
    } catch (const DataFolderError&) {
        throw;
    } catch (const DbError& e) {
        c->failOpening(e, folder, true);
    }
    c->setWaitShown({});
    return c;
}

std::unique_ptr<Connection> Connection::openReadOnly(const QString& folder, const SchemaSet& schema) {
    refuseNoFolder(folder);
    refuseFolderNotEnterable(folder);
    refuseFolderOpenToAll(folder);
    refuseFilesOpenToAll(folder);
    // A save going on in any file makes the folder in use: told before a journal that a stopped
    // program left in another, so that a folder in use is never taken for a broken one.
    for (const QString& database : SchemaSet::databases()) {
        const QString path = QDir(folder).filePath(fileName(database));
        if (journalOf(path) == Journal::OfASaveGoingOn)
            throw FileInUseError(
                QStringLiteral("The data folder \"%1\" is in use by another program, which is in the middle "
                               "of a save to \"%2\". Nothing was changed; try again when it has finished.")
                    .arg(QFileInfo(folder).absoluteFilePath(), path),
                path);
    }
    QHash<QString, FileHeader> headers;
    for (const QString& database : SchemaSet::databases()) {
        const QString path = QDir(folder).filePath(fileName(database));
        const FileHeader h = readHeader(path);
        // Rolling the journal back would write the file: the program does it when it opens the
        // folder, where that can be done.
        if (journalOf(path) == Journal::LeftByAStoppedProgram) {
            const QString super = superJournalNamedBy(path);
            if (!superJournalElsewhere(path, folder).isEmpty()) throw saveMadeElsewhere(path, super);
            if (!super.isEmpty() && !QFileInfo::exists(super))
                throw FolderRefusedError(
                    QStringLiteral("The hospital database file \"%1\" holds a save that a program stopped "
                                   "just after it was stored in every file; the program clears what is "
                                   "left of it when it next opens the folder. Nothing was changed.")
                        .arg(path),
                    path);
            throw FolderRefusedError(
                QStringLiteral("The hospital database file \"%1\" holds a save that a program stopped in the "
                               "middle of; the program undoes it when it next opens the folder. Nothing "
                               "was changed.")
                    .arg(path),
                path);
        }
        if (h.userVersion > schema.latest(database))
            throw newerFile(path, h.userVersion, schema.latest(database));
        headers.insert(database, h);
    }
    for (const QString& database : SchemaSet::databases())
        checkFile(QDir(folder).filePath(fileName(database)), headers.value(database));
    return connect(folder, Mode::ReadOnly, 30);
}

void Connection::requireWritable(const QString& folder) {
    refuseFolderNotWritable(folder);
    for (const QString& database : SchemaSet::databases())
        refuseFileNotWritable(QDir(folder).filePath(fileName(database)));
}

QStringList Connection::olderThan(const SchemaSet& schema) {
    QStringList older;
    for (const QString& database : SchemaSet::databases())
        if (storedVersion(database) < schema.latest(database)) older << database;
    return older;
}

std::unique_ptr<Connection> Connection::create(const QString& folder, const SchemaSet& schema) {
    const QFileInfo dir(folder);
    if (dir.exists()) {
        refuseFolderOpenToAll(folder);
    } else if (!QDir().mkpath(dir.absolutePath()) ||
               !QDir().mkdir(dir.absoluteFilePath(),
                             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)) {
        throw DataFolderError(QStringLiteral("The data folder \"%1\" cannot be made.").arg(folder), folder);
    }
    const QFileDevice::Permissions permissions = newFilePermissions(folder);
    QStringList made;
    for (const QString& database : SchemaSet::databases()) {
        const QString path = QDir(folder).filePath(fileName(database));
        if (QFileInfo::exists(path))
            throw DataFolderError(
                QStringLiteral(
                    "The data folder \"%1\" already holds \"%2\"; a new hospital is made in an empty folder.")
                    .arg(folder, fileName(database)),
                path);
        made << path;
    }
    try {
        // Made here with their access, before SQLite writes a page into them: SQLite would take
        // the account's default, which often lets every account read them.
        for (const QString& path : std::as_const(made)) {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, permissions) ||
                !file.setPermissions(permissions))
                throw DataFolderError(QStringLiteral("The hospital database file \"%1\" cannot be made: %2")
                                          .arg(path, file.errorString()),
                                      path);
        }
        auto c = connect(folder, Mode::Create, 30);
        QHash<QString, int> versions;
        for (const QString& database : SchemaSet::databases()) versions.insert(database, 0);
        c->upgrade(schema, versions, true);
        return c;
    } catch (...) {
        for (const QString& path : made) QFile::remove(path);
        throw;
    }
}

namespace {

// A list or result of thousands of rows takes megabytes a read, given back when it is dropped.
// By default the C library returns memory freed at the top of the heap, and every block of more
// than a few hundred kilobytes, to the system at once, so that the next read takes it again page
// by page, each page a fault: that made a long result cost up to half as much again as its
// statement. The program keeps what it freed, up to a few lists' worth, for its next read.
void keepFreedMemoryForTheNextRead() {
#if defined(__GLIBC__)
    static std::once_flag once;
    std::call_once(once, [] {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    });
#endif
}

}  // namespace

std::unique_ptr<Connection> Connection::connect(const QString& folder, Mode mode, int waitSeconds) {
    keepFreedMemoryForTheNextRead();
    keepStatementJournalsInMemory();
    std::unique_ptr<Connection> c(new Connection);
    c->commandTimeout_ = waitSeconds;
    c->folder_ = QDir(folder).absolutePath();
    c->trace_ = !qEnvironmentVariableIsEmpty("MEDICARE_TRACE_SQL");
    const QString mainPath = QDir(folder).filePath(fileName(QStringLiteral("Medicare")));
    const int flags = SQLITE_OPEN_URI |
                      (mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) |
                      (mode == Mode::Create ? SQLITE_OPEN_CREATE : 0);
    const int rc = sqlite3_open_v2(uriFor(mainPath, mode).toUtf8().constData(), &c->db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString msg =
            c->db_ ? QString::fromUtf8(sqlite3_errmsg(c->db_)) : QStringLiteral("out of memory");
        sqlite3_close(c->db_);
        c->db_ = nullptr;
        throw DataFolderError(
            QStringLiteral("The hospital database file \"%1\" cannot be opened: %2").arg(mainPath, msg),
            mainPath);
    }
    sqlite3_extended_result_codes(c->db_, 1);
    sqlite3_db_config(c->db_, SQLITE_DBCONFIG_MAINDBNAME, kMainName);
    c->setCommandTimeout(c->commandTimeout_);
    registerSqlFunctions(*c);
    for (const QString& database : SchemaSet::databases()) {
        if (database == QLatin1String(kMainName)) continue;
        const QString path = QDir(folder).filePath(fileName(database));
        try {
            c->execute(QStringLiteral("ATTACH DATABASE ? AS %1").arg(database), {uriFor(path, mode)});
        } catch (const DbError& e) {
            c->failOpening(e, path, false);
        }
    }
    // One transaction over several files is atomic only with rollback journals: a file that
    // another tool switched to WAL is switched back.
    for (const QString& database : SchemaSet::databases()) {
        if (mode == Mode::ReadOnly) break;
        try {
            c->query(QStringLiteral("PRAGMA %1.journal_mode = DELETE").arg(database));
        } catch (const DbError& e) {
            c->failOpening(e, QDir(folder).filePath(fileName(database)), false);
        }
    }
    c->ensureClaimPeople();
    return c;
}

void Connection::failOpening(const DbError& e, const QString& path, bool writing) const {
    // Waiting for a lock ends in "database is locked" on whichever statement needed it first,
    // which may read another file than the one held: the file is asked for by itself.
    const bool locked = db_ && ((sqlite3_errcode(db_) & 0xff) == SQLITE_BUSY ||
                                e.message().contains(QLatin1String("database is locked")));
    if (locked) {
        QString held = heldFileBesides(folder_, writing);
        if (held.isEmpty()) held = heldFile(folder_, false);
        if (held.isEmpty() && writing) held = heldFile(folder_, true);
        throw FileInUseError(inUse(held.isEmpty() ? path : held, commandTimeout_),
                             held.isEmpty() ? path : held);
    }
    if (writing) throw;  // the error being handled, as it was
    throw DataFolderError(
        QStringLiteral("The hospital database file \"%1\" cannot be opened: %2").arg(path, e.message()),
        path);
}

int Connection::storedVersion(const QString& database) {
    return static_cast<int>(query(QStringLiteral("PRAGMA %1.user_version").arg(database)).at(0, 0).toInt64());
}

void Connection::upgrade(const SchemaSet& schema, const QHash<QString, int>& versions, bool create) {
    // The versions read on opening say whether anything may be missing; when nothing is, no lock
    // is taken at all.
    bool pending = false;
    for (const QString& database : SchemaSet::databases())
        pending = pending || versions.value(database) < schema.latest(database);
    if (!pending) return;
    // The claims' view reads tables the steps may rebuild: it is laid again over the new schema.
    execute(QStringLiteral("DROP VIEW IF EXISTS temp.ReceiptDraws"));
    execute(QStringLiteral("DROP VIEW IF EXISTS temp.ClaimPeople"));
    execute(QStringLiteral("DROP VIEW IF EXISTS temp.ClaimFigures"));
    execute(QStringLiteral("DROP VIEW IF EXISTS temp.ClaimAmounts"));
    execute(QStringLiteral("DROP VIEW IF EXISTS temp.PaymentFigures"));
    execute(QStringLiteral("DROP VIEW IF EXISTS temp.ReceiptPostings"));
    execute(QStringLiteral("DROP VIEW IF EXISTS temp.DoctorPayments"));
    execute(QStringLiteral("DROP VIEW IF EXISTS temp.DoctorFeesPaid"));
    execute(QStringLiteral("DROP VIEW IF EXISTS temp.RemovedClaimRefunds"));
    execute(QStringLiteral("DROP VIEW IF EXISTS temp.RemovedClaims"));
    execute(QStringLiteral("DROP VIEW IF EXISTS temp.MemberTypeNames"));
    // BEGIN IMMEDIATE takes the write lock of every attached file. Another program may have
    // upgraded them while this one waited for it, so each file's version is read again here and
    // only what is still missing is applied.
    Transaction t(*this);
    for (const QString& database : SchemaSet::databases()) {
        const QString path = QDir(folder_).filePath(fileName(database));
        if (create)
            execute(QStringLiteral("PRAGMA %1.application_id = %2").arg(database).arg(kApplicationId));
        int at = create ? 0 : storedVersion(database);
        if (at > schema.latest(database)) throw newerFile(path, at, schema.latest(database));
        const int from = at;
        // Steps are applied in the order of their numbers; each owner of the schema numbers its
        // steps in a range of its own, so the numbers may leave gaps.
        for (const SchemaStep& step : schema.steps(database)) {
            if (step.version <= at) continue;
            try {
                runUpgradeStep(*this, step.sql, database + QLatin1Char('/') + step.name);
            } catch (const DbError& e) {
                throw DataFolderError(
                    QStringLiteral("The hospital database file \"%1\" could not be brought up to date "
                                   "(schema step %2 failed): %3. Nothing was changed.")
                        .arg(path, step.name, e.message()),
                    path, e.statement(), e.where());
            }
            at = step.version;
        }
        if (at != from || create)
            execute(QStringLiteral("PRAGMA %1.user_version = %2").arg(database).arg(at));
    }
    t.commit();
    ensureClaimPeople();
}

void Connection::ensureClaimPeople() {
    // The member types' names, read by every list through one rule.
    const Recordset types = query(QStringLiteral(
        "SELECT count(*) FROM Medicare.sqlite_master WHERE type = 'table' AND name = 'tbmedtype' COLLATE NOCASE"));
    if (!types.isEmpty() && types.at(0, 0).toInt() == 1) execute(memberTypeNamesViewSql());
    // The claims' patient and stay by the one rule, for the report templates' queries; laid once
    // the tables it reads are there (a folder still being made or upgraded has not all of them).
    const Recordset present = query(QStringLiteral(
        "SELECT (SELECT count(*) FROM Medicare.sqlite_master WHERE type = 'table' AND name = 'tbMedPatient') "
        "+ "
        "(SELECT count(*) FROM Patient_Data.sqlite_master WHERE type = 'table' AND name IN ('tbMaster', "
        "'tbPatient', 'tbOutPatient'))"));
    if (present.isEmpty() || present.at(0, 0).toInt() < 4) return;
    execute(claimPeopleViewSql());
    const Recordset figures = query(QStringLiteral(
        "SELECT (SELECT count(*) FROM Medicare.sqlite_master WHERE type = 'table' AND name IN ('tbMedClaim', "
        "'tbMedPayment', 'tbMedActual', 'tbMedDoctors')) + (SELECT count(*) FROM Billing.sqlite_master WHERE "
        "type = 'table' AND name IN ('tbBillDailyBill', 'tbBillOPDailyOut')) + (SELECT count(*) FROM "
        "Patient_Data.sqlite_master WHERE type = 'table' AND name = 'tbHospitalInfo')"));
    if (!figures.isEmpty() && figures.at(0, 0).toInt() == 7) {
        // The claims' figures read the payments' and the doctors' fees' views.
        execute(paymentFiguresViewSql());
        execute(doctorFeesPaidViewSql());
        execute(claimFiguresViewSql());
        execute(claimAmountsViewSql());
        const Recordset purged =
            query(QStringLiteral("SELECT count(*) FROM Medicare.sqlite_master WHERE type = 'table' AND name "
                                 "IN ('tbMedPurgedPayment', 'tbMedPurgedClaim')"));
        if (!purged.isEmpty() && purged.at(0, 0).toInt() == 2) {
            execute(receiptPostingsViewSql());
            // The doctors' kept payments carry their own columns from a later step.
            const Recordset kept = query(QStringLiteral(
                "SELECT count(*) FROM pragma_table_info('tbMedPurgedPayment', 'Medicare') WHERE name = "
                "'HeldDoctorsFees'"));
            if (!kept.isEmpty() && kept.at(0, 0).toInt() == 1) {
                execute(doctorPaymentsViewSql());
                execute(receiptDrawsViewSql());
                // A removed claim's refund is kept from a later step.
                const Recordset refunds = query(QStringLiteral(
                    "SELECT count(*) FROM pragma_table_info('tbMedPurgedClaim', 'Medicare') WHERE name = "
                    "'isRefunded'"));
                if (!refunds.isEmpty() && refunds.at(0, 0).toInt() == 1) {
                    execute(removedClaimsViewSql());
                    execute(removedClaimRefundsViewSql());
                }
            }
        }
    }
}

namespace {

// The outermost transaction each connection last began (TransactionId.h).
struct TransactionsBegun {
    std::mutex guard;
    quint64 count = 0;
    QHash<const Connection*, quint64> last;
};

// Never destroyed: a connection kept in a static may close after the program's other statics went.
TransactionsBegun& transactionsBegun() {
    static auto* begun = new TransactionsBegun;
    return *begun;
}

}  // namespace

quint64 transactionId(const Connection& c) {
    if (c.transactionDepth() == 0) return 0;
    TransactionsBegun& begun = transactionsBegun();
    const std::lock_guard<std::mutex> lock(begun.guard);
    return begun.last.value(&c);
}

qint64 rowsWritten(const Connection& c) { return c.handle() ? sqlite3_total_changes64(c.handle()) : 0; }

Connection::~Connection() { close(); }

void Connection::close() {
    if (!db_) return;
    for (Cursor* cursor : cursors_) {
        cursor->close();
        cursor->connection_ = nullptr;
    }
    cursors_.clear();
    for (sqlite3_stmt* stmt : std::as_const(cache_)) sqlite3_finalize(stmt);
    cache_.clear();
    columnSets_.clear();
    sqlite3_close_v2(db_);
    db_ = nullptr;
    TransactionsBegun& begun = transactionsBegun();
    const std::lock_guard<std::mutex> lock(begun.guard);
    begun.last.remove(this);
}

QString Connection::connectionString() const {
    return QStringLiteral("Data Folder=%1;Initial Catalog=%2").arg(folder_, defaultDatabase_);
}

void Connection::setDefaultDatabase(const QString& database) {
    // Only Medicare can be the default: it is the main schema, where unqualified names resolve.
    if (database.compare(QLatin1String(kMainName), Qt::CaseInsensitive) != 0)
        throw DbError(QStringLiteral("The default database can only be Medicare, not %1").arg(database));
    defaultDatabase_ = QLatin1String(kMainName);
}

void Connection::setCommandTimeout(int seconds) {
    commandTimeout_ = seconds < 0 ? 0 : seconds;
    if (!db_) return;
    if (waitShown_)
        sqlite3_busy_handler(db_, &Connection::busy, this);
    else
        sqlite3_busy_timeout(db_, commandTimeout_ * 1000);
}

void Connection::setWaitShown(std::function<void(const QString& heldFile)> shown) {
    endWaitShown();
    waitShown_ = std::move(shown);
    setCommandTimeout(commandTimeout_);
}

int Connection::busy(void* self, int count) {
    auto* c = static_cast<Connection*>(self);
    const qint64 now = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::steady_clock::now().time_since_epoch())
                           .count();
    if (count == 0) c->waitStarted_ = now;
    const qint64 waited = now - c->waitStarted_;
    if (waited >= qint64(c->commandTimeout_) * 1000) {
        c->endWaitShown();
        return 0;
    }
    // Short waits first: another clerk's save ends within milliseconds.
    std::this_thread::sleep_for(std::chrono::milliseconds(count < 20 ? 5 : 100));
    if (waited >= 500 && c->waitShown_) {
        // Asked again now and then: the program that holds one file may go on to another.
        if (c->heldShown_.isEmpty() || count % 10 == 0) {
            const QString held = c->heldByAnother();
            c->heldShown_ = held.isEmpty() ? c->folder_ : held;
        }
        c->waitShown_(c->heldShown_);
    }
    return 1;
}

void Connection::endWaitShown() {
    if (heldShown_.isEmpty()) return;
    heldShown_.clear();
    if (waitShown_) waitShown_(QString());
}

int Connection::step(sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    endWaitShown();
    return rc;
}

QString Connection::heldByAnother() const {
    if (QString held = heldFileBesides(folder_, true); !held.isEmpty()) return held;
    // A holder inside this process. A file read while another connection writes it: that
    // connection holds it. Failing that, a file this connection has not begun to write, which
    // another connection writes.
    for (const QString& database : SchemaSet::databases()) {
        const QString path = QDir(folder_).filePath(fileName(database));
        if (heldByAnotherProgram(path, false)) return path;
    }
    for (const QString& database : SchemaSet::databases()) {
        if (db_ && sqlite3_txn_state(db_, database.toUtf8().constData()) == SQLITE_TXN_WRITE) continue;
        const QString path = QDir(folder_).filePath(fileName(database));
        if (heldByAnotherProgram(path, true)) return path;
    }
    return {};
}

namespace {

// The folder SQLite puts its temporary files in, chosen as SQLite chooses it on this system.
QString sqliteTemporaryFolder() {
    if (sqlite3_temp_directory) return QString::fromLocal8Bit(sqlite3_temp_directory);
    QStringList candidates;
    for (const char* variable : {"SQLITE_TMPDIR", "TMPDIR"})
        if (const QByteArray value = qgetenv(variable); !value.isEmpty())
            candidates << QString::fromLocal8Bit(value);
    candidates << QStringLiteral("/var/tmp") << QStringLiteral("/usr/tmp") << QStringLiteral("/tmp");
    for (const QString& folder : std::as_const(candidates))
        if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0) return folder;
    return QStringLiteral(".");
}

// The room left on the disk that holds `path`, in words.
QString roomOn(const QString& path) {
    struct statvfs disk {};
    if (statvfs(QFile::encodeName(path).constData(), &disk) != 0)
        return QStringLiteral("whose room is unknown");
    const double bytes = double(disk.f_bavail) * double(disk.f_frsize);
    return QStringLiteral("with %1 MB free").arg(bytes / (1024.0 * 1024.0), 0, 'f', 1);
}

// A write found no room: which disks the program writes to and the room left on each, so that the
// clerk (or whoever looks after the computer) knows where room is wanted.
QString fullDiskWords(const QString& sqliteWords, const QString& folder) {
    const QString temporary = sqliteTemporaryFolder();
    return QStringLiteral(
               "%1: a write found no room. The data folder \"%2\" is on a disk %3; the "
               "temporary files of a save go to \"%4\", on a disk %5.")
        .arg(sqliteWords, folder, roomOn(folder), temporary, roomOn(temporary));
}

}  // namespace

QString Connection::errorMessage(QString* held) const {
    if (!db_) return QStringLiteral("the connection is closed");
    if ((sqlite3_errcode(db_) & 0xff) == SQLITE_FULL)
        return fullDiskWords(QString::fromUtf8(sqlite3_errmsg(db_)), folder_);
    if ((sqlite3_errcode(db_) & 0xff) == SQLITE_BUSY) {
        const QString file = heldByAnother();
        if (held) *held = file;
        if (!file.isEmpty()) return inUse(file, commandTimeout_);
    }
    return QString::fromUtf8(sqlite3_errmsg(db_));
}

[[noreturn]] void Connection::fail(const QString& sql, const QString& where) const {
    QString held;
    const QString message = errorMessage(&held);
    throwFailure(message, held, sql, where);
}

sqlite3_stmt* Connection::prepare(const QString& sql, const Params& params, const QString& where) {
    if (!db_) throw DbError(QStringLiteral("The connection is closed"), sql, where);
    if (abandoned_)
        throw DbError(
            QStringLiteral("An earlier statement of this save failed, so all of the save was undone; "
                           "nothing of it was stored."),
            sql, where);
    if (trace_) trace("SQL:", sql, params, true);
    sqlite3_stmt* stmt = cache_.take(sql);
    if (!stmt) {
        const QByteArray text = sql.toUtf8();
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(db_, text.constData(), static_cast<int>(text.size()), &stmt, &tail) !=
            SQLITE_OK)
            fail(sql, where);
        if (!stmt) throw DbError(QStringLiteral("The statement is empty"), sql, where);
        if (tail && *tail) {
            for (const char* p = tail; *p; ++p)
                if (!QChar::isSpace(static_cast<unsigned char>(*p)) && *p != ';') {
                    sqlite3_finalize(stmt);
                    throw DbError(QStringLiteral("Only one statement can be run at a time"), sql, where);
                }
        }
    }
    const int expected = sqlite3_bind_parameter_count(stmt);
    if (expected != static_cast<int>(params.size())) {
        sqlite3_finalize(stmt);
        throw DbError(QStringLiteral("The statement takes %1 values but %2 were given")
                          .arg(expected)
                          .arg(params.size()),
                      sql, where);
    }
    for (int i = 0; i < expected; ++i) {
        const Value& v = params[static_cast<size_t>(i)];
        int rc = SQLITE_OK;
        if (v.isNull()) {
            rc = sqlite3_bind_null(stmt, i + 1);
        } else if (v.isInteger()) {
            rc = sqlite3_bind_int64(stmt, i + 1, v.toInt64());
        } else if (v.isReal()) {
            rc = sqlite3_bind_double(stmt, i + 1, v.toDouble());
        } else if (v.isBlob()) {
            const QByteArray b = v.toBlob();
            rc = sqlite3_bind_blob(stmt, i + 1, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
        } else {
            const QByteArray t = v.toText().toUtf8();
            rc = sqlite3_bind_text(stmt, i + 1, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK) {
            sqlite3_finalize(stmt);
            fail(sql, where);
        }
    }
    return stmt;
}

void Connection::release(const QString& sql, sqlite3_stmt* stmt) {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (!db_ || cache_.contains(sql)) {
        sqlite3_finalize(stmt);
        return;
    }
    // A full cache starts over: a long run (the demo maker, a report over every claim) moves on to
    // other statements, which would otherwise be prepared anew at every call.
    if (cache_.size() >= kStatementCacheLimit) {
        for (sqlite3_stmt* cached : std::as_const(cache_)) sqlite3_finalize(cached);
        cache_.clear();
        columnSets_.clear();
    }
    cache_.insert(sql, stmt);
}

std::shared_ptr<const ColumnSet> Connection::columnsOf(const QString& sql, sqlite3_stmt* stmt) {
    const int n = sqlite3_column_count(stmt);
    // A statement's columns stay as they were unless the schema changed under it (a "SELECT *" of a
    // table given a column), which the names, compared again, tell.
    const auto kept = columnSets_.constFind(sql);
    if (kept != columnSets_.constEnd() && (*kept)->names.size() == n) {
        bool same = true;
        for (int i = 0; i < n && same; ++i)
            same = QAnyStringView::equal((*kept)->names.at(i), QUtf8StringView(sqlite3_column_name(stmt, i)));
        if (same) return *kept;
    }
    QStringList columns;
    columns.reserve(n);
    for (int i = 0; i < n; ++i) columns << QString::fromUtf8(sqlite3_column_name(stmt, i));
    auto made = std::make_shared<const ColumnSet>(std::move(columns));
    if (columnSets_.size() < kStatementCacheLimit || columnSets_.contains(sql)) columnSets_.insert(sql, made);
    return made;
}

Recordset Connection::query(const QString& sql, const Params& params, const QString& where) {
    sqlite3_stmt* stmt = prepare(sql, params, where);
    // The columns are read once the statement has stepped: a statement kept prepared is prepared
    // again at its first step after the schema changed, and only then answers with the columns the
    // tables have now.
    std::shared_ptr<const ColumnSet> columns;
    int n = 0;
    std::vector<std::vector<Value>> rows;
    for (;;) {
        const int rc = step(stmt);
        if (!columns) {
            columns = columnsOf(sql, stmt);
            n = static_cast<int>(columns->names.size());
        }
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) {
            QString held;
            const QString msg = errorMessage(&held);
            const int code = sqlite3_errcode(db_);
            sqlite3_reset(stmt);
            release(sql, stmt);
            abandonAfter(code);
            throwFailure(msg, held, sql, where);
        }
        rows.push_back(readRow(stmt, n));
    }
    release(sql, stmt);
    return Recordset(std::move(columns), std::move(rows), sql);
}

std::unique_ptr<Cursor> Connection::openCursor(const QString& sql, const Params& params,
                                               const QString& where) {
    sqlite3_stmt* stmt = prepare(sql, params, where);
    std::unique_ptr<Cursor> cursor(new Cursor(*this, stmt, sql, where));
    cursors_.push_back(cursor.get());
    return cursor;
}

Cursor::Cursor(Connection& connection, sqlite3_stmt* stmt, QString sql, QString where)
    : connection_(&connection), stmt_(stmt), sql_(std::move(sql)), where_(std::move(where)) {
    const int n = sqlite3_column_count(stmt_);
    for (int i = 0; i < n; ++i) columns_ << QString::fromUtf8(sqlite3_column_name(stmt_, i));
}

Cursor::~Cursor() {
    close();
    if (connection_) std::erase(connection_->cursors_, this);
}

bool Cursor::next() {
    if (!stmt_) return false;
    const int rc = connection_->step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) {
        close();
        return false;
    }
    QString held;
    const QString msg = connection_->errorMessage(&held);
    const int code = sqlite3_errcode(connection_->db_);
    Connection* connection = connection_;
    close();
    connection->abandonAfter(code);
    throwFailure(msg, held, sql_, where_);
}

int Cursor::fetch(int limit, std::vector<std::vector<Value>>& rows) {
    int read = 0;
    const int n = static_cast<int>(columns_.size());
    while (read < limit && next()) {
        rows.push_back(readRow(stmt_, n));
        ++read;
    }
    return read;
}

int Cursor::fetch(int limit, CompactRows& rows) {
    int read = 0;
    const int n = static_cast<int>(columns_.size());
    while (read < limit && next()) {
        rows.appendStepped(stmt_, n);
        ++read;
    }
    return read;
}

void Cursor::close() {
    if (!stmt_) return;
    // The statement goes back to the connection's cache, reset, which ends its read.
    connection_->release(sql_, stmt_);
    stmt_ = nullptr;
}

long long Connection::execute(const QString& sql, const Params& params, const QString& where) {
    sqlite3_stmt* stmt = prepare(sql, params, where);
    int rc;
    while ((rc = step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        QString held;
        const QString msg = errorMessage(&held);
        const int code = sqlite3_errcode(db_);
        release(sql, stmt);
        abandonAfter(code);
        throwFailure(msg, held, sql, where);
    }
    release(sql, stmt);
    return sqlite3_changes64(db_);
}

void Connection::executeScript(const QString& sql, const QString& where) {
    if (!db_) throw DbError(QStringLiteral("The connection is closed"), sql, where);
    if (abandoned_)
        throw DbError(
            QStringLiteral("An earlier statement of this save failed, so all of the save was undone; "
                           "nothing of it was stored."),
            sql, where);
    if (trace_) qInfo().noquote() << "SQL script:" << where;
    const QByteArray text = sql.toUtf8();
    const char* at = text.constData();
    const char* const end = at + text.size();
    while (at < end) {
        sqlite3_stmt* stmt = nullptr;
        const char* tail = nullptr;
        const int prepared = sqlite3_prepare_v2(db_, at, static_cast<int>(end - at), &stmt, &tail);
        const QString statement =
            withoutLeadingComments(QString::fromUtf8(at, static_cast<qsizetype>((tail ? tail : end) - at)));
        if (prepared != SQLITE_OK) {
            sqlite3_finalize(stmt);
            fail(statement, where);
        }
        at = tail ? tail : end;
        if (!stmt) continue;  // only blanks or comments were left
        int rc;
        while ((rc = step(stmt)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE) {
            QString held;
            const QString msg = errorMessage(&held);
            const int code = sqlite3_errcode(db_);
            sqlite3_finalize(stmt);
            abandonAfter(code);
            throwFailure(msg, held, statement, where);
        }
        sqlite3_finalize(stmt);
    }
}

long long Connection::lastInsertRowId() const { return db_ ? sqlite3_last_insert_rowid(db_) : 0; }

QString Connection::qualifiedProcedure(const QString& procedure) const {
    QString name = procedure.trimmed();
    QString database = defaultDatabase_;
    const int dots = name.indexOf(QStringLiteral(".."));
    if (dots > 0) {
        database = name.left(dots);
        name = name.mid(dots + 2);
    } else if (const int dot = name.indexOf(QLatin1Char('.')); dot > 0) {
        database = name.left(dot);
        name = name.mid(dot + 1);
    }
    const QString qualified = database + QLatin1Char('.') + name;
    if (!procedures_.contains(qualified))
        throw DbError(QStringLiteral("Could not find stored procedure '%1'.").arg(name), qualified);
    return qualified;
}

Recordset Connection::call(const QString& procedure, const Params& args) {
    const QString qualified = qualifiedProcedure(procedure);
    if (trace_) trace("CALL:", qualified, args, false);
    return (*procedures_.find(qualified))(*this, args);
}

std::unique_ptr<Cursor> Connection::openProcedureCursor(const QString& procedure, const Params& args) {
    const QString qualified = qualifiedProcedure(procedure);
    const auto* statement = procedures_.findStatement(qualified);
    if (!statement) return nullptr;
    if (trace_) trace("CALL:", qualified, args, false);
    return openCursor((*statement)(*this, args));
}

void Connection::abandonAfter(int code) {
    const int primary = code & 0xff;
    if (depth_ == 0 || !db_ || (primary != SQLITE_FULL && primary != SQLITE_IOERR && primary != SQLITE_NOMEM))
        return;
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    abandoned_ = true;
}

void Connection::begin() {
    if (depth_ == 0) {
        execute(QStringLiteral("BEGIN IMMEDIATE"));
        TransactionsBegun& begun = transactionsBegun();
        const std::lock_guard<std::mutex> lock(begun.guard);
        begun.last.insert(this, ++begun.count);
    } else
        execute(QStringLiteral("SAVEPOINT nested_%1").arg(depth_));
    ++depth_;
}

void Connection::commit() {
    if (depth_ == 0) throw DbError(QStringLiteral("No transaction to commit"));
    if (depth_ == 1) {
        // A save over several files commits through a super-journal that names their journals,
        // which SQLite makes with the account's umask. A clerk stopped at that moment under umask
        // 077 would leave one that the folder's other clerks may not read, so that their program
        // could not open the folder until he came back: it is made readable by the folder's group
        // when the folder gives its group access.
        const GroupReadableFiles groupReadable(folder_);
        execute(QStringLiteral("COMMIT"));
    } else {
        execute(QStringLiteral("RELEASE nested_%1").arg(depth_ - 1));
    }
    --depth_;
}

void Connection::rollback() {
    if (depth_ == 0) return;
    --depth_;
    if (!db_) return;
    // A failed statement can already have ended the transaction; then there is nothing to undo.
    if (depth_ == 0) {
        abandoned_ = false;
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    } else {
        const QByteArray sp = QStringLiteral("nested_%1").arg(depth_).toUtf8();
        sqlite3_exec(db_, ("ROLLBACK TO " + sp + "; RELEASE " + sp).constData(), nullptr, nullptr, nullptr);
        // Undoing a savepoint takes back rows without counting as a write: what was read in the
        // transaction before it no longer holds, so the transaction answers to a new id from here.
        TransactionsBegun& begun = transactionsBegun();
        const std::lock_guard<std::mutex> lock(begun.guard);
        begun.last.insert(this, ++begun.count);
    }
}

Transaction::Transaction(Connection& connection) : connection_(connection) { connection_.begin(); }

Transaction::~Transaction() {
    if (!done_) connection_.rollback();
}

void Transaction::commit() {
    if (done_) return;
    connection_.commit();
    done_ = true;
}

}  // namespace db
