/*
 * Pins down how db::Value holds a null, number, text or date and converts it on reading, and how
 * db::parseDateTime reads date text. Most tests build a Value from a literal and compare its
 * readers with expected results; the larger ones loop over a table of cases. Null and blank input
 * give a zero or an invalid date, while unreadable text and numbers too large for the requested
 * type throw db::ConversionError. The tests share no state, so they can run in any order.
 */
#include "platform/db/DbError.h"
#include "platform/db/Value.h"
#include <gtest/gtest.h>

using db::Value;

TEST(Value, NullIsApartFromEmptyText) {
    EXPECT_TRUE(Value().isNull());
    EXPECT_FALSE(Value(QString()).isNull());
    EXPECT_FALSE(Value("").isNull());
    // QString equality treats a null and an empty string as equal, so this checks only that the
    // text is empty; isNull() is what tells the two apart.
    EXPECT_EQ(Value().toText(), QString());
}

TEST(Value, NullReadsAsTheZeroOfEachType) {
    const Value null;
    EXPECT_EQ(null.toText(), "");
    EXPECT_EQ(null.toDouble(), 0.0);
    EXPECT_EQ(null.toInt(), 0);
    EXPECT_FALSE(null.toBool());
    EXPECT_FALSE(null.toDateTime().isValid());
}

TEST(Value, Conversions) {
    struct Case {
        Value v;
        QString text;
        double number;
        bool boolean;
    };
    // Text comes back exactly as stored, spaces and commas included, while the numeric reading
    // ignores them: "1,234.50" stays that text but reads as 1234.5.
    const Case cases[] = {
        {Value(1), "1", 1, true},
        {Value(0), "0", 0, false},
        {Value(2.5), "2.5", 2.5, true},
        {Value(500.0), "500", 500, true},
        {Value("1,234.50"), "1,234.50", 1234.5, true},
        {Value(" 12 "), " 12 ", 12, true},
        {Value("True"), "True", 0, true},
        {Value("false"), "false", 0, false},
        {Value(""), "", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v.debugText().toStdString());
        EXPECT_EQ(c.v.toText(), c.text);
        EXPECT_EQ(c.v.toBool(), c.boolean);
        // The words true and false are left out of the numeric check, so the 0 in their rows is
        // only a filler. Matching without the first letter covers "True" and "false" whatever the
        // case of that letter.
        if (!c.v.toText().contains(QLatin1String("rue")) && !c.v.toText().contains(QLatin1String("alse"))) {
            EXPECT_DOUBLE_EQ(c.v.toDouble(), c.number);
        }
    }
}

TEST(Value, UnreadableValuesThrow) {
    EXPECT_THROW(Value("abc").toDouble(), db::ConversionError);
    EXPECT_THROW(Value("abc").toBool(), db::ConversionError);
    EXPECT_THROW(Value("31/31/2014").toDateTime(), db::ConversionError);
    // A number is not taken as a day count or timestamp; asking it for a date throws.
    EXPECT_THROW(Value(12).toDateTime(), db::ConversionError);
}

TEST(Value, DatesAreStoredAsIsoTextAndReadInTheFormsWeMeet) {
    // The 999 milliseconds are dropped, not rounded up to 13:20:08.
    EXPECT_EQ(Value(QDateTime(QDate(2014, 3, 5), QTime(13, 20, 7, 999))).toText(), "2014-03-05 13:20:07");
    EXPECT_EQ(Value(QDate(2014, 3, 5)).toText(), "2014-03-05 00:00:00");
    EXPECT_TRUE(Value(QDate()).isNull());
    const QDateTime expected(QDate(2014, 3, 5), QTime(13, 20, 7));
    // Slashed dates are month first, so 03/05/2014 is 5 March.
    for (const char* text : {"2014-03-05 13:20:07", "03/05/2014 13:20:07", "2014-03-05T13:20:07"})
        EXPECT_EQ(Value(text).toDateTime(), expected) << text;
    EXPECT_EQ(Value("2014-03-05 13:20:07.25").toDateTime(), expected.addMSecs(250));
    EXPECT_EQ(Value("03/05/2014").toDate(), QDate(2014, 3, 5));
    // Blank text means no date and gives an invalid one without throwing, unlike "31/31/2014"
    // above.
    EXPECT_FALSE(Value("  ").toDateTime().isValid());
}

TEST(Value, WholeNumbersThatDoNotFitThrowInsteadOfWrapping) {
    struct Case {
        Value v;
        bool fitsShort;
        bool fitsInt;
    };
    // The range test applies after the fraction goes: 32767.4 becomes 32767 and still fits a
    // short. Null reads as 0, so it fits both types.
    const Case cases[] = {
        {Value(40000), false, true},    // an options column read as a 16-bit number
        {Value("40000"), false, true},  // the same stored as text
        {Value(32767), true, true},          {Value(-32768), true, true},
        {Value(-32769), false, true},        {Value(32767.4), true, true},
        {Value(3000000000LL), false, false}, {Value(-3000000000.0), false, false},
        {Value(1e30), false, false},         {Value(), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v.debugText().toStdString());
        if (c.fitsShort)
            EXPECT_EQ(c.v.toShort(), static_cast<short>(c.v.toInt64()));
        else
            EXPECT_THROW(c.v.toShort(), db::ConversionError);
        if (c.fitsInt)
            EXPECT_EQ(c.v.toInt(), static_cast<int>(c.v.toInt64()));
        else
            EXPECT_THROW(c.v.toInt(), db::ConversionError);
    }
    // 1e30 is beyond even 64 bits, whose limit is about 9.2e18. The loop calls toInt64() only for
    // rows that fit, so the widest reader needs its own check.
    EXPECT_THROW(Value(1e30).toInt64(), db::ConversionError);
}

TEST(Value, DatesReadByTheQuickPathAreThoseTheGeneralParsersRead) {
    const QDate day(2014, 3, 5);
    struct Case {
        const char* text;
        QDateTime expected;  // invalid: not a date
    };
    // Fraction digits are read by place and cut at milliseconds: ".4" is 400 ms and ".1234567" is
    // 123 ms. Dashed dates need two-digit months and days, slashed ones do not.
    const Case cases[] = {
        {"2014-03-05 13:20:07", QDateTime(day, QTime(13, 20, 7))},
        {"2014-03-05 13:20:07.450", QDateTime(day, QTime(13, 20, 7, 450))},
        {"2014-03-05 13:20:07.4", QDateTime(day, QTime(13, 20, 7, 400))},
        {"2014-03-05 13:20:07.1234567", QDateTime(day, QTime(13, 20, 7, 123))},
        {"2014-03-05 13:20", QDateTime(day, QTime(13, 20))},
        {"2014-03-05T13:20:07", QDateTime(day, QTime(13, 20, 7))},
        {"2014-03-05", QDateTime(day, QTime(0, 0))},
        {" 2014-03-05 00:00:00 ", QDateTime(day, QTime(0, 0))},
        {"03/05/2014", QDateTime(day, QTime(0, 0))},
        {"3/5/2014", QDateTime(day, QTime(0, 0))},
        {"03/05/2014 13:20:07", QDateTime(day, QTime(13, 20, 7))},
        {"3/5/2014 1:20:07", QDateTime(day, QTime(1, 20, 7))},
        {"03/05/2014 01:20:07 PM", QDateTime(day, QTime(13, 20, 7))},  // the general parsers
        // The program's own general date text (shared::generalDate), as GetDischargeDate answers.
        {"3/5/2014 1:20:07 PM", QDateTime(day, QTime(13, 20, 7))},
        {"3/5/2014 10:00:00 AM", QDateTime(day, QTime(10, 0, 0))},
        {"2016-02-29", QDateTime(QDate(2016, 2, 29), QTime(0, 0))},
        {"2015-02-29", {}},
        {"2014-13-05", {}},
        {"2014-03-05 24:00:00", {}},
        {"2014-03-05 13:61:00", {}},
        {"2014-03-05 13:20:07.", QDateTime(day, QTime(13, 20, 7))},  // as the general parsers read it
        {"2014-03-05x", {}},
        {"2014-3-5", {}},
        {"13/05/2014", {}},
        {"03/05/14", {}},
        {"yesterday", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(db::parseDateTime(c.text), c.expected);
        // Validity is compared separately so that the {} rows do not rest on how QDateTime
        // equality treats invalid values. Unreadable text here returns an invalid date, where
        // Value::toDateTime() throws.
        EXPECT_EQ(db::parseDateTime(c.text).isValid(), c.expected.isValid());
    }
}
