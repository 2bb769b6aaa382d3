#include "platform/db/ProcedureRegistry.h"
#include "procedures.h"

namespace shared {

void registerPickProcedures(db::ProcedureRegistry&) {}

}  // namespace shared
