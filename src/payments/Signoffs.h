#pragma once

#include <QString>
#include <optional>

#include "payment_store.h"

namespace payments {

// The signed-in clerk, with no supervisor.
store::Signoff clerkSignoff();
// Runs a guarded action's supervisor validation: none when it was refused; otherwise the clerk
// with the supervisor who signed in (none when the hospital does not ask for one).
std::optional<store::Signoff> supervisorSignoff(const QString& remarks);
// The clerk's code, as the action log and the statements take it.
QString clerkCode();
// Writes a line of the action log under the clerk's code.
void logAction(const QString& action);

}  // namespace payments
