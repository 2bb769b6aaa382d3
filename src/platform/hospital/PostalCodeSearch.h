#pragma once

#include "Component.h"

namespace hospital {

// The hospital system's zip-code look-up.
class PostalCodeSearch : public Component {
  public:
    // True when the zip code is known; Town (and Province) then hold its town.
    bool Find(const QString& zipCode);
    QString Town;
    QString Province;
};

}  // namespace hospital
