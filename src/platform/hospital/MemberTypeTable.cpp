#include "MemberTypeTable.h"

namespace hospital {}  // namespace hospital
