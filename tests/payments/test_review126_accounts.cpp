// Demonstration (review): the member and patient accounts of the demo at three sites, from January
// 1st: the TOTAL under the list beside the days of the stays the list shows (PERIOD), the OWWA
// claims' days (which the total leaves out) set apart.

#include <iostream>

#include "payments/procedures.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "shared/MemberLookups.h"
#include "support/DemoSignedIn.h"
#include <gtest/gtest.h>

namespace {

// Checks, site by site, that the days listed in each patient's and member's account add up to the
// total computed separately for the same key and start date. The account procedures supply the
// rows and the shared lookup functions the totals. Differences are gathered over all accounts and
// judged once at the end, so one run shows how many there are.
class Review126Accounts : public testing::TestWithParam<const char*> {};

TEST_P(Review126Accounts, TheTotalCountsTheStaysTheListShows) {
    const QString site = QString::fromLatin1(GetParam());
    testing_support::DemoSignedIn demo(site == QLatin1String("DEMO") ? QString() : site);
    ASSERT_TRUE(demo.signedIn());
    payments::registerPaymentProcedures(demo.db().procedures());
    db::Connection& c = demo.db();
    const QString start = QDate(c.now().date().year(), 1, 1).toString("MM/dd/yyyy");
    // Looks for the claim among both current and purged stays, as an account may list either. The
    // first row found decides, and a claim in neither table counts as not OWWA, so its days stay
    // in the sum.
    const auto owwa = [&](const QString& idNum) {
        const db::Recordset t = c.query(
            "SELECT claimMemberType(MemberType) FROM Medicare.tbMedPatient WHERE IDNum = ? UNION ALL "
            "SELECT claimMemberType(MemberType) FROM Medicare.tbMedPurgedStay WHERE IDNum = ?",
            {idNum, idNum});
        return !t.isEmpty() && t.at(0, 0).toText() == "3";
    };
    int differ = 0;
    QStringList examples;
    for (const bool member : {false, true}) {
        const db::Recordset keys = c.query(
            member ? "SELECT DISTINCT MemberNumber FROM Medicare.tbMedPatient WHERE ifnull(MemberNumber, '') <> '' "
                     "ORDER BY 1"
                   : "SELECT DISTINCT HospNum FROM Medicare.tbMedPatient WHERE ifnull(HospNum, '') <> '' ORDER BY 1");
        for (int k = 0; k < keys.recordCount(); ++k) {
            const QString key = keys.at(k, 0).toText();
            const db::Recordset rows =
                c.call(member ? "Medicare..Medic_GetMemberAccount" : "Medicare..Medic_GetPatientAccount", {key, start});
            int listed = 0;
            // The days stand in column 5 of a member's account and column 4 of a patient's. Stays
            // of 5 and 3 days beside an OWWA stay of 4 give 8.
            for (int r = 0; r < rows.recordCount(); ++r)
                if (!owwa(rows.at(r, 0).toText())) listed += rows.at(r, member ? 5 : 4).toInt();
            const int total = member ? shared::GetMemberConfinementDaysUsed(key, start)
                                     : shared::GetConfinementDaysUsed(key, start, false);
            if (listed != total) {
                ++differ;
                // The count was raised just before, so rows are printed for the first seven
                // differing accounts, patients and members together.
                if (qEnvironmentVariableIsSet("REVIEW_DETAIL") && differ < 8)
                    for (int r = 0; r < rows.recordCount(); ++r) {
                        QStringList row;
                        for (int k2 = 0; k2 < 6 && k2 < rows.columnCount(); ++k2) row << rows.at(r, k2).toText();
                        std::cout << key.toStdString() << " | " << row.join(" | ").toStdString() << "\n";
                    }
                if (examples.size() < 6)
                    examples << QStringLiteral("%1 %2: list %3, TOTAL %4")
                                    .arg(member ? "member" : "patient", key)
                                    .arg(listed)
                                    .arg(total);
            }
        }
    }
    EXPECT_EQ(differ, 0) << site.toStdString() << ": " << examples.join("; ").toStdString();
}

// The site doubles as the test name, so a new one must be unique and made of characters GoogleTest
// accepts there, without spaces or hyphens.
INSTANTIATE_TEST_SUITE_P(Sites, Review126Accounts, testing::Values("DEMO", "ZEK", "GWA"),
                         [](const testing::TestParamInfo<const char*>& row) { return std::string(row.param); });

}  // namespace
