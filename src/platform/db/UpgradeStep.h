#pragma once

#include <QString>
#include <QStringList>

namespace db {

class Connection;

// Splits a schema step into its statements, each with the comments before it, without preparing
// them (a later statement may name a table an earlier one makes).
QStringList statementsOf(const QString& script);

// Runs one schema step of an upgrade. A table the step rebuilds to give its columns new
// collations (made anew under a passing name, filled with every row and column of the old one,
// the old one dropped and the new one renamed to its name) is not copied row by row where the
// copy would store exactly the rows, values and row numbers the old table holds: the new table
// takes over the old one's rows as they lie in the file, and the old table is then dropped and
// the new one renamed as the step says. A collation governs only how keys compare, never how a
// row is stored, and the step's indexes are built after it as written, so the folder comes out
// as the copy leaves it while the large tables are written once instead of twice. Wherever any
// of that is not certain the step's statements run as written. Returns how many tables took over
// their rows without the copy.
int runUpgradeStep(Connection& c, const QString& script, const QString& where);

}  // namespace db
