#pragma once

#include <QString>

#include "shared/AppContext.h"

namespace transmittal {

// The hospital's site code, which switches the transmittal windows' per-site behaviour.
inline const QString& currentSite() { return shared::app().settings.SiteCode; }
inline bool atSite(const char* code) { return currentSite() == QLatin1String(code); }

}  // namespace transmittal
