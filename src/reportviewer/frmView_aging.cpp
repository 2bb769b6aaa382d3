// The claim-aging reports of the first report window: over a range of dates (code 9), every
// member type for one year in six layouts (code 10), one member type for one year (code 11).
#include "AgingReports.h"
#include "frmView.h"
#include "platform/report/Report.h"

namespace reportviewer {

void frmView::loadAgingByRange() {
    setWindowTitle(QStringLiteral("DODARUZUDE Aging Report"));
    report::Report& main = openTemplate(QStringLiteral("AgingReportAllByRange.rpt"));
    setHeader(main);
    fillByName(main, {{QStringLiteral("@STARTDATE"), StartDate()}, {QStringLiteral("@ENDDATE"), EndDate()}});
}

void frmView::loadAgingAllByYear() {
    // The window keeps its design caption. A layout the table does not know has no report.
    const QString file = agingAllByYearTemplate(ReportType());
    if (file.isEmpty()) return;
    report::Report& main = openTemplate(file);
    setHeader(main);
    fillByName(main, {{QStringLiteral("@INTYEAR"), agingYearValue(YearNumber())}});
}

void frmView::loadAgingByYear() {
    report::Report& main = openTemplate(agingByYearTemplate(ReportType(), true));
    setHeader(main);
    fillByName(main, {{QStringLiteral("@STRMEMBERTYPE"), MedicType()},
                      {QStringLiteral("@INTYEAR"), agingYearValue(YearNumber())}});
}

}  // namespace reportviewer
