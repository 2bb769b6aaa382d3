#include "PostalCodeList.h"

#include "PickListDialog.h"
#include "platform/db/NameSearch.h"

namespace hospital {

QString PostalCodeList::Pick(const QString& searchText) {
    db::Connection& c = db();
    PickListDialog dialog(
        QStringLiteral("PostalCodeList"), QStringLiteral("Zip Codes"),
        {QStringLiteral("Zip Code"), QStringLiteral("Town"), QStringLiteral("Province")},
        [&c](const QString& text) {
            // A town is found however it is stored or typed ("science city of muñ" finds
            // "SCIENCE CITY OF MUÑOZ"), as the name boxes find a name.
            return c.query(QStringLiteral("SELECT ZipCode, ifnull(Town, ''), ifnull(Province, '') "
                                          "FROM Medicare.tbMedZipCode WHERE ZipCode LIKE ?1 ESCAPE '\\' OR %1 "
                                          "ORDER BY Town LIMIT 500")
                               .arg(db::nameLikeSql(QStringLiteral("Town"), QStringLiteral("?2"), text)),
                           {db::likeStartPattern(text), db::nameStartPattern(text)},
                           QStringLiteral("PostalCodeList.Pick"));
        });
    return dialog.pick(searchText);
}

}  // namespace hospital
