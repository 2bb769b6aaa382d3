// The reports on a 100,000-admission demo hospital: opening the mandatory report on a month (its
// new-period load) against the bare reads of its figures, Search with the save of the record, a
// month's fill of three work tables against the bare reads of the rows they write, and the reports and
// logbooks window loaded with the clerk's rights.

#include <QDate>
#include <QDateTimeEdit>

#include "reports/dialogs/procedures.h"
#include "reports/dialogs/procedures_work_tables.h"
#include "reports/mandatory/frmMandatory.h"
#include "reports/mandatory/mandatory_store.h"
#include "reports/mandatory/procedures_mandatory.h"
#include "reports/menu/frmReportList.h"
#include "rights/MenuSwitches.h"
#include "rights/UserSetting.h"
#include "support/BenchHospital.h"
#include <benchmark/benchmark.h>

namespace {

// Every benchmark calls hospital() before its timed loop, so the demo database is built once, on
// the first call, with the report procedures registered and no build time in the figures. The
// month's dates are worked out from today by benchMonthStart, and the stores and fills receive
// them as MM/dd/yyyy text. A fill and its bare counterpart both go through runMonthFill, which
// gives them the same procedure and arguments. bench::quiet() is shared between benchmarks, so one
// that changes its answer sets it again before it ends.
bench::DemoHospital& hospital() {
    static bench::DemoHospital h([](db::Connection&) {},
                                 [](db::ProcedureRegistry& r) {
                                     reports::registerReportProcedures(r);
                                     reports::registerMandatoryProcedures(r);
                                     reports::registerWorkTableProcedures(r);
                                 });
    return h;
}

// Last month, which the demo fills with admissions and discharges.
QDate benchMonthStart() {
    // addMonths clamps the day to the shorter month: 31 March 2024 gives 29 February 2024. Only
    // the year and month are kept below, so the result is 1 February; a day in January gives 1
    // December of the year before.
    const QDate d = QDate::currentDate().addMonths(-1);
    return QDate(d.year(), d.month(), 1);
}
QString benchStart() { return benchMonthStart().toString(QStringLiteral("MM/dd/yyyy")); }
QString benchEnd() {
    const QDate s = benchMonthStart();
    // daysInMonth follows leap years, so a start of 1 February 2024 gives 02/29/2024.
    return QDate(s.year(), s.month(), s.daysInMonth()).toString(QStringLiteral("MM/dd/yyyy"));
}

void BM_MandatoryBareReads(benchmark::State& state) {
    hospital();
    for (auto _ : state) {
        // DoNotOptimize keeps the compiler from dropping reads whose results nobody uses.
        benchmark::DoNotOptimize(reports::mandatory_store::causesOfConfinement(benchStart(), benchEnd()));
        benchmark::DoNotOptimize(reports::mandatory_store::surgicalOutput(benchStart(), benchEnd()));
        benchmark::DoNotOptimize(reports::mandatory_store::mortalityCensus(benchStart(), benchEnd()));
        benchmark::DoNotOptimize(reports::mandatory_store::savedRecord(benchStart(), benchEnd()));
    }
}
BENCHMARK(BM_MandatoryBareReads)->Unit(benchmark::kMillisecond);

void BM_OpenMandatoryOnAMonth(benchmark::State& state) {
    hospital();
    for (auto _ : state) {
        // The window is made inside the loop, so its construction and destruction are timed along
        // with the load.
        reports::frmMandatory w;
        w.Form_Load();
        // The dates are set after Form_Load, so they replace whatever period it left in the
        // pickers before LoadMandatoryData runs.
        w.dpStart->setDate(benchMonthStart());
        // One month on and one day back gives the month's last day, the same day as benchEnd().
        w.dpEndDate->setDate(benchMonthStart().addMonths(1).addDays(-1));
        w.LoadMandatoryData();
    }
    // The goal is only reported beside the measured time; this function does not compare the two.
    state.counters["ms_goal"] = 1000;
    state.counters["messages"] = bench::quiet().messages;
}
BENCHMARK(BM_OpenMandatoryOnAMonth)->Unit(benchmark::kMillisecond);

void BM_MandatorySearchAndSave(benchmark::State& state) {
    hospital();
    // The window is made and loaded once, outside the loop, so only the search and the save are
    // timed.
    reports::frmMandatory w;
    w.Form_Load();
    bench::quiet().answer = ui::Answer::No;
    for (auto _ : state) {
        w.cmdSearch_Click();
        w.SaveStatisticsReport();
    }
    // Yes is written back as a fixed value, not as the answer found on entry.
    bench::quiet().answer = ui::Answer::Yes;
    state.counters["ms_goal"] = 100;
    state.counters["messages"] = bench::quiet().messages;
}
BENCHMARK(BM_MandatorySearchAndSave)->Unit(benchmark::kMillisecond);

// A month's fill for the clerk, against the very statements it runs (its transaction included),
// replayed bare.
db::Params monthFillArguments(bool withMemberType) {
    // The arguments go by position: the member type stands third, between the end date and the
    // clerk, so the flag must fit the procedure called.
    return withMemberType ? db::Params{benchStart(), benchEnd(), QStringLiteral("1"), "CLERK1"}
                          : db::Params{benchStart(), benchEnd(), "CLERK1"};
}

void runMonthFill(const char* procedure, bool withMemberType) {
    shared::conn().call(QStringLiteral("Medicare..") + procedure, monthFillArguments(withMemberType));
}

void monthFill(benchmark::State& state, const char* procedure, bool withMemberType) {
    hospital();
    for (auto _ : state) runMonthFill(procedure, withMemberType);
}

void bareSelect(benchmark::State& state, const char* procedure, bool withMemberType) {
    hospital();
    // There is no loop over state here: timeStatementsBare receives it with the call to replay.
    bench::timeStatementsBare(state, [=] { runMonthFill(procedure, withMemberType); });
}

void BM_FillUnPaidAll(benchmark::State& state) { monthFill(state, "MedicRep_GetUnPaidAll", true); }
void BM_FillLabLogBook(benchmark::State& state) { monthFill(state, "MedicRep_LabLogBook", false); }
void BM_FillDailyMedicareNew(benchmark::State& state) {
    monthFill(state, "MedicRep_DailyMedicareNew", false);
}
void BM_BareUnPaidAll(benchmark::State& state) { bareSelect(state, "MedicRep_GetUnPaidAll", true); }
void BM_BareLabLogBook(benchmark::State& state) { bareSelect(state, "MedicRep_LabLogBook", false); }
void BM_BareDailyMedicareNew(benchmark::State& state) {
    bareSelect(state, "MedicRep_DailyMedicareNew", false);
}
// Each fill is registered just before its bare twin, so the two figures come out next to each
// other.
BENCHMARK(BM_FillUnPaidAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareUnPaidAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillLabLogBook)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareLabLogBook)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillDailyMedicareNew)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareDailyMedicareNew)->Unit(benchmark::kMillisecond);

void BM_ReportListLoadedWithRights(benchmark::State& state) {
    hospital();
    rights::MenuStateTable mainMenus{{}, {}};
    rights::Setting().mainWindow = [&]() -> rights::MenuSwitches& { return mainMenus; };
    for (auto _ : state) {
        // Each pass makes a new window, so construction, load, unload and destruction are all in
        // the time.
        reports::frmReportList w;
        w.Form_Load();
        w.Form_Unload();
    }
    state.counters["ms_goal"] = 50;
}
BENCHMARK(BM_ReportListLoadedWithRights)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
