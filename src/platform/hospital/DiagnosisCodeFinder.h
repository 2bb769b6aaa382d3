#pragma once

#include "Component.h"

namespace hospital {

// The hospital system's ICD-10 code search.
class DiagnosisCodeFinder : public Component {
  public:
};

}  // namespace hospital
