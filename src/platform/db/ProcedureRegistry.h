#pragma once

#include <QHash>
#include <QString>
#include <functional>

#include "Cursor.h"
#include "Recordset.h"
#include "Value.h"

namespace db {

class Connection;

// The stored procedures of the hospital databases, written in C++ and found by name without
// regard to case. Each subsystem registers its own on the connection at start-up.
class ProcedureRegistry {
  public:
    using Procedure = std::function<Recordset(Connection&, const Params&)>;
    // A procedure whose rows are those of one statement, in the statement's order: a reader that
    // shows rows before all are read (a report's first page) steps it a few rows at a time.
    using StatementProcedure = std::function<Statement(Connection&, const Params&)>;

    // name is "Database.Procedure" ("Medicare.Medic_GetUserName").
    void add(const QString& qualifiedName, Procedure procedure);
    // Registers a procedure answering with a statement; find() gives it too, as a procedure that
    // runs its statement and answers with every row.
    void addStatement(const QString& qualifiedName, StatementProcedure procedure);
    bool contains(const QString& qualifiedName) const;
    const Procedure* find(const QString& qualifiedName) const;
    // Null for a procedure that answers with rows of its own making.
    const StatementProcedure* findStatement(const QString& qualifiedName) const;

  private:
    QHash<QString, Procedure> procedures_;
    QHash<QString, StatementProcedure> statements_;
};

// The argument at position i of a procedure call; null when the caller passed fewer, as a
// database procedure reads a parameter left out.
const Value& argument(const Params& args, std::size_t i);

// The argument at position i as text ("" for null), as a procedure's text parameter reads it;
// trimmedTextArg without its surrounding blanks, as the key parameters compare.
QString textArg(const Params& args, std::size_t i);
QString trimmedTextArg(const Params& args, std::size_t i);

}  // namespace db
