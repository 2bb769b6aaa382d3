/*
 * Checks a user code and password against the employee password table for a given set of
 * departments, and writes the log entry for a validated action. The password is scrambled first
 * and compared in that form, so the query never carries the typed text.
 */
#include "password_store.h"

#include "platform/db/Connection.h"
#include "platform/hospital/PasswordScrambler.h"
#include "shared/ActionLog.h"
#include "shared/AppContext.h"

namespace rights::store {

bool authorisedLogIn(const QString& userId, const QString& password, const QStringList& departments) {
    const QString scrambled = hospital::EncryptDecrypt(QStringLiteral("E"), hospital::ScramblerKey, password);
    // A password the stored form cannot hold has no scrambled form, and matches nobody.
    if (scrambled.isEmpty() || departments.isEmpty()) return false;
    db::Params params;
    QStringList marks;
    for (const QString& department : departments) {
        params.push_back(department);
        marks << QStringLiteral("?");
    }
    // The values must follow the order of the question marks: departments, then code, then
    // password. Two departments give "IN (?, ?)" and four values in all.
    params.push_back(userId);
    params.push_back(db::secret(scrambled));
    const db::Recordset rs = shared::app().db().query(
        QStringLiteral("SELECT EmployeeID FROM Password.tbPasswordMain WHERE DepartmentID IN (%1) "
                       "AND Right_Code1 = 'A' AND Right_Code2 = 'S' AND EmployeeID = ? AND Password = ? "
                       "LIMIT 1")
            .arg(marks.join(QStringLiteral(", "))),
        params, QStringLiteral("authorisedLogIn"));
    return !rs.isEmpty();
}

void logValidatedAction(const QString& userId, const QString& action) { shared::WriteLog(userId, action); }

}  // namespace rights::store
