#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace report {

// The engine keeps dates as they are written, without a time zone: a date-time in UTC terms, so
// that reading, comparing and formatting tens of thousands of them never consults the system's
// time-zone files.
QDateTime naiveDateTime(const QDate& date, const QTime& time = QTime(0, 0));
QDateTime naiveDateTime(const QDateTime& value);
// Reads a stored date text ("2014-03-05 13:20:00", "2014-03-05", "03/05/2014 ..."); invalid when
// the text is no date.
QDateTime parseDateText(const QString& text);

}  // namespace report
