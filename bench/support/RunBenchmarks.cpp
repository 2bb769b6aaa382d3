#include "RunBenchmarks.h"

#include <cstdio>
#include <vector>

#include <benchmark/benchmark.h>

namespace bench {

namespace {

// Counts the runs that met an error and hands every report on to the reporter the library itself
// would have shown (--benchmark_format, with its colour and tabular options), so that counting
// changes nothing of what a reader of the output gets.
struct ErrorsCounted : benchmark::BenchmarkReporter {
    explicit ErrorsCounted(benchmark::BenchmarkReporter& display) : shown(display) {
        SetOutputStream(&display.GetOutputStream());
        SetErrorStream(&display.GetErrorStream());
    }
    benchmark::BenchmarkReporter& shown;
    int errors = 0;
    bool ReportContext(const Context& context) override { return shown.ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.error_occurred) ++errors;
        shown.ReportRuns(runs);
    }
    void Finalize() override { shown.Finalize(); }
};

}  // namespace

int runBenchmarksOnly(int& argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // The library keeps the reporter it makes (one a program): it is not ours to delete.
    ErrorsCounted reporter(*benchmark::CreateDefaultDisplayReporter());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (reporter.errors > 0) {
        std::fprintf(stderr, "%d benchmark(s) failed: their step did not do its work\n", reporter.errors);
        return 1;
    }
    return 0;
}

}  // namespace bench
