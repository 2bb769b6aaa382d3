// The statistics, benefit, payment-status, operating-room, census and payment-summary reports of
// the first report window: codes 52, 53, 54, 65, 67 and 68.
#include "ListPrintNames.h"
#include "ReportGlobals.h"
#include "frmView.h"
#include "platform/report/CRViewer.h"
#include "platform/report/Report.h"
#include "shared/AppContext.h"

namespace reportviewer {

namespace {

QString censusReportTypeText(int reportType) {
    // The payment-status templates compare the type as it was always handed to them: its digits
    // behind the blank that stands in for a plus sign.
    return reportType < 0 ? QString::number(reportType) : QLatin1Char(' ') + QString::number(reportType);
}

}  // namespace

void frmView::loadMonthlyStatistic() {
    setWindowTitle(QStringLiteral("MONTHLY STATISTIC REPORT"));
    report::Report& main = openTemplate(QStringLiteral("rptMonthlyStatistic.rpt"));
    setHeader(main);
    fillByName(main, {{QStringLiteral("@STARTDATE"), StartDate()}, {QStringLiteral("@ENDDATE"), EndDate()}});
}

void frmView::loadPossibleBenefit() {
    setWindowTitle(QStringLiteral("POSSIBLE MEDICARE BENIFIT"));
    report::Report& main = openTemplate(QStringLiteral("UnpaidCharges.rpt"));
    setHeader(main);
    fillByName(main, {{QStringLiteral("@STRSTARTDATE"), StartDate()},
                      {QStringLiteral("@STRENDDATE"), EndDate()},
                      {QStringLiteral("@STRMEDTYPE"), askedMemberType()},
                      {QStringLiteral("@STRTYPE"), Title()},
                      // The heading names the type as the dialog's list does.
                      {QStringLiteral("@STRAGENCY"), Agency()}});
}

void frmView::loadAccountStatus() {
    const int type = ReportType();
    static const char* const captions[] = {"UNPAID ACCOUNTS", "UNDERPAID ACCOUNTS", "FULLYPAID ACCOUNTS",
                                           "OVERPAID ACCOUNTS"};
    if (type >= 1 && type <= 4) setWindowTitle(QString::fromLatin1(captions[type - 1]));
    const bool payments = type >= 5 && type <= 13;
    report::Report& main = openTemplate(payments ? QStringLiteral("rptPaymentStatus.rpt")
                                                 : QStringLiteral("rptReceivableStatus.rpt"));
    // Each template prints several lists: a print is named after the list it holds.
    main.setPrintName(accountStatusListName(type));
    setHeader(main);
    fillByName(main, {{QStringLiteral("STARTDATE"), StartDate()},
                      {QStringLiteral("ENDDATE"), EndDate()},
                      {QStringLiteral("REPORTTYPE"), censusReportTypeText(type)},
                      {QStringLiteral("PATIENTTYPE"), Title()},
                      {QStringLiteral("MEDICTYPE"), MedicType()}});
}

void frmView::loadOperationsOfTheMonth() {
    setWindowTitle(QStringLiteral("Monthly Reports Operation"));
    // The operating-room dialog that asked is still open behind this window: its choice is read
    // from it, not from the request.
    const OperatingRoomChoice choice =
        OperatingRoomReadback() ? OperatingRoomReadback()() : OperatingRoomChoice{};
    fillByName(
        openTemplate(QStringLiteral("MonthlyReportOperation.rpt")),
        {{QStringLiteral("@DATE"), choice.ReportDate}, {QStringLiteral("@SECTIONID"), choice.SectionID}});
}

void frmView::loadDailyCensus() {
    const bool inPatients = ReportType() == 1;
    setWindowTitle(inPatients ? QStringLiteral("Daily Medicare Census (In-Patient)")
                              : QStringLiteral("Daily Medicare Census (Out-Patient)"));
    fillByName(openTemplate(inPatients ? QStringLiteral("DailyMedicareCensus.rpt")
                                       : QStringLiteral("DailyMedicareCensusOP.rpt")),
               {{QStringLiteral("@STARTDATE"), StartDate()}, {QStringLiteral("@ENDDATE"), EndDate()}});
    CRViewer1->setShowGroupTree(false);
}

void frmView::loadPaymentSummaries() {
    static const struct {
        const char* caption;
        const char* file;
    } summaries[] = {{"Summary Report", "PaymentSummaryReport.rpt"},
                     {"Payment Summary for Doctors", "PaymentSummaryReportForDoctors.rpt"},
                     {"Payment Summary for Doctors", "PaymentSummaryReportForDoctorsAll.rpt"}};
    const int type = ReportType();
    if (type < 1 || type > 3) return;  // the frame then says the code has no report
    setWindowTitle(QString::fromLatin1(summaries[type - 1].caption));
    // These print the hospital from their own parameters.
    const auto& s = shared::app().settings;
    fillByName(openTemplate(QString::fromLatin1(summaries[type - 1].file)),
               {{QStringLiteral("HOSPITALNAME"), s.HospitalName},
                {QStringLiteral("HOSPITALADDRESS"), s.HospitalAddress},
                {QStringLiteral("@STARTDATE"), StartDate()},
                {QStringLiteral("@ENDDATE"), EndDate()}});
}

}  // namespace reportviewer
