#pragma once

#include "DoctorFeeList.h"

namespace shared {

// The fee rows of a claim's physicians.
class clsPhysician : public DoctorFeeList {
  public:
    clsPhysician();
    // The one list of the program, made on first use.
    static clsPhysician& instance();
    // True when the claim has at least one; errors carry the source "Physician".
    bool LoadPhysicianInfo();
};

}  // namespace shared
