// The first report window's logbooks and daily lists: the insurer logbook in two parts (codes 6
// and 25) and its summary (26), the laboratory, X-ray and operating-room logbooks (7), the daily
// deductions (12), the payment summary (13), the patients with claims (16, 19), the admission and
// emergency-room logbooks (34), the month's summary of activities (35) and the day's discharges
// (43).

#include "clsSummary.h"
#include "frmView.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "procedures_logbooks.h"
#include "shared/AppContext.h"
#include "shared/LeadingNumber.h"

namespace reportviewer {

// Opens the logbook and daily-list templates and fills them with the request's period, counts and
// names, with ReportType() choosing between the variants of a logbook. For certain sites,
// prepareLogbook first runs a stored procedure for the period and the signed-in employee; the
// template is opened after it and filled with that same employee code, so the order and the code
// must stay matched. Some loaders also set logOnDatabase_ to the database their report belongs to.
// This first loader is the plain case: it sends the month and the employee, and prepares nothing.
void frmView::loadInsurerLogbook() {
    const bool firstPart = ReportType() == 1;
    setWindowTitle(firstPart ? QStringLiteral("LogBook (First Part)")
                             : QStringLiteral("LogBook (Second Part)"));
    report::Report& main =
        openTemplate(firstPart ? QStringLiteral("LogBook.rpt") : QStringLiteral("LogBook2.rpt"));
    setHeader(main);
    fillByName(main,
               {{QStringLiteral("@USERID"), shared::employeeCode()}, {QStringLiteral("MONTH"), Month()}});
}

void frmView::loadInsurerLogbookOfPeriod() {
    // Only ReportType() 1 means the first part; every other value opens the second.
    const bool firstPart = ReportType() == 1;
    setWindowTitle(firstPart ? QStringLiteral("LogBook (First Part)")
                             : QStringLiteral("LogBook (Second Part)"));
    // The second part is never prepared here, whatever the site. Where preparation applies, it has
    // to finish before the template is opened.
    if (firstPart && logbookPreparedAt(shared::siteCode(), LogbookKind::FirstPart)) prepareLogbook();
    report::Report& main =
        openTemplate(firstPart ? QStringLiteral("LogBook.rpt") : QStringLiteral("LogBook2.rpt"));
    // Three sites name the period without the "@".
    const bool plainDates = shared::atSite({"YUB", "QEL", "ZURB"});
    // The count is sent as requested, without the one taken off that the daily admission logbook
    // applies. Exactly one pair of date names is sent, according to the site.
    fillByName(main, {{QStringLiteral("@USERID"), shared::employeeCode()},
                      {QStringLiteral("STARTCOUNT"), shared::leadingNumber(StartCount())},
                      {plainDates ? QStringLiteral("STARTDATE") : QStringLiteral("@STARTDATE"), StartDate()},
                      {plainDates ? QStringLiteral("ENDDATE") : QStringLiteral("@ENDDATE"), EndDate()}});
}

void frmView::loadSummaryLogbook() {
    setWindowTitle(QStringLiteral("Summary LogBook"));
    // The answer is kept because it decides twice: whether to run the preparation now, and whether
    // the template later gets the employee, the signatory and CURRENTDISCH.
    const bool prepared = logbookPreparedAt(shared::siteCode(), LogbookKind::Summary);
    if (prepared) prepareLogbook();
    report::Report& main = openTemplate(QStringLiteral("Summary_LogBook.rpt"));
    Values values{{QStringLiteral("STARTCOUNT"), shared::leadingNumber(StartCount())},
                  {QStringLiteral("@STARTDATE"), StartDate()},
                  {QStringLiteral("@ENDDATE"), EndDate()},
                  {QStringLiteral("PREVIOUSMONTH"), PreviousMonth()}};
    if (prepared) {
        values.emplace_back(QStringLiteral("@USERID"), shared::employeeCode());
        values.emplace_back(QStringLiteral("SIGNATORY"), Signatory());
        // CURRENTDISCH is a fixed zero, sent only where the logbook was prepared.
        values.emplace_back(QStringLiteral("CURRENTDISCH"), 0);
    }
    fillByName(main, values);
}

void frmView::prepareLogbook() {
    // Called for its effect in the database; whatever it returns is dropped. The rows are prepared
    // under the signed-in employee's code, which is why the callers pass shared::employeeCode()
    // and not UserID() to the template.
    shared::conn().call(QStringLiteral("Medicare..MedicRep_LogBook"),
                        {StartDate(), EndDate(), shared::employeeCode()});
}

void frmView::loadSectionLogbook() {
    static const char* const captions[] = {"Laboratory Logbook", "X-Ray Logbook", "Operating Room Logbook"};
    static const char* const files[] = {"LabLogBook.rpt", "XrayLogBook.rpt", "ORLogBook.rpt"};
    // Maps 1 to the laboratory, 2 to X-ray and everything else to the operating room, so the index
    // stays within 0 to 2. Both arrays above must keep the same order, since one index serves
    // caption and file.
    const int kind = ReportType() == 1 ? 0 : ReportType() == 2 ? 1 : 2;
    setWindowTitle(QString::fromLatin1(captions[kind]));
    report::Report& main = openTemplate(QString::fromLatin1(files[kind]));
    setHeader(main);
    // The signed-in clerk's rows, whoever the request names.
    fillByName(main, {{QStringLiteral("USERID"), shared::employeeCode()},
                      {QStringLiteral("STARTCOUNT"), shared::leadingNumber(StartCount())},
                      {QStringLiteral("ENTER MONTH & YEAR"), Month()},
                      {QStringLiteral("STARTDATE"), StartDate()},
                      {QStringLiteral("ENDDATE"), EndDate()}});
}

void frmView::loadDailyDeductionsActual() {
    setWindowTitle(QStringLiteral("Daily Medicare Deductions"));
    report::Report& main = openTemplate(QStringLiteral("DailyMedicareActual.rpt"));
    setHeader(main);
    // USERID is the user named in the request here, whereas the section logbooks send the
    // signed-in employee.
    fillByName(main, {{QStringLiteral("USERID"), UserID()},
                      {QStringLiteral("STARTDATE"), StartDate()},
                      {QStringLiteral("ENDDATE"), EndDate()}});
}

void frmView::loadPaymentSummary() {
    setWindowTitle(QStringLiteral("Payment Summary"));
    report::Report& main = openTemplate(QStringLiteral("PaymentSummary.rpt"));
    setHeader(main);
    // MedicType() is the member type in this report, although Part V reads the same field as its
    // layout number. Agency() supplies the heading that goes with it.
    fillByName(main, {{QStringLiteral("@STARTDATE"), StartDate()},
                      {QStringLiteral("@ENDDATE"), EndDate()},
                      {QStringLiteral("@MEMBERTYPE"), MedicType()},
                      {QStringLiteral("MEMBERTITLE"), Agency()}});
}

void frmView::loadPatientsWithClaims() {
    setWindowTitle(QStringLiteral("Patient with Medicare Claims (Daily Discharges)"));
    // Code 16 opens the plain list; any other code that arrives here gets the formatted one. Both
    // take the same two dates.
    report::Report& main =
        openTemplate(WhatReport() == 16 ? QStringLiteral("ReportPHICPatientsWithClaims.rpt")
                                        : QStringLiteral("ReportPHICPatientsWithClaims_Formated.rpt"));
    setHeader(main);
    fillByName(main, {{QStringLiteral("@STARTDATE"), StartDate()}, {QStringLiteral("@ENDDATE"), EndDate()}});
}

void frmView::loadAdmissionLogbook() {
    logOnDatabase_ = QStringLiteral("REPORTS");
    const int type = ReportType();
    // Leaves before a title is set or a template opened, and also keeps the array index below
    // within bounds.
    if (type < 1 || type > 3) return;  // the frame then says the code has no report
    setWindowTitle(type == 2 ? QStringLiteral("Emergency Room Logbook")
                             : QStringLiteral("Admission Logbook"));
    static const char* const files[] = {"PHICLogbook_Admission.rpt", "PHICLogbook_EmergencyRoom.rpt",
                                        "DailyAdmissionLogbook.rpt"};
    // Types count from 1 and the array from 0: type 2 opens entry 1, the emergency-room logbook.
    // Types 1 and 3 share a caption but not a file.
    report::Report& main = openTemplate(QString::fromLatin1(files[type - 1]));
    setHeader(main);
    Values values{{QStringLiteral("@STARTDATE"), StartDate()}, {QStringLiteral("@ENDDATE"), EndDate()}};
    // Only the daily logbook reads from MEDICARE and takes starting numbers, each sent one lower
    // than requested: a case start of "101" goes in as 100.
    if (type == 3) {
        logOnDatabase_ = QStringLiteral("MEDICARE");
        values.emplace_back(QStringLiteral("PAGESTART"), shared::leadingNumber(PageCount()) - 1);
        values.emplace_back(QStringLiteral("CASESTART"), shared::leadingNumber(StartCount()) - 1);
    }
    fillByName(main, values);
}

void frmView::loadMonthlyActivities() {
    setWindowTitle(QStringLiteral("Summary of Activities for the Month"));
    report::Report& main = openTemplate(QStringLiteral("SummaryOfActivitiesForTheMonth.rpt"));
    setHeader(main);
    // The figures are taken ready-made from the request's summary object; nothing is calculated
    // here, so they must be set before the report is loaded.
    const clsSummary& s = Summary();
    fillByName(main, {{QStringLiteral("MONTH"), s.Month()},
                      {QStringLiteral("PREVMONTH"), s.PrevMonth()},
                      {QStringLiteral("ADMITTED"), s.Admitted()},
                      {QStringLiteral("NHIP"), s.NHIP()},
                      {QStringLiteral("DISCHARGED"), s.Discharged()},
                      {QStringLiteral("REMAINING"), s.Remaining()},
                      {QStringLiteral("DIRECTOR"), s.Director()},
                      {QStringLiteral("TOTALDISCHARGES"), s.TotalDischarges()}});
}

void frmView::loadDailyDischarges() {
    logOnDatabase_ = QStringLiteral("Patient_Data");
    setWindowTitle(QStringLiteral("DAILY DISCHARGES"));
    report::Report& main = openTemplate(QStringLiteral("DailyDischargeList.rpt"));
    setHeader(main);
    // The list covers a single day: StartDate() is the report date, and EndDate() plays no part.
    fillByName(main, {{QStringLiteral("REPORTDATE"), StartDate()}});
}

}  // namespace reportviewer
