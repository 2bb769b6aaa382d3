#include "RvsCodeFinder.h"

namespace hospital {}  // namespace hospital
