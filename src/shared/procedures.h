#pragma once

namespace db {
class ProcedureRegistry;
}

namespace shared {

// Registers the stored procedures of the shared services on a connection's registry.
void registerProcedures(db::ProcedureRegistry& registry);

}  // namespace shared
