#pragma once

#include "Component.h"

namespace hospital {

// The hospital system's list of the members' employers.
class EmployerPicker : public Component {
  public:
    // Shows the employers and answers the employer number picked; empty text when cancelled.
    QString Pick();
};

}  // namespace hospital
