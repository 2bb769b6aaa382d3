#include "support/ProgramAsStarted.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <utility>
#include <vector>

#include "claimprint/Form2Claim.h"
#include "reportviewer/ReportGlobals.h"
#include "shared/HospitalComponents.h"

namespace testing_support {

ProgramAsStarted::ProgramAsStarted(std::vector<shared::AppContext*> programs, std::function<void()> startUp)
    : startUp_(std::move(startUp)) {
    for (shared::AppContext* p : programs) kept_.push_back({p, p->settings, p->programFolder, p->workstationClock});
}

void ProgramAsStarted::restart() {
    // Each program's own state first: its windows go with it.
    for (Kept& k : kept_) {
        shared::UseContext use(*k.program);
        shared::ProgramState dropped = std::exchange(k.program->state, shared::ProgramState{});
        (void)dropped;  // destroyed here, with its program current
    }
    // The windows the process keeps once for every program in it, and what they leave behind.
    static const char* const processWide[] = {
        "claimprint::frmForm2",         "claimprint::frmClaimForm3", "directfiling::frmForm1Entry",
        "reportviewer::frmView2",       "reportviewer::frmView3",    "reportviewer::frmViewForm2"};
    // Picked out first and deleted after: a window may take others with it.
    std::vector<QPointer<QWidget>> closing;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->parentWidget()) continue;
        for (const char* name : processWide)
            if (w->inherits(name)) {
                closing.emplace_back(w);
                break;
            }
    }
    for (const QPointer<QWidget>& w : closing) delete w.data();
    claimprint::claimRecord() = claimprint::Form2Claim{};
    reportviewer::ViewerReport().reset();
    reportviewer::Form2Report().reset();
    for (Kept& k : kept_) {
        shared::UseContext use(*k.program);
        k.program->settings = k.settings;
        k.program->programFolder = k.programFolder;
        k.program->workstationClock = k.workstationClock;
        shared::connectHospitalComponents(k.program->db().connectionString());
        if (startUp_) startUp_();
    }
}

}  // namespace testing_support
