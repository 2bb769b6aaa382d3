#pragma once

#include <QString>

namespace report {

class Report;

// Writes a report to an Excel workbook (.xlsx contents, whatever the file's name): one sheet,
// the report's rows as drawn (the first page header, group headers, details, group and report
// totals; page footers left out), numbers as numbers and dates as dates, columns where the
// report's columns are. Throws ReportError.
void writeWorkbook(Report& report, const QString& path);

}  // namespace report
