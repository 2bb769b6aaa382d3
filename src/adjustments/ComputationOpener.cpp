/*
 * Picks the claim stamp a dialog starts from: its opener's when that covers the same claim,
 * otherwise a fresh one.
 */
#include "ComputationOpener.h"

#include "shared/AppContext.h"

namespace adjustments {

void openingStamp(db::ClaimStamp& slot, const QString& idNum, db::ClaimStamp* opened) {
    // Only the given number is trimmed: " a12 " matches a stamp for "A12".
    if (opened && opened->taken && QString::compare(opened->idNum, idNum.trimmed(), Qt::CaseInsensitive) == 0) {
        slot = *opened;
        slot.handedBy = opened;
        return;
    }
    db::takeOpeningStamp(slot, shared::conn(), idNum);
}

}  // namespace adjustments
