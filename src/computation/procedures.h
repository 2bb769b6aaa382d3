#pragma once

namespace db {
class ProcedureRegistry;
}

namespace computation {

// Registers the stored procedures of the case-rate computation windows: their look-ups, the
// case-rate computation, the tentative dump and the saves of a computed claim.
void registerProcedures(db::ProcedureRegistry& registry);

// The look-ups (procedures_lookups.cpp) and the saves (procedures.cpp).
void registerLookupProcedures(db::ProcedureRegistry& registry);
void registerSaveProcedures(db::ProcedureRegistry& registry);
// The out-patient window's look-ups (procedures_op.cpp).
void registerOutPatientProcedures(db::ProcedureRegistry& registry);
// The manual allocation's item list (procedures_allocation.cpp).
void registerAllocationProcedures(db::ProcedureRegistry& registry);

}  // namespace computation
