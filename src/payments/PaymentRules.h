#pragma once

#include <QString>
#include <optional>

#include "shared/Money.h"

namespace payments {

using shared::Money;

// How a payment splits over the four benefit categories.
struct Split {
    Money roomBoard, drugs, others, operatingRoom;
    Money total() const { return roomBoard + drugs + others + operatingRoom; }
    bool operator==(const Split&) const = default;
};

// The insurer's withholding tax: 2 % of the base, to the centavo, ties to even (18,500.00 gives
// 370.00). Site VOQT has none withheld.
Money withholdingTax(Money base, const QString& siteCode);
// Site ZQ's tax while the split is typed: 2 % of the base, shown to the centavo (half away).
Money liveTax(Money base);

// The payment amount of a split: its total less the tax, plus the doctors' payments of the claim
// when the single-claim window posts a case-rate package claim (the batch passes none).
Money netPayment(const Split& split, Money tax, Money doctorsPayments = {});

// A payment with a split is what its split comes to less its tax (with the doctors' payments a
// case-rate package claim's box adds): a payment box typed over after its split is refused, and
// `problem` names the difference, so that no payment is stored beside a split that does not add up
// to it. A payment without a split (every category nothing) is its amount alone. (A correction
// saved untouched stores an older payment as it was: the windows let that through.)
bool paymentAddsUpToSplit(const Split& split, Money tax, Money payment, Money doctorsPayments = {},
                          QString* problem = nullptr);

// What a payment stores as its Amount: the net payment (the split less the tax, as the entry
// windows show it), with the tax put back where the Amount holds it (site ZEK), so that every
// reader counts the payment once (platform/db/ClaimPeople.h).
// `doctorsPayments` are the doctors' payments a case-rate package claim's box adds: they are
// stored on the doctors' rows and are not stored again with the hospital's payment.
Money storedPaymentAmount(Money net, Money tax, const QString& siteCode, Money doctorsPayments = {});

// A doctor's net fee from the payment and his withholding rate in per cent: the payment less
// rate per cent of the payment divided by 1.12, to the centavo, halves away (560.00 at 10 gives
// 510.00, 100.00 at 10 gives 91.07).
Money doctorNet(Money payment, double ratePercent);

// What is left of an OR: its amount less what the postings have used.
Money orBalance(Money orAmount, Money used);
// The amount boxes are locked and auto-allocation is off when nothing (or less than nothing) is
// left of the OR, or no OR is named.
bool orLocksEntry(Money balance, const QString& orText);

// Whether a payment that draws `draw` on a receipt fits in it: `left` is what the receipt has left
// with everything stored against it, `replaced` what the payment being corrected drew on the same
// receipt (nothing for a new payment). A payment that draws no more than the one it replaces always
// fits, so that a correction may lower a payment on a receipt older data overdrew.
enum class ReceiptFit { Fits, NothingLeft, TooMuch };
ReceiptFit receiptFit(Money left, Money replaced, Money draw);
// The words of a receipt that has nothing left, and of a payment more than what is left of it.
QString receiptUsedUpWords();
QString receiptTooSmallWords(const QString& orNumber, Money left);

// A claim's payment status against its hospital claim.
enum class PaidStatus { Under, Full, Over };
struct ClaimStatus {
    PaidStatus status = PaidStatus::Full;
    QString word;            // "Under Paid", "Fully Paid", "Over Paid"
    QString balanceCaption;  // "Balance" or "Refund"
    QString figureText;      // the balance label: " 150.00", " 0.00 ", " -20.00"
    bool newAllowed = true;  // a claim with a positive hospital claim that is exactly paid takes no more
};
// hospitalClaim: the hospital claim; paid: the claim's payments with their tax; hasPayments:
// whether the claim has payment rows (without them nothing counts as deducted); refunded: what
// was refunded on an over-paid claim.
ClaimStatus claimStatus(Money hospitalClaim, Money paid, bool hasPayments, Money refunded);
// The status word alone, for lists.
QString statusWord(PaidStatus status);

// A refund gives back what the insurer paid over the claim, and no more: the refund as the claim's
// figures count it (the hospital's share, and the doctors' where the claim holds their fees)
// above the over-payment (paid less the claim's amount) is refused, and `problem` says so.
bool refundWithinOverPayment(Money amount, Money paid, Money refunded, QString* problem = nullptr);
// The same for the doctors' share refunded of a claim whose amount does not hold their fees: no
// more than what the insurer paid each doctor over his fee claimed, added up over the doctors
// (`paidOver`). A doctor paid short is owed the rest; it is not netted against another's excess.
bool doctorsRefundWithinOverPayment(Money paidOver, Money refunded, QString* problem = nullptr);
// A payment deleted or lowered under a refund that stands: refused where the refund would then be
// above what is still paid over the claim, so that no claim stays refunded out of money the insurer
// no longer paid. `doctors` words it for the doctors' refund of a claim that does not hold their fees
// (then `amount` is nothing and `paidAfter` what the doctors were paid over their fees, each his own).
bool paymentChangeKeepsRefund(Money amount, Money paidAfter, Money refunded, bool doctors,
                              QString* problem = nullptr);

// What a key does in a payment amount box.
enum class KeyVerdict { Pass, Refuse, NextField };
// The payment amount box: digits, Backspace and one decimal point with at most two digits behind
// it; a box already holding maxLength characters takes any key; Enter moves on. `text` is the
// box's text and `caret` the insertion point before the key. A key typed over a selection (as Tab
// into a filled box selects it) replaces it, so it is judged against the text without the
// selection (`selectionStart`, `selectionLength`; no selection is a length of 0).
KeyVerdict paymentAmountKey(const QString& text, int caret, QChar key, int maxLength, int selectionStart,
                            int selectionLength);
// The split and tax boxes: digits, Backspace, Delete, one decimal point; Enter moves on. A key typed
// over a selection is judged as for the payment box.
KeyVerdict categoryAmountKey(const QString& text, QChar key, int selectionStart, int selectionLength);
// Whether a key is one the amount filters judge: a character it would put in the box, Backspace or
// Enter. Every other key (Tab and Shift+Tab, Escape, the arrows, Delete) does what it does in any
// box: Tab moves on to the next box, Escape closes the window.
bool amountFilterJudges(QChar key);
// Whether a text may stand in an amount box as the clerk edits it, pasted or typed: digits with
// at most one point and, where `decimals` is not negative, no more digits behind it than that.
// Blanks around it and a leading minus (a figure the window worked out below nothing) are kept,
// so that such a figure can still be corrected in the box.
bool amountTextAcceptable(const QString& text, int decimals = -1);

// The largest amount a box takes, in centavos: far above any claim, and small enough that the
// stored pesos and every sum of them keep each centavo exactly.
inline constexpr std::int64_t kLargestAmountCentavos = 99999999999999;

// An amount box as the clerk filled it: empty is 0; a text that is no number (letters included),
// negative, finer than a centavo or above the largest amount has no value, and `problem` (when
// given) says so naming the box.
std::optional<Money> readAmountBox(const QString& text, const QString& boxName, QString* problem = nullptr);

}  // namespace payments
