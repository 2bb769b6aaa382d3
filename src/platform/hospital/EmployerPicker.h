#pragma once

#include "Component.h"

namespace hospital {

// The hospital system's employer list picker.
class EmployerPicker : public Component {
  public:
};

}  // namespace hospital
