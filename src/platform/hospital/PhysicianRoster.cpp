#include "PhysicianRoster.h"

namespace hospital {}  // namespace hospital
