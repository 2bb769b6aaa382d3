#include "clsCardiologist.h"

namespace shared {

// "C" marks the cardiologists among a claim's doctors.
clsCardiologist::clsCardiologist() : DoctorFeeList(QStringLiteral("C"), QStringLiteral("Cardiologist")) {}

bool clsCardiologist::LoadCardioInfo() { return load(); }

}  // namespace shared
