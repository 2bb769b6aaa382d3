/*
 * Times how long three generations of claim entry windows take to open a stored claim, open a new
 * claim and save the stored one. Each benchmark gets its window from window(), which first makes
 * sure the single Hospital exists: data folder, logged-in session, automatic answers to messages,
 * and claim numbers picked by query. open() and save() then drive the window through setIdNum,
 * Form_Load and cmdSave_Click. The hospital and the windows are globals shared by the benchmarks,
 * so building them falls outside the timed loops. main creates the QApplication before a benchmark
 * runs and destroys the windows before the hospital.
 */
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>

#include "demo/DemoHospital.h"
#include "entry/acr/frmEntryACR.h"
#include "entry/common/procedures.h"
#include "entry/first/frmOldEntry.h"
#include "entry/second/frmEntry.h"
#include "platform/db/Connection.h"
#include "platform/hospital/PasswordScrambler.h"
#include "platform/ui/Dialogs.h"
#include "reference/procedures.h"
#include "reportviewer/procedures.h"
#include "shared/AppContext.h"
#include "shared/HospitalComponents.h"
#include "shared/procedures.h"
#include "support/BenchHospital.h"
#include "support/RunBenchmarks.h"
#include <benchmark/benchmark.h>

// The claim entry windows on a demo hospital of 100,000 admissions: opening each on a stored claim
// with 16 doctors (25 diagnoses for the case-rate one, 31 for the second generation's) and on a new
// claim of its generation, and saving a claim.
namespace {

// Answers every message with OK, so that a save or an opening never waits for a person.
class Silent : public ui::Responder {
  public:
    // The answer is Yes whatever the request asks, so code that puts a question goes on along its
    // yes branch.
    ui::Answer message(const ui::MessageRequest&) override { return ui::Answer::Yes; }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
    // The dialog is not run. 0 equals QDialog::Rejected, so the caller sees a dialog that was
    // dismissed.
    int showModal(QDialog&) override { return 0; }
};

struct Hospital {
    // Members are destroyed in reverse order: responder goes before the silent object it was
    // given, and the temporary folder is removed last, after the context scope has ended. Keep dir
    // first and silent ahead of responder.
    QTemporaryDir dir;
    shared::ContextScope scope;
    Silent silent;
    ui::ResponderScope responder{silent};
    QString storedClaim;
    QString newClaim;
    // The same for the claims between the forms date and the case-rate forms date.
    QString storedSecond;
    QString newSecond;
    // And the claims before the forms date.
    QString storedFirst;
    QString newFirst;

    Hospital() {
        const QString folder = bench::placeBenchHospital(dir);
        shared::AppContext& app = scope.context();
        app.session = std::make_unique<hospital::UserSession>(
            [folder] {
                // The folder is captured by value because the session outlives this constructor's
                // local. The procedures are registered before the connection is handed over, so
                // calls by name find them.
                auto c = db::Connection::open(folder);
                shared::registerProcedures(c->procedures());
                reportviewer::registerProcedures(c->procedures());
                entry::registerEntryProcedures(c->procedures());
                reference::registerReferenceProcedures(c->procedures());
                return c;
            },
            [](const QString& plain) {
                return hospital::EncryptDecrypt("E", hospital::ScramblerKey, plain);
            });
        app.session->setPasswordDeptCode(QStringLiteral("8"));
        app.session->openDatabase();
        app.session->logIn(QStringLiteral("CLERK1"), QStringLiteral("clerk1"));
        db::Connection& c = app.db();
        shared::connectHospitalComponents(c.connectionString());
        // HAVING keeps claims with exactly 16 doctor rows; LIMIT 1 without an order takes
        // whichever of them SQLite meets first.
        storedClaim =
            c
                .query(QStringLiteral(
                    "SELECT IDNum FROM Medicare.tbMedDoctors GROUP BY IDNum HAVING count(*) = 16 LIMIT 1"))
                .at(0, 0)
                .toText();
        // k = 1 gives DIAGNOSIS 1 with J18.1, k = 10 gives J18.0 and k = 25 gives J18.5: the codes
        // repeat every ten rows while DiagID stays distinct. The rows go in once, before anything
        // is timed.
        for (int k = 1; k <= 25; ++k)
            c.execute(
                QStringLiteral(
                    "INSERT OR REPLACE INTO Medicare.tbMedDiagnosis (IDNum, DiagID, Diagnosis, ICDCode) "
                    "VALUES (?, ?, ?, ?)"),
                {storedClaim, QString::number(k), QStringLiteral("DIAGNOSIS %1").arg(k),
                 QStringLiteral("J18.%1").arg(k % 10)});
        // New means a discharged patient without a row in tbMedPatient; the descending order picks
        // the last such IDNum. The benchmarks open the new claims but save only stored ones.
        newClaim = c.query(QStringLiteral(
                               "SELECT A.IDNum FROM Patient_Data.tbPatient A WHERE NOT EXISTS (SELECT 1 FROM "
                               "Medicare.tbMedPatient P WHERE P.IDNum = A.IDNum) AND A.DcrDate IS NOT NULL "
                               "ORDER BY A.IDNum DESC LIMIT 1"))
                       .at(0, 0)
                       .toText();
        // The two dates bound the second generation, the first inclusive and the second exclusive.
        // An admission exactly at the first date belongs to the second window, one exactly at the
        // second date does not, and anything before the first date is for the first window.
        const db::Recordset dates = c.query(QStringLiteral(
            "SELECT FormsImplementationDate, ACRFormsImplementationDate FROM Medicare.tbMedHospital"));
        storedSecond =
            c.query(QStringLiteral("SELECT D.IDNum FROM Medicare.tbMedDoctors D JOIN Patient_Data.tbPatient "
                                   "A ON A.IDNum = D.IDNum WHERE A.AdmDate >= ? AND A.AdmDate < ? "
                                   "GROUP BY D.IDNum HAVING count(*) = 16 LIMIT 1"),
                    {dates.at(0, 0), dates.at(0, 1)})
                .at(0, 0)
                .toText();
        newSecond =
            c.query(QStringLiteral("SELECT A.IDNum FROM Patient_Data.tbPatient A WHERE A.AdmDate >= ? AND "
                                   "A.AdmDate < ? AND A.DcrDate IS NOT NULL AND NOT EXISTS (SELECT 1 FROM "
                                   "Medicare.tbMedPatient P WHERE P.IDNum = A.IDNum) "
                                   "ORDER BY A.IDNum DESC LIMIT 1"),
                    {dates.at(0, 0), dates.at(0, 1)})
                .at(0, 0)
                .toText();
        // This look-up asks for 15 doctor rows, where the other two stored claims need 16.
        storedFirst =
            c.query(QStringLiteral(
                        "SELECT D.IDNum FROM Medicare.tbMedDoctors D JOIN Patient_Data.tbPatient "
                        "A ON A.IDNum = D.IDNum WHERE A.AdmDate < ? GROUP BY D.IDNum HAVING count(*) = "
                        "15 LIMIT 1"),
                    {dates.at(0, 0)})
                .at(0, 0)
                .toText();
        newFirst =
            c.query(QStringLiteral("SELECT A.IDNum FROM Patient_Data.tbPatient A WHERE A.AdmDate < ? AND "
                                   "A.DcrDate IS NOT NULL AND NOT EXISTS (SELECT 1 FROM "
                                   "Medicare.tbMedPatient P WHERE P.IDNum = A.IDNum) "
                                   "ORDER BY A.IDNum DESC LIMIT 1"),
                    {dates.at(0, 0)})
                .at(0, 0)
                .toText();
    }
};

// Made on first use and released before the application ends.
std::unique_ptr<Hospital> theHospital;
std::unique_ptr<entry::frmEntryACR> theCaseRateWindow;
std::unique_ptr<entry::frmEntry> theSecondWindow;
std::unique_ptr<entry::frmOldEntry> theFirstWindow;

// The set-up runs on the first call. Later calls return the same object, so what one benchmark
// saves is there for the next.
Hospital& hospital() {
    if (!theHospital) theHospital = std::make_unique<Hospital>();
    return *theHospital;
}

// The hospital has to exist before a window is constructed, hence the call whose result is
// dropped. The window is kept, so a benchmark measures reloading a window already built, not
// constructing it.
template <class Window>
Window& window(std::unique_ptr<Window>& kept) {
    hospital();
    if (!kept) kept = std::make_unique<Window>();
    return *kept;
}

// The claim number is set before Form_Load, which loads by it. Reading a text box through
// DoNotOptimize keeps the loaded result in use.
void open(benchmark::State& state, entry::EntryWindow& w, const QString& idNum) {
    for (auto _ : state) {
        w.setIdNum(idNum);
        w.Form_Load();
        benchmark::DoNotOptimize(w.txtPatInfo[0]->text());
    }
}

// Each iteration reloads the claim with the clock stopped, so only the click on Save and the check
// after it are timed. A save that leaves blnEntrySaved false ends the run with an error instead of
// reporting the time of a failed save.
void save(benchmark::State& state, entry::EntryWindow& w, const QString& idNum) {
    for (auto _ : state) {
        state.PauseTiming();
        w.setIdNum(idNum);
        w.Form_Load();
        state.ResumeTiming();
        w.cmdSave_Click();
        if (!w.blnEntrySaved) state.SkipWithError("the claim was not saved");
    }
}

void BM_OpenStoredClaim(benchmark::State& state) {
    // C++ leaves open which argument is evaluated first; either order works because both go
    // through hospital().
    open(state, window(theCaseRateWindow), hospital().storedClaim);
}
void BM_OpenNewClaim(benchmark::State& state) { open(state, window(theCaseRateWindow), hospital().newClaim); }
void BM_SaveClaim(benchmark::State& state) { save(state, window(theCaseRateWindow), hospital().storedClaim); }

// Goals: opening under 100 ms, saving under 50 ms.
void BM_SecondOpenStoredClaim(benchmark::State& state) {
    open(state, window(theSecondWindow), hospital().storedSecond);
}
void BM_SecondOpenNewClaim(benchmark::State& state) {
    open(state, window(theSecondWindow), hospital().newSecond);
}
void BM_SecondSaveClaim(benchmark::State& state) {
    save(state, window(theSecondWindow), hospital().storedSecond);
}

// The same goals for the window of the claims before the forms date.
void BM_FirstOpenStoredClaim(benchmark::State& state) {
    open(state, window(theFirstWindow), hospital().storedFirst);
}
void BM_FirstOpenNewClaim(benchmark::State& state) {
    open(state, window(theFirstWindow), hospital().newFirst);
}
void BM_FirstSaveClaim(benchmark::State& state) {
    save(state, window(theFirstWindow), hospital().storedFirst);
}

}  // namespace

// Benchmarks run in the order registered, so each window is built by the first benchmark of its
// group that runs.
BENCHMARK(BM_OpenStoredClaim)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenNewClaim)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveClaim)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SecondOpenStoredClaim)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SecondOpenNewClaim)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SecondSaveClaim)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstOpenStoredClaim)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstOpenNewClaim)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstSaveClaim)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Qt reads the platform when QApplication is constructed, so this must come first; offscreen
    // needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int status = bench::runBenchmarksOnly(argc, argv);
    // Left to static destruction, these would outlive app, which is local to main. The windows go
    // first because they work on the hospital's context.
    theCaseRateWindow.reset();
    theSecondWindow.reset();
    theFirstWindow.reset();
    theHospital.reset();
    return status;
}
