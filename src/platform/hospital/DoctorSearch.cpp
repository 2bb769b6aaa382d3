#include "DoctorSearch.h"

namespace hospital {}  // namespace hospital
