#pragma once

namespace db {
class ProcedureRegistry;
}

namespace reference {

// Registers the stored procedures of the reference-data windows and pickers.
void registerReferenceProcedures(db::ProcedureRegistry& registry);

// The pickers' and viewers' procedures (procedures.cpp).
void registerPickerProcedures(db::ProcedureRegistry& registry);
// The maintenance windows' procedures: classification, signatories, hospital information,
// doctors' order, purging and deletion (procedures_maintenance.cpp).
void registerMaintenanceProcedures(db::ProcedureRegistry& registry);

}  // namespace reference
