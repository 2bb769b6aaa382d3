// The distribution of the insurer's amounts on a 100,000-admission demo hospital, over a claim of
// 500 bill lines: Distribute with the Save that stores every line's amount and rebuilds the
// statement of account; the window's opening; and the manual allocation's Save of a revenue
// centre of 125 items.

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <memory>

#include "adjustments/AllocationProcedures.h"
#include "adjustments/frmPHICAmountNew.h"
#include "adjustments/procedures.h"
#include "computation/frmManualComputation.h"
#include "computation/procedures.h"
#include "platform/db/Connection.h"
#include "platform/schema/demo/DemoHospital.h"
#include "platform/ui/Dialogs.h"
#include "reportviewer/procedures.h"
#include "shared/AppContext.h"
#include "shared/HospitalComponents.h"
#include "shared/PasswordScrambler.h"
#include "shared/procedures.h"
#include <benchmark/benchmark.h>

namespace {

// Answers every box at once, so that an unexpected question cannot stop the run; counts them.
struct QuietResponder : ui::Responder {
    int messages = 0;
    ui::Answer message(const ui::MessageRequest&) override {
        ++messages;
        return ui::Answer::No;
    }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
    int showModal(QDialog&) override { return 0; }
};
QuietResponder quiet;

const QString kClaim = QStringLiteral("9000001");

// The demo hospital, built once, with one computed claim of 500 bill lines, each a compensable
// item: drugs from the pharmacy, laboratory, radiology and the operating room.
struct Hospital {
    QTemporaryDir dir;
    std::unique_ptr<shared::ContextScope> scope;

    Hospital() {
        {
            auto conn = db::Connection::create(dir.path());
            demo::DemoOptions options;
            options.admissions = 100000;
            demo::buildDemoHospital(*conn, options);
            db::Transaction t(*conn);
            conn->execute(
                "INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate, AccountNum) "
                "SELECT ?, HospNum, '2024-03-01 08:00:00', '2024-03-08 10:00:00', '880001' FROM "
                "Patient_Data.tbMaster LIMIT 1",
                {kClaim});
            conn->execute(
                "INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberType) SELECT IDNum, HospNum, '1' "
                "FROM Patient_Data.tbPatient WHERE IDNum = ?",
                {kClaim});
            const char* revenues[] = {"PH", "LB", "XR", "OR"};
            const char* locations[] = {"20", "30", "31", "40"};
            for (int i = 0; i < 500; ++i)
                conn->execute(
                    "INSERT INTO Billing.tbBillDailyBill (IDNum, TransDate, RefNum, RevenueID, ItemID, "
                    "Quantity, Amount, LocationID) VALUES (?, '2024-03-02 10:00:00', ?, ?, ?, 1, ?, ?)",
                    {kClaim, QString("B-%1").arg(i), revenues[i % 4], QString("IT%1").arg(i / 2), 100.0 + i,
                     locations[i % 4]});
            conn->execute(
                "INSERT INTO Medicare.Medic_Compensable (IDNum, RevenueID, Code, Position, IsCompensable, "
                "isDistribute, Amount, UserID, RefNum, LocationID) SELECT IDNum, RevenueID, ItemID, "
                "CASE RevenueID WHEN 'PH' THEN '2' WHEN 'OR' THEN '4' ELSE '3' END, 0, 0, Amount, 'CLERK1', "
                "RefNum, LocationID FROM Billing.tbBillDailyBill WHERE IDNum = ?",
                {kClaim});
            conn->execute(
                "INSERT INTO Medicare.tbMedActual (IDNum, HospNum, MedDrug, MedOthers, MedOR, UserID, "
                "PackageID) "
                "SELECT IDNum, HospNum, 20000, 30000, 15000, 'CLERK1', 1 FROM Medicare.tbMedPatient "
                "WHERE IDNum = ?",
                {kClaim});
            // A pharmacy line allocated before, so that the allocation window lists the pharmacy.
            conn->execute(
                "INSERT INTO Medicare.Medic_DumpCompensable (IDNum, RevenueID, Code, LocationID, Amount, "
                "Quantity, UserID) VALUES (?, 'PH', 'IT0', '20', 0, 0, 'CLERK1')",
                {kClaim});
            t.commit();
        }
        scope = std::make_unique<shared::ContextScope>();
        const QString folder = dir.path();
        auto& ctx = scope->context();
        ctx.session = std::make_unique<hospital::UserSession>(
            [folder] {
                auto c = db::Connection::open(folder);
                shared::registerProcedures(c->procedures());
                reportviewer::registerProcedures(c->procedures());
                computation::registerProcedures(c->procedures());
                adjustments::registerAdjustmentProcedures(c->procedures());
                adjustments::registerAllocationAdjustmentProcedures(c->procedures());
                return c;
            },
            [](const QString& plain) { return shared::EncryptDecrypt("E", shared::ScramblerKey, plain); });
        ctx.session->setPasswordDeptCode("8");
        ctx.session->openDatabase();
        ctx.session->logIn("CLERK1", "clerk1");
        shared::connectHospitalComponents(ctx.db().connectionString());
    }
};

Hospital& hospital() {
    static Hospital h;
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
    state.counters["messages"] = quiet.messages;
}
BENCHMARK(BM_DistributeAndSave500Lines)->Unit(benchmark::kMillisecond);

void BM_OpenDistributionOf500Lines(benchmark::State& state) {
    hospital();
    auto& w = adjustments::frmPHICAmountNew::instance();
    w.setIdNum(kClaim);
    for (auto _ : state) w.Form_Load();
    state.counters["messages"] = quiet.messages;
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
    state.counters["messages"] = quiet.messages;
}
BENCHMARK(BM_ManualAllocationSaveOfACentre)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::ResponderScope scope(quiet);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
