// The mandatory monthly hospital report on a 100,000-admission demo hospital, for its busiest
// month: the front portion (code 14) and the back portion with its seven sections (code 15), each
// from the request to the first page drawn in the viewer, against the bare reads of their rows.

#include <QDate>

#include "platform/db/Connection.h"
#include "platform/report/CRViewer.h"
#include "platform/report/Report.h"
#include "reportviewer/frmView.h"
#include "reportviewer/procedures.h"
#include "shared/AppContext.h"
#include "shared/HospitalComponents.h"
#include "shared/HospitalSettings.h"
#include "support/BenchHospital.h"
#include "support/ReportFirstPage.h"
#include <benchmark/benchmark.h>

namespace {

// The month with the most in-patient discharges.
QDate busiestMonth(db::Connection& c) {
    const db::Recordset rs = c.query(QStringLiteral(
        "SELECT substr(DcrDate, 1, 7) || '-01' FROM Patient_Data.tbPatient WHERE DcrDate IS NOT NULL "
        "GROUP BY substr(DcrDate, 1, 7) ORDER BY count(*) DESC LIMIT 1"));
    return QDate::fromString(rs.at(0, 0).toText(), Qt::ISODate);
}

// The busiest month's record as a clerk saves it: every row of the seven sections.
void saveRecord(db::Connection& c, const QDate& first) {
    const QString start = first.toString(Qt::ISODate);
    const QString end = first.addMonths(1).addDays(-1).toString(Qt::ISODate);
    const char* const letters[] = {"A", "B", "H", "I", "E", "F", "G"};
    const int rows[] = {10, 10, 2, 2, 5, 5, 5};
    for (int s = 0; s < 7; ++s)
        for (int r = 1; r <= rows[s]; ++r)
            c.execute(
                QStringLiteral(
                    "INSERT OR REPLACE INTO Medicare.tbMedStatisticsReport (StartDate, EndDate, "
                    "TransType, Description, NHIP, NONNHIP, RowNumber) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {start, end, QString::fromLatin1(letters[s]), QStringLiteral("ROW %1").arg(r), r * 3, r, r});
}

QDate& benchMonth() {
    static QDate month;
    return month;
}

bench::DemoHospital& hospital() {
    static bench::DemoHospital h(
        [](db::Connection& c) {
            benchMonth() = busiestMonth(c);
            saveRecord(c, benchMonth());
        },
        [](db::ProcedureRegistry& r) { reportviewer::registerProcedures(r); });
    shared::app().programFolder = QStringLiteral(MEDICARE_SOURCE_DIR);
    return h;
}

QString usDate(const QDate& d) { return d.toString(QStringLiteral("MM/dd/yyyy")); }
QDate monthEnd() { return benchMonth().addMonths(1).addDays(-1); }

// Requests a code and waits for its first page in the viewer.
void firstPage(benchmark::State& state, int code) {
    auto& view = reportviewer::frmView::instance();
    view.setWhatReport(code);
    view.setReportOption(1);
    view.setStartDate(code == 14 ? benchMonth().toString(QStringLiteral("yyyy/MM/dd"))
                                 : usDate(benchMonth()));
    view.setEndDate(usDate(monthEnd()));
    view.setMonth(usDate(monthEnd()));
    view.setTitle(QStringLiteral("ADMINISTRATOR - Hospital Administrator"));
    view.CRViewer1->resize(900, 700);
    bench::timeFirstPage(state, view);
}

// What code 14 reads: the hospital's particulars, the clerk's name, the beds and the month's census.
void BM_FrontBareReads(benchmark::State& state) {
    hospital();
    db::Connection& c = shared::conn();
    for (auto _ : state) {
        benchmark::DoNotOptimize(shared::ClaimRecord().Hospital());
        benchmark::DoNotOptimize(
            c.call(QStringLiteral("Medicare..Medic_GetUserName"), {QStringLiteral("CLERK1")}));
        benchmark::DoNotOptimize(shared::GetAuthorizedBeds());
        benchmark::DoNotOptimize(c.call(QStringLiteral("Medicare..Medic_MandatoryCensus"),
                                        {benchMonth().toString(Qt::ISODate), 300}));
    }
}
BENCHMARK(BM_FrontBareReads)->Unit(benchmark::kMillisecond);

void BM_FrontFirstPage(benchmark::State& state) {
    hospital();
    firstPage(state, 14);
}
BENCHMARK(BM_FrontFirstPage)->Unit(benchmark::kMillisecond);

// What code 15 reads: the seven sections of the month's saved record, one statement each.
void BM_BackBareReads(benchmark::State& state) {
    hospital();
    db::Connection& c = shared::conn();
    const QString start = benchMonth().toString(Qt::ISODate);
    const QString end = monthEnd().toString(Qt::ISODate);
    for (auto _ : state)
        for (const char* letter : {"A", "B", "H", "I", "E", "F", "G"})
            benchmark::DoNotOptimize(c.query(
                QStringLiteral(
                    "SELECT RowNumber, Description, NHIP, NONNHIP FROM Medicare.tbMedStatisticsReport "
                    "WHERE StartDate = ? AND EndDate = ? AND TransType = ? ORDER BY RowNumber"),
                {start, end, QString::fromLatin1(letter)}));
}
BENCHMARK(BM_BackBareReads)->Unit(benchmark::kMillisecond);

void BM_BackFirstPage(benchmark::State& state) {
    hospital();
    firstPage(state, 15);
}
BENCHMARK(BM_BackFirstPage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
