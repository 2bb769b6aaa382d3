/*
 * Holds the arithmetic and the decisions behind payments, without touching a window: tax and net
 * amounts, what a receipt can still bear, a claim's status, which keys and texts an amount box
 * takes, and the limits on refunds. The functions keep no state, so each answer depends on the
 * arguments and, in two places, on shared rules from the db namespace. Checks that can fail return
 * a verdict or a false or empty result and, where the caller passes a problem string, fill in the
 * words for the clerk. Amounts are compared as Money, and a refund check with no over-payment
 * works from zero, not from a negative figure.
 */
#include "PaymentRules.h"

#include <algorithm>
#include <cmath>

#include "platform/db/ClaimPeople.h"

namespace payments {

Money withholdingTax(Money base, const QString& siteCode) {
    if (siteCode == QLatin1String("VOQT")) return {};
    // 2 % of whole centavos is a whole number of hundredths of a centavo: round those to the
    // centavo, a half going to the even neighbour.
    const std::int64_t hundredths = base.centavos() * 2;
    std::int64_t quotient = hundredths / 100;
    const std::int64_t rest = hundredths % 100;
    // A base of 0.25 gives 50 hundredths, quotient 0 and rest 50: 0 is even, so the tax stays
    // 0.00. A base of 0.75 gives 150, quotient 1 and rest 50: 1 is odd, so it becomes 0.02.
    if (rest > 50 || (rest == 50 && quotient % 2 != 0)) ++quotient;
    // Division truncates towards zero, so a negative base leaves a negative rest and needs its own
    // step downwards: -0.75 gives -0.02.
    if (rest < -50 || (rest == -50 && quotient % 2 != 0)) --quotient;
    return Money::fromCentavos(quotient);
}

Money liveTax(Money base) { return Money::fromPesos(base.pesos() * (2.0 / 100.0)); }

Money netPayment(const Split& split, Money tax, Money doctorsPayments) {
    return split.total() - tax + doctorsPayments;
}

bool paymentAddsUpToSplit(const Split& split, Money tax, Money payment, Money doctorsPayments,
                          QString* problem) {
    // Each category is tested, not the total, because amounts that cancel out would also total
    // zero.
    const bool noSplit = split.roomBoard.isZero() && split.drugs.isZero() && split.others.isZero() &&
                         split.operatingRoom.isZero();
    const Money net = netPayment(split, tax, doctorsPayments);
    // Without a split nothing is compared, neither the tax nor the doctors' payments.
    if (noSplit || payment == net) return true;
    if (problem) {
        // The last words place the net against the payment, not the other way round. A split of
        // 1,000.00 less 20.00 tax with 300.00 for the doctors is 1,280.00; against a payment of
        // 1,200.00 that reads "80.00 above the payment".
        const QString pattern = QStringLiteral("#,##0.00");
        const QString doctors = doctorsPayments.isZero()
                                    ? QString()
                                    : QStringLiteral(" with the doctors' payments of %1").arg(
                                          doctorsPayments.format(pattern));
        *problem = QStringLiteral("The payment of %1 is not what its split comes to: %2 less the tax of %3%4 "
                                  "is %5, %6 %7 the payment. Type the payment or the split again. No payment "
                                  "was saved.")
                       .arg(payment.format(pattern), split.total().format(pattern), tax.format(pattern), doctors,
                            net.format(pattern), (payment > net ? payment - net : net - payment).format(pattern),
                            payment > net ? QStringLiteral("below") : QStringLiteral("above"));
    }
    return false;
}

Money storedPaymentAmount(Money net, Money tax, const QString& siteCode, Money doctorsPayments) {
    // With a net of 1,280.00, tax of 20.00 and doctors' payments of 300.00, the hospital's part is
    // 980.00, or 1,000.00 where the Amount holds the tax.
    const Money hospital = net - doctorsPayments;
    return db::paymentAmountHoldsTax(siteCode) ? hospital + tax : hospital;
}

Money doctorNet(Money payment, double ratePercent) {
    const double p = payment.pesos();
    // Dividing by 112 takes out the 1.12 and turns the rate into per cent in one step. The
    // subtraction runs backwards, so fabs restores the sign: 560.00 at 10 is 50.00 - 560.00 =
    // -510.00, returned as 510.00.
    return Money::fromPesos(std::fabs(p / 112.0 * ratePercent - p));
}

Money orBalance(Money orAmount, Money used) { return orAmount - used; }

// A receipt drawn past its amount (older data) has less than nothing left: it is as used up as
// one with nothing left.
bool orLocksEntry(Money balance, const QString& orText) {
    return balance <= Money{} || orText.trimmed().isEmpty();
}

ReceiptFit receiptFit(Money left, Money replaced, Money draw) {
    // Must come before the tests on what is left. With left -50.00, replaced 100.00 and draw
    // 80.00, the receipt has only 50.00 to give, yet the correction lowers the overdraft and has
    // to pass.
    if (draw <= replaced) return ReceiptFit::Fits;
    if (left + replaced <= Money{}) return ReceiptFit::NothingLeft;
    return draw > left + replaced ? ReceiptFit::TooMuch : ReceiptFit::Fits;
}

QString receiptUsedUpWords() { return QStringLiteral("You have already reached the maximum OR Amount!"); }

QString receiptTooSmallWords(const QString& orNumber, Money left) {
    return QStringLiteral("The payment is more than what is left of OR # %1 (%2). No payment was posted.")
        .arg(orNumber.trimmed(), left.format(QStringLiteral("#,##0.00")));
}

QString statusWord(PaidStatus status) {
    switch (status) {
        case PaidStatus::Under:
            return QStringLiteral("Under Paid");
        case PaidStatus::Over:
            return QStringLiteral("Over Paid");
        case PaidStatus::Full:
            break;
    }
    return QStringLiteral("Fully Paid");
}

ClaimStatus claimStatus(Money hospitalClaim, Money paid, bool hasPayments, Money refunded) {
    const QString pattern = QStringLiteral("#########0.00");
    const Money deducted = hasPayments ? paid : Money{};
    // The status comes from this difference alone. The refund enters only the figure shown, so an
    // over-paid claim keeps the word "Over Paid" after its refund.
    const Money d = hospitalClaim - deducted;
    // What is left of the claim, by the rule every list of a claim's balance reads.
    const auto balance = [&] {
        return Money::fromCentavos(
            db::claimBalanceCentavos(hospitalClaim.centavos(), paid.centavos(), refunded.centavos()));
    };
    ClaimStatus s;
    if (d > Money{}) {
        s.status = PaidStatus::Under;
        s.balanceCaption = QStringLiteral("Balance");
        s.figureText = u' ' + balance().format(pattern);
    } else if (d.isZero()) {
        s.status = PaidStatus::Full;
        s.balanceCaption = QStringLiteral("Balance");
        s.figureText = QStringLiteral(" 0.00 ");
    } else {
        s.status = PaidStatus::Over;
        s.balanceCaption = QStringLiteral("Refund");
        s.figureText = u' ' + balance().format(pattern);
    }
    s.word = statusWord(s.status);
    // Only a positive claim paid to the centavo is closed. A claim of 0.00 without payments is
    // also Full but still takes one, as do under-paid and over-paid claims.
    s.newAllowed = !(hospitalClaim > Money{} && d.isZero());
    return s;
}

namespace {

constexpr QChar kBackspace(8);
constexpr QChar kEnter(13);
constexpr QChar kDelete(127);

}  // namespace

namespace {

// The box's text once a typed key has taken the place of the selection, and where the key then lands.
struct TextBeforeKey {
    QString text;
    int caret;
};
TextBeforeKey withoutSelection(const QString& text, int caret, int selectionStart, int selectionLength) {
    // QLineEdit reports a start of -1 when nothing is selected; the text and caret then stay as
    // they are.
    if (selectionLength <= 0 || selectionStart < 0 || selectionStart >= text.size()) return {text, caret};
    const int length = std::min<int>(selectionLength, static_cast<int>(text.size()) - selectionStart);
    // The key lands where the selection began: "123.45" with start 1 and length 2 becomes "1.45"
    // with the caret at 1.
    return {text.left(selectionStart) + text.mid(selectionStart + length), selectionStart};
}

}  // namespace

KeyVerdict paymentAmountKey(const QString& boxText, int boxCaret, QChar key, int maxLength, int selectionStart,
                            int selectionLength) {
    const auto [text, caret] = withoutSelection(boxText, boxCaret, selectionStart, selectionLength);
    const QString trimmed = text.trimmed();
    const bool hasPoint = trimmed.contains(u'.');
    // Stands ahead of the other tests, so in a full box even Enter gives Pass and not NextField.
    // The selection is already taken out, so typing over a filled box is judged by the rules
    // below.
    if (maxLength > 0 && trimmed.size() >= maxLength) return KeyVerdict::Pass;
    if (key == kEnter) return KeyVerdict::NextField;
    if (key == u'.') return hasPoint ? KeyVerdict::Refuse : KeyVerdict::Pass;
    if (key == kBackspace) return KeyVerdict::Pass;
    if (!key.isDigit()) return KeyVerdict::Refuse;
    // Typing behind the point: at most two decimals.
    const qsizetype point = text.indexOf(u'.');
    // The point is sought in the untrimmed text because the caret counts its blanks too. In
    // "12.34" a digit at caret 2 still goes before the point and passes; at caret 3 it would be a
    // third decimal and is refused.
    const bool beforePoint = point >= 0 && caret < point + 1;
    const qsizetype afterPoint = hasPoint ? trimmed.size() - trimmed.indexOf(u'.') - 1 : -1;
    if (hasPoint && !beforePoint && afterPoint >= 2) return KeyVerdict::Refuse;
    return KeyVerdict::Pass;
}

KeyVerdict categoryAmountKey(const QString& boxText, QChar key, int selectionStart, int selectionLength) {
    // The caret passed is a dummy, since only the text is used: these boxes set no limit on
    // decimals while typing.
    const QString text = withoutSelection(boxText, 0, selectionStart, selectionLength).text;
    if (key == kEnter) return KeyVerdict::NextField;
    if (key.isDigit() || key == kBackspace || key == kDelete) return KeyVerdict::Pass;
    if (key == u'.') return text.contains(u'.') ? KeyVerdict::Refuse : KeyVerdict::Pass;
    return KeyVerdict::Refuse;
}

// Backspace and Enter are control characters, which isPrint does not cover, so they are named.
bool amountFilterJudges(QChar key) { return key == kBackspace || key == kEnter || key.isPrint(); }

bool amountTextAcceptable(const QString& text, int decimals) {
    QString t = text.trimmed();
    // The minus goes before the point is located, so that the index fits the shortened text. A
    // second minus fails as a non-digit.
    if (t.startsWith(u'-')) t.remove(0, 1);
    const qsizetype point = t.indexOf(u'.');
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        // Only the first point is exempt, so a second one is refused here. Empty text, "-" and "."
        // pass, as steps on the way to an amount.
        if (i != point && (c < u'0' || c > u'9')) return false;
    }
    return point < 0 || decimals < 0 || t.size() - point - 1 <= decimals;
}

std::optional<Money> readAmountBox(const QString& text, const QString& boxName, QString* problem) {
    // Digits only: "1e15" or "inf" read as numbers elsewhere but are no amount a clerk types.
    bool letters = false;
    for (const QChar c : text) letters = letters || c.isLetter();
    const std::optional<Money> amount = letters ? std::nullopt : Money::parse(text);
    QString why;
    // This test has to stay first, as the branches after it dereference the amount.
    if (!amount)
        why =
            QStringLiteral("%1: \"%2\" is not an amount in pesos and centavos.").arg(boxName, text.trimmed());
    else if (*amount < Money{})
        why = QStringLiteral("%1: an amount may not be negative.").arg(boxName);
    else if (*amount > Money::fromCentavos(kLargestAmountCentavos))
        why = QStringLiteral("%1: \"%2\" is more than an amount can be (999,999,999,999.99).")
                  .arg(boxName, text.trimmed());
    if (why.isEmpty()) return amount;
    if (problem) *problem = why;
    return std::nullopt;
}

bool refundWithinOverPayment(Money amount, Money paid, Money refunded, QString* problem) {
    // A claim of 1,000.00 paid 1,200.00 allows a refund of up to 200.00; paid 900.00, it allows
    // none.
    const Money over = paid > amount ? paid - amount : Money{};
    if (refunded <= over) return true;
    if (problem)
        *problem = QStringLiteral("The refund of %1 is more than the insurer paid over the claim (%2): "
                                  "a refund gives back the over-payment and no more.")
                       .arg(refunded.format(QStringLiteral("#,##0.00")), over.format(QStringLiteral("#,##0.00")));
    return false;
}

bool doctorsRefundWithinOverPayment(Money paidOver, Money refunded, QString* problem) {
    const Money over = paidOver > Money{} ? paidOver : Money{};
    if (refunded <= over) return true;
    if (problem)
        *problem = QStringLiteral("The doctors' refund of %1 is more than the insurer paid each doctor over his "
                                  "fee, added up (%2): a refund gives back the over-payment and no more; a doctor "
                                  "paid short is owed the rest.")
                       .arg(refunded.format(QStringLiteral("#,##0.00")), over.format(QStringLiteral("#,##0.00")));
    return false;
}

bool paymentChangeKeepsRefund(Money amount, Money paidAfter, Money refunded, bool doctors, QString* problem) {
    // Both checks are called without the problem string, because this refusal has its own words. A
    // claim of 1,000.00 refunded 150.00 may not have its payments lowered from 1,200.00 to
    // 1,100.00, as only 100.00 would remain over.
    if (doctors ? doctorsRefundWithinOverPayment(paidAfter - amount, refunded)
                : refundWithinOverPayment(amount, paidAfter, refunded))
        return true;
    const Money over = paidAfter > amount ? paidAfter - amount : Money{};
    if (problem)
        *problem = QStringLiteral("%1 stands refunded %2, and after this change the insurer would have paid only "
                                  "%3 over %4: take the refund back or lower it first. Nothing was stored.")
                       .arg(doctors ? QStringLiteral("The claim's doctors' share") : QStringLiteral("The claim"),
                            refunded.format(QStringLiteral("#,##0.00")), over.format(QStringLiteral("#,##0.00")),
                            doctors ? QStringLiteral("each doctor's fee, added up") : QStringLiteral("the claim"));
    return false;
}

}  // namespace payments
