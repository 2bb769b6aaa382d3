// Codes 1 to 4 and 9 to 13 of the third report window: claims not yet sent, credit memos,
// deductions and payments, corrections of payments, payments per APV, unpaid claims and the
// service patients' payments. The templates read their rows through the procedures of
// procedures_view3.cpp.

#include "frmView3.h"
#include "platform/report/Report.h"
#include "shared/AppContext.h"
#include "shared/HospitalSettings.h"

namespace reportviewer {

void frmView3::loadPeriodList(const char* caption, const char* file) {
    // These lists carry their own heading: no hospital name and address.
    fillByName(openCaptioned(QLatin1String(caption), QLatin1String(file)), period());
}

void frmView3::loadPaymentsPerAPV() {
    report::Report& report =
        openCaptioned(QStringLiteral("Detailed Payment Per APV"), QStringLiteral("PaymentsPerAPVPosted.rpt"));
    setHeader(report);
    fillByName(report,
               {{QStringLiteral("@STRSTARTDATE"), StartDate()}, {QStringLiteral("@STRENDDATE"), EndDate()}});
}

void frmView3::loadUnpaidClaimsNew() {
    report::Report& report =
        openCaptioned(QStringLiteral("UNPAID CLAIMS (NEW FORMAT)"), QStringLiteral("UnderNEW.rpt"));
    // The hospital's name alone heads this list.
    report.setHeaderName(shared::app().settings.HospitalName);
    fillByName(report, period());
}

void frmView3::loadServicePatients() {
    report::Report& report =
        openCaptioned(QStringLiteral("SERVICE PATIENTS"), QStringLiteral("ServicePatients.rpt"));
    setHeader(report);
    fillByName(report, {{QStringLiteral("@PAYMENTDATE"), StartDate()}});
}

void frmView3::loadServiceCoverLetter() {
    report::Report& report = openCaptioned(QStringLiteral("COVER LETTER OF SERVICE PATIENTS"),
                                           QStringLiteral("CoverLetterServicePatient.rpt"));
    setHeader(report);
    fillByName(report,
               {{QStringLiteral("DATEHEADING"), dateHeading()}, {QStringLiteral("MSSD"), shared::GetMSSD()}});
}

void frmView3::loadDepartmentalIncome() {
    setWindowTitle(QStringLiteral("Departmental Income Report"));
    report::Report& report = openSiteTemplate(QStringLiteral("MonthlyDepartmentalReceivable.rpt"));
    setHeader(report);
    fillByName(report, period());
}

}  // namespace reportviewer
