#pragma once

#include "Component.h"

namespace hospital {

// The hospital system's zip code search.
class PostalCodeSearch : public Component {
  public:
};

}  // namespace hospital
