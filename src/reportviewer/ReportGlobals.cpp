/*
 * Gives the report windows and the code around them shared slots for reports, prompts and
 * readbacks: the accessors return references to function-local statics, empty until a caller
 * assigns through them, except Summary(), which fetches its object from the application state.
 */
#include "ReportGlobals.h"

#include "clsSummary.h"
#include "platform/report/Report.h"
#include "shared/AppContext.h"

namespace reportviewer {

std::shared_ptr<report::Report>& ViewerReport() {
    static std::shared_ptr<report::Report> report;
    return report;
}

std::shared_ptr<report::Report>& Form2Report() {
    static std::shared_ptr<report::Report> report;
    return report;
}

std::function<QString(const QString& IdNum)>& SOAFooterPrompt() {
    static std::function<QString(const QString&)> prompt;
    return prompt;
}

std::function<OperatingRoomChoice()>& OperatingRoomReadback() {
    static std::function<OperatingRoomChoice()> readback;
    return readback;
}

clsSummary& Summary() { return shared::app().state.instances.get<clsSummary>(); }

std::function<QString()>& GeneralReportTypeReadback() {
    static std::function<QString()> readback;
    return readback;
}

}  // namespace reportviewer
