#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "platform/db/Recordset.h"

namespace rights::store {

// The employees of the departments "00" and "8" whose last name begins with the text, in order
// of the upper-cased last name: EmployeeID, "Employee Name" (upper case, last name first),
// DepartmentID. One row per log-in of those departments.
db::Recordset employees(const QString& lastNameStart);

// The rights of one group and level of an employee (Medic_GetUserMenu).
db::Recordset userMenu(const QString& employee, const QString& group, const QString& level);

// A right as the rights editor showed it at the pick, and as its supervisor leaves it.
struct ShownRight {
    QString menuId;
    QString description;
    bool shown = false;
    bool held = false;
};

// Sends every right of the list for the employee in one transaction, judged against what is stored
// now: a right another supervisor changed since the pick that this one left as shown is kept as he
// stored it (each right is a row of its own, so two supervisors' changes to different rights both
// stand); a right both changed can only have been turned the same way. Answers the descriptions
// of the rights kept so. On an error (db::DbError) nothing is stored.
QStringList saveUserRights(const QString& employee, const std::vector<ShownRight>& rights);

}  // namespace rights::store
