// The report windows' insurer payment reports: the payments of one OR and date, the payments of
// one claim, and the letters of a denied or returned claim.

#include <QDir>
#include <QFile>

#include "frmView.h"
#include "frmView2.h"
#include "frmView3.h"
#include "shared/AppContext.h"

namespace reportviewer {

namespace {

// A site's own template where the site keeps one, else the hospital's common one.
QString paymentSiteTemplate(const QString& fileName) {
    const QString site = shared::app().settings.SiteCode;
    const QString own = site + QLatin1Char('/') + fileName;
    const QDir reports(QDir(shared::app().programFolder).filePath(QStringLiteral("Reports")));
    return !site.isEmpty() && QFile::exists(reports.filePath(own)) ? own : fileName;
}

}  // namespace

void frmView::loadPaymentRegister() {
    const auto& s = shared::app().settings;
    setWindowTitle(ReportType() == 3 ? QStringLiteral("Schedule of Underpayment Per OR")
                                     : QStringLiteral("Payment Register"));
    Values values{{QStringLiteral("@MEMBERTYPE"), MedicType().trimmed()},
                  {QStringLiteral("TITLE"), Agency()},
                  {QStringLiteral("HOSPITALNAME"), s.HospitalName},
                  {QStringLiteral("HOSPITALADDRESS"), s.HospitalAddress}};
    QString file;
    if (ReportType() == 3) {
        file = QStringLiteral("ScheduleOfUnderPaymentPerOR.rpt");
        values.emplace_back(QStringLiteral("@ORNUMBER"), ORNumber());
    } else if (PaymentRegisterByDate()) {
        file = paymentSiteTemplate(QStringLiteral("PaymentRegisterByDate.rpt"));
        values.emplace_back(QStringLiteral("@STARTDATE"), StartDate());
        values.emplace_back(QStringLiteral("@ENDDATE"), EndDate());
    } else {
        file = paymentSiteTemplate(QStringLiteral("PaymentRegister.rpt"));
        values.emplace_back(QStringLiteral("@ORNUMBER"), ORNumber());
    }
    report::Report& main = openTemplate(file);
    setHeader(main);
    fillByName(main, values);
}

void frmView3::loadDodaruzudePaymentSummary() {
    setWindowTitle(QStringLiteral("SUMMARY OF DODARUZUDE PAYMENT"));
    report::Report& main = openTemplate(QStringLiteral("SummaryOfDodaruzudePayment.rpt"));
    setHeader(main);
    fillByName(main, {{QStringLiteral("@STARTDATE"), StartDate()},
                      {QStringLiteral("@ENDDATE"), StartDate()},
                      {QStringLiteral("@STRORNUMBER"), ORNumber()},
                      {QStringLiteral("@MEMBERTYPE"), MemberType()},
                      {QStringLiteral("TOTALORAMOUNT"), TotalORAmount()}});
}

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
