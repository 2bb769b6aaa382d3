#include <stdexcept>

#include "shared/AppContext.h"
#include "shared/clsNewRates.h"
#include "support/SignedIn.h"
#include <gtest/gtest.h>

using namespace shared;
using testing_support::SignedIn;

namespace {

// General rates (type "1") applied on 2013-01-01 and 2014-01-01, a membership type EPM with rates
// of its own only on the later date and no band rows, and band rates of type "1" on both dates.
void addRates(db::Connection& c) {
    const QString rates =
        "INSERT INTO Medicare.tbMedNewRates (AppliedDate, Type, Category, RoomAndBoard, Drugs, "
        "Others) VALUES (?, ?, ?, ?, ?, ?)";
    c.execute(rates, {QDate(2013, 1, 1), "1", "O", 300, 2700, 1800});
    c.execute(rates, {QDate(2014, 1, 1), "1", "O", 400, 3000, 2000});
    c.execute(rates, {QDate(2014, 1, 1), "1", "I", 500, db::Value(), 3200});
    c.execute(rates, {QDate(2014, 1, 1), "EPM", "O", 450, 3100, 2100});
    const QString bands =
        "INSERT INTO Medicare.tbMedNewORRates (AppliedDate, Type, FromRUV, ToRUV, RUVRate) VALUES (?, ?, ?, "
        "?, ?)";
    c.execute(bands, {QDate(2013, 1, 1), "1", 0, 30, 1000});
    const double newer[][3] = {{0, 30, 1200}, {31, 80, 2400}, {81, 200, 6000}, {201, 500, 12000}};
    for (const auto& b : newer) c.execute(bands, {QDate(2014, 1, 1), "1", b[0], b[1], b[2]});
    c.execute(bands, {QDate(2014, 1, 1), "2", 0, 30, db::Value()});
}

}  // namespace

TEST(BenefitRates, AppliedDateInForceOnADay) {
    SignedIn s;
    addRates(s.db());
    struct Case {
        const char* day;
        const char* applied;
    };
    for (const Case& k :
         {Case{"03/05/2014", "01/01/2014"}, Case{" 01/01/2014 ", "01/01/2014"},
          Case{"12/31/2013", "01/01/2013"}, Case{"2013-06-30", "01/01/2013"}, Case{"12/31/2012", ""},
          Case{"", ""}, Case{"not a date", ""}, Case{"0'1/01/2014", ""}}) {
        SCOPED_TRACE(k.day);
        EXPECT_EQ(GetRatesAppliedDate(k.day), k.applied);
    }
}

TEST(BenefitRates, RatesOfATypeOrOfTheGeneralType) {
    SignedIn s;
    addRates(s.db());
    clsNewRates& r = shared::clsNewRates::instance();
    EXPECT_DOUBLE_EQ(r.RoomandBoardRates(), 0);
    EXPECT_EQ(r.ORRatesCount(), 0);

    QString type = "EPM";
    ASSERT_TRUE(r.LoadNewRates("O", type, "01/01/2014"));
    EXPECT_EQ(type, "EPM");
    EXPECT_DOUBLE_EQ(r.RoomandBoardRates(), 450);
    EXPECT_DOUBLE_EQ(r.DrugRates(), 3100);
    EXPECT_DOUBLE_EQ(r.OtherRates(), 2100);
    EXPECT_EQ(r.ORRatesCount(), 0);  // EPM has no band rows of its own
    // The bands are always the general type's, of the applied date.
    const double bands[] = {0, 1200, 2400, 6000, 12000, 0};
    for (int slot = 0; slot < 6; ++slot) EXPECT_DOUBLE_EQ(r.ORRates(slot), bands[slot]) << slot;
    EXPECT_THROW(r.ORRates(6), std::out_of_range);
    EXPECT_THROW(r.ORRates(-1), std::out_of_range);

    // A type without rates for the case type falls back to the general type, and says so.
    type = "SPM";
    ASSERT_TRUE(r.LoadNewRates("O", type, "01/01/2013"));
    EXPECT_EQ(type, "1");
    EXPECT_DOUBLE_EQ(r.RoomandBoardRates(), 300);
    EXPECT_EQ(r.ORRatesCount(), 5);
    EXPECT_DOUBLE_EQ(r.ORRates(1), 1000);
    EXPECT_DOUBLE_EQ(r.ORRates(2), 0);

    type = "EPM";  // EPM has no "I" rates of its own
    ASSERT_TRUE(r.LoadNewRates("I", type, "01/01/2014"));
    EXPECT_EQ(type, "1");
    EXPECT_DOUBLE_EQ(r.DrugRates(), 0);  // an empty rate is 0
}

TEST(BenefitRates, NoRatesRowForTheDate) {
    SignedIn s;
    addRates(s.db());
    clsNewRates& r = shared::clsNewRates::instance();
    QString type = "1";
    ASSERT_TRUE(r.LoadNewRates("O", type, "01/01/2014"));

    // EPM has "O" rates, but not of 2013: the type stays, the answer is false and the three rates
    // are not touched; the count says EPM has no bands.
    type = "EPM";
    EXPECT_FALSE(r.LoadNewRates("O", type, "01/01/2013"));
    EXPECT_EQ(type, "EPM");
    EXPECT_DOUBLE_EQ(r.RoomandBoardRates(), 400);
    EXPECT_EQ(r.ORRatesCount(), 0);

    // A day before every applied date gives no applied date, and no rates or bands with it.
    type = "1";
    const QString none = GetRatesAppliedDate("12/31/2012");
    EXPECT_FALSE(r.LoadNewRates("O", type, none));
    for (int slot = 0; slot < 6; ++slot) EXPECT_DOUBLE_EQ(r.ORRates(slot), 0) << slot;
    EXPECT_EQ(r.ORRatesCount(), 5);

    // Blanks around the applied date find the rates and the bands alike.
    EXPECT_TRUE(r.LoadNewRates("O", type, " 01/01/2014  "));
    EXPECT_DOUBLE_EQ(r.ORRates(4), 12000);
}

TEST(BenefitRates, OperatingRoomRateByRelativeUnitValue) {
    SignedIn s;
    auto& c = s.db();
    addRates(c);
    c.execute(
        "INSERT INTO Medicare.tbMedORRates (Type, FromRUV, ToRUV, RUVRate) VALUES "
        "('1', 0, 30, 700), ('1', 31, 80, 1400.5), ('3', 0, 30, 900)");
    struct Case {
        const char* ruv;
        const char* type;
        const char* current;
        const char* firstGeneration;
    };
    const Case cases[] = {
        {"30", "1", "1200", "700"},  // the latest applied date answers
        {"45", "1", "2400", "1400.5"}, {" 201 ", "1", "12000", ""},
        {"30.5", "1", "", ""},  // between two bands
        {"600", "1", "", ""},          {"12", "3", "", "900"},
        {"12", "2", "", ""},  // a band without a rate
        {"abc", "1", "", ""},          {"", "1", "", ""},
        {"12", "1'", "", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(QStringLiteral("%1 type %2").arg(k.ruv, k.type).toStdString());
        EXPECT_EQ(GetNewORRateByRUV(k.ruv, k.type, "01/01/2014"), k.current);
        EXPECT_EQ(GetORRateByRUV(k.ruv, k.type), k.firstGeneration);
    }
}

// The operating room's band is the one of the applied date the stay's other rates come from; the
// latest applied date answers only where that date has no band holding the RUV.
TEST(BenefitRates, OperatingRoomRateOfTheStaysAppliedDate) {
    SignedIn s;
    addRates(s.db());
    struct Case {
        const char* ruv;
        const char* applied;
        const char* rate;
    };
    const Case cases[] = {
        {"30", "01/01/2013", "1000"},  // the older band, not the current 1200
        {"30", "2013-01-01", "1000"}, {"30", " 01/01/2014 ", "1200"},
        {"45", "01/01/2013", "2400"},  // no band of that date holds 45
        {"30", "", "1200"},           {"30", "not a date", "1200"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(QStringLiteral("%1 on %2").arg(k.ruv, k.applied).toStdString());
        EXPECT_EQ(GetNewORRateByRUV(k.ruv, "1", k.applied), k.rate);
    }
    // A stay of 2013 reads the 2013 band through the applied date in force on its day.
    EXPECT_EQ(GetNewORRateByRUV("12", "1", GetRatesAppliedDate("06/30/2013")), "1000");
}

TEST(BenefitRates, DatabaseErrorsReachTheCaller) {
    SignedIn s;
    s.db().execute("DROP TABLE Medicare.tbMedNewRates");
    s.db().execute("DROP TABLE Medicare.tbMedORRates");
    QString type = "1";
    EXPECT_THROW(shared::clsNewRates::instance().LoadNewRates("O", type, "01/01/2014"), db::DbError);
    EXPECT_THROW(GetRatesAppliedDate("01/01/2014"), db::DbError);
    EXPECT_THROW(GetORRateByRUV("12", "1"), db::DbError);
}
