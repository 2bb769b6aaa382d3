// The demo's rows for the reports of report window 2 that its dialogs open on today.

#include "DemoHospital.h"
#include "platform/db/Connection.h"

namespace demo {

void writeDemoCatalogueView2(db::Connection& conn, const DemoOptions& options) {
    (void)conn;
    (void)options;
}

}  // namespace demo
