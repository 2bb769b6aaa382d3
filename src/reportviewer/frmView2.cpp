/*
 * Runs the second report window: it sends each code from 1 to 33 to a loader, loads two claim
 * forms itself, and decides on export offers and the error text. A loader usually sets the
 * caption, opens a template, gives it the hospital heading and then fills its parameters by name.
 * The template has to be open first, because the heading and the values are applied to the report
 * that openTemplate returns. Requests share one window and its properties.
 */
#include "frmView2.h"

#include <QCoreApplication>
#include <QPointer>

#include "SharedLookups.h"
#include "platform/report/Report.h"
#include "platform/ui/Dialogs.h"
#include "shared/AdmissionLookups.h"
#include "shared/AppContext.h"

namespace reportviewer {

frmView2::frmView2(QWidget* parent)
    : ReportWindow(QStringLiteral("frmView2"), QStringLiteral("Form1"), parent) {}

// Makes the window on first use. It has no parent to delete it, so aboutToQuit does so while the
// application object still exists. The QPointer turns null when the window is deleted by any
// route, and a later call would then build a new one instead of returning a dangling reference.
frmView2& frmView2::instance() {
    static QPointer<frmView2> window;
    if (!window) {
        window = new frmView2();
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, window.data(),
                         [] { delete window.data(); });
    }
    return *window;
}

// loadBlankForm, loadReceivables and loadRegistries choose again by code inside. A new code for
// the last two needs a label here and a case there, or their default branch opens nothing.
void frmView2::runBranch() {
    switch (WhatReport()) {
        case 1:
        case 2:
            loadBlankForm(WhatReport());
            break;
        case 5:
        case 6:
        case 7:
        case 8:
        case 9:
        case 10:
        case 11:
        case 12:
        case 14:
        case 15:
        case 16:
        case 20:
        case 22:
        case 23:
        case 24:
        case 25:
        case 27:
        case 28:
        case 32:
            loadReceivables(WhatReport());
            break;
        case 17:
        case 18:
        case 19:
        case 31:
        case 33:
            loadRegistries(WhatReport());
            break;
        case 3:
            loadNewClaimPartV();
            break;
        case 4:
            loadMaternity();
            break;
        case 13:
            loadTBDotsLetter();
            break;
        case 26:
            loadClaimPartsVOQT();
            break;
        case 29:
            loadClaimLetter();
            break;
        case 30:
            loadPettyCash();
            break;
        case 21:
            loadAgingByYear();
            break;
        default:
            // Other codes have no report in this build: the frame then says so.
            break;
    }
}

void frmView2::loadNewClaimPartV() {
    setWindowTitle(QStringLiteral("New Claim Part V"));
    setHeader(openTemplate(QStringLiteral("ClaimNewPart5.rpt")));
}

void frmView2::loadClaimPartsVOQT() {
    setWindowTitle(QStringLiteral("Form 3 and 4"));
    report::Report& main = openTemplate(QStringLiteral("Part3And4.rpt"));
    setHeader(main);
    // The claim number is given twice, as @STRIDNUM and as IDNUM, since values are matched by
    // name.
    Values values{{QStringLiteral("@STRIDNUM"), IdNum()},
                  {QStringLiteral("@STRUSERID"), UserID()},
                  {QStringLiteral("PATIENTNAME"), PatientName()},
                  {QStringLiteral("IDNUM"), IdNum()},
                  {QStringLiteral("TOTALDEDUCTION"), TotalDeduction()},
                  {QStringLiteral("TOTALPF"), TotalPF()}};
    if (shared::app().settings.SiteCode == QLatin1String("VOQT"))
        values.emplace_back(QStringLiteral("USERNAME"), shared::app().userSession().EmployeeName());
    // The signatory depends on the claim's admission date, so the date is looked up from IdNum()
    // first. The resulting name and value pairs join the others before the single fill.
    const Values signatory =
        lookups::claimPartSignatory(lookups::admissionDate(shared::GetAdmissionDate(IdNum()), IdNum()));
    values.insert(values.end(), signatory.begin(), signatory.end());
    fillByName(main, values);
}

void frmView2::offerExports() {
    const QString site = shared::app().settings.SiteCode;
    const int code = WhatReport();
    const auto offer = [this] {
        bool flag = true;
        OfferReportExport(flag, windowTitle());
    };
    // Codes 33 and 28 are offered at any site, code 12 only at YEV.
    if (code == 33 || code == 28 || (site == QLatin1String("YEV") && code == 12)) offer();
    if (site == QLatin1String("GWA")) offer();
}

// Puts a fixed sentence before the description, where frmView shows the description alone.
void frmView2::showLoadError(const QString& description) {
    ui::msgBox(QStringLiteral("Unable to open the report! Please contact EDP personell for assistance. ") +
                   description,
               ui::Buttons::Ok, {}, ui::Icon::Information);
}

}  // namespace reportviewer
