/*
 * Turns dates and typed text into the values the report dialogs show and send, in functions that
 * keep no state.
 */
#include "DialogRules.h"

#include <QLocale>
#include <cmath>

namespace reports {

ReportDescriptionParts splitReportDescription(const QString& text) {
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    if (dash < 0) return {};  // no description on file: nothing to show
    // Only the first dash splits: "Monthly list-R-12" gives the name "R-12" and the description
    // "Monthly list".
    return {text.mid(dash + 1), text.left(dash)};
}

QDate monthStart(const QDate& date) { return QDate(date.year(), date.month(), 1); }

QDate monthEnd(const QDate& date) { return QDate(date.year(), date.month(), date.daysInMonth()); }

QString monthTitle(const QDate& date) {
    return QLatin1Char(' ') +
           QLocale(QLocale::English, QLocale::UnitedStates).toString(date, QStringLiteral("MMMM yyyy"));
}

QString startingNumber(const QString& typed) {
    const QString t = typed.trimmed();
    // An empty text skips the loop and so counts as all zeros.
    bool allZero = true;
    for (const QChar c : t)
        if (c != QLatin1Char('0')) allZero = false;
    return allZero ? QStringLiteral("1") : t;
}

QString reportDateText(const QDate& date) { return date.toString(QStringLiteral("MM/dd/yyyy")); }

std::optional<int> previousMonthCount(const QString& text) {
    bool number = false;
    const double value = text.trimmed().toDouble(&number);
    if (!number || !std::isfinite(value)) return std::nullopt;
    // The range is tested after rounding: 2.5 gives 2, 32767.4 is still taken, 32768 is not.
    const double whole = std::nearbyint(value);
    if (whole < 0 || whole > 32767) return std::nullopt;
    return static_cast<int>(whole);
}

}  // namespace reports
