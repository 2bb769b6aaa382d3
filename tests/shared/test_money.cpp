#include "shared/CaseRateAmounts.h"
#include "shared/Money.h"
#include "support/SignedIn.h"
#include <gtest/gtest.h>

using shared::Money;

namespace {

TEST(Money, ReadsTypedAmountsWholeOrByTheirLeadingNumber) {
    struct Case {
        const char* text;
        std::optional<long long> whole;  // centavos of the whole-text reading; none when refused
        long long leading;               // centavos of the leading-number reading
    };
    const Case cases[] = {
        {"1,500.00", 150000, 100},
        {" 12 ", 1200, 1200},
        {"", 0, 0},
        {"-3.5", -350, -350},
        {"(3.50)", -350, 0},
        {"abc", std::nullopt, 0},
        {"1.005", std::nullopt, 101},
        {"2.500", 250, 250},
        {"0.10", 10, 10},
        {"12.5 days", std::nullopt, 1250},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        const std::optional<Money> whole = Money::parse(k.text);
        ASSERT_EQ(whole.has_value(), k.whole.has_value());
        if (whole) {
            EXPECT_EQ(whole->centavos(), *k.whole);
        }
        EXPECT_EQ(Money::leading(k.text).centavos(), k.leading);
    }
}

TEST(Money, RoundsPesosHalfAwayAndWritesPlainAndFormattedText) {
    EXPECT_EQ(Money::fromPesos(2.675).centavos(), 268);
    EXPECT_EQ(Money::fromPesos(-2.675).centavos(), -268);
    EXPECT_EQ(Money::fromPesos(0.1 + 0.2).centavos(), 30);
    EXPECT_EQ(Money::fromCentavos(123450).plain(), "1234.5");
    EXPECT_EQ(Money::fromCentavos(-25).plain(), "-0.25");
    EXPECT_EQ(Money::fromCentavos(100000).plain(), "1000");
    EXPECT_EQ(Money{}.plain(), "0");
    EXPECT_EQ(Money::fromCentavos(123456789).format("#,##0.00"), "1,234,567.89");
    EXPECT_EQ(Money::fromCentavos(0).format("#######.00"), ".00");
}

// Ten thousand awkward amounts add up to the centavo.
TEST(Money, ManyAmountsAddUpExactly) {
    Money total;
    for (int i = 0; i < 10000; ++i)
        total += Money::fromPesos(i % 3 == 0 ? 0.10 : i % 3 == 1 ? 0.20 : 1234.57);
    EXPECT_EQ(total.plain(), "4115821.81");
}

TEST(Money, SqlSumsInWholeCentavos) {
    testing_support::SignedIn s;
    s.db().execute("CREATE TEMP TABLE t (x REAL)");
    for (int i = 0; i < 1000; ++i) s.db().execute("INSERT INTO t VALUES (0.1)");
    const db::Recordset rs =
        s.db().query(QStringLiteral("SELECT %1 AS c FROM t").arg(shared::centavoSumSql("x")), {});
    EXPECT_EQ(Money::fromCentavos(rs[QStringLiteral("c")].toInt()).plain(), "100");
}

// A case rate's two parts add up to it, whatever half centavos its catalogue percentages leave: the
// fee part is its percentage to the centavo and the hospital part takes the rest of the case rate
// to the centavo, where rounding each on its own asked a centavo more (9,502.25 as 4,751.13 twice)
// or less (5,000.01 as 3,500.00 and 1,500.00). A first case rate is its package less its fee.
TEST(Money, ACaseRatesPartsAddUpToIt) {
    testing_support::SignedIn s;
    struct Row {
        double amount, roomBoard, pf, hciPercent, pfPercent;
        const char* second;  // hospital part / fee part / the whole, as a second case rate
        const char* first;   // the same as a first case rate
    };
    const Row rows[] = {
        {9502.25, 4751.13, 4751.12, 50, 50, "4751.12 / 4751.13 / 9502.25", "4751.13 / 4751.12 / 9502.25"},
        {10000.01, 7000, 3000.01, 35, 15, "3500.01 / 1500.00 / 5000.01", "7000.00 / 3000.01 / 10000.01"},
        {0.03, 0.02, 0.01, 50, 50, "0.01 / 0.02 / 0.03", "0.02 / 0.01 / 0.03"},
        {1.50, 1, 0.50, 33.33, 16.67, "0.50 / 0.25 / 0.75", "1.00 / 0.50 / 1.50"},
        {4000.50, 3000.25, 1000.25, 100, 100, "3000.25 / 1000.25 / 4000.50", "3000.25 / 1000.25 / 4000.50"},
        {2000.01, 1000, 1000.01, 100, 50, "1000.00 / 1000.01 / 2000.01", "1000.00 / 1000.01 / 2000.01"},
        {15000, 10500, 4500, 50, 50, "7500.00 / 7500.00 / 15000.00", "10500.00 / 4500.00 / 15000.00"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.amount);
        s.db().execute("DELETE FROM Medicare.tbMedPackage");
        s.db().execute(
            "INSERT INTO Medicare.tbMedPackage (PackageID, Package, Amount, MedRoomBoard, PF, "
            "HCIPercentage, PFPercentage) VALUES (2, 'P', ?, ?, ?, ?, ?)",
            {r.amount, r.roomBoard, r.pf, r.hciPercent, r.pfPercent});
        for (int slot : {1, 0}) {
            const QString hospital = shared::caseRateHospitalShareSql(QStringLiteral("K"), slot);
            const QString fee = shared::caseRateFeeShareSql(QStringLiteral("K"), slot);
            const db::Recordset rs = s.db().query(
                QStringLiteral("SELECT printf('%.2f / %.2f / %.2f', %1, %2, round(%1 + %2, 2)) FROM "
                               "Medicare.tbMedPackage K")
                    .arg(hospital, fee),
                {});
            EXPECT_EQ(rs.at(0, 0).toText(), QLatin1String(slot == 1 ? r.second : r.first)) << "slot " << slot;
        }
    }
}

}  // namespace
