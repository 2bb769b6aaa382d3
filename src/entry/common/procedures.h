#pragma once

#include <QChar>
#include <QString>

namespace db {
class ProcedureRegistry;
}

namespace entry {

// The doctor type a row of the entry's doctor grid stores its physician ('P') or cardiologist
// ('C') under: "P3", "P4", "C", "C2", ...
QString rowDoctorType(QChar letter, int row);

// Registers the stored procedures of the case-rate claim entry (those not registered yet).
void registerEntryProcedures(db::ProcedureRegistry& registry);

}  // namespace entry
