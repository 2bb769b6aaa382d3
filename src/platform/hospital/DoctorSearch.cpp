#include "DoctorSearch.h"

namespace hospital {

bool DoctorSearch::Find(const QString& doctorCode) {
    DoctorCode.clear();
    DoctorName.clear();
    IdentityText1.clear();
    IdentityText2.clear();
    const QString code = doctorCode.trimmed();
    if (code.isEmpty()) return false;
    const db::Recordset rs = db().query(
        QStringLiteral(
            "SELECT DoctorID, trim(ifnull(LastName, '') || CASE WHEN ifnull(FirstName, '') = '' THEN '' "
            "ELSE ', ' || FirstName END || CASE WHEN ifnull(MiddleName, '') = '' THEN '' "
            "ELSE ' ' || MiddleName END) AS DoctorName, ifnull(DodaRuzudeNum, '') AS Accreditation, "
            "ifnull(TinNumber, '') AS Tin FROM Build_File.tbcoDoctor WHERE DoctorID = ? COLLATE NOCASE"),
        {code}, QStringLiteral("DoctorSearch.Find"));
    if (rs.isEmpty()) return false;
    DoctorCode = rs["DoctorID"].toText();
    DoctorName = rs["DoctorName"].toText();
    IdentityText1 = rs["Accreditation"].toText();
    IdentityText2 = rs["Tin"].toText();
    return true;
}

}  // namespace hospital
