#include "KillAtCommit.h"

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

}  // namespace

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
