#pragma once

// A second clerk's work on a claim at windows other than the one a test holds open, done as the
// clerk does it: through the window's lists, boxes and buttons. Shared by the generated orders of
// one clerk and of two, so that both reach a claim the same way. Each answers whether it took
// effect; a claim the window does not offer is left as it is.

#include <QString>

namespace testing_support {

// Purges the claim in the purging window: finds it in the list of a category (every discharge from
// 1990 to today), marks it where it is not marked, and deletes it. Answers whether it was deleted.
bool purgeInPurgingWindow(const QString& idNum);

// Tags the claim's refiling in the transmittal window: "Refiled" ticked, the claim's member type
// picked from the list, its number typed and added, the transmittal generated. Answers whether the
// claim was added and the transmittal generated.
bool refileInTransmittalWindow(const QString& idNum);

}  // namespace testing_support
