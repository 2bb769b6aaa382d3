// The demo stores a second case rate's fee part as the case-rate window shows it: the look-up's
// part (its percentage of the case rate, to the centavo by the one split rule) times the slot's
// multiplier, so that a catalogue entry whose percentages leave half centavos is stored as a
// clerk's save would store it.
#include <cmath>

#include "demo/DemoHospital.h"
#include "platform/db/Connection.h"
#include "shared/CaseRateAmounts.h"
#include "support/TestDatabase.h"
#include <gtest/gtest.h>

namespace {

TEST(DemoCaseRateParts, ASecondCaseRatesFeePartIsStoredAsTheWindowShowsIt) {
    testing_support::TestDatabase t;
    db::Connection& c = t.db();
    demo::DemoOptions options;
    options.admissions = 400;
    options.today = QDate(2026, 12, 15);
    demo::buildDemoHospital(c, options);
    const db::Recordset claim = c.query(QStringLiteral(
        "SELECT X.IDNum, X.PackageIDSecondary, max(ifnull(X.SecondMultiplier, 1), 1) FROM "
        "Medicare.tbMedActual X "
        "JOIN Medicare.tbMedPackage K ON K.PackageID = X.PackageIDSecondary AND K.Status = 1 AND K.isACR = 1 "
        "WHERE ifnull(X.PackageIDSecondary, 1) NOT IN (0, 1) AND EXISTS (SELECT 1 FROM "
        "Medicare.tbMedActualDoctor_Package D WHERE D.IdNum = X.IDNum) ORDER BY X.rowid LIMIT 1"));
    ASSERT_FALSE(claim.isEmpty()) << "a demo claim with a second case rate and its doctors' split rows";
    const db::Value idNum = claim.at(0, 0), package = claim.at(0, 1);
    const int times = claim.at(0, 2).toInt();

    // Its second case rate now asks 10,000.01, half of it the doctors': 5,000.005.
    c.execute(QStringLiteral("UPDATE Medicare.tbMedPackage SET Amount = 10000.01, PFPercentage = 50 WHERE "
                             "PackageID = ?"),
              {package});
    demo::writeDemoSplitCaseRates(c);

    const qint64 shown =
        c.query(QStringLiteral("SELECT CAST(round(%1 * 100) AS INTEGER) FROM Medicare.tbMedPackage K WHERE "
                               "K.PackageID = ?")
                    .arg(shared::caseRateFeeShareSql(QStringLiteral("K"), 1)),
                {package})
            .at(0, 0)
            .toInt64() *
        times;
    EXPECT_TRUE(shown == 500001 * times || shown == 500000 * times) << shown;
    const db::Recordset stored = c.query(
        QStringLiteral(
            "SELECT DISTINCT SecondCaseRatePF FROM Medicare.tbMedActualDoctor_Package WHERE IdNum = ?"),
        {idNum});
    ASSERT_EQ(stored.recordCount(), 1);
    EXPECT_EQ(std::llround(stored.at(0, 0).toDouble() * 100), shown);
    // Stored in whole centavos, as the window's box holds it.
    EXPECT_DOUBLE_EQ(stored.at(0, 0).toDouble() * 100, static_cast<double>(shown));
}

}  // namespace
