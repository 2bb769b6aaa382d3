/*
 * Holds the fixed list of membership types and loads the rates of one selected type. Select() sets
 * the name and office lines first, then reads the rates by case type and the operating-room fees,
 * all kept until the next selection.
 */
#include "MemberTypeTable.h"

namespace hospital {

MemberTypeTable::MemberTypeTable() {
    // The insurer's membership types, coded as the claims store them.
    types_.add({QStringLiteral("SSS"), 1});
    // Order matters: selectOffice() uses the code as a position, so "3" must find OWWA third.
    types_.add({QStringLiteral("GSIS"), 2});
    types_.add({QStringLiteral("OWWA"), 3});
    types_.add({QStringLiteral("INDIGENT"), 4});
    types_.add({QStringLiteral("LIFETIME"), 5});
}

bool MemberTypeTable::Select(const QString& code) {
    // Runs before the checks below, so the name and office lines change even when false is
    // returned.
    selectOffice(code);
    bool ok = false;
    const int type = code.trimmed().toInt(&ok);
    if (!ok) return false;
    db::Connection& c = db();
    const db::Recordset rates = c.query(
        QStringLiteral("SELECT CaseType, ifnull(RoomRate, 0), ifnull(DrugsCeiling, 0), ifnull(LabCeiling, 0) "
                       "FROM Medicare.tbMedMemberTypeRates WHERE MemberType = ?"),
        {type}, QStringLiteral("MemberTypeTable.Select"));
    if (rates.isEmpty()) return false;
    // Zeroed first, so a case type without a row does not keep the previous type's rates.
    ordinary_ = intensive_ = catastrophic_ = {};
    for (int i = 0; i < rates.recordCount(); ++i) {
        const QString caseType = rates.at(i, 0).toText().trimmed();
        MemberTypeRates* target = caseType == QLatin1String("O")   ? &ordinary_
                                  : caseType == QLatin1String("I") ? &intensive_
                                  : caseType == QLatin1String("C") ? &catastrophic_
                                                                   : nullptr;
        if (target)
            *target = {rates.at(i, 1).toDouble(), rates.at(i, 2).toDouble(), rates.at(i, 3).toDouble()};
    }
    const db::Recordset fees =
        c.query(QStringLiteral("SELECT ifnull(Amount, 0) FROM Medicare.tbMedMemberTypeORFees "
                               "WHERE MemberType = ? ORDER BY Item"),
                {type}, QStringLiteral("MemberTypeTable.Select"));
    orFees_.clear();
    for (int i = 0; i < fees.recordCount(); ++i) orFees_.add({fees.at(i, 0).toDouble()});
    return true;
}

}  // namespace hospital
