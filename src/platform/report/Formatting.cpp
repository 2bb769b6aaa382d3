/*
 * Turns report values into display text, through a formatter the program installs or, while none
 * is installed, through a plain fallback. formatValue answers an empty text for null values before
 * either is asked, so an installed formatter gets only valid, non-null values. The fallback sorts
 * by type: dates, booleans and texts are handled first, and what remains is read as a number.
 */
#include "Formatting.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>
#include <cmath>

namespace report {

namespace {

ValueFormatter& installed() {
    static ValueFormatter formatter;
    return formatter;
}

bool isDateValue(const QVariant& v) {
    const auto t = v.typeId();
    return t == QMetaType::QDate || t == QMetaType::QDateTime;
}

}  // namespace

void setValueFormatter(ValueFormatter formatter) { installed() = std::move(formatter); }

QString formatValue(const QVariant& value, const QString& pattern) {
    if (!value.isValid() || value.isNull()) return {};
    if (installed()) return installed()(value, pattern);
    return plainFormat(value, pattern);
}

QString plainFormat(const QVariant& value, const QString& pattern) {
    if (!value.isValid() || value.isNull()) return {};
    if (isDateValue(value)) {
        // A plain date becomes midnight in UTC, where no clock change can make that time missing.
        const QDateTime dt = value.typeId() == QMetaType::QDate
                                 ? QDateTime(value.toDate(), QTime(0, 0), Qt::UTC)
                                 : value.toDateTime();
        if (!dt.isValid()) return {};
        return dt.toString(pattern.isEmpty() ? QStringLiteral("MM/dd/yyyy") : pattern);
    }
    const auto t = value.typeId();
    if (t == QMetaType::Bool) return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    if (t == QMetaType::QString) return value.toString();
    const double v = value.toDouble();
    if (pattern.isEmpty()) {
        // The finite and size tests keep the cast within what a long long holds. 1200.0 gives
        // "1200"; 0.1 + 0.2 falls through to 15 digits and gives "0.3".
        if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15)
            return QString::number(static_cast<long long>(v));
        return QString::number(v, 'g', 15);
    }
    // Counts the 0s and #s right after the first point: "#,##0.00" gives 2, and so does "0.0#".
    const int point = pattern.indexOf(QLatin1Char('.'));
    int decimals = 0;
    if (point >= 0)
        for (int i = point + 1;
             i < pattern.size() && (pattern[i] == QLatin1Char('0') || pattern[i] == QLatin1Char('#')); ++i)
            ++decimals;
    const bool grouped = pattern.contains(QLatin1Char(','));
    QLocale c = QLocale::c();
    if (!grouped)
        c.setNumberOptions(QLocale::OmitGroupSeparator);
    else
        c.setNumberOptions({});
    // Half away from zero, as amounts are rounded everywhere else; the nudge keeps 2.675 (stored
    // as 2.67499...) rounding as written.
    const double f = std::pow(10.0, decimals);
    const double scaled = v * f;
    // For 1.005 and two decimals, scaled is 100.49999999999999; nudged it rounds to 101, giving
    // 1.01.
    const double rounded = std::round(scaled + (scaled >= 0 ? 1e-7 : -1e-7)) / f;
    return c.toString(rounded, 'f', decimals);
}

}  // namespace report
