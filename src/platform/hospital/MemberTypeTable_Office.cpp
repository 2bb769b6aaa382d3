/*
 * Finds the name and office address of a membership type, clearing the earlier ones first.
 */
#include "MemberTypeTable.h"

namespace hospital {

void MemberTypeTable::selectOffice(const QString& typeNumber) {
    office1_.clear();
    office2_.clear();
    selectedName_.clear();
    bool ok = false;
    const int position = typeNumber.trimmed().toInt(&ok);
    // Item() throws outside 1 to Count, so with five types "0" and "6" stop here.
    if (!ok || position < 1 || position > types_.Count()) return;
    selectedName_ = types_.Item(position).TypeName;
    const db::Recordset rs = db().query(
        QStringLiteral("SELECT ifnull(OfficeAddress1, '') AS OfficeAddress1, ifnull(OfficeAddress2, '') "
                       "AS OfficeAddress2 FROM Medicare.tbmedtype WHERE code = ?"),
        {types_.Item(position).TypeCode}, QStringLiteral("MemberTypeTable.Select"));
    // Without an office row the name stays set and only the address lines are empty.
    if (rs.isEmpty()) return;
    office1_ = rs[QStringLiteral("OfficeAddress1")].toText();
    office2_ = rs[QStringLiteral("OfficeAddress2")].toText();
}

}  // namespace hospital
