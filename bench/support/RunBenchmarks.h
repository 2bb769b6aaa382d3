#pragma once

// How every benchmark program ends its run. A step that cannot do its work says so with
// state.SkipWithError; the run then prints no time for it and the program must fail, or a script
// that times the programs would take a run that measured nothing for a good one.
namespace bench {

// Reads the benchmark flags of the command line and runs the benchmarks they pick, reported as the
// library's own flags ask (--benchmark_format on the screen, --benchmark_out and
// --benchmark_out_format to a file). Answers the program's exit status: 1 when a flag is not one of
// the benchmark library's or when any run of any benchmark reported an error, 0 otherwise.
// Takes the flags it reads out of argc and argv, as benchmark::Initialize does: a program's Qt
// application, made first, keeps seeing the command line it holds a reference to.
// Needs no Qt application: a program that needs one makes it first (as runBenchmarks does).
int runBenchmarksOnly(int& argc, char** argv);

}  // namespace bench
