// The aging reports of the third report window: by year for the requester's period (code 17) and
// every member type over a range of dates (code 23).
#include "AgingReports.h"
#include "frmView3.h"
#include "platform/report/Report.h"

namespace reportviewer {

void frmView3::loadAgingByYear() {
    // Named, so that the workbook an export writes names its report.
    setWindowTitle(QStringLiteral("Aging Report by Year"));
    report::Report& main = openTemplate(agingByYearTemplate(ReportType(), false));
    setHeader(main);
    fillByName(main, agingPeriodValues(MemberType(), StartDate(), EndDate()));
}

void frmView3::loadAgingByDateRange() {
    setWindowTitle(QStringLiteral("Aging Report - Date Range"));
    // The layout made for one site, read from that site's folder wherever the program runs.
    report::Report& main = openTemplate(QStringLiteral("GWA/AgingReportAllByDateRange.rpt"));
    setHeader(main);
    fillByName(main, {{QStringLiteral("@STARTDATE"), StartDate()}, {QStringLiteral("@ENDDATE"), EndDate()}});
}

}  // namespace reportviewer
