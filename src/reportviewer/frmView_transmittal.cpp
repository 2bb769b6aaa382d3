// The transmittal letters of the first report window.
#include <QDate>
#include <stdexcept>

#include "frmView.h"
#include "frmView2.h"
#include "platform/report/Report.h"
#include "shared/AppContext.h"

namespace reportviewer {

// The date is checked before a template is opened, then the layout is chosen, and last the values
// are gathered. Ten go to every site and the rest depend on the site code or a setting.
void frmView::loadTransmittalLetter() {
    setWindowTitle(QStringLiteral("TRANSMITTAL REPORT"));
    // The letter is dated: without a date it is not printed at all.
    const QDate signedOn = QDate::fromString(DateSigned().trimmed(), QStringLiteral("MM/dd/yyyy"));
    // Only month/day/year text passes: 2024-03-05 is refused for its form and 02/30/2024 because
    // there is no such day. A missing date and a wrong one get different messages.
    if (!signedOn.isValid())
        throw std::runtime_error(
            (DateSigned().trimmed().isEmpty()
                 ? QStringLiteral("The transmittal letter has no date.")
                 : QStringLiteral("The date \"%1\" of the transmittal letter is not a date.")
                       .arg(DateSigned()))
                .toStdString());
    const QString site = shared::app().settings.SiteCode;
    QString file = QStringLiteral("Transmittal3.rpt");
    // Long paper wins over the refiled layout: a direct letter of site YUB prints on long paper
    // even when it is refiled.
    if (Direct())
        file = QStringLiteral("Transmittal3LongPaper.rpt");
    else if (site == QLatin1String("YUB") && Refiled())
        file = QStringLiteral("Transmittal3Refiled.rpt");
    report::Report& main = openTemplate(file);
    setHeader(main);
    // The report gets the parsed date, while DATESIGNED below gets the text as it was entered.
    main.setReportDate(signedOn);
    Values values{{QStringLiteral("ADDRESS1"), Address1()},
                  {QStringLiteral("ADDRESS2"), Address2()},
                  {QStringLiteral("TITLE"), Title()},
                  {QStringLiteral("SIGNATORY"), Signatory()},
                  {QStringLiteral("USERID"), UserID()},
                  {QStringLiteral("@STRUSERID"), UserID()},
                  {QStringLiteral("OFFICIALCAPACITY"), OffCap()},
                  {QStringLiteral("DATESIGNED"), DateSigned()},
                  {QStringLiteral("OPTCAPTION"), CaptionName()},
                  {QStringLiteral("PATIENTCOUNT"), StartCount()}};
    // This site's letter spells out the case type instead of taking MEDICTYPE. With patient type 1
    // and case type Surgery it reads FEE FOR SERVICE SURGERY; with any other patient type, CASE
    // RATE SURGERY.
    if (site == QLatin1String("ZURB")) {
        values.emplace_back(QStringLiteral("CASETYPENAME"),
                            (PatientType() == QLatin1String("1") ? QStringLiteral("FEE FOR SERVICE")
                                                                 : QStringLiteral("CASE RATE")) +
                                QLatin1Char(' ') + CaseTypeName().toUpper());
        values.emplace_back(QStringLiteral("ISHEMO"), isHemo());
        values.emplace_back(QStringLiteral("ISVOLUNTARY"), isVoluntary());
    } else {
        values.emplace_back(QStringLiteral("MEDICTYPE"), MedicType());
    }
    if (site == QLatin1String("QEL") || site == QLatin1String("ZEK") || site == QLatin1String("YEV"))
        values.emplace_back(QStringLiteral("PATIENTTYPE"), PatientType());
    // Site YEV thus gets three values beyond the common ten: MEDICTYPE, PATIENTTYPE and this one.
    if (site == QLatin1String("YEV")) values.emplace_back(QStringLiteral("TRACKINGNUMBER"), TrackingNumber());
    // A setting decides here, not the site code, so the refiled layout above can be chosen without
    // this value being handed over.
    if (shared::app().settings.isAllowTransmittalRefiled)
        values.emplace_back(QStringLiteral("REFILED"), Refiled());
    if (site == QLatin1String("VOQT"))
        values.emplace_back(QStringLiteral("USERNAME"), shared::app().userSession().EmployeeName());
    // VOQT is in this test and the one before, so it gets both the user's name and the transmittal
    // number.
    if (site == QLatin1String("VOQT") || site == QLatin1String("KELV") || site == QLatin1String("YARC") ||
        site == QLatin1String("HOBEX"))
        values.emplace_back(QStringLiteral("TRANSMITTALNUM"), TransmittalNum());
    fillByName(main, values);
}

// Each code sets its caption and file and adjusts the values, which start as the date range: a
// case may add to them, replace them or clear them. The steps after the switch are common to all
// codes.
void frmView::loadTransmittalList(int code) {
    // The two dates are kept as ready pairs because some cases rebuild the list from them and the
    // licensing subreport needs them again.
    const std::pair<QString, QVariant> start{QStringLiteral("@STARTDATE"), StartDate()};
    const std::pair<QString, QVariant> end{QStringLiteral("@ENDDATE"), EndDate()};
    QString caption;
    QString file;
    Values values{start, end};
    switch (code) {
        case 32:
            caption = QStringLiteral("PHIC Licensing Report");
            file = QStringLiteral("PHICLicensingReport.rpt");
            values.emplace_back(QStringLiteral("PREPAREDBY"), shared::app().userSession().EmployeeName());
            break;
        case 36:
            caption = QStringLiteral("DODARUZUDE QUALITY OBJECTIVE REPORT");
            file = QStringLiteral("rptQualityObjective.rpt");
            break;
        case 41:
            caption = QStringLiteral("STATUS OF CLAIMS");
            file = QStringLiteral("rptClaimStatus.rpt");
            break;
        case 42:
            caption = QStringLiteral("FILED MEDICARE CLAIMS");
            file = QStringLiteral("Form1Rep.rpt");
            // The whole list is replaced, so the end date is dropped and the type is handed over
            // with the start date alone.
            values = {start, {QStringLiteral("@TYPE"), strtype}};
            break;
        case 47:
            caption = Title();
            file = QStringLiteral("UntaggedClaims.rpt");
            break;
        case 49:
            // Both lists print under the one caption the clerks know them by.
            caption = QStringLiteral("UNPRINTED CLAIMS");
            file = ReportType() == 1 ? QStringLiteral("UntransmittedClaims.rpt")
                                     : QStringLiteral("UnPrintedClaims.rpt");
            // Title() serves here as the @TYPE parameter, not as a heading.
            values.emplace_back(QStringLiteral("@TYPE"), Title());
            break;
        case 50:
            caption = QStringLiteral("MONTHLY TRANSMITTAL REPORT");
            file = ReportType() == 1   ? QStringLiteral("MonthlyTransmittalRepDetails.rpt")
                   : ReportType() == 2 ? QStringLiteral("MonthlyTransmittalRepSummary.rpt")
                                       : QStringLiteral("MonthlyTransmittalListSummary.rpt");
            // Type 3, the list summary, keeps both dates; the details (1) and the summary (2) are
            // asked by the start date alone.
            if (ReportType() != 3) values = {start};
            break;
        case 51:
            caption = QStringLiteral("TRANSMITTAL QUALITY OBJECTIVE REPORT");
            file = QStringLiteral("rptTransmittalQO.rpt");
            // This report takes no parameters, so the date range put in at the start has to go.
            values.clear();
            break;
        case 59:
            caption = QStringLiteral("PHIC LAPSING SCHEDULER");
            file = QStringLiteral("PHICLapsingScheduler.rpt");
            break;
        case 62:
            caption = QStringLiteral("Nearly Elapsed Claims");
            file = QStringLiteral("NearlyElapsedClaims.rpt");
            values.clear();
            break;
        // Any code without a case of its own lands here and prints the detailed lapsing list with
        // both dates.
        default:
            caption = QStringLiteral("PHIC LAPSING SCHEDULER DETAILED");
            file = QStringLiteral("PHICLapsingDetailed.rpt");
            break;
    }
    setWindowTitle(caption);
    report::Report& main = openTemplate(file);
    setHeader(main);
    fillByName(main, values);
    // The subreport has parameters of its own and does not get them from the main report's
    // filling. It takes the dates only, without PREPAREDBY.
    if (code == 32) fillByName(openSubreport(QStringLiteral("LicensingServices.rpt")), {start, end});
}

// Unlike the other transmittal letter this one checks no date and hands none over, and its layout
// and values are the same for every site.
void frmView2::loadTBDotsLetter() {
    setWindowTitle(QStringLiteral("TRANSMITTAL REPORT"));
    report::Report& main = openTemplate(QStringLiteral("TransmittalTBDots.rpt"));
    setHeader(main);
    fillByName(main, {{QStringLiteral("TITLE"), Title()},
                      {QStringLiteral("SIGNATORY"), Signatory()},
                      {QStringLiteral("OFFICIALCAPACITY"), OffCap()},
                      {QStringLiteral("@STRUSERID"), UserID()}});
}

}  // namespace reportviewer
