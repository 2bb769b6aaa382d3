#pragma once

#include <QDateTime>
#include <optional>
#include <utility>

// Checks both case-rate computation windows make the same way.
namespace computation::checks {

// The late-submission check of a claim's bill: true when it was closed in time or is still open;
// false, after telling the clerk to tick Late Submission, when it was closed before the server's
// date; false without a word when the claim's billing record is not found. Dates compare as dates.
bool computeOK(const std::optional<std::pair<QDateTime, QDateTime>>& billingAndServerDate);

}  // namespace computation::checks
