#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "demo/DemoHospital.h"
#include "reportviewer/procedures.h"
#include "shared/AppContext.h"
#include "shared/HospitalComponents.h"
#include "shared/procedures.h"
#include "support/Screenshot.h"
#include "support/ScriptedResponder.h"
#include "support/SignedIn.h"
#include "support/TestDatabase.h"
#include "transmittal/frmTransmittalByBatch.h"
#include "transmittal/frmTransmittalReport.h"
#include "transmittal/procedures.h"
#include <gtest/gtest.h>

// The transmittal window on the demo hospital, signed in as its billing clerk.
TEST(TransmittalsOnTheDemo, ADateWithTwoNumbersGoesToTheBatchWindowAndTheWaitingBatchIsListed) {
    testing_support::TestDatabase database;
    demo::DemoOptions options;
    options.today = QDate(2014, 3, 5);
    demo::buildDemoHospital(database.db(), options);
    shared::ContextScope scope;
    auto connection = database.take();
    shared::registerProcedures(connection->procedures());
    reportviewer::registerProcedures(connection->procedures());
    transmittal::registerTransmittalProcedures(connection->procedures());
    scope.context().session = testing_support::makeSession(std::move(connection));
    scope.context().session->setPasswordDeptCode("8");
    ASSERT_TRUE(scope.context().session->openDatabase());
    ASSERT_TRUE(scope.context().session->logIn("CLERK1", "clerk1"));
    db::Connection& c = scope.context().db();
    c.setClock(testing_support::fixedNow);
    scope.context().settings.ServerDate = testing_support::fixedNow();
    shared::connectHospitalComponents(c.connectionString());

    // The waiting batch holds an O'BRIEN and a PEÑA.
    const db::Recordset waiting =
        c.query("SELECT PatientName FROM Medicare.Medic_DumpTransmittal ORDER BY PatientName");
    ASSERT_EQ(waiting.recordCount(), 2);
    EXPECT_TRUE(waiting.at(0, 0).toText().startsWith("O'BRIEN"));
    EXPECT_TRUE(waiting.at(1, 0).toText().startsWith("PEÑA"));

    testing_support::ScriptedResponder responder;
    auto& w = transmittal::frmTransmittalReport::instance();
    w.Form_Load();
    w.OptCaseType[3]->click();
    testing_support::saveScreenshot(w, "frmTransmittalReport-demo");
    // Three days ago SSS in-patients got two numbers and one claim still has none.
    w.OptCaseType[2]->click();
    w.dpTransDate->setDate(QDate(2014, 3, 2));
    ASSERT_GE(w.flexMSHEntry->rowCount(), 6);
    responder.expectModal("frmTransmittalByBatch", [&](QDialog& d) {
        auto& b = static_cast<transmittal::frmTransmittalByBatch&>(d);
        EXPECT_EQ(b.grdBatch->rowCount(), 2);
        EXPECT_GE(b.grdTransmittalList2->rowCount(), 1);
        testing_support::saveScreenshot(b, "frmTransmittalByBatch-demo");
    });
    w.cmdGenerate->click();
    EXPECT_EQ(c.query("SELECT TransNum FROM Medicare.tbMedIndexNumber").at(0, 0).toText(), "9003");
}
