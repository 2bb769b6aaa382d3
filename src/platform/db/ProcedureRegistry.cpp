/*
 * Keeps stored procedures under lower-cased names, so lookups ignore case. A procedure that
 * answers with a statement stands in two maps: procedures_ holds a wrapper that runs it and
 * returns its rows, statements_ the function that makes the statement. The argument helpers let a
 * procedure read its parameters by position.
 */
#include "ProcedureRegistry.h"

#include "Connection.h"
#include "DbError.h"

namespace db {

void ProcedureRegistry::add(const QString& qualifiedName, Procedure procedure) {
    if (!qualifiedName.contains(QLatin1Char('.')))
        throw DbError(
            QStringLiteral("A stored procedure is registered with its database: %1").arg(qualifiedName));
    // Two procedures under one name would leave the first caller reading the other's rows.
    const QString key = qualifiedName.toLower();
    if (procedures_.contains(key))
        throw DbError(QStringLiteral("The stored procedure %1 is registered twice").arg(qualifiedName));
    procedures_.insert(key, std::move(procedure));
}

void ProcedureRegistry::addStatement(const QString& qualifiedName, StatementProcedure procedure) {
    // The wrapper captures a copy, since the original is moved into statements_ below.
    add(qualifiedName, [procedure](Connection& c, const Params& args) {
        const Statement s = procedure(c, args);
        return c.query(s.sql, s.params, s.where);
    });
    // Comes after add(), whose throw on a bad or repeated name then leaves this map unchanged.
    statements_.insert(qualifiedName.toLower(), std::move(procedure));
}

bool ProcedureRegistry::contains(const QString& qualifiedName) const {
    return procedures_.contains(qualifiedName.toLower());
}

const ProcedureRegistry::Procedure* ProcedureRegistry::find(const QString& qualifiedName) const {
    const auto it = procedures_.constFind(qualifiedName.toLower());
    return it == procedures_.constEnd() ? nullptr : &it.value();
}

const ProcedureRegistry::StatementProcedure* ProcedureRegistry::findStatement(
    const QString& qualifiedName) const {
    const auto it = statements_.constFind(qualifiedName.toLower());
    return it == statements_.constEnd() ? nullptr : &it.value();
}

// With two arguments, index 2 gives the default Value; being static, it outlives the call that
// returns its reference.
const Value& argument(const Params& args, std::size_t i) {
    static const Value none;
    return i < args.size() ? args[i] : none;
}

QString textArg(const Params& args, std::size_t i) { return argument(args, i).toText(); }

QString trimmedTextArg(const Params& args, std::size_t i) { return argument(args, i).toText().trimmed(); }

}  // namespace db
