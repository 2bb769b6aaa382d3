/*
 * Turns dates, date-times and stored text into date-times marked UTC without shifting the clock
 * reading. parseDateText tries the fixed dash layout by character position and hands everything
 * else to db::parseDateTime, whose result passes through the same conversion.
 */
#include "DateValue.h"

#include <QTimeZone>

#include "platform/db/Value.h"

namespace report {

QDateTime naiveDateTime(const QDate& date, const QTime& time) {
    if (!date.isValid()) return {};
    return QDateTime(date, time.isValid() ? time : QTime(0, 0), Qt::UTC);
}

QDateTime naiveDateTime(const QDateTime& value) {
    if (!value.isValid()) return {};
    if (value.timeSpec() == Qt::UTC) return value;
    // The clock reading is copied, not converted: 13:20 local time stays 13:20, now marked UTC.
    return naiveDateTime(value.date(), value.time());
}

namespace {

// The caller must have checked that at + n lies within the text. ok is cleared on failure but not
// set on success, so one flag can cover several calls.
int digits(const QString& s, int at, int n, bool* ok) {
    int v = 0;
    for (int i = at; i < at + n; ++i) {
        const QChar c = s[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            *ok = false;
            return 0;
        }
        v = v * 10 + (c.unicode() - '0');
    }
    return v;
}

}  // namespace

QDateTime parseDateText(const QString& text) {
    const QString t = text.trimmed();
    // The stored form first: "yyyy-MM-dd", optionally " HH:mm" and ":ss".
    if (t.size() >= 10 && t[4] == QLatin1Char('-') && t[7] == QLatin1Char('-')) {
        bool ok = true;
        const QDate d(digits(t, 0, 4, &ok), digits(t, 5, 2, &ok), digits(t, 8, 2, &ok));
        if (ok && d.isValid()) {
            if (t.size() == 10) return naiveDateTime(d);
            if ((t.size() == 16 || t.size() == 19) &&
                (t[10] == QLatin1Char(' ') || t[10] == QLatin1Char('T')) && t[13] == QLatin1Char(':')) {
                const int s = t.size() == 19 && t[16] == QLatin1Char(':') ? digits(t, 17, 2, &ok) : 0;
                const QTime time(digits(t, 11, 2, &ok), digits(t, 14, 2, &ok), s);
                if (ok && time.isValid()) return naiveDateTime(d, time);
            }
        }
    }
    return naiveDateTime(db::parseDateTime(t));
}

}  // namespace report
