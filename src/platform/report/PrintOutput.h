#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace report {

class Report;

// Headless printing: when a print folder is set (here or by the environment variable
// MEDICARE_PRINT_FOLDER), printing writes "<folder>/<print name>-<n>.pdf" (Report::printName, n = 1,
// 2, ... the first free) instead of asking for a printer. The PDF is written whole before it takes its
// number, and it never replaces a file: workstations printing into one shared folder at once each
// get a number of their own. An empty text clears it.
void setPrintFolder(const QString& folder);
QString printFolder();

// Prints a report: to the print folder when one is set, else through the print dialog. Answers
// the PDF written, or empty text (printed on paper, or cancelled). Throws ReportError.
QString printReport(Report& report, QWidget* parent = nullptr);
// The same, telling a cancelled print dialog apart: no value when the user cancelled, else the
// PDF written (empty text when printed on paper).
std::optional<QString> printReportIfConfirmed(Report& report, QWidget* parent = nullptr);

}  // namespace report
