#pragma once

namespace db {
class ProcedureRegistry;
}

namespace reportviewer {

// Registers the report viewer's stored procedures: the statement of charges' work table
// (Medic_ChargesClearTable, Medic_ChargesPatient, Medic_ChargesPatientOP) and the claim parts'
// confinement information (MedicRep_AddInfo_Part34), the claim parts (MedicRep_ClaimParts) and
// the case-rate claim parts (MedicRep_Part34ACR).
// Also registers the patient ledger's (registerLedgerProcedures).
void registerProcedures(db::ProcedureRegistry& registry);
void registerLedgerProcedures(db::ProcedureRegistry& registry);
// The doctors' patient lists and the treatment ledgers (procedures_followup.cpp).
void registerFollowupReportProcedures(db::ProcedureRegistry& registry);

}  // namespace reportviewer
