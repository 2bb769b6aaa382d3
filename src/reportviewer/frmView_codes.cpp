// Further report codes of the first report window: Part V (37), the treatment ledgers (39),
// Claim Form 3 (64) and codes 69 to 78.
#include <QDate>
#include <QRegularExpression>
#include <stdexcept>

#include "SharedLookups.h"
#include "frmView.h"
#include "platform/report/Report.h"
#include "shared/AdmissionLookups.h"
#include "shared/AppContext.h"
#include "shared/Format.h"

namespace reportviewer {

namespace {

// The number a text begins with ("12abc" is 12); 0 when it begins with none.
double leadingNumber(const QString& text) {
    // Accepts leading blanks, a sign, and digits with or without a decimal point: "12.5x" gives
    // 12.5 and ".5" gives 0.5. A comma ends the number, so "1,250" gives 1. Being static, the
    // pattern is built once.
    static const QRegularExpression number(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)"));
    const auto m = number.match(text);
    // The match includes the leading blanks, hence the trim before conversion.
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0.0;
}

// An amount as the requester wrote it ("1,250.50"); failing that, the number it begins with.
double amount(const QString& text) {
    bool ok = false;
    // parseAmount has to come first: leadingNumber alone would read "1,250.50" as 1.
    const double value = shared::parseAmount(text, &ok);
    return ok ? value : leadingNumber(text);
}

}  // namespace

// MedicType() carries the layout number here. The title is set before the layout is checked, but
// no template is opened until the check has passed.
void frmView::loadPartV() {
    setWindowTitle(QStringLiteral("Part V"));
    // The table is static, so the iterator found in it below stays valid until openTemplate has
    // used it.
    static const QHash<QString, QString> templates{
        {QStringLiteral("1"), QStringLiteral("Part5.rpt")},
        {QStringLiteral("2"), QStringLiteral("Part5new.rpt")},
        {QStringLiteral("3"), QStringLiteral("Part5_Blank.rpt")},
        {QStringLiteral("4"), QStringLiteral("Part5newPreprinted.rpt")},
        {QStringLiteral("5"), QStringLiteral("Part4And5.rpt")}};
    // The layout is named exactly: " 1" is no layout.
    const auto file = templates.constFind(MedicType());
    if (file == templates.constEnd())
        throw std::runtime_error(QStringLiteral("Part V has no layout \"%1\"; its layouts are 1 to 5.")
                                     .arg(MedicType())
                                     .toStdString());
    report::Report& main = openTemplate(*file);
    setHeader(main);
    // The two totals go in as numbers, not as the requester's text: "1,250.50" is sent as 1250.5.
    // TotalDeduction() is what fills TOTALCASHMEDS.
    fillByName(main, {{QStringLiteral("OPTIONTYPE"), Title()},
                      {QStringLiteral("@IDNUM"), IdNum()},
                      {QStringLiteral("TOTALPF"), amount(TotalPF())},
                      {QStringLiteral("TOTALCASHMEDS"), amount(TotalDeduction())},
                      {QStringLiteral("CAPACITY"), OffCap()},
                      {QStringLiteral("SIGNATORY"), Signatory()}});
}

void frmView::loadTreatmentLedger() {
    // Sets the window title and strtype together, so it must come before the fill, which sends
    // strtype as @TYPE. For ReportType() 2 that is the radiotherapy title and "2".
    applyTreatmentType();
    report::Report& main = openTemplate(QStringLiteral("MedicHemoReport.rpt"));
    setHeader(main);
    fillByName(main, {{QStringLiteral("@IDNUM"), IdNum()},
                      {QStringLiteral("@TYPE"), strtype},
                      {QStringLiteral("@STARTDATE"), StartDate()},
                      {QStringLiteral("@ENDDATE"), EndDate()}});
}

void frmView::loadClaimForm3() {
    setWindowTitle(QStringLiteral("Claim Form 3"));
    // The back page is the default: it serves ReportType() 2 and every value other than 1, 3 and
    // 4.
    QString file = QStringLiteral("NewClaimForm3_Back.rpt");
    if (ReportType() == 1)
        file = QStringLiteral("NewClaimForm3_Front.rpt");
    else if (ReportType() == 3)
        file = QStringLiteral("NewClaimForm3MCP.rpt");
    else if (ReportType() == 4)
        file = QStringLiteral("NewClaimForm3NonMCP.rpt");
    // The form carries its own heading.
    fillByName(openTemplate(file), {{QStringLiteral("@IDNUM"), IdNum()}});
}

// Each case sets the title and opens its own template. Cases that declare initialized locals need
// their braces, because C++ does not let a jump to a later label pass over an initialization in
// the same scope.
void frmView::LoadReport69To78(int code) {
    switch (code) {
        case 69: {
            setWindowTitle(QStringLiteral("Logbook"));
            // Page and case starts are sent one lower than requested: a page start of "5" goes in
            // as 4. The option is cast to double so that it travels as the same numeric type as
            // those two.
            fillByName(openTemplate(QStringLiteral("MedicDailyReportsLogbook_Laboratory.rpt")),
                       {{QStringLiteral("@STARTDATE"), StartDate()},
                        {QStringLiteral("@ENDDATE"), EndDate()},
                        {QStringLiteral("@REVENUEID"), RevenueID()},
                        {QStringLiteral("PAGESTART"), leadingNumber(PageCount()) - 1},
                        {QStringLiteral("CASESTART"), leadingNumber(StartCount()) - 1},
                        {QStringLiteral("@OPTION"), static_cast<double>(ReportType())}});
            break;
        }
        case 70:
            setWindowTitle(QStringLiteral("List of Untransmitted Claims"));
            // ReportType() 1 takes the plain list, any other value the list by doctor.
            fillByName(
                openTemplate(ReportType() == 1 ? QStringLiteral("NotYetTransmitted.rpt")
                                               : QStringLiteral("NotYetTransmitted_byDoctor.rpt")),
                {{QStringLiteral("@STARTDATE"), StartDate()}, {QStringLiteral("@ENDDATE"), EndDate()}});
            break;
        case 71:
            setWindowTitle(QStringLiteral("Monthly Classification of Medicare Claims"));
            // This template names its period @STRSTARTDATE and @STRENDDATE, unlike the other dated
            // reports in this switch.
            fillByName(
                openTemplate(QStringLiteral("MedicareClaimsClassification.rpt")),
                {{QStringLiteral("@STRSTARTDATE"), StartDate()}, {QStringLiteral("@STRENDDATE"), EndDate()}});
            break;
        case 72: {
            setWindowTitle(QStringLiteral("Form 3 and 4 New Born"));
            report::Report& main = openTemplate(QStringLiteral("Part3And4NewBorn.rpt"));
            setHeader(main);
            // Needs only the patient's name and the claim number, so it fills the newborn template
            // directly instead of going through setReportParameter.
            fillByName(main,
                       {{QStringLiteral("PATIENTNAME"), PatientName()}, {QStringLiteral("IDNUM"), IdNum()}});
            break;
        }
        case 73: {
            ConfinementInfo info;
            const QString site = shared::app().settings.SiteCode;
            if (site == QLatin1String("ZURB") || site == QLatin1String("QEL") || site == QLatin1String("ZQ"))
                info = readConfinementInfo();
            const QString admText = shared::GetAdmissionDate(IdNum());
            // Without an admission date the case-rate test below cannot be made, so the load stops
            // before any template is opened.
            if (admText.trimmed().isEmpty())
                throw std::runtime_error(QStringLiteral("The admission date of claim %1 cannot be found.")
                                             .arg(IdNum())
                                             .toStdString());
            // Text in another form gives an invalid QDate, which Qt orders before every valid
            // date; once a start date is set, the test below therefore refuses it.
            const QDate admitted = QDate::fromString(admText.trimmed(), QStringLiteral("MM/dd/yyyy"));
            const QDateTime acr = shared::app().settings.ACRFormsImplementationDate;
            // Parts III and IV of the case-rate format are for case-rate claims only.
            if (acr.isValid() && admitted < acr.date())
                throw std::runtime_error(
                    QStringLiteral("Claim %1 was admitted on %2, before the case-rate forms "
                                   "(%3); its Parts III and IV print in the earlier format.")
                        .arg(IdNum(), admText, shared::formatDate(acr, QStringLiteral("MM/dd/yyyy")))
                        .toStdString());
            setWindowTitle(QStringLiteral("Form 3 and 4"));
            openTemplate(QStringLiteral("Part3And4ACR.rpt"));
            // The false at the end selects the short fill: the claim number and the three doctor
            // counts. The template must already be open, as setReportParameter throws without one.
            setReportParameter(admText, info.confinement, info.admitted, info.discharged, info.company,
                               false);
            break;
        }
        case 74:
            setWindowTitle(QStringLiteral("Form 3 and 4"));
            // The blank form is opened as it is, with neither header nor parameters.
            openTemplate(QStringLiteral("Part3And4ACR_Blank.rpt"));
            break;
        case 75:
        case 76:
        case 77: {
            setWindowTitle(QStringLiteral("Financial Report on Unclaimed Refunds"));
            // The three codes share one fill and differ in the file alone, except that 77 also
            // needs an account.
            const QString file = code == 75 ? QStringLiteral("Financial_Report_Unclaimed_Refunds.rpt")
                                 : code == 76
                                     ? QStringLiteral("Financial_Report_Unclaimed_Refunds_ByDcrDate.rpt")
                                     : QStringLiteral("Financial_Report_Unclaimed_Refunds_ByAccount.rpt");
            report::Report& main = openSiteTemplate(file);
            setHeader(main);
            Values values{{QStringLiteral("@STARTDATE"), StartDate()},
                          {QStringLiteral("@ENDDATE"), EndDate()},
                          {QStringLiteral("@REPORTTYPE"), FinanceReport()},
                          {QStringLiteral("@FINANCIALFORMAT"), FinancialReportFormat()}};
            // Only the list by account takes @ACCOUNTNUM, which comes from CompanyID().
            if (code == 77) values.emplace_back(QStringLiteral("@ACCOUNTNUM"), CompanyID());
            fillByName(main, values);
            break;
        }
        case 78:
            setWindowTitle(QStringLiteral("Total Medicare Receivables"));
            // Only the title belongs to this code; the template and its fill are left to
            // loadPaymentStatus.
            loadPaymentStatus();
            break;
        // Any other code passes through without a title or a template.
        default:
            break;
    }
}

}  // namespace reportviewer
