#include "clsPhysician.h"

namespace shared {

// "P" marks the physicians among a claim's doctors.
clsPhysician::clsPhysician() : DoctorFeeList(QStringLiteral("P"), QStringLiteral("Physician")) {}

bool clsPhysician::LoadPhysicianInfo() { return load(); }

}  // namespace shared
