#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"
#include "shared/AppContext.h"
#include <benchmark/benchmark.h>

// What the window benchmarks share: a large demo hospital with the benchmark's own claim in it,
// the clerk signed in, and message boxes answered at once.
namespace bench {

// Answers every box at once, so that an unexpected question cannot stop the run; counts them so
// that a benchmark can show how many there were.
// A benchmark that works a modal window (a look-up) as the clerk does sets `modal` for the while.
struct QuietResponder : ui::Responder {
    int messages = 0;
    ui::Answer answer = ui::Answer::Yes;
    std::function<int(QDialog&)> modal;
    ui::Answer message(const ui::MessageRequest&) override {
        ++messages;
        return answer;
    }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
    int showModal(QDialog& d) override { return modal ? modal(d) : 0; }
};
QuietResponder& quiet();

// How many admissions the benchmarks' hospital holds.
inline constexpr int kBenchAdmissions = 100000;

// Lays the benchmarks' hospital in a new folder under `dir` and answers its path. Every benchmark
// works on the same one: MEDICARE_BENCH_HOSPITAL names a hospital made once by the demo maker
// (medicare-demo <folder> --admissions 100000), whose files are copied in, so that what a benchmark
// writes leaves it as made; without it the demo maker makes one (some minutes). The copy is brought
// up to this build's schema when it is opened.
QString placeBenchHospital(const QTemporaryDir& dir);

// A 100,000-admission demo hospital in a temporary folder (placeBenchHospital). `addClaim` writes the benchmark's own
// claim into it, in one transaction; every connection then opened registers the procedures
// `registerProcedures` names. CLERK1 is signed in and the hospital-system components connected.
class DemoHospital {
  public:
    DemoHospital(const std::function<void(db::Connection&)>& addClaim,
                 const std::function<void(db::ProcedureRegistry&)>& registerProcedures);

  private:
    QTemporaryDir dir_;
    QString folder_;
    std::unique_ptr<shared::ContextScope> scope_;
};

// An in-patient admission of the first patient of the master list, admitted on 1 March 2024 and
// discharged a week later; with `asClaim` also its claim row.
void addAdmission(db::Connection& c, const QString& idNum, bool asClaim);

// A statement as SQLite ran it (bound values written in) and the rows the program read of it.
struct StatementRun {
    QString sql;
    long long rows = 0;
};
// The statements `call` runs on `c`, so that a benchmark can time the very same reads bare beside
// the store or procedure that makes them. A statement the program steps a few rows at a time (a
// report's first page) counts the rows it read before `call` returned.
std::vector<StatementRun> statementsRunBy(db::Connection& c, const std::function<void()>& call);
// Runs statements straight through SQLite, stepping as many rows as the program read of each and
// one step more (the step that told the program its rows were done, or that it did not take),
// reading every column; answers the rows read.
long long runBare(db::Connection& c, const std::vector<StatementRun>& statements);
// Times in `state` the statements `call` runs on the program's connection, replayed bare; the
// counter "rows" gives the rows they read.
void timeStatementsBare(benchmark::State& state, const std::function<void()>& call);

// The body of a benchmark program's main(): offscreen, boxes answered with `answer`, the run ended
// by runBenchmarksOnly (RunBenchmarks.h). A benchmark whose step failed (state.SkipWithError)
// fails the program: it prints no time for a step that did not do its work.
int runBenchmarks(int argc, char** argv, ui::Answer answer = ui::Answer::Yes);

}  // namespace bench
