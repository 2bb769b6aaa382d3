/*
 * Lets the clerk pick an employer from a searchable list. The dialog gets its rows through a query
 * callback that matches the start of the number or the name, with at most 500 rows returned.
 */
#include "EmployerPicker.h"

#include "PickListDialog.h"
#include "platform/db/NameSearch.h"

namespace hospital {

QString EmployerPicker::Pick() {
    db::Connection& c = db();
    // The callback holds the connection by reference, which suffices because the dialog lives only
    // within this call.
    PickListDialog dialog(
        QStringLiteral("EmployerPicker"), QStringLiteral("Employers"),
        {QStringLiteral("Employer #"), QStringLiteral("Employer"), QStringLiteral("Address")},
        [&c](const QString& text) {
            // A name is found however it is stored or typed ("compañ" finds "COMPAÑIA").
            return c.query(QStringLiteral("SELECT EmployerNum, ifnull(EmployerName, ''), "
                                          "ifnull(EmployerAddress, '') FROM Medicare.tbMedEmployer "
                                          "WHERE EmployerNum LIKE ?1 ESCAPE '\\' OR %1 "
                                          "ORDER BY EmployerName LIMIT 500")
                               .arg(db::nameLikeSql(QStringLiteral("EmployerName"), QStringLiteral("?2"), text)),
                           {db::likeStartPattern(text), db::nameStartPattern(text)},
                           QStringLiteral("EmployerPicker.Pick"));
        });
    return dialog.pick(QString());
}

}  // namespace hospital
