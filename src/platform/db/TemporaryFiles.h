#pragma once

namespace db {

// Makes SQLite's temporary files (a statement's journal, the journal of the temporary tables)
// take writes of any length, as its database files do: installed as the default file layer of
// the process, once, after SQLite's own settings are made and before any file is opened.
void writeTemporaryFilesWhole();

}  // namespace db
