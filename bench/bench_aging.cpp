// The claim-aging reports on a 100,000-admission demo hospital: the first report window's aging of
// every member type for the busiest year of discharges, and the third window's aging by date range
// over the demo's three years, each to its first page in the viewer against the very statements
// the report ran, replayed bare.

#include <QDate>

#include "platform/report/CRViewer.h"
#include "reportviewer/frmView.h"
#include "reportviewer/frmView3.h"
#include "reportviewer/procedures.h"
#include "support/BenchHospital.h"
#include "support/ReportFirstPage.h"
#include <benchmark/benchmark.h>

namespace {

bench::DemoHospital& hospital() {
    static bench::DemoHospital h([](db::Connection&) {},
                                 [](db::ProcedureRegistry& r) { reportviewer::registerProcedures(r); });
    // The report templates beside the built program.
    shared::app().programFolder = QStringLiteral(MEDICARE_SOURCE_DIR);
    return h;
}

// The year with the most discharges.
int busiestYear() {
    hospital();
    static const int year =
        shared::conn()
            .query(QStringLiteral(
                "SELECT CAST(strftime('%Y', DcrDate) AS INTEGER) AS Year FROM Patient_Data.tbPatient "
                "WHERE DcrDate IS NOT NULL GROUP BY Year ORDER BY count(*) DESC, Year LIMIT 1"))["Year"]
            .toInt();
    return year;
}

QDate threeYearsAgo() { return QDate::currentDate().addYears(-3); }

reportviewer::frmView& allByYear() {
    auto& view = reportviewer::frmView::instance();
    view.setWhatReport(10);
    view.setReportType(1);
    view.setYearNumber(busiestYear());
    return view;
}

reportviewer::frmView3& byDateRange() {
    hospital();
    auto& view = reportviewer::frmView3::instance();
    view.setWhatReport(23);
    view.setStartDate(threeYearsAgo().toString(QStringLiteral("MM/dd/yyyy")));
    view.setEndDate(QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
    return view;
}

void BM_AgingAllByYearFirstPage(benchmark::State& state) {
    bench::timeFirstPage(state, allByYear());
    state.counters["year"] = busiestYear();
}
BENCHMARK(BM_AgingAllByYearFirstPage)->Unit(benchmark::kMillisecond)->Iterations(5);

// The very statements the report ran for its first page, replayed bare: the same rows.
void BM_AgingAllByYearBare(benchmark::State& state) {
    auto& view = allByYear();
    bench::timeStatementsBare(state, [&] { view.Form_Load(); });
}
BENCHMARK(BM_AgingAllByYearBare)->Unit(benchmark::kMillisecond)->Iterations(5);

// The report's rows alone: the unpaid claims of the year with their balances by age and totals.
void BM_AgingAllByYearRows(benchmark::State& state) {
    const int year = busiestYear();
    int rows = 0;
    for (auto _ : state)
        rows = shared::conn()
                   .call(QStringLiteral("Medicare..MedicRep_AgingClaims"),
                         {QDate(year, 1, 1).toString(Qt::ISODate), QDate(year, 12, 31).toString(Qt::ISODate),
                          QString(), QStringLiteral("D")})
                   .recordCount();
    state.counters["rows"] = rows;
}
BENCHMARK(BM_AgingAllByYearRows)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_AgingByDateRangeFirstPage(benchmark::State& state) { bench::timeFirstPage(state, byDateRange()); }
BENCHMARK(BM_AgingByDateRangeFirstPage)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_AgingByDateRangeBare(benchmark::State& state) {
    auto& view = byDateRange();
    bench::timeStatementsBare(state, [&] { view.Form_Load(); });
}
BENCHMARK(BM_AgingByDateRangeBare)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
