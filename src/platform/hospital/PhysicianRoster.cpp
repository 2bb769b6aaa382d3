#include "PhysicianRoster.h"

#include "PickListDialog.h"

namespace hospital {

QString PhysicianRoster::Pick(const QString& searchText) {
    db::Connection& c = db();
    PickListDialog dialog(
        QStringLiteral("PhysicianRoster"), QStringLiteral("Doctors"),
        {QStringLiteral("Code"), QStringLiteral("Doctor's Name")}, [&c](const QString& text) {
            return c.query(
                QStringLiteral("SELECT DoctorID, trim(ifnull(LastName, '') || CASE WHEN "
                               "ifnull(FirstName, '') = '' THEN '' ELSE ', ' || FirstName END || "
                               "CASE WHEN ifnull(MiddleName, '') = '' THEN '' ELSE ' ' || MiddleName "
                               "END) AS DoctorName FROM Build_File.tbcoDoctor WHERE DoctorID LIKE ? "
                               "OR LastName LIKE ? ORDER BY LastName, FirstName LIMIT 500"),
                {text + QLatin1Char('%'), text + QLatin1Char('%')}, QStringLiteral("PhysicianRoster.Pick"));
        });
    return dialog.pick(searchText);
}

}  // namespace hospital
