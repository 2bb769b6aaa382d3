#pragma once

#include "Component.h"

namespace hospital {

// The hospital system's relative value scale search.
class RvsCodeFinder : public Component {
  public:
};

}  // namespace hospital
