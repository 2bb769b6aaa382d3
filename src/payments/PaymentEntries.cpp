#include "PaymentEntries.h"

#include <QDate>
#include <QKeyEvent>
#include <QLineEdit>

#include "frmDoctorListPatient.h"
#include "payment_store.h"
#include "platform/db/ClaimStamp.h"
#include "platform/ui/Dialogs.h"

namespace payments {

EntryBoxes makeEntryBoxes(QWidget* parent) {
    const auto box = [parent](const char* name, int maxLength, bool amount = true) {
        auto* b = new QLineEdit(parent);
        b->setObjectName(QString::fromLatin1(name));
        b->setMaxLength(maxLength);
        if (amount) b->setAlignment(Qt::AlignRight);
        return b;
    };
    EntryBoxes boxes{};
    boxes.roomBoard = box("txtRoomBoard", 10);
    boxes.drugs = box("txtDrugs", 10);
    boxes.others = box("txtOthers", 10);
    boxes.operatingRoom = box("txtORAmt", 10);
    boxes.tax = box("txtTax", 10);
    boxes.payment = box("txtEntry", 10);
    boxes.apvNum = box("txtAPVNum", 100, false);
    boxes.receiptLeft = box("txtORAmount", 32767);
    boxes.receiptLeft->setReadOnly(true);
    return boxes;
}

ShownClaimFigures shownClaimFigures(const store::ClaimFigures& figures) {
    // A case-rate claim the hospital files is paid as one package: the insurer's cheque carries the
    // doctors' case-rate fees beside the hospital's share, under the same receipt, and the payment
    // box adds the doctors' payments. Shown as the hospital's part alone, such a claim paid in full
    // would read over-paid by its doctors' fees; so every window shows the package and all that was
    // paid of it, the figures its status is judged by. Any other claim's are its hospital claim and
    // the insurer's payments with their tax.
    return {figures.amount, figures.paid};
}

ShownClaimFigures shownClaimFigures(const QString& idNum) { return shownClaimFigures(store::claimFigures(idNum.trimmed())); }

ReceiptFit tellReceiptFit(const QString& orNumber, Money left, Money replaced, Money draw) {
    const ReceiptFit fit = receiptFit(left, replaced, draw);
    switch (fit) {
        case ReceiptFit::Fits:
            break;
        case ReceiptFit::NothingLeft:
            ui::msgBox(receiptUsedUpWords(), ui::Buttons::Ok);
            break;
        case ReceiptFit::TooMuch:
            ui::msgBox(receiptTooSmallWords(orNumber, left + replaced), ui::Buttons::Ok, QString(),
                       ui::Icon::Exclamation);
            break;
    }
    return fit;
}

std::optional<KeyVerdict> amountBoxKey(const QLineEdit& box, const QKeyEvent& key, bool payment) {
    if (key.text().isEmpty() || key.modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return std::nullopt;
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    const QChar typed = enter ? QChar(13) : key.key() == Qt::Key_Backspace ? QChar(8) : key.text().at(0);
    if (!amountFilterJudges(typed)) return std::nullopt;
    return payment ? paymentAmountKey(box.text(), box.cursorPosition(), typed, 10, box.selectionStart(),
                                      box.selectionLength())
                   : categoryAmountKey(box.text(), typed, box.selectionStart(), box.selectionLength());
}

void showDoctorsPayments(const QString& idNum, const QDate& datePaid, const QString& orNumber,
                         db::ClaimStamp* loaded) {
    frmDoctorListPatient& doctors = frmDoctorListPatient::instance();
    doctors.setIDNumber(idNum);
    doctors.setDatePaid(datePaid);
    doctors.setORNumber(orNumber);
    const db::ClaimStampHanded handed(doctors.handedStamp(), loaded);
    ui::showModal(doctors);
}

}  // namespace payments
