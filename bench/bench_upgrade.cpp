#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <map>

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Schema.h"
#include "support/BenchHospital.h"
#include "support/OlderSchema.h"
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

namespace {

// The oldest schema the program still brings up to date with a hospital's rows in it: every
// claims table is there, before the step that gave the key columns their collation.
constexpr int kOldestStep = 6;

QString quoted(QString name) { return QLatin1Char('"') + name.replace('"', "\"\"") + QLatin1Char('"'); }

// Copies every row of the hospital in `made` into the new folder `older`, made at the oldest
// schema: each table the columns both hold. The doctors' payments go without their day, as that
// release kept them.
void copyIntoOldestSchema(const QString& made, const QString& older) {
    const auto o = db::Connection::create(older, testing_support::schemaBefore(kOldestStep));
    for (const QString& database : db::SchemaSet::databases()) {
        o->execute(QStringLiteral("ATTACH DATABASE ? AS made"),
                   {QDir(made).filePath(db::Connection::fileName(database))});
        {
            db::Transaction copy(*o);
            const db::Recordset tables = o->query(
                QStringLiteral("SELECT name FROM %1.sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite%'")
                    .arg(database));
            for (int t = 0; t < tables.recordCount(); ++t) {
                const QString table = tables.at(t, 0).toText();
                const db::Recordset columns = o->query(
                    QStringLiteral("SELECT name FROM pragma_table_info(?1, ?2) WHERE name IN (SELECT name FROM "
                                   "pragma_table_info(?1, 'made'))"),
                    {table, database});
                QStringList names;
                for (int c = 0; c < columns.recordCount(); ++c) names << quoted(columns.at(c, 0).toText());
                if (names.isEmpty()) continue;
                const QString into = database + QLatin1Char('.') + quoted(table);
                o->execute(QStringLiteral("DELETE FROM %1").arg(into));
                o->execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM made.%3")
                               .arg(into, names.join(QLatin1Char(',')), quoted(table)));
            }
            if (database == QLatin1String("Medicare") &&
                !o->query(QStringLiteral("SELECT 1 FROM pragma_table_info('tbMedDoctors', 'Medicare') WHERE "
                                         "name = 'DatePaid' COLLATE NOCASE"))
                     .isEmpty())
                o->execute(QStringLiteral("UPDATE Medicare.tbMedDoctors SET DatePaid = NULL"));
            copy.commit();
        }
        o->execute(QStringLiteral("DETACH DATABASE made"));
    }
}

// What the hospital holds: the rows of its large tables and the amounts they carry, to the
// centavo. The upgrade keeps every one.
std::map<QString, long long> figures(db::Connection& c) {
    static const char* const kFigures[] = {
        "SELECT count(*) FROM Patient_Data.tbMaster",
        "SELECT count(*) FROM Patient_Data.tbPatient",
        "SELECT count(*) FROM Patient_Data.tbOutPatient",
        "SELECT count(*) FROM Medicare.tbMedPatient",
        "SELECT count(*) FROM Medicare.tbMedActual",
        "SELECT count(*) FROM Medicare.tbMedDoctors",
        "SELECT sum(CAST(round(ifnull(Payment, 0) * 100) AS INTEGER)) FROM Medicare.tbMedDoctors",
        "SELECT count(*) FROM Medicare.tbMedPayment",
        "SELECT sum(CAST(round(ifnull(Amount, 0) * 100) AS INTEGER)) FROM Medicare.tbMedPayment",
        "SELECT count(*) FROM Billing.tbBillDailyBill",
        "SELECT sum(CAST(round(ifnull(Amount, 0) * 100) AS INTEGER)) FROM Billing.tbBillDailyBill",
        "SELECT count(*) FROM Billing.tbBillOPDailyOut",
        "SELECT count(*) FROM Billing.tbCashORMaster"};
    std::map<QString, long long> held;
    for (const char* sql : kFigures) held[QString::fromLatin1(sql)] = c.query(QString::fromLatin1(sql)).at(0, 0).toInt64();
    return held;
}

// Peak memory of this process since the last reset, in MB (Linux: VmHWM).
double peakMegabytes(bool reset) {
    if (reset) {
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly)) clear.write("5");
    }
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

}  // namespace

// Opening the benchmarks' hospital (100,000 admissions) as the oldest release the program upgrades
// left it, every doctor's payment without its day: the whole upgrade, every step of every file, in
// one transaction. The hospital's rows and amounts are checked to be the same after it.
static void BM_UpgradeFromTheOldestSchema(benchmark::State& state) {
    QTemporaryDir dir;
    std::map<QString, long long> before;
    try {
        const QString made = bench::placeBenchHospital(dir);
        {
            const auto m = db::Connection::open(made);
            before = figures(*m);
        }
        copyIntoOldestSchema(made, QDir(dir.path()).filePath(QStringLiteral("older")));
    } catch (const db::DbError& e) {
        const std::string why = e.message().toStdString();
        state.SkipWithError(why.c_str());
        return;
    }
    const QString older = QDir(dir.path()).filePath(QStringLiteral("older"));
    for (auto _ : state) {
        state.PauseTiming();
        // Each run upgrades its own copy of the older folder.
        QTemporaryDir run;
        for (const QString& database : db::SchemaSet::databases())
            QFile::copy(QDir(older).filePath(db::Connection::fileName(database)),
                        QDir(run.path()).filePath(db::Connection::fileName(database)));
        peakMegabytes(true);
        state.ResumeTiming();
        std::unique_ptr<db::Connection> opened;
        try {
            opened = db::Connection::open(run.path());
        } catch (const db::DbError& e) {
            const std::string why = e.message().toStdString();
            state.SkipWithError(why.c_str());
            break;
        }
        state.PauseTiming();
        state.counters["peak_MB"] = peakMegabytes(false);
        if (!opened->olderThan().isEmpty()) state.SkipWithError("a file was left at an older schema");
        if (figures(*opened) != before) state.SkipWithError("the upgrade changed the hospital's rows or amounts");
        const db::Recordset undated = opened->query(QStringLiteral(
            "SELECT count(*) FROM Medicare.tbMedDoctors WHERE trim(ifnull(DatePaid, '')) = '' AND "
            "CAST(round(ifnull(Payment, 0) * 100) AS INTEGER) <> 0 AND trim(ifnull(OrNumber, '')) <> ''"));
        state.counters["admissions"] = static_cast<double>(before.at(QStringLiteral("SELECT count(*) FROM Patient_Data.tbPatient")));
        state.counters["doctor_payments_left_undated"] = undated.at(0, 0).toDouble();
        opened.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UpgradeFromTheOldestSchema)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication application(argc, argv);
    return bench::runBenchmarksOnly(argc, argv);
}
