/*
 * Times two claim-printing jobs against one demo hospital: loading, filling and laying out a Form
 * II page, and searching the computed claims. A function-local static builds the hospital on first
 * use, logs a clerk in, registers the procedures and rewrites the diagnoses and doctors of one
 * claim. The fill benchmark takes that claim's number from the static and also puts it into the
 * shared application state. main creates the QApplication first, so the hospital, the report and
 * the pages are made while it exists.
 */
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "claimprint/Form2Claim.h"
#include "claimprint/Form2Fill.h"
#include "claimprint/Form2Print.h"
#include "claimprint/print_store.h"
#include "claimprint/procedures.h"
#include "computation/procedures.h"
#include "demo/DemoHospital.h"
#include "entry/common/procedures.h"
#include "platform/db/Connection.h"
#include "platform/hospital/PasswordScrambler.h"
#include "platform/report/Report.h"
#include "reportviewer/procedures.h"
#include "shared/AppContext.h"
#include "shared/HospitalSettings.h"
#include "shared/procedures.h"
#include "support/BenchHospital.h"
#include "support/RunBenchmarks.h"
#include <benchmark/benchmark.h>

// The claim Form II print on a 100,000-admission demo hospital: one case-rate claim with twelve
// diagnoses and four doctors of each kind, and the reprint windows' search.
namespace {

// Members are destroyed in reverse order, so scope goes before dir and the data folder still
// exists while the application context is torn down. Keep dir declared first.
struct Hospital {
    QTemporaryDir dir;
    QString claim;
    shared::ContextScope scope;
    Hospital() {
        const QString folder = bench::placeBenchHospital(dir);
        // The shared_ptr around the unique_ptr keeps the lambda below copyable; capturing the
        // unique_ptr itself would make it move-only.
        auto connection = std::make_shared<std::unique_ptr<db::Connection>>(db::Connection::open(folder));
        auto& ctx = scope.context();
        // The opener moves the connection out of its holder, so it can serve only one call; a
        // second would return a null pointer.
        ctx.session = std::make_unique<hospital::UserSession>([connection] { return std::move(*connection); },
                                                              [](const QString& plain) {
                                                                  return hospital::EncryptDecrypt(
                                                                      "E", hospital::ScramblerKey, plain);
                                                              });
        ctx.session->setPasswordDeptCode(QStringLiteral("8"));
        ctx.session->openDatabase();
        ctx.session->logIn(QStringLiteral("CLERK1"), QStringLiteral("clerk1"));
        db::Connection& c = ctx.db();
        shared::registerProcedures(c.procedures());
        reportviewer::registerProcedures(c.procedures());
        entry::registerEntryProcedures(c.procedures());
        claimprint::registerClaimPrintProcedures(c.procedures());
        computation::registerProcedures(c.procedures());
        shared::LoadHospitalOptions();
        shared::LoadHospitalInfo();
        ctx.programFolder = QStringLiteral(MEDICARE_SOURCE_DIR);  // its "reports" folder as "Reports"
        // The claim: a computed case-rate admission given twelve diagnoses and four doctors a kind.
        claim = c.query(QStringLiteral(
            "SELECT a.IDNum FROM Patient_Data.tbPatient a JOIN Medicare.tbMedActual m "
            "ON m.IDNum = a.IDNum WHERE a.AdmDate >= (SELECT ACRFormsImplementationDate FROM "
            "Medicare.tbMedHospital) ORDER BY a.rowid LIMIT 1"))[QStringLiteral("IDNum")]
                    .toText();
        // Whatever rows the demo data gave this claim go first, so the number of diagnoses and
        // doctors depends only on the inserts below.
        c.execute(QStringLiteral("DELETE FROM Medicare.tbMedDiagnosis WHERE IDNum = ?"), {claim});
        c.execute(QStringLiteral("DELETE FROM Medicare.tbMedDoctors WHERE IDNum = ?"), {claim});
        for (int i = 1; i <= 12; ++i)
            c.execute(
                QStringLiteral("INSERT INTO Medicare.tbMedDiagnosis (IDNum, DiagID, Diagnosis, ICDCode) "
                               "VALUES (?, ?, ?, ?)"),
                {claim, QString::number(i), QStringLiteral("DIAGNOSIS %1").arg(i),
                 QStringLiteral("A%1").arg(i)});
        // All twelve rows are needed, because the loops below read rows 0 to 11 without checking
        // the count.
        const db::Recordset docs =
            c.query(QStringLiteral("SELECT DoctorID FROM Build_File.tbcoDoctor LIMIT 12"));
        const char* kinds[] = {"P", "S", "A"};
        // Each kind takes its own block of four doctors: k = 1, n = 3 reads row 1 * 4 + 3 - 1 = 6
        // and stores the type "S3". The first of a kind has no number, as in plain "S".
        for (int k = 0; k < 3; ++k)
            for (int n = 1; n <= 4; ++n)
                c.execute(QStringLiteral(
                              "INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ServicePerformed, "
                              "ActualPF, MedicarePF) VALUES (?, ?, ?, 'SERVICES', 2000, 800)"),
                          {claim, docs.at(k * 4 + n - 1, 0),
                           QString::fromLatin1(kinds[k]) + (n > 1 ? QString::number(n) : QString())});
    }
};

// The caller's first call pays for the whole set-up, so call it before the timed loop.
Hospital& benchHospital() {
    static Hospital h;
    return h;
}

}  // namespace

// Load the claim, fill page 1 of its case-rate Form II and lay the page out.
static void BM_Form2LoadFillLayOut(benchmark::State& state) {
    Hospital& h = benchHospital();
    for (auto _ : state) {
        if (!claimprint::loadClaimRecord(h.claim)) state.SkipWithError("the claim did not load");
        // The row fillers and LoadForm2Fields receive no claim number, so the claim must be loaded
        // and made current before they run.
        shared::app().state.CurrentIdNum = h.claim;
        report::Report& r = claimprint::openForm2Template(QStringLiteral("NewClaimForm2ACR.rpt"));
        claimprint::FillForm2PhysicianRow(r, 1);
        claimprint::FillForm2SurgeonRow(r, 1);
        claimprint::FillForm2AnesthesiologistRow(r, 1);
        claimprint::LoadForm2ConfinementInfo(r, h.claim);
        claimprint::LoadForm2Fields(r, true, false);
        claimprint::setPosition(r, 196, QStringLiteral("1"));
        // Page index 0 is page 1. It is asked for last, after every field and position has been
        // set.
        benchmark::DoNotOptimize(r.page(0));
    }
}
BENCHMARK(BM_Form2LoadFillLayOut)->Unit(benchmark::kMillisecond);

// The reprint windows' search by last name and by admission number.
static void BM_ReprintSearch(benchmark::State& state) {
    // Called only to have the hospital built; a filter may run this benchmark without the one
    // above.
    benchHospital();
    const bool byNumber = state.range(0) == 1;
    for (auto _ : state) {
        const db::Recordset rs = claimprint::searchComputedClaims(
            byNumber ? QStringLiteral("10") : QStringLiteral("DELA"), byNumber, false);
        benchmark::DoNotOptimize(rs.recordCount());
    }
}
// Registers two runs: argument 0 searches for the name "DELA", argument 1 for the number "10".
BENCHMARK(BM_ReprintSearch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Qt reads this when the QApplication is constructed, so it must be set before; the offscreen
    // platform needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::runBenchmarksOnly(argc, argv);
}
