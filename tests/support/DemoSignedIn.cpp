#include "support/DemoSignedIn.h"

#include "demo/DemoHospital.h"
#include "reportviewer/procedures.h"
#include "shared/HospitalComponents.h"
#include "shared/HospitalSettings.h"
#include "shared/procedures.h"
#include "support/SignedIn.h"

namespace testing_support {

DemoSignedIn::DemoSignedIn(const QString& site, const QDate& day) {
    demo::DemoOptions options;
    options.site = site;
    if (day.isValid()) options.today = day;
    demo::makeDemoHospital(dir_.path(), options);
    today = options.today;
    ok_ = signInOver(scope_.context(), db::Connection::open(dir_.path()), QStringLiteral("CLERK1"),
                     QStringLiteral("clerk1"));
    db::Connection& c = db();
    shared::registerProcedures(c.procedures());
    reportviewer::registerProcedures(c.procedures());
    shared::LoadHospitalOptions();
    shared::LoadHospitalInfo();  // the site code, as start-up reads it
    shared::connectHospitalComponents(c.connectionString());
}

}  // namespace testing_support
