#pragma once

#include "Component.h"

namespace hospital {

// The hospital system's member types and their first-generation rates.
class MemberTypeTable : public Component {
  public:
};

}  // namespace hospital
