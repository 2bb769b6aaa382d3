#pragma once

#include "Component.h"

namespace hospital {

// The hospital system's zip code list.
class PostalCodeList : public Component {
  public:
};

}  // namespace hospital
