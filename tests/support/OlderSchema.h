#pragma once

// The schema an older release left a data folder at, for tests of the program's upgrade.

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

}  // namespace testing_support
