/*
 * Checks the rules behind the follow-up windows as plain functions, from doctor tabs and service
 * dates to letter figures, captions and day allowances. Values go in and texts, flags or numbers
 * come out, with no window or database involved. The larger tests run tables of cases through one
 * function and compare each part of the result. Today's date is passed in where a rule needs it,
 * so the results do not depend on the day of the run.
 */
#include "payments/FollowupRules.h"
#include <gtest/gtest.h>

using payments::ClaimStatus;
using payments::Money;
using payments::followup::allowanceWarning;
using payments::followup::consumedDays;
using payments::followup::dateRowRemovable;
using payments::followup::dayLimit;
using payments::followup::daysAvailable;
using payments::followup::deniedCaption;
using payments::followup::DoctorTabs;
using payments::followup::doctorTabs;
using payments::followup::LetterFigures;
using payments::followup::letterFigures;
using payments::followup::memberTypeWord;
using payments::followup::otherDaysAvailable;
using payments::followup::serviceDate;
using payments::followup::serviceDateProblem;
using payments::followup::voucherAmount;

namespace {

// Blank codes, a single space included, are dropped and the rest move up in order: D1, "", D3, "
// ", D5 gives three tabs. Nine tabs is the limit; of eleven codes the tenth is returned in leftOut
// and the eleventh is not reported at all.
TEST(FollowupRules, DoctorTabsCompactTheCallersCodesAndLeaveATenthOutByName) {
    struct Case {
        QStringList codes;
        QStringList tabs;
        QString leftOut;
        // Not simply the number of codes: it is 1 even when there are none.
        int visible;
        // True up to five doctors, false from six on.
        bool banner;
    };
    const Case cases[] = {
        {{"", "", ""}, {}, "", 1, true},  // no doctor: "Doctor 1" alone
        {{"D1", "", "D3", " ", "D5"}, {"D1", "D3", "D5"}, "", 3, true},
        {{"A", "B", "C", "D", "E"}, {"A", "B", "C", "D", "E"}, "", 5, true},
        {{"A", "B", "C", "D", "E", "F"}, {"A", "B", "C", "D", "E", "F"}, "", 6, false},
        {{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"},
         {"1", "2", "3", "4", "5", "6", "7", "8", "9"},
         "10",
         9,
         false},  // rows past the tenth never reach the window
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.codes.join(QLatin1Char(',')).toStdString());
        const DoctorTabs t = doctorTabs(k.codes);
        EXPECT_EQ(t.codes, k.tabs);
        EXPECT_EQ(t.leftOut, k.leftOut);
        EXPECT_EQ(t.visibleTabs, k.visible);
        EXPECT_EQ(t.banner, k.banner);
    }
}

TEST(FollowupRules, ServiceDatesAreCheckedAndTheLastRowStays) {
    EXPECT_EQ(serviceDate("03/05/2024"), QDate(2024, 3, 5));
    EXPECT_EQ(serviceDate("3/5/2024"), QDate(2024, 3, 5));
    EXPECT_EQ(serviceDate("2024-03-05"), QDate(2024, 3, 5));
    // 02/30 has the right form but is no calendar day, and 13/01 is refused rather than read with
    // the day first.
    for (const char* bad : {"02/30/2024", "abc", "", "13/01/2024"}) EXPECT_FALSE(serviceDate(bad)) << bad;
    // Today's date and the day of the admission are stored; the next day and the day before the
    // admission are refused, named as the clerk typed them.
    const QDate today(2024, 3, 5);
    const QDate admitted(2024, 2, 20);
    const struct {
        const char* text;
        const char* said;
    } dates[] = {
        {"abc", "Doctor 2, row 3: \"abc\" is not a date (MM/DD/YYYY). Nothing was saved."},
        {"3/6/2024", "Doctor 2, row 3: 03/06/2024 is after today (03/05/2024). Nothing was saved."},
        {"2025-01-01", "Doctor 2, row 3: 01/01/2025 is after today (03/05/2024). Nothing was saved."},
        {"2/19/2024", "Doctor 2, row 3: 02/19/2024 is before the admission (02/20/2024). Nothing was saved."},
        {"12/31/2023", "Doctor 2, row 3: 12/31/2023 is before the admission (02/20/2024). Nothing was saved."},
        {"03/05/2024", ""},
        {"02/20/2024", ""}};
    // The first two arguments become "Doctor 2, row 3". Text that cannot be read is quoted as it
    // stands, while a readable date is repeated as MM/DD/YYYY, so 2025-01-01 is reported as
    // 01/01/2025. An empty result means the date is accepted.
    for (const auto& d : dates) EXPECT_EQ(serviceDateProblem(2, 3, d.text, today, admitted), d.said) << d.text;
    // No admission on file checks no beginning.
    EXPECT_EQ(serviceDateProblem(2, 3, "12/31/2023", today, QDate()), "");
    // A row may go only when its text is blank and the list has more than one row.
    EXPECT_TRUE(dateRowRemovable(2, " "));
    EXPECT_FALSE(dateRowRemovable(1, ""));  // the only row of a list is kept
    EXPECT_FALSE(dateRowRemovable(3, "03/05/2024"));
}

// The figure is the claim less the payment when under-paid (900 - 650 = 250), and the payment less
// claim and refund when over-paid (1000 - 900 - 60 = 40). The word compares claim and payment
// alone, so a fully refunded over-payment stays "Over Paid" and printable with a figure of 0.00.
TEST(FollowupRules, LetterFiguresFollowThePaymentStatus) {
    const auto m = [](double p) { return Money::fromPesos(p); };
    struct Case {
        double claim, paid, refunded;
        const char* word;
        const char* caption;
        // The blanks count: each figure starts with one, and only the "Fully Paid" figure also
        // ends with one.
        const char* figure;
        bool print;
    };
    const Case cases[] = {
        {900, 650, 0, "Under Paid", "Balance", " 250.00", true},
        {900, 900, 0, "Fully Paid", "Balance", " 0.00 ", false},
        {0, 0, 0, "Fully Paid", "Balance", " 0.00 ", true},  // nothing claimed: still printable
        {900, 1000, 0, "Over Paid", "Refund", " 100.00", true},
        // The refund shown is what is still owed, as the payment list's balance reads it.
        {900, 1000, 60, "Over Paid", "Refund", " 40.00", true},
        {900, 1000, 100, "Over Paid", "Refund", " 0.00", true},
        {12870, 13190.50, 320.50, "Over Paid", "Refund", " 0.00", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.paid << " refunded " << k.refunded);
        const LetterFigures f = letterFigures(m(k.claim), m(k.paid), m(k.refunded));
        EXPECT_EQ(f.status.word, k.word);
        EXPECT_EQ(f.status.balanceCaption, k.caption);
        EXPECT_EQ(f.status.figureText, k.figure);
        EXPECT_EQ(f.printAllowed, k.print);
    }
    // The claim text has the leading blank too, and no thousands separator.
    EXPECT_EQ(letterFigures(m(12345.5), m(0), m(0)).claimText, " 12345.50");
}

TEST(FollowupRules, CaptionWordsAndVoucherAmount) {
    // The year named is two before the given date's: 2026 gives 2024.
    EXPECT_EQ(deniedCaption(QDate(2026, 1, 1)), "2024 Downwards");
    EXPECT_EQ(memberTypeWord("1"), "SSS");
    EXPECT_EQ(memberTypeWord("4"), "INDIGENT");
    EXPECT_EQ(memberTypeWord("5"), "");
    EXPECT_EQ(memberTypeWord(" 1"), "");  // the exact text decides
    // Pesos are padded to at least two digits, so 5 becomes 05.00; longer amounts are left as they
    // are, without separators.
    EXPECT_EQ(voucherAmount(Money{}), "00.00");
    EXPECT_EQ(voucherAmount(Money::fromPesos(5)), "05.00");
    EXPECT_EQ(voucherAmount(Money::fromPesos(123.5)), "123.50");
    EXPECT_EQ(voucherAmount(Money::fromPesos(12345.5)), "12345.50");
}

TEST(FollowupRules, DayAllowance) {
    // Entries that are not numbers add nothing, so 10 + 12 makes 22.
    const int used = consumedDays({"10", "12", "abc", ""});
    EXPECT_EQ(used, 22);
    // The flag chooses the limit: 45 - 22 = 23 without it, 90 - 22 = 68 with it.
    EXPECT_EQ(daysAvailable(dayLimit(false), used), 23);
    EXPECT_EQ(daysAvailable(dayLimit(true), used), 68);
    EXPECT_EQ(daysAvailable(45, 45), 0);
    // Days beyond the limit give 0, never a negative number.
    EXPECT_EQ(daysAvailable(45, 50), 0);
    // The last argument is what gets subtracted: 45 - 30 = 15 although the second has already
    // reached 45. Once the second exceeds the limit, as 46 does, the result is 0 whatever the
    // subtraction would leave.
    EXPECT_EQ(otherDaysAvailable(45, 46, 0), 0);
    EXPECT_EQ(otherDaysAvailable(45, 45, 30), 15);
    EXPECT_EQ(otherDaysAvailable(45, 0, 0), 45);
    // The flag picks "Member" or "Patient". The date text is inserted unchecked, so an empty one
    // leaves "since ." at the end.
    EXPECT_EQ(allowanceWarning(true, 45, "01/02/2026"),
              "Warning:Member already consumed the maximum of 45 days since 01/02/2026.");
    EXPECT_EQ(allowanceWarning(false, 90, ""),
              "Warning:Patient already consumed the maximum of 90 days since .");
}

}  // namespace
