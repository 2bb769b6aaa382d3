#pragma once

#include "platform/db/Cursor.h"

namespace db {
class ProcedureRegistry;
}

namespace reports {

// Registers the procedures that fill the report work tables for one user and empty them again:
// the insurer's deductions (MedicRep_DailyMedicare and its forms, MedicRep_DeleteDailyMedicare),
// the payment status (MedicRep_Get{UnderPaid,OverPaid,FullyPaid,UnPaid} with their All and
// Updated forms, MedicRep_GetUnPaidUnderpaidUpdated, MedicRep_DeleteUnderPaid), the logbooks
// (MedicRep_LabLogBook, MedicRep_XrayLogBook, MedicRep_OrLogBook and the deletes) and the patients
// left from the month before (Medic_GetRemainingPreviousMonth).
void registerWorkTableProcedures(db::ProcedureRegistry& registry);

// The rows a period's fill writes for its user, as the statement that selects them: the
// payment-status fills (MedicRep_GetUnPaidAll, ...), the logbooks (MedicRep_LabLogBook, ...) and
// the daily deductions of a period (MedicRep_DailyMedicareNew, ...), with the fill's arguments.
// Throws db::DbError for another procedure or arguments the fill refuses.
db::Statement workTableRows(const QString& procedure, const db::Params& args);

}  // namespace reports
