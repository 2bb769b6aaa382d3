#pragma once

#include "DoctorFeeList.h"

namespace shared {

// The fee rows of a claim's cardiologists.
class clsCardiologist : public DoctorFeeList {
  public:
    clsCardiologist();
    // True when the claim has at least one; errors carry the source "Cardiologist".
    bool LoadCardioInfo();
};

}  // namespace shared
