#include "PostalCodeSearch.h"

namespace hospital {

bool PostalCodeSearch::Find(const QString& zipCode) {
    Town.clear();
    Province.clear();
    const QString zip = zipCode.trimmed();
    if (zip.isEmpty()) return false;
    const db::Recordset rs =
        db().query(QStringLiteral("SELECT ifnull(Town, '') AS Town, ifnull(Province, '') AS Province "
                                  "FROM Medicare.tbMedZipCode WHERE ZipCode = ?"),
                   {zip}, QStringLiteral("PostalCodeSearch.Find"));
    if (rs.isEmpty()) return false;
    Town = rs["Town"].toText();
    Province = rs["Province"].toText();
    return true;
}

}  // namespace hospital
