// The insurer payments on a 100,000-admission demo hospital: a 1,000-claim OR posted in one
// transaction with its audit rows; the payment list of a claim opening; that OR's payment list of
// the day, its register's first page, the OR list and a paid-claim list against their bare reads.

#include <QTreeWidget>

#include "payments/frmPaymentList.h"
#include "payments/payment_store.h"
#include "payments/procedures.h"
#include "platform/report/Report.h"
#include "reportviewer/frmView.h"
#include "shared/AppContext.h"
#include "support/BenchHospital.h"
#include <benchmark/benchmark.h>

namespace {

const QString kBatchOR = QStringLiteral("OR9900001");
constexpr int kClaims = 1000;

QString benchClaim(int k) { return QStringLiteral("95%1").arg(k, 5, 10, QLatin1Char('0')); }

// A thousand claims to pay, and the receipt that pays them.
void addClaims(db::Connection& c) {
    for (int k = 0; k < kClaims; ++k) bench::addAdmission(c, benchClaim(k), true);
    c.execute(
        "INSERT INTO Billing.tbCashORMaster (RefNum, TransDate, RevenueID, IDNum, Amount) "
        "VALUES (?, '2024-04-01 00:00:00', 'CP', 'PHIC', 50000000)",
        {kBatchOR});
    // The OR's batch as posted, so that each benchmark finds it whatever runs first.
    c.execute(
        "INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, Tax, DatePaid, "
        "EmployeeID) "
        "SELECT IDNum, ?, 1, 1234.57, 25.19, '2024-04-01 00:00:00', 'CLERK1' FROM Medicare.tbMedPatient "
        "WHERE IDNum LIKE '95%'",
        {kBatchOR});
}

bench::DemoHospital& hospital() {
    static bench::DemoHospital h(addClaims,
                                 [](db::ProcedureRegistry& r) { payments::registerPaymentProcedures(r); });
    // The report templates beside the built program.
    shared::app().programFolder = QStringLiteral(MEDICARE_SOURCE_DIR);
    return h;
}

payments::store::Posting posting(int k) {
    payments::store::Posting p;
    p.idNum = benchClaim(k);
    p.orNumber = kBatchOR;
    p.amount = payments::Money::fromCentavos(123457 + k);
    p.tax = payments::Money::fromCentavos(2519);
    p.split = {p.amount + p.tax, {}, {}, {}};
    p.datePaid = QDate(2024, 4, 1);
    return p;
}

void BM_PostThousandClaimBatchInOneTransaction(benchmark::State& state) {
    hospital();
    db::Connection& c = shared::conn();
    const payments::store::Signoff clerk{QStringLiteral("CLERK1"), {}};
    for (auto _ : state) {
        state.PauseTiming();
        c.execute("DELETE FROM Medicare.tbMedPayment WHERE ORNumber = ?", {kBatchOR});
        state.ResumeTiming();
        db::Transaction t(c);
        for (int k = 0; k < kClaims; ++k) payments::store::postPayment(posting(k), clerk);
        t.commit();
    }
    state.counters["ms_goal"] = 1000;
}
BENCHMARK(BM_PostThousandClaimBatchInOneTransaction)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OpenPaymentListOfAClaim(benchmark::State& state) {
    hospital();
    auto& w = payments::frmPaymentList::instance();
    w.setIdNum(benchClaim(7));
    for (auto _ : state) {
        w.show();
        w.hide();
    }
    state.counters["ms_goal"] = 50;
}
BENCHMARK(BM_OpenPaymentListOfAClaim)->Unit(benchmark::kMillisecond);

void BM_RegisterOfTheOR(benchmark::State& state) {
    hospital();
    auto& view = reportviewer::frmView::instance();
    view.setWhatReport(24);
    view.setReportType(2);
    view.setORNumber(kBatchOR);
    view.setMedicType("1");
    view.setPaymentRegisterByDate(false);
    const int before = bench::quiet().messages;
    for (auto _ : state) view.Form_Load();
    if (bench::quiet().messages != before) state.SkipWithError("the register did not open");
    state.counters["ms_goal"] = 500;
}
BENCHMARK(BM_RegisterOfTheOR)->Unit(benchmark::kMillisecond);

void BM_ORPaymentListOfTheDay(benchmark::State& state) {
    hospital();
    for (auto _ : state)
        benchmark::DoNotOptimize(payments::store::orPaymentList(kBatchOR, QDate(2024, 4, 1)));
}
BENCHMARK(BM_ORPaymentListOfTheDay)->Unit(benchmark::kMillisecond);

void BM_ORPaymentsBare(benchmark::State& state) {
    hospital();
    int rows = 0;
    for (auto _ : state)
        rows = shared::conn()
                   .query("SELECT * FROM Medicare.tbMedPayment WHERE ORNumber = ?", {kBatchOR})
                   .recordCount();
    state.counters["rows"] = rows;
}
BENCHMARK(BM_ORPaymentsBare)->Unit(benchmark::kMillisecond);

void BM_ORList(benchmark::State& state) {
    hospital();
    for (auto _ : state) benchmark::DoNotOptimize(payments::store::orList("1", "OR99"));
}
BENCHMARK(BM_ORList)->Unit(benchmark::kMillisecond);

void BM_UnderpaidListOfAMonth(benchmark::State& state) {
    hospital();
    for (auto _ : state)
        benchmark::DoNotOptimize(payments::store::paidList("MedicRep_GetPaymentUnderPaid", QDate(2024, 3, 1),
                                                           QDate(2024, 3, 31), "1", "1", "CLERK1"));
}
BENCHMARK(BM_UnderpaidListOfAMonth)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv, ui::Answer::No); }
