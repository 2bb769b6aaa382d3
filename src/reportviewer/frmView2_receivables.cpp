// The receivable, payment and package reports of the second report window. Each fills its
// template's parameters by name; the templates read the claims themselves.

#include "ListPrintNames.h"
#include "frmView2.h"
#include "platform/report/Report.h"
#include "shared/AppContext.h"

namespace reportviewer {

namespace {

// The signed-in user's name as the receivable reports print it under "Prepared by".
QString view2PreparedBy() { return shared::app().userSession().EmployeeName().trimmed(); }

}  // namespace

// Each case picks a caption, a template and the values, and leaves the opening, heading and
// filling to show. The parameter names vary from template to template: the start date goes out as
// @STARTDATE, @STRSTARTDATE, STARTDATE or @STARTMONTH. When adding or copying a case, take the
// names from its own template, since the values are matched by name.
void frmView2::loadReceivables(int code) {
    const QString start = StartDate();
    const QString end = EndDate();
    // Opens the template with the hospital's heading and fills it.
    const auto show = [this](const QString& file, const Values& values) {
        // The heading and the values both go to the report opened here, so this call has to come
        // first.
        report::Report& report = openTemplate(file);
        setHeader(report);
        fillByName(report, values);
    };
    // The package and withholding-tax breakdowns share their names; every member type is read
    // under "View All Member Type" (no member type).
    const Values breakdown{{QStringLiteral("@STRMEMBERTYPE"), askedMemberType()},
                           {QStringLiteral("@STRSTARTDATE"), start},
                           {QStringLiteral("@STRENDDATE"), end}};
    // The breakdown values are prepared for every code, though only 22 to 25 use them. Codes 22,
    // 23 and 24 pass them unchanged.
    switch (code) {
        // Codes 5, 10 and 11 take their caption from the request's Title(), so the caller has to
        // set it beforehand.
        case 5:
            setWindowTitle(Title());
            show(QStringLiteral("UnreceivedClaims.rpt"),
                 {{QStringLiteral("@STARTDATE"), start}, {QStringLiteral("@ENDDATE"), end}});
            break;
        case 6:
        case 7:
        // The braces are needed because the case declares a variable with an initial value, and
        // C++ does not let the switch jump past one to a later label. The period is passed twice,
        // with and without the @STR prefix.
        case 9: {
            // The payment-status reports keep the design caption.
            Values values{{QStringLiteral("STARTDATE"), start},
                          {QStringLiteral("ENDDATE"), end},
                          {QStringLiteral("PREPAREDBY"), view2PreparedBy()},
                          {code == 6 ? QStringLiteral("@AGENCY") : QStringLiteral("AGENCY"), Agency()},
                          {QStringLiteral("STRUSERID"), shared::employeeCode()},
                          {QStringLiteral("@STRSTARTDATE"), start},
                          {QStringLiteral("@STRENDDATE"), end},
                          {QStringLiteral("@STRMEDTYPE"), askedMemberType()}};
            // Only UnpaidReport.rpt gets the report type, as text. Code 7 with report type 2
            // therefore passes nine values, the last being REPORTTYPE "2", while code 9 passes
            // eight.
            if (code != 9) values.emplace_back(QStringLiteral("REPORTTYPE"), QString::number(ReportType()));
            // This must run before the print name is set, because Report then stands for the
            // template just opened.
            show(code == 9 ? QStringLiteral("ClaimsInProgress.rpt") : QStringLiteral("UnpaidReport.rpt"),
                 values);
            // One template prints every payment-status list: a print is named after the list it
            // holds.
            if (code != 9) Report->setPrintName(paymentStatusListName(ReportType()));
            break;
        }
        case 8: {
            // Every type's template exactly when every type is asked for, by the one reading of it.
            const QString type = askedMemberType();
            // Both templates get the same four values. When no type is asked for,
            // UnderPaidReportAll.rpt still receives @STRMEDTYPE, as an empty text.
            show(type.isEmpty() ? QStringLiteral("UnderPaidReportAll.rpt")
                                : QStringLiteral("UnderPaidReport.rpt"),
                 {{QStringLiteral("AGENCY"), Agency()},
                  {QStringLiteral("@STRSTARTDATE"), start},
                  {QStringLiteral("@STRENDDATE"), end},
                  {QStringLiteral("@STRMEDTYPE"), type}});
            break;
        }
        case 10:
            setWindowTitle(Title());
            show(QStringLiteral("PaymentAging.rpt"), {{QStringLiteral("@STRSTARTDATE"), start},
                                                      {QStringLiteral("@STRENDDATE"), end},
                                                      {QStringLiteral("PREPAREDBY"), view2PreparedBy()}});
            break;
        case 11:
            setWindowTitle(Title());
            // Type 1 lists the unpaid and type 2 the underpaid claims by DcrDate. Any other
            // number, such as 0 or 3, opens UnAllocatedPayment.rpt, so this code always opens a
            // template.
            show(ReportType() == 1   ? QStringLiteral("UnPaidByDcrDate.rpt")
                 : ReportType() == 2 ? QStringLiteral("UnderPaidByDcrDate.rpt")
                                     : QStringLiteral("UnAllocatedPayment.rpt"),
                 {{QStringLiteral("@STARTDATE"), start}, {QStringLiteral("@ENDDATE"), end}});
            break;
        case 12:
            // The caption matters beyond the title bar: at site YEV offerExports passes it on with
            // the export offer for this code.
            setWindowTitle(QStringLiteral("Monthly PHIC Report"));
            show(QStringLiteral("MonthlyPHICReport.rpt"),
                 {{QStringLiteral("@STARTDATE"), start}, {QStringLiteral("@ENDDATE"), end}});
            break;
        case 14:
            setWindowTitle(QStringLiteral("MONTHLY SUMMARY REPORT OF PHIC DEDUCTION AND PAYMENT"));
            show(QStringLiteral("DeductionAndPaymentSummary.rpt"),
                 {{QStringLiteral("@STARTDATE"), start}, {QStringLiteral("@ENDDATE"), end}});
            break;
        case 15:
            setWindowTitle(QStringLiteral("MONTHLY SUMMARY REPORT OF PHIC DEDUCTION AND PAYMENT"));
            // This summary is selected by OR number alone; the period of the request has no effect
            // on it. It shares its caption with code 14, so the two windows differ only in
            // content.
            show(QStringLiteral("PaymentORSummary.rpt"), {{QStringLiteral("@ORNUMBER"), ORNumber()}});
            break;
        // The month parameters receive the same start and end texts as the date parameters of the
        // other cases, with no month cut out of them. Agency() is passed as TITLE here.
        case 16:
            setWindowTitle(QStringLiteral("Claims Register Summary"));
            // The hospital's address, as every report that names this parameter gets it.
            show(QStringLiteral("ClaimsRegisterSummary.rpt"),
                 {{QStringLiteral("@STARTMONTH"), start},
                  {QStringLiteral("@ENDMONTH"), end},
                  {QStringLiteral("@MEMBERTYPE"), MedicType()},
                  {QStringLiteral("TITLE"), Agency()},
                  {QStringLiteral("HOSPITALADDRESS"), shared::app().settings.HospitalAddress}});
            break;
        case 20:
            setWindowTitle(QStringLiteral("Professional Fee Collection Report"));
            show(QStringLiteral("PFCollectionPackage.rpt"),
                 {{QStringLiteral("@STARTDATE"), start}, {QStringLiteral("@ENDDATE"), end}});
            break;
        case 22:
            setWindowTitle(QStringLiteral("Package Overpayment"));
            show(QStringLiteral("BreakDownOverPayment.rpt"), breakdown);
            break;
        case 23:
            setWindowTitle(QStringLiteral("Package Payment"));
            show(QStringLiteral("BreakDownPackage.rpt"), breakdown);
            break;
        case 24:
            setWindowTitle(QStringLiteral("Receivable Difference on Package"));
            show(QStringLiteral("BreakDownDifferenceOnPackage.rpt"), breakdown);
            break;
        case 25: {
            setWindowTitle(QStringLiteral("Breakdown of Withholding Tax"));
            // A copy, because breakdown is const and shared; the agency is added for this template
            // only.
            Values values = breakdown;
            values.emplace_back(QStringLiteral("@AGENCY"), Agency());
            show(QStringLiteral("BreakDownWithHoldingTax.rpt"), values);
            break;
        }
        case 27:
            setWindowTitle(QStringLiteral("No Printed CF2"));
            show(QStringLiteral("NoCF2.rpt"),
                 {{QStringLiteral("@STRSTARTDATE"), start}, {QStringLiteral("@STRENDDATE"), end}});
            break;
        case 28:
            setWindowTitle(QStringLiteral("Claims Without Payments"));
            // No values are passed, so neither the period nor the member type of the request
            // reaches this report. It still gets the hospital heading.
            show(QStringLiteral("ClaimsWithoutPayments.rpt"), {});
            break;
        case 32:
            setWindowTitle(QStringLiteral("Machine Fee Report"));
            // These names carry no @ sign. The user is the request's UserID(), whereas codes 6, 7
            // and 9 pass the signed-in employee's code.
            show(QStringLiteral("PaymentSummaryReportForDoctorsHemo.rpt"),
                 {{QStringLiteral("USERID"), UserID()},
                  {QStringLiteral("STARTDATE"), start},
                  {QStringLiteral("ENDDATE"), end}});
            break;
        // runBranch sends only codes that have a case above. Another code would leave the caption
        // alone and open no template.
        default:
            break;
    }
}

}  // namespace reportviewer
