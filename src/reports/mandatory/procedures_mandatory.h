#pragma once

namespace db {
class ProcedureRegistry;
}

namespace reports {

// Registers the mandatory report's procedures: the hospital's figures of a period
// (Medic_GetCausesOfConfinement, Medic_GetSurgicalOutput, Medic_GetMortalityCensus), the saved
// record (Medic_GetMandatoryReportData, Medic_SaveMandatoryData) and the newborns of a month
// (Medic_NewBornMandatory).
void registerMandatoryProcedures(db::ProcedureRegistry& registry);

}  // namespace reports
