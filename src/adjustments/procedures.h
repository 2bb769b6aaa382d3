#pragma once

namespace db {
class ProcedureRegistry;
}

namespace adjustments {

// Registers the stored procedures of the charge-item adjustments: the item lists of the slashing
// windows, their copy of the claim's items, the rebuilds of the compensable items and of the
// charge summary, and the case type the pharmacy confirms.
void registerAdjustmentProcedures(db::ProcedureRegistry& registry);

}  // namespace adjustments
