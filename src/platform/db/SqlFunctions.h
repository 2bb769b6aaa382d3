#pragma once

namespace db {

class Connection;

// The T-SQL functions that the program's statements use and SQLite lacks: ifnull(a, b) and
// getdate(), which reads the connection's clock.
void registerSqlFunctions(Connection& connection);

}  // namespace db
