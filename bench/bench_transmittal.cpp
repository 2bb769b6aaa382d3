// Transmittals on a 100,000-admission demo hospital: a 500-claim transmittal generated with its
// letter laid out to the last page and its eClaims file written; the transmittal window opened;
// the transmitted, picker, batch, view (a month) and status lists beside their bare statements.

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include "platform/report/CRViewer.h"
#include "platform/report/Report.h"
#include "reportviewer/frmView.h"
#include "reportviewer/procedures.h"
#include "support/BenchHospital.h"
#include "transmittal/batch_store.h"
#include "transmittal/eclaims_store.h"
#include "transmittal/frmTransmittalReport.h"
#include "transmittal/procedures.h"
#include "transmittal/transmittal_store.h"
#include <benchmark/benchmark.h>

namespace {

// One demo database, built on the first hospital() call, serves every benchmark here. The
// generation benchmark reads its claims from the bench_batch table that addClaims leaves,
// generates the transmittal for a fixed day, shows the report window and writes the eClaims file,
// then takes its changes back untimed so that the next pass can generate for the same claims. The
// list benchmarks hand a row-counting function to runList or runListBare, so that a list and its
// bare statements are run with the same arguments.
const QDate kDay(2024, 3, 20);

// 500 computed SSS claims without a transmittal, given a package so that they go into the
// eClaims file.
void addClaims(db::Connection& c) {
    // The chosen ids are kept in a table because the package update, batchIds and the take-back
    // must all work on the same claims. A missing tag counts as 0 and a missing member type as
    // '1'. The GLOB test drops an id holding any character but a digit: '12A4' goes, '1204' stays.
    // The order makes the choice repeatable, and fewer than 500 are taken if fewer match.
    c.execute(
        "CREATE TABLE Medicare.bench_batch AS SELECT A.IDNum FROM Medicare.tbMedPatient A JOIN "
        "Medicare.tbMedActual X ON X.IDNum = A.IDNum WHERE ifnull(A.TagTransmittal, 0) = 0 AND "
        "ifnull(A.MemberType, '1') = '1' AND A.IDNum NOT GLOB '*[^0-9]*' ORDER BY A.IDNum LIMIT 500");
    // All the claims get the same package, the lowest PackageID whose CaseType is not '0'. With no
    // such package, min gives NULL and the claims are left without one.
    c.execute(
        "UPDATE Medicare.tbMedActual SET PackageID = (SELECT min(PackageID) FROM Medicare.tbMedPackage WHERE "
        "CaseType <> '0') WHERE IDNum IN (SELECT IDNum FROM Medicare.bench_batch)");
}

bench::DemoHospital& hospital() {
    static bench::DemoHospital h(addClaims, [](db::ProcedureRegistry& r) {
        transmittal::registerTransmittalProcedures(r);
        reportviewer::registerProcedures(r);
    });
    return h;
}

QStringList batchIds() {
    const db::Recordset rs = shared::conn().query("SELECT IDNum FROM Medicare.bench_batch ORDER BY IDNum");
    QStringList ids;
    for (int r = 0; r < rs.recordCount(); ++r) ids << rs.at(r, 0).toText();
    return ids;
}

// The program folder with the report templates, for the letter and the eClaims file.
QTemporaryDir& programFolder() {
    static QTemporaryDir dir;
    static bool made = false;
    if (!made) {
        // QFile::copy does not create folders, so Reports must exist before the templates are
        // copied.
        QDir().mkpath(dir.filePath("Reports"));
        for (const QString& name : QDir(MEDICARE_REPORTS_DIR).entryList({"*.rpt"}, QDir::Files))
            QFile::copy(QDir(MEDICARE_REPORTS_DIR).filePath(name), dir.filePath("Reports/" + name));
        // The shared program folder points into dir, which is static so that the folder lasts
        // until the program ends.
        shared::app().programFolder = dir.path();
        made = true;
    }
    return dir;
}

// Shows the report window offscreen and lays its report out to the last page.
struct LayingOutResponder : bench::QuietResponder {
    int showModal(QDialog& dialog) override {
        dialog.show();
        // Pending events are handled first, so that the window has dealt with being shown before
        // its report is read.
        QApplication::processEvents();
        // Any other dialog gives a null cast and is just shown and hidden, as is a report window
        // with no report set.
        if (auto* view = qobject_cast<reportviewer::frmView*>(&dialog))
            if (auto* report = view->CRViewer1->ReportSource()) benchmark::DoNotOptimize(report->pageCount());
        dialog.hide();
        return 0;
    }
};

void BM_Generate500ClaimsWithLetterAndEClaimsFile(benchmark::State& state) {
    hospital();
    programFolder();
    LayingOutResponder responder;
    // The responder is declared before the scope, so it is destroyed after it and outlives its use
    // there.
    ui::ResponderScope scope(responder);
    const QStringList ids = batchIds();
    transmittal::GenerationRequest request;
    request.date = kDay;
    request.employeeCode = "CLERK1";
    request.idNums = ids;
    request.newBatch = true;
    request.allowIndexNumber = true;
    auto& view = reportviewer::frmView::instance();
    for (auto _ : state) {
        state.PauseTiming();
        // The snapshot must be taken before generate changes the claims, and anew in each pass.
        transmittal::TransmittalSnapshot snapshot(shared::conn(), ids);
        state.ResumeTiming();
        const transmittal::GenerationResult result = transmittal::generate(shared::conn(), request);
        // The window is a shared instance, so its inputs are set in full before it is shown.
        view.setWhatReport(3);
        view.setUserID("CLERK1");
        view.setDateSigned(kDay.toString("MM/dd/yyyy"));
        view.setStartCount(QString::number(ids.size()));
        view.setDirect(false);
        ui::showModal(view);
        // numberDrawn ties the file to the transmittal just generated, so this must come before
        // the take-back.
        transmittal::writeEClaimsFile(programFolder().path(), result.numberDrawn);
        state.PauseTiming();
        // The bench takes its whole generation back: every claim as it now stands is its own.
        std::vector<transmittal::ShownTransmittal> generated;
        for (const QString& id : ids) generated.push_back(transmittal::shownTransmittal(shared::conn(), id));
        snapshot.restore(generated);
        // Clearing both numbers for the whole batch fits the choice in addClaims, which took only
        // claims not tagged as transmitted.
        shared::conn().execute(
            "UPDATE Medicare.tbMedPatient SET TransmittalNum = NULL, IndexNumber = NULL WHERE "
            "IDNum IN (SELECT IDNum FROM Medicare.bench_batch)");
        // The timer must be running again here, because the next pass opens by pausing it.
        state.ResumeTiming();
    }
    // The real number of claims is reported, since the batch can hold fewer than 500.
    state.counters["claims"] = static_cast<double>(ids.size());
}
// The count is fixed at five. Left to itself, the library would choose it from the timed part
// alone and take no account of the untimed snapshot and take-back.
BENCHMARK(BM_Generate500ClaimsWithLetterAndEClaimsFile)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_OpenTransmittalWindow(benchmark::State& state) {
    hospital();
    // The same window is loaded again in every pass, so its construction is not in the time.
    auto& w = transmittal::frmTransmittalReport::instance();
    for (auto _ : state) w.Form_Load();
}
BENCHMARK(BM_OpenTransmittalWindow)->Unit(benchmark::kMillisecond);

// A list through its store or procedure, and the very statements it ran, run bare.
QDate lastTransmittalDay() {
    // The query runs once, on the first call, and later calls reuse the day. With no dated claims
    // the text is empty and the day is invalid.
    static const QDate day = QDate::fromString(
        shared::conn().query("SELECT date(max(TransDate)) FROM Medicare.tbMedPatient").at(0, 0).toText(),
        Qt::ISODate);
    return day;
}

int transmittedListRows() {
    return transmittal::transmittedList(transmittal::TransmittalKind{}, lastTransmittalDay(), false)
        .recordCount();
}

int pickerListRows() {
    transmittal::PickerRequest r;
    r.memberType = "1";
    return transmittal::claimsForTransmittal(r).recordCount();
}

int monthViewRows() {
    // 2024 is a leap year, so these dates cover the whole of February.
    return transmittal::claimsTransmitted(3, QDate(2024, 2, 1), QDate(2024, 2, 29), "1").recordCount();
}

int batchListRows() {
    transmittal::BatchQuery q;
    q.date = lastTransmittalDay();
    q.includeNoCaseRates = true;
    return transmittal::batchNumbers(q).recordCount();
}

int claimStatusRows() {
    // This list is called by its procedure name, so it depends on the registration made in
    // hospital().
    return shared::conn()
        .call("Medicare..Medic_ClaimStatus", {QDate(2024, 2, 1), QDate(2024, 2, 29)})
        .recordCount();
}

void runList(benchmark::State& state, int (*list)()) {
    hospital();
    int rows = 0;
    // Only the last pass's row count is kept, which shows how long a list the time stands for.
    for (auto _ : state) rows = list();
    state.counters["rows"] = rows;
}

void runListBare(benchmark::State& state, int (*list)()) {
    hospital();
    // The function pointer is captured by value, and timeStatementsBare gets the state instead of
    // a loop here.
    bench::timeStatementsBare(state, [list] { list(); });
}

// Each list is registered as a pair under one name, as runList/TransmittedList and
// runListBare/TransmittedList, and both must be given the same function to be comparable.
BENCHMARK_CAPTURE(runList, TransmittedList, transmittedListRows)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runListBare, TransmittedList, transmittedListRows)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runList, PickerList, pickerListRows)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runListBare, PickerList, pickerListRows)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runList, ViewAMonth, monthViewRows)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runListBare, ViewAMonth, monthViewRows)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runList, BatchNumbers, batchListRows)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runListBare, BatchNumbers, batchListRows)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runList, ClaimStatus, claimStatusRows)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runListBare, ClaimStatus, claimStatusRows)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
