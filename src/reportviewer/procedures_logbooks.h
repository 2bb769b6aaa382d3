#pragma once

#include <QString>

namespace db {
class ProcedureRegistry;
}

namespace reportviewer {

// The logbooks that a site prints from the rows the logbook preparation (MedicRep_LogBook) wrote
// for the user and period: the first part of the insurer logbook, and the summary logbook.
enum class LogbookKind { FirstPart, Summary };
// Whether the site prepares that logbook's rows before it prints it.
bool logbookPreparedAt(const QString& site, LogbookKind kind);

// Registers the logbooks' procedures: the logbook preparation (MedicRep_LogBook), the rows the
// insurer logbooks print (MedicRep_LogBookList) and the admission and emergency-room logbooks
// that the reports database serves (REPORTS..PHICLogbook_Admission,
// REPORTS..PHICLogbook_EmergencyRoom).
void registerLogbookProcedures(db::ProcedureRegistry& registry);

}  // namespace reportviewer
