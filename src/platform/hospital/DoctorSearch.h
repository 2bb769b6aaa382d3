#pragma once

#include "Component.h"

namespace hospital {

// The hospital system's doctor search.
class DoctorSearch : public Component {
  public:
    // True when the code names a doctor of the hospital's doctor file; the texts below then
    // describe that doctor. After a failed search they are all empty.
    bool Find(const QString& doctorCode);
    QString DoctorCode;
    QString DoctorName;     // "LAST, FIRST MIDDLE"
    QString IdentityText1;  // the doctor's insurer accreditation number
    QString IdentityText2;  // the doctor's tax identification number
};

}  // namespace hospital
