/*
 * Builds the SQL that names a member type and normalizes the codes that requests and claims carry,
 * where 0 means every type in a request but type 1 in a claim.
 */
#include "MemberTypeName.h"

namespace db {

QString memberTypeNameSql(const QString& code) {
    // No matching row and a blank name, null in the view, both end in ifnull's fallback, the
    // trimmed code.
    return QStringLiteral(
               "ifnull((SELECT MemberTypeList.Name FROM temp.MemberTypeNames MemberTypeList "
               "WHERE MemberTypeList.Code = CAST(trim(%1) AS INTEGER)), trim(%1))")
        .arg(code);
}

QString memberTypeNamesViewSql() {
    return QStringLiteral(
        "CREATE TEMP VIEW IF NOT EXISTS MemberTypeNames AS SELECT MTN.code AS Code, "
        "nullif(trim(MTN.Name), '') AS Name FROM Medicare.tbmedtype MTN");
}

QString askedMemberType(const QString& sent) {
    const QString type = sent.trimmed();
    if (type == QLatin1String("0") || type.compare(QLatin1String("ALL"), Qt::CaseInsensitive) == 0) return {};
    return type;
}

QString claimMemberType(const QString& stored) {
    const QString type = stored.trimmed();
    bool number = false;
    const int code = type.toInt(&number);
    // A window that had no type picked stores 0; the claim's windows open such a claim on type 1.
    if (type.isEmpty() || (number && code == 0)) return QStringLiteral("1");
    // "007" becomes "7"; "A" stays as it is.
    return number ? QString::number(code) : type;
}

}  // namespace db
