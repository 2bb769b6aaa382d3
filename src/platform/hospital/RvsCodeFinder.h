#pragma once

#include <QString>

#include "Component.h"

namespace hospital {

// The hospital system's relative value scale search.
class RvsCodeFinder : public Component {
  public:
    // Shows the relative value scale's codes (code or description searched as typed) for the
    // clerk to pick one. True when one was picked: RvsCode and RUV then hold it, its unit of the
    // scale the older claims use. A cancelled search answers false and changes neither.
    bool Search();

    QString RvsCode() const { return rvsCode_; }
    double RUV() const { return ruv_; }

  private:
    QString rvsCode_;
    double ruv_ = 0;
};

}  // namespace hospital
