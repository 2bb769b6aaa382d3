#pragma once

#include "platform/db/Connection.h"
#include "platform/db/ProcedureRegistry.h"

namespace shell {

// The main window's stored procedures: the computed and posted lists, the returned and
// nearly-elapsed claim checks and the deletion of a direct filer's claim.
void registerProcedures(db::ProcedureRegistry& registry);

// The computed and posted lists as statements to step a screen at a time, with their counts: the
// arguments of Medic_PatientComputedInOutList and Medic_PatientPostedIPList; byId as the
// ...ByID procedures.
db::ListQuery computedListQuery(db::Connection& c, const db::Params& args, bool byId);
db::ListQuery postedListQuery(db::Connection& c, const db::Params& args, bool byId);

// The claim's deduction and doctors' fees that the claim parts print belong to the computation;
// until it registers its own, this stand-in answers them. Registered after every other
// procedure, and only when no other is.

}  // namespace shell
