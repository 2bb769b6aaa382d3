#pragma once

#include <QString>
#include <QStringList>

namespace rights::store {

// Whether the password table holds a log-in of one of the departments with the right codes "A"
// and "S", this user id and this password (scrambled as the hospital system stores it). The
// values are compared as given: callers trim what they mean to trim. Throws db::DbError when the
// table cannot be read.
bool authorisedLogIn(const QString& userId, const QString& password, const QStringList& departments);

// Writes the validated action to the action log under the supervisor's code.
void logValidatedAction(const QString& userId, const QString& action);

}  // namespace rights::store
