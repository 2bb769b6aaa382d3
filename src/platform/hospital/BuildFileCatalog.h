#pragma once

#include "Component.h"

namespace hospital {

// The hospital system's charge-item catalogue.
class BuildFileCatalog : public Component {
  public:
};

}  // namespace hospital
