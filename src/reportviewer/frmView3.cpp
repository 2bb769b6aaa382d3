/*
 * Turns a report code into a filled report: runBranch reads the code through WhatReport() and
 * calls one loader, which sets the caption, opens a template and passes the request's values to it
 * by parameter name. The loaders are spread over several source files and share the helpers kept
 * here for caption, period and date heading. Callers reach the window through instance(), so a
 * request has to set each property its loader reads, or the value of an earlier request goes into
 * the report.
 */
#include "frmView3.h"

#include <QCoreApplication>
#include <QDate>
#include <QPointer>

#include "SharedLookups.h"
#include "platform/report/Report.h"
#include "platform/ui/Dialogs.h"
#include "shared/AppContext.h"
#include "shared/ClaimLookups.h"

namespace reportviewer {

frmView3::frmView3(QWidget* parent)
    : ReportWindow(QStringLiteral("frmView3"), QStringLiteral("frmView"), parent) {}

// The QPointer turns null when the window is destroyed, so the next call builds a new one instead
// of returning a dangling reference. Deletion is tied to aboutToQuit because a widget has to go
// while the application object still exists; static destruction would come too late.
frmView3& frmView3::instance() {
    static QPointer<frmView3> window;
    if (!window) {
        window = new frmView3();
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, window.data(),
                         [] { delete window.data(); });
    }
    return *window;
}

// Codes 6 to 8 share a loader that reads WhatReport() again and uses it minus 6 as an index into
// three files: code 7 gives files[1], MembershipDetails.rpt. Another code can join that group only
// if the table grows with it. Codes 9 and 10 give the same report.
void frmView3::runBranch() {
    switch (WhatReport()) {
        case 14:
            loadWaiver();
            break;
        case 15:
            loadPatientAccount();
            break;
        case 16:
            loadDodaruzudePaymentSummary();
            break;
        case 18:
            loadCreditMemo();
            break;
        case 1:
            loadPeriodList("List of Untransmitted Claims", "NotYetTransmittedDirectFiler.rpt");
            break;
        case 2:
            loadPeriodList("Summary of Credit Memo", "CMReport.rpt");
            break;
        case 3:
            loadPeriodList("Report Deductions and Paymment List", "ReportDeductionsAndPayment.rpt");
            break;
        case 4:
            loadPeriodList("Report of DodaRuzude Adjustment", "ReportOnAdjustment.rpt");
            break;
        case 5:
            loadPeriodList("Summary of Patients with Operations", "OR_Report.rpt");
            break;
        case 6:
        case 7:
        case 8:
            loadMembership();
            break;
        case 9:
        case 10:
            loadPaymentsPerAPV();
            break;
        case 11:
            loadUnpaidClaimsNew();
            break;
        case 12:
            loadServicePatients();
            break;
        case 13:
            loadServiceCoverLetter();
            break;
        case 19:
            loadBlankHemoForm();
            break;
        case 20:
            loadAvailments();
            break;
        case 21:
            loadDepartmentalIncome();
            break;
        case 22:
            loadTransactionLogs();
            break;
        case 17:
            loadAgingByYear();
            break;
        case 23:
            loadAgingByDateRange();
            break;
        default:
            // Other codes have no report in this build: the frame then says so.
            break;
    }
}

// The number is trimmed once and serves both the template and the category lookup, so both ask for
// the same claim.
void frmView3::loadCreditMemo() {
    setWindowTitle(QStringLiteral("Credit Memo"));
    const QString idNum = IdNum().trimmed();
    fillByName(openTemplate(QStringLiteral("CMFormNew.rpt")),
               {{QStringLiteral("@IDNUM"), idNum},
                {QStringLiteral("USERNAME"), shared::app().userSession().EmployeeName().toUpper()},
                {QStringLiteral("CATEGORY"), shared::GetMedicareCategory(idNum)}});
}

// The caption is more than decoration: offerExports passes windowTitle() on as the export's name.
report::Report& frmView3::openCaptioned(const QString& caption, const QString& file) {
    setWindowTitle(caption);
    return openTemplate(file);
}

// Returns a fresh list, so a caller may append to it, as loadMembership does with @TYPE. A
// template that spells the names differently, such as @STRSTARTDATE, needs its own list.
ReportWindow::Values frmView3::period() const {
    return {{QStringLiteral("@STARTDATE"), StartDate()}, {QStringLiteral("@ENDDATE"), EndDate()}};
}

QString frmView3::dateHeading() { return shared::workstationDate().toString(QStringLiteral("MM/dd/yyyy")); }

// At DORQA just the operations list (code 5) with report type 4 is offered, at GWA whatever report
// was loaded. The site code can match one test at most, so there are never two offers.
void frmView3::offerExports() {
    const QString site = shared::app().settings.SiteCode;
    const auto offer = [this] {
        bool flag = true;
        OfferReportExport(flag, windowTitle());
    };
    if (site == QLatin1String("DORQA") && ReportType() == 4 && WhatReport() == 5) offer();
    if (site == QLatin1String("GWA")) offer();
}

void frmView3::showLoadError(const QString& description) {
    // The window's own notice, then what failed, so that support can act on it.
    ui::msgBox(QStringLiteral("Unable to open the report! Please contact EDP personell for assistance.") +
                   QStringLiteral("\n\n") + description,
               ui::Buttons::Ok, {}, ui::Icon::Information);
}

}  // namespace reportviewer
