/*
 * Moves amounts between the line edits of a payment window and Money values, and tells the clerk
 * when that fails. Reading goes through readAmountBox for each box and yields all the amounts or
 * none, while showing formats stored figures back into the same boxes. Two helpers act on the text
 * itself, one through a validator and one by rewriting it in upper case.
 */
#include "PaymentBoxes.h"

#include <QLineEdit>
#include <QValidator>

#include "payment_store.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"

namespace payments {

void tellDbError(const db::DbError& e) {
    ui::msgBox({QStringLiteral("Error"), e.message(), ui::Icon::Critical, ui::Buttons::Ok, e.describe()});
}

std::optional<std::vector<Money>> readAmountBoxes(std::initializer_list<AmountBox> boxes) {
    std::vector<Money> amounts;
    for (const AmountBox& b : boxes) {
        QString problem;
        const std::optional<Money> m = readAmountBox(b.box->text(), QString::fromLatin1(b.name), &problem);
        if (!m) {
            ui::msgBox(problem, ui::Buttons::Ok, QString(), ui::Icon::Exclamation);
            b.box->setFocus();
            // The first bad box ends the reading, so the clerk gets one message at a time and
            // amounts already read are dropped.
            return std::nullopt;
        }
        amounts.push_back(*m);
    }
    return amounts;
}

void showPaymentDetails(const store::PaymentDetails& details, const SplitBoxes& boxes) {
    const QString stored = QStringLiteral("#######.00");
    boxes.roomBoard->setText(details.split.roomBoard.format(stored));
    boxes.drugs->setText(details.split.drugs.format(stored));
    boxes.others->setText(details.split.others.format(stored));
    boxes.operatingRoom->setText(details.split.operatingRoom.format(stored));
    boxes.tax->setText(details.tax.format(stored));
    boxes.apvNum->setText(details.apvNum);
}

std::optional<TypedPayment> readTypedPayment(const SplitBoxes& boxes, QLineEdit* payment) {
    const std::optional<std::vector<Money>> a = readAmountBoxes({{boxes.roomBoard, "Room and Board"},
                                                                 {boxes.drugs, "Drugs"},
                                                                 {boxes.others, "Xray/Lab/Others"},
                                                                 {boxes.operatingRoom, "OR"},
                                                                 {boxes.tax, "Tax"},
                                                                 {payment, "Payment"}});
    if (!a) return std::nullopt;
    // The indices follow the order of the list above, and the first four also the field order of
    // Split. Moving a box in the list without its index would book an amount under another
    // category.
    return TypedPayment{{(*a)[0], (*a)[1], (*a)[2], (*a)[3]}, (*a)[4], (*a)[5]};
}

namespace {

class AmountText : public QValidator {
  public:
    AmountText(int decimals, QObject* parent) : QValidator(parent), decimals_(decimals) {}
    State validate(QString& input, int&) const override {
        // Intermediate is not used, so unfinished text such as an empty box or "12." has to count
        // as acceptable, or it could not be typed.
        return amountTextAcceptable(input, decimals_) ? Acceptable : Invalid;
    }

  private:
    int decimals_;
};

}  // namespace

// setValidator takes no ownership; the box as parent deletes the validator.
void refuseWhatIsNoAmount(QLineEdit* box, int decimals) { box->setValidator(new AmountText(decimals, box)); }

void keepUpperCase(QLineEdit* box) {
    // Leaving early ends the recursion when this runs from textChanged, which setText emits again.
    if (box->text() == box->text().toUpper()) return;
    // setText moves the caret to the end, so its place is taken first.
    const int caret = box->cursorPosition();
    box->setText(box->text().toUpper());
    box->setCursorPosition(caret);
}

}  // namespace payments
