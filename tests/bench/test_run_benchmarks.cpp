#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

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

void registerOnce() {
    static const bool registered = [] {
        benchmark::RegisterBenchmark("works", works);
        benchmark::RegisterBenchmark("errorsOnOne", errorsOnOne)->Arg(0)->Arg(1)->Arg(2);
        benchmark::RegisterBenchmark("errorsInTheLoop", errorsInTheLoop);
        return true;
    }();
    (void)registered;
}

std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A file of the test's own; a death test's child names it as its parent does.
std::filesystem::path scratch(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("medicare_run_benchmarks_" + name);
}

TEST(RunBenchmarks, ExitStatusFollowsTheErrorsOfTheRunsPicked) {
    registerOnce();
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

// A tool reading the report must get the format it asked for, errors counted all the same. The
// library makes its screen reporter once a program, so each format is shown by a program of its own.
TEST(RunBenchmarks, TheScreenReportTakesTheFormatAsked) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    registerOnce();
    const struct {
        const char* format;
        const char* filter;
        int status;
        const char* shows;  // what only that format prints
    } cases[] = {
        {"json", "^works$", 0, "\"benchmarks\": ["},
        {"json", "^errorsInTheLoop$", 1, "\"error_occurred\": true"},
        {"csv", "^works$", 0, "name,iterations,real_time"},
        {"csv", "^(works|errorsInTheLoop)$", 1, "\"errorsInTheLoop\""},
        {"console", "^works$", 0, "Benchmark"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + c.filter);
        const auto shown = scratch(std::string("shown_") + c.format + "_" + std::to_string(c.status));
        EXPECT_EXIT(
            {
                if (!std::freopen(shown.c_str(), "w", stdout)) std::_Exit(99);
                const int status = runWith({std::string("--benchmark_filter=") + c.filter,
                                            std::string("--benchmark_format=") + c.format});
                std::fflush(stdout);
                std::_Exit(status);
            },
            testing::ExitedWithCode(c.status), "");
        const std::string text = readAll(shown);
        std::filesystem::remove(shown);
        EXPECT_NE(text.find(c.shows), std::string::npos) << text;
        if (std::string(c.format) != "console") {
            EXPECT_EQ(text.find("-------"), std::string::npos) << text;
        }
    }
}

TEST(RunBenchmarks, TheFileReportTakesItsOwnFormat) {
    registerOnce();
    const auto out = scratch("out_" + std::to_string(::getpid()) + ".json");
    EXPECT_EQ(runWith({"--benchmark_filter=^(works|errorsInTheLoop)$", "--benchmark_out=" + out.string(),
                       "--benchmark_out_format=json"}),
              1);
    const std::string text = readAll(out);
    std::filesystem::remove(out);
    EXPECT_NE(text.find("\"name\": \"works\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"error_occurred\": true"), std::string::npos) << text;
}

}  // namespace
