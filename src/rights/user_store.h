#pragma once

#include <QString>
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

// Stores every right of the list (MenuID, held) for the employee in one transaction: all of them
// or, on an error (thrown as db::DbError), none.
void saveUserRights(const QString& employee, const std::vector<std::pair<QString, bool>>& rights);

}  // namespace rights::store
