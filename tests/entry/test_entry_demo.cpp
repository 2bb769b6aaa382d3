#include <QTabWidget>

#include "entry/acr/frmEntryACR.h"
#include "entry/acr/procedures.h"
#include "platform/schema/demo/DemoHospital.h"
#include "platform/ui/EntryGrid.h"
#include "reportviewer/procedures.h"
#include "shared/HospitalComponents.h"
#include "shared/PasswordScrambler.h"
#include "shared/procedures.h"
#include "support/Screenshot.h"
#include "support/ScriptedResponder.h"
#include "support/SignedIn.h"
#include "support/TestDatabase.h"
#include <gtest/gtest.h>

namespace {

// The entry window on the demo hospital, signed in as its billing clerk.
TEST(EntryOnTheDemo, TheClaimWithSixteenDoctorsFillsTheWholeDoctorGrid) {
    testing_support::TestDatabase database;
    demo::DemoOptions options;
    options.today = QDate(2014, 3, 5);
    demo::buildDemoHospital(database.db(), options);
    shared::ContextScope scope;
    auto connection = database.take();
    shared::registerProcedures(connection->procedures());
    reportviewer::registerProcedures(connection->procedures());
    entry::registerEntryProcedures(connection->procedures());
    scope.context().session = testing_support::makeSession(std::move(connection));
    scope.context().session->setPasswordDeptCode("8");
    ASSERT_TRUE(scope.context().session->openDatabase());
    ASSERT_TRUE(scope.context().session->logIn("CLERK1", "clerk1"));
    db::Connection& c = scope.context().db();
    shared::ClaimRecord().Connect(c.connectionString());
    shared::DoctorSearch().Connect(c.connectionString());
    const QString id = c.query("SELECT IDNum FROM Medicare.tbMedDoctors GROUP BY IDNum HAVING count(*) = 16")
                           .at(0, 0)
                           .toText();

    testing_support::ScriptedResponder responder;
    entry::frmEntryACR w;
    w.setIdNum(id);
    w.resize(884, 702);
    w.Form_Load();
    EXPECT_TRUE(w.unplacedDoctors.isEmpty());
    for (int row = 1; row <= 16; ++row) EXPECT_FALSE(w.geDoctors->TextMatrix(row, 1).isEmpty()) << row;
    w.stMed->setCurrentIndex(3);
    testing_support::saveScreenshot(w, "frmEntryACR-demo-doctors");
    w.stMed->setCurrentIndex(0);
    testing_support::saveScreenshot(w, "frmEntryACR-demo-member");
}

}  // namespace
