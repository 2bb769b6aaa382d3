#pragma once

namespace db {
class ProcedureRegistry;
}

namespace directfiling {

// The stored procedures of the direct filer's window: the waiver's receipts.
void registerDirectFilingProcedures(db::ProcedureRegistry& registry);
// Those of the member's Form 1, its cancellation and the member account.
void registerForm1Procedures(db::ProcedureRegistry& registry);
// Those of the maternity care package record.
void registerMaternityProcedures(db::ProcedureRegistry& registry);
// All of the above.
void registerAllDirectFilingProcedures(db::ProcedureRegistry& registry);

}  // namespace directfiling
