/*
 * Finds employees for the rights editor, reads their menu rights and saves the edited list.
 * Reading and writing go through the Medic_GetUserMenu and Medic_SaveUserRights procedures on the
 * shared connection. Before a save writes, db::judgeShownRows compares each right as shown and as
 * wanted with what is stored now, and that outcome decides whether the procedure is called.
 */
#include "user_store.h"

#include "platform/db/Connection.h"
#include "platform/db/NameSearch.h"
#include "platform/db/ShownRows.h"
#include "shared/AppContext.h"

namespace rights::store {

// The prefix is compared with substr, so a "%" or "_" in the typed text is an ordinary character
// and not a wildcard. The department test on M also drops employees without a tbPasswordMain row,
// although the join is a LEFT JOIN.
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

QStringList saveUserRights(const QString& employee, const std::vector<ShownRight>& rights) {
    db::Connection& c = shared::app().db();
    std::vector<db::ShownRow> rows;
    rows.reserve(rights.size());
    for (const ShownRight& right : rights) {
        db::ShownRow row;
        row.what = QStringLiteral("The right \"%1\" of %2").arg(right.description.trimmed(), employee);
        row.table = QStringLiteral("Medicare.tbMedUserSetting");
        row.keyColumns = {QStringLiteral("EmployeeID"), QStringLiteral("menuid")};
        row.key = {employee, right.menuId.trimmed()};
        row.columns = {QStringLiteral("status")};
        row.shown = {right.shown ? 1 : 0};
        row.wanted = {right.held ? 1 : 0};
        row.absent = db::Params{0};  // a right never stored is not held
        rows.push_back(row);
    }
    QStringList kept;
    db::Transaction transaction(c);
    // Outcomes are read by the index of their right, so rows must hold one entry per right in the
    // same order. For example, a right shown as 1 and left at 1, but stored as 0 by now, is kept
    // at 0 and its description is returned.
    const std::vector<db::RowOutcome> outcomes = db::judgeShownRows(c, rows);
    for (std::size_t i = 0; i < rights.size(); ++i) {
        if (outcomes[i] == db::RowOutcome::KeptAnother) {
            kept << rights[i].description.trimmed();
            continue;
        }
        if (outcomes[i] == db::RowOutcome::AlreadyStored) continue;
        // The procedure trims the MenuID itself, so this writes the same row that the trimmed key
        // was judged on.
        c.call(QStringLiteral("Medic_SaveUserRights"), {employee, rights[i].menuId, rights[i].held ? 1 : 0});
    }
    transaction.commit();
    return kept;
}

}  // namespace rights::store
