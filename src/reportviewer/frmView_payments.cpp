// The report windows' insurer payment reports: the payments of one OR and date, the payments of
// one claim, and the letters of a denied or returned claim.

#include "frmView.h"
#include "frmView2.h"
#include "shared/AppContext.h"

namespace reportviewer {

void frmView::loadPaymentReportDetails() {
    setWindowTitle(QStringLiteral("MEDICARE PAYMENT REPORT"));
    report::Report& main = openTemplate(QStringLiteral("MedicarePaymentReportDetails.rpt"));
    setHeader(main);
    fillByName(main, {{QStringLiteral("@ORNUMBER"), ORNumber()}, {QStringLiteral("@ORDATE"), ReportDate()}});
}

void frmView::loadPaymentByIndividual() {
    setWindowTitle(QStringLiteral("Medicare Payment By Individual"));
    report::Report& main = openTemplate(QStringLiteral("rptPaymentByIndividual.rpt"));
    setHeader(main);
    fillByName(main, {{QStringLiteral("@IDNUM"), IdNum()}});
}

void frmView2::loadClaimLetter() {
    setWindowTitle(QStringLiteral("Letter"));
    report::Report& main = openTemplate(ReportType() == 1 ? QStringLiteral("RTHLetter.rpt")
                                                          : QStringLiteral("DeniedLetter.rpt"));
    setHeader(main);
    fillByName(main, {{QStringLiteral("@STRIDNO"), IdNum()},
                      {QStringLiteral("USER"), shared::app().userSession().EmployeeName()}});
}

}  // namespace reportviewer
