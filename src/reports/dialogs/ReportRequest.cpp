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

void windowNotAvailable(const QString& what) {
    ui::msgBox(QStringLiteral("%1 is not available yet in this program.").arg(what), ui::Buttons::Ok,
               QStringLiteral("Message"), ui::Icon::Information);
}

}  // namespace reports
