#pragma once

#include "demo/DemoHospital.h"
#include "platform/db/Connection.h"

namespace testing_support {

// What demo::buildDemoHospital writes on a connection's files, made by the maker once for each
// build of the test program and each set of options, starting files and time of the connection's
// clock, kept beside the program (.demo-cache) and copied into the files afterwards: the same
// hospital row for row, each file the same page for page (only the schema counter in the file's
// header differs, counted up by the copy), at a fraction of the maker's cost. A making that read a
// clock that moved is never kept (what it writes depends on the time); a test of the maker itself
// calls the maker. Test programs running at once never read half a kept hospital: it is written
// under a temporary name and renamed into place whole, and a kept one is never written again.
demo::DemoSummary buildDemoHospital(db::Connection& conn, const demo::DemoOptions& options);

}  // namespace testing_support
