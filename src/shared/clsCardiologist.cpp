#include "clsCardiologist.h"

#include "AppContext.h"

namespace shared {

// "C" marks the cardiologists among a claim's doctors.
clsCardiologist::clsCardiologist() : DoctorFeeList(QStringLiteral("C"), QStringLiteral("Cardiologist")) {}

bool clsCardiologist::LoadCardioInfo() { return load(); }

clsCardiologist& clsCardiologist::instance() { return app().state.instances.get<clsCardiologist>(); }

}  // namespace shared
