// The distribution of the insurer's amounts on a 100,000-admission demo hospital, over a claim of
// 500 bill lines: Distribute with the Save that stores every line's amount and rebuilds the
// statement of account; the window's opening; and the manual allocation's Save of a revenue
// centre of 125 items.

#include <QPushButton>
#include <QTableWidget>

#include "adjustments/AllocationProcedures.h"
#include "adjustments/frmPHICAmountNew.h"
#include "adjustments/procedures.h"
#include "computation/frmManualComputation.h"
#include "computation/procedures.h"
#include "reportviewer/procedures.h"
#include "support/BenchHospital.h"
#include <benchmark/benchmark.h>

namespace {

const QString kClaim = QStringLiteral("9000001");

// The demo hospital, built once, with one computed claim of 500 bill lines, each a compensable
// item: drugs from the pharmacy, laboratory, radiology and the operating room.
void addClaim(db::Connection& c) {
    bench::addAdmission(c, kClaim, true);
    const char* revenues[] = {"PH", "LB", "XR", "OR"};
    const char* locations[] = {"20", "30", "31", "40"};
    for (int i = 0; i < 500; ++i)
        c.execute(
            "INSERT INTO Billing.tbBillDailyBill (IDNum, TransDate, RefNum, RevenueID, ItemID, "
            "Quantity, Amount, LocationID) VALUES (?, '2024-03-02 10:00:00', ?, ?, ?, 1, ?, ?)",
            {kClaim, QString("B-%1").arg(i), revenues[i % 4], QString("IT%1").arg(i / 2), 100.0 + i,
             locations[i % 4]});
    c.execute(
        "INSERT INTO Medicare.Medic_Compensable (IDNum, RevenueID, Code, Position, IsCompensable, "
        "isDistribute, Amount, UserID, RefNum, LocationID) SELECT IDNum, RevenueID, ItemID, "
        "CASE RevenueID WHEN 'PH' THEN '2' WHEN 'OR' THEN '4' ELSE '3' END, 0, 0, Amount, 'CLERK1', "
        "RefNum, LocationID FROM Billing.tbBillDailyBill WHERE IDNum = ?",
        {kClaim});
    c.execute(
        "INSERT INTO Medicare.tbMedActual (IDNum, HospNum, MedDrug, MedOthers, MedOR, UserID, "
        "PackageID) "
        "SELECT IDNum, HospNum, 20000, 30000, 15000, 'CLERK1', 1 FROM Medicare.tbMedPatient "
        "WHERE IDNum = ?",
        {kClaim});
    // A pharmacy line allocated before, so that the allocation window lists the pharmacy.
    c.execute(
        "INSERT INTO Medicare.Medic_DumpCompensable (IDNum, RevenueID, Code, LocationID, Amount, "
        "Quantity, UserID) VALUES (?, 'PH', 'IT0', '20', 0, 0, 'CLERK1')",
        {kClaim});
}

bench::DemoHospital& hospital() {
    static bench::DemoHospital h(addClaim, [](db::ProcedureRegistry& r) {
        reportviewer::registerProcedures(r);
        computation::registerProcedures(r);
        adjustments::registerAdjustmentProcedures(r);
        adjustments::registerAllocationAdjustmentProcedures(r);
    });
    return h;
}

void BM_DistributeAndSave500Lines(benchmark::State& state) {
    hospital();
    auto& w = adjustments::frmPHICAmountNew::instance();
    w.setIdNum(kClaim);
    for (auto _ : state) {
        state.PauseTiming();
        w.Form_Load();
        if (w.grdPHICAmount->rowCount() != 500) state.SkipWithError("the claim's items were not listed");
        state.ResumeTiming();
        w.cmdDistribute_Click();
        w.cmdSave_Click();
    }
    state.counters["ms_goal"] = 100;
    state.counters["messages"] = bench::quiet().messages;
}
BENCHMARK(BM_DistributeAndSave500Lines)->Unit(benchmark::kMillisecond);

void BM_OpenDistributionOf500Lines(benchmark::State& state) {
    hospital();
    auto& w = adjustments::frmPHICAmountNew::instance();
    w.setIdNum(kClaim);
    for (auto _ : state) w.Form_Load();
    state.counters["messages"] = bench::quiet().messages;
}
BENCHMARK(BM_OpenDistributionOf500Lines)->Unit(benchmark::kMillisecond);

// The allocation window on the pharmacy's 125 items: Auto Allocate and Save.
void BM_ManualAllocationSaveOfACentre(benchmark::State& state) {
    hospital();
    auto& w = computation::frmManualComputation::instance();
    w.setPackageID("1");
    w.setPackageAmount(10000000);
    w.setPackage("BENCH");
    w.setIdNum(kClaim);
    for (auto _ : state) {
        state.PauseTiming();
        w.Form_Load();
        state.ResumeTiming();
        w.cmdAutoAllocate_Click();
        w.cmdSave_Click();
    }
    state.counters["messages"] = bench::quiet().messages;
}
BENCHMARK(BM_ManualAllocationSaveOfACentre)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv, ui::Answer::No); }
