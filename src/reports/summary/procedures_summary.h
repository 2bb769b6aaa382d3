#pragma once

namespace db {
class ProcedureRegistry;
}

namespace reports {

// Registers the month's activity of the summary (MedicRep_MonthlySummaryActivity).
void registerSummaryProcedures(db::ProcedureRegistry& registry);

}  // namespace reports
