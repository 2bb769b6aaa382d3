// The demo's rows for the reports of report window 3 that its dialogs open on today.

#include "DemoHospital.h"
#include "platform/db/Connection.h"

namespace demo {

void writeDemoCatalogueView3(db::Connection& conn, const DemoOptions& options) {
    (void)conn;
    (void)options;
}

}  // namespace demo
