/*
 * Builds a complete demo hospital in a temporary directory, logs a clerk in and opens the
 * reference windows on it one after another. Modal pickers are driven by handlers registered just
 * before each Show, while the diagnosis, signatory and classification windows are loaded directly.
 * The checks are mostly row counts and non-empty results, so they tell whether the demo data
 * reaches each window rather than what every row says.
 */
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "ReferenceFixture.h"
#include "demo/DemoHospital.h"
#include "reference/frmBuildFilesNew.h"
#include "reference/frmCaseRateTypes.h"
#include "reference/frmDiagnosis.h"
#include "reference/frmMedType.h"
#include "reference/frmRVS.h"
#include "reference/frmSignatory.h"
#include "shared/HospitalComponents.h"
#include "shared/procedures.h"
#include "support/DemoCache.h"

using namespace reference;
using testing_support::ScriptedResponder;

// The demo hospital's reference set, as the pickers and windows show it.
TEST(DemoPickers, EveryPickerShowsTheDemoReferenceSet) {
    // Declared first so that it is destroyed last: the directory with the database files outlives
    // the other locals, the context scope included.
    QTemporaryDir dir;
    auto conn = db::Connection::create(dir.path());
    // The fixed clock and the fixed "today" below keep the generated data from depending on the
    // day the test runs.
    conn->setClock(testing_support::fixedNow);
    demo::DemoOptions options;
    options.admissions = 60;
    options.today = QDate(2014, 3, 5);
    testing_support::buildDemoHospital(*conn, options);
    // Both sets of procedures are registered while conn still owns the connection; after the move
    // into the session below it is null.
    shared::registerProcedures(conn->procedures());
    registerReferenceProcedures(conn->procedures());
    shared::ContextScope scope;
    scope.context().session = testing_support::makeSession(std::move(conn));
    scope.context().session->setPasswordDeptCode("8");
    ASSERT_TRUE(scope.context().session->openDatabase());
    ASSERT_TRUE(scope.context().session->logIn("CLERK1", "clerk1"));
    shared::BuildFileCatalog().Connect(scope.context().db().connectionString());

    ScriptedResponder r;
    // The handler has to be in place before Show, since it runs while the dialog is open and the
    // test continues after the dialog is done.
    r.expectModal("frmCaseRateTypes", [](QDialog& d) {
        EXPECT_GT(d.findChild<QTableWidget*>("flxPackage")->rowCount(), 20);
        reference_test::saveScreenshot(d, "demo_frmCaseRateTypes");
    });
    frmCaseRateTypes::instance().Show();

    r.expectModal("frmRVS", [](QDialog& d) {
        auto* tree = d.findChild<QTreeWidget*>("tvRVS");
        tree->expandAll();
        EXPECT_EQ(tree->topLevelItemCount(), 1);
        EXPECT_EQ(tree->topLevelItem(0)->childCount(), 2);
        reference_test::saveScreenshot(d, "demo_frmRVS");
    });
    frmRVS::instance().Show();

    r.expectModal("frmMedType", [](QDialog& d) {
        EXPECT_EQ(d.findChild<QTableWidget*>("GridMedType")->rowCount(), 12);
        // Selects whatever row is current when the picker opens; the chosen code is read from the
        // window after Show returns.
        d.findChild<QPushButton*>("cmdSelect")->click();
    });
    frmMedType::instance().Show();
    EXPECT_FALSE(frmMedType::instance().PHICCode().isEmpty());

    // Takes the lowest IDNum that has a coded diagnosis, so the diagnosis window is sure to have
    // something to load. The number must be set before Form_Load.
    const QString coded = scope.context()
                              .db()
                              .query("SELECT IDNum FROM Patient_Data.tbPatientICD ORDER BY IDNum LIMIT 1")
                              .at(0, 0)
                              .toText();
    frmDiagnosis& diagnosis = frmDiagnosis::instance();
    diagnosis.setIdNum(coded);
    diagnosis.Form_Load();
    EXPECT_FALSE(diagnosis.ICD1().isEmpty());
    EXPECT_FALSE(diagnosis.ICDDesc1().isEmpty());

    frmSignatory& signatories = frmSignatory::instance();
    signatories.LoadList();
    EXPECT_EQ(signatories.flexMSHList->rowCount(), 3);

    frmBuildFilesNew& classification = frmBuildFilesNew::instance();
    classification.Form_Load();
    classification.sstabBF->setCurrentIndex(1);
    EXPECT_GT(classification.flexMSHList[1]->rowCount(), 5);
    reference_test::saveScreenshot(classification, "demo_frmBuildFilesNew");
}
