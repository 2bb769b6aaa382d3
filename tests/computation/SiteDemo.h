#pragma once

#include <QTemporaryDir>

#include "adjustments/AllocationProcedures.h"
#include "adjustments/procedures.h"
#include "computation/procedures.h"
#include "demo/DemoHospital.h"
#include "platform/db/Connection.h"
#include "reportviewer/procedures.h"
#include "shared/AppContext.h"
#include "shared/HospitalComponents.h"
#include "shared/HospitalSettings.h"
#include "shared/procedures.h"
#include "support/DemoCache.h"
#include "support/SignedIn.h"
#include "support/TestDatabase.h"
#include <gtest/gtest.h>

namespace computation_tests {

// The demo hospital made for a site on the tests' fixed day, as the program opens it, with no one
// signed in yet: what the whole-demo computation tests start from. A slashing design ("1" to "3")
// makes the hospital of that design; none keeps the demo's own.
class SiteDemo {
  public:
    explicit SiteDemo(const QString& site, const QString& slashingForm = QString()) {
        auto conn = db::Connection::create(dir_.path());
        conn->setClock(testing_support::fixedNow);
        demo::DemoOptions options;
        options.today = testing_support::fixedNow().date();
        options.site = site;
        options.slashingForm = slashingForm;
        testing_support::buildDemoHospital(*conn, options);
        shared::registerProcedures(conn->procedures());
        computation::registerProcedures(conn->procedures());
        reportviewer::registerProcedures(conn->procedures());
        adjustments::registerAdjustmentProcedures(conn->procedures());
        adjustments::registerAllocationAdjustmentProcedures(conn->procedures());
        scope_.context().session = testing_support::makeSession(std::move(conn));
        scope_.context().session->setPasswordDeptCode("8");
        EXPECT_TRUE(scope_.context().session->openDatabase());
    }
    // Signs the clerk in (his password is his code in small letters) with the hospital's options.
    bool signIn(const QString& clerk) {
        if (!scope_.context().session->logIn(clerk, clerk.toLower())) return false;
        shared::connectHospitalComponents(db().connectionString());
        shared::ClaimRecord().Connect(db().connectionString());
        shared::LoadHospitalCode();
        shared::LoadHospitalInfo();
        shared::LoadHospitalOptions();
        shared::LoadBuildFileSetting();
        scope_.context().settings.isAllowUserVerification = false;
        return true;
    }
    db::Connection& db() { return scope_.context().db(); }
    shared::AppContext& context() { return scope_.context(); }

  private:
    QTemporaryDir dir_;
    shared::ContextScope scope_;
};

}  // namespace computation_tests
