#pragma once

#include "Component.h"

namespace hospital {

// The hospital system's doctor search.
class DoctorSearch : public Component {
  public:
};

}  // namespace hospital
