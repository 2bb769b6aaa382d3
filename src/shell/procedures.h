#pragma once

#include "platform/db/ProcedureRegistry.h"

namespace shell {

// The main window's stored procedures: the computed and posted lists, the returned and
// nearly-elapsed claim checks and the deletion of a direct filer's claim.
void registerProcedures(db::ProcedureRegistry& registry);

// The claim's deduction and doctors' fees that the claim parts print belong to the computation;
// until it registers its own, this stand-in answers them. Registered after every other
// procedure, and only when no other is.

}  // namespace shell
