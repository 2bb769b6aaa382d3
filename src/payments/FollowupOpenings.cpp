/*
 * Keeps one program-wide set of hooks, created on first use. Each opener tests its hook first,
 * because calling an empty std::function throws.
 */
#include "FollowupOpenings.h"

namespace payments::followup {

FollowupOpenings& openings() {
    static FollowupOpenings o;
    return o;
}

void openDirectFiling(const QString& idNum) {
    if (openings().directFiling) openings().directFiling(idNum);
}

void openTransmittalReport() {
    if (openings().transmittalReport) openings().transmittalReport();
}

}  // namespace payments::followup
