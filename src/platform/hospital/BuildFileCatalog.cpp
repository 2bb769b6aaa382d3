#include "BuildFileCatalog.h"

namespace hospital {}  // namespace hospital
