#include "MemberTypeName.h"

namespace db {

QString memberTypeNameSql(const QString& code) {
    return QStringLiteral(
               "ifnull((SELECT nullif(trim(MemberTypeList.Name), '') FROM Medicare.tbmedtype MemberTypeList "
               "WHERE MemberTypeList.code = CAST(trim(%1) AS INTEGER)), trim(%1))")
        .arg(code);
}

}  // namespace db
