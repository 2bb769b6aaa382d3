#include "PostalCodeSearch.h"

namespace hospital {}  // namespace hospital
