#include <QAction>
#include <QDialog>
#include <QDir>
#include <QSet>
#include <QTemporaryDir>

#include "claimprint/procedures.h"
#include "demo/DemoHospital.h"
#include "payments/procedures.h"
#include "platform/db/Connection.h"
#include "platform/report/CRViewer.h"
#include "platform/report/PrintOutput.h"
#include "platform/report/Report.h"
#include "platform/ui/Dialogs.h"
#include "reports/dialogs/procedures.h"
#include "reports/dialogs/procedures_work_tables.h"
#include "reports/mandatory/frmMandatory.h"
#include "reports/mandatory/procedures_mandatory.h"
#include "reports/menu/ReportDispatch.h"
#include "reports/menu/frmReportList.h"
#include "reports/summary/frmMonthlySummary.h"
#include "reports/summary/procedures_summary.h"
#include "reportviewer/procedures.h"
#include "rights/MenuSwitches.h"
#include "rights/UserSetting.h"
#include "shared/AppContext.h"
#include "shared/HospitalComponents.h"
#include "shared/HospitalSettings.h"
#include "shared/procedures.h"
#include "support/PageFit.h"
#include "support/Screenshot.h"
#include "support/SignedIn.h"
#include "support/WalkingClerk.h"
#include "transmittal/procedures.h"
#include <gtest/gtest.h>

// On the demo hospital, as the billing clerk: every entry of the report window that the clerk may
// use opens and generates its report without a database failure; so do the mandatory report and
// the monthly summary.
TEST(DemoWalk, TheClerkWalksEveryReport) {
    testing_support::TestDatabase database;
    demo::DemoOptions options;
    options.admissions = 400;
    demo::buildDemoHospital(database.db(), options);
    shared::ContextScope context;
    ASSERT_TRUE(testing_support::signInOver(context.context(), database.take(), "CLERK1", "clerk1"));
    db::Connection& c = context.context().db();
    shared::registerProcedures(c.procedures());
    reportviewer::registerProcedures(c.procedures());
    claimprint::registerClaimPrintProcedures(c.procedures());
    payments::registerPaymentProcedures(c.procedures());
    transmittal::registerTransmittalProcedures(c.procedures());
    reports::registerReportProcedures(c.procedures());
    reports::registerMandatoryProcedures(c.procedures());
    reports::registerWorkTableProcedures(c.procedures());
    reports::registerSummaryProcedures(c.procedures());
    shared::LoadHospitalOptions();
    context.context().settings.isAllowUserVerification = false;
    QTemporaryDir program;
    context.context().programFolder = program.path();
    testing_support::copyReportTemplates(QStringLiteral(MEDICARE_REPORTS_DIR), program.path());
    report::setPrintFolder(QDir(program.path()).filePath("printed"));
    rights::MenuStateTable mainMenus{{}, {}};
    rights::Setting().mainWindow = [&]() -> rights::MenuSwitches& { return mainMenus; };

    testing_support::WalkingClerk clerk;
    QString shotSuffix;
    clerk.opened = [&shotSuffix](QDialog& d) {
        if (!d.objectName().startsWith(QLatin1String("frmView")))
            testing_support::saveScreenshot(d, QStringLiteral("walk-%1-%2").arg(d.objectName(), shotSuffix));
    };
    // What each report window shows, laid out with the demo's rows, stays inside its pages.
    QStringList pageFaults;
    QSet<QString> laidOut;
    clerk.takes = [&pageFaults, &laidOut](QDialog& d) {
        const QList<report::CRViewer*> viewers = d.findChildren<report::CRViewer*>();
        // A viewer window loads its report when shown: show it first, so the report checked is
        // the one it has just loaded, not what it showed at its last use.
        if (!viewers.isEmpty()) d.show();
        for (report::CRViewer* viewer : viewers)
            if (report::Report* r = viewer->ReportSource()) {
                // Beside the check, the printed pages, for a developer to look at.
                const QString folder = qEnvironmentVariable("MEDICARE_SCREENSHOTS");
                if (!folder.isEmpty() && !laidOut.contains(r->name()))
                    r->writePdf(
                        QDir(folder).filePath(QStringLiteral("walk-%1.pdf").arg(r->name().chopped(4))));
                laidOut << r->name();
                for (const QString& fault : testing_support::pageFaults(*r))
                    pageFaults << r->name() + ": " + fault;
            }
        return false;
    };
    ui::ResponderScope scope(clerk);
    // At the sites whose entries differ, with and without the reports' descriptions.
    for (const char* site : {"DEMO", "QEL", "QOR", "GWA", "ZQ", "YARC"})
        for (const bool described : {true, false}) {
            context.context().settings.SiteCode = QLatin1String(site);
            context.context().settings.isAllowShowReportDescription = described;
            shotSuffix = QStringLiteral("%1-%2").arg(QLatin1String(site), described ? "tall" : "short");
            reports::frmReportList list;
            list.Form_Load();
            int walked = 0;
            for (const reports::DispatchRow& row : reports::dispatchTable()) {
                QAction* a = list.action(QLatin1String(row.menu));
                if (!a->isVisible() || !a->isEnabled()) continue;
                a->trigger();
                ++walked;
            }
            list.Form_Unload();
            EXPECT_GT(walked, 100) << site;
            EXPECT_EQ(list.action("mnuPxAdmissionRegistryMain")->isVisible(), QLatin1String(site) == "ZQ");
        }
    EXPECT_TRUE(clerk.errors.isEmpty()) << clerk.errors.join("\n---\n").toStdString();
    pageFaults.removeDuplicates();
    EXPECT_TRUE(pageFaults.isEmpty()) << pageFaults.join('\n').toStdString();
    EXPECT_GT(laidOut.size(), 50);
    EXPECT_TRUE(clerk.windows.contains("frmReportLogQEL"));
    EXPECT_TRUE(clerk.windows.contains("frmReportWPatienttype"));
    for (const char* window : {"frmORList", "frmMedPaymentByPatient", "frmGenerateQO", "frmStatusofClaims"})
        EXPECT_TRUE(clerk.windows.contains(QLatin1String(window))) << window;
    // The insurer-payment lists by patient type hand their rows to the individual payments.
    EXPECT_GT(clerk.windows.count("frmMedPaymentByPatient"), clerk.windows.count("frmORList"));

    clerk.errors.clear();
    reports::frmMandatory mandatory;
    mandatory.Form_Load();
    mandatory.cmdSearch_Click();
    mandatory.show();
    testing_support::saveScreenshot(mandatory, QStringLiteral("walk-frmMandatory-DEMO"));
    mandatory.cmdFront_Click();
    mandatory.cmdBack_Click();
    reports::frmMonthlySummary summary;
    summary.Form_Load();
    summary.cmdGenerate_Click();
    summary.cmdPrint_Click();
    EXPECT_TRUE(clerk.errors.isEmpty()) << clerk.errors.join("\n---\n").toStdString();
}
