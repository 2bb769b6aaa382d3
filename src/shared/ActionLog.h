#pragma once

#include <QString>

namespace shared {

// Writes one row of the action log: the employee, what was done, the server's time.
void WriteLog(const QString& employeeCode, const QString& action);

// The user name that stamps saved records and prints; empty when the code is unknown.
QString GetUserName(const QString& employeeCode);
// The signed-in user's initials; empty when the employee has no row.
QString GetUserInitial();
// Whether the signed-in user holds the menu right of that id.
bool HasMenuRight(const QString& menuId);
// "description-name" of a report, each null read as "0"; "0" when the report has no row.
QString GetReportDescription(const QString& reportId);

}  // namespace shared
