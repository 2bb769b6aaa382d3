// The in-patient computation on a 100,000-admission demo hospital: opening a claim of 500 bill
// lines (every opening step, the computation included), the case-rate split with the save of a
// claim of 10 doctors, and the case-rate look-up's list and search over 10,000 codes.

#include "computation/ComputationSave.h"
#include "computation/frmMedComputationACR.h"
#include "computation/lookup_store.h"
#include "computation/procedures.h"
#include "platform/ui/EntryGrid.h"
#include "reportviewer/procedures.h"
#include "support/BenchHospital.h"
#include "support/ComputationBench.h"
#include <benchmark/benchmark.h>

namespace {

// Ties the rows made by addClaim to the benchmarks that open the claim; both sides must use the
// same number.
const QString kClaim = QStringLiteral("9000001");

// The demo hospital, built once, with one large claim and a large case-rate catalogue.
void addClaim(db::Connection& c) {
    bench::addAdmission(c, kClaim, true);
    const char* revenues[] = {"RA", "PH", "LB", "OR"};
    // The lines rotate through the four revenue centres, 125 each, and every line has its own
    // item. For example, i = 5 gives reference B-5, centre PH, item IT5 and amount 105.
    for (int i = 0; i < 500; ++i)
        c.execute(
            "INSERT INTO Billing.tbBillDailyBill (IDNum, TransDate, RefNum, RevenueID, ItemID, "
            "Quantity, Amount) "
            "VALUES (?, '2024-03-02 10:00:00', ?, ?, ?, 1, ?)",
            {kClaim, QString("B-%1").arg(i), revenues[i % 4], QString("IT%1").arg(i), 100.0 + i});
    // Copies the bill lines just inserted, so it must follow the loop. Position comes from the
    // centre: RA gives 1, PH 2, LB 3 and the remaining OR 4.
    c.execute(
        "INSERT INTO Medicare.Medic_Compensable (IDNum, RevenueID, Code, Position, IsCompensable, "
        "Amount, UserID) "
        "SELECT IDNum, RevenueID, ItemID, CASE RevenueID WHEN 'RA' THEN '1' WHEN 'PH' THEN '2' WHEN "
        "'LB' "
        "THEN '3' ELSE '4' END, 0, Amount, 'CLERK1' FROM Billing.tbBillDailyBill WHERE IDNum = ?",
        {kClaim});
    // Row 0 becomes "S", row 1 "A" and the rest "P2" to "P9", so no doctor has the plain type "P".
    // The loop follows the record count, so a shorter doctor table simply gives fewer rows.
    const db::Recordset doctors = c.query("SELECT DoctorID FROM Build_File.tbcoDoctor LIMIT 10");
    for (int i = 0; i < doctors.recordCount(); ++i)
        c.execute(
            "INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ActualPF, MedicarePF) "
            "VALUES (?, ?, ?, 5000, 1000)",
            {kClaim, doctors.at(i, 0),
             i == 0   ? "S"
             : i == 1 ? "A"
                      : "P" + QString::number(i)});
    const db::Recordset package = c.query(
        "SELECT PackageID FROM Medicare.tbMedPackage WHERE PackageID > 1 "
        "AND Status = 1 AND isACR = 1 LIMIT 1");
    // The number is padded to five digits, so i = 77 gives code Z00077 and the codes run from
    // Z00000 to Z09999, all on the same package. A code that breaks a unique key is passed over
    // rather than failing the set-up.
    for (int i = 0; i < 10000; ++i)
        c.execute(
            "INSERT OR IGNORE INTO Medicare.tbMed_MedicalCaseRates (ICDCode, Description, PackageID) "
            "VALUES (?, ?, ?)",
            {QString("Z%1").arg(i, 5, 10, QChar('0')), QString("BENCH DIAGNOSIS %1").arg(i),
             package.at(0, 0)});
}

bench::DemoHospital& hospital() {
    static bench::DemoHospital h(addClaim, [](db::ProcedureRegistry& r) {
        reportviewer::registerProcedures(r);
        computation::registerProcedures(r);
    });
    return h;
}

void BM_OpenAndComputeClaimOf500Lines(benchmark::State& state) {
    hospital();
    auto& w = computation::frmMedComputationACR::instance();
    for (auto _ : state) {
        // The window is a single shared instance, so the claim is set and opened afresh in each
        // pass.
        w.setIdNum(kClaim);
        if (!w.Open()) {
            state.SkipWithError("the claim did not open");
            // SkipWithError only marks the run as failed; the break is what leaves the loop.
            break;
        }
    }
    // The goal is only reported beside the measured time; nothing here compares the two or fails
    // the run.
    state.counters["ms_goal"] = 100;
    state.counters["messages"] = bench::quiet().messages;
}
BENCHMARK(BM_OpenAndComputeClaimOf500Lines)->Unit(benchmark::kMillisecond);

void BM_SplitAndSaveWith10Doctors(benchmark::State& state) {
    hospital();
    auto& w = computation::frmMedComputationACR::instance();
    w.setIdNum(kClaim);
    // Opening and picking the case rate happen once, before the loop, so only the split and the
    // save are timed.
    if (!w.Open()) {
        state.SkipWithError("the claim did not open");
        return;
    }
    // The case rate picked as the clerk picks it, with the code it was found by.
    if (!bench::pickCaseRateByCode(w, QStringLiteral("J18.9"))) {
        state.SkipWithError("the look-up did not give the case rate its code");
        return;
    }
    for (auto _ : state) {
        // The split comes before saveInput() is taken from the window, so each save follows a new
        // split. The same claim is saved in every pass.
        w.ComputePackage(0, "1");  // the package with id 2 spread over the categories
        const auto result = computation::saveComputation(w.saveInput());
        if (result.outcome != computation::SaveOutcome::Saved) {
            // The temporary string lives until the end of this statement, which is enough because
            // SkipWithError keeps its own copy.
            state.SkipWithError(result.message.toStdString().c_str());
            break;
        }
    }
    state.counters["ms_goal"] = 100;
    state.counters["messages"] = bench::quiet().messages;
}
BENCHMARK(BM_SplitAndSaveWith10Doctors)->Unit(benchmark::kMillisecond);

void BM_LookUpListAndSearchOver10000Codes(benchmark::State& state) {
    hospital();
    for (auto _ : state) {
        benchmark::DoNotOptimize(computation::lookup::fullList(false));
        // The text fits the descriptions made by addClaim: 111 of them begin with it, namely 77,
        // 770 to 779 and 7700 to 7799. Likewise, 100 of the made codes begin with the Z099
        // searched for next.
        benchmark::DoNotOptimize(computation::lookup::search(
            false, computation::lookup::SearchKind::Description, "BENCH DIAGNOSIS 77"));
        benchmark::DoNotOptimize(
            computation::lookup::search(false, computation::lookup::SearchKind::IcdCode, "Z099"));
    }
    state.counters["ms_goal"] = 50;
}
BENCHMARK(BM_LookUpListAndSearchOver10000Codes)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
