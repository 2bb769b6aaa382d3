#include <QDir>
#include <QTemporaryDir>

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Schema.h"
#include "support/RunBenchmarks.h"
#include <benchmark/benchmark.h>

// Opening a data folder of a release that stored its doctors' payments without their day: the
// upgrade gives every such payment its day. The folder is this release's schema with the cashier's
// file set back to before that step, holding the insurer's payments of a hospital of the given
// number of admissions (as many doctors' payments and insurer postings as a 50,000-admission
// hospital keeps per admission: 14,331 and 12,922), every doctor's payment undated, a fifth of them
// under a receipt found only in the cashier's book and a tenth only on the cashier's bill lines.
static void BM_UpgradeUndatedDoctorPayments(benchmark::State& state) {
    const long long admissions = state.range(0);
    const long long payments = admissions * 14331 / 50000;
    const long long postings = admissions * 12922 / 50000;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        {
            auto c = db::Connection::create(dir.path());
            db::Transaction t(*c);
            // The postings: receipt OR<n> paid the hospital on a day of 2013 for claim <n>.
            c->execute(
                QStringLiteral(
                    "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < ?) "
                    "INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, DatePaid) "
                    "SELECT CAST(1000000 + k AS TEXT), 'OR' || k, 1, 1000, "
                    "date('2013-01-01', '+' || (k % 365) || ' days') FROM n"),
                {postings});
            // The doctors' payments: most under a receipt that paid the hospital, in lower case
            // and with blanks, the rest under one only the cashier's book or bill lines hold.
            c->execute(
                QStringLiteral("WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < ?) "
                               "INSERT INTO Medicare.tbMedDoctors (IDNum, DocCode, DocType, Payment, "
                               "OrNumber, DatePaid) "
                               "SELECT CAST(1000000 + k AS TEXT), 'D' || (k % 300), 'P', 500, "
                               "CASE WHEN k % 10 = 0 THEN 'LN' || k WHEN k % 5 = 0 THEN 'CB' || k "
                               "ELSE ' or' || ((k - 1) % ? + 1) || ' ' END, NULL FROM n"),
                {payments, postings});
            c->execute(QStringLiteral(
                           "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < ?) "
                           "INSERT INTO Billing.tbCashORMaster (RefNum, TransDate, RevenueID, IDNum, Amount) "
                           "SELECT CASE WHEN k % 5 = 0 AND k % 10 <> 0 THEN 'CB' || k ELSE 'OR' || k END, "
                           "date('2013-01-01', '+' || (k % 365) || ' days'), 'PH', 'PHIC', 1000 FROM n"),
                       {payments});
            c->execute(
                QStringLiteral(
                    "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < ?) "
                    "INSERT INTO Billing.tbBillOPDailyOut (IDNum, TransDate, RefNum, RevenueID, Amount) "
                    "SELECT 'PHIC', date('2013-01-01', '+' || (k % 365) || ' days'), "
                    "CASE WHEN k % 10 = 0 THEN 'LN' || k ELSE 'X' || k END, 'CP', 1000 FROM n"),
                {payments});
            c->execute(QStringLiteral("PRAGMA Billing.user_version = 881"));
            t.commit();
        }
        state.ResumeTiming();
        std::unique_ptr<db::Connection> opened;
        try {
            opened = db::Connection::open(dir.path());
        } catch (const db::DbError& e) {
            const std::string why = e.message().toStdString();
            state.SkipWithError(why.c_str());
            break;
        }
        state.PauseTiming();
        const db::Recordset undated = opened->query(QStringLiteral(
            "SELECT count(*) FROM Medicare.tbMedDoctors WHERE trim(ifnull(DatePaid, '')) = ''"));
        if (undated.at(0, 0).toInt() != 0) state.SkipWithError("a doctor's payment was left without its day");
        state.counters["payments"] = static_cast<double>(payments);
        state.counters["postings"] = static_cast<double>(postings);
        opened.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UpgradeUndatedDoctorPayments)
    ->Arg(50000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return bench::runBenchmarksOnly(argc, argv); }
