/*
 * Lets the user choose a member from a list dialog, which gets its rows through a query callback
 * that takes the search text, and returns the dialog's answer.
 */
#include "MemberPicker.h"

#include "PickListDialog.h"
#include "platform/db/NameSearch.h"

namespace hospital {

QString MemberPicker::Pick(const QString& searchText, const QString& memberTypeCode) {
    db::Connection& c = db();
    const QString type = memberTypeCode.trimmed();
    PickListDialog dialog(
        QStringLiteral("MemberPicker"), QStringLiteral("Members"),
        {QStringLiteral("Member #"), QStringLiteral("Member's Name"), QStringLiteral("Birthdate")},
        [&c, type](const QString& text) {
            // The text may match the start of the number or the name. An empty type makes ?3 = ''
            // true and lets every type through, while "2" keeps only members whose type is 2. At
            // most 500 rows come back.
            return c.query(
                QStringLiteral("SELECT MemberNumber, trim(ifnull(LastName, '') || ', ' || "
                               "ifnull(FirstName, '') || ' ' || ifnull(MiddleName, '')), "
                               "substr(ifnull(BirthDate, ''), 1, 10) FROM Medicare.tbMedMember "
                               "WHERE (MemberNumber LIKE ?1 ESCAPE '\\' OR %1) AND "
                               "(?3 = '' OR CAST(MemberType AS TEXT) = ?3) ORDER BY LastName, FirstName "
                               "LIMIT 500")
                    .arg(db::nameLikeSql(QStringLiteral("LastName"), QStringLiteral("?2"), text)),
                {db::likeStartPattern(text), db::nameStartPattern(text), type},
                QStringLiteral("MemberPicker.Pick"));
        });
    return dialog.pick(searchText);
}

}  // namespace hospital
