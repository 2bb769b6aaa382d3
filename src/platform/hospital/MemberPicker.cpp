#include "MemberPicker.h"

#include "PickListDialog.h"

namespace hospital {

QString MemberPicker::Pick(const QString& searchText, const QString& memberTypeCode) {
    db::Connection& c = db();
    const QString type = memberTypeCode.trimmed();
    PickListDialog dialog(
        QStringLiteral("MemberPicker"), QStringLiteral("Members"),
        {QStringLiteral("Member #"), QStringLiteral("Member's Name"), QStringLiteral("Birthdate")},
        [&c, type](const QString& text) {
            return c.query(
                QStringLiteral("SELECT MemberNumber, trim(ifnull(LastName, '') || ', ' || "
                               "ifnull(FirstName, '') || ' ' || ifnull(MiddleName, '')), "
                               "substr(ifnull(BirthDate, ''), 1, 10) FROM Medicare.tbMedMember "
                               "WHERE (MemberNumber LIKE ? OR LastName LIKE ?) AND "
                               "(? = '' OR CAST(MemberType AS TEXT) = ?) ORDER BY LastName, FirstName "
                               "LIMIT 500"),
                {text + QLatin1Char('%'), text + QLatin1Char('%'), type, type},
                QStringLiteral("MemberPicker.Pick"));
        });
    return dialog.pick(searchText);
}

}  // namespace hospital
