#pragma once

#include <QString>

#include "platform/db/Cursor.h"

namespace db {
class ProcedureRegistry;
}

namespace directfiling {

// The stored procedures of the direct filer's window: the waiver's receipts.
void registerDirectFilingProcedures(db::ProcedureRegistry& registry);
// Those of the member's Form 1, its cancellation and the member account.
void registerForm1Procedures(db::ProcedureRegistry& registry);
// Those of the maternity care package record.
void registerMaternityProcedures(db::ProcedureRegistry& registry);
// Every Form 1 on file whose admission or member number begins with `search` (all of them when it
// is empty), newest first: member number, admission number, patient name, member name, date
// received, reason of its cancellation, the cancelled flag.
db::Statement form1ListStatement(const QString& search);
// All of the above.
void registerAllDirectFilingProcedures(db::ProcedureRegistry& registry);

}  // namespace directfiling
