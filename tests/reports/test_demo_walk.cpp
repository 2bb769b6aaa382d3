#include <QAction>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFontMetricsF>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>

#include "claimprint/procedures.h"
#include "demo/DemoHospital.h"
#include "payments/procedures.h"
#include "platform/db/Connection.h"
#include "platform/report/CRViewer.h"
#include "platform/report/PrintOutput.h"
#include "platform/report/Report.h"
#include "platform/report/ReportEngine.h"
#include "platform/ui/Dialogs.h"
#include "reports/dialogs/procedures.h"
#include "reports/dialogs/procedures_work_tables.h"
#include "reports/mandatory/frmMandatory.h"
#include "reports/mandatory/procedures_mandatory.h"
#include "reports/menu/ReportDispatch.h"
#include "reports/menu/frmReportList.h"
#include "reports/summary/frmMonthlySummary.h"
#include "reports/summary/procedures_summary.h"
#include "reportviewer/frmView.h"
#include "reportviewer/procedures.h"
#include "rights/MenuSwitches.h"
#include "rights/UserSetting.h"
#include "shared/AppContext.h"
#include "shared/HospitalComponents.h"
#include "shared/HospitalSettings.h"
#include "shared/procedures.h"
#include "support/DemoCache.h"
#include "support/PageFit.h"
#include "support/ReportProcedures.h"
#include "support/Screenshot.h"
#include "support/SignedIn.h"
#include "support/WalkingClerk.h"
#include "transmittal/procedures.h"
#include <gtest/gtest.h>

namespace {

// The demo hospital with the billing clerk signed in and every procedure the reports call.
void openDemo(testing_support::TestDatabase& database, shared::ContextScope& context) {
    demo::DemoOptions options;
    options.admissions = 400;
    testing_support::buildDemoHospital(database.db(), options);
    ASSERT_TRUE(testing_support::signInOver(context.context(), database.take(), "CLERK1", "clerk1"));
    db::Connection& c = context.context().db();
    testing_support::registerEveryReportProcedure(c);
    shared::LoadHospitalOptions();
    context.context().settings.isAllowUserVerification = false;
}

}  // namespace

// On the demo hospital, as the billing clerk: every entry of the report window that the clerk may
// use opens and generates its report without a database failure; so do the mandatory report and
// the monthly summary. What each prints is read by the template check: nothing drawn off the page,
// no value cut, no member type's code under a heading naming the type.
TEST(DemoWalk, TheClerkWalksEveryReport) {
    testing_support::TestDatabase database;
    shared::ContextScope context;
    openDemo(database, context);
    if (HasFatalFailure()) return;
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

// The template check measures each column against the demo hospital's longest value of its kind:
// the demo stores none wider, so every box that holds these holds every row the demo prints.
TEST(DemoWalk, TheTemplateCheckKnowsTheDemosLongestValues) {
    testing_support::TestDatabase database;
    testing_support::buildDemoHospital(database.db(), demo::DemoOptions{});
    db::Connection& c = database.db();
    const QHash<QString, QString> stored{
        {QStringLiteral("member type"), QStringLiteral("SELECT Name FROM Medicare.tbmedtype")},
        {QStringLiteral("patient"), QStringLiteral("SELECT PatientName FROM temp.ClaimPeople")},
        {QStringLiteral("member"), QStringLiteral("SELECT MemberName FROM temp.ClaimPeople")},
        {QStringLiteral("doctor"),
         QStringLiteral("SELECT trim(ifnull(LastName, '') || ', ' || ifnull(FirstName, '') || ' ' || "
                        "ifnull(MiddleName, '')) FROM Build_File.tbcoDoctor")},
        {QStringLiteral("membership"), QStringLiteral("SELECT PHICDescription FROM Medicare.tbAdmPHICTable")},
        {QStringLiteral("address"),
         QStringLiteral("SELECT trim(ifnull(HouseStreet, '') || ' ' || ifnull(Barangay, '') || ' ' || "
                        "ifnull(Town, '') || ' ' || ifnull(Province, '')) FROM Patient_Data.tbMaster")},
    };
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(8);
    font.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF fm(font);
    for (const testing_support::LongValue& v : testing_support::demoLongestValues()) {
        ASSERT_TRUE(stored.contains(v.kind)) << v.kind.toStdString();
        const db::Recordset rows = c.query(stored[v.kind]);
        QString widest;
        for (int i = 0; i < rows.recordCount(); ++i) {
            const QString text = rows.at(i, 0).toText().simplified();
            if (fm.horizontalAdvance(text) > fm.horizontalAdvance(widest)) widest = text;
        }
        EXPECT_LE(fm.horizontalAdvance(widest), fm.horizontalAdvance(v.text) + 0.01)
            << v.kind.toStdString() << ": the demo stores \"" << widest.toStdString() << "\"";
    }
}

// Every installed template printed on the demo hospital as it stands, over the whole of its
// years: the period's parameters span them, a claim's parameters name the claim of the patient
// with the longest name and address, the user's name the clerk. What a template needs a report
// window to prepare first prints empty here and is printed by the walk above; a template that
// cannot print with such plain values is left to the walk too. Every page is read by the check.
TEST(DemoWalk, EveryTemplatePrintsWholeOnTheDemo) {
    testing_support::TestDatabase database;
    shared::ContextScope context;
    openDemo(database, context);
    if (HasFatalFailure()) return;
    db::Connection& c = context.context().db();
    const QString claim =
        c
            .query(QStringLiteral(
                "SELECT CP.IDNum FROM temp.ClaimPeople CP JOIN Medicare.tbMedPatient H ON H.IDNum = CP.IDNum "
                "JOIN Patient_Data.tbMaster M ON M.HospNum = H.HospNum JOIN Medicare.tbMedActual A ON "
                "A.IDNum = CP.IDNum ORDER BY length(CP.PatientName) + length(ifnull(M.HouseStreet, '') || "
                "ifnull(M.Barangay, '') || ifnull(M.Town, '') || ifnull(M.Province, '')) DESC LIMIT 1"))
            .at(0, 0)
            .toText();
    const QString first = QStringLiteral("01/01/2000");
    const QString last = QDate::currentDate().addDays(1).toString(QStringLiteral("MM/dd/yyyy"));
    const auto valueOf = [&](const QString& parameter) -> QVariant {
        const QString name = parameter.trimmed().toUpper();
        if (name.contains(QLatin1String("IDNUM")) || name.contains(QLatin1String("IDNO"))) return claim;
        if (name.contains(QLatin1String("USER"))) return QStringLiteral("CLERK1");
        if (name.contains(QLatin1String("START")) || name.contains(QLatin1String("FROM"))) return first;
        if (name.contains(QLatin1String("END")) || name.endsWith(QLatin1String("DATE"))) return last;
        return {};
    };
    // A report window writes values as the rest of the program does; its first opening sets that up.
    const reportviewer::frmView window;
    report::ReportEngine engine(c);
    const QDir reports(QStringLiteral(MEDICARE_REPORTS_DIR));
    QDirIterator it(reports.path(), {QStringLiteral("*.rpt")}, QDir::Files, QDirIterator::Subdirectories);
    QStringList faults;
    int printed = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = reports.relativeFilePath(path);
        try {
            auto r = engine.OpenReport(path);
            for (report::ParameterField& p : r->ParameterFields())
                if (const QVariant v = valueOf(p.ParameterFieldName()); v.isValid()) p.AddCurrentValue(v);
            for (const QString& fault : testing_support::pageFaults(*r)) faults << name + ": " + fault;
            ++printed;
        } catch (const std::exception&) {
            // Plain values that this template cannot take: the walk prints it as its window fills it.
        }
    }
    faults.removeDuplicates();
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    EXPECT_GT(printed, 150);
}
