#include "HostShell.h"

namespace hospital {}  // namespace hospital
