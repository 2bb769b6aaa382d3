/*
 * Maps a claim's stored letter to a window option and that option back to a letter, so the member
 * type, not the stored letter, settles "S" or "I".
 */
#include "TransmittalCategory.h"


namespace db {

namespace {

bool takesCategory(const QString& memberTypeName) {
    const QString type = memberTypeName.trimmed();
    return type == QLatin1String("SSS") || type == QLatin1String("GSIS");
}

}  // namespace

int transmittalCategoryOption(const QString& stored) {
    const QString code = stored.trimmed();
    if (code == QLatin1String("P")) return 1;
    if (code == QLatin1String("S") || code == QLatin1String("I")) return 2;
    return 0;
}

QString transmittalCategoryCode(int option, const QString& memberTypeName) {
    if (option == 0) return QStringLiteral("E");
    if (option == 1) return QStringLiteral("P");
    // Any option but 0 and 1 lands here, so -1 with "SSS" gives "S" just as 2 does.
    const QString type = memberTypeName.trimmed();
    if (type == QLatin1String("SSS")) return QStringLiteral("S");
    if (type == QLatin1String("GSIS")) return QStringLiteral("I");
    return {};
}

QString transmittalCategory(const QString& memberTypeName, const QString& stored) {
    // Needed because options 0 and 1 yield a letter whatever the type; past it, a stored "I" under
    // "SSS" becomes option 2, then "S".
    if (!takesCategory(memberTypeName)) return {};
    return transmittalCategoryCode(transmittalCategoryOption(stored), memberTypeName);
}

QString categoryMemberTypeName(const QString& code) {
    const QString type = code.trimmed();
    if (type == QLatin1String("1")) return QStringLiteral("SSS");
    if (type == QLatin1String("2")) return QStringLiteral("GSIS");
    return {};
}

QString transmittalCategorySql(const QString& alias) {
    // The alias goes into the SQL unquoted, at both places.
    return QStringLiteral("transmittalCategory(claimMemberType(%1.MemberType), %1.TransMemberType)").arg(alias);
}

}  // namespace db
