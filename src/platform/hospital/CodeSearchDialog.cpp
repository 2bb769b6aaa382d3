#include "CodeSearchDialog.h"

namespace hospital {

void CodeSearchDialog::Initialize_Classes() { classesInitialized_ = true; }

}  // namespace hospital
