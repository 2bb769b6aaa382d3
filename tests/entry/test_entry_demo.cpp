#include <QLineEdit>
#include <QTabWidget>

#include "entry/acr/frmEntryACR.h"
#include "entry/common/procedures.h"
#include "platform/schema/demo/DemoHospital.h"
#include "platform/ui/EntryGrid.h"
#include "reference/procedures.h"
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
    reference::registerReferenceProcedures(connection->procedures());
    scope.context().session = testing_support::makeSession(std::move(connection));
    scope.context().session->setPasswordDeptCode("8");
    ASSERT_TRUE(scope.context().session->openDatabase());
    ASSERT_TRUE(scope.context().session->logIn("CLERK1", "clerk1"));
    db::Connection& c = scope.context().db();
    shared::connectHospitalComponents(c.connectionString());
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
    // The window as the clerk sees it, at its designed size.
    w.show();
    w.resize(884, 702);
    // It fits a clerk's screen; the tab pages scroll where they hold more.
    EXPECT_LE(w.width(), 1024);
    EXPECT_LE(w.height(), 740);
    for (int tab = 0; tab < 5; ++tab) {
        w.stMed->setCurrentIndex(tab);
        testing_support::saveScreenshot(w, QStringLiteral("frmEntryACR-demo-tab%1").arg(tab + 1));
    }

    // New claims: an admission, a hemodialysis visit and an emergency-room visit never entered.
    const struct {
        const char* name;
        const char* sql;
    } fresh[] = {
        {"admission",
         "SELECT A.IDNum FROM Patient_Data.tbPatient A WHERE A.DcrDate IS NOT NULL AND NOT EXISTS "
         "(SELECT 1 FROM Medicare.tbMedPatient P WHERE P.IDNum = A.IDNum) LIMIT 1"},
        {"hemodialysis",
         "SELECT O.IDNum FROM Patient_Data.tbOutPatient O WHERE ifnull(O.HemoNum, '') <> '' AND NOT "
         "EXISTS (SELECT 1 FROM Medicare.tbMedPatient P WHERE P.IDNum = O.IDNum) LIMIT 1"},
        {"er",
         "SELECT O.IDNum FROM Patient_Data.tbOutPatient O WHERE ifnull(O.ERNum, '') <> '' AND NOT EXISTS "
         "(SELECT 1 FROM Medicare.tbMedPatient P WHERE P.IDNum = O.IDNum) LIMIT 1"},
    };
    for (const auto& f : fresh) {
        const db::Recordset rs = c.query(QString::fromLatin1(f.sql));
        if (rs.isEmpty()) continue;
        entry::frmEntryACR n;
        n.setIdNum(rs.at(0, 0).toText());
        n.Form_Load();
        EXPECT_EQ(n.txtPatInfo[0]->text(), rs.at(0, 0).toText()) << f.name;
        EXPECT_FALSE(n.txtPatInfo[2]->text().isEmpty()) << f.name;
        if (QLatin1String(f.name) == QLatin1String("hemodialysis")) {
            EXPECT_EQ(n.txtAdmDx->text(), "ESRD ON HD");
        }
        n.show();
        n.resize(884, 702);
        n.stMed->setCurrentIndex(1);
        testing_support::saveScreenshot(n,
                                        QStringLiteral("frmEntryACR-demo-new-%1").arg(QLatin1String(f.name)));
    }
}

}  // namespace
