/*
 * Reads the start date and hospital level for the mandatory reports from text, ignoring
 * surrounding spaces.
 */
#include "MandatoryReportRules.h"

#include "platform/db/Value.h"

namespace reportviewer {

QDate mandatoryStartDate(const QString& text) {
    const QString trimmed = text.trimmed();
    // Year-first forms with slashes are tried before the general parser gets the text.
    for (const char* format : {"yyyy/MM/dd", "yyyy/M/d"}) {
        const QDate day = QDate::fromString(trimmed, QLatin1String(format));
        if (day.isValid()) return day;
    }
    return db::parseDate(trimmed);
}

QString mandatoryHospitalLevel(const QString& category) {
    const QString c = category.trimmed();
    if (c == QLatin1String("1") || c == QLatin1String("2") || c == QLatin1String("3") ||
        c == QLatin1String("4"))
        return QStringLiteral("Level ") + c;
    // Anything but a single digit 1 to 4 gives no level.
    return {};
}

}  // namespace reportviewer
