#pragma once

namespace db {
class ProcedureRegistry;
}

namespace reportviewer {

// Registers the report viewer's stored procedures: the statement of charges' work table
// (Medic_ChargesClearTable, Medic_ChargesPatient, Medic_ChargesPatientOP) and the claim parts'
// confinement information (MedicRep_AddInfo_Part34).
void registerProcedures(db::ProcedureRegistry& registry);

}  // namespace reportviewer
