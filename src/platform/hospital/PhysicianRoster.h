#pragma once

#include "Component.h"

namespace hospital {

// The hospital system's list of doctors.
class PhysicianRoster : public Component {
  public:
};

}  // namespace hospital
