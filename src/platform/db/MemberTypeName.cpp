#include "MemberTypeName.h"

namespace db {

QString memberTypeNameSql(const QString& code) {
    return QStringLiteral(
               "ifnull((SELECT nullif(trim(MemberTypeList.Name), '') FROM Medicare.tbmedtype MemberTypeList "
               "WHERE MemberTypeList.code = CAST(trim(%1) AS INTEGER)), trim(%1))")
        .arg(code);
}

QString askedMemberType(const QString& sent) {
    const QString type = sent.trimmed();
    if (type == QLatin1String("0") || type.compare(QLatin1String("ALL"), Qt::CaseInsensitive) == 0) return {};
    return type;
}

QString claimMemberType(const QString& stored) {
    const QString type = stored.trimmed();
    return type.isEmpty() ? QStringLiteral("1") : type;
}

}  // namespace db
