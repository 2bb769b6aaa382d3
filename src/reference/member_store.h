#pragma once

#include <QString>

#include "platform/db/Recordset.h"

namespace reference {

// Members (true) or employers (false) whose number or name begins with the text: key, name.
db::Recordset memberOrEmployerList(bool members, const QString& text);
// Deletes exactly the member or employer of a key; answers the rows removed.
long long deleteMemberOrEmployer(bool members, const QString& key);

}  // namespace reference
