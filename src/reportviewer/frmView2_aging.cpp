// The aging report by year of the second report window (code 21), for the requester's period.
#include "AgingReports.h"
#include "frmView2.h"
#include "platform/report/Report.h"

namespace reportviewer {

void frmView2::loadAgingByYear() {
    // The window keeps its design caption.
    report::Report& main = openTemplate(agingByYearTemplate(ReportType(), false));
    setHeader(main);
    fillByName(main, agingPeriodValues(MedicType(), StartDate(), EndDate()));
}

}  // namespace reportviewer
