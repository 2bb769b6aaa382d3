/*
 * Writes the action log and answers small look-ups on the shared connection: user names, initials,
 * menu rights and report titles. Initials and rights are read for the employee code of the current
 * session, while the other functions take their key from the caller.
 */
#include "ActionLog.h"

#include "AppContext.h"
#include "platform/db/Connection.h"

namespace shared {

void WriteLog(const QString& employeeCode, const QString& action) {
    app().db().execute(QStringLiteral("INSERT INTO Medicare.tbMedLogs VALUES (?, ?, getdate())"),
                       {employeeCode, action}, QStringLiteral("WriteLog"));
}

QString GetUserName(const QString& employeeCode) {
    const db::Recordset rs = app().db().call(QStringLiteral("Medic_GetUserName"), {employeeCode});
    return rs.isEmpty() ? QString() : rs[QStringLiteral("UserName")].toText();
}

QString GetUserInitial() {
    const db::Recordset rs = app().db().query(
        QStringLiteral(
            "SELECT ifnull(Initial, '') AS Initial FROM Password.tbPasswordMaster WHERE EmployeeID = ?"),
        {app().userSession().EmployeeCode().trimmed()}, QStringLiteral("GetUserInitial"));
    return rs.isEmpty() ? QString() : rs[QStringLiteral("Initial")].toText();
}

// A right with no row and a right stored with status 0 both read as not held.
bool HasMenuRight(const QString& menuId) {
    const db::Recordset rs = app().db().query(
        QStringLiteral(
            "SELECT 1 FROM Medicare.tbMedUserSetting WHERE EmployeeID = ? AND menuid = ? AND status = 1"),
        {app().userSession().EmployeeCode().trimmed(), menuId}, QStringLiteral("HasMenuRight"));
    return !rs.isEmpty();
}

// A report whose Description is null and whose Name is "Census" reads "0-Census". One with both
// null reads "0-0", which differs from the plain "0" of a report without a row.
QString GetReportDescription(const QString& reportId) {
    const db::Recordset rs = app().db().query(
        QStringLiteral("SELECT ifnull(Name, '0') AS Name, ifnull(Description, '0') AS Description "
                       "FROM Medicare.tbReportsDescription WHERE ReportID = ifnull(?, '0')"),
        {reportId}, QStringLiteral("GetReportDescription"));
    if (rs.isEmpty()) return QStringLiteral("0");
    return rs[QStringLiteral("Description")].toText() + QLatin1Char('-') +
           rs[QStringLiteral("Name")].toText();
}

}  // namespace shared
