#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace demo {

// A member's record changed as a clerk changes it in a claim or Form 1 window: through the
// program's own save of the members' file, which writes only the entry changed ("EmployerNum" or
// "Street", to `value`) and keeps the rest of the member as on file.
void changeDemoMember(db::Connection& conn, const QString& memberNumber, const QString& column,
                      const QString& value, const QString& where);

}  // namespace demo
