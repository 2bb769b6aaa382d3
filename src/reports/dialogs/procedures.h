#pragma once

namespace db {
class ProcedureRegistry;
}

namespace reports {

// Registers the stored procedures of the report dialogs: the day's discharge list
// (Patient_Data..sp_Adm_DailyDischarges).
void registerReportProcedures(db::ProcedureRegistry& registry);

}  // namespace reports
