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

void BM_YearAdmissionLogbookToPdf(benchmark::State& state) {
    logbookHospital();
    QTemporaryDir printed;
    report::setPrintFolder(printed.path());
    int pages = 0;
    for (auto _ : state) {
        reportviewer::frmView w;
        w.setWhatReport(34);
        w.setReportType(3);
        w.setStartDate(logbookYearStart().toString(QStringLiteral("MM/dd/yyyy")));
        w.setEndDate(QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
        w.setStartCount(QStringLiteral("1"));
        w.setPageCount(QStringLiteral("1"));
        w.setDirect(true);
        w.Form_Load();
        if (report::Report* r = w.CRViewer1->ReportSource()) pages = r->pageCount();
    }
    report::setPrintFolder({});
    state.counters["pages"] = pages;
    state.counters["ms_goal"] = 3000;
    state.counters["messages"] = bench::quiet().messages;
}
BENCHMARK(BM_YearAdmissionLogbookToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

// The logbook's rows alone: the year's admissions with their claims, patients and doctors.
void BM_YearAdmissionLogbookBareSelect(benchmark::State& state) {
    logbookHospital();
    const db::Params period{logbookYearStart().toString(Qt::ISODate),
                            QDate::currentDate().addDays(1).toString(Qt::ISODate)};
    for (auto _ : state)
        benchmark::DoNotOptimize(shared::conn().query(
            QStringLiteral(
                "SELECT p.AdmDate, p.IDNum, p.HospNum, r.LastName, r.FirstName, r.MiddleName, r.Sex, "
                "p.RoomID, "
                "c.MemberType, c.MemberNumber, d.LastName, d.FirstName FROM Patient_Data.tbPatient p "
                "LEFT JOIN Medicare.tbMedPatient c ON c.IDNum = p.IDNum "
                "LEFT JOIN Patient_Data.tbMaster r ON r.HospNum = p.HospNum "
                "LEFT JOIN Build_File.tbcoDoctor d ON d.DoctorID = p.AttendingDoctor1 "
                "WHERE p.AdmDate >= ?1 AND p.AdmDate < ?2 ORDER BY p.AdmDate, p.IDNum"),
            period));
}
BENCHMARK(BM_YearAdmissionLogbookBareSelect)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
