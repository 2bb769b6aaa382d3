#include "clsPhysician.h"

#include "AppContext.h"

namespace shared {

// "P" marks the physicians among a claim's doctors.
clsPhysician::clsPhysician() : DoctorFeeList(QStringLiteral("P"), QStringLiteral("Physician")) {}

bool clsPhysician::LoadPhysicianInfo() { return load(); }

clsPhysician& clsPhysician::instance() { return app().state.instances.get<clsPhysician>(); }

}  // namespace shared
