#pragma once

#include "platform/report/CRViewer.h"
#include "reportviewer/ReportWindow.h"
#include "support/BenchHospital.h"
#include <benchmark/benchmark.h>

namespace bench {

// Loads a report window's report and draws its first page, as the clerk first sees it. A message
// box on the way (a report that did not open) fails the benchmark. The goal is under 2 s.
inline void timeFirstPage(benchmark::State& state, reportviewer::ReportWindow& view) {
    const int before = quiet().messages;
    for (auto _ : state) {
        view.Form_Load();
        benchmark::DoNotOptimize(view.CRViewer1->grab());
    }
    if (quiet().messages != before) state.SkipWithError("the report did not open");
    state.counters["ms_goal"] = 2000;
}

}  // namespace bench
