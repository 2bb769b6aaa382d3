#pragma once

namespace db {
class DbError;
}

namespace shared {

// Tells the clerk of a database failure: the statement's cause in an "ERROR" box.
void showDbError(const db::DbError& e);

}  // namespace shared
