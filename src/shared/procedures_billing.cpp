#include "platform/db/ProcedureRegistry.h"
#include "procedures.h"

namespace shared {

void registerBillingProcedures(db::ProcedureRegistry&) {}

}  // namespace shared
