// The in-patient computation on a 100,000-admission demo hospital: opening a claim of 500 bill
// lines (every opening step, the computation included), the case-rate split with the save of a
// claim of 10 doctors, and the case-rate look-up's list and search over 10,000 codes.

#include <QApplication>
#include <QTemporaryDir>
#include <memory>

#include "computation/ComputationSave.h"
#include "computation/LookUpStore.h"
#include "computation/frmMedComputationACR.h"
#include "computation/procedures.h"
#include "platform/db/Connection.h"
#include "platform/schema/demo/DemoHospital.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryGrid.h"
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
        return ui::Answer::Yes;
    }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
    int showModal(QDialog&) override { return 0; }
};
QuietResponder quiet;

const QString kClaim = QStringLiteral("9000001");

// The demo hospital, built once, with one large claim and a large case-rate catalogue.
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
            const char* revenues[] = {"RA", "PH", "LB", "OR"};
            for (int i = 0; i < 500; ++i)
                conn->execute(
                    "INSERT INTO Billing.tbBillDailyBill (IDNum, TransDate, RefNum, RevenueID, ItemID, "
                    "Quantity, Amount) "
                    "VALUES (?, '2024-03-02 10:00:00', ?, ?, ?, 1, ?)",
                    {kClaim, QString("B-%1").arg(i), revenues[i % 4], QString("IT%1").arg(i), 100.0 + i});
            conn->execute(
                "INSERT INTO Medicare.Medic_Compensable (IDNum, RevenueID, Code, Position, IsCompensable, "
                "Amount, UserID) "
                "SELECT IDNum, RevenueID, ItemID, CASE RevenueID WHEN 'RA' THEN '1' WHEN 'PH' THEN '2' WHEN "
                "'LB' "
                "THEN '3' ELSE '4' END, 0, Amount, 'CLERK1' FROM Billing.tbBillDailyBill WHERE IDNum = ?",
                {kClaim});
            const db::Recordset doctors = conn->query("SELECT DoctorID FROM Build_File.tbcoDoctor LIMIT 10");
            for (int i = 0; i < doctors.recordCount(); ++i)
                conn->execute(
                    "INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, ActualPF, MedicarePF) "
                    "VALUES (?, ?, ?, 5000, 1000)",
                    {kClaim, doctors.at(i, 0),
                     i == 0   ? "S"
                     : i == 1 ? "A"
                              : "P" + QString::number(i)});
            const db::Recordset package = conn->query(
                "SELECT PackageID FROM Medicare.tbMedPackage WHERE PackageID > 1 "
                "AND Status = 1 AND isACR = 1 LIMIT 1");
            for (int i = 0; i < 10000; ++i)
                conn->execute(
                    "INSERT OR IGNORE INTO Medicare.tbMed_MedicalCaseRates (ICDCode, Description, PackageID) "
                    "VALUES (?, ?, ?)",
                    {QString("Z%1").arg(i, 5, 10, QChar('0')), QString("BENCH DIAGNOSIS %1").arg(i),
                     package.at(0, 0)});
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

void BM_OpenAndComputeClaimOf500Lines(benchmark::State& state) {
    hospital();
    auto& w = computation::frmMedComputationACR::instance();
    for (auto _ : state) {
        w.setIdNum(kClaim);
        benchmark::DoNotOptimize(w.Open());
    }
    state.counters["ms_goal"] = 100;
    state.counters["messages"] = quiet.messages;
}
BENCHMARK(BM_OpenAndComputeClaimOf500Lines)->Unit(benchmark::kMillisecond);

void BM_SplitAndSaveWith10Doctors(benchmark::State& state) {
    hospital();
    auto& w = computation::frmMedComputationACR::instance();
    w.setIdNum(kClaim);
    w.Open();
    for (auto _ : state) {
        w.ComputePackage(0, "1");  // the package with id 2 spread over the categories
        const auto result = computation::saveComputation(w.saveInput());
        if (result.outcome != computation::SaveOutcome::Saved)
            state.SkipWithError(result.message.toStdString().c_str());
    }
    state.counters["ms_goal"] = 100;
    state.counters["messages"] = quiet.messages;
}
BENCHMARK(BM_SplitAndSaveWith10Doctors)->Unit(benchmark::kMillisecond);

void BM_LookUpListAndSearchOver10000Codes(benchmark::State& state) {
    hospital();
    for (auto _ : state) {
        benchmark::DoNotOptimize(computation::lookup::fullList(false));
        benchmark::DoNotOptimize(computation::lookup::search(
            false, computation::lookup::SearchKind::Description, "BENCH DIAGNOSIS 77"));
        benchmark::DoNotOptimize(
            computation::lookup::search(false, computation::lookup::SearchKind::IcdCode, "Z099"));
    }
    state.counters["ms_goal"] = 50;
}
BENCHMARK(BM_LookUpListAndSearchOver10000Codes)->Unit(benchmark::kMillisecond);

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
