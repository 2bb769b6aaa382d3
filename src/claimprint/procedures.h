#pragma once

namespace db {
class ProcedureRegistry;
}

namespace claimprint {

// The stored procedures of the claim form prints.
void registerClaimPrintProcedures(db::ProcedureRegistry& registry);
// Stand-ins for procedures that the claim-entry and computation windows provide; registered only
// where those windows' own are not.
void registerClaimPrintInterimProcedures(db::ProcedureRegistry& registry);

}  // namespace claimprint
