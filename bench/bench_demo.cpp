/*
 * Times the building of a demo hospital at two sizes, each in a new temporary folder with its own
 * database, and reports the rows made as a counter.
 */
#include <QTemporaryDir>

#include "demo/DemoHospital.h"
#include "platform/db/Connection.h"
#include "support/RunBenchmarks.h"
#include <benchmark/benchmark.h>

// Building a demo hospital of the given number of admissions into a fresh data folder.
static void BM_BuildDemoHospital(benchmark::State& state) {
    for (auto _ : state) {
        // Creating the folder, the database and the options is kept out of the measured time.
        state.PauseTiming();
        QTemporaryDir dir;
        auto conn = db::Connection::create(dir.path());
        demo::DemoOptions options;
        options.admissions = static_cast<int>(state.range(0));
        // A fixed day keeps the generated data from depending on the date of the run.
        options.today = QDate(2014, 3, 5);
        state.ResumeTiming();
        const demo::DemoSummary made = demo::buildDemoHospital(*conn, options);
        benchmark::DoNotOptimize(made.charges);
        state.counters["rows"] = static_cast<double>(made.admissions + made.outPatients + made.patients +
                                                     made.doctors + made.charges);
    }
}
// A single iteration, so the library does not repeat a long build to steady its figure.
BENCHMARK(BM_BuildDemoHospital)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_BuildDemoHospital)->Arg(100000)->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char** argv) { return bench::runBenchmarksOnly(argc, argv); }
