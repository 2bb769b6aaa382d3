#include "clsAnesthesiologist.h"

namespace shared {

// "A" marks the anesthesiologists among a claim's doctors.
clsAnesthesiologist::clsAnesthesiologist()
    : DoctorFeeList(QStringLiteral("A"), QStringLiteral("Anesthesiologist")) {}

bool clsAnesthesiologist::LoadAnesInfo() { return load(); }

}  // namespace shared
