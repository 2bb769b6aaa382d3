/*
 * Keeps the program's register of open connections and lets each component look its own up by the
 * data folder in its connection string. A component stores only the string, so the session must
 * have registered its connection before Connect can succeed.
 */
#include "Component.h"

#include <QDir>
#include <algorithm>
#include <vector>

namespace hospital {

namespace {

// The pointers are not owned: a connection must be removed before it is destroyed, because find
// calls isOpen on those it passes.
std::vector<db::Connection*>& open() {
    static std::vector<db::Connection*> connections;
    return connections;
}

// The data folder part of a connection string ("Data Folder=...;Initial Catalog=...").
QString dataFolderOf(const QString& connectionString) {
    for (const QString& part : connectionString.split(QLatin1Char(';'))) {
        const int eq = part.indexOf(QLatin1Char('='));
        if (eq < 0) continue;
        // The key matches in any case and with blanks around it: " data folder = C:/x" gives
        // "C:/x".
        if (part.left(eq).trimmed().compare(QLatin1String("Data Folder"), Qt::CaseInsensitive) == 0)
            return part.mid(eq + 1).trimmed();
    }
    return {};
}

}  // namespace

void OpenConnections::add(db::Connection& connection) {
    auto& list = open();
    if (std::find(list.begin(), list.end(), &connection) == list.end()) list.push_back(&connection);
}

void OpenConnections::remove(db::Connection& connection) {
    auto& list = open();
    list.erase(std::remove(list.begin(), list.end(), &connection), list.end());
}

db::Connection* OpenConnections::find(const QString& connectionString) {
    const QString folder = dataFolderOf(connectionString);
    if (folder.isEmpty()) return nullptr;
    const QString wanted = QDir::cleanPath(folder);
    auto& list = open();
    // The latest connection to a folder is the one in use.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if ((*it)->isOpen() && QDir::cleanPath((*it)->dataFolder()) == wanted) return *it;
    }
    return nullptr;
}

bool Component::Connect(const QString& connectionString) {
    // A failed Connect leaves the earlier string, and so the earlier databases, in place.
    if (!OpenConnections::find(connectionString)) return false;
    connectionString_ = connectionString;
    return true;
}

db::Connection& Component::db() const {
    db::Connection* connection = OpenConnections::find(connectionString_);
    if (!connection)
        throw db::DbError(QStringLiteral("The component is not connected to the hospital databases"));
    return *connection;
}

}  // namespace hospital
