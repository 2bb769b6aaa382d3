#include "KillAtCommit.h"

#include <QDir>
#include <QFileInfo>
#include <csignal>
#include <cstring>
#include <string>

#include <sqlite3.h>

namespace testing_support {

namespace {

std::string g_prefix;  // "<database file>-": its journal and super-journal start so
sqlite3_vfs g_killing{};
int (*g_delete)(sqlite3_vfs*, const char*, int) = nullptr;

// Deleting the (super-)journal is the commit itself: the process dies just before it.
int deleteOrDie(sqlite3_vfs* vfs, const char* name, int syncDir) {
    if (name && std::strncmp(name, g_prefix.c_str(), g_prefix.size()) == 0) std::raise(SIGKILL);
    return g_delete(vfs, name, syncDir);
}

std::string g_deleting;  // killAtDeletingOf: the file whose deletion kills
int (*g_deleteBase)(sqlite3_vfs*, const char*, int) = nullptr;
sqlite3_vfs g_killingDelete{};

int deleteThisOrDie(sqlite3_vfs* vfs, const char* name, int syncDir) {
    if (name && g_deleting == name) std::raise(SIGKILL);
    return g_deleteBase(vfs, name, syncDir);
}

std::string g_writing;  // killAtWritingOf: the database file whose first write kills
sqlite3_vfs g_killingWrite{};
decltype(sqlite3_vfs::xOpen) g_open = nullptr;
const sqlite3_io_methods* g_realIo = nullptr;
sqlite3_io_methods g_killingIo{};

int writeOrDie(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    std::raise(SIGKILL);
    return g_realIo->xWrite(file, data, amount, offset);
}

// Opens as the default file layer does; the watched database file is then written through its
// methods with the write replaced.
int openWatched(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    const int rc = g_open(vfs, name, file, flags, outFlags);
    if (rc == SQLITE_OK && name && (flags & SQLITE_OPEN_MAIN_DB) && g_writing == name && file->pMethods) {
        if (!g_realIo) {
            g_realIo = file->pMethods;
            g_killingIo = *g_realIo;
            g_killingIo.xWrite = writeOrDie;
        }
        if (file->pMethods == g_realIo) file->pMethods = &g_killingIo;
    }
    return rc;
}

}  // namespace

void killAtWritingOf(const QString& databaseFile) {
    sqlite3_vfs* base = sqlite3_vfs_find(nullptr);
    g_killingWrite = *base;
    g_killingWrite.zName = "kill-at-writing";
    g_open = base->xOpen;
    g_killingWrite.xOpen = openWatched;
    g_writing = QFileInfo(databaseFile).canonicalFilePath().toStdString();
    sqlite3_vfs_register(&g_killingWrite, 1);
}

void killAtDeletingOf(const QString& file) {
    sqlite3_vfs* base = sqlite3_vfs_find(nullptr);
    g_killingDelete = *base;
    g_killingDelete.zName = "kill-at-deleting";
    g_deleteBase = base->xDelete;
    g_killingDelete.xDelete = deleteThisOrDie;
    g_deleting = QDir(QFileInfo(file).absolutePath()).canonicalPath().toStdString() + "/" +
                 QFileInfo(file).fileName().toStdString();
    sqlite3_vfs_register(&g_killingDelete, 1);
}

void killAtCommitOf(const QString& databaseFile) {
    sqlite3_vfs* base = sqlite3_vfs_find(nullptr);
    g_killing = *base;
    g_killing.zName = "kill-at-commit";
    g_delete = base->xDelete;
    g_killing.xDelete = deleteOrDie;
    g_prefix = QFileInfo(databaseFile).canonicalFilePath().toStdString() + "-";
    sqlite3_vfs_register(&g_killing, 1);
}

}  // namespace testing_support
