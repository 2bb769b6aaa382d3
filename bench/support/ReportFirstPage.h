#pragma once

#include "platform/report/CRViewer.h"
#include "reportviewer/ReportWindow.h"
#include "support/BenchHospital.h"
#include <benchmark/benchmark.h>

namespace bench {

// Loads a report window's report and draws its first page, as the clerk first sees it. A message
// box on the way (a report that did not open) fails the benchmark. The goal is under 2 s.
// Its pair, the statements replayed bare (timeStatementsBare), runs the report once untimed to
// learn them, which reads the hospital's files into the caches: the report is loaded and drawn
// once untimed here too, so that neither side of the pair is timed against files the other found
// in the caches.
inline void timeFirstPage(benchmark::State& state, reportviewer::ReportWindow& view) {
    const int before = quiet().messages;
    view.Form_Load();
    benchmark::DoNotOptimize(view.CRViewer1->grab());
    for (auto _ : state) {
        view.Form_Load();
        benchmark::DoNotOptimize(view.CRViewer1->grab());
    }
    if (quiet().messages != before) state.SkipWithError("the report did not open");
    state.counters["ms_goal"] = 2000;
}

}  // namespace bench
