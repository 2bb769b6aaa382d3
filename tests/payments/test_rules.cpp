#include "payments/PaymentRules.h"
#include <gtest/gtest.h>

using namespace payments;

namespace {

Money pesos(double p) { return Money::fromPesos(p); }

TEST(PaymentRules, WithholdingTaxIsTwoPercentToTheCentavoTiesToEven) {
    struct Case {
        double base;
        const char* site;
        const char* tax;
    };
    const Case cases[] = {
        {18500, "DEMO", "370"},   {0.25, "DEMO", "0"},     // 0.005: tie, 0 is even
        {0.75, "DEMO", "0.02"},   {0.76, "DEMO", "0.02"},  // 0.015: tie to even 0.02; 0.0152
        {1.25, "DEMO", "0.02"},   {18500, "VOQT", "0"},    // 0.025: tie to even 0.02
        {-0.75, "DEMO", "-0.02"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.base);
        EXPECT_EQ(withholdingTax(pesos(k.base), k.site).plain(), k.tax);
    }
    EXPECT_EQ(liveTax(pesos(0.25)).plain(), "0.01");  // ZQ shows the unrounded tax to two places
}

TEST(PaymentRules, NetPaymentIsTheSplitLessTaxPlusAPackageClaimsDoctorsPayments) {
    const Split split{pesos(10000), pesos(5000), pesos(2500), pesos(1000)};
    const Money tax = withholdingTax(split.total(), "DEMO");
    EXPECT_EQ(netPayment(split, tax).format("#,##0.00"), "18,130.00");
    EXPECT_EQ(netPayment(split, tax, pesos(1960)).format("#,##0.00"), "20,090.00");
}

TEST(PaymentRules, DoctorsNetFeeLeavesTheRateOfThePaymentOverOnePointOneTwo) {
    EXPECT_EQ(doctorNet(pesos(560), 10).plain(), "510");
    EXPECT_EQ(doctorNet(pesos(100), 10).plain(), "91.07");
    EXPECT_EQ(doctorNet(pesos(1070), 0).plain(), "1070");
    EXPECT_EQ(doctorNet(pesos(1120), 15).plain(), "970");
}

// A receipt older data overdrew is as used up as one with nothing left; a correction that draws no
// more than the payment it replaces fits whatever is left.
TEST(PaymentRules, AnORLocksEntryWhenNothingOrLessIsLeftOrNoneIsNamed) {
    EXPECT_EQ(orBalance(pesos(1000), pesos(400)).plain(), "600");
    EXPECT_TRUE(orLocksEntry(orBalance(pesos(1000), pesos(1000)), "OR1"));
    EXPECT_TRUE(orLocksEntry(orBalance(pesos(1000), pesos(1200)), "OR1"));
    EXPECT_FALSE(orLocksEntry(orBalance(pesos(1000), pesos(999)), "OR1"));
    EXPECT_TRUE(orLocksEntry(pesos(50), "  "));
    const struct {
        int left, replaced, draw;
        ReceiptFit fit;
    } cases[] = {{100, 0, 100, ReceiptFit::Fits},          {100, 0, 101, ReceiptFit::TooMuch},
                 {0, 0, 1, ReceiptFit::NothingLeft},       {-50, 0, 1, ReceiptFit::NothingLeft},
                 {0, 300, 300, ReceiptFit::Fits},          {0, 300, 301, ReceiptFit::TooMuch},
                 {-50, 300, 200, ReceiptFit::Fits},        {-400, 300, 250, ReceiptFit::Fits},
                 {-400, 300, 350, ReceiptFit::NothingLeft}};
    for (const auto& c : cases)
        EXPECT_EQ(receiptFit(pesos(c.left), pesos(c.replaced), pesos(c.draw)), c.fit)
            << c.left << " left, " << c.replaced << " replaced, " << c.draw << " drawn";
}

TEST(PaymentRules, ClaimStatusComparesTheClaimWithItsPayments) {
    struct Case {
        double claim, paid;
        bool rows;
        double refunded;
        const char* word;
        const char* caption;
        const char* figure;
        bool newAllowed;
    };
    const Case cases[] = {
        {900, 750, true, 0, "Under Paid", "Balance", " 150.00", true},
        {900, 900, true, 0, "Fully Paid", "Balance", " 0.00 ", false},
        {900, 950, true, 30, "Over Paid", "Refund", " -20.00", true},
        {900, 950, true, 50, "Over Paid", "Refund", " 0.00", true},
        {0, 0, false, 0, "Fully Paid", "Balance", " 0.00 ", true},
        {900, 0, false, 0, "Under Paid", "Balance", " 900.00", true},
        // Compared to the centavo, with no tolerance either way.
        {1234.57, 1234.57, true, 0, "Fully Paid", "Balance", " 0.00 ", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.figure);
        const ClaimStatus s = claimStatus(pesos(k.claim), pesos(k.paid), k.rows, pesos(k.refunded));
        EXPECT_EQ(s.word, k.word);
        EXPECT_EQ(s.balanceCaption, k.caption);
        EXPECT_EQ(s.figureText, k.figure);
        EXPECT_EQ(s.newAllowed, k.newAllowed);
    }
}

TEST(PaymentRules, PaymentAmountKeysTakeDigitsAndOnePointWithTwoDecimals) {
    // A key typed over a selection takes its place (Tab into a filled box selects all of it), so
    // it is judged against what is left of the text: `from`/`length` is the selection, -1/0 none.
    struct Case {
        const char* text;
        int caret;
        int from;
        int length;
        QChar key;
        KeyVerdict verdict;
    };
    const Case cases[] = {
        {"12", 2, -1, 0, u'5', KeyVerdict::Pass},
        {"12", 2, -1, 0, u'.', KeyVerdict::Pass},
        {"12.5", 4, -1, 0, u'.', KeyVerdict::Refuse},
        {"12.50", 5, -1, 0, u'1', KeyVerdict::Refuse},
        {"12.50", 1, -1, 0, u'1', KeyVerdict::Pass},  // typing in front of the point
        {"12.5", 4, -1, 0, u'0', KeyVerdict::Pass},
        {"12", 2, -1, 0, u'a', KeyVerdict::Refuse},
        {"12", 2, -1, 0, QChar(8), KeyVerdict::Pass},
        {"12", 2, -1, 0, QChar(13), KeyVerdict::NextField},
        {"1234567.89", 10, -1, 0, u'x', KeyVerdict::Pass},  // a full box passes keys unchecked
        // the whole text selected: any figure may start again
        {"882.00", 6, 0, 6, u'5', KeyVerdict::Pass},
        {"882.00", 6, 0, 6, u'.', KeyVerdict::Pass},
        {"882.00", 6, 0, 6, u'a', KeyVerdict::Refuse},
        {"1234567.89", 10, 0, 10, u'x', KeyVerdict::Refuse},  // no longer full once replaced
        // part selected: the point kept outside the selection still counts
        {"882.00", 2, 0, 2, u'.', KeyVerdict::Refuse},
        {"882.00", 6, 2, 2, u'.', KeyVerdict::Pass},    // "2." replaced: 88 + . + 00
        {"882.00", 6, 4, 2, u'7', KeyVerdict::Pass},    // the decimals replaced: 882.7
        {"882.00", 6, 5, 1, u'7', KeyVerdict::Pass},    // one decimal replaced: 882.07
        {"882.00", 3, 0, 3, u'9', KeyVerdict::Pass},    // in front of the point
        {"882.0", 5, -1, 0, u'7', KeyVerdict::Pass},    // no selection, one decimal
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(QStringLiteral("%1 [%2+%3] + %4").arg(k.text).arg(k.from).arg(k.length).arg(k.key).toStdString());
        EXPECT_EQ(paymentAmountKey(k.text, k.caret, k.key, 10, k.from, k.length), k.verdict);
    }
    struct CategoryCase {
        const char* text;
        int from;
        int length;
        QChar key;
        KeyVerdict verdict;
    };
    const CategoryCase categoryCases[] = {
        {"1.5", -1, 0, u'.', KeyVerdict::Refuse},   {"15", -1, 0, u'.', KeyVerdict::Pass},
        {"15", -1, 0, QChar(127), KeyVerdict::Pass}, {"15", -1, 0, u'-', KeyVerdict::Refuse},
        {"400.00", 0, 6, u'.', KeyVerdict::Pass},   // Tab selected it all: ".5" starts a new figure
        {"400.00", 0, 3, u'.', KeyVerdict::Refuse}, // the point stays outside the selection
        {"400.00", 2, 2, u'.', KeyVerdict::Pass},   // the point inside the selection
        {"400.00", 0, 6, u'x', KeyVerdict::Refuse},
    };
    for (const CategoryCase& k : categoryCases) {
        SCOPED_TRACE(QStringLiteral("%1 [%2+%3] + %4").arg(k.text).arg(k.from).arg(k.length).arg(k.key).toStdString());
        EXPECT_EQ(categoryAmountKey(k.text, k.key, k.from, k.length), k.verdict);
    }
    // Tab, Escape and Delete are no characters of an amount: the filters leave them to the box.
    for (const QChar key : {QChar(u'\t'), QChar(27), QChar(127)}) EXPECT_FALSE(amountFilterJudges(key));
    for (const QChar key : {QChar(u'a'), QChar(u'5'), QChar(8), QChar(13)})
        EXPECT_TRUE(amountFilterJudges(key));
}

// What a box may hold as the clerk edits it, pasted or typed: what its keys may put there.
TEST(PaymentRules, AnAmountBoxHoldsWhatItsKeysMayTypeWhateverWayItComes) {
    struct Case {
        const char* text;
        int decimals;
        bool acceptable;
    };
    const Case cases[] = {
        {"", 2, true},        {"3000", 2, true},      {"3000.5", 2, true},  {".00", 2, true},
        {"12.34", 2, true},   {"12.345", 2, false},   {"12.345", -1, true}, {"1.2.3", -1, false},
        {"12abc", -1, false}, {"3000\t5", -1, false}, {"1,500", -1, false}, {"+5", -1, false},
        {"-18.00", 2, true},  // a figure the window worked out below nothing can be corrected
        {"5-", -1, false},    {"\u0665", -1, false},  // a digit of another script is no amount
    };
    for (const Case& k : cases)
        EXPECT_EQ(amountTextAcceptable(QString::fromUtf8(k.text), k.decimals), k.acceptable)
            << k.text << " / " << k.decimals;
}

TEST(PaymentRules, AmountBoxesRefuseWhatIsNoAmountNamingTheBox) {
    QString why;
    EXPECT_EQ(readAmountBox("1,500.00", "Drugs", &why)->plain(), "1500");
    EXPECT_EQ(readAmountBox("", "Drugs", &why)->plain(), "0");
    EXPECT_FALSE(readAmountBox("abc", "Drugs", &why));
    EXPECT_TRUE(why.startsWith("Drugs"));
    EXPECT_FALSE(readAmountBox("-5", "Tax", &why));
    EXPECT_TRUE(why.startsWith("Tax"));
    EXPECT_FALSE(readAmountBox("1.005", "Payment", &why));
    // Huge amounts and numbers written with letters are named, never stored changed.
    for (const char* text : {"1e15", "1000000000000000", "inf", "12abc"}) {
        why.clear();
        EXPECT_FALSE(readAmountBox(text, "OR", &why)) << text;
        EXPECT_TRUE(why.startsWith("OR: \"")) << why.toStdString();
    }
    EXPECT_EQ(readAmountBox("999,999,999,999.99", "OR", &why)->plain(), "999999999999.99");
}

}  // namespace
