/*
 * Gathers the SQL that builds and upgrades each database into one ordered list of steps per
 * database. The program's own set is loaded from built-in resources the first time program() is
 * called: the base file goes in as version 1, then each numbered migration. Every step passes
 * through add(), which refuses a repeated version and keeps the list sorted, and steps() and
 * latest() rely on that order.
 */
#include "Schema.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>

#include "DbError.h"

namespace db {

namespace {

QString readResource(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("The built-in schema file %1 cannot be read").arg(path));
    return QString::fromUtf8(f.readAll());
}

SchemaSet loadProgramSchema() {
    SchemaSet set;
    // The leading digits are the version: "0002_rooms.sql" gives 2. Another .sql name stops the
    // load instead of being skipped.
    static const QRegularExpression numbered(QStringLiteral("^(\\d+)_.*\\.sql$"));
    for (const QString& database : SchemaSet::databases()) {
        // The base takes version 1, so a migration numbered 1 is refused by add() as a duplicate.
        set.add(database, {1, database + QStringLiteral(".sql"),
                           readResource(QStringLiteral(":/schema/%1.sql").arg(database))});
        const QDir dir(QStringLiteral(":/schema/migrations/%1").arg(database));
        for (const QString& file : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
            const auto m = numbered.match(file);
            if (!m.hasMatch())
                throw DbError(
                    QStringLiteral("Migration %1 of %2 is not named NNNN_what.sql").arg(file, database));
            set.add(database, {m.captured(1).toInt(), file, readResource(dir.filePath(file))});
        }
    }
    return set;
}

}  // namespace

const QStringList& SchemaSet::databases() {
    static const QStringList names{QStringLiteral("Medicare"), QStringLiteral("Patient_Data"),
                                   QStringLiteral("Billing"),  QStringLiteral("Build_File"),
                                   QStringLiteral("Password"), QStringLiteral("Station"),
                                   QStringLiteral("Inventory")};
    return names;
}

const SchemaSet& SchemaSet::program() {
    // Built once, on first use. If loading throws, the set stays unbuilt and the next call tries
    // again.
    static const SchemaSet set = loadProgramSchema();
    return set;
}

void SchemaSet::add(const QString& database, SchemaStep step) {
    auto& list = steps_[database];
    const auto same = std::find_if(list.begin(), list.end(),
                                   [&](const SchemaStep& s) { return s.version == step.version; });
    if (same != list.end())
        throw DbError(
            QStringLiteral("Two schema steps of %1 have version %2").arg(database).arg(step.version));
    list.push_back(std::move(step));
    // Sorted after each insertion, so steps may be added in any order and latest() can read the
    // last one.
    std::sort(list.begin(), list.end(),
              [](const SchemaStep& a, const SchemaStep& b) { return a.version < b.version; });
}

const std::vector<SchemaStep>& SchemaSet::steps(const QString& database) const {
    // Static, so the reference returned for an unknown database stays valid after the call.
    static const std::vector<SchemaStep> none;
    const auto it = steps_.constFind(database);
    return it == steps_.constEnd() ? none : it.value();
}

int SchemaSet::latest(const QString& database) const {
    const auto& list = steps(database);
    return list.empty() ? 0 : list.back().version;
}

}  // namespace db
