#pragma once

#include "Component.h"

namespace hospital {

// The hospital system's member list picker.
class MemberPicker : public Component {
  public:
};

}  // namespace hospital
