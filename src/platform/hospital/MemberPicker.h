#pragma once

#include "Component.h"

namespace hospital {

// The hospital system's list of the insurer's members.
class MemberPicker : public Component {
  public:
    // Shows the members of the membership type (its code as text; empty for every type) whose
    // number or last name begins with the search text, and answers the member number picked;
    // empty text when the user cancels.
    QString Pick(const QString& searchText, const QString& memberTypeCode);
};

}  // namespace hospital
