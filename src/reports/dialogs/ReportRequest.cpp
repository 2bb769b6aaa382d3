/*
 * Hands a filled report window to the hook when one is set, else shows it modal.
 */
#include "ReportRequest.h"

#include "platform/ui/Dialogs.h"
#include "reportviewer/ReportWindow.h"

namespace reports {

std::function<void(reportviewer::ReportWindow&)>& reportRequestHook() {
    static std::function<void(reportviewer::ReportWindow&)> hook;
    return hook;
}

void requestReport(reportviewer::ReportWindow& view) {
    // An empty std::function tests false, so the window is shown until a hook has been assigned.
    if (reportRequestHook()) {
        reportRequestHook()(view);
        return;
    }
    ui::showModal(view);
}

QString everyMemberTypeCode() { return QStringLiteral("0"); }

void setEveryMemberType(reportviewer::ReportWindow& view) {
    view.setMedicType(everyMemberTypeCode());
    view.setAgency(QStringLiteral("ALL"));
}

}  // namespace reports
