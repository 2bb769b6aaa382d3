#pragma once

#include <QString>

namespace shared {

// The patient days the clerk typed for the claim (stored rounded to whole days); 0 when none. The
// entry, the direct filer and Form II read them through this one function.
int claimPatientDays(const QString& IdNum);

}  // namespace shared
