#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include "demo/DemoHospital.h"
#include "platform/db/Connection.h"
#include "platform/report/CRViewer.h"
#include "platform/report/ReportEngine.h"
#include "support/BenchHospital.h"
#include "support/RunBenchmarks.h"
#include <benchmark/benchmark.h>

// The bill lines of demo hospitals: one whose report is a thousand pages long, and one with ten
// times its lines, to show what grows with the report and what does not.
namespace {

struct Hospital {
    QTemporaryDir dir;
    std::unique_ptr<db::Connection> connection;
    explicit Hospital(const QString& folder) : connection(db::Connection::open(folder)) {}
    // A demo hospital of `admissions` made for the run.
    explicit Hospital(int admissions) {
        const QString folder = QDir(dir.path()).filePath(QStringLiteral("hospital"));
        demo::DemoOptions options;
        options.admissions = admissions;
        options.today = QDate(2014, 3, 5);
        demo::makeDemoHospital(folder, options);
        connection = db::Connection::open(folder);
    }
    long long billLines() {
        return connection->query(QStringLiteral("SELECT count(*) AS n FROM Billing.tbBillDailyBill"))["n"]
            .toInt64();
    }
};

Hospital& smallHospital() {
    static Hospital h(7000);
    return h;
}

// The benchmarks' own hospital, more than ten times the small one's bill lines.
Hospital& largeHospital() {
    static QTemporaryDir dir;
    static Hospital h(bench::placeBenchHospital(dir));
    return h;
}

QString templatePath() {
    return QDir(QStringLiteral(MEDICARE_TEST_REPORTS)).filePath(QStringLiteral("BillLines.rpt"));
}

// The report of every bill line of the small hospital (times = 1), or of ten times as many lines
// of the large one (times = 10).
struct BillLinesReport {
    db::Connection* connection = nullptr;
    long long lines = 0;
};

BillLinesReport billLines(int times) {
    const long long lines = smallHospital().billLines() * times;
    Hospital& h = times == 1 ? smallHospital() : largeHospital();
    if (h.billLines() < lines) throw std::runtime_error("the large demo hospital has too few bill lines");
    return {h.connection.get(), lines};
}

std::unique_ptr<report::Report> openBillLines(report::ReportEngine& engine, long long lines) {
    auto r = engine.OpenReport(templatePath());
    r->setHeaderName(QStringLiteral("Demo General Hospital"));
    r->setParameterValue(QStringLiteral("@MaxLines"), static_cast<double>(lines));
    return r;
}

}  // namespace

// Every page of the report, read, laid out and written to a PDF file.
static void BM_ReportToPdf(benchmark::State& state) {
    const BillLinesReport source = billLines(1);
    report::ReportEngine engine(*source.connection);
    QTemporaryDir out;
    int pages = 0;
    for (auto _ : state) {
        auto r = openBillLines(engine, source.lines);
        r->writePdf(QDir(out.path()).filePath(QStringLiteral("bill-lines.pdf")));
        pages = r->pageCount();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_ReportToPdf)->Unit(benchmark::kMillisecond)->Iterations(5);

// From opening the template to the first page drawn in the viewer, for the report of the small
// hospital (argument 1) and of ten times its lines (argument 10).
static void BM_FirstPageInViewer(benchmark::State& state) {
    const BillLinesReport source = billLines(static_cast<int>(state.range(0)));
    report::ReportEngine engine(*source.connection);
    for (auto _ : state) {
        auto r = openBillLines(engine, source.lines);
        report::CRViewer viewer;
        viewer.resize(900, 700);
        viewer.setReportSource(r.get());
        viewer.ViewReport();
        benchmark::DoNotOptimize(viewer.grab());
    }
    state.counters["lines"] = static_cast<double>(source.lines);
}
BENCHMARK(BM_FirstPageInViewer)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    smallHospital();  // built before anything is timed; the large one when its benchmark sets up
    return bench::runBenchmarksOnly(argc, argv);
}
