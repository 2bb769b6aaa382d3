/*
 * Routes a report request to the loader for its code, decides when an export is offered, and shows
 * load errors. runBranch, offerExports and showLoadError override hooks of ReportWindow; the
 * loaders they lead to are other methods of this class. All of them work from the request
 * properties on the one shared window, such as WhatReport(), ReportType() and
 * PaymentRegisterByDate(). These keep their values between requests, so a caller must set each
 * property its code reads before asking for the report.
 */
#include "frmView.h"

#include <QCoreApplication>
#include <QPointer>

#include "platform/ui/Dialogs.h"
#include "shared/AppContext.h"

namespace reportviewer {

frmView::frmView(QWidget* parent)
    : ReportWindow(QStringLiteral("frmView"), QStringLiteral("Form1"), parent) {}

// The window belongs to the current program state behind shared::app(), so call this again for
// each use instead of keeping the reference beyond that program.
frmView& frmView::instance() {
    // One per program: a second program in the same process (a test\'s second workstation) has its
    // own, and a new program starts without what an earlier one left in it.
    return shared::app().state.instances.get<frmView>();
}

void frmView::runBranch() {
    // Read once, so that the code that picks the loader is also the one handed to it.
    const int code = WhatReport();
    switch (code) {
        case 1:
            loadStatementOfAccounts();
            break;
        case 2:
            loadClaimParts();
            break;
        case 3:
            loadTransmittalLetter();
            break;
        case 8:
            loadClaimPartsOldFormat();
            break;
        case 21:
            loadPatientLedger();
            break;
        case 37:
            loadPartV();
            break;
        case 39:
            loadTreatmentLedger();
            break;
        case 64:
            loadClaimForm3();
            break;
        case 38:
            loadClaimForm3Old();
            break;
        case 44:
            loadPartialParts();
            break;
        // Codes that share a loader are passed on as an argument, because the loader has to tell
        // them apart. A new code in such a group needs handling in the loader as well as a label
        // here.
        case 45:
        case 46:
        case 48:
        case 56:
        case 60:
        case 66:
            loadClaimAttachment(code);
            break;
        case 61:
            loadNewerClaimParts();
            break;
        case 32:
        case 36:
        case 41:
        case 42:
        case 47:
        case 49:
        case 50:
        case 51:
        case 59:
        case 62:
        case 63:
            loadTransmittalList(code);
            break;
        case 5:
            loadReceivables();
            break;
        case 24:
            // A payment register exists for report types 1 to 4 only. Type 0 or 5, for instance,
            // calls no loader, so no template is opened.
            if (ReportType() >= 1 && ReportType() <= 4) loadPaymentRegister();
            break;
        case 29:
            loadDailyDeductions();
            break;
        case 33:
            loadPHICPaymentSummary();
            break;
        case 27:
            loadPaymentReportDetails();
            break;
        case 23:
            loadReasonUnderpayment();
            break;
        case 55:
            loadPaymentByIndividual();
            break;
        case 52:
            loadMonthlyStatistic();
            break;
        case 53:
            loadPossibleBenefit();
            break;
        case 54:
            loadAccountStatus();
            break;
        case 65:
            loadOperationsOfTheMonth();
            break;
        case 67:
            loadDailyCensus();
            break;
        case 68:
            loadPaymentSummaries();
            break;
        case 14:
            loadMandatoryFront();
            break;
        case 15:
            loadMandatoryBack();
            break;
        case 20:
            loadDOHReport();
            break;
        case 57:
        case 58:
            loadSummarizedSOA(code);
            break;
        case 9:
            loadAgingByRange();
            break;
        case 10:
            loadAgingAllByYear();
            break;
        case 11:
            loadAgingByYear();
            break;
        case 17:
        case 18:
            loadRefundables(code);
            break;
        case 22:
            loadUnpaidUnderpayment();
            break;
        case 28:
        case 31:
            loadDoctorsPatients(code);
            break;
        case 30:
            loadHospitalConsultants();
            break;
        case 40:
            loadTreatmentPatients();
            break;
        case 6:
            loadInsurerLogbook();
            break;
        case 7:
            loadSectionLogbook();
            break;
        case 12:
            loadDailyDeductionsActual();
            break;
        case 13:
            loadPaymentSummary();
            break;
        // Unlike the other shared loaders this one gets no argument: 16 and 19 make the same call.
        case 16:
        case 19:
            loadPatientsWithClaims();
            break;
        case 25:
            loadInsurerLogbookOfPeriod();
            break;
        case 26:
            loadSummaryLogbook();
            break;
        case 34:
            loadAdmissionLogbook();
            break;
        case 35:
            loadMonthlyActivities();
            break;
        case 43:
            loadDailyDischarges();
            break;
        default:
            // Both ends count: 69 and 78 are passed on, while 79, or an unlisted lower number such
            // as 4, falls through without opening anything.
            if (code >= 69 && code <= 78) LoadReport69To78(code);
            // Other codes have no report in this build: the frame then says so.
            break;
    }
}

// Offers an export by site and report. The conditions read the same request properties as
// runBranch, so these must still hold the values of the report on show.
void frmView::offerExports() {
    const QString site = shared::app().settings.SiteCode;
    // The caption is read at the moment of the offer, so it is the one the loader left on the
    // window.
    const auto offer = [this] {
        bool flag = true;
        OfferReportExport(flag, windowTitle());
    };
    if (site == QLatin1String("DORQA") && ReportType() == 4 && WhatReport() == 5) offer();
    // The payment register counts here only when it was requested by date.
    if (site == QLatin1String("QEL") && WhatReport() == 24 && PaymentRegisterByDate()) offer();
    // This site gets the offer for every report code.
    if (site == QLatin1String("GWA")) offer();
    // Code 75 is offered whatever the site.
    if (WhatReport() == 75) offer();
}

// Shows the description alone, with no introduction and no icon.
void frmView::showLoadError(const QString& description) {
    ui::msgBox(description, ui::Buttons::Ok, {}, ui::Icon::None);
}

}  // namespace reportviewer
