/*
 * Opens the component's connection and finds it again by its connection string while connected.
 */
#include "PatientRecords.h"

namespace hospital {

void PatientRecords::OpenConnection(const QString& connectionString) { Connect(connectionString); }

db::Connection* PatientRecords::ActiveConnection() const {
    return isConnected() ? OpenConnections::find(connectionString()) : nullptr;
}

}  // namespace hospital
