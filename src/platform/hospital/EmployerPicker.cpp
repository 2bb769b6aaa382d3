#include "EmployerPicker.h"

namespace hospital {}  // namespace hospital
