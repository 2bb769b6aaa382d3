#pragma once

#include <QString>

#include "platform/db/Connection.h"

namespace hospital {

// What every hospital-system component shares: it is connected with the session's connection
// string and then works on the hospital databases that string names. The connection itself is
// looked up at each use, so a component keeps working when the session is replaced (UNLOCK).
class Component {
  public:
    virtual ~Component() = default;

    // Answers whether the component can work on the databases the connection string names.
    bool Connect(const QString& connectionString);
    bool isConnected() const { return !connectionString_.isEmpty(); }
    const QString& connectionString() const { return connectionString_; }

  protected:
    // Forgets the databases the component was connected to.
    void disconnect() { connectionString_.clear(); }
    // The open connection of the databases this component was connected to; throws db::DbError
    // when the component was never connected or those databases are no longer open.
    db::Connection& db() const;

  private:
    QString connectionString_;
};

// The connections open in this program, found by their connection string: where a component
// finds the databases it was connected to. The session adds its connection when it opens it.
namespace OpenConnections {
void add(db::Connection& connection);
void remove(db::Connection& connection);
// The open connection to the data folder that the connection string names, or nullptr.
db::Connection* find(const QString& connectionString);
}  // namespace OpenConnections

}  // namespace hospital
