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
// The payment-status reports' rows of the signed-in user (MedicRep_ReceivableStatusRows,
// MedicRep_PaymentStatusRows).
void registerCensusProcedures(db::ProcedureRegistry& registry);
// The period reports of the third report window (procedures_view3.cpp).
void registerView3Procedures(db::ProcedureRegistry& registry);
// The summarized statement of account's (codes 57 and 58).
void registerSOAProcedures(db::ProcedureRegistry& registry);
// The mandatory monthly report's front census and the DOH report's classification.
void registerMandatoryViewerProcedures(db::ProcedureRegistry& registry);
// The second report window's receivable, payment, package and registry reports.
void registerView2Procedures(db::ProcedureRegistry& registry);
// The claim-aging reports' (registerAgingProcedures).
void registerAgingProcedures(db::ProcedureRegistry& registry);
// The doctors' patient lists and the treatment ledgers (procedures_followup.cpp).
void registerFollowupReportProcedures(db::ProcedureRegistry& registry);

}  // namespace reportviewer
