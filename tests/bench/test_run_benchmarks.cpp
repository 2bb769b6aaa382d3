#include <string>
#include <vector>

#include "support/RunBenchmarks.h"
#include <benchmark/benchmark.h>
#include <gtest/gtest.h>

// The end of every benchmark program's run: its exit status says whether every step it timed did
// its work, so that a script timing the programs never takes a run that errored for a good one.
namespace {

void works(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(state.iterations());
}

// Errors on the run whose argument is 1 only: one bad run among good ones of the same benchmark.
void errorsOnOne(benchmark::State& state) {
    if (state.range(0) == 1) state.SkipWithError("the step did not do its work");
    for (auto _ : state) benchmark::DoNotOptimize(state.iterations());
}

void errorsInTheLoop(benchmark::State& state) {
    for (auto _ : state) {
        state.SkipWithError("the step failed half-way");
        break;
    }
}

int runWith(const std::vector<std::string>& flags) {
    std::vector<std::string> args{"bench_under_test", "--benchmark_min_time=0.001"};
    args.insert(args.end(), flags.begin(), flags.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(args.size());
    return bench::runBenchmarksOnly(argc, argv.data());
}

TEST(RunBenchmarks, ExitStatusFollowsTheErrorsOfTheRunsPicked) {
    static const bool registered = [] {
        benchmark::RegisterBenchmark("works", works);
        benchmark::RegisterBenchmark("errorsOnOne", errorsOnOne)->Arg(0)->Arg(1)->Arg(2);
        benchmark::RegisterBenchmark("errorsInTheLoop", errorsInTheLoop);
        return true;
    }();
    (void)registered;
    const struct {
        const char* filter;
        int status;
    } cases[] = {
        {"^works$", 0},
        {"^errorsOnOne/1$", 1},
        {"^errorsOnOne/", 1},             // the bad run between two good ones
        {"^errorsOnOne/[02]$", 0},        // the good runs alone
        {"^errorsInTheLoop$", 1},
        {"^(works|errorsInTheLoop)$", 1},  // a good benchmark beside a bad one
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        EXPECT_EQ(runWith({std::string("--benchmark_filter=") + c.filter}), c.status);
    }
}

// A mistyped flag would otherwise be passed over: the run would go on as though it were not given.
TEST(RunBenchmarks, AnUnknownFlagFailsTheRun) {
    EXPECT_EQ(runWith({"--benchmark_filter=^works$", "--benchmark_filer=x"}), 1);
}

}  // namespace
