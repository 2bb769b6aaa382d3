// The report catalogue on the demo hospital: every entry of the report menu that requests one of
// the three report windows is run as its dialog runs it at the dialog's default dates (the
// current month or day), and the report it asks for opens without an error box; a list shows
// rows, not "No records for this period.".
#include <QAction>
#include <QFileInfo>
#include <map>
#include <set>

#include "claimprint/procedures.h"
#include "demo/DemoHospital.h"
#include "payments/procedures.h"
#include "platform/db/Connection.h"
#include "platform/report/CRViewer.h"
#include "platform/report/PrintOutput.h"
#include "platform/report/Report.h"
#include "platform/ui/Dialogs.h"
#include "reports/dialogs/ReportRequest.h"
#include "reports/dialogs/procedures.h"
#include "reports/dialogs/procedures_work_tables.h"
#include "reports/mandatory/procedures_mandatory.h"
#include "reports/menu/ReportDispatch.h"
#include "reports/menu/frmReportList.h"
#include "reports/summary/procedures_summary.h"
#include "reportviewer/ReportWindow.h"
#include "reportviewer/frmView.h"
#include "reportviewer/frmView2.h"
#include "reportviewer/frmView3.h"
#include "reportviewer/procedures.h"
#include "rights/MenuSwitches.h"
#include "rights/UserSetting.h"
#include "shared/AppContext.h"
#include "shared/HospitalSettings.h"
#include "shared/procedures.h"
#include "support/DemoCache.h"
#include "support/ReportProcedures.h"
#include "support/SignedIn.h"
#include "support/WalkingClerk.h"
#include "transmittal/procedures.h"
#include <gtest/gtest.h>

namespace {

// What a requested report must show on the demo.
enum class CatalogueShows {
    Rows,  // a list with at least one row
    // It opens; its rows are the ones its dialog writes into a work table first.
    Opened,
    // It opens; it lists the payments of its one day that are not wholly spread over the
    // categories, which the demo's day may not hold (the demo's one such payment is dated the day
    // before; the second window's month of the demo lists it).
    OpensForTheDay,
};

// One request of the catalogue as a dialog sends it, and what it must show.
struct CatalogueCase {
    const char* window;
    int code;
    int reportType;
    const char* site;
    CatalogueShows shows;
};

// Whatever the dialogs request, by window, code, report type and the first site whose menu
// requests it.
const CatalogueCase kCatalogueCases[] = {
    {"frmView", 5, 1, "DEMO", CatalogueShows::Rows},    {"frmView", 5, 2, "DEMO", CatalogueShows::Rows},
    {"frmView", 5, 3, "DEMO", CatalogueShows::Rows},    {"frmView", 5, 6, "DEMO", CatalogueShows::Rows},
    {"frmView", 5, 7, "DEMO", CatalogueShows::Rows},    {"frmView", 5, 9, "DEMO", CatalogueShows::Rows},
    {"frmView", 5, 10, "DEMO", CatalogueShows::Rows},   {"frmView", 5, 11, "DEMO", CatalogueShows::Rows},
    {"frmView", 5, 12, "QEL", CatalogueShows::Rows},    {"frmView", 5, 13, "DEMO", CatalogueShows::Rows},
    {"frmView", 7, 1, "DEMO", CatalogueShows::Rows},    {"frmView", 7, 2, "DEMO", CatalogueShows::Rows},
    {"frmView", 7, 3, "DEMO", CatalogueShows::Rows},    {"frmView", 10, 1, "DEMO", CatalogueShows::Rows},
    {"frmView", 10, 3, "DEMO", CatalogueShows::Rows},   {"frmView", 10, 4, "DEMO", CatalogueShows::Rows},
    {"frmView", 10, 5, "DEMO", CatalogueShows::Rows},   {"frmView", 10, 6, "DEMO", CatalogueShows::Rows},
    {"frmView", 10, 7, "DEMO", CatalogueShows::Rows},   {"frmView", 11, 2, "DEMO", CatalogueShows::Rows},
    {"frmView", 12, 3, "DEMO", CatalogueShows::Rows},   {"frmView", 13, 1, "DEMO", CatalogueShows::Rows},
    {"frmView", 13, 2, "GWA", CatalogueShows::Rows},    {"frmView", 16, 3, "DEMO", CatalogueShows::Rows},
    {"frmView", 17, 1, "DEMO", CatalogueShows::Rows},   {"frmView", 19, 3, "DEMO", CatalogueShows::Rows},
    {"frmView", 20, 10, "DEMO", CatalogueShows::Rows},  {"frmView", 22, 1, "DEMO", CatalogueShows::Rows},
    {"frmView", 24, 2, "DEMO", CatalogueShows::Rows},   {"frmView", 24, 3, "DEMO", CatalogueShows::Rows},
    {"frmView", 25, 1, "DEMO", CatalogueShows::Rows},   {"frmView", 26, 1, "DEMO", CatalogueShows::Rows},
    {"frmView", 28, 10, "DEMO", CatalogueShows::Rows},  {"frmView", 29, 1, "DEMO", CatalogueShows::Rows},
    {"frmView", 29, 2, "DEMO", CatalogueShows::Rows},   {"frmView", 29, 3, "DEMO", CatalogueShows::Rows},
    {"frmView", 29, 4, "DEMO", CatalogueShows::Rows},   {"frmView", 29, 5, "DEMO", CatalogueShows::Rows},
    {"frmView", 29, 6, "DEMO", CatalogueShows::Rows},   {"frmView", 30, 3, "DEMO", CatalogueShows::Rows},
    {"frmView", 32, 10, "DEMO", CatalogueShows::Rows},  {"frmView", 33, 2, "DEMO", CatalogueShows::Rows},
    {"frmView", 34, 1, "DEMO", CatalogueShows::Rows},   {"frmView", 34, 2, "DEMO", CatalogueShows::Rows},
    {"frmView", 34, 3, "QEL", CatalogueShows::Rows},    {"frmView", 36, 10, "DEMO", CatalogueShows::Rows},
    {"frmView", 40, 1, "DEMO", CatalogueShows::Rows},   {"frmView", 40, 2, "DEMO", CatalogueShows::Rows},
    {"frmView", 40, 3, "DEMO", CatalogueShows::Rows},   {"frmView", 42, 2, "DEMO", CatalogueShows::Rows},
    {"frmView", 43, 2, "DEMO", CatalogueShows::Rows},   {"frmView", 47, 2, "DEMO", CatalogueShows::Rows},
    {"frmView", 49, 1, "DEMO", CatalogueShows::Rows},   {"frmView", 49, 2, "DEMO", CatalogueShows::Rows},
    {"frmView", 50, 1, "DEMO", CatalogueShows::Rows},   {"frmView", 50, 2, "DEMO", CatalogueShows::Rows},
    {"frmView", 50, 3, "DEMO", CatalogueShows::Rows},   {"frmView", 52, 1, "DEMO", CatalogueShows::Rows},
    {"frmView", 53, 21, "DEMO", CatalogueShows::Rows},  {"frmView", 54, 1, "QOR", CatalogueShows::Rows},
    {"frmView", 54, 2, "QOR", CatalogueShows::Rows},    {"frmView", 54, 3, "QOR", CatalogueShows::Rows},
    {"frmView", 54, 4, "QOR", CatalogueShows::Rows},    {"frmView", 54, 5, "DEMO", CatalogueShows::Rows},
    {"frmView", 54, 6, "DEMO", CatalogueShows::Rows},   {"frmView", 54, 7, "DEMO", CatalogueShows::Rows},
    {"frmView", 54, 8, "DEMO", CatalogueShows::Rows},   {"frmView", 54, 9, "DEMO", CatalogueShows::Rows},
    {"frmView", 54, 10, "DEMO", CatalogueShows::Rows},  {"frmView", 54, 11, "DEMO", CatalogueShows::Rows},
    {"frmView", 54, 12, "DEMO", CatalogueShows::Rows},  {"frmView", 54, 13, "DEMO", CatalogueShows::Rows},
    {"frmView", 59, 7, "DEMO", CatalogueShows::Rows},   {"frmView", 63, 7, "DEMO", CatalogueShows::Rows},
    {"frmView", 65, 3, "DEMO", CatalogueShows::Rows},   {"frmView", 67, 1, "DEMO", CatalogueShows::Rows},
    {"frmView", 67, 2, "DEMO", CatalogueShows::Rows},   {"frmView", 68, 1, "DEMO", CatalogueShows::Rows},
    {"frmView", 68, 2, "DEMO", CatalogueShows::Rows},   {"frmView", 68, 3, "DEMO", CatalogueShows::Rows},
    {"frmView", 69, 1, "QEL", CatalogueShows::Rows},    {"frmView", 70, 1, "DEMO", CatalogueShows::Rows},
    {"frmView", 70, 2, "DEMO", CatalogueShows::Rows},   {"frmView", 71, 3, "DEMO", CatalogueShows::Rows},
    {"frmView", 78, 21, "DEMO", CatalogueShows::Rows},  {"frmView2", 1, 4, "DEMO", CatalogueShows::Rows},
    {"frmView2", 2, 4, "DEMO", CatalogueShows::Rows},   {"frmView2", 5, 4, "DEMO", CatalogueShows::Rows},
    {"frmView2", 6, 4, "DEMO", CatalogueShows::Rows},   {"frmView2", 8, 14, "DEMO", CatalogueShows::Rows},
    {"frmView2", 9, 15, "DEMO", CatalogueShows::Rows},  {"frmView2", 10, 15, "DEMO", CatalogueShows::Rows},
    {"frmView2", 11, 1, "DEMO", CatalogueShows::Rows},  {"frmView2", 11, 2, "DEMO", CatalogueShows::Rows},
    {"frmView2", 11, 3, "DEMO", CatalogueShows::OpensForTheDay},  {"frmView2", 12, 4, "DEMO", CatalogueShows::Rows},
    {"frmView2", 14, 4, "DEMO", CatalogueShows::Rows},  {"frmView2", 16, 14, "DEMO", CatalogueShows::Rows},
    {"frmView2", 18, 3, "DEMO", CatalogueShows::Rows},  {"frmView2", 20, 4, "DEMO", CatalogueShows::Rows},
    {"frmView2", 22, 17, "DEMO", CatalogueShows::Rows}, {"frmView2", 23, 18, "DEMO", CatalogueShows::Rows},
    {"frmView2", 24, 19, "DEMO", CatalogueShows::Rows}, {"frmView2", 25, 20, "DEMO", CatalogueShows::Rows},
    {"frmView2", 27, 4, "DEMO", CatalogueShows::Rows},  {"frmView2", 28, 4, "DEMO", CatalogueShows::Rows},
    {"frmView2", 32, 4, "DEMO", CatalogueShows::Rows},  {"frmView2", 33, 4, "DEMO", CatalogueShows::Rows},
    {"frmView3", 1, 1, "DEMO", CatalogueShows::Rows},   {"frmView3", 2, 1, "ZURB", CatalogueShows::Rows},
    {"frmView3", 4, 1, "DEMO", CatalogueShows::Rows},   {"frmView3", 5, 1, "DEMO", CatalogueShows::Rows},
    {"frmView3", 6, 1, "DEMO", CatalogueShows::Rows},   {"frmView3", 7, 1, "DEMO", CatalogueShows::Rows},
    {"frmView3", 8, 1, "DEMO", CatalogueShows::Rows},   {"frmView3", 11, 0, "DEMO", CatalogueShows::Rows},
    {"frmView3", 11, 1, "QEL", CatalogueShows::Rows},   {"frmView3", 12, 1, "DEMO", CatalogueShows::Rows},
    {"frmView3", 13, 1, "DEMO", CatalogueShows::Rows},  {"frmView3", 17, 1, "DEMO", CatalogueShows::Rows},
    {"frmView3", 19, 1, "DEMO", CatalogueShows::Rows},  {"frmView3", 20, 1, "DEMO", CatalogueShows::Rows},
    {"frmView3", 22, 1, "DEMO", CatalogueShows::Rows},  {"frmView3", 23, 1, "DEMO", CatalogueShows::Rows},
};

struct CatalogueSeen {
    QString error;  // what an error box said
    bool opened = false;
    bool empty = false;  // "No records for this period."
    QString request;     // the request's values, for the failure message
};

// The reports that list credit memos. Only ZURB's computation windows make memos, so these are
// run on a demo made at ZURB; every other report on the demo's own.
const char* const kCreditMemoSite = "ZURB";
bool readsCreditMemos(const QString& window, int code) {
    return window == QLatin1String("frmView3") && (code == 2 || code == 18);
}

// The catalogue is walked on the workstation's today and on days where a period's edges fall
// apart: New Year's Day, a leap day, and the first of a month that is a Sunday. Each day has a
// demo hospital built around it, and one made at ZURB for the credit memos' reports.
class CatalogueDemo : public testing::TestWithParam<QDate> {
  protected:
    static QString demoFolder(const QDate& day, const QString& site = QString()) {
        std::unique_ptr<testing_support::TestDatabase>& database = demos_[{day, site}];
        if (!database) {
            database = std::make_unique<testing_support::TestDatabase>();
            demo::DemoOptions options;
            options.admissions = 400;
            options.today = day;
            options.site = site;
            testing_support::buildDemoHospital(database->db(), options);
        }
        return database->folder();
    }
    // Each test signs in over a connection of its own to its day's demo.
    static void TearDownTestSuite() { demos_.clear(); }
    static std::map<std::pair<QDate, QString>, std::unique_ptr<testing_support::TestDatabase>> demos_;
};

std::map<std::pair<QDate, QString>, std::unique_ptr<testing_support::TestDatabase>> CatalogueDemo::demos_;

// Signs CLERK1 in over a connection of its own to the demo, as a workstation opens the program on
// `day`: the server's clock and the workstation's calendar are at that day (the dialogs' pickers
// start at it, and the demo is built around it), the hospital's settings loaded, every report's
// procedure registered, and the installed report templates beside the program.
// MEDICARE_PRINT_FOLDER, when set, prints each report there for a throwaway look at the pages.
bool signInOnTheDemo(shared::ContextScope& context, const QString& folder, const QDate& day) {
    if (!testing_support::signInOver(context.context(), db::Connection::open(folder), "CLERK1", "clerk1"))
        return false;
    db::Connection& c = context.context().db();
    c.setClock([day] { return QDateTime(day, QTime::currentTime()); });
    context.context().workstationClock = [day] { return day; };
    // The report windows keep what the last request set; a program just opened has set nothing.
    for (reportviewer::ReportWindow* view : std::initializer_list<reportviewer::ReportWindow*>{
             &reportviewer::frmView::instance(), &reportviewer::frmView2::instance(),
             &reportviewer::frmView3::instance()})
        view->setReportType(0);
    testing_support::registerEveryReportProcedure(c);
    shared::LoadServerDate();
    shared::LoadHospitalInfo();
    shared::LoadHospitalOptions();
    context.context().programFolder = QFileInfo(QStringLiteral(MEDICARE_REPORTS_DIR)).path();
    if (qEnvironmentVariableIsSet("MEDICARE_PRINT_FOLDER"))
        report::setPrintFolder(qEnvironmentVariable("MEDICARE_PRINT_FOLDER"));
    return true;
}

QString catalogueKey(const QString& window, int code, int reportType, const QString& site) {
    return QStringLiteral("%1 %2/%3 at %4").arg(window).arg(code).arg(reportType).arg(site);
}

}  // namespace

TEST_P(CatalogueDemo, EveryRequestedReportOpensWithTheDemosRows) {
    shared::ContextScope context;
    ASSERT_TRUE(signInOnTheDemo(context, demoFolder(GetParam()), GetParam()));
    context.context().settings.isAllowUserVerification = false;
    const bool print = qEnvironmentVariableIsSet("MEDICARE_PRINT_FOLDER");
    rights::MenuStateTable mainMenus{{}, {}};
    rights::Setting().mainWindow = [&]() -> rights::MenuSwitches& { return mainMenus; };

    testing_support::WalkingClerk clerk;
    ui::ResponderScope scope(clerk);
    std::map<QString, CatalogueSeen> seen;
    // The demo's own site first; then the sites whose menus request other reports; last ZURB, on
    // the day's demo made there, for the credit memos' reports alone.
    const QStringList sites{"DEMO", "QEL", "QOR", "GWA", "ZQ", kCreditMemoSite};
    QString site;
    const auto record = [&](reportviewer::ReportWindow& view) {
        const bool memos = site == QLatin1String(kCreditMemoSite);
        if (readsCreditMemos(view.objectName(), view.WhatReport()) != memos) return;
        // A request already run at an earlier site (or by another entry) is not run again.
        for (const QString& at : sites)
            if (seen.count(catalogueKey(view.objectName(), view.WhatReport(), view.ReportType(), at))) return;
        CatalogueSeen& s = seen[catalogueKey(view.objectName(), view.WhatReport(), view.ReportType(), site)];
        s.request = QStringLiteral("%1 - %2, type %3, agency %4")
                        .arg(view.StartDate(), view.EndDate(), view.MedicType(), view.Agency());
        const qsizetype before = clerk.errors.size();
        view.setDirect(print);
        view.Form_Load();
        if (clerk.errors.size() > before) s.error = clerk.errors.mid(before).join(QStringLiteral(" | "));
        if (report::Report* shown = view.CRViewer1->ReportSource()) {
            s.opened = true;
            s.empty = shown->dumpText().join('\n').contains(QStringLiteral("No records for this period."));
        }
        view.Set_Nothing();
    };
    reports::reportRequestHook() = record;
    clerk.takes = [&record](QDialog& d) {
        auto* view = qobject_cast<reportviewer::ReportWindow*>(&d);
        if (view) record(*view);
        return view != nullptr;
    };
    const auto walk = [&](const QString& at) {
        site = at;
        shared::app().settings.SiteCode = at;
        reports::frmReportList list;
        list.Form_Load();
        for (const reports::DispatchRow& row : reports::dispatchTable()) {
            QAction* a = list.action(QLatin1String(row.menu));
            if (a->isVisible() && a->isEnabled()) a->trigger();
        }
        list.Form_Unload();
    };
    for (const QString& at : sites) {
        if (at == QLatin1String(kCreditMemoSite)) continue;
        walk(at);
    }
    {
        shared::ContextScope zurb;
        ASSERT_TRUE(signInOnTheDemo(zurb, demoFolder(GetParam(), kCreditMemoSite), GetParam()));
        zurb.context().settings.isAllowUserVerification = false;
        rights::Setting().mainWindow = [&]() -> rights::MenuSwitches& { return mainMenus; };
        walk(kCreditMemoSite);
    }
    reports::reportRequestHook() = nullptr;
    report::setPrintFolder({});

    std::set<QString> expected;
    for (const CatalogueCase& k : kCatalogueCases) {
        const QString key =
            catalogueKey(QLatin1String(k.window), k.code, k.reportType, QLatin1String(k.site));
        expected.insert(key);
        const auto found = seen.find(key);
        if (found == seen.end()) {
            ADD_FAILURE() << key.toStdString() << ": no dialog requested it";
            continue;
        }
        const CatalogueSeen& s = found->second;
        EXPECT_TRUE(s.error.isEmpty()) << key.toStdString() << ": " << s.error.toStdString();
        EXPECT_TRUE(s.opened) << key.toStdString();
        if (k.shows == CatalogueShows::Rows) {
            EXPECT_FALSE(s.empty) << key.toStdString() << " shows no rows for " << s.request.toStdString();
        }
    }
    // Every request the dialogs make is in the table, so a new one gets its expectation.
    for (const auto& [key, s] : seen) {
        EXPECT_TRUE(expected.count(key)) << key.toStdString() << (s.empty ? " (empty) " : " ")
                                         << s.request.toStdString() << " " << s.error.toStdString();
    }
}

namespace {

// A report that no dialog of the report menu requests (the claim forms and statements of one
// claim, the mandatory report, the codes other windows request), asked for directly with the
// day's values. The maternity forms need the direct filer's procedures: their own tests print them.
struct DirectCase {
    const char* window;
    int code;
    int reportType;
    CatalogueShows shows;
    // A treatment ledger: asked, as the main window asks it, for the latest hemodialysis visit
    // with kept session dates, from its registration to today.
    bool treatmentLedger = false;
};

const DirectCase kDirectCases[] = {
    {"frmView", 1, 1, CatalogueShows::Rows},        {"frmView", 2, 1, CatalogueShows::Rows},
    {"frmView", 3, 1, CatalogueShows::Rows},        {"frmView", 6, 1, CatalogueShows::Rows},
    {"frmView", 8, 1, CatalogueShows::Rows},        {"frmView", 9, 1, CatalogueShows::Rows},
    {"frmView", 14, 1, CatalogueShows::Rows},       {"frmView", 15, 1, CatalogueShows::Rows},
    {"frmView", 18, 1, CatalogueShows::Rows},       {"frmView", 21, 1, CatalogueShows::Rows},
    {"frmView", 23, 1, CatalogueShows::Rows},       {"frmView", 27, 1, CatalogueShows::Rows},
    {"frmView", 31, 1, CatalogueShows::Rows},       {"frmView", 35, 1, CatalogueShows::Rows},
    {"frmView", 37, 1, CatalogueShows::Rows},       {"frmView", 38, 1, CatalogueShows::Rows},
    {"frmView", 39, 1, CatalogueShows::Rows, true}, {"frmView", 41, 1, CatalogueShows::Rows},
    {"frmView", 44, 1, CatalogueShows::Rows},       {"frmView", 45, 1, CatalogueShows::Rows},
    {"frmView", 46, 1, CatalogueShows::Rows},       {"frmView", 48, 1, CatalogueShows::Rows},
    {"frmView", 51, 1, CatalogueShows::Rows},       {"frmView", 55, 1, CatalogueShows::Rows},
    {"frmView", 56, 1, CatalogueShows::Rows},       {"frmView", 57, 1, CatalogueShows::Rows},
    {"frmView", 58, 1, CatalogueShows::Rows},       {"frmView", 60, 1, CatalogueShows::Rows},
    {"frmView", 61, 1, CatalogueShows::Rows},       {"frmView", 62, 1, CatalogueShows::Rows},
    {"frmView", 64, 1, CatalogueShows::Rows},       {"frmView", 66, 1, CatalogueShows::Rows},
    {"frmView", 72, 1, CatalogueShows::Rows},       {"frmView", 73, 1, CatalogueShows::Rows},
    {"frmView", 74, 1, CatalogueShows::Rows},       {"frmView", 75, 1, CatalogueShows::Rows},
    {"frmView", 76, 1, CatalogueShows::Rows},       {"frmView", 77, 1, CatalogueShows::Rows},
    {"frmView2", 3, 1, CatalogueShows::Rows},       {"frmView2", 7, 1, CatalogueShows::Opened},
    {"frmView2", 13, 1, CatalogueShows::Rows},      {"frmView2", 15, 1, CatalogueShows::Rows},
    {"frmView2", 17, 1, CatalogueShows::Rows},      {"frmView2", 19, 1, CatalogueShows::Rows, true},
    {"frmView2", 21, 1, CatalogueShows::Rows},      {"frmView2", 26, 1, CatalogueShows::Rows},
    {"frmView2", 29, 1, CatalogueShows::Rows},      {"frmView2", 30, 1, CatalogueShows::Rows},
    {"frmView2", 31, 1, CatalogueShows::Rows},      {"frmView3", 3, 1, CatalogueShows::Rows},
    {"frmView3", 9, 1, CatalogueShows::Rows},       {"frmView3", 10, 1, CatalogueShows::Rows},
    {"frmView3", 14, 1, CatalogueShows::Rows},      {"frmView3", 15, 1, CatalogueShows::Rows},
    {"frmView3", 16, 1, CatalogueShows::Rows},      {"frmView3", 18, 1, CatalogueShows::Rows},
    {"frmView3", 21, 1, CatalogueShows::Rows},
};

}  // namespace

TEST_P(CatalogueDemo, EveryOtherReportOpensForTheDaysClaim) {
    const bool print = qEnvironmentVariableIsSet("MEDICARE_PRINT_FOLDER");
    testing_support::WalkingClerk clerk;
    ui::ResponderScope scope(clerk);
    const QDate today = GetParam();
    const QString day = today.toString(QStringLiteral("MM/dd/yyyy"));

    // One case asked of the demo signed in over `c`: of `claim`, and "Print CM" of the claim
    // credited today.
    const auto run = [&](const DirectCase& k, db::Connection& c, const QString& claim,
                         const QString& credited) {
        reportviewer::ReportWindow* view = nullptr;
        if (QLatin1String(k.window) == QLatin1String("frmView")) view = &reportviewer::frmView::instance();
        if (QLatin1String(k.window) == QLatin1String("frmView2")) view = &reportviewer::frmView2::instance();
        if (QLatin1String(k.window) == QLatin1String("frmView3")) view = &reportviewer::frmView3::instance();
        ASSERT_NE(view, nullptr);
        view->setWhatReport(k.code);
        view->setReportType(k.reportType);
        // The mandatory report reads its month's first day as the dialog writes it.
        view->setStartDate(k.code == 14 && view == &reportviewer::frmView::instance()
                               ? QDate(today.year(), today.month(), 1).toString(QStringLiteral("yyyy/MM/dd"))
                               : day);
        view->setEndDate(day);
        view->setReportDate(day);
        view->setIdNum(claim);
        // "Print CM" prints the memo of the claim the clerk picks: the one credited today.
        if (k.code == 18 && view == &reportviewer::frmView3::instance()) view->setIdNum(credited);
        if (k.treatmentLedger) {
            const db::Recordset visit = c.query(
                "SELECT V.IDNum, V.AdmDate FROM Patient_Data.tbOutPatient V WHERE V.IsHemodialysis = 1 AND "
                "EXISTS (SELECT 1 FROM Medicare.tbMedicOutDischarges S WHERE S.IDNum = V.IDNum) "
                "ORDER BY V.AdmDate DESC, V.IDNum DESC LIMIT 1");
            ASSERT_FALSE(visit.isEmpty());
            view->setIdNum(visit.at(0, 0).toText());
            view->setStartDate(
                db::dateTimeOrInvalid(visit.at(0, 1)).date().toString(QStringLiteral("MM/dd/yyyy")));
        }
        view->setORNumber(QStringLiteral("OR-TODAY-01"));
        view->setPatientType(QStringLiteral("I"));
        view->setAgency(QStringLiteral("ALL"));
        // Part V reads its layout from the member type.
        view->setMedicType(k.code == 37 && view == &reportviewer::frmView::instance() ? QStringLiteral("2")
                                                                                      : QStringLiteral("0"));
        if (view == &reportviewer::frmView2::instance())
            reportviewer::frmView2::instance().strtype = QStringLiteral("1");
        view->setYearNumber(today.year());
        view->setMonth(today.toString(QStringLiteral(" MMMM yyyy")));
        view->setStartCount(QStringLiteral("1"));
        view->setDateSigned(today.toString(QStringLiteral("MM/dd/yyyy")));  // the letters are dated
        view->setPageCount(QStringLiteral("1"));
        view->setDirect(print);
        const std::string key = QStringLiteral("%1 %2/%3 at %4")
                                    .arg(QLatin1String(k.window))
                                    .arg(k.code)
                                    .arg(k.reportType)
                                    .arg(shared::app().settings.SiteCode)
                                    .toStdString();
        const qsizetype before = clerk.errors.size();
        QString thrown;
        QString text;
        bool opened = false;
        try {
            view->Form_Load();
            if (report::Report* shown = view->CRViewer1->ReportSource()) {
                opened = true;
                text = shown->dumpText().join('\n');
            }
        } catch (const std::exception& e) {
            thrown = QString::fromUtf8(e.what());
        }
        EXPECT_TRUE(thrown.isEmpty()) << key << ": " << thrown.toStdString();
        EXPECT_EQ(clerk.errors.size(), before)
            << key << ": " << clerk.errors.mid(before).join(" | ").toStdString();
        EXPECT_TRUE(opened) << key;
        if (k.shows == CatalogueShows::Rows) {
            EXPECT_FALSE(text.contains(QStringLiteral("No records for this period.")))
                << key << " shows no rows";
        }
        view->Set_Nothing();
    };

    {
        shared::ContextScope context;
        ASSERT_TRUE(signInOnTheDemo(context, demoFolder(today), today));
        context.context().settings.SiteCode = QStringLiteral("DEMO");
        db::Connection& c = context.context().db();
        const QString claim =
            c.query("SELECT min(IDNum) FROM Medicare.tbMedPayment WHERE ORNumber = 'OR-TODAY-01'")
                .at(0, 0)
                .toText();
        ASSERT_FALSE(claim.isEmpty());
        for (const DirectCase& k : kDirectCases)
            if (!readsCreditMemos(QLatin1String(k.window), k.code)) run(k, c, claim, QString());
    }
    // The credit memos' reports on the day's demo made at ZURB, of the claim credited today.
    shared::ContextScope context;
    ASSERT_TRUE(signInOnTheDemo(context, demoFolder(today, kCreditMemoSite), today));
    db::Connection& c = context.context().db();
    const QString credited =
        c.query("SELECT min(IdNum) FROM Medicare.tbMedCM WHERE CMDate >= ? AND CMDate < ?",
                {today.toString(QStringLiteral("yyyy-MM-dd")),
                 today.addDays(1).toString(QStringLiteral("yyyy-MM-dd"))})
            .at(0, 0)
            .toText();
    ASSERT_FALSE(credited.isEmpty());
    for (const DirectCase& k : kDirectCases)
        if (readsCreditMemos(QLatin1String(k.window), k.code)) run(k, c, credited, credited);
    report::setPrintFolder({});
}

INSTANTIATE_TEST_SUITE_P(Days, CatalogueDemo,
                         testing::Values(QDate::currentDate(), QDate(2027, 1, 1), QDate(2028, 2, 29),
                                         QDate(2026, 3, 1)),
                         [](const testing::TestParamInfo<QDate>& day) {
                             return day.index == 0
                                        ? std::string("Today")
                                        : day.param.toString(QStringLiteral("yyyyMMdd")).toStdString();
                         });
