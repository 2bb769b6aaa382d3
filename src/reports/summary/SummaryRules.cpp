/*
 * Turns the text of a summary box into a whole number and a date into the printed month.
 */
#include "SummaryRules.h"

#include <QLocale>
#include <cmath>

namespace reports {

std::optional<long long> summaryFigure(const QString& text) {
    const QString t = text.trimmed();
    bool whole = false;
    const long long value = t.toLongLong(&whole);
    if (whole) return value;
    bool number = false;
    const double d = t.toDouble(&number);
    // Keeps the cast below within long long's range; "inf" and "nan" also give none, while "12.5"
    // becomes 12.
    if (!number || !std::isfinite(d) || std::fabs(d) > 9.0e18) return std::nullopt;
    return static_cast<long long>(std::nearbyint(d));
}

QString summaryMonth(const QDate& date) {
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(date, QStringLiteral("MMMM yyyy"))
        .toUpper();
}

}  // namespace reports
