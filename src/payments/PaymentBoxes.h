#pragma once

#include <optional>
#include <vector>

#include "PaymentRules.h"

class QLineEdit;

namespace db {
class DbError;
}

namespace payments {

namespace store {
struct PaymentDetails;
}

// What the payment windows share around their boxes.

// Tells the clerk that a statement failed (title "Error"), the statement in the details.
void tellDbError(const db::DbError& e);

// An amount box and the name the clerk knows it by.
struct AmountBox {
    QLineEdit* box;
    const char* name;
};
// The amounts of the boxes in their order; none when a box holds no amount, after telling the
// clerk which and putting the focus there.
std::optional<std::vector<Money>> readAmountBoxes(std::initializer_list<AmountBox> boxes);

// The split boxes of a payment window, in the order room and board, drugs, others, operating
// room, tax, APV number.
struct SplitBoxes {
    QLineEdit* roomBoard;
    QLineEdit* drugs;
    QLineEdit* others;
    QLineEdit* operatingRoom;
    QLineEdit* tax;
    QLineEdit* apvNum;
};
// Shows a stored payment's split, tax and voucher as the windows show them ("#######.00").
void showPaymentDetails(const store::PaymentDetails& details, const SplitBoxes& boxes);

// A payment as the clerk typed it: its split, tax and amount.
struct TypedPayment {
    Split split;
    Money tax;
    Money amount;
};
// Reads the split boxes and the payment box (whole readings); none when one holds no amount, after
// telling the clerk which (readAmountBoxes).
std::optional<TypedPayment> readTypedPayment(const SplitBoxes& boxes, QLineEdit* payment);

// Holds an amount box to what typing may put in it (amountTextAcceptable), whatever way the text
// comes: a paste (Ctrl+V, the box's menu, the mouse) of letters or of a second point is refused
// as a typed one is. The window's own figures (setText) are not judged.
void refuseWhatIsNoAmount(QLineEdit* box, int decimals = -1);

// Turns what the clerk types into upper case, keeping the caret where it was.
void keepUpperCase(QLineEdit* box);

}  // namespace payments
