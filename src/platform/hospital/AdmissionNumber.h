#pragma once

#include <QString>

namespace hospital {

// Whether a claim's number is an in-patient admission's: admission numbers end in a digit, while
// out-patient registrations (and direct filers) end in a letter. The number is taken as it
// stands: one with a trailing blank does not end in a digit.
inline bool isAdmissionNumber(const QString& idNum) { return !idNum.isEmpty() && idNum.back().isDigit(); }

}  // namespace hospital
