#pragma once

#include <QHash>
#include <QString>
#include <functional>

#include "Recordset.h"
#include "Value.h"

namespace db {

class Connection;

// The stored procedures of the hospital databases, written in C++ and found by name without
// regard to case. Each subsystem registers its own on the connection at start-up.
class ProcedureRegistry {
  public:
    using Procedure = std::function<Recordset(Connection&, const Params&)>;

    // name is "Database.Procedure" ("Medicare.Medic_GetUserName").
    void add(const QString& qualifiedName, Procedure procedure);
    bool contains(const QString& qualifiedName) const;
    const Procedure* find(const QString& qualifiedName) const;

  private:
    QHash<QString, Procedure> procedures_;
};

// The argument at position i of a procedure call; null when the caller passed fewer, as a
// database procedure reads a parameter left out.
const Value& argument(const Params& args, std::size_t i);

// The argument at position i as text ("" for null), as a procedure's text parameter reads it;
// trimmedTextArg without its surrounding blanks, as the key parameters compare.
QString textArg(const Params& args, std::size_t i);
QString trimmedTextArg(const Params& args, std::size_t i);

}  // namespace db
