#pragma once

#include "MenuCatalogue.h"

namespace rights {

// The rights flags through which the main window enables its toolbar buttons and tab-dependent
// menus. Only the rights sequence writes them; all are false until it runs.
struct RightsFlags {
    bool RightDataEntry = false;
    bool RightAutomaticComputation = false;
    bool RightForm1Entry = false;
    bool RightIndividualTagging = false;
    bool RightPaymentEntry = false;
    bool RightReasonForUnderpayment = false;
    bool RightSOAComplete = false;
    bool RightForm3And4 = false;
    bool RightClaimForm2 = false;
    bool RightTransmittalReport = false;
    // Read by the main window; nothing grants it.
    bool RightFeeAdjustment = false;

    // The flag a rights row of that kind sets; nullptr for RightFlag::None.
    bool* flag(RightFlag which);
};

// The program's rights flags, kept with the program's state.
RightsFlags& Flags();

}  // namespace rights
