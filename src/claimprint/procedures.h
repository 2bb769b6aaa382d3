#pragma once

namespace db {
class ProcedureRegistry;
}

namespace claimprint {

// The stored procedures of the claim form prints.
void registerClaimPrintProcedures(db::ProcedureRegistry& registry);
// A stand-in for the computation's deduction and fee totals; registered only where the
// computation's own is not.

}  // namespace claimprint
