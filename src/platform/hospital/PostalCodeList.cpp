#include "PostalCodeList.h"

#include "PickListDialog.h"

namespace hospital {

QString PostalCodeList::Pick(const QString& searchText) {
    db::Connection& c = db();
    PickListDialog dialog(
        QStringLiteral("PostalCodeList"), QStringLiteral("Zip Codes"),
        {QStringLiteral("Zip Code"), QStringLiteral("Town"), QStringLiteral("Province")},
        [&c](const QString& text) {
            return c.query(QStringLiteral("SELECT ZipCode, ifnull(Town, ''), ifnull(Province, '') "
                                          "FROM Medicare.tbMedZipCode WHERE ZipCode LIKE ? OR Town LIKE ? "
                                          "ORDER BY Town LIMIT 500"),
                           {text + QLatin1Char('%'), text + QLatin1Char('%')},
                           QStringLiteral("PostalCodeList.Pick"));
        });
    return dialog.pick(searchText);
}

}  // namespace hospital
