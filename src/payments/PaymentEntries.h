#pragma once

#include <optional>

#include "PaymentRules.h"

class QDate;
class QKeyEvent;
class QLineEdit;
class QString;
class QWidget;

namespace db {
struct ClaimStamp;
}

namespace payments {

namespace store {
struct ClaimFigures;
}

// What the single and the batch payment entry share: their amount boxes, the check of a payment's
// draw on its receipt, the keys their amount boxes take, and the doctors' window opened from them.

// The boxes of a payment entry, made in this order (their tab order) under `parent`, with the names
// and lengths both entries give them: the split and its tax, the payment, the APV number, and what
// is left of the receipt (read only). The amounts stand right.
struct EntryBoxes {
    QLineEdit* roomBoard;
    QLineEdit* drugs;
    QLineEdit* others;
    QLineEdit* operatingRoom;
    QLineEdit* tax;
    QLineEdit* payment;
    QLineEdit* apvNum;
    QLineEdit* receiptLeft;
};
EntryBoxes makeEntryBoxes(QWidget* parent);
// The same boxes as the entry window's own members of those names.
template <class Entry>
void makeEntryBoxes(Entry& w, QWidget* parent) {
    const EntryBoxes b = makeEntryBoxes(parent);
    w.txtRoomBoard = b.roomBoard;
    w.txtDrugs = b.drugs;
    w.txtOthers = b.others;
    w.txtORAmt = b.operatingRoom;
    w.txtTax = b.tax;
    w.txtEntry = b.payment;
    w.txtAPVNum = b.apvNum;
    w.txtORAmount = b.receiptLeft;
}

// What the payment entry, the batch entry and the payment list show of a claim as its hospital
// claim and its total payments: the claim's one amount and its one paid figure
// (store::claimFigures), by which every list judges it. For a case-rate claim the hospital files,
// its package (the hospital's share and the doctors' case-rate fees) and all that was paid of it,
// the doctors' fees among it; for any other claim, one the member files among them, its hospital
// claim and the insurer's payments with their tax.
struct ShownClaimFigures {
    Money hospitalClaim;
    Money totalPaid;
};
ShownClaimFigures shownClaimFigures(const store::ClaimFigures& figures);
ShownClaimFigures shownClaimFigures(const QString& idNum);

// Whether a payment drawing `draw` fits in what its receipt has left (`left`, with `replaced` given
// back where it corrects a payment on the same receipt); where it does not, the clerk is told why.
ReceiptFit tellReceiptFit(const QString& orNumber, Money left, Money replaced, Money draw);

// What a key pressed in an amount box does, judged as the payment box (`payment`, ten characters
// at most) or as a split or tax box judges it. None where the amount rules leave the key to the
// window: a shortcut, a key with no text, or one they do not judge.
std::optional<KeyVerdict> amountBoxKey(const QLineEdit& box, const QKeyEvent& key, bool payment);

// Opens the doctors' window on a claim's doctors, paid on `datePaid` under receipt `orNumber`. The
// doctors paid there are the clerk's own write: the window goes on from the claim as the entry
// loaded it (`loaded`), unless another clerk changed it since (its post is then refused).
void showDoctorsPayments(const QString& idNum, const QDate& datePaid, const QString& orNumber,
                         db::ClaimStamp* loaded);

}  // namespace payments
