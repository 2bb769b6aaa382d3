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
    state.counters["ms_goal"] = 100;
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

// Each list through its store or procedure, and the very statements it ran, replayed bare.
int orPaymentListOfTheDay() {
    return payments::store::orPaymentList(kBatchOR, QDate(2024, 4, 1)).recordCount();
}

int orListRows() { return payments::store::orList("1", "OR99").recordCount(); }

int underpaidListOfAMonth() {
    return payments::store::paidList("MedicRep_GetPaymentUnderPaid", QDate(2024, 3, 1), QDate(2024, 3, 31),
                                     "1", "1", "CLERK1")
        .recordCount();
}

void runPaymentList(benchmark::State& state, int (*list)()) {
    hospital();
    int rows = 0;
    for (auto _ : state) rows = list();
    state.counters["rows"] = rows;
}

void runPaymentListBare(benchmark::State& state, int (*list)()) {
    hospital();
    bench::timeStatementsBare(state, [list] { list(); });
}

BENCHMARK_CAPTURE(runPaymentList, ORPaymentListOfTheDay, orPaymentListOfTheDay)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runPaymentListBare, ORPaymentListOfTheDay, orPaymentListOfTheDay)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runPaymentList, ORList, orListRows)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runPaymentListBare, ORList, orListRows)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runPaymentList, UnderpaidListOfAMonth, underpaidListOfAMonth)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runPaymentListBare, UnderpaidListOfAMonth, underpaidListOfAMonth)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv, ui::Answer::No); }
