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

// The member-type code that asks a procedure or report for every member type.
QString everyMemberTypeCode();

// Asks a report for every member type: the code above and the agency "ALL" its heading names. The
// payment summary (code 13 of the first report window) covers every member type this way, so it
// never inherits the member type of an earlier request.
void setEveryMemberType(reportviewer::ReportWindow& view);

}  // namespace reports
