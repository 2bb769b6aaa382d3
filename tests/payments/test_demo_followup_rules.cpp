// What the demo hospital holds at three sites, against the follow-up windows' rules: every out-patient service date shown in some tab of the services window (a
// doctor of its claim), none after today nor before its claim's admission; every receipt and return after the transmittal, every
// return on or after the receipt on file.

#include "platform/db/ClaimPeople.h"
#include "platform/db/Connection.h"
#include "support/DemoSignedIn.h"
#include <gtest/gtest.h>
#include <iostream>
#include "platform/db/Recordset.h"

namespace {

// Runs a table of counting queries against the demo database of one site at a time and fails for
// each query that counts at least one row. A query answers with one text, its count first and an
// example claim number after it, so that a failure says where to look. The day that service dates
// are held against is read once from the connection and built into the SQL. An environment
// variable adds a printed listing before the checks; the listing decides nothing.
class DemoFollowupRules : public testing::TestWithParam<const char*> {};

TEST_P(DemoFollowupRules, TheDemoHoldsNothingTheFollowupRulesRefuse) {
    const QString site = QString::fromLatin1(GetParam());
    testing_support::DemoSignedIn demo(site == QLatin1String("DEMO") ? QString() : site);
    // Stops the test here when the sign-in fails, since everything below works through the
    // signed-in connection.
    ASSERT_TRUE(demo.signedIn());
    db::Connection& c = demo.db();
    // Kept as yyyy-MM-dd text because SQLite's date() gives the same form, so comparing the two as
    // text puts them in calendar order: '2024-05-12' sorts after '2024-04-01'.
    const QString today = c.now().date().toString(Qt::ISODate);
    // A comparison with a missing date is null in SQL and counts no row. A claim received but
    // without a TransDate therefore slips through "received before transmitted", which is why the
    // missing transmittal has a check of its own, for receipts and for returns.
    const struct {
        const char* what;
        // Must give one row with one text column that begins with the count. min() over no rows is
        // null and would turn the whole joined text null, hence the ifnull around each example
        // claim number.
        QString sql;
    } checks[] = {
        {"service dates of no doctor of their claim",
         "SELECT count(*) || ' dates on ' || count(DISTINCT S.IDNum) || ' claims, e.g. ' || ifnull(min(S.IDNum), '') "
         "FROM Medicare.tbMedicOutDischarges S WHERE NOT EXISTS (SELECT 1 FROM Medicare.tbMedDoctors D WHERE "
         "D.IDNum = S.IDNum AND trim(D.DocCode) = trim(S.DocID))"},
        {"service dates after today",
         "SELECT count(*) || ' dates, e.g. ' || ifnull(min(IDNum), '') FROM Medicare.tbMedicOutDischarges "
         "WHERE date(DateDischarges) > '" + today + "'"},
        {"service dates before their claim's admission",
         "SELECT count(*) || ' dates, e.g. ' || ifnull(min(S.IDNum), '') FROM Medicare.tbMedicOutDischarges S "
         "JOIN Medicare.tbMedPatient H ON H.IDNum = S.IDNum WHERE date(S.DateDischarges) < date(" +
             db::claimAdmissionSql(QStringLiteral("H")) + ")"},
        {"received, not transmitted",
         "SELECT count(*) || ', e.g. ' || ifnull(min(IDNum), '') FROM Medicare.tbMedPatient WHERE PHICReceived "
         "IS NOT NULL AND TransDate IS NULL"},
        {"received before transmitted",
         "SELECT count(*) || ', e.g. ' || ifnull(min(IDNum), '') FROM Medicare.tbMedPatient WHERE "
         "date(PHICReceived) < date(TransDate)"},
        {"returned, not transmitted",
         "SELECT count(*) || ', e.g. ' || ifnull(min(IDNum), '') FROM Medicare.tbMedPatient WHERE isTagRTH = 1 "
         "AND RTHDate IS NOT NULL AND TransDate IS NULL"},
        {"returned before transmitted or received",
         "SELECT count(*) || ', e.g. ' || ifnull(min(IDNum), '') FROM Medicare.tbMedPatient WHERE isTagRTH = 1 "
         "AND (date(RTHDate) < date(TransDate) OR (date(RTHDate) < date(PHICReceived) AND (ifnull(TagRefiled, 0) "
         "= 0 OR date(RTHDate) <= date(RefiledDate))))"},
        {"denied claims the denied-claims list prints without a day",
         "SELECT count(*) || ', e.g. ' || ifnull(min(H.IDNum), '') FROM Medicare.tbMedPatient H LEFT JOIN "
         "Medicare.tbMedDenied D ON D.IDNum = H.IDNum WHERE ifnull(H.isDenied, 0) = 1 AND D.DateDenied IS NULL "
         "AND H.DeniedDate IS NULL"},
        {"purged claims whose stay was not kept",
         "SELECT count(*) || ', e.g. ' || ifnull(min(R.IDNum), '') FROM Medicare.tbMedRemovedClaim R WHERE "
         "R.Removal = 'Purged' AND NOT EXISTS (SELECT 1 FROM Medicare.tbMedPurgedStay K WHERE K.IDNum = R.IDNum) "
         "AND NOT EXISTS (SELECT 1 FROM Medicare.tbMedPatient X WHERE X.IDNum = R.IDNum)"},
    };
    if (qEnvironmentVariableIsSet("DEMO_RULES_DETAIL")) {
        // The third count takes pairs of claim and doctor. A null DocID makes the joined text
        // null, and count(DISTINCT ...) leaves nulls out.
        const db::Recordset n = c.query(
            "SELECT count(*), count(DISTINCT IDNum), count(DISTINCT IDNum || '|' || DocID) FROM "
            "Medicare.tbMedicOutDischarges");
        std::cout << site.toStdString() << " today " << today.toStdString() << ": " << n.at(0, 0).toInt()
                  << " service dates on " << n.at(0, 1).toInt() << " claims, " << n.at(0, 2).toInt()
                  << " claim doctors\n";
        // Lists the rows behind the first two checks, each with the doctor codes its claim does
        // have and the out-patient admission date, so a stray code or date can be compared on one
        // line.
        const db::Recordset o = c.query(
            "SELECT S.IDNum, ifnull(S.DocID, '<none>'), S.OrderNum, S.DateDischarges, (SELECT group_concat(DocCode) "
            "FROM Medicare.tbMedDoctors D WHERE D.IDNum = S.IDNum), (SELECT AdmDate FROM Patient_Data.tbOutPatient O "
            "WHERE O.IDNum = S.IDNum) FROM Medicare.tbMedicOutDischarges S WHERE NOT EXISTS (SELECT 1 FROM "
            "Medicare.tbMedDoctors D WHERE D.IDNum = S.IDNum AND trim(D.DocCode) = trim(S.DocID)) OR "
            "date(S.DateDischarges) > '" + today + "' ORDER BY S.IDNum, S.OrderNum");
        for (int r = 0; r < o.recordCount(); ++r) {
            QStringList row;
            for (int k = 0; k < o.columnCount(); ++k) row << o.at(r, k).toText();
            std::cout << site.toStdString() << " today " << today.toStdString() << " | " << row.join(" | ").toStdString() << "\n";
        }
    }
    for (const auto& k : checks) {
        const QString found = c.query(k.sql).at(0, 0).toText();
        // The count has to be followed by its separator: a blank as in "0 dates", or a comma as in
        // "0, e.g. ". A text such as "10, e.g. 1001" matches neither. EXPECT lets the remaining
        // checks run after a failure.
        EXPECT_TRUE((found.startsWith(QLatin1String("0 ")) || found.startsWith(QLatin1String("0,")))) << site.toStdString() << ": " << k.what << ": "
                                                           << found.toStdString();
    }
}

// The site becomes the last part of the test's name. GoogleTest accepts only letters, digits and
// underscores there, and no name twice, so a new site code has to keep to that.
INSTANTIATE_TEST_SUITE_P(Sites, DemoFollowupRules, testing::Values("DEMO", "ZEK", "GWA"),
                         [](const testing::TestParamInfo<const char*>& row) { return std::string(row.param); });

}  // namespace
