#include "EmployerPicker.h"

#include "PickListDialog.h"

namespace hospital {

QString EmployerPicker::Pick() {
    db::Connection& c = db();
    PickListDialog dialog(
        QStringLiteral("EmployerPicker"), QStringLiteral("Employers"),
        {QStringLiteral("Employer #"), QStringLiteral("Employer"), QStringLiteral("Address")},
        [&c](const QString& text) {
            return c.query(QStringLiteral("SELECT EmployerNum, ifnull(EmployerName, ''), "
                                          "ifnull(EmployerAddress, '') FROM Medicare.tbMedEmployer "
                                          "WHERE EmployerNum LIKE ? OR EmployerName LIKE ? "
                                          "ORDER BY EmployerName LIMIT 500"),
                           {text + QLatin1Char('%'), text + QLatin1Char('%')},
                           QStringLiteral("EmployerPicker.Pick"));
        });
    return dialog.pick(QString());
}

}  // namespace hospital
