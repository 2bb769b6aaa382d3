#pragma once

namespace db {
class ProcedureRegistry;
}

namespace adjustments {

// Registers the stored procedures of the over-medication allowances and of the distribution of
// the insurer's amounts: their item lists.
void registerAllocationAdjustmentProcedures(db::ProcedureRegistry& registry);

}  // namespace adjustments
