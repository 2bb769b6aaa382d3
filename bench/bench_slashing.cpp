// The slashing of a claim of 500 bill lines on a 100,000-admission demo hospital: opening the
// second slashing window with its activation (the copy of the claim's items, the rebuild of the
// compensable items and the charge summary), and one tag with its rebuild and the opener's
// category rewrite.

#include <array>

#include "adjustments/ComputationOpener.h"
#include "adjustments/ItemGrid.h"
#include "adjustments/frmSlashingNew.h"
#include "adjustments/procedures.h"
#include "support/BenchHospital.h"
#include <benchmark/benchmark.h>

namespace {

// The computation window the slashing window writes back into.
struct Opener : adjustments::ComputationOpener {
    std::array<std::array<QString, 6>, 6> cells{};
    QString chargeCell(int row, int col) const override { return cells.at(row).at(col); }
    void setChargeCell(int row, int col, const QString& text) override { cells.at(row).at(col) = text; }
    void refreshChargeGrid() override {}
    void setSaveEnabled(bool) override {}
    void setDistributeEnabled(bool) override {}
    void setPrint34Enabled(bool) override {}
    void setRecomputeChecked(bool) override {}
};
Opener opener;

const QString kClaim = QStringLiteral("9000001");

// The demo hospital, built once, with an admission of 500 bill lines, a fifth of them drugs.
void addClaim(db::Connection& c) {
    bench::addAdmission(c, kClaim, false);
    const char* revenues[] = {"RA", "PH", "LB", "OR", "PH"};
    for (int i = 0; i < 500; ++i) {
        const char* revenue = revenues[i % 5];
        c.execute(
            "INSERT INTO Billing.tbBillDailyBill (IDNum, TransDate, RefNum, RevenueID, ItemID, "
            "Quantity, "
            "Amount, LocationID) VALUES (?, '2024-03-02 10:00:00', ?, ?, ?, 1, ?, ?)",
            {kClaim, QString("B-%1").arg(i), revenue, QString("IT%1").arg(i % 250), 100.0 + i,
             QString::fromLatin1(revenue) == "PH" ? "20" : "30"});
    }
}

bench::DemoHospital& hospital() {
    static bench::DemoHospital h(
        addClaim, [](db::ProcedureRegistry& r) { adjustments::registerAdjustmentProcedures(r); });
    return h;
}

adjustments::frmSlashingNew& window() {
    auto& w = adjustments::frmSlashingNew::instance();
    w.setIdNum(kClaim);
    w.setCaseType("O");
    w.setMedType(" 1");
    w.setPatientType("INPATIENT");
    w.setDepartment("BILLING");
    w.setRefreshed(false);
    w.setOpener(&opener);
    for (int r = 1; r <= 4; ++r) opener.cells[r][1] = QStringLiteral("25,000.00");
    return w;
}

void dropCopy() {
    auto& c = shared::app().db();
    c.execute("DELETE FROM Medicare.Medic_DumpCompensable WHERE IDNum = ?", {kClaim});
    c.execute("DELETE FROM Medicare.Medic_Compensable WHERE IDNum = ?", {kClaim});
    c.execute("DELETE FROM Medicare.Medic_DumpCharges WHERE IDNum = ?", {kClaim});
}

void BM_OpenAndActivateClaimOf500Lines(benchmark::State& state) {
    hospital();
    auto& w = window();
    for (auto _ : state) {
        state.PauseTiming();
        dropCopy();
        state.ResumeTiming();
        w.Form_Load();
        w.cmdActivate_Click();
    }
    if (w.grdCompensable->itemCount() != 500) state.SkipWithError("the list does not hold the 500 lines");
    state.counters["ms_goal"] = 250;
    state.counters["messages"] = bench::quiet().messages;
}
BENCHMARK(BM_OpenAndActivateClaimOf500Lines)->Unit(benchmark::kMillisecond);

void BM_OneTagWithItsRebuild(benchmark::State& state) {
    hospital();
    auto& w = window();
    dropCopy();
    w.Form_Load();
    w.cmdActivate_Click();
    int row = 1;
    while (row < w.grdCompensable->Rows() && w.grdCompensable->TextMatrix(row, 6) != "2") ++row;
    for (auto _ : state) {
        w.grdCompensable->setRow(row);
        w.grdCompensable_Tag();
    }
    state.counters["ms_goal"] = 30;
    state.counters["messages"] = bench::quiet().messages;
}
BENCHMARK(BM_OneTagWithItsRebuild)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
