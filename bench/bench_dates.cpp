// Reading dates: a million parses of each form the program stores, and the patient list by
// discharges over three years of a 100,000-admission demo hospital against its bare statement.
// The hospital is the benchmarks' own (bench::placeBenchHospital).

#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <memory>

#include "demo/DemoHospital.h"
#include "platform/db/Connection.h"
#include "shared/procedures.h"
#include "support/BenchHospital.h"
#include "support/RunBenchmarks.h"
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

void BM_ParseDateTime(benchmark::State& state, const char* text) {
    const QString s = QString::fromLatin1(text);
    for (auto _ : state) benchmark::DoNotOptimize(db::parseDateTime(s));
}

BENCHMARK_CAPTURE(BM_ParseDateTime, stored, "2014-03-05 13:20:07")->Iterations(1'000'000);
BENCHMARK_CAPTURE(BM_ParseDateTime, server_clock, "2014-03-05 13:20:07.450")->Iterations(1'000'000);
BENCHMARK_CAPTURE(BM_ParseDateTime, date_only, "2014-03-05")->Iterations(1'000'000);
BENCHMARK_CAPTURE(BM_ParseDateTime, argument, "03/05/2014")->Iterations(1'000'000);
BENCHMARK_CAPTURE(BM_ParseDateTime, argument_with_time, "03/05/2014 13:20:07")->Iterations(1'000'000);
// The day alone, as lists that show days read it: no local date-time is built.
void BM_ParseDate(benchmark::State& state, const char* text) {
    const QString s = QString::fromLatin1(text);
    for (auto _ : state) benchmark::DoNotOptimize(db::parseDate(s));
}

BENCHMARK_CAPTURE(BM_ParseDate, stored, "2014-03-05 13:20:07")->Iterations(1'000'000);

// Not a stored form: what the general parsers cost.
BENCHMARK_CAPTURE(BM_ParseDateTime, twelve_hour, "03/05/2014 01:20:07 PM")->Iterations(100'000);

// The demo hospital, made once for the list benchmark.
struct Hospital {
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<db::Connection> db;
    QString statement;  // the list's own statement, as the procedure runs it
};

Hospital& hospital() {
    static Hospital h = [] {
        Hospital made;
        made.dir = std::make_unique<QTemporaryDir>();
        const QString folder = bench::placeBenchHospital(*made.dir);
        made.db = db::Connection::open(folder);
        shared::registerProcedures(made.db->procedures());
        return made;
    }();
    return h;
}

const QDate kEnd = QDate::currentDate();
const QDate kStart = kEnd.addYears(-3);

db::Recordset listByDischarges(db::Connection& c) {
    return c.call(QStringLiteral("Medicare..Medic_ListPatients_ByDischarges"),
                  {QString(), kStart.toString(QStringLiteral("MM/dd/yyyy")),
                   kEnd.toString(QStringLiteral("MM/dd/yyyy")), 1});
}

// The statement the list runs, caught as SQLite prepares it, so the two stay the same.
QString listStatement(db::Connection& c) {
    QString caught;
    sqlite3_trace_v2(
        c.handle(), SQLITE_TRACE_STMT,
        [](unsigned, void* into, void* stmt, void*) {
            const QString sql = QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(stmt)));
            if (sql.contains(QLatin1String("FROM Patient_Data.tbOutPatient")))
                *static_cast<QString*>(into) = sql;
            return 0;
        },
        &caught);
    listByDischarges(c);
    sqlite3_trace_v2(c.handle(), 0, nullptr, nullptr);
    return caught;
}

// Each iteration runs the bare statement and then the whole list; the time counted is the
// list's, and "ratio" is the list's time over the statement's.
void BM_ListByDischargesAgainstItsStatement(benchmark::State& state) {
    auto& c = *hospital().db;
    const QString statement = listStatement(c);
    if (statement.isEmpty()) {
        state.SkipWithError("the list's statement was not caught");
        return;
    }
    const db::Params values{kStart.toString(Qt::ISODate), kEnd.addDays(1).toString(Qt::ISODate),
                            QStringLiteral("%"), 0};
    using Clock = std::chrono::steady_clock;
    double statementSeconds = 0;
    double listSeconds = 0;
    long long rows = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const db::Recordset bare = c.query(statement, values);
        const auto t1 = Clock::now();
        const db::Recordset list = listByDischarges(c);
        const auto t2 = Clock::now();
        if (bare.recordCount() != list.recordCount())
            state.SkipWithError("the list and its statement differ");
        rows = list.recordCount();
        statementSeconds += std::chrono::duration<double>(t1 - t0).count();
        listSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["statement_s"] = statementSeconds / static_cast<double>(state.iterations());
    state.counters["list_s"] = listSeconds / static_cast<double>(state.iterations());
    state.counters["ratio"] = listSeconds / statementSeconds;
}

BENCHMARK(BM_ListByDischargesAgainstItsStatement)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarksOnly(argc, argv); }
