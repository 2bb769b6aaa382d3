#pragma once

#include "platform/db/ProcedureRegistry.h"

namespace shell {

// The main window's stored procedures: the computed and posted lists, the returned and
// nearly-elapsed claim checks, the deletion of a direct filer's claim, and the claim's deduction
// and doctors' fees that the claim parts print.
void registerProcedures(db::ProcedureRegistry& registry);

}  // namespace shell
