#pragma once

#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

namespace reportviewer {

// Which aging template a report code opens, and the values its parameters take; shared by the
// three report windows that print the aging reports.

// The all-member-type layouts for one year, by ReportType: 1 by discharge, 3 grouped by member
// type, 4 their totals only, 5 to 7 the same by transmittal. Empty text for any other type.
QString agingAllByYearTemplate(int reportType);

// One member type's aging: by discharge for ReportType 1, by transmittal for any other. The first
// report window names the discharge layout of one year "AgingReportByYearORIG.rpt".
QString agingByYearTemplate(int reportType, bool yearLayout);

// A year as the templates take it, a 16-bit whole number. A year that does not fit is refused
// (std::out_of_range) rather than read as another year.
QVariant agingYearValue(int year);

// The member type and the period of the by-year templates opened for a period.
std::vector<std::pair<QString, QVariant>> agingPeriodValues(const QString& memberType,
                                                            const QString& startDate, const QString& endDate);

}  // namespace reportviewer
