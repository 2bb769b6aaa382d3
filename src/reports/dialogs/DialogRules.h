#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace reports {

// A report description as the dialogs show it: the name in the frame's caption, the description
// in the text box.
struct ReportDescriptionParts {
    QString name;
    QString description;
};

// Splits the text of GetReportDescription ("description-name") at its first dash. A text without
// a dash (no row: "0") gives neither: the frame keeps its own caption over an empty box.
ReportDescriptionParts splitReportDescription(const QString& text);

// The first and the last day of a date's month.
QDate monthStart(const QDate& date);
QDate monthEnd(const QDate& date);

// A month as the month reports title it: a blank, the month's name and the year (" December 2010"),
// in English whatever the workstation's language.
QString monthTitle(const QDate& date);

// The starting number a logbook or list prints from: the digits typed, or "1" when there are
// none or they are all zeros ("007" stays "007").
QString startingNumber(const QString& typed);

// The count of patients left from the previous month as the summary logbook takes it: the box's
// number rounded to a whole one (a half to even), from 0 to 32767; none for any other text.
std::optional<int> previousMonthCount(const QString& text);

// A report date as the procedures and the report windows take it: "MM/dd/yyyy".
QString reportDateText(const QDate& date);

}  // namespace reports
