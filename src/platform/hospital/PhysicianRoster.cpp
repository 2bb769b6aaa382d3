/*
 * Lets the user pick a doctor from a searchable list and returns the chosen code, or empty text
 * when nothing was picked.
 */
#include "PhysicianRoster.h"

#include "PickListDialog.h"
#include "platform/db/NameSearch.h"

namespace hospital {

QString PhysicianRoster::Pick(const QString& searchText) {
    db::Connection& c = db();
    PickListDialog dialog(
        QStringLiteral("PhysicianRoster"), QStringLiteral("Doctors"),
        {QStringLiteral("Code"), QStringLiteral("Doctor's Name")}, [&c](const QString& text) {
            // DoctorID must stay the first column, because the dialog returns that one. ?1 matches
            // the start of the code and ?2 serves the last-name condition put in for %1. Past 500
            // rows, only a narrower search reaches the rest.
            return c.query(
                QStringLiteral("SELECT DoctorID, trim(ifnull(LastName, '') || CASE WHEN "
                               "ifnull(FirstName, '') = '' THEN '' ELSE ', ' || FirstName END || "
                               "CASE WHEN ifnull(MiddleName, '') = '' THEN '' ELSE ' ' || MiddleName "
                               "END) AS DoctorName FROM Build_File.tbcoDoctor WHERE DoctorID LIKE ?1 "
                               "ESCAPE '\\' OR %1 ORDER BY LastName, FirstName LIMIT 500")
                    .arg(db::nameLikeSql(QStringLiteral("LastName"), QStringLiteral("?2"), text)),
                {db::likeStartPattern(text), db::nameStartPattern(text)}, QStringLiteral("PhysicianRoster.Pick"));
        });
    return dialog.pick(searchText);
}

}  // namespace hospital
