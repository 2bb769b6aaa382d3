/*
 * Holds the name, location and log-on data of one table, and derives the database and object names
 * from the location each time they are asked for, so a changed location shows at once.
 */
#include "DatabaseTable.h"

#include <QStringList>

namespace report {

DatabaseTable::DatabaseTable(const QString& name, const QString& location)
    : name_(name), location_(location) {}

void DatabaseTable::SetLogOnInfo(const QString& server, const QString& database, const QString& user,
                                 const QString& password) {
    server_ = server;
    database_ = database;
    user_ = user;
    password_ = password;
    loggedOn_ = true;
}

QString DatabaseTable::databaseName() const {
    const int dot = location_.indexOf(QLatin1Char('.'));
    // A location that starts with a dot is treated as having no database part.
    if (dot > 0) return location_.left(dot).trimmed();
    if (!database_.trimmed().isEmpty()) return database_.trimmed();
    return QStringLiteral("Medicare");
}

QString DatabaseTable::objectName() const {
    QString last = location_.section(QLatin1Char('.'), -1).trimmed();
    const int semicolon = last.indexOf(QLatin1Char(';'));
    if (semicolon >= 0) last = last.left(semicolon);
    return last.isEmpty() ? name_ : last;
}

}  // namespace report
