#pragma once

#include "DoctorFeeList.h"

namespace shared {

// The fee rows of a claim's cardiologists.
class clsCardiologist : public DoctorFeeList {
  public:
    clsCardiologist();
    // The one list of the program, made on first use.
    static clsCardiologist& instance();
    // True when the claim has at least one; errors carry the source "Cardiologist".
    bool LoadCardioInfo();
};

}  // namespace shared
