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

}  // namespace reports
