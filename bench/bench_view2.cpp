// The second report window on a 100,000-admission demo hospital: the unpaid-claims report after a
// year's payment-status fill, against the bare read of the rows it shows, and the admission
// registry of the busiest month, each timed to its first page.

#include <QDate>
#include <QFileInfo>

#include "platform/report/CRViewer.h"
#include "platform/report/Report.h"
#include "reports/dialogs/procedures_work_tables.h"
#include "reportviewer/frmView2.h"
#include "reportviewer/procedures.h"
#include "support/BenchHospital.h"
#include <benchmark/benchmark.h>

namespace {

bench::DemoHospital& hospital() {
    static bench::DemoHospital h([](db::Connection&) {},
                                 [](db::ProcedureRegistry& r) {
                                     reportviewer::registerProcedures(r);
                                     reports::registerWorkTableProcedures(r);
                                 });
    static bool ready = false;
    if (!ready) {
        // The installed templates, site folders included.
        shared::app().programFolder = QFileInfo(QStringLiteral(MEDICARE_REPORTS_DIR)).path();
        ready = true;
    }
    return h;
}

// The year before last month's end, as the payment-status dialog sends it.
QString yearStart() { return QDate::currentDate().addYears(-1).toString(QStringLiteral("MM/dd/yyyy")); }
QString yearEnd() { return QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")); }

// A year's unpaid claims of every member type, filled once for the clerk.
void fillAYear() {
    static bool filled = false;
    if (filled) return;
    shared::conn().call(QStringLiteral("Medicare..MedicRep_GetUnPaidAll"),
                        {yearStart(), yearEnd(), QStringLiteral("1"), QStringLiteral("CLERK1")});
    filled = true;
}

// Loads a request of the second window as showing it does, to its first page.
void loadToFirstPage(reportviewer::frmView2& w) {
    w.Form_Load();
    report::Report* r = w.CRViewer1->ReportSource();
    if (!r) throw std::runtime_error("no report shown");
    benchmark::DoNotOptimize(&r->page(0));
}

void BM_UnpaidReportBareSelect(benchmark::State& state) {
    hospital();
    fillAYear();
    for (auto _ : state)
        benchmark::DoNotOptimize(shared::conn().query(
            QStringLiteral("SELECT S.IDNum, S.PatientName, S.MemberType, S.AdmDate, S.DcrDate, S.Status, "
                           "S.HospitalClaim, S.Payments, S.Balance FROM Medicare.tbMedRepPaymentStatus S "
                           "WHERE S.UserID = ? ORDER BY S.DcrDate, S.IDNum"),
            {QStringLiteral("CLERK1")}));
    state.counters["rows"] = static_cast<double>(
        shared::conn()
            .query(QStringLiteral(
                "SELECT count(*) AS N FROM Medicare.tbMedRepPaymentStatus WHERE UserID = 'CLERK1'"))
            .at(0, 0)
            .toDouble());
}
BENCHMARK(BM_UnpaidReportBareSelect)->Unit(benchmark::kMillisecond);

void BM_UnpaidReportToFirstPage(benchmark::State& state) {
    hospital();
    fillAYear();
    reportviewer::frmView2 w;
    for (auto _ : state) {
        w.setWhatReport(6);
        w.setReportType(4);
        w.setStartDate(yearStart());
        w.setEndDate(yearEnd());
        loadToFirstPage(w);
    }
    state.counters["ms_goal"] = 2000;
}
BENCHMARK(BM_UnpaidReportToFirstPage)->Unit(benchmark::kMillisecond);

// The month with the most admissions.
QDate busiestMonth() {
    const db::Recordset rs = shared::conn().query(
        QStringLiteral("SELECT substr(AdmDate, 1, 7) || '-01' AS M FROM Patient_Data.tbPatient "
                       "GROUP BY substr(AdmDate, 1, 7) ORDER BY count(*) DESC LIMIT 1"));
    return QDate::fromString(rs.at(0, 0).toText(), Qt::ISODate);
}

void BM_AdmissionRegistryOfTheBusiestMonthToFirstPage(benchmark::State& state) {
    hospital();
    shared::app().settings.SiteCode = QStringLiteral("ZQ");
    const QDate month = busiestMonth();
    reportviewer::frmView2 w;
    for (auto _ : state) {
        w.setWhatReport(33);
        w.setPatientType(QStringLiteral("I"));
        w.setStartDate(month.toString(QStringLiteral("MM/dd/yyyy")));
        w.setEndDate(month.addMonths(1).addDays(-1).toString(QStringLiteral("MM/dd/yyyy")));
        loadToFirstPage(w);
    }
    state.counters["admissions"] = static_cast<double>(
        shared::conn()
            .query(
                QStringLiteral("SELECT count(*) FROM Patient_Data.tbPatient WHERE substr(AdmDate, 1, 7) = ?"),
                {month.toString(QStringLiteral("yyyy-MM"))})
            .at(0, 0)
            .toDouble());
    state.counters["ms_goal"] = 1000;
}
BENCHMARK(BM_AdmissionRegistryOfTheBusiestMonthToFirstPage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv, ui::Answer::No); }
