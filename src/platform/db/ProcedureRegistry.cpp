#include "ProcedureRegistry.h"

#include "DbError.h"

namespace db {

void ProcedureRegistry::add(const QString& qualifiedName, Procedure procedure) {
    if (!qualifiedName.contains(QLatin1Char('.')))
        throw DbError(
            QStringLiteral("A stored procedure is registered with its database: %1").arg(qualifiedName));
    procedures_.insert(qualifiedName.toLower(), std::move(procedure));
}

bool ProcedureRegistry::contains(const QString& qualifiedName) const {
    return procedures_.contains(qualifiedName.toLower());
}

const ProcedureRegistry::Procedure* ProcedureRegistry::find(const QString& qualifiedName) const {
    const auto it = procedures_.constFind(qualifiedName.toLower());
    return it == procedures_.constEnd() ? nullptr : &it.value();
}

}  // namespace db
