/*
 * Leaves the database untouched: the claims step does nothing with its arguments.
 */
#include "DemoHospital.h"
#include "platform/db/Connection.h"

namespace demo {

void writeDemoClaims(db::Connection&, const DemoOptions&) {}

}  // namespace demo
