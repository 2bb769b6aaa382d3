#include "ComputationOpener.h"

#include "shared/AppContext.h"

namespace adjustments {

db::ClaimStamp openingStamp(const QString& idNum, db::ClaimStamp* opened) {
    if (opened && opened->taken && QString::compare(opened->idNum, idNum.trimmed(), Qt::CaseInsensitive) == 0) {
        db::ClaimStamp stamp = *opened;
        stamp.handedBy = opened;
        return stamp;
    }
    return db::takeClaimStamp(shared::conn(), idNum);
}

}  // namespace adjustments
