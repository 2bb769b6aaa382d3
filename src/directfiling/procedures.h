#pragma once

namespace db {
class ProcedureRegistry;
}

namespace directfiling {

// The stored procedures of the direct filer's window: the waiver's receipts.
void registerDirectFilingProcedures(db::ProcedureRegistry& registry);

}  // namespace directfiling
