// The main window's patient lists on a demo hospital of 100,000 admissions: each list loaded and
// searched the way the window does it (statement, result, list model), next to the same statement
// run bare on the SQLite files; and the way from an accepted log-in to the main window showing its
// first list. MEDICARE_BENCH_DATA names a folder to keep the demo hospital between runs.

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include "platform/db/Connection.h"
#include "platform/schema/demo/DemoHospital.h"
#include "rights/UserSetting.h"
#include "shared/AppContext.h"
#include "shared/HospitalComponents.h"
#include "shell/ListModel.h"
#include "shell/Startup.h"
#include "shell/frmMedicare.h"
#include "shell/frmSplash.h"
#include "shell/store.h"
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

QString dataFolder() {
    static QTemporaryDir temporary;
    static const QString folder = [] {
        const QString kept = qEnvironmentVariable("MEDICARE_BENCH_DATA");
        const QString path = kept.isEmpty() ? temporary.path() : kept;
        if (!QFileInfo::exists(QDir(path).filePath(QStringLiteral("Medicare.db")))) {
            QDir().mkpath(path);
            demo::DemoOptions options;
            options.admissions = 100000;
            options.today = QDate(2014, 3, 5);
            demo::makeDemoHospital(path, options);
        }
        return path;
    }();
    return folder;
}

// A program context signed in as the billing clerk, with its components connected.
struct SignedIn {
    shared::ContextScope scope;
    SignedIn() {
        auto& context = shared::app();
        context.session = shell::makeSession(dataFolder());
        context.session->setPasswordDeptCode(QStringLiteral("8"));
        context.session->openDatabase();
        if (!context.session->logIn(QStringLiteral("CLERK1"), QStringLiteral("clerk1"))) std::abort();
        context.db().setClock([] { return QDateTime(QDate(2014, 3, 5), QTime(13, 20)); });
        shell::LoadSettings();
        shell::frmSplash splash;
        splash.Form_Load();
        shell::ConnectComponents(splash);
    }
};

SignedIn& session() {
    static SignedIn s;
    return s;
}

// The lists and the search each benchmark runs: an empty search loads a list, a name searches it.
struct ListRun {
    int tab;
    const char* search;
};
const ListRun kRuns[] = {{0, ""}, {0, "SANTOS"}, {1, ""}, {1, "REYES"},   {2, ""},      {2, "CRUZ"},
                         {3, ""}, {3, "GARCIA"}, {4, ""}, {4, "MENDOZA"}, {3, "10005"}, {4, "10012"}};

db::Recordset runList(const ListRun& run) {
    hospital::ClaimRecord& claims = shared::ClaimRecord();
    const QString search = QString::fromLatin1(run.search);
    switch (run.tab) {
        case 0:
            return claims.ListConfined(search);
        case 1:
            return claims.ListOutPatients(search, 2, 1);
        case 2:
            return claims.ListDischarged(search, 1);
        case 3:
            return shell::store::computedList(search, 1, 1, 0);
        default:
            return shell::store::postedList(search, 0, 1, 0);
    }
}

// The statement a list runs, with its values in place, as SQLite saw it.
QByteArray capturedStatement(const ListRun& run) {
    static QByteArray last;
    sqlite3* handle = shared::app().db().handle();
    sqlite3_trace_v2(
        handle, SQLITE_TRACE_STMT,
        [](unsigned, void*, void* stmt, void*) -> int {
            char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(stmt));
            if (sql && QByteArray(sql).trimmed().startsWith("SELECT")) last = sql;
            sqlite3_free(sql);
            return 0;
        },
        nullptr);
    runList(run);
    sqlite3_trace_v2(handle, 0, nullptr, nullptr);
    return last;
}

void BM_List(benchmark::State& state) {
    session();
    const ListRun& run = kRuns[state.range(0)];
    shell::ListModel model;
    int rows = 0;
    for (auto _ : state) {
        model.setRecordset(runList(run));
        rows = model.resultRows();
    }
    state.SetLabel(
        QStringLiteral("tab %1 \"%2\"").arg(run.tab).arg(QString::fromLatin1(run.search)).toStdString());
    state.counters["rows"] = rows;
}

void BM_ListBare(benchmark::State& state) {
    session();
    const ListRun& run = kRuns[state.range(0)];
    const QByteArray sql = capturedStatement(run);
    sqlite3* handle = shared::app().db().handle();
    int rows = 0;
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(handle, sql.constData(), static_cast<int>(sql.size()), &stmt, nullptr);
        rows = 0;
        const int columns = sqlite3_column_count(stmt);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c) benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
            ++rows;
        }
        sqlite3_finalize(stmt);
    }
    state.SetLabel(
        QStringLiteral("tab %1 \"%2\"").arg(run.tab).arg(QString::fromLatin1(run.search)).toStdString());
    state.counters["rows"] = rows;
}

// From the accepted log-in to the main window on screen with its first list loaded.
void BM_LogInToMainWindow(benchmark::State& state) {
    dataFolder();
    for (auto _ : state) {
        state.PauseTiming();
        {
            shared::ContextScope scope;
            auto& context = shared::app();
            context.session = shell::makeSession(dataFolder());
            context.session->setPasswordDeptCode(QStringLiteral("8"));
            context.session->openDatabase();
            context.session->logIn(QStringLiteral("CLERK1"), QStringLiteral("clerk1"));
            state.ResumeTiming();
            context.db().setDefaultDatabase(QStringLiteral("Medicare"));
            context.db().setCommandTimeout(120);
            shell::frmSplash splash;
            splash.Form_Load();
            splash.show();
            shell::ConnectComponents(splash);
            shell::LoadSettings();
            shell::frmMedicare::connectRights();
            rights::Setting().runSequence();
            shell::frmMedicare& main = shell::frmMedicare::instance();
            main.EnableDisableOptions(0);
            splash.close();
            main.show();
            main.LoadLists(0);
            QApplication::processEvents();
            state.PauseTiming();
            main.hide();
        }
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_List)->DenseRange(0, 11)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListBare)->DenseRange(0, 11)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LogInToMainWindow)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
