/*
 * Turns amounts and dates into text by a pattern, and typed amounts back into numbers.
 * formatNumber cuts its pattern into leading text, digit run and trailing text, rounds the value
 * and puts the parts together again. Both formatDate overloads hand over to formatParts, which
 * walks the pattern once from left to right and remembers whether an hour came before, since that
 * decides what an "m" means. generalDate and stayDate only choose patterns for it, and parseAmount
 * stands apart.
 */
#include "Format.h"

#include <QLocale>
#include <cmath>

#include "Money.h"

namespace shared {

namespace {

bool isDigitSlot(QChar c) { return c == u'0' || c == u'#'; }

}  // namespace

QString formatNumber(double value, const QString& pattern) {
    // The digit pattern is the run of 0 # , . ; text before and after it is kept as it stands.
    qsizetype first = -1, last = -1;
    // Finds the first unbroken digit run. A comma counts only once the run has begun, and a point
    // can open it only right before a digit slot, so the point in "No. 00" stays text while ".00"
    // is a run. For "P #,##0.00" the run is 2 to 9 and the prefix "P ".
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (isDigitSlot(c) || ((c == u',' || c == u'.') && first >= 0) ||
            (c == u'.' && first < 0 && i + 1 < pattern.size() && isDigitSlot(pattern[i + 1]))) {
            if (first < 0) first = i;
            last = i;
        } else if (first >= 0) {
            break;
        }
    }
    // A pattern without a digit slot comes back unchanged, and the value is not shown.
    if (first < 0) return pattern;
    const QString prefix = pattern.left(first);
    const QString suffix = pattern.mid(last + 1);
    const QString digits = pattern.mid(first, last - first + 1);

    const qsizetype point = digits.indexOf(u'.');
    const QString intPart = point < 0 ? digits : digits.left(point);
    const QString decPart = point < 0 ? QString() : digits.mid(point + 1);
    const bool grouping = intPart.contains(u',');
    const int minInt = int(intPart.count(u'0'));
    const int decimals = int(decPart.count(u'0') + decPart.count(u'#'));
    const int requiredDecimals = int(decPart.count(u'0'));

    if (!std::isfinite(value)) return prefix + QString::number(value) + suffix;
    const double rounded = roundMoney(value, decimals);
    // The sign is taken after rounding, so -0.004 with two decimals prints as "0.00" and not
    // "-0.00".
    const bool negative = rounded < 0;
    QString text = QString::number(std::fabs(rounded), 'f', decimals);
    QString whole = text.section(u'.', 0, 0);
    // Decimals under a "#" are dropped from the end while they are zeros: 1.5 by "0.0#" starts as
    // "50", and one required decimal leaves "1.5".
    QString fraction = decimals > 0 ? text.section(u'.', 1, 1) : QString();
    while (fraction.size() > requiredDecimals && fraction.endsWith(u'0')) fraction.chop(1);

    // Without a "0" before the point a lone zero is not shown: 0.5 by "###,###.00" gives ".50".
    if (whole == QLatin1String("0") && minInt == 0) whole.clear();
    while (whole.size() < minInt) whole.prepend(u'0');
    if (grouping) {
        // Works from the right, so that an inserted comma does not shift the places still to come:
        // 1234567 becomes 1234,567 and then 1,234,567. Padding zeros are already in place and are
        // grouped too, so 12 by "0,000" gives "0,012".
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, u',');
    }
    QString number = whole;
    if (point >= 0) number += u'.' + fraction;
    return (negative ? QStringLiteral("-") : QString()) + prefix + number + suffix;
}

QString plainNumber(double value) {
    if (!std::isfinite(value)) return QString::number(value);
    if (value == 0.0) return QStringLiteral("0");  // no "-0"
    // Fifteen digits hide the binary remainder of a sum: 0.1 + 0.2 gives "0.3".
    QString text = QString::number(value, 'g', 15);
    // Exponent form only for very large or very small values; keep its capital E.
    return text.toUpper();
}

namespace {

// A number padded with zeros to width, as QString::number(value).rightJustified(width, '0') gives
// it, without making two strings for it: lists format thousands of dates.
void appendPadded(QString& out, int value, qsizetype width) {
    if (value < 0) {
        out += QString::number(value).rightJustified(width, u'0');
        return;
    }
    char16_t digits[12];
    qsizetype n = 0;
    // Digits are collected from the lowest up and written out backwards below. The loop runs at
    // least once, so that 0 yields a digit. Width is a minimum: a longer number is not cut.
    do {
        digits[n++] = char16_t(u'0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (qsizetype k = n; k < width; ++k) out += u'0';
    while (n > 0) out += QChar(digits[--n]);
}

// The pattern filled from a day and a time of day.
QString formatParts(const QDate& d, const QTime& t, const QString& pattern) {
    // Settled before the walk, because the mark usually stands after the hour it changes.
    const bool twelveHour = pattern.contains(QLatin1String("AM/PM"), Qt::CaseInsensitive) ||
                            pattern.contains(QLatin1String("A/P"), Qt::CaseInsensitive);
    // A fixed locale keeps day and month names in English whatever the workstation's language.
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    QString out;
    out.reserve(pattern.size() + 16);
    bool afterHour = false;
    qsizetype i = 0;
    // Counts how often the letter repeats from i on. The letter must be passed in lower case, as c
    // is.
    auto run = [&](QChar letter) {
        qsizetype n = 0;
        while (i + n < pattern.size() && pattern[i + n].toLower() == letter) ++n;
        return n;
    };
    while (i < pattern.size()) {
        const QChar c = pattern[i].toLower();
        // The marks are looked for before single letters, or the M of "AM/PM" would be read as a
        // month or minute. The case of the mark's first letter decides the case of the output.
        if (QStringView(pattern).mid(i, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0) {
            const bool am = t.hour() < 12;
            const QString mark = am ? QStringLiteral("AM") : QStringLiteral("PM");
            out += pattern[i].isLower() ? mark.toLower() : mark;
            i += 5;
            continue;
        }
        if (QStringView(pattern).mid(i, 3).compare(QLatin1String("A/P"), Qt::CaseInsensitive) == 0) {
            const QString mark = t.hour() < 12 ? QStringLiteral("A") : QStringLiteral("P");
            out += pattern[i].isLower() ? mark.toLower() : mark;
            i += 3;
            continue;
        }
        const qsizetype n = run(c);
        switch (c.unicode()) {
            case 'y':
                if (n >= 3)
                    appendPadded(out, d.year(), 4);
                else
                    appendPadded(out, d.year() % 100, 2);
                break;
            case 'd':
                if (n >= 4)
                    out += english.dayName(d.dayOfWeek(), QLocale::LongFormat);
                else if (n == 3)
                    out += english.dayName(d.dayOfWeek(), QLocale::ShortFormat);
                else
                    appendPadded(out, d.day(), int(n));
                break;
            case 'm':
                // In "mm/dd/yyyy hh:mm:ss" the first "mm" meets no hour and is the month; "hh"
                // sets the flag, so the second is the minute. Three or more letters still give a
                // month name, even after an hour.
                if (afterHour && n <= 2) {
                    appendPadded(out, t.minute(), int(n));
                } else if (n >= 4) {
                    out += english.monthName(d.month(), QLocale::LongFormat);
                } else if (n == 3) {
                    out += english.monthName(d.month(), QLocale::ShortFormat);
                } else {
                    appendPadded(out, d.month(), int(n));
                }
                break;
            case 'n':
                appendPadded(out, t.minute(), int(std::min<qsizetype>(n, 2)));
                break;
            case 'h': {
                int hour = t.hour();
                // Hours 0 and 12 both show as 12, and 15 shows as 3.
                if (twelveHour) hour = hour % 12 == 0 ? 12 : hour % 12;
                appendPadded(out, hour, int(std::min<qsizetype>(n, 2)));
                break;
            }
            case 's':
                appendPadded(out, t.second(), int(std::min<qsizetype>(n, 2)));
                break;
            default:
                out += pattern.mid(i, n > 0 ? n : 1);
                i += n > 0 ? n : 1;
                // Skips the flag update below, so that the colon between hour and minute does not
                // end the time group.
                continue;
        }
        // A minute can only follow an hour within the same time group.
        if (c == u'h')
            afterHour = true;
        else if (c != u'm' && c != u'n')
            afterHour = false;
        if (c == u'm' && afterHour) afterHour = true;
        i += n;
    }
    return out;
}

}  // namespace

QString formatDate(const QDateTime& value, const QString& pattern) {
    if (!value.isValid()) return {};
    return formatParts(value.date(), value.time(), pattern);
}

// A day alone is formatted without a date-time, which would ask the system for its time zone.
QString formatDate(const QDate& value, const QString& pattern) {
    return value.isValid() ? formatParts(value, QTime(0, 0), pattern) : QString();
}

QString generalDate(const QDateTime& value) {
    if (!value.isValid()) return {};
    // Single letters ask for a width of 1, so day and month get no leading zero.
    const QString day = formatDate(value, QStringLiteral("m/d/yyyy"));
    if (value.time() == QTime(0, 0)) return day;
    return day + u' ' + formatDate(value, QStringLiteral("h:nn:ss AM/PM"));
}

QString stayDate(const QDateTime& value) {
    if (!value.isValid()) return {};
    if (value.time() == QTime(0, 0)) return formatDate(value, QStringLiteral("mm/dd/yyyy"));
    return formatDate(value, QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM"));
}

double parseAmount(const QString& text, bool* ok) {
    QString s = text.trimmed();
    bool negative = false;
    // Brackets mean a negative amount: "(3.50)" is cut to "3.50" and the sign is put back at the
    // end.
    if (s.startsWith(u'(') && s.endsWith(u')')) {
        negative = true;
        s = s.mid(1, s.size() - 2).trimmed();
    }
    s.remove(u',');
    if (ok) *ok = true;
    if (s.isEmpty()) return 0.0;
    bool good = false;
    const double v = s.toDouble(&good);
    if (!good || !std::isfinite(v)) {
        if (ok) *ok = false;
        return 0.0;
    }
    return negative ? -v : v;
}

}  // namespace shared
