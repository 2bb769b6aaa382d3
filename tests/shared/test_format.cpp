/*
 * Fixes the exact text that the number and date helpers produce, and the value read from a typed
 * amount. The functions are called directly, with no fixture or database, mostly over tables of
 * input and expected text.
 */
#include "shared/Format.h"
#include <gtest/gtest.h>

using shared::formatDate;
using shared::formatNumber;

// A 0 in the pattern forces a digit and a # does not, hence .50 for 0.5 and a bare point in "3.".
// 2.675 gives 2.68 although the double lies slightly below it, so rounding cannot work on the raw
// binary value. A value that rounds to zero loses its minus sign, and a minus goes before literal
// text, as in -P 1,500.00.
TEST(Format, NumbersByPattern) {
    struct Case {
        double value;
        const char* pattern;
        const char* text;
    } cases[] = {
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {0, "#,##0.00", "0.00"},
        {-1234.5, "#,##0.00", "-1,234.50"},
        {2.675, "#,##0.00", "2.68"},
        {-0.004, "#,##0.00", "0.00"},
        {1234.5, "###,##0.00", "1,234.50"},
        {0.5, "###,###.00", ".50"},
        {1234.5, "########0.00", "1234.50"},
        {7, "00", "07"},
        {7.5, "0", "8"},
        {1500, "P #,##0.00", "P 1,500.00"},
        {0.25, "0.##", "0.25"},
        {3, "0.##", "3."},
        {-1500, "P #,##0.00", "-P 1,500.00"},
        {0, "#######00.00", "00.00"},
        {5, "#######00.00", "05.00"},
        {123.5, "#######00.00", "123.50"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatNumber(c.value, c.pattern), QString(c.text)) << c.value << " " << c.pattern;
}

// Binary noise must not show: 0.1 + 0.2 is slightly more than 0.3 as a double. Negative zero
// prints without its sign.
TEST(Format, PlainNumbers) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {1234.5, "1234.5"},
        {1000, "1000"},
        {0, "0"},
        {-0.0, "0"},
        {-0.25, "-0.25"},
        {0.1 + 0.2, "0.3"},
        {1234567.891, "1234567.891"},
    };
    for (const auto& c : cases) EXPECT_EQ(shared::plainNumber(c.value), QString(c.text)) << c.value;
}

TEST(Format, DatesByPattern) {
    // Month, day, hour, minute and second all differ, so a pattern that mixes up two of them gives
    // a wrong text.
    const QDateTime t(QDate(2014, 3, 5), QTime(15, 7, 9));
    struct Case {
        const char* pattern;
        const char* text;
    } cases[] = {
        {"mm/dd/yyyy", "03/05/2014"}, {"MM/DD/YYYY", "03/05/2014"},
        {"MM/dd/yyyy", "03/05/2014"}, {"HH:MM:SS", "15:07:09"},
        {"hh:mm:ss", "15:07:09"},     {"mm/dd/yyyy hh:mm:ss", "03/05/2014 15:07:09"},
        {"MMddyyyy", "03052014"},     {"yyyy/mm/dd", "2014/03/05"},
        {"mm/yyyy", "03/2014"},       {"MMMM dd, yyyy", "March 05, 2014"},
        {"hh:mm AM/PM", "03:07 PM"},  {"mmm d, yy", "Mar 5, 14"},
    };
    // mm is the month except after the hours, where it is the minutes: the combined pattern gives
    // 03 first and 07 later. AM/PM turns hour 15 into 03.
    for (const auto& c : cases) EXPECT_EQ(formatDate(t, c.pattern), QString(c.text)) << c.pattern;
    EXPECT_EQ(formatDate(QDateTime(), "mm/dd/yyyy"), QString());
    EXPECT_EQ(formatDate(QDate(2020, 1, 15), "mm/dd/yyyy"), QString("01/15/2020"));
}

// One second past midnight is enough to bring the time back.
TEST(Format, GeneralDateDropsMidnight) {
    EXPECT_EQ(shared::generalDate(QDateTime(QDate(2020, 1, 15), QTime(15, 45))),
              QString("1/15/2020 3:45:00 PM"));
    EXPECT_EQ(shared::generalDate(QDateTime(QDate(2020, 1, 15), QTime(0, 0))), QString("1/15/2020"));
    EXPECT_EQ(shared::generalDate(QDateTime(QDate(2020, 1, 15), QTime(0, 0, 1))),
              QString("1/15/2020 12:00:01 AM"));
}

// Parentheses make an amount negative. Blank text and "12abc" both give 0, and ok alone tells the
// valid one from the other.
TEST(Format, AmountsAsTyped) {
    bool ok = false;
    EXPECT_DOUBLE_EQ(shared::parseAmount("1,234.50", &ok), 1234.5);
    EXPECT_TRUE(ok);
    EXPECT_DOUBLE_EQ(shared::parseAmount("(3.50)", &ok), -3.5);
    EXPECT_DOUBLE_EQ(shared::parseAmount("  ", &ok), 0.0);
    EXPECT_TRUE(ok);
    EXPECT_DOUBLE_EQ(shared::parseAmount("12abc", &ok), 0.0);
    EXPECT_FALSE(ok);
}
