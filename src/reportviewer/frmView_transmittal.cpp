// The transmittal letters of the first report window.
#include <QDate>

#include "frmView.h"
#include "frmView2.h"
#include "platform/report/Report.h"
#include "shared/AppContext.h"

namespace reportviewer {

void frmView::loadTransmittalLetter() {
    setWindowTitle(QStringLiteral("TRANSMITTAL REPORT"));
    const QString site = shared::app().settings.SiteCode;
    QString file = QStringLiteral("Transmittal3.rpt");
    if (Direct())
        file = QStringLiteral("Transmittal3LongPaper.rpt");
    else if (site == QLatin1String("YUB") && Refiled())
        file = QStringLiteral("Transmittal3Refiled.rpt");
    report::Report& main = openTemplate(file);
    setHeader(main);
    main.setReportDate(QDate::fromString(DateSigned(), QStringLiteral("MM/dd/yyyy")));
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
    if (site == QLatin1String("YEV")) values.emplace_back(QStringLiteral("TRACKINGNUMBER"), TrackingNumber());
    if (shared::app().settings.isAllowTransmittalRefiled)
        values.emplace_back(QStringLiteral("REFILED"), Refiled());
    if (site == QLatin1String("VOQT"))
        values.emplace_back(QStringLiteral("USERNAME"), shared::app().userSession().EmployeeName());
    if (site == QLatin1String("VOQT") || site == QLatin1String("KELV") || site == QLatin1String("YARC") ||
        site == QLatin1String("HOBEX"))
        values.emplace_back(QStringLiteral("TRANSMITTALNUM"), TransmittalNum());
    fillByName(main, values);
}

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
