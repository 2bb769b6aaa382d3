// The report windows' insurer payment reports: the payments of one OR and date, the payments of
// one claim, and the letters of a denied or returned claim.

#include <QDir>
#include <QFile>

#include "ListPrintNames.h"
#include "frmView.h"
#include "frmView2.h"
#include "frmView3.h"
#include "platform/report/CRViewer.h"
#include "platform/report/Report.h"
#include "shared/AppContext.h"

namespace reportviewer {

namespace {

// A site's own template where the site keeps one, else the hospital's common one.
QString paymentSiteTemplate(const QString& fileName) {
    const QString site = shared::app().settings.SiteCode;
    // The answer is a name relative to the Reports folder, not a full path. For site YEV and
    // PaymentRegister.rpt it is YEV/PaymentRegister.rpt when that file exists under Reports, else
    // plain PaymentRegister.rpt.
    const QString own = site + QLatin1Char('/') + fileName;
    const QDir reports(QDir(shared::app().programFolder).filePath(QStringLiteral("Reports")));
    // With no site code the name would start with a slash, which QDir takes for an absolute path,
    // so an empty code is ruled out before the disk is asked.
    return !site.isEmpty() && QFile::exists(reports.filePath(own)) ? own : fileName;
}

}  // namespace

// ReportType picks the layout: 1 and 4 fill their template and return early without the window's
// heading, 3 is the underpayment schedule, and any other type is the register proper, by date
// range or by OR number.
void frmView::loadPaymentRegister() {
    const auto& s = shared::app().settings;
    setWindowTitle(ReportType() == 3 ? QStringLiteral("Schedule of Underpayment Per OR")
                                     : QStringLiteral("Payment Register"));
    // The member type has to stay the first entry: the register of all member types drops it by
    // position further down.
    Values values{{QStringLiteral("@MEMBERTYPE"), MedicType().trimmed()},
                  {QStringLiteral("TITLE"), Agency()},
                  {QStringLiteral("HOSPITALNAME"), s.HospitalName},
                  {QStringLiteral("HOSPITALADDRESS"), s.HospitalAddress}};
    QString file;
    if (ReportType() == 1 || ReportType() == 4) {
        // The refundables and the register of all member types print the hospital from their parameters.
        file = ReportType() == 1 ? QStringLiteral("RefundablePerOR.rpt")
                                 : QStringLiteral("PaymentRegisterAll.rpt");
        // Replaces the caption set at the top, which knows only type 3 and would call the
        // refundables a payment register.
        setWindowTitle(ReportType() == 1 ? QStringLiteral("Medicare Refundable")
                                         : QStringLiteral("Payment Register"));
        // Type 4 covers all member types, so the @MEMBERTYPE entry at the front goes. Type 1 keeps
        // it.
        if (ReportType() == 4) values.erase(values.begin());
        values.emplace_back(QStringLiteral("@ORNUMBER"), ORNumber());
        fillByName(openTemplate(file), values);
        return;
    }
    // Type 3 is tested before the by-date choice, so the underpayment schedule is asked by OR
    // number even when PaymentRegisterByDate() is set.
    if (ReportType() == 3) {
        file = QStringLiteral("ScheduleOfUnderPaymentPerOR.rpt");
        values.emplace_back(QStringLiteral("@ORNUMBER"), ORNumber());
    } else if (PaymentRegisterByDate()) {
        // Only the two register layouts can come from a site's own folder; the other types use the
        // common template.
        file = paymentSiteTemplate(QStringLiteral("PaymentRegisterByDate.rpt"));
        // The date range takes the place of the OR number: a register gets one or the other, not
        // both.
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

void frmView::loadPHICPaymentSummary() {
    setWindowTitle(QStringLiteral("PHIC Payment Summary"));
    report::Report& main = openTemplate(QStringLiteral("ReportPHICPaymentSummary.rpt"));
    setHeader(main);
    fillByName(main, {{QStringLiteral("@STARTDATE"), StartDate()}, {QStringLiteral("@ENDDATE"), EndDate()}});
}

// Types 5 to 13 are read from the variants table, types up to 4 go to loadPaymentStatus, and a
// type above 13 leaves before a template is opened or the caption changed.
void frmView::loadReceivables() {
    // Each variant fills only the parameters it names: a site template's other parameters are left
    // without a value.
    enum Param : unsigned {
        // One bit for each parameter, so that a variant can name its set in a single number:
        // Start, End and MedType together are 1 + 2 + 8 = 11.
        Start = 1u << 0,
        End = 1u << 1,
        // This bit, MedType and MemberType all stand for the same asked member type; they differ
        // only in the parameter name the template knows it by.
        StrMemberType = 1u << 2,
        MedType = 1u << 3,
        MemberType = 1u << 4,
        // AgencyParam, Title and MemberTitle likewise all carry Agency(), each under another
        // parameter name.
        AgencyParam = 1u << 5,
        Title = 1u << 6,
        MemberTitle = 1u << 7,
        Hospital = 1u << 8,  // the hospital's name and address
        PatientType = 1u << 9,
        DoctorId = 1u << 10,
    };
    struct Variant {
        const char* caption;  // empty: the window's own
        const char* file;
        bool header;
        unsigned params;
    };
    // The position is the key: entry 0 serves type 5 and the ninth entry type 13. An entry put in
    // the middle would shift every type after it, and one added at the end needs the limit of 13
    // below raised too.
    static const Variant variants[] = {
        {"Aging Report", "AgingReportByRange.rpt", true, Start | End | StrMemberType},
        {"Denied Claims", "PaymentDenied.rpt", true, Start | End | AgencyParam | MedType | Hospital},
        {"Refunded Claims", "PaymentRefund.rpt", true, Start | End | AgencyParam | MedType},
        // The denied claims of every member type: the denied dialog asks for it when "View All
        // Member Type" is ticked, so it is captioned as the denied claims it lists.
        {"Denied Claims", "PaymentDeniedAll.rpt", true, Start | End | AgencyParam | MedType | Hospital},
        {"", "ReceivableTotal.rpt", false, Start | End | MemberType | Title},
        {"General Ledger", "General_Ledger.rpt", false, Start | End | MemberType | Title},
        {"", "DoctorsReceivable.rpt", true, Start | End | MemberType | PatientType | DoctorId},
        {"", "PaymentSummary.rpt", false, Start | End | MemberType | MemberTitle},
        {"Monthly Summary Report Dodaruzude", "MedicareReportMonthlySummary.rpt", true,
         Start | End | MemberType | Title},
    };
    const int type = ReportType();
    if (type > 13) return;  // the frame then says the report is missing
    if (type <= 4) {
        static const char* const statusCaptions[] = {"Underpaid Report", "Overpaid Report",
                                                     "Fullypaid Report", "UnPaid Report"};
        // The test keeps the index in range: type 1 reads caption 0 and type 4 caption 3, while
        // zero or a negative type keeps the window's present caption and still loads the list.
        if (type >= 1) setWindowTitle(QString::fromLatin1(statusCaptions[type - 1]));
        loadPaymentStatus();
        return;
    }
    // Type 8, for example, takes variants[3], the denied claims of all member types. The two tests
    // above keep the index within 0 to 8.
    const Variant& v = variants[type - 5];
    if (*v.caption) setWindowTitle(QString::fromLatin1(v.caption));
    QString file = QString::fromLatin1(v.file);
    // The per-doctor layout replaces only the file; caption, heading and parameters remain those
    // of the type 11 entry.
    if (type == 11 && Category() == QLatin1String("1"))
        file = QStringLiteral("DoctorsReceivable_PerDoctor.rpt");
    report::Report& main = openTemplate(file);
    // Types 9, 10 and 12 have the flag off, so their templates get no heading from the window.
    if (v.header) setHeader(main);
    const auto& s = shared::app().settings;
    // Every member type's claims under "View All Member Type" (an empty member type).
    const QString memberType = askedMemberType();
    // Ties each bit to the parameter name and value it stands for. A bit may have several rows, as
    // Hospital has for the name and the address, and the rows' order is the order in which the
    // values are handed over.
    const std::pair<Param, std::pair<const char*, QString>> all[] = {
        {Start, {"@STARTDATE", StartDate()}},
        {End, {"@ENDDATE", EndDate()}},
        {StrMemberType, {"@STRMEMBERTYPE", memberType}},
        {MedType, {"@MEDTYPE", memberType}},
        {MemberType, {"@MEMBERTYPE", memberType}},
        {AgencyParam, {"AGENCY", Agency()}},
        {Title, {"TITLE", Agency()}},
        {MemberTitle, {"MEMBERTITLE", Agency()}},
        {Hospital, {"HOSPITALNAME", s.HospitalName}},
        {Hospital, {"HOSPITALADDRESS", s.HospitalAddress}},
        {PatientType, {"@PATIENTTYPE", PatientName()}},
        {DoctorId, {"@DOCTORID", CompanyID()}},
    };
    Values values;
    // Keeps the rows whose bit the variant has set. Type 6 ends with six values: both dates,
    // @MEDTYPE, AGENCY and the hospital's name and address; type 12 ends with four.
    for (const auto& [param, nameValue] : all)
        if (v.params & param) values.emplace_back(QLatin1String(nameValue.first), nameValue.second);
    fillByName(main, values);
    if (type == 11) CRViewer1->setShowGroupTree(false);
}

// loadReceivables comes here for types up to 4, after setting the caption where the type has one.
// The type goes on to the template as text in REPORTTYPE, since the file is the same for each
// list.
void frmView::loadPaymentStatus() {
    const auto& session = shared::app().userSession();
    report::Report& main = openTemplate(QStringLiteral("Under.rpt"));
    setHeader(main);
    // One template prints every list: a print is named after the list it holds.
    main.setPrintName(WhatReport() == 78 ? QStringLiteral("Total Medicare Receivables")
                                         : paymentStatusListName(ReportType()));
    fillByName(main, {{QStringLiteral("STARTDATE"), StartDate()},
                      {QStringLiteral("ENDDATE"), EndDate()},
                      {QStringLiteral("PREPAREDBY"), session.EmployeeName().trimmed()},
                      {QStringLiteral("AGENCY"), Agency()},
                      {QStringLiteral("STRUSERID"), session.EmployeeCode()},
                      {QStringLiteral("REPORTTYPE"), QString::number(ReportType())}});
}

// Types 1, 3 and 4 print the daily layout and types 2, 5 and 6 the summary. Any other type returns
// before the caption is touched. Neither layout takes a heading from the window.
void frmView::loadDailyDeductions() {
    const int type = ReportType();
    const bool daily = type == 1 || type == 3 || type == 4;
    if (!daily && type != 2 && type != 5 && type != 6) return;  // the frame then says the report is missing
    setWindowTitle(QStringLiteral("Medicare Deductions-Claims Report"));
    Values values{{QStringLiteral("USERID"), UserID()},
                  {QStringLiteral("STARTDATE"), StartDate()},
                  {QStringLiteral("ENDDATE"), EndDate()}};
    // The daily layout gets the user and both dates twice, once under the plain names and once
    // under the names with @; the summary gets the plain ones only.
    if (daily) {
        values.emplace_back(QStringLiteral("@STRUSERID"), UserID());
        values.emplace_back(QStringLiteral("@STRSTARTDATE"), StartDate());
        values.emplace_back(QStringLiteral("@STRENDDATE"), EndDate());
    }
    fillByName(openTemplate(daily ? QStringLiteral("DailyMedicare.rpt")
                                  : QStringLiteral("Summary_DailyMedicare.rpt")),
               values);
}

// The OR's total is not worked out here: it goes to the template as the window holds it, so it
// must be set before this load.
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

// The account is asked by hospital number from a start date on; no end date is handed over.
void frmView3::loadPatientAccount() {
    setWindowTitle(QStringLiteral("PATIENT ACCOUNT"));
    report::Report& main = openTemplate(QStringLiteral("PatientAccount.rpt"));
    setHeader(main);
    fillByName(main, {{QStringLiteral("@STARTDATE"), StartDate()}, {QStringLiteral("@HOSPNUM"), HospNum()}});
}

// The OR's number and its date go together as the key of the payments printed.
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

// The window's IdNum() is what the template takes as ADMNUMBER; nothing else is handed over.
void frmView::loadReasonUnderpayment() {
    setWindowTitle(QStringLiteral("Report Document"));
    // The letter keeps the header texts its template carries.
    fillByName(openTemplate(QStringLiteral("ReportReasonUnderpayment.rpt")),
               {{QStringLiteral("ADMNUMBER"), IdNum()}});
}

// Only type 1 gives the letter of a returned claim; every other type falls to the denial letter.
// Both take the same two values.
void frmView2::loadClaimLetter() {
    setWindowTitle(QStringLiteral("Letter"));
    report::Report& main = openTemplate(ReportType() == 1 ? QStringLiteral("RTHLetter.rpt")
                                                          : QStringLiteral("DeniedLetter.rpt"));
    setHeader(main);
    fillByName(main, {{QStringLiteral("@STRIDNO"), IdNum()},
                      {QStringLiteral("USER"), shared::app().userSession().EmployeeName()}});
}

// Prints what pettyCash_ holds at this moment, without reading or checking anything, so the
// voucher's fields must be filled in before the load.
void frmView2::loadPettyCash() {
    setWindowTitle(QStringLiteral("Petty Cash Voucher"));
    // The voucher is the hospital's own form: it takes no heading from the window.
    report::Report& main = openTemplate(QStringLiteral("PettyCash.rpt"));
    fillByName(main, {{QStringLiteral("PATIENT"), pettyCash_.patient},
                      {QStringLiteral("PAYFOR"), pettyCash_.payFor},
                      {QStringLiteral("DATENOW"), pettyCash_.dateNow},
                      {QStringLiteral("AMOUNT"), pettyCash_.amount},
                      {QStringLiteral("ENTRY"), pettyCash_.entry},
                      {QStringLiteral("OR_DATE"), pettyCash_.orAndDate},
                      {QStringLiteral("DATEPRINT"), pettyCash_.datePrint}});
}

}  // namespace reportviewer
