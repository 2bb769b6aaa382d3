/*
 * Hands each request for another window or service to the function wired for it in one
 * ComputationOpenings instance kept with the application's state. The function is looked up at
 * every call, so wiring done late, or changed in a test, takes effect at the next request. Where
 * nothing is wired, the window openings answer false, the status text is dropped, and the
 * calculator and the doctor pick fall back to a built-in one.
 */
#include "ComputationOpenings.h"

#include "platform/ui/Calculator.h"
#include "shared/AppContext.h"
#include "shared/HospitalComponents.h"

namespace computation {

ComputationOpenings& openings() { return shared::app().state.instances.get<ComputationOpenings>(); }

bool supervisorAllows(const QString& remarks) {
    // With verification switched off the validation is not asked at all, even when one is wired.
    if (!shared::app().settings.isAllowUserVerification) return true;
    const auto& validate = openings().supervisorValidation;
    return validate ? validate(remarks) : false;
}

void setMainStatusText(const QString& text) {
    if (const auto& f = openings().statusText) f(text);
}

bool openDiagnosisView(const QString& idNum) {
    const auto& f = openings().diagnosisView;
    return f && f(idNum);
}
bool openProceduresView(const QString& idNum) {
    const auto& f = openings().proceduresView;
    return f && f(idNum);
}
bool openOtherHospitalList(const QString& idNum) {
    const auto& f = openings().otherHospitalList;
    return f && f(idNum);
}
bool openBenefitList(const QString& hospNum, const QString& idNum, const QString& memberNum) {
    const auto& f = openings().benefitList;
    return f && f(hospNum, idNum, memberNum);
}
bool openRvsPicker(QString& code, double& points) {
    const auto& f = openings().rvsPicker;
    return f && f(code, points);
}
bool openSlashing(const SlashingRequest& request, bool& viewingOnly) {
    const auto& f = openings().slashing;
    return f && f(request, viewingOnly);
}
bool openManualAllocation(const AllocationRequest& request) {
    const auto& f = openings().manualAllocation;
    return f && f(request);
}
bool openDistribution(const QString& idNum) {
    const auto& f = openings().distribution;
    return f && f(idNum);
}

// The desktop's calculator, started apart from the program.
bool startCalculator() {
    // A wired calculator has the last word: its false is answered as it is, without trying the
    // desktop's.
    if (const auto& f = openings().calculator) return f();
    return ui::startCalculator();
}

}  // namespace computation

namespace computation {

QString pickDoctor(const QString& searchText) {
    if (const auto& f = openings().doctorPick) return f(searchText);
    return shared::PhysicianRoster().Pick(searchText);
}

}  // namespace computation
