// The main window's patient lists on a demo hospital of 100,000 admissions: each list loaded and
// searched the way the window does it (statements, list model), next to the same statements run
// bare on the SQLite files; and the way from an accepted log-in to the main window showing its
// first list. The hospital is the benchmarks' own (bench::placeBenchHospital).
//
// Like with like: the confined list, and a list whose statement sorts (a search by number, on the
// computed and posted lists a search by name, a selective filter: ListQuery without a count), are
// read whole, so their bare run steps the statement to the end. The other lists are shown once
// their first screen is read (ListModel::setQuery): the list statement stepped for
// ListModel::kFirstScreen rows and, when rows remain, the count statement run, both while the
// first is open. Their bare run does exactly that with the sqlite3 calls alone: the same two
// statements, the same values bound, the same rows stepped and every column of them read as text.
// BM_ListWhole reads a whole list through the model (what scrolling to its end costs), next to
// BM_ListWholeBare, its statement stepped to the end with its count run on the way, as the model
// runs it.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <limits>
#include <optional>

#include "demo/DemoHospital.h"
#include "platform/db/Connection.h"
#include "platform/db/Schema.h"
#include "rights/UserSetting.h"
#include "shared/AppContext.h"
#include "shared/HospitalComponents.h"
#include "shell/ListModel.h"
#include "shell/Startup.h"
#include "shell/frmMedicare.h"
#include "shell/frmSplash.h"
#include "shell/store.h"
#include "support/BenchHospital.h"
#include "support/RunBenchmarks.h"
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

QString dataFolder() {
    static QTemporaryDir temporary;
    static const QString folder = bench::placeBenchHospital(temporary);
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

// The lists and the search each benchmark runs: an empty search loads a list, a name searches it
// (a name with an "Ñ" through the index of the folded name).
struct ListRun {
    int tab;
    const char* search;
};
const ListRun kRuns[] = {{0, ""},      {0, "SANTOS"}, {1, ""},       {1, "REYES"}, {2, ""},
                         {2, "CRUZ"},  {3, ""},       {3, "GARCIA"}, {4, ""},      {4, "MENDOZA"},
                         {3, "10005"}, {4, "10012"},  {2, "NUÑEZ"},  {4, "PEÑA"}};

// The list as the window reads it: the confined list whole, the others a screen at a time.
std::optional<db::ListQuery> listQuery(const ListRun& run) {
    hospital::ClaimRecord& claims = shared::ClaimRecord();
    const QString search = QString::fromUtf8(run.search);
    switch (run.tab) {
        case 1:
            return claims.ListOutPatientsQuery(search, 2, 1);
        case 2:
            return claims.ListDischargedQuery(search, 1);
        case 3:
            return shell::store::computedListQuery(search, 1, 1, 0);
        case 4:
            return shell::store::postedListQuery(search, 0, 1, 0);
        default:
            return std::nullopt;
    }
}

void load(shell::ListModel& model, const ListRun& run) {
    if (const auto query = listQuery(run))
        model.setQuery(shared::app().db(), *query);
    else
        model.setRecordset(shared::ClaimRecord().ListConfined(QString::fromUtf8(run.search)));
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
    shared::ClaimRecord().ListConfined(QString::fromUtf8(run.search));
    sqlite3_trace_v2(handle, 0, nullptr, nullptr);
    return last;
}

sqlite3_stmt* prepareBare(const db::Statement& s) {
    sqlite3_stmt* stmt = nullptr;
    const QByteArray sql = s.sql.toUtf8();
    sqlite3_prepare_v2(shared::app().db().handle(), sql.constData(), static_cast<int>(sql.size()), &stmt,
                       nullptr);
    for (int i = 0; i < static_cast<int>(s.params.size()); ++i) {
        const db::Value& v = s.params[static_cast<size_t>(i)];
        if (v.isNull())
            sqlite3_bind_null(stmt, i + 1);
        else if (v.isInteger())
            sqlite3_bind_int64(stmt, i + 1, v.toInt64());
        else {
            const QByteArray t = v.toText().toUtf8();
            sqlite3_bind_text(stmt, i + 1, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
        }
    }
    return stmt;
}

// Steps a statement for at most `limit` rows, reading each column as text; answers the rows.
int stepBare(sqlite3_stmt* stmt, int limit) {
    int rows = 0;
    const int columns = sqlite3_column_count(stmt);
    while (rows < limit && sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) benchmark::DoNotOptimize(sqlite3_column_text(stmt, c));
        ++rows;
    }
    return rows;
}

// A list query as the model reads it: a statement that sorts stepped to its end; any other
// stepped for its first screen, with its count run while it is open when rows remain.
int runBare(const db::ListQuery& query) {
    sqlite3_stmt* stmt = prepareBare(query.rows);
    if (query.count.sql.isEmpty()) {
        const int rows = stepBare(stmt, std::numeric_limits<int>::max());
        sqlite3_finalize(stmt);
        return rows;
    }
    int rows = stepBare(stmt, shell::ListModel::kFirstScreen);
    if (rows == shell::ListModel::kFirstScreen) {
        sqlite3_stmt* count = prepareBare(query.count);
        sqlite3_step(count);
        rows = sqlite3_column_int(count, 0);
        sqlite3_finalize(count);
    }
    sqlite3_finalize(stmt);
    return rows;
}

QString labelOf(const ListRun& run) {
    return QStringLiteral("tab %1 \"%2\"").arg(run.tab).arg(QString::fromUtf8(run.search));
}

void BM_List(benchmark::State& state) {
    session();
    const ListRun& run = kRuns[state.range(0)];
    shell::ListModel model;
    int rows = 0;
    for (auto _ : state) {
        load(model, run);
        rows = model.resultRows();
    }
    state.SetLabel(labelOf(run).toStdString());
    state.counters["rows"] = rows;
}

void BM_ListBare(benchmark::State& state) {
    session();
    const ListRun& run = kRuns[state.range(0)];
    const auto query = listQuery(run);
    const QByteArray whole = query ? QByteArray() : capturedStatement(run);
    sqlite3* handle = shared::app().db().handle();
    int rows = 0;
    for (auto _ : state) {
        if (query) {
            rows = runBare(*query);
        } else {
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(handle, whole.constData(), static_cast<int>(whole.size()), &stmt, nullptr);
            rows = stepBare(stmt, std::numeric_limits<int>::max());
            sqlite3_finalize(stmt);
        }
    }
    state.SetLabel(labelOf(run).toStdString());
    state.counters["rows"] = rows;
}

// A whole list read through the model, as when the user scrolls to its end.
void BM_ListWhole(benchmark::State& state) {
    session();
    const ListRun& run = kRuns[state.range(0)];
    shell::ListModel model;
    for (auto _ : state) {
        load(model, run);
        model.fetchAll();
    }
    state.SetLabel(labelOf(run).toStdString());
    state.counters["rows"] = model.resultRows();
}

// Like with like: the model reads a whole list as it shows one, its first screen, then its count
// while the statement is open, then the rest; so does the bare run (the count is a good part of a
// long list's whole read).
void BM_ListWholeBare(benchmark::State& state) {
    session();
    const ListRun& run = kRuns[state.range(0)];
    const auto query = listQuery(run);
    int rows = 0;
    for (auto _ : state) {
        sqlite3_stmt* stmt = prepareBare(query->rows);
        rows = stepBare(stmt, shell::ListModel::kFirstScreen);
        if (rows == shell::ListModel::kFirstScreen && !query->count.sql.isEmpty()) {
            sqlite3_stmt* count = prepareBare(query->count);
            sqlite3_step(count);
            benchmark::DoNotOptimize(sqlite3_column_int(count, 0));
            sqlite3_finalize(count);
        }
        // A statement stepped after it was done starts over: a list shorter than a screen is
        // done already.
        if (rows == shell::ListModel::kFirstScreen) rows += stepBare(stmt, std::numeric_limits<int>::max());
        sqlite3_finalize(stmt);
    }
    state.SetLabel(labelOf(run).toStdString());
    state.counters["rows"] = rows;
}

// The filters: claims computed today and out-patients registered today, which start from the
// date's index instead of reading the list in name order; posted claims with payments, of every
// kind, of each kind and searched by name; posted claims of one member type.
struct FilteredRun {
    const char* label;
    std::function<db::ListQuery()> query;
};
const FilteredRun kFiltered[] = {
    {"computed today", [] { return shell::store::computedListQuery("", 1, 0, 1); }},
    {"out-patients registered today", [] { return shared::ClaimRecord().ListOutPatientsQuery("", 1, 1); }},
    {"posted with payments", [] { return shell::store::postedListQuery("", 0, 0, 1); }},
    {"posted in-patients with payments", [] { return shell::store::postedListQuery("", 0, 1, 1); }},
    {"posted of one member type", [] { return shell::store::postedListQuery("", 2, 0, 0); }},
    {"posted with payments \"MENDOZA\"", [] { return shell::store::postedListQuery("MENDOZA", 0, 0, 1); }},
    {"posted out-patients with payments", [] { return shell::store::postedListQuery("", 0, 2, 1); }},
    {"posted direct filers with payments", [] { return shell::store::postedListQuery("", 0, 3, 1); }},
};

void BM_ListFiltered(benchmark::State& state) {
    session();
    const FilteredRun& run = kFiltered[state.range(0)];
    shell::ListModel model;
    for (auto _ : state) model.setQuery(shared::app().db(), run.query());
    state.SetLabel(run.label);
    state.counters["rows"] = model.resultRows();
}

// The same statements with the sqlite3 calls alone, as BM_ListBare runs them.
void BM_ListFilteredBare(benchmark::State& state) {
    session();
    const FilteredRun& run = kFiltered[state.range(0)];
    int rows = 0;
    for (auto _ : state) rows = runBare(run.query());
    state.SetLabel(run.label);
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

BENCHMARK(BM_List)->DenseRange(0, 13)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListBare)->DenseRange(0, 13)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListFiltered)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListFilteredBare)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListWhole)->Arg(2)->Arg(4)->Arg(6)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListWholeBare)->Arg(2)->Arg(4)->Arg(6)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LogInToMainWindow)->Iterations(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication application(argc, argv);
    return bench::runBenchmarksOnly(argc, argv);
}
