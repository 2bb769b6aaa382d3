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

}  // namespace
