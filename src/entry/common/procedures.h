#pragma once

namespace db {
class ProcedureRegistry;
}

namespace entry {

// Registers the stored procedures of the case-rate claim entry (those not registered yet).
void registerEntryProcedures(db::ProcedureRegistry& registry);

}  // namespace entry
