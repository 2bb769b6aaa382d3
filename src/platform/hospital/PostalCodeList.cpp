#include "PostalCodeList.h"

namespace hospital {}  // namespace hospital
