// A computed claim may keep a doctor's Medicare fee where the hospital billed nothing for him (the
// computation's save keeps it so where no clerk may type a doctor's bill, and older releases stored
// such rows). The entry window's save judges against the bill only what the clerk changed in this
// opening, so an untouched save of such a claim goes through. The state is written by SQL as those
// saves leave it.

#include "demo/DemoHospital.h"
#include "entry/acr/frmEntryACR.h"
#include "entry/common/procedures.h"
#include "reference/procedures.h"
#include "reportviewer/procedures.h"
#include "shared/AppContext.h"
#include "shared/HospitalComponents.h"
#include "shared/procedures.h"
#include "support/DemoCache.h"
#include "support/ScriptedResponder.h"
#include "support/SignedIn.h"
#include "support/TestDatabase.h"
#include <gtest/gtest.h>

namespace {

TEST(UnbilledDoctorSave, AnUntouchedEntrySaveOfAComputedClaimWithAnUnbilledDoctorGoesThrough) {
    testing_support::TestDatabase database;
    shared::ContextScope scope;
    demo::DemoOptions options;
    options.today = QDate(2014, 3, 5);
    testing_support::buildDemoHospital(database.db(), options);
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
    ASSERT_FALSE(scope.context().settings.isAllowUpdateDoctorPF);

    // A computed claim of the case-rate forms, one doctor's fee as the computation's save keeps it
    // where the hospital billed nothing for him: no bill, his Medicare fee standing.
    const db::Recordset pick = c.query(QStringLiteral(
        "SELECT D.IDNum, D.DocCode FROM Medicare.tbMedDoctors D JOIN Medicare.tbMedPatient P ON P.IDNum = D.IDNum "
        "JOIN Medicare.tbMedActual X ON X.IDNum = D.IDNum WHERE D.MedicarePF > 0 AND substr(D.IDNum, -1) GLOB "
        "'[0-9]' AND ifnull(P.TagTransmittal, 0) = 0 AND P.AdmDate >= (SELECT ACRFormsImplementationDate FROM "
        "Medicare.tbMedHospital) ORDER BY D.IDNum LIMIT 1"));
    ASSERT_FALSE(pick.isEmpty());
    const QString id = pick.at(0, 0).toText(), code = pick.at(0, 1).toText();
    testing_support::ScriptedResponder control;
    {
        // The same claim as the demo stores it: its untouched save goes through.
        entry::frmEntryACR before;
        before.setIdNum(id);
        before.Form_Load();
        before.show();
        before.cmdSave_Click();
        ASSERT_TRUE(before.blnEntrySaved);
    }
    c.execute(QStringLiteral("UPDATE Medicare.tbMedDoctors SET ActualPF = 0, PatientPF = 0 WHERE IDNum = ? AND "
                             "DocCode = ?"),
              {id, code});

    testing_support::ScriptedResponder responder;
    entry::frmEntryACR w;
    w.setIdNum(id);
    w.Form_Load();
    w.show();
    w.cmdSave_Click();
    EXPECT_TRUE(w.blnEntrySaved) << "claim " << id.toStdString() << " doctor " << code.toStdString();
}

}  // namespace
