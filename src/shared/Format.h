#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace shared {

// The texts amounts and dates are printed and shown with. Every caller formats through these,
// with the pattern its window or form uses, so that one rule serves the whole program.

// A number by a digit pattern: "#,##0.00", "###,##0.00", "########0.00", "###,###.00", "0.00",
// "00", "0". A "0" is a digit always shown, a "#" one shown only when needed, a "," anywhere before
// the decimal point groups thousands; decimals are rounded half away from zero. Text around the
// digits is kept ("P #,##0.00"). A negative value gets a leading "-", in front of that text too
// ("-P 1,500.00"), unless it rounds to zero.
QString formatNumber(double value, const QString& pattern);

// A number as plain text, the way it is written into a statement or read back from one: up to 15
// significant digits, no grouping, a point for the decimals and no trailing zeros ("1234.5",
// "1000", "0", "-0.25").
QString plainNumber(double value);

// A date or date-time by a pattern: "mm/dd/yyyy" (also "MM/DD/YYYY", "MM/dd/yyyy"), "HH:MM:SS",
// "mm/dd/yyyy hh:mm:ss", "MMddyyyy", "yyyy/mm/dd", "mm/yyyy", "MMMM dd, yyyy", "hh:mm AM/PM".
// Letters are read without regard to case; "m" right after an hour means minutes. An "AM/PM" in
// the pattern makes the hour a 12-hour one. An invalid date gives empty text.
QString formatDate(const QDateTime& value, const QString& pattern);
QString formatDate(const QDate& value, const QString& pattern);

// The general date text: "1/15/2020 3:45:00 PM", or only "1/15/2020" at exactly midnight. Empty
// text for an invalid date.
QString generalDate(const QDateTime& value);

// A moment of a stay as the windows' patient labels and their messages write it, in the program's
// one way of writing a date: "03/01/2024 08:00:00 AM", or only "03/01/2024" at exactly midnight.
// Empty text for an invalid date.
QString stayDate(const QDateTime& value);

// An amount as a clerk types it: "1,234.50", " 12 ", "-3.5", "(3.50)". Empty text is 0. Anything
// else sets *ok to false (when given) and gives 0.
double parseAmount(const QString& text, bool* ok = nullptr);

}  // namespace shared
