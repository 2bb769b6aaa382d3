#include "ReportRequest.h"

#include "platform/ui/Dialogs.h"
#include "reportviewer/ReportWindow.h"

namespace reports {

std::function<void(reportviewer::ReportWindow&)>& reportRequestHook() {
    static std::function<void(reportviewer::ReportWindow&)> hook;
    return hook;
}

void requestReport(reportviewer::ReportWindow& view) {
    if (reportRequestHook()) {
        reportRequestHook()(view);
        return;
    }
    ui::showModal(view);
}

void setEveryMemberType(reportviewer::ReportWindow& view) {
    view.setMedicType(QStringLiteral("0"));
    view.setAgency(QStringLiteral("ALL"));
}

}  // namespace reports
