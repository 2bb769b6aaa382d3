#pragma once

#include <QString>
#include <string>

#include "BenchHospital.h"
#include <benchmark/benchmark.h>

// The two measures of a computation window: its opening (load and compute) and its save.
namespace bench {

// Opens window W for the claim at each iteration.
template <class W, class Hospital>
void openAndCompute(benchmark::State& state, Hospital& hospital, const QString& idNum) {
    hospital();
    auto& w = W::instance();
    for (auto _ : state) {
        w.setIdNum(idNum);
        benchmark::DoNotOptimize(w.Open());
    }
    state.counters["ms_goal"] = 100;
    state.counters["messages"] = quiet().messages;
}

// Saves what window W shows of the claim at each iteration, through `save`, which answers the
// save's result; anything but a completed save stops the benchmark with its message.
template <class W, class Hospital, class Save>
void saveEach(benchmark::State& state, Hospital& hospital, const QString& idNum, Save save,
              const auto& saved) {
    hospital();
    auto& w = W::instance();
    w.setIdNum(idNum);
    w.Open();
    for (auto _ : state) {
        const auto result = save(w.saveInput());
        if (result.outcome != saved) state.SkipWithError(result.message.toStdString().c_str());
    }
    state.counters["ms_goal"] = 100;
}

}  // namespace bench
