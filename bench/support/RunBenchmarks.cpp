#include "RunBenchmarks.h"

#include <cstdio>
#include <vector>

#include <benchmark/benchmark.h>

namespace bench {

namespace {

// Counts the runs that met an error, reporting every run as the console reporter does.
struct ErrorsCounted : benchmark::ConsoleReporter {
    int errors = 0;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.error_occurred) ++errors;
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int runBenchmarksOnly(int& argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ErrorsCounted reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (reporter.errors > 0) {
        std::fprintf(stderr, "%d benchmark(s) failed: their step did not do its work\n", reporter.errors);
        return 1;
    }
    return 0;
}

}  // namespace bench
