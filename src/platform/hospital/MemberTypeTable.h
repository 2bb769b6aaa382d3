#pragma once

#include <QStringList>

#include "Component.h"

namespace hospital {

// The hospital system's member types and their first-generation rates.
class MemberTypeTable : public Component {
  public:
    // ---- Used by the main window.

    // The member types' names, in the order of their numbers (type 1 first).
    QStringList Types();
};

}  // namespace hospital
