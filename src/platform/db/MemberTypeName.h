#pragma once

#include <QString>

// The one rule by which every list and report names a member type: as the hospital's list of
// member types names it (Medicare.tbmedtype), by its code only where the list lacks it, so that a
// type reads alike under every heading and in every row.
namespace db {

// The name of the member type whose code is the SQL `code` (a text or number; blanks ignored).
QString memberTypeNameSql(const QString& code);

}  // namespace db
