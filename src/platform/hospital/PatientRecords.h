#pragma once

#include "Component.h"

namespace hospital {

// The hospital system's admission and out-patient records.
class PatientRecords : public Component {
  public:
    // Opens the component's connection to the databases the connection string names.
    void OpenConnection(const QString& connectionString);
    // The connection the component works on, or nullptr when it has none.
    db::Connection* ActiveConnection() const;
};

}  // namespace hospital
