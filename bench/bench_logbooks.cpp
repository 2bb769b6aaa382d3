// The logbooks on a 100,000-admission demo hospital: a year's admission logbook (about a thousand
// pages) printed to PDF, against the bare read of its rows.

#include <QDate>
#include <QTemporaryDir>

#include "platform/report/CRViewer.h"
#include "platform/report/PrintOutput.h"
#include "platform/report/Report.h"
#include "reportviewer/frmView.h"
#include "reportviewer/procedures.h"
#include "support/BenchHospital.h"
#include <benchmark/benchmark.h>

namespace {

bench::DemoHospital& logbookHospital() {
    static bench::DemoHospital h([](db::Connection&) {},
                                 [](db::ProcedureRegistry& r) { reportviewer::registerProcedures(r); });
    shared::app().programFolder = QStringLiteral(MEDICARE_SOURCE_DIR);
    return h;
}

// The year up to today.
QDate logbookYearStart() { return QDate::currentDate().addYears(-1).addDays(1); }

// The year's admission logbook as the report window requests it, printed straight to the folder.
void requestYearLogbook(reportviewer::frmView& w) {
    w.setWhatReport(34);
    w.setReportType(3);
    w.setStartDate(logbookYearStart().toString(QStringLiteral("MM/dd/yyyy")));
    w.setEndDate(QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
    w.setStartCount(QStringLiteral("1"));
    w.setPageCount(QStringLiteral("1"));
    w.setDirect(true);
}

void BM_YearAdmissionLogbookToPdf(benchmark::State& state) {
    logbookHospital();
    QTemporaryDir printed;
    report::setPrintFolder(printed.path());
    int pages = 0;
    for (auto _ : state) {
        reportviewer::frmView w;
        requestYearLogbook(w);
        w.Form_Load();
        if (report::Report* r = w.CRViewer1->ReportSource()) pages = r->pageCount();
    }
    report::setPrintFolder({});
    state.counters["pages"] = pages;
    state.counters["ms_goal"] = 3000;
    state.counters["messages"] = bench::quiet().messages;
}
BENCHMARK(BM_YearAdmissionLogbookToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

// The very statements the logbook ran, replayed bare: the same rows, without drawing a page.
void BM_YearAdmissionLogbookBareSelect(benchmark::State& state) {
    logbookHospital();
    QTemporaryDir printed;
    report::setPrintFolder(printed.path());
    reportviewer::frmView w;
    requestYearLogbook(w);
    bench::timeStatementsBare(state, [&] { w.Form_Load(); });
    report::setPrintFolder({});
}
BENCHMARK(BM_YearAdmissionLogbookBareSelect)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
