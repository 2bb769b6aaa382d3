#pragma once

#include <QString>
#include <utility>
#include <vector>

#include "platform/db/Recordset.h"

namespace reference {

// The report signatories: Name, Official Capacity, Active, Code.
db::Recordset signatoryList();
void addSignatory(const QString& name, const QString& capacity);

// A signatory as stored now, for an edit to start from; throws db::RowChangedError (removed) when
// another user deleted it since the list was read.
struct StoredSignatory {
    QString name, capacity;
};
StoredSignatory storedSignatory(int code);

// The saves below act on a signatory as the window showed it (its name and capacity) and refuse,
// storing nothing, where another user changed or removed it since (db::RowChangedError).
void editSignatory(int code, const StoredSignatory& shown, const QString& name, const QString& capacity);
void deleteSignatory(int code, const StoredSignatory& shown);
// Makes one signatory the active one and the others listed inactive: `listed` holds each listed
// signatory's code and whether the list showed it active.
void activateSignatory(int code, const std::vector<std::pair<int, bool>>& listed);

}  // namespace reference
