/*
 * Leaves the database untouched: the billing step does nothing with its arguments.
 */
#include "DemoHospital.h"
#include "platform/db/Connection.h"

namespace demo {

void writeDemoBilling(db::Connection&, const DemoOptions&) {}

}  // namespace demo
