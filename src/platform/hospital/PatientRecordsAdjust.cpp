/*
 * Opens an admission or out-patient record by its number through the two record members, and looks
 * up the company of an account on the active connection.
 */
#include "PatientRecords.h"
#include "platform/db/Connection.h"

namespace hospital {

bool PatientRecords::OpenAdmission(const QString& idNum) {
    clsAdmission.OpenAdmission(idNum);
    return clsAdmission.Found;
}

bool PatientRecords::OpenOutPatient(const QString& idNum) { return clsOutPatient.OpenOutPatient(idNum); }

QString PatientRecords::AccountCompany(const QString& accountNum) const {
    db::Connection* c = ActiveConnection();
    // No connection, a blank number and an unknown account all come back as empty text.
    if (!c || accountNum.trimmed().isEmpty()) return {};
    const db::Recordset rs = c->query(
        QStringLiteral(
            "SELECT ifnull(Company, '') AS Company FROM Build_File.tbcoCompany WHERE AccountNum = ?"),
        {accountNum.trimmed()}, QStringLiteral("PatientRecords.AccountCompany"));
    return rs.isEmpty() ? QString() : rs[QStringLiteral("Company")].toText();
}

}  // namespace hospital
