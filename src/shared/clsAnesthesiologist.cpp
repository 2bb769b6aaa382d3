#include "clsAnesthesiologist.h"

#include "AppContext.h"

namespace shared {

// "A" marks the anesthesiologists among a claim's doctors.
clsAnesthesiologist::clsAnesthesiologist()
    : DoctorFeeList(QStringLiteral("A"), QStringLiteral("Anesthesiologist")) {}

bool clsAnesthesiologist::LoadAnesInfo() { return load(); }

clsAnesthesiologist& clsAnesthesiologist::instance() { return app().state.instances.get<clsAnesthesiologist>(); }

}  // namespace shared
