#include "user_store.h"

#include "platform/db/Connection.h"
#include "platform/db/NameSearch.h"
#include "shared/AppContext.h"

namespace rights::store {

db::Recordset employees(const QString& lastNameStart) {
    return shared::app().db().query(
        QStringLiteral("SELECT P.EmployeeID, %1 AS [Employee Name], "
                       "M.DepartmentID FROM Password.tbPasswordMaster P "
                       "LEFT JOIN Password.tbPasswordMain M ON P.EmployeeID = M.EmployeeID "
                       "WHERE substr(%2, 1, length(?1)) = ?1 "
                       "AND (M.DepartmentID = '00' OR M.DepartmentID = '8') ORDER BY %2, P.EmployeeID")
            .arg(db::nameUpperSql(QStringLiteral(
                     "trim(ifnull(P.LastName, M.LastName) || ', ' || trim(ifnull(P.FirstName, '') || ' ' || "
                     "ifnull(P.MiddleName, '')), ', ')")),
                 db::nameUpperSql(QStringLiteral("M.LastName"))),
        {db::nameUpper(lastNameStart)}, QStringLiteral("rights employees"));
}

db::Recordset userMenu(const QString& employee, const QString& group, const QString& level) {
    return shared::app().db().call(QStringLiteral("Medicare..Medic_GetUserMenu"), {employee, group, level});
}

void saveUserRights(const QString& employee, const std::vector<std::pair<QString, bool>>& rights) {
    db::Connection& c = shared::app().db();
    db::Transaction transaction(c);
    for (const auto& [menuId, held] : rights)
        c.call(QStringLiteral("Medic_SaveUserRights"), {employee, menuId, held ? 1 : 0});
    transaction.commit();
}

}  // namespace rights::store
