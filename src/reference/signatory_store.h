#pragma once

#include <QString>

#include "platform/db/Recordset.h"

namespace reference {

// The report signatories: Name, Official Capacity, Active, Code.
db::Recordset signatoryList();
void addSignatory(const QString& name, const QString& capacity);
void editSignatory(const QString& name, const QString& capacity, int code);
// Makes one signatory the active one.
void activateSignatory(const QString& code);
void deleteSignatory(const QString& code);

}  // namespace reference
