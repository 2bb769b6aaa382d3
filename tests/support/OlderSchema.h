#pragma once

// The schema an older release left a data folder at, for tests of the program's upgrade.

#include <stdexcept>

#include "platform/db/Connection.h"
#include "platform/db/Schema.h"

namespace testing_support {

// Every step of the program's schema before step number `version`.
inline db::SchemaSet schemaBefore(int version) {
    db::SchemaSet s;
    for (const QString& database : db::SchemaSet::databases())
        for (const db::SchemaStep& step : db::SchemaSet::program().steps(database))
            if (step.version < version) s.add(database, step);
    return s;
}

// Runs step `version` of the program's schema for `database` on a folder that already stands at
// the latest version, as the upgrade ran it on an older folder: rows a test stores the way an
// older release left them are then brought in line the way the upgrade brings them.
inline void runUpgradeStep(db::Connection& c, const QString& database, int version) {
    for (const db::SchemaStep& step : db::SchemaSet::program().steps(database))
        if (step.version == version) {
            c.executeScript(step.sql, database + QLatin1Char('/') + step.name);
            return;
        }
    throw std::logic_error("no such schema step");
}

}  // namespace testing_support
