// A large hospital: its long fills and saves rewrite thousands of rows in one transaction, past the
// size at which SQLite moves a statement's journal from memory to a file. Each works through the
// program's own connection at that size, the second time as the first. The hospital is made once
// per build of this program (the kept demo) and copied for each test.
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QStringList>
#include <iostream>

#include "payments/followup_store.h"
#include "payments/payment_store.h"
#include "payments/procedures.h"
#include "reference/procedures.h"
#include "reference/purge_store.h"
#include "reports/dialogs/procedures_work_tables.h"
#include "shared/AppContext.h"
#include "support/DemoSignedIn.h"
#include "support/OlderSchema.h"
#include "support/TestDatabase.h"
#include "transmittal/procedures.h"
#include "transmittal/transmittal_store.h"
#include <gtest/gtest.h>

namespace {

// Large enough that the laboratory logbook of the whole period passes a megabyte of rows.
constexpr int kAdmissions = 8000;
const QDate kToday(2024, 6, 30);
const QDate kFirstDay = kToday.addYears(-3);

struct ScaleHospital : testing_support::DemoSignedIn {
    ScaleHospital() : DemoSignedIn(QString(), kToday, kAdmissions) {
        payments::registerPaymentProcedures(db().procedures());
        reference::registerReferenceProcedures(db().procedures());
        reports::registerWorkTableProcedures(db().procedures());
        transmittal::registerTransmittalProcedures(db().procedures());
    }
    long long count(const QString& sql, const db::Params& params = {}) {
        return db().query(sql, params).at(0, 0).toInt64();
    }
};

QString day(const QDate& d) { return d.toString(QStringLiteral("MM/dd/yyyy")); }

// A fill, the rows it leaves the clerk, and what it is given besides the clerk.
struct Fill {
    const char* procedure;
    const char* rows;  // counting the clerk's rows (?1)
    bool withMemberType = false;
    bool oneDay = false;
};

const char* const kLogbookRows =
    "SELECT count(*) FROM Medicare.tbMedRepLogBook WHERE UserID = ?1 AND Kind = ?2";

}  // namespace

// Every logbook and work-table fill over the whole three years, asked twice: the second replaces
// the first row for row, and the laboratory logbook holds enough lines that its journal spilled.
TEST(HospitalAtScale, EveryLogbookAndFillTwiceOverTheWholePeriod) {
    ScaleHospital h;
    ASSERT_TRUE(h.signedIn());
    const QString clerk = shared::employeeCode();
    const QString start = day(kFirstDay);
    const QString end = day(kToday);
    const struct {
        QString procedure;
        db::Params args;
        QString rows;
        db::Params rowArgs;
    } fills[] = {
        {"MedicRep_LabLogBook", {start, end, clerk}, kLogbookRows, {clerk, "LAB"}},
        {"MedicRep_XrayLogBook", {start, end, clerk}, kLogbookRows, {clerk, "XRAY"}},
        {"MedicRep_OrLogBook", {start, end, clerk}, kLogbookRows, {clerk, "OR"}},
        {"MedicRep_LogBook",
         {start, end, clerk},
         "SELECT count(*) FROM Medicare.tbMedRepInsurerLogBook WHERE UserID = ?",
         {clerk}},
        {"MedicRep_DailyMedicareActual",
         {start, end, clerk},
         "SELECT count(*) FROM Medicare.tbMedRepDailyMedicare WHERE UserID = ?",
         {clerk}},
        {"MedicRep_DailyMedicareNew",
         {start, end, clerk},
         "SELECT count(*) FROM Medicare.tbMedRepDailyMedicare WHERE UserID = ?",
         {clerk}},
        {"MedicRep_IPDailyMedicareNew",
         {start, end, clerk},
         "SELECT count(*) FROM Medicare.tbMedRepDailyMedicare WHERE UserID = ?",
         {clerk}},
        {"MedicRep_GetUnPaidAll",
         {start, end, "", clerk},
         "SELECT count(*) FROM Medicare.tbMedRepPaymentStatus WHERE UserID = ?",
         {clerk}},
        {"MedicRep_GetFullyPaidAll",
         {start, end, "", clerk},
         "SELECT count(*) FROM Medicare.tbMedRepPaymentStatus WHERE UserID = ?",
         {clerk}},
        {"MedicRep_GetUnPaidUnderpaidUpdated",
         {start, end, "1", clerk},
         "SELECT count(*) FROM Medicare.tbMedRepPaymentStatus WHERE UserID = ?",
         {clerk}},
    };
    for (const auto& f : fills) {
        SCOPED_TRACE(f.procedure.toStdString());
        long long first = -1;
        for (int round = 0; round < 2; ++round) {
            try {
                h.db().call(QStringLiteral("Medicare..") + f.procedure, f.args);
            } catch (const db::DbError& e) {
                ADD_FAILURE() << "round " << round + 1 << ": " << e.message().toStdString();
                break;
            }
            const long long rows = h.count(f.rows, f.rowArgs);
            if (round == 0) first = rows;
            EXPECT_EQ(rows, first) << "round " << round + 1;
        }
        EXPECT_GT(first, 0);
    }
    EXPECT_GE(h.count(kLogbookRows, {clerk, "LAB"}), 10000);
    // The paid-claim lists, each status and account, one member type and all.
    for (int type = 1; type <= 9; ++type)
        for (const bool all : {false, true}) {
            const QStringList statuses{"UnderPaid", "OverPaid", "FullyPaid"};
            const QStringList accounts{"", "ByIndividual", "ByCompany"};
            const QString procedure =
                QStringLiteral("MedicRep_GetPayment%1%2%3")
                    .arg(statuses[(type - 1) % 3], all ? QStringLiteral("All") : QString(),
                         accounts[(type - 1) / 3]);
            SCOPED_TRACE(procedure.toStdString());
            try {
                const int first =
                    payments::store::paidList(procedure, kFirstDay, kToday, all ? QString() : "1", "1", clerk)
                        .recordCount();
                EXPECT_EQ(
                    payments::store::paidList(procedure, kFirstDay, kToday, all ? QString() : "1", "1", clerk)
                        .recordCount(),
                    first);
            } catch (const db::DbError& e) {
                ADD_FAILURE() << e.message().toStdString();
            }
        }
}

// A month's claims paid under one OR in one transaction, then a month's old claims denied in one
// pass: every claim of each is stored.
TEST(HospitalAtScale, AMonthPaidInOneBatchAndAMonthDeniedInOnePass) {
    ScaleHospital h;
    ASSERT_TRUE(h.signedIn());
    const payments::store::Signoff clerk{shared::employeeCode(), {}};
    const QDate month(2023, 3, 1);
    const db::Recordset unpaid = h.db().query(
        "SELECT m.IDNum FROM Medicare.tbMedPatient m JOIN Patient_Data.tbPatient p ON p.IDNum = m.IDNum "
        "WHERE p.DcrDate >= ? AND p.DcrDate < ? AND NOT EXISTS (SELECT 1 FROM Medicare.tbMedPayment y WHERE "
        "y.IDNum = m.IDNum) ORDER BY m.IDNum",
        {month.toString(Qt::ISODate), month.addMonths(1).toString(Qt::ISODate)});
    ASSERT_GE(unpaid.recordCount(), 50);
    const QString orNumber = QStringLiteral("OR-SCALE-1");
    h.db().execute(
        "INSERT INTO Billing.tbCashORMaster (RefNum, TransDate, RevenueID, IDNum, Amount) VALUES (?, ?, "
        "'CP', "
        "'PHIC', 99999999)",
        {orNumber, month.addMonths(2).toString(Qt::ISODate) + " 00:00:00"});
    {
        db::Transaction batch(h.db());
        for (int i = 0; i < unpaid.recordCount(); ++i) {
            payments::store::Posting p;
            p.idNum = unpaid.at(i, 0).toText();
            p.orNumber = orNumber;
            p.amount = payments::Money::fromCentavos(100000 + i);
            p.tax = payments::Money::fromCentavos(2000);
            p.split = {p.amount + p.tax, {}, {}, {}};
            p.datePaid = month.addMonths(2);
            payments::store::postPayment(p, clerk);
        }
        batch.commit();
    }
    EXPECT_EQ(
        h.count("SELECT count(DISTINCT IDNum) FROM Medicare.tbMedPayment WHERE ORNumber = ?", {orNumber}),
        unpaid.recordCount());

    // The old unpaid claims the denial window lists, all ticked.
    const db::Recordset candidates = payments::followup::store::deniedCandidates(QStringLiteral("1"));
    ASSERT_GE(candidates.recordCount(), 100);
    QStringList ticked;
    const int id = candidates.columnIndex(QStringLiteral("IDNum"));
    for (int i = 0; i < candidates.recordCount(); ++i) ticked << candidates.at(i, id).toText();
    const payments::store::DenialBatch denied =
        payments::store::denyClaims(ticked, QStringLiteral("1"), QStringLiteral("Old claims"), clerk);
    EXPECT_EQ(denied.tagged.size(), ticked.size()) << denied.left.join(QLatin1Char('\n')).toStdString();
}

// The purge of every claim of a year marked for purging: each deleted, in one transaction.
TEST(HospitalAtScale, ThePurgeOfAYearsMarkedClaims) {
    ScaleHospital h;
    ASSERT_TRUE(h.signedIn());
    const QDate start(2022, 1, 1);
    const QDate end(2022, 12, 31);
    // The fully paid claims of the year, each marked as the purge window marks it.
    const reference::PurgeList paid = reference::readPurgeList(start, end, 1, QString());
    ASSERT_GE(paid.rows.recordCount(), 100);
    const int id = paid.rows.columnIndex(QStringLiteral("ADM #"));
    for (int i = 0; i < paid.rows.recordCount(); ++i)
        ASSERT_TRUE(reference::markForPurging(paid.rows.at(i, id).toText(), "1", shared::employeeCode()));
    const reference::PurgeList marked = reference::readPurgeList(start, end, 5, QString());
    std::vector<reference::ListedClaim> claims;
    for (int i = 0; i < marked.rows.recordCount(); ++i) {
        const QString idNum = marked.rows.at(i, id).toText();
        claims.push_back({idNum, marked.stamps.value(idNum), 5});
    }
    ASSERT_EQ(claims.size(), std::size_t(paid.rows.recordCount()));
    const reference::PurgeOutcome outcome = reference::purgeClaims(claims);
    EXPECT_EQ(outcome.deleted.size(), qsizetype(claims.size()));
    EXPECT_TRUE(outcome.kept.isEmpty());
}

// Every claim of a month not yet sent, transmitted under one number in one run: each tagged,
// numbered and on the clerk's letter list.
TEST(HospitalAtScale, EveryClaimOfAMonthTransmittedInOneRun) {
    ScaleHospital h;
    ASSERT_TRUE(h.signedIn());
    // The month that holds the most claims not yet sent.
    const QDate month = QDate::fromString(
        h.db()
            .query(
                "SELECT substr(p.DcrDate, 1, 7) || '-01' FROM Medicare.tbMedPatient m JOIN "
                "Patient_Data.tbPatient "
                "p ON p.IDNum = m.IDNum WHERE p.DcrDate IS NOT NULL AND ifnull(m.TagTransmittal, 0) = 0 AND "
                "m.TransDate IS NULL AND "
                "ifnull(m.TransmittalNum, '') = '' GROUP BY 1 ORDER BY count(*) DESC LIMIT 1")
            .at(0, 0)
            .toText(),
        Qt::ISODate);
    ASSERT_TRUE(month.isValid());
    const db::Recordset waiting = h.db().query(
        "SELECT m.IDNum FROM Medicare.tbMedPatient m JOIN Patient_Data.tbPatient p ON p.IDNum = m.IDNum "
        "WHERE p.DcrDate >= ? AND p.DcrDate < ? AND ifnull(m.TagTransmittal, 0) = 0 AND m.TransDate IS NULL "
        "AND ifnull(m.TransmittalNum, '') = '' ORDER BY m.IDNum",
        {month.toString(Qt::ISODate), month.addMonths(1).toString(Qt::ISODate)});
    ASSERT_GE(waiting.recordCount(), 50);
    transmittal::GenerationRequest r;
    r.date = month.addMonths(1);
    r.employeeCode = shared::employeeCode();
    for (int i = 0; i < waiting.recordCount(); ++i) r.idNums << waiting.at(i, 0).toText();
    r.newBatch = true;
    r.shown.remember(h.db(), r.idNums);
    const transmittal::GenerationResult result = transmittal::generate(h.db(), r);
    ASSERT_FALSE(result.numberDrawn.isEmpty());
    EXPECT_EQ(
        h.count("SELECT count(*) FROM Medicare.tbMedPatient WHERE TransmittalNum = ? AND TagTransmittal = 1",
                {result.numberDrawn}),
        waiting.recordCount());
    EXPECT_EQ(
        h.count("SELECT count(*) FROM Medicare.tbMedTransmittalLetter WHERE UserID = ?", {r.employeeCode}),
        waiting.recordCount());
}

// The hospital as the previous release left it (its schema before the doctors' payment days were
// dated): the same rows in a folder at that schema, opened by this program. The upgrade brings
// every file up to date in one transaction and keeps every row.
TEST(HospitalAtScale, ThePreviousReleasesFolderIsUpgradedWhole) {
    ScaleHospital h;
    ASSERT_TRUE(h.signedIn());
    testing_support::TestDatabase older(testing_support::schemaBefore(882));
    db::Connection& o = older.db();
    const auto quoted = [](QString name) {
        return QLatin1Char('"') + name.replace('"', "\"\"") + QLatin1Char('"');
    };
    for (const QString& database : db::SchemaSet::databases()) {
        o.execute("ATTACH DATABASE ? AS made",
                  {QDir(h.folder()).filePath(db::Connection::fileName(database))});
        {
            db::Transaction copy(o);
            const db::Recordset tables = o.query(
                QStringLiteral(
                    "SELECT name FROM %1.sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite%'")
                    .arg(database));
            for (int t = 0; t < tables.recordCount(); ++t) {
                const QString table = tables.at(t, 0).toText();
                const db::Recordset columns = o.query(
                    "SELECT name FROM pragma_table_info(?1, ?2) WHERE name IN (SELECT name FROM "
                    "pragma_table_info(?1, 'made'))",
                    {table, database});
                QStringList names;
                for (int c = 0; c < columns.recordCount(); ++c) names << quoted(columns.at(c, 0).toText());
                if (names.isEmpty()) continue;
                const QString into = database + QLatin1Char('.') + quoted(table);
                o.execute(QStringLiteral("DELETE FROM %1").arg(into));
                o.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM made.%3")
                              .arg(into, names.join(QLatin1Char(',')), quoted(table)));
            }
            copy.commit();
        }
        o.execute("DETACH DATABASE made");
    }
    older.take().reset();
    QElapsedTimer opening;
    opening.start();
    const std::unique_ptr<db::Connection> upgraded = db::Connection::open(older.folder());
    std::cout << "[ upgraded  ] in " << opening.elapsed() << " ms" << std::endl;
    EXPECT_TRUE(upgraded->olderThan().isEmpty());
    for (const char* rows :
         {"SELECT count(*) FROM Medicare.tbMedPatient", "SELECT count(*) FROM Medicare.tbMedPayment",
          "SELECT count(*) FROM Billing.tbBillDailyBill", "SELECT count(*) FROM Patient_Data.tbPatient"})
        EXPECT_EQ(upgraded->query(QString::fromLatin1(rows)).at(0, 0).toInt64(),
                  h.count(QString::fromLatin1(rows)))
            << rows;
}
