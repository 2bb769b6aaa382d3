#pragma once

#include "computation/ComputationRules.h"

// The rules in which the in-patient computation of the generation before the case rates differs.
namespace computation::second {

// The notices of earlier confinements: the one of other hospitals whenever there was one, the one
// of the last 90 days only when the last confinement lies at most 90 days back. The window then
// takes the layout of the notices it shows.
ConfinementLayout confinementLayout(bool earlierConfinement, bool otherHospital, int daysDiffer);

// Whether a package's slashing flag, as its list keeps the text, allows slashing; an empty text
// does not.
bool flagIsSet(const QString& text);

}  // namespace computation::second
