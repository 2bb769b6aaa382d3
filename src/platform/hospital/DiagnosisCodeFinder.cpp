#include "DiagnosisCodeFinder.h"

namespace hospital {}  // namespace hospital
