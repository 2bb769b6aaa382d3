#include "frmView3.h"

#include <QCoreApplication>
#include <QPointer>

#include "SharedLookups.h"
#include "platform/report/Report.h"
#include "platform/ui/Dialogs.h"
#include "shared/AppContext.h"
#include "shared/ClaimLookups.h"

namespace reportviewer {

frmView3::frmView3(QWidget* parent)
    : ReportWindow(QStringLiteral("frmView3"), QStringLiteral("frmView"), parent) {}

frmView3& frmView3::instance() {
    static QPointer<frmView3> window;
    if (!window) {
        window = new frmView3();
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, window.data(),
                         [] { delete window.data(); });
    }
    return *window;
}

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

void frmView3::loadCreditMemo() {
    setWindowTitle(QStringLiteral("Credit Memo"));
    const QString idNum = IdNum().trimmed();
    fillByName(openTemplate(QStringLiteral("CMFormNew.rpt")),
               {{QStringLiteral("@IDNUM"), idNum},
                {QStringLiteral("USERNAME"), shared::app().userSession().EmployeeName().toUpper()},
                {QStringLiteral("CATEGORY"), shared::GetMedicareCategory(idNum)}});
}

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
