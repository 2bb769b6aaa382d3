// The direct filer's, Form 1 and maternity windows on a 100,000-admission demo hospital: opening
// a direct filer's claim of ten doctors and a new one, the Form 1 window and the maternity window,
// each save; the Form 1 list of the cancellation window, the member account and a change of the
// Form 1's member number against their bare statements.

#include <QLineEdit>

#include "directfiling/RecordsetTableModel.h"
#include "directfiling/cancellation_store.h"
#include "directfiling/form1_store.h"
#include "directfiling/frmCancellation.h"
#include "directfiling/frmDirect.h"
#include "directfiling/frmForm1Entry.h"
#include "directfiling/frmMaternity.h"
#include "directfiling/procedures.h"
#include "entry/common/procedures.h"
#include "platform/db/Connection.h"
#include "reportviewer/procedures.h"
#include "shared/AppContext.h"
#include "support/BenchHospital.h"
#include <benchmark/benchmark.h>

namespace {

const QString kDirect = QStringLiteral("8000001D");
const QString kAdmission = QStringLiteral("9100001");

// Prepares two separate subjects that share the member BENCH-0001: a direct filer's claim, written
// straight into tbMedPatient, and an ordinary admission with a Form 1. The window benchmarks find
// them by the two constants above.
void addClaims(db::Connection& c) {
    bench::addAdmission(c, kAdmission, true);
    c.execute(
        "INSERT INTO Medicare.tbMedPatient (IDNum, LastName, FirstName, AdmDate, DcrDate, MemberNumber, "
        "MemberType) VALUES (?, 'BENCH', 'DIRECT', '2024-03-01 08:00:00', '2024-03-05 10:00:00', "
        "'BENCH-0001', '1')",
        {kDirect});
    const db::Recordset doctors = c.query("SELECT DoctorID FROM Build_File.tbcoDoctor LIMIT 10");
    // The ten types match the LIMIT 10 of the query, so the loop index cannot run past the array.
    // Row 1, for example, is stored as "P2" and row 6 as "A".
    const char* types[10] = {"P", "P2", "S", "S2", "S3", "S4", "A", "A2", "A3", "A4"};
    for (int i = 0; i < doctors.recordCount(); ++i)
        c.execute(
            "INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ActualPF, MedicarePF) VALUES (?, ?, "
            "?, 5000, 1000)",
            {kDirect, doctors.at(i, 0), QString::fromLatin1(types[i])});
    // Only BENCH-0001 gets a member row here; BENCH-0002, used by the member-number benchmarks,
    // gets none.
    c.execute(
        "INSERT INTO Medicare.tbMedMember (MemberNumber, MemberType, LastName) VALUES ('BENCH-0001', 1, "
        "'BENCH')");
    c.execute(
        "INSERT INTO Medicare.tbMedForm1 (IDNum, MemberNumber, Form1date) VALUES (?, 'BENCH-0001', "
        "'2024-03-02 00:00:00')",
        {kAdmission});
}

// Built on the first call and kept for the whole run, so rows saved by one benchmark are still
// there for the next. Each benchmark calls it before its loop, to keep the building out of the
// timing and to work when run alone.
bench::DemoHospital& hospital() {
    static bench::DemoHospital h(addClaims, [](db::ProcedureRegistry& r) {
        reportviewer::registerProcedures(r);
        entry::registerEntryProcedures(r);
        directfiling::registerAllDirectFilingProcedures(r);
    });
    return h;
}

void BM_OpenDirectFilerWith10Doctors(benchmark::State& state) {
    hospital();
    for (auto _ : state) {
        // A new window in every pass, so its construction and destruction count in the time along
        // with the loading.
        directfiling::frmDirect w;
        w.setIdNum(kDirect);
        w.Form_Load();
    }
    state.counters["ms_goal"] = 100;
}
BENCHMARK(BM_OpenDirectFilerWith10Doctors)->Unit(benchmark::kMillisecond);

void BM_OpenNewDirectFiler(benchmark::State& state) {
    hospital();
    for (auto _ : state) {
        directfiling::frmDirect w;
        // "NEW" stands in place of a claim number and selects the opening of a blank claim.
        w.setIdNum(QStringLiteral("NEW"));
        w.Form_Load();
    }
    state.counters["ms_goal"] = 100;
}
BENCHMARK(BM_OpenNewDirectFiler)->Unit(benchmark::kMillisecond);

void BM_SaveDirectFiler(benchmark::State& state) {
    hospital();
    directfiling::frmDirect w;
    // The claim is loaded once, outside the loop, so the loop times the save alone.
    w.setIdNum(kDirect);
    w.Form_Load();
    for (auto _ : state) {
        // Cleared before every save; otherwise the flag left true by an earlier pass would hide a
        // save that did not happen.
        w.isSaved = false;
        w.cmdSave_Click();
        if (!w.isSaved) state.SkipWithError("not saved");
    }
    state.counters["ms_goal"] = 50;
}
BENCHMARK(BM_SaveDirectFiler)->Unit(benchmark::kMillisecond);

void BM_OpenAndSaveForm1(benchmark::State& state) {
    hospital();
    auto& s = shared::app().state;
    for (auto _ : state) {
        // This window is given its admission through the shared state, not by a setter, so both
        // numbers must be in place before Form_Load.
        s.Form1HospNum = s.Form1IdNum = kAdmission;
        directfiling::frmForm1Entry w;
        // The window lives on the stack. With this attribute on, closing it would make Qt delete
        // an object that was not allocated with new.
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.Form_Load();
        w.cmdCheckMDR_Click();
    }
    state.counters["ms_goal"] = 150;
}
BENCHMARK(BM_OpenAndSaveForm1)->Unit(benchmark::kMillisecond);

void BM_OpenAndSaveMaternity(benchmark::State& state) {
    hospital();
    for (auto _ : state) {
        directfiling::frmMaternity w;
        w.setIdNum(kAdmission);
        w.Form_Load();
        w.SaveMaternityInfo();
    }
    state.counters["ms_goal"] = 150;
}
BENCHMARK(BM_OpenAndSaveMaternity)->Unit(benchmark::kMillisecond);

// The cancellation window's list as the clerk first sees it (its first rows; the rest are read
// while he looks) against its statement stepped as far, bare; and the whole list read through the
// window against its statement read whole.
void BM_CancellationListInWindow(benchmark::State& state) {
    hospital();
    directfiling::frmCancellation w;
    // The one window is reused, so only the reloading of the list is timed, not the making of the
    // window.
    for (auto _ : state) w.LoadGridInfo();
    state.counters["rows"] = w.list->rowCount();
}
BENCHMARK(BM_CancellationListInWindow)->Unit(benchmark::kMillisecond);

void BM_CancellationListFirstRowsBare(benchmark::State& state) {
    hospital();
    // The statement is built once, outside the loop; opening the cursor and fetching are what is
    // timed.
    const db::Statement s = directfiling::cancelstore::form1ListQuery();
    int rows = 0;
    for (auto _ : state) {
        // A new cursor for each pass starts again at the first row; a kept one would go on from
        // where the last fetch stopped.
        auto cursor = shared::conn().openCursor(s);
        std::vector<std::vector<db::Value>> read;
        // The limit is the table model's own constant, so this stays comparable with the window if
        // the constant changes. The count returned is the rows read.
        rows = cursor->fetch(directfiling::RecordsetTableModel::kFirstRows, read);
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_CancellationListFirstRowsBare)->Unit(benchmark::kMillisecond);

void BM_CancellationListWholeInWindow(benchmark::State& state) {
    hospital();
    directfiling::frmCancellation w;
    for (auto _ : state) {
        // Reloading starts the list over, so that fetchAll has the remaining rows to read in every
        // pass and not only in the first.
        w.LoadGridInfo();
        w.list->fetchAll();
    }
    state.counters["rows"] = w.list->rowCount();
}
BENCHMARK(BM_CancellationListWholeInWindow)->Unit(benchmark::kMillisecond);

void BM_CancellationListStatement(benchmark::State& state) {
    hospital();
    int rows = 0;
    // Reads the whole result into a recordset, the bare counterpart of fetchAll above.
    for (auto _ : state) rows = directfiling::cancelstore::form1List().recordCount();
    state.counters["rows"] = rows;
}
BENCHMARK(BM_CancellationListStatement)->Unit(benchmark::kMillisecond);

// The member account shown in the Form 1 window against its statement alone.
void BM_MemberAccountInWindow(benchmark::State& state) {
    hospital();
    directfiling::frmForm1Entry w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    // The account search is called on a window that was only constructed; Form_Load is not run, so
    // its cost stays out of the figure.
    for (auto _ : state) w.SearchMemberAccount(QStringLiteral("BENCH-0001"));
}
BENCHMARK(BM_MemberAccountInWindow)->Unit(benchmark::kMillisecond);

void BM_MemberAccountStatement(benchmark::State& state) {
    hospital();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            shared::conn().call("Medicare..Medic_GetMemberAccount", {QStringLiteral("BENCH-0001")}));
}
BENCHMARK(BM_MemberAccountStatement)->Unit(benchmark::kMillisecond);

// A change of the Form 1's member number (its other hospitals and account reloaded) against the two
// statements alone.
void BM_MemberNumberChange(benchmark::State& state) {
    hospital();
    auto& s = shared::app().state;
    // Set before Form_Load, which opens the Form 1 stored for this admission with the member
    // BENCH-0001.
    s.Form1HospNum = s.Form1IdNum = kAdmission;
    directfiling::frmForm1Entry w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.Form_Load();
    int k = 0;
    // A line edit signals a change only when its text differs, so the number must alternate or
    // later passes would do nothing. k = 0 sets BENCH-0002, unlike the stored number, and k = 1
    // sets BENCH-0001 back.
    for (auto _ : state)
        w.txtMemNumber->setText(k++ % 2 ? QStringLiteral("BENCH-0001") : QStringLiteral("BENCH-0002"));
}
BENCHMARK(BM_MemberNumberChange)->Unit(benchmark::kMillisecond);

void BM_MemberNumberChangeStatements(benchmark::State& state) {
    hospital();
    int k = 0;
    for (auto _ : state) {
        // The same alternation as in the window benchmark, so that both ask for the same members
        // in the same order.
        const QString member = k++ % 2 ? QStringLiteral("BENCH-0001") : QStringLiteral("BENCH-0002");
        benchmark::DoNotOptimize(directfiling::form1store::otherHospitalRows(member));
        benchmark::DoNotOptimize(shared::conn().call("Medicare..Medic_GetMemberAccount", {member}));
    }
}
BENCHMARK(BM_MemberNumberChangeStatements)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
