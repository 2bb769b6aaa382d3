#include "CompensableRows.h"

namespace shared {

namespace {

QString prefix(const QString& alias) { return alias.isEmpty() ? QString() : alias + QLatin1Char('.'); }

}  // namespace

QString slashingCopyRows(const QString& alias) {
    return QStringLiteral("(%1RefNum IS NOT NULL OR %1SlashedDate IS NOT NULL)").arg(prefix(alias));
}

QString allocationRows(const QString& alias) {
    return QStringLiteral("(%1RefNum IS NULL AND %1SlashedDate IS NULL)").arg(prefix(alias));
}

}  // namespace shared
