#pragma once

#include <QDate>
#include <QString>

namespace demo {

// The texts the demo writes its dates and names in, as the program stores them.

// A day at midnight, "yyyy-MM-dd 00:00:00".
inline QString isoDay(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd 00:00:00")); }

// A day at a time given in seconds after midnight.
inline QString stampAt(const QDate& day, int seconds) {
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", day.year(), day.month(), day.day(),
                             seconds / 3600, seconds / 60 % 60, seconds % 60);
}

// A day at the top of an hour.
inline QString stampAtHour(const QDate& day, int hour) { return stampAt(day, hour * 3600); }

// The first day of the month monthsBack months before the day's.
inline QDate firstOfMonth(const QDate& day, int monthsBack) {
    return QDate(day.year(), day.month(), 1).addMonths(-monthsBack);
}

// A name written in the source as UTF-8 ("PEÑA").
inline QString text(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace demo
