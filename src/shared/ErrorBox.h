#pragma once

namespace db {
class DbError;
}

namespace shared {

// Tells the clerk of a database failure: the statement's cause in an "ERROR" box; a save refused
// because another user changed what the window showed, in the refusal's own words.
void showDbError(const db::DbError& e);

}  // namespace shared
