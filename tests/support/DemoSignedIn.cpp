#include "support/DemoSignedIn.h"

#include "demo/DemoHospital.h"
#include "reportviewer/procedures.h"
#include "shared/HospitalComponents.h"
#include "shared/HospitalSettings.h"
#include "shared/procedures.h"
#include "support/DemoCache.h"
#include "support/SignedIn.h"

namespace testing_support {

DemoSignedIn::DemoSignedIn(const QString& site, const QDate& day, int admissions) {
    demo::DemoOptions options;
    options.site = site;
    if (day.isValid()) options.today = day;
    if (admissions > 0) options.admissions = admissions;
    {
        // Made through the kept demo, so that a test program makes each site's hospital once. While
        // it is made its clock stands at the start of the demo's day: every test of that day reads
        // the one kept hospital, and what the making stamps with the time (a letter saved, a log)
        // is dated that morning, before anything a test then does.
        auto made = db::Connection::create(dir_.path());
        made->setClock([at = QDateTime(options.today, QTime(0, 0))] { return at; });
        testing_support::buildDemoHospital(*made, options);
    }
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
