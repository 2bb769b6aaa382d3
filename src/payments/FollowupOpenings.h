#pragma once

#include <QString>
#include <functional>

// Where the follow-up windows reach windows of other parts of the program: hooks that the program's
// links (or a test) set. An opening nothing is wired to does nothing.
namespace payments::followup {

struct FollowupOpenings {
    std::function<void(const QString& idNum)> directFiling;  // frmDirect on a claim
    std::function<void()> transmittalReport;                 // frmTransmittalReport
};
FollowupOpenings& openings();

void openDirectFiling(const QString& idNum);
void openTransmittalReport();

}  // namespace payments::followup
