#include "ClaimRecord.h"

namespace hospital {}  // namespace hospital
