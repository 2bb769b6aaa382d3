// The longest reads of the hospital: the aging by date range, the Form 1 list of the cancellation
// window, the old claims to close out as denied and the discharged patients' list. A period of
// stays is read through the indexes of their dates, never by reading every stay; the statements a
// read runs, replayed bare as the benchmarks replay them, give the rows the program shows; and the
// index and the paged read that make the Form 1 list quick change none of its rows.

#include <QDate>
#include <QRegularExpression>
#include <functional>

#include "MainWindowFixture.h"
#include "directfiling/RecordsetTableModel.h"
#include "directfiling/cancellation_store.h"
#include "directfiling/procedures.h"
#include "payments/followup_store.h"
#include <sqlite3.h>

namespace {

struct SlowStatements : MainWindowTest {
    int admissions() const override { return 400; }
};

using Rows = std::vector<QStringList>;

Rows rowsOf(const db::Recordset& rs) {
    Rows rows;
    for (int r = 0; r < rs.recordCount(); ++r) {
        QStringList row;
        for (int c = 0; c < rs.columns().size(); ++c) row << rs.at(r, c).toText();
        rows.push_back(row);
    }
    return rows;
}

QStringList firstColumn(const Rows& rows) {
    QStringList column;
    for (const QStringList& row : rows) column << row.value(0);
    return column;
}

// A statement stepped bare with the sqlite3 calls alone, every column read as text.
Rows bareRows(db::Connection& c, const QString& sql, const char* prefix = "") {
    sqlite3_stmt* stmt = nullptr;
    const QByteArray text = QByteArray(prefix) + sql.toUtf8();
    EXPECT_EQ(sqlite3_prepare_v2(c.handle(), text.constData(), -1, &stmt, nullptr), SQLITE_OK)
        << sqlite3_errmsg(c.handle());
    Rows rows;
    while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
        QStringList row;
        for (int i = 0; i < sqlite3_column_count(stmt); ++i)
            row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)));
        rows.push_back(row);
    }
    sqlite3_finalize(stmt);
    return rows;
}

}  // namespace

TEST_F(SlowStatements, ReadStaysThroughTheirDatesAndReplayedBareGiveTheSameRows) {
    directfiling::registerAllDirectFilingProcedures(db().procedures());
    const QDate today = testing_support::fixedNow().date();
    const QString start = today.addYears(-3).toString(Qt::ISODate);
    const QString end = today.toString(Qt::ISODate);
    const struct {
        const char* name;
        std::function<db::Recordset()> read;
    } reads[] = {
        {"aging by date range",
         [&] {
             return db().call("Medicare..MedicRep_AgingClaims", {start, end, QString(), "D"});
         }},
        {"Form 1 list", [] { return directfiling::cancelstore::form1List(); }},
        {"aging by transmittal",
         [&] {
             return db().call("Medicare..MedicRep_AgingClaims", {start, end, QString(), "T"});
         }},
        {"old claims to close out", [] { return payments::followup::store::deniedCandidates("1"); }},
        {"old claims' totals", [] { return payments::followup::store::deniedCandidateTotals("1"); }},
        {"discharged patients", [] { return shared::ClaimRecord().ListDischarged(QString(), 1); }},
    };
    std::vector<Rows> before;
    for (const auto& r : reads) {
        SCOPED_TRACE(r.name);
        const Rows shown = rowsOf(r.read());
        EXPECT_FALSE(shown.empty());
        before.push_back(shown);
        const QStringList statements = testing_support::statementsRunBy(db(), [&] { r.read(); });
        ASSERT_FALSE(statements.isEmpty());
        // The last statement selects the rows (a procedure may add figures of its own to them):
        // replayed bare, it selects the very same, in the same order.
        const Rows bare = bareRows(db(), statements.last());
        EXPECT_EQ(firstColumn(bare), firstColumn(shown));
        for (const QString& sql : statements) {
            QStringList plan;
            for (const QStringList& step : bareRows(db(), sql, "EXPLAIN QUERY PLAN ")) plan << step.last();
            for (const QString& step : plan)
                EXPECT_FALSE(step.contains(QRegularExpression(QStringLiteral(
                    "^SCAN (Patient_Data\\.|Medicare\\.)?(tbPatient|tbOutPatient|tbMedPatient)\\b"))))
                    << step.toStdString() << "\n"
                    << plan.join('\n').toStdString();
        }
    }

    // The Form 1 list comes in the order of its index: its first rows are read without sorting all.
    const db::Statement form1 = directfiling::cancelstore::form1ListQuery();
    for (const QStringList& step :
         bareRows(db(), QString(form1.sql).replace("?1", "''"), "EXPLAIN QUERY PLAN "))
        EXPECT_FALSE(step.last().contains("TEMP B-TREE")) << step.last().toStdString();

    // Without the index that gives the Form 1 list its order, every read gives the same rows; and
    // the list read through the cancellation window a piece at a time gives them too.
    directfiling::RecordsetTableModel paged(QStringLiteral("a|b|c|d|e|f|g"));
    paged.setQuery(db(), directfiling::cancelstore::form1ListQuery());
    paged.fetchAll();
    Rows pieces;
    for (int r = 0; r < paged.rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < 7; ++c) row << paged.text(r, c);
        pieces.push_back(row);
    }
    EXPECT_TRUE(pieces == before[1]);
    db::Transaction t(db());
    db().execute("DROP INDEX Medicare.ixMedForm1Date");
    for (std::size_t i = 0; i < std::size(reads); ++i)
        EXPECT_TRUE(rowsOf(reads[i].read()) == before[i]) << reads[i].name;
}
