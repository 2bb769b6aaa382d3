#pragma once

#include "Component.h"

namespace hospital {

// The hospital system's zip-code list.
class PostalCodeList : public Component {
  public:
    // Shows the zip codes with their towns, filtered by the search text (zip code or town), and
    // answers the zip code picked; empty text when the user cancels.
    QString Pick(const QString& searchText);
};

}  // namespace hospital
