// The claim-aging reports: the rule that puts a balance in its column, the procedure that lists
// the unpaid claims, which template and values each window's code gives, and the printed pages.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <stdexcept>

#include "ReportFixture.h"
#include "platform/db/Connection.h"
#include "platform/report/Report.h"
#include "reportviewer/AgingBuckets.h"
#include "reportviewer/AgingReports.h"
#include "reportviewer/aging_store.h"
#include "reportviewer/frmView.h"
#include "reportviewer/frmView2.h"
#include "reportviewer/frmView3.h"
#include "shared/Format.h"
#include "support/Golden.h"
#include "support/PageFit.h"

using reportviewer::AgingColumn;
using shared::Money;

// The cases stand on both sides of each column's limit, so a limit moved by one day fails here. A
// negative age, a date after the report day, counts as the youngest column, and the last column
// has no upper end.
TEST(AgingColumns, EachAgeFallsInItsColumn) {
    const std::pair<int, AgingColumn> cases[] = {
        {-3, AgingColumn::Days0To30},     {0, AgingColumn::Days0To30},      {30, AgingColumn::Days0To30},
        {31, AgingColumn::Days31To60},    {60, AgingColumn::Days31To60},    {61, AgingColumn::Days61To90},
        {90, AgingColumn::Days61To90},    {91, AgingColumn::Days91To180},   {180, AgingColumn::Days91To180},
        {181, AgingColumn::Days181To365}, {365, AgingColumn::Days181To365}, {366, AgingColumn::Over365},
        {4000, AgingColumn::Over365}};
    for (const auto& [days, column] : cases) EXPECT_EQ(reportviewer::agingColumn(days), column) << days;
}

// Amounts are billed first, paid second. 1,000,010 centavos less 1 leaves 1,000,009, and 75 days
// puts it in columns[2], the 61 to 90 days column. An amount lost or split between columns would
// show in the sum below.
TEST(AgingColumns, OnlyAnUnpaidBalanceIsAged) {
    const auto part = reportviewer::ageBalance(Money::fromCentavos(1'000'010), Money::fromCentavos(1), 75);
    EXPECT_EQ(part.balance, Money::fromCentavos(1'000'009));
    EXPECT_EQ(part.columns[2], Money::fromCentavos(1'000'009));
    Money spread;
    for (const Money& m : part.columns) spread += m;
    EXPECT_EQ(spread, part.balance);  // all of it in one column
    // Paid exactly and paid 100.00 too much must come out alike: no column holds anything, not
    // even a negative amount, although the claim is 400 days old.
    for (const Money paid : {Money::fromCentavos(50'000), Money::fromCentavos(60'000)}) {
        const auto settled = reportviewer::ageBalance(Money::fromCentavos(50'000), paid, 400);
        for (const Money& m : settled.columns) EXPECT_TRUE(m.isZero());
    }
    // 31 days to January 31, 28 to February 28 and 5 to March 5 make 64.
    EXPECT_EQ(reportviewer::agingDays(QDate(2013, 12, 31), QDate(2014, 3, 5)), 64);
    // A missing date gives age 0 instead of a huge or negative number, and by the rule above such
    // a claim's balance lands in the 0 to 30 days column.
    EXPECT_EQ(reportviewer::agingDays(QDate(), QDate(2014, 3, 5)), 0);
}

TEST(AgingColumns, AYearGoesAsASixteenBitNumberAndOneThatDoesNotFitIsRefused) {
    // The type is checked apart from the value because toInt() would convert a wider integer just
    // as readily and hide a change of the parameter's type.
    EXPECT_EQ(reportviewer::agingYearValue(2013).typeId(), QMetaType::Short);
    EXPECT_EQ(reportviewer::agingYearValue(2013).toInt(), 2013);
    EXPECT_THROW(reportviewer::agingYearValue(67549), std::out_of_range);  // would wrap to 2013
}

namespace {

// The report day is 03/05/2014. Claims of three member types discharged in 2013 and 2014, billed
// the insurer's share and paid in part, in full or more; most of them transmitted.
const char* kAgingClaims = R"(
INSERT OR IGNORE INTO Medicare.tbmedtype (code, Name) VALUES
    (1, 'EMPLOYED - PRIVATE'), (2, 'EMPLOYED - GOVERNMENT'), (3, 'INDIVIDUALLY PAYING');
INSERT INTO Medicare.tbMedPatient (IDNum, LastName, FirstName, MiddleName, MemberType, AdmDate, DcrDate, TransDate) VALUES
    ('3001', 'SANTOS', 'JUAN', 'CRUZ', '1', '2014-02-15 08:00:00', '2014-02-20 10:00:00', '2014-03-01 09:00:00'),
    ('3002', 'REYES', 'ANA', 'LIM', '1', '2014-01-05 08:00:00', '2014-01-10 10:00:00', '2014-02-01 09:00:00'),
    ('3003', 'GARCIA', 'ROSA', 'TAN', '2', '2013-12-15 08:00:00', '2013-12-20 10:00:00', '2014-01-02 09:00:00'),
    ('3004', 'MENDOZA', 'LUIS', 'SY', '2', '2013-10-28 08:00:00', '2013-11-01 10:00:00', '2013-12-01 09:00:00'),
    ('3005', 'O''BRIEN', 'PATRICK', 'ONG', '3', '2013-06-10 08:00:00', '2013-06-15 10:00:00', '2013-07-01 09:00:00'),
    ('3006', 'TORRES', 'NOEL', 'DIZON', '3', '2013-01-01 08:00:00', '2013-01-05 10:00:00', '2013-02-01 09:00:00'),
    ('3007', 'FLORES', 'LIZA', 'ABAD', NULL, '2013-12-01 08:00:00', '2013-12-05 10:00:00', NULL),
    ('3008', 'CRUZ', 'MARK', 'DAVID', '1', '2013-08-01 08:00:00', '2013-08-04 10:00:00', '2013-08-20 09:00:00'),
    ('4001D', 'AQUINO', 'BEN', 'ROXAS', '2', '2014-01-30 08:00:00', '2014-02-03 10:00:00', '2014-02-20 09:00:00');
-- A claim that leaves its discharge and name to the admission and the patient's record.
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName) VALUES ('H0009', 'O''NEIL', 'GRACE', 'SY');
INSERT INTO Patient_Data.tbPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES ('3009', 'H0009', '2014-01-15 08:00:00', '2014-01-20 10:00:00');
INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberType) VALUES ('3009', 'H0009', '1');
INSERT INTO Billing.tbBillDailyBill (IDNum, TransDate, RefNum, RevenueID, Amount) VALUES ('3009', '2014-01-20 10:00:00', 'SS-3009', 'SS', 300);
INSERT INTO Billing.tbBillDailyBill (IDNum, TransDate, RefNum, RevenueID, Amount) VALUES
    ('3001', '2014-02-20 10:00:00', 'SS-3001', 'SS', 10000), ('3002', '2014-01-10 10:00:00', 'SS-3002', 'SS', 5000.1),
    ('3003', '2013-12-20 10:00:00', 'SS-3003', 'SS', 3000), ('3004', '2013-11-01 10:00:00', 'SS-3004', 'SS', 1234.56),
    ('3005', '2013-06-15 10:00:00', 'SS-3005', 'SS', 800), ('3006', '2013-01-05 10:00:00', 'SS-3006', 'SS', 2000),
    ('3007', '2013-12-05 10:00:00', 'SS-3007', 'SS', 100), ('3008', '2013-08-04 10:00:00', 'SS-3008', 'SS', 500);
INSERT INTO Medicare.tbMedClaim (IDNum, ActualRoomBoard, ActualDrug, HospitalClaimRoomBoard, HospitalClaimDrug,
    PatientClaimRoomBoard, PatientClaimDrug) VALUES ('4001D', 1200, 650.25, 1000, 500.25, 200, 150);
INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, Tax, DatePaid) VALUES
    ('3001', 'OR100', 1, 2500, 50, '2014-03-02 00:00:00'), ('3003', 'OR101', 1, 2940, 60, '2014-02-10 00:00:00'),
    ('3004', 'OR102', 1, 0.01, 0, '2014-01-15 00:00:00'), ('3008', 'OR103', 1, 600, 0, '2013-10-01 00:00:00');
)";

}  // namespace

// Adds the claims above to what ReportFixture sets up. GoogleTest builds a new fixture object for
// each test, so the script runs again every time and the extra rows one test inserts are its own
// business. The ages expected below are all counted to March 5, 2014.
class AgingTest : public ReportFixture {
  protected:
    AgingTest() { db().executeScript(QString::fromUtf8(kAgingClaims), QStringLiteral("aging fixture")); }

    // Dates are yyyy-MM-dd text. An empty type asks for every member type. The basis decides which
    // date both the period and the age go by: "D" the discharge, "T" the transmittal.
    db::Recordset aging(const QString& start, const QString& end, const QString& type, const QString& basis) {
        return db().call("Medicare..MedicRep_AgingClaims", {start, end, type, basis});
    }
    // The filled values as text, a date as its day.
    static std::string valuesText(const QMap<QString, QVariant>& values) {
        // QMap iterates in key order, so two maps with the same entries give the same text
        // whatever order they were filled in.
        QStringList out;
        for (auto it = values.begin(); it != values.end(); ++it) {
            const QVariant& v = it.value();
            const bool isDate = v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
            // The type name is part of the text: a year sent as 2013.0 reads "2013:double" and
            // does not match an integer 2013. Dates leave it out, so a QDate and a QDateTime of
            // the same day compare equal.
            out << it.key() + "=" +
                       (isDate ? v.toDate().toString("yyyy-MM-dd") : v.toString() + ":" + v.typeName());
        }
        return out.join(", ").toStdString();
    }
    // Keeps the order of the rows, so comparing this list checks the sorting as well as which
    // claims were chosen.
    static QStringList ids(const db::Recordset& rs) {
        QStringList out;
        for (int r = 0; r < rs.recordCount(); ++r) out << rs.at(r, "IDNum").toText();
        return out;
    }
    // The report must already have been requested on the window. The ASSERT leaves only this
    // helper when nothing is shown; the calling test goes on with its next line.
    void expectGolden(reportviewer::ReportWindow& w, const QString& name) {
        ASSERT_NE(shown(w), nullptr) << name.toStdString();
        testing_support::expectGolden(shown(w)->dumpText(), REPORTVIEWER_GOLDEN_DIR, name);
        const QStringList faults = testing_support::pageFaults(*shown(w));
        EXPECT_TRUE(faults.isEmpty()) << qPrintable(name + '\n' + faults.join('\n'));
        // Beside the dump, the printed pages, for a developer to look at.
        const QString folder = qEnvironmentVariable("MEDICARE_SCREENSHOTS");
        // Without the environment variable nothing is written. The name is copied first because
        // QString::replace changes the string it is called on.
        if (!folder.isEmpty())
            shown(w)->writePdf(QDir(folder).filePath(QString(name).replace(".txt", ".pdf")));
    }
};

TEST_F(AgingTest, TheUnpaidClaimsOfAPeriodAreAgedFromTheirDischargeOrTransmittal) {
    const db::Recordset byDischarge = aging("2013-01-01", "2013-12-31", "", "D");
    // Paid in full (3003) and over-paid (3008) claims are not outstanding; a claim without a member
    // type is a member's (3007). In member-type order, then by date.
    EXPECT_EQ(ids(byDischarge), QStringList({"3007", "3004", "3006", "3005"}));
    // Finds a claim's row by its number, so the figures below do not depend on the position the
    // sort gives it.
    const auto row = [&](const char* id) { return ids(byDischarge).indexOf(QString::fromLatin1(id)); };
    // 26 days left in December, 31 in January, 28 in February and 5 in March make 90, the last day
    // of the 61 to 90 days column.
    EXPECT_EQ(byDischarge.at(row("3007"), "Days").toInt(), 90);
    EXPECT_DOUBLE_EQ(byDischarge.at(row("3007"), "Days61To90").toDouble(), 100.0);
    // 1234.56 billed less the one centavo paid. November 1 to March 5 is 124 days.
    EXPECT_DOUBLE_EQ(byDischarge.at(row("3004"), "Days91To180").toDouble(), 1234.55);
    // June 15, 2013 is 263 days before the report day, and 3006's January 5, 2013 is 424 days
    // before it, so the two claims of this member type fall in different columns.
    EXPECT_DOUBLE_EQ(byDischarge.at(row("3005"), "Days181To365").toDouble(), 800.0);
    EXPECT_DOUBLE_EQ(byDischarge.at(row("3006"), "Over365").toDouble(), 2000.0);
    EXPECT_EQ(byDischarge.at(row("3005"), "MemberTypeName").toText(), "INDIVIDUALLY PAYING");
    // The balances of the other columns are 0; the totals are the templates' own.
    EXPECT_DOUBLE_EQ(byDischarge.at(row("3006"), "Days0To30").toDouble(), 0.0);
    // The name must not be among the result's columns at all: the rows carry each claim's own
    // figures and leave adding up to the report.
    EXPECT_EQ(byDischarge.columns().indexOf("TotalBalance"), -1);

    // Payments count with their withholding tax; a direct filer's claim is its actual charges.
    // 1001 keeps no discharge of its own: its admission's counts, and nothing is paid of its share.
    const db::Recordset thisYear = aging("2014-01-01", "2014-12-31", "", "D");
    // Member type comes before date here too: 4001D is of type 2 and closes the list, after the
    // type 1 claims in order of discharge.
    EXPECT_EQ(ids(thisYear), QStringList({"3002", "3009", "1001", "3001", "4001D"}));
    EXPECT_DOUBLE_EQ(thisYear.at(2, "Days0To30").toDouble(), 5500.0);
    // The claim row of 3009 has neither name nor dates. The name comes from the patient record
    // through HospNum, and the age below from the admission's discharge on January 20: 11 + 28 + 5
    // = 44 days.
    EXPECT_EQ(thisYear.at(1, "PatientName").toText(), "O'NEIL, GRACE SY");
    EXPECT_EQ(thisYear.at(1, "Days").toInt(), 44);
    // 10,000 billed less 2,500 paid and 50 withheld. Leaving out the tax would give 7,500.
    EXPECT_DOUBLE_EQ(thisYear.at(3, "Balance").toDouble(), 7450.0);
    // 1500.25 equals the two hospital claim amounts of 4001D, 1000 + 500.25; its actual charges in
    // the fixture add up to 1850.25.
    EXPECT_DOUBLE_EQ(thisYear.at(4, "Days0To30").toDouble(), 1500.25);  // 30 days since 02/03
    // January 10 to March 5 is 54 days. Nothing was paid on this claim, so the whole 5000.10 is
    // aged.
    EXPECT_DOUBLE_EQ(thisYear.at(0, "Days31To60").toDouble(), 5000.1);

    // By transmittal: the period and the age both count from it; untransmitted claims have none.
    const db::Recordset byTransmittal = aging("2013-12-01", "2014-02-28", "", "T");
    // 3003 was also transmitted in this period but is paid in full, 2,940 + 60 of 3,000. 3001 went
    // out on March 1, a day after the period ends.
    EXPECT_EQ(ids(byTransmittal), QStringList({"3002", "3004", "4001D"}));
    // Counted from the transmittal on December 1: 30 + 31 + 28 + 5 = 94. From its discharge the
    // same claim would be 124 days old.
    EXPECT_EQ(byTransmittal.at(1, "Days").toInt(), 94);
    // One member type; "0" reads as every member type, as the all-type requesters send it.
    EXPECT_EQ(ids(aging("2013-01-01", "2014-12-31", "2", "D")), QStringList({"3004", "4001D"}));
    // The four claims of 2013 and the five of 2014 listed above, so "0" neither filters them out
    // nor adds the paid ones.
    EXPECT_EQ(aging("2013-01-01", "2014-12-31", "0", "D").recordCount(), 9);
}

// The procedure answers with its statement, which a report steps a few rows at a time: in the
// order of its rows, without sorting the claims' figures.
TEST_F(AgingTest, TheReportsStepTheClaimsInTheirOrderWithoutSortingTheirFigures) {
    // Each basis is checked separately because it orders the claims by a different date, and so
    // may need a different plan.
    for (const char* basis : {"D", "T"}) {
        SCOPED_TRACE(basis);
        const db::Params args{"2013-01-01", "2014-12-31", QString(), basis};
        const auto cursor = db().openProcedureCursor("Medicare..MedicRep_AgingClaims", args);
        ASSERT_NE(cursor, nullptr);
        std::vector<std::vector<db::Value>> rows;
        // Each fetch adds up to two rows to the vector and the loop ends when none are left. Rows
        // lost or repeated between two batches would show against the result read in one call.
        while (cursor->fetch(2, rows) > 0) {
        }
        const db::Recordset whole = db().call("Medicare..MedicRep_AgingClaims", args);
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(whole.recordCount()));
        for (std::size_t r = 0; r < rows.size(); ++r)
            EXPECT_EQ(rows[r][0].toText(), whole.at(int(r), 0).toText());

        // Builds the statement directly, with the report day given, so that its plan can be looked
        // at. The arguments are those of the procedure call above, with the basis turned into a
        // flag.
        const db::Statement statement = reportviewer::aging_store::unpaidClaims(
            "2013-01-01", "2014-12-31", QString(), QString(basis) == "T", QDate(2014, 3, 5));
        // SQLite describes one step of its plan per row, in the detail column, without running the
        // statement.
        const db::Recordset plan = db().query("EXPLAIN QUERY PLAN " + statement.sql, statement.params);
        QStringList steps;
        for (int r = 0; r < plan.recordCount(); ++r) steps << plan.at(r, "detail").toText();
        // The sorts are the keys' (materialised in K, before any figure); none comes after.
        const int figures = steps.indexOf(QRegularExpression("^SCAN K$"));
        // The check hangs on the name K in the statement. If K is renamed or no longer scanned,
        // the search gives -1 and the test stops here instead of passing over an empty range.
        ASSERT_GE(figures, 0) << steps.join('\n').toStdString();
        // SQLite names a sort it cannot take from an index "USE TEMP B-TREE". After the scan of K
        // such a step would make it work out every claim's figures before handing over the first
        // row.
        for (int i = figures; i < steps.size(); ++i)
            EXPECT_FALSE(steps[i].contains("TEMP B-TREE")) << steps.join('\n').toStdString();
    }
}

// Whatever a report prints as a member type's or the report's total is the sum of the rows it
// lists, to the centavo, with the claims dated by their admission or visit among them.
TEST_F(AgingTest, ThePrintedTotalsAreTheSumsOfTheRows) {
    // The claim has no discharge of its own and takes September 10, 2013 from the visit. 1234.57
    // less 0.10 and 0.20 leaves 1234.27, aged 176 days. Amounts like 0.1 and 0.2 have no exact
    // double, which makes them a good test of totals to the centavo.
    db().executeScript(R"(
INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName) VALUES ('H0071', 'VILLA', 'ROSE');
INSERT INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, DcrDate) VALUES ('7001B', 'H0071', '2013-09-10 08:00:00', '2013-09-10 15:00:00');
INSERT INTO Medicare.tbMedPatient (IDNum, HospNum, MemberType, TransDate) VALUES ('7001B', 'H0071', '2', '2013-10-01 09:00:00');
INSERT INTO Billing.tbBillOPDailyOut (IDNum, TransDate, RefNum, RevenueID, Amount) VALUES ('7001B', '2013-09-10 15:00:00', 'SS-7001B', 'SS', 1234.57);
INSERT INTO Medicare.tbMedPayment (IDNum, ORNumber, PaymentOrder, Amount, Tax, DatePaid) VALUES ('7001B', 'OR104', 1, 0.1, 0.2, '2013-11-01 00:00:00');
)",
                       "a claim of an out-patient visit");
    // The order is that of the figures on a printed total line, with the balance last; the
    // expected lines are joined in this order.
    const QStringList columns{"Days0To30",    "Days31To60", "Days61To90", "Days91To180",
                              "Days181To365", "Over365",    "Balance"};
    // The total lines a report of these rows prints: "<label> | <column totals>" by member type
    // and for the report.
    const auto totalLines = [&](const db::Recordset& rows, const QString& typeLabel, bool countApart) {
        QMap<qint64, std::pair<QString, std::vector<Money>>> byType;
        std::vector<Money> all(columns.size());
        QMap<qint64, int> claims;
        for (int r = 0; r < rows.recordCount(); ++r) {
            // The first row of a member type creates its entry, and resize fills the sums with
            // zeros; for later rows it changes nothing.
            auto& [name, sums] = byType[rows.at(r, "MemberType").toInt64()];
            name = rows.at(r, "MemberTypeName").toText();
            sums.resize(columns.size());
            for (int c = 0; c < columns.size(); ++c) {
                // Each figure becomes Money before it is added, so the small errors of doubles
                // cannot build up over many rows and the sum is that of the amounts as printed.
                const Money m = Money::fromPesos(rows.at(r, columns[c]).toDouble());
                sums[c] += m;
                all[c] += m;
            }
            ++claims[rows.at(r, "MemberType").toInt64()];
        }
        const auto figures = [](const std::vector<Money>& sums) {
            QStringList out;
            for (const Money& m : sums) out << shared::formatNumber(m.pesos(), "#,##0.00");
            return out.join(" | ");
        };
        const auto claimsText = [](int n) {
            return QString("%1 %2").arg(n).arg(n == 1 ? "claim" : "claims");
        };
        QStringList lines;
        for (auto it = byType.begin(); it != byType.end(); ++it) {
            const int n = claims[it.key()];
            // For 2013 by discharge, member type 3 has the claims 3005 and 3006 and gives "Total
            // INDIVIDUALLY PAYING (2 claims)", then four times 0.00, 800.00, 2,000.00 and
            // 2,800.00. With countApart the bare name and the bare number stand in columns of
            // their own.
            lines << (countApart ? it->first + " | " + QString::number(n)
                                 : typeLabel.arg(it->first, claimsText(n))) +
                         " | " + figures(it->second);
        }
        lines << "Grand total (" + claimsText(rows.recordCount()) + ") | " + figures(all);
        return lines;
    };

    // Code and type choose the printed report; start, end and basis fetch from the procedure the
    // rows that report should list. The two must describe the same period, or the totals cannot
    // agree.
    struct Case {
        int code, type;
        const char *start, *end, *basis;
        QString typeLabel;  // empty: no member-type totals
        bool countApart;
    };
    // In the type 4 case the label "%1" is not used to build the line, since countApart is set. It
    // only has to be non-empty, so that member-type totals are expected.
    const Case cases[] = {
        {10, 3, "2013-01-01", "2013-12-31", "D", "Total %1 (%2)", false},
        {10, 4, "2013-01-01", "2013-12-31", "D", "%1", true},
        {10, 6, "2013-01-01", "2013-12-31", "T", "Total %1 (%2)", false},
        {10, 1, "2013-01-01", "2013-12-31", "D", "", false},
        {23, 0, "2013-01-01", "2014-03-05", "D", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("code %1 type %2").arg(c.code).arg(c.type).toStdString());
        const db::Recordset rows = aging(c.start, c.end, "", c.basis);
        reportviewer::frmView v1;
        reportviewer::frmView3 v3;
        // The casts give both branches of the conditional one type, the base class the windows
        // share.
        reportviewer::ReportWindow& w = c.code == 23 ? static_cast<reportviewer::ReportWindow&>(v3)
                                                     : static_cast<reportviewer::ReportWindow&>(v1);
        w.setWhatReport(c.code);
        w.setReportType(c.type);
        // Year and dates are set for every case. The code 10 layouts are filled with the year
        // alone and code 23 with the two dates, so what a report does not use has no effect on it.
        w.setYearNumber(2013);
        w.setStartDate("01/01/2013");
        w.setEndDate("03/05/2014");
        request(w);
        ASSERT_NE(shown(w), nullptr);
        const QStringList dump = shown(w)->dumpText();
        QStringList expected = totalLines(rows, c.typeLabel, c.countApart);
        // The grand total is the last line built. Reports without member-type totals are held to
        // that line only.
        if (c.typeLabel.isEmpty()) expected = expected.mid(expected.size() - 1);
        for (const QString& line : expected)
            EXPECT_TRUE(dump.contains(line)) << line.toStdString() << "\n" << dump.join('\n').toStdString();
        // The local name hides the fixture's method, which is why the call is qualified with the
        // class.
        const QStringList ids = AgingTest::ids(rows);
        // Makes sure the claim dated by its visit is really among the rows by discharge. Without
        // it the totals could agree and prove nothing about such claims.
        EXPECT_TRUE(c.basis == QString("T") || ids.contains("7001B")) << ids.join(',').toStdString();
    }
}

// The statement ages a claim as the rule does: its days from the stored date (none for a date
// that is not one), and its balance in the column of those days.
TEST_F(AgingTest, TheStatementAgesAsTheRuleDoes) {
    const QDate asOf(2014, 3, 5);
    // Stored dates are text, so the list mixes usable forms (day only, a T before the time, a
    // leading space, a leap day, a day after the report day) with impossible days and months,
    // plain words, empty text and null.
    const QVariant dates[] = {QString("2013-12-31 10:00:00"),
                              QString("2014-03-05"),
                              QString("2014-03-10 08:00:00"),
                              QString("2014-03-05T23:59:59"),
                              QString(" 2012-02-29 00:00:00"),
                              QString("2013-02-30 00:00:00"),
                              QString("2013-13-01"),
                              QString("garbage"),
                              QString(""),
                              QVariant()};
    for (const QVariant& date : dates) {
        SCOPED_TRACE(date.toString().toStdString());
        // Null is passed as a database null, while empty text stays text; the statement has to
        // cope with both.
        const db::Value stored = date.isNull() ? db::Value() : db::Value(date.toString());
        // The expected number comes from the C++ rule, not from a constant: the test holds the two
        // versions together, and a change to one without the other fails here.
        const int days = reportviewer::agingDays(db::dateTimeOrInvalid(stored).date(), asOf);
        EXPECT_EQ(db().query("SELECT " + reportviewer::agingDaysSql("?1", "?2"),
                             {stored, asOf.toString(Qt::ISODate)})
                      .at(0, 0)
                      .toInt64(),
                  days);
    }
    // The column limits again, each with a balance owed, one of zero and one below zero. The last
    // two belong in no column, in SQL as in C++.
    for (const int days : {-3, 0, 30, 31, 60, 61, 90, 91, 180, 181, 365, 366, 4000}) {
        for (const double balance : {1234.56, 0.0, -5.0}) {
            const auto row = reportviewer::ageBalance(Money::fromPesos(balance), Money(), days);
            for (int c = 0; c < reportviewer::kAgingColumnCount; ++c) {
                // Each column has an SQL expression of its own. Numbered placeholders let it use
                // the days or the balance several times while each is bound once.
                const QString sql = reportviewer::agingColumnSql(AgingColumn(c), "?1", "?2");
                // Both sides are compared as Money, so a difference in the last bits of a double
                // does not count.
                EXPECT_EQ(Money::fromPesos(db().query("SELECT " + sql, {days, balance}).at(0, 0).toDouble()),
                          row.columns[std::size_t(c)])
                    << days << " days, " << balance << ", column " << c;
            }
        }
    }
}

TEST_F(AgingTest, APeriodWithoutItsDatesIsRefusedWithAMessage) {
    // A blank start date must raise an error. An empty list instead would look like a period with
    // nothing unpaid.
    EXPECT_THROW(aging("", "2014-12-31", "", "D"), db::DbError);
}

// Which template each window's code opens, under which caption, and what it fills.
TEST_F(AgingTest, EachCodeOpensItsTemplateWithItsValues) {
    struct Case {
        int window;  // 1, 2 or 3
        int code;
        int reportType;
        const char* site;
        const char* caption;
        const char* file;
        // The complete set of parameters the template should hold; one too many or one too few
        // fails as a wrong value does.
        QMap<QString, QVariant> values;
    };
    // A double on purpose: the comparison includes the type, and the year parameter of these
    // templates is filled as a double.
    const QVariant y2013(2013.0);
    const QVariant from(QDate(2013, 12, 1)), to(QDate(2014, 2, 28));
    // Several types can lead to one file: types 0 and 9 of code 11 both open the by-transmittal
    // one. That file has a year and a period. The first window fills the year and leaves the dates
    // null, the other two fill the dates and send 0.0 as the year.
    const std::vector<Case> cases = {
        {1,
         9,
         0,
         "",
         "DODARUZUDE Aging Report",
         "AgingReportAllByRange.rpt",
         {{"@STARTDATE", from}, {"@ENDDATE", to}}},
        {1, 10, 1, "", "Form1", "AgingReportAllByYear.rpt", {{"@INTYEAR", y2013}}},
        {1, 10, 3, "", "Form1", "AgingReportAllByYearGrouped.rpt", {{"@INTYEAR", y2013}}},
        {1, 10, 4, "", "Form1", "AgingReportAllByYearGroupedSummary.rpt", {{"@INTYEAR", y2013}}},
        {1, 10, 5, "", "Form1", "AgingReportAllByTransYear.rpt", {{"@INTYEAR", y2013}}},
        {1, 10, 6, "", "Form1", "AgingRepAllByTransYearGrouped.rpt", {{"@INTYEAR", y2013}}},
        {1, 10, 7, "GWA", "Form1", "AgingRepAllByTransYearGroupedSummary.rpt", {{"@INTYEAR", y2013}}},
        {1, 11, 1, "", "Form1", "AgingReportByYearORIG.rpt", {{"@STRMEMBERTYPE", "2"}, {"@INTYEAR", y2013}}},
        // The by-transmittal file of every opener: the first window's year, the others' period.
        {1,
         11,
         0,
         "",
         "Form1",
         "AgingReportByTransYear.rpt",
         {{"@STRMEMBERTYPE", "2"},
          {"@INTYEAR", y2013},
          {"@STARTDATE", QVariant()},
          {"@ENDDATE", QVariant()}}},
        {1,
         11,
         9,
         "",
         "Form1",
         "AgingReportByTransYear.rpt",
         {{"@STRMEMBERTYPE", "2"},
          {"@INTYEAR", y2013},
          {"@STARTDATE", QVariant()},
          {"@ENDDATE", QVariant()}}},
        {2,
         21,
         1,
         "",
         "Form1",
         "AgingReportByYear.rpt",
         {{"@STRMEMBERTYPE", "2"}, {"@STARTDATE", from}, {"@ENDDATE", to}}},
        {2,
         21,
         0,
         "ZQ",
         "Form1",
         "AgingReportByTransYear.rpt",
         {{"@STRMEMBERTYPE", "2"}, {"@INTYEAR", 0.0}, {"@STARTDATE", from}, {"@ENDDATE", to}}},
        {3,
         17,
         1,
         "",
         "Aging Report by Year",
         "AgingReportByYear.rpt",
         {{"@STRMEMBERTYPE", "2"}, {"@STARTDATE", from}, {"@ENDDATE", to}}},
        {3,
         17,
         2,
         "",
         "Aging Report by Year",
         "AgingReportByTransYear.rpt",
         {{"@STRMEMBERTYPE", "2"}, {"@INTYEAR", 0.0}, {"@STARTDATE", from}, {"@ENDDATE", to}}},
        {3,
         23,
         0,
         "QOR",
         "Aging Report - Date Range",
         "GWA/AgingReportAllByDateRange.rpt",
         {{"@STARTDATE", from}, {"@ENDDATE", to}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("window %1 code %2 type %3 %4")
                         .arg(c.window)
                         .arg(c.code)
                         .arg(c.reportType)
                         .arg(c.site)
                         .toStdString());
        // Set before the windows are created and shown, and for every case, so that no case runs
        // with the site of the one before.
        shared::app().settings.SiteCode = c.site;
        reportviewer::frmView v1;
        reportviewer::frmView2 v2;
        reportviewer::frmView3 v3;
        reportviewer::ReportWindow& w = c.window == 1   ? static_cast<reportviewer::ReportWindow&>(v1)
                                        : c.window == 2 ? static_cast<reportviewer::ReportWindow&>(v2)
                                                        : static_cast<reportviewer::ReportWindow&>(v3);
        w.setWhatReport(c.code);
        w.setReportType(c.reportType);
        w.setYearNumber(2013);
        w.setStartDate("12/01/2013");
        w.setEndDate("02/28/2014");
        w.setMedicType("2");
        // Called on v3 itself whichever window the case opens; the first two windows get their
        // member type from setMedicType alone.
        v3.setMemberType("2");
        // The answers are queued before showModal, which does not return until the window is done
        // and so leaves no chance to answer later.
        responder_.expectModal(w.objectName(), {});
        // At this site the window first asks about an export. Answering No goes on to show the
        // report, which the checks below need.
        if (QString(c.site) == "GWA")
            responder_.expectMessage("Do you wish to export the report?", ui::Answer::No);
        ui::showModal(w);
        ASSERT_NE(shown(w), nullptr);
        EXPECT_EQ(w.windowTitle(), c.caption);
        // The part after Reports/ is compared too, so a template kept in a site's folder has to
        // come from that folder.
        EXPECT_TRUE(shown(w)->fileName().endsWith("/Reports/" + QString(c.file)))
            << shown(w)->fileName().toStdString();
        EXPECT_EQ(valuesText(parameterValues(*shown(w))), valuesText(c.values));
        EXPECT_EQ(shown(w)->HeaderName(), "SAINT LUKAS GENERAL HOSPITAL");
        EXPECT_TRUE(responder_.allAnswered());
        // The printed pages of each, for a developer to look at.
        const QString folder = qEnvironmentVariable("MEDICARE_SCREENSHOTS");
        if (!folder.isEmpty())
            shown(w)->writePdf(QDir(folder).filePath(
                QString("aging-window%1-code%2-type%3.pdf").arg(c.window).arg(c.code).arg(c.reportType)));
    }
}

TEST_F(AgingTest, TheReportsPrintAsTheyAreFiled) {
    // One window serves several requests in a row, so the later dumps also show that nothing of an
    // earlier report is left in it.
    reportviewer::frmView w;
    w.setWhatReport(10);
    w.setYearNumber(2013);
    for (const auto& [type, golden] : {std::pair{3, "aging-by-year-grouped-2013.txt"},
                                       std::pair{7, "aging-by-transmittal-summary-2013.txt"}}) {
        w.setReportType(type);
        request(w);
        expectGolden(w, golden);
    }
    // The first window's by-transmittal layout of one member type, for a year.
    w.setWhatReport(11);
    w.setReportType(2);
    w.setYearNumber(2014);
    w.setMedicType("1");
    request(w);
    expectGolden(w, "aging-by-transmittal-type1-2014.txt");

    reportviewer::frmView3 v3;
    v3.setWhatReport(23);
    v3.setStartDate("01/01/2013");
    v3.setEndDate("03/05/2014");
    // A direct request also goes to the printer. The report can still be read from the window
    // afterwards, which is what the golden comparison uses.
    v3.setDirect(true);
    request(v3);
    expectGolden(v3, "aging-date-range.txt");
    // The whole list is compared: the three reports requested without setDirect must not have
    // printed anything.
    EXPECT_EQ(printed(), QStringList{"AgingReportAllByDateRange-1.pdf"});
}

TEST_F(AgingTest, AnEmptyPeriodPrintsItsHeadingsAndSaysSo) {
    reportviewer::frmView2 w;
    w.setWhatReport(21);
    w.setReportType(1);
    w.setMedicType("3");
    // The fixture's oldest claim was discharged in January 2013, so this period has no rows.
    w.setStartDate("01/01/2012");
    w.setEndDate("12/31/2012");
    request(w);
    ASSERT_NE(shown(w), nullptr);
    const QString dump = shown(w)->dumpText().join('\n');
    EXPECT_TRUE(dump.contains("No records for this period."));
    // The column headings and the period are printed even without rows, while the grand total is
    // left out altogether instead of showing zeros.
    EXPECT_TRUE(dump.contains("Over 365 days"));
    EXPECT_TRUE(dump.contains("Period: January 01, 2012 to December 31, 2012"));
    EXPECT_FALSE(dump.contains("Grand total"));

    // The by-transmittal file opened for a period (no year) heads it with that period.
    reportviewer::frmView3 v3;
    v3.setWhatReport(17);
    v3.setReportType(2);
    v3.setStartDate("01/01/2012");
    v3.setEndDate("12/31/2012");
    request(v3);
    ASSERT_NE(shown(v3), nullptr);
    const QString byTransmittal = shown(v3)->dumpText().join('\n');
    // The heading names the day the ages are counted to as well as the period, and says that they
    // count from the transmittal.
    EXPECT_TRUE(
        byTransmittal.contains("Period: January 01, 2012 to December 31, 2012; unpaid balances by days "
                               "since transmittal as of March 05, 2014"));
    EXPECT_TRUE(byTransmittal.contains("No records for this period."));
}

TEST_F(AgingTest, BadRequestsAreToldAndLeaveTheWindowUsable) {
    reportviewer::frmView w;
    w.setWhatReport(10);
    w.setYearNumber(2013);
    // Layout 2 is the DOH report's, not an aging layout.
    for (const int type : {2, 0, 8}) {
        // Code 10 has the layouts 1 and 3 to 7, so these values stand for a gap in the numbers and
        // for both ends.
        w.setReportType(type);
        responder_.expectModal("frmView", {}).expectMessage("Report code 10 has no report to show.");
        ui::showModal(w);
        // A refused request must leave no report in the window, not even an empty one.
        EXPECT_EQ(shown(w), nullptr);
    }
    // A site without the date-range layout's folder.
    QDir(QDir(programFolder()).filePath("Reports/GWA")).removeRecursively();
    // Code 23 takes its template from the folder just removed, so opening it fails and the message
    // names the missing file.
    reportviewer::frmView3 v3;
    v3.setWhatReport(23);
    v3.setStartDate("01/01/2013");
    v3.setEndDate("12/31/2013");
    responder_.expectModal("frmView3", {}).expectMessage("AgingReportAllByDateRange.rpt");
    ui::showModal(v3);
    EXPECT_EQ(shown(v3), nullptr);
    // Both windows still show their next request.
    w.setReportType(1);
    request(w);
    EXPECT_NE(shown(w), nullptr);
    // The template of code 17 lies directly under Reports, so the same window can open it although
    // the GWA folder is gone.
    v3.setWhatReport(17);
    v3.setReportType(1);
    request(v3);
    EXPECT_NE(shown(v3), nullptr);
    EXPECT_TRUE(responder_.allAnswered());
}

TEST_F(AgingTest, AtGWATheDateRangeIsExportedToAWorkbookOfItsRows) {
    shared::app().settings.SiteCode = "GWA";
    const QString before = QDir::currentPath();
    // The workbook is named without a folder and so lands in the current directory, which is moved
    // to the test's program folder to keep it there.
    QDir::setCurrent(programFolder());
    reportviewer::frmView3 w;
    w.setWhatReport(23);
    w.setStartDate("01/01/2013");
    w.setEndDate("12/31/2013");
    // The window's caption followed by the report day as MMddyyyy.
    const QString file = "Aging Report - Date Range03052014.xlsx";
    // Answered in this order: the window, the question, then the notice that comes once the
    // workbook has been written.
    responder_.expectModal("frmView3", {})
        .expectMessage("Do you wish to export the report?", ui::Answer::Yes)
        .expectMessage("Report was successfully exported to " + file);
    ui::showModal(w);
    // Put back before the first ASSERT, which could leave the test early and let the following
    // tests run in the wrong directory.
    QDir::setCurrent(before);
    const QString path = QDir(programFolder()).filePath(file);
    QProcess unzip;
    // An .xlsx file is a zip archive, and its text cells are kept in sharedStrings.xml. The -p
    // option writes that entry to standard output. The unzip program must be installed, or
    // waitForFinished returns false.
    unzip.start("unzip", {"-p", path, "xl/sharedStrings.xml"});
    ASSERT_TRUE(unzip.waitForFinished());
    const QString strings = QString::fromUtf8(unzip.readAllStandardOutput());
    // XML allows an apostrophe in text either plain or as an entity, so both spellings are
    // accepted. The claim was discharged on June 15, 2013 and nothing was paid on it, so it
    // belongs in the exported period.
    EXPECT_TRUE(strings.contains("O&apos;BRIEN, PATRICK ONG") || strings.contains("O'BRIEN, PATRICK ONG"))
        << strings.left(400).toStdString();
    EXPECT_TRUE(strings.contains("181-365 days"));
    EXPECT_TRUE(responder_.allAnswered());
}
