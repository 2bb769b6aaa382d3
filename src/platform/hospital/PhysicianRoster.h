#pragma once

#include "Component.h"

namespace hospital {

// The hospital system's list of doctors.
class PhysicianRoster : public Component {
  public:
    // Shows the doctor list filtered by the search text (code or name) and answers the code
    // picked; empty text when the user cancels.
    QString Pick(const QString& searchText);
};

}  // namespace hospital
