/*
 * Links the kinds of right named in the menu catalogue to the flags that hold them, and gives
 * access to the program's set of flags.
 */
#include "RightsFlags.h"

#include "shared/AppContext.h"

namespace rights {

// The pointer leads into this object, so writing through it changes the flag itself. Callers must
// test for nullptr before writing.
bool* RightsFlags::flag(RightFlag which) {
    switch (which) {
        case RightFlag::RightDataEntry:
            return &RightDataEntry;
        case RightFlag::RightAutomaticComputation:
            return &RightAutomaticComputation;
        case RightFlag::RightForm1Entry:
            return &RightForm1Entry;
        case RightFlag::RightIndividualTagging:
            return &RightIndividualTagging;
        case RightFlag::RightPaymentEntry:
            return &RightPaymentEntry;
        case RightFlag::RightReasonForUnderpayment:
            return &RightReasonForUnderpayment;
        case RightFlag::RightSOAComplete:
            return &RightSOAComplete;
        case RightFlag::RightForm3And4:
            return &RightForm3And4;
        case RightFlag::RightClaimForm2:
            return &RightClaimForm2;
        case RightFlag::RightTransmittalReport:
            return &RightTransmittalReport;
        // With no default label, a compiler that checks enum switches can report a new RightFlag
        // that has no case.
        case RightFlag::None:
            break;
    }
    return nullptr;
}

RightsFlags& Flags() { return shared::app().state.instances.get<RightsFlags>(); }

}  // namespace rights
