#include "procedures.h"

#include <QHash>

#include "RightsGroups.h"
#include "UserSetting.h"
#include "platform/db/Connection.h"

namespace rights {

namespace {

// One row per MenuID of a group (employee code, group letter, level), held or not, in the order
// the editor shows them: an empty picture column, the MenuID, its description, and "1" when the
// employee holds the right, else "0".
db::Recordset Medic_GetUserMenu(db::Connection& c, const db::Params& args) {
    const QString employee = textArg(args, 0).trimmed();
    const db::Recordset stored =
        c.query(QStringLiteral("SELECT menuid, status FROM Medicare.tbMedUserSetting WHERE EmployeeID = ?"),
                {employee}, QStringLiteral("Medic_GetUserMenu"));
    QHash<QString, bool> held;
    for (int i = 0; i < stored.recordCount(); ++i)
        held.insert(stored.at(i, 0).toText().trimmed(), granted(stored.at(i, 1)));

    db::Recordset rs;
    rs.setColumns({QStringLiteral("Pic"), QStringLiteral("MenuID"), QStringLiteral("Description"),
                   QStringLiteral("Status")});
    for (const MenuEntry* e : menusOfGroup(textArg(args, 1).trimmed(), textArg(args, 2).trimmed())) {
        const QString id = QString::number(e->MenuID);
        rs.addRow({QString(), id, rightDescription(*e),
                   held.value(id, false) ? QStringLiteral("1") : QStringLiteral("0")});
    }
    return rs;
}

// Grants (1) or revokes (0) one menu right of an employee. A right sent as it is stored writes
// nothing; a right never stored reads as not held, so revoking it stores no row.
db::Recordset Medic_SaveUserRights(db::Connection& c, const db::Params& args) {
    const QString employee = textArg(args, 0).trimmed();
    const QString menuId = textArg(args, 1).trimmed();
    if (employee.isEmpty() || menuId.isEmpty())
        throw db::DbError(QStringLiteral("A menu right needs an employee code and a MenuID."), {},
                          QStringLiteral("Medic_SaveUserRights"));
    const int status = db::argument(args, 2).toInt() != 0 ? 1 : 0;
    const QString where = QStringLiteral("Medic_SaveUserRights");
    c.execute(QStringLiteral(
                  "UPDATE Medicare.tbMedUserSetting SET status = ?1 WHERE EmployeeID = ?2 AND menuid = ?3 "
                  "AND status IS NOT ?1"),
              {status, employee, menuId}, where);
    if (status != 0)
        c.execute(
            QStringLiteral("INSERT INTO Medicare.tbMedUserSetting (EmployeeID, menuid, status) "
                           "SELECT ?1, ?2, ?3 WHERE NOT EXISTS (SELECT 1 FROM Medicare.tbMedUserSetting "
                           "WHERE EmployeeID = ?1 AND menuid = ?2)"),
            {employee, menuId, status}, where);
    return {};
}

}  // namespace

void registerRightsProcedures(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("Medicare.Medic_GetUserMenu"), Medic_GetUserMenu);
    registry.add(QStringLiteral("Medicare.Medic_SaveUserRights"), Medic_SaveUserRights);
}

}  // namespace rights
