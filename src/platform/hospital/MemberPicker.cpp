#include "MemberPicker.h"

namespace hospital {}  // namespace hospital
