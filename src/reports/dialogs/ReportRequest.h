#pragma once

#include <QString>
#include <functional>

namespace reportviewer {
class ReportWindow;
}

namespace reports {

// Shows a report window whose request properties a dialog has set, modal, and returns when it
// closes.
void requestReport(reportviewer::ReportWindow& view);

// What requestReport does instead of showing the window, while set (tests read the request).
std::function<void(reportviewer::ReportWindow&)>& reportRequestHook();

// The payment summary (code 13 of the first report window) covers every member type: it never
// inherits the member type of an earlier request.
void setEveryMemberType(reportviewer::ReportWindow& view);

// Tells the clerk that a window this program does not have yet is not available.
void windowNotAvailable(const QString& what);

}  // namespace reports
