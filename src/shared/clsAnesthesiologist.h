#pragma once

#include "DoctorFeeList.h"

namespace shared {

// The fee rows of a claim's anesthesiologists.
class clsAnesthesiologist : public DoctorFeeList {
  public:
    clsAnesthesiologist();
    // The one list of the program, made on first use.
    static clsAnesthesiologist& instance();
    // True when the claim has at least one; errors carry the source "Anesthesiologist".
    bool LoadAnesInfo();
};

}  // namespace shared
