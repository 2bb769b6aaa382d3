/*
 * Lays a hospital database on disk, signs a clerk in over it, and measures the SQL behind a piece
 * of program work apart from the program itself. A DemoHospital writes the benchmark's claim over
 * a short-lived connection before the session opens its own. For the bare timings, one untimed run
 * of the work is recorded through SQLite's trace hook, and the recorded statements are then
 * replayed on the same connection. The responder that answers message boxes is shared by the whole
 * process, so its count runs on from one benchmark to the next.
 */
#include "BenchHospital.h"

#include "RunBenchmarks.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <stdexcept>

#include "demo/DemoHospital.h"
#include "platform/hospital/PasswordScrambler.h"
#include "shared/HospitalComponents.h"
#include "shared/procedures.h"
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace bench {

QuietResponder& quiet() {
    static QuietResponder r;
    return r;
}

QString placeBenchHospital(const QTemporaryDir& dir) {
    const QString folder = QDir(dir.path()).filePath(QStringLiteral("hospital"));
    const QString made = qEnvironmentVariable("MEDICARE_BENCH_HOSPITAL");
    if (made.isEmpty()) {
        demo::DemoOptions options;
        options.admissions = kBenchAdmissions;
        demo::makeDemoHospital(folder, options);
        return folder;
    }
    if (!QDir().mkpath(folder)) throw std::runtime_error("no folder for the benchmarks' hospital");
    // One file that cannot be copied fails the whole set, since QFile::copy answers false for a
    // missing source as well as for a target that already exists.
    for (const QString& database : db::SchemaSet::databases())
        if (!QFile::copy(QDir(made).filePath(db::Connection::fileName(database)),
                         QDir(folder).filePath(db::Connection::fileName(database))))
            throw std::runtime_error("MEDICARE_BENCH_HOSPITAL holds no complete hospital");
    return folder;
}

// The folder is laid while the members are initialised, which works because `dir_` is declared
// before `folder_`. Destruction runs the other way: `scope_` goes first, and the temporary
// directory is removed last.
DemoHospital::DemoHospital(const std::function<void(db::Connection&)>& addClaim,
                           const std::function<void(db::ProcedureRegistry&)>& registerProcedures)
    : folder_(placeBenchHospital(dir_)) {
    {
        const std::unique_ptr<db::Connection> conn = db::Connection::open(folder_);
        db::Transaction t(*conn);
        addClaim(*conn);
        t.commit();
    }
    scope_ = std::make_unique<shared::ContextScope>();
    // Copied to a local so that the factory below captures the path by value and does not depend
    // on this object.
    const QString folder = folder_;
    auto& ctx = scope_->context();
    ctx.session = std::make_unique<hospital::UserSession>(
        [folder, registerProcedures] {
            auto c = db::Connection::open(folder);
            shared::registerProcedures(c->procedures());
            registerProcedures(c->procedures());
            return c;
        },
        [](const QString& plain) { return hospital::EncryptDecrypt("E", hospital::ScramblerKey, plain); });
    ctx.session->setPasswordDeptCode("8");
    ctx.session->openDatabase();
    ctx.session->logIn("CLERK1", "clerk1");
    shared::connectHospitalComponents(ctx.db().connectionString());
}

// Both inserts select from existing rows, so an empty master list adds nothing and raises no error
// here. The claim copies its hospital number from the admission just written, which is why the
// admission has to come first.
void addAdmission(db::Connection& c, const QString& idNum, bool asClaim) {
    c.execute(
        "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, AccountNum) "
        "SELECT ?, HospNum, '2024-03-01 08:00:00', '2024-03-08 10:00:00', '880001' FROM "
        "Patient_Data.tbMaster LIMIT 1",
        {idNum});
    if (asClaim)
        c.execute(
            "INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberType) SELECT IDNum, HospNum, '1' "
            "FROM Patient_Data.tbPatient WHERE IDNum = ?",
            {idNum});
}

// Runs are told apart by statement handle and start: a prepared statement run twice, reading 3
// rows and then 2, gives two entries with 3 and 2 rows, because the handle is pointed at its
// newest run.
std::vector<StatementRun> statementsRunBy(db::Connection& c, const std::function<void()>& call) {
    struct Trace {
        std::vector<StatementRun> runs;
        QHash<void*, std::size_t> current;  // statement -> its run now
    } trace;
    const auto collect = [](unsigned kind, void* context, void* statement, void*) -> int {
        auto* t = static_cast<Trace*>(context);
        if (kind == SQLITE_TRACE_ROW) {
            // A statement already under way before tracing began has no entry, and its rows are
            // left out.
            const auto it = t->current.constFind(statement);
            if (it != t->current.constEnd()) ++t->runs[*it].rows;
            return 0;
        }
        char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
        // A trigger's statements are traced as comments; the statement that fired them is enough.
        if (sql && qstrncmp(sql, "--", 2) != 0) {
            // The size before the push is the index the new run will get: with two runs recorded,
            // the third is stored as 2.
            t->current.insert(statement, t->runs.size());
            t->runs.push_back({QString::fromUtf8(sql), 0});
        }
        sqlite3_free(sql);
        return 0;
    };
    // The hook holds the address of the local `trace`, so it must be taken off on both ways out,
    // the throwing one included.
    sqlite3_trace_v2(c.handle(), SQLITE_TRACE_STMT | SQLITE_TRACE_ROW, collect, &trace);
    try {
        call();
    } catch (...) {
        sqlite3_trace_v2(c.handle(), 0, nullptr, nullptr);
        throw;
    }
    sqlite3_trace_v2(c.handle(), 0, nullptr, nullptr);
    return trace.runs;
}

long long runBare(db::Connection& c, const std::vector<StatementRun>& statements) {
    long long rows = 0;
    for (const StatementRun& run : statements) {
        sqlite3_stmt* statement = nullptr;
        const QByteArray text = run.sql.toUtf8();
        if (sqlite3_prepare_v2(c.handle(), text.constData(), static_cast<int>(text.size()), &statement,
                               nullptr) != SQLITE_OK) {
            sqlite3_finalize(statement);
            throw std::runtime_error(sqlite3_errmsg(c.handle()));
        }
        // For a run of 3 rows this steps up to four times: three rows are read, and the fourth
        // step either ends the statement or finds a row that is left unread. A run of 0 rows still
        // gets one step, and that step is what executes a write.
        for (long long read = 0; read <= run.rows && sqlite3_step(statement) == SQLITE_ROW; ++read) {
            if (read == run.rows) break;  // the program stopped here
            for (int i = 0, n = sqlite3_column_count(statement); i < n; ++i)
                benchmark::DoNotOptimize(sqlite3_column_text(statement, i));
            ++rows;
        }
        sqlite3_finalize(statement);
    }
    return rows;
}

void timeStatementsBare(benchmark::State& state, const std::function<void()>& call) {
    const std::vector<StatementRun> statements = statementsRunBy(shared::conn(), call);
    long long rows = 0;
    // Assigned, not summed, so the counter gives the rows of one replay however many iterations
    // there were.
    for (auto _ : state) rows = runBare(shared::conn(), statements);
    state.counters["rows"] = static_cast<double>(rows);
}

int runBenchmarks(int argc, char** argv, ui::Answer answer) {
    // Qt picks its platform plugin while the application is constructed, so this has to be set
    // first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    quiet().answer = answer;
    ui::ResponderScope scope(quiet());
    return runBenchmarksOnly(argc, argv);
}

}  // namespace bench
