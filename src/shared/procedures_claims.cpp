#include "platform/db/ProcedureRegistry.h"
#include "procedures.h"

namespace shared {

void registerClaimProcedures(db::ProcedureRegistry&) {}

}  // namespace shared
