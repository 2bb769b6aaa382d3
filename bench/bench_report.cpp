#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/db/Connection.h"
#include "platform/report/CRViewer.h"
#include "platform/report/ReportEngine.h"
#include "platform/schema/demo/DemoHospital.h"
#include <benchmark/benchmark.h>

// A demo hospital big enough for a report of a thousand pages of bill lines.
namespace {

struct Hospital {
    QTemporaryDir dir;
    std::unique_ptr<db::Connection> connection;
    Hospital() {
        // BENCH_HOSPITAL names a folder to keep the demo in from one run to the next.
        const QString kept = qEnvironmentVariable("BENCH_HOSPITAL");
        const QString folder = kept.isEmpty() ? dir.path() : kept;
        if (!QFileInfo::exists(QDir(folder).filePath(db::Connection::fileName(QStringLiteral("Medicare"))))) {
            demo::DemoOptions options;
            options.admissions = 7000;
            options.today = QDate(2014, 3, 5);
            QDir().mkpath(folder);
            demo::makeDemoHospital(folder, options);
        }
        connection = db::Connection::open(folder);
    }
};

Hospital& hospital() {
    static Hospital h;
    return h;
}

QString templatePath() {
    return QDir(QStringLiteral(MEDICARE_TEST_REPORTS)).filePath(QStringLiteral("BillLines.rpt"));
}

std::unique_ptr<report::Report> openBillLines(report::ReportEngine& engine) {
    auto r = engine.OpenReport(templatePath());
    r->setHeaderName(QStringLiteral("Demo General Hospital"));
    r->setParameterValue(QStringLiteral("@MaxLines"), 61500);
    return r;
}

}  // namespace

// Every page of the report, read, laid out and written to a PDF file.
static void BM_ReportToPdf(benchmark::State& state) {
    report::ReportEngine engine(*hospital().connection);
    QTemporaryDir out;
    int pages = 0;
    for (auto _ : state) {
        auto r = openBillLines(engine);
        r->writePdf(QDir(out.path()).filePath(QStringLiteral("bill-lines.pdf")));
        pages = r->pageCount();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_ReportToPdf)->Unit(benchmark::kMillisecond)->Iterations(5);

// From opening the template to the first page drawn in the viewer.
static void BM_FirstPageInViewer(benchmark::State& state) {
    report::ReportEngine engine(*hospital().connection);
    for (auto _ : state) {
        auto r = openBillLines(engine);
        report::CRViewer viewer;
        viewer.resize(900, 700);
        viewer.setReportSource(r.get());
        viewer.ViewReport();
        benchmark::DoNotOptimize(viewer.grab());
    }
}
BENCHMARK(BM_FirstPageInViewer)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    hospital();  // built before anything is timed
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
