// Posting, correcting and deleting the payments of the batch entry's OR.

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "Signoffs.h"
#include "frmPaymentBatchEntry.h"
#include "payment_store.h"
#include "platform/db/DbError.h"
#include "platform/hospital/ClaimRecord.h"
#include "platform/ui/Dialogs.h"
#include "rights/frmDeletePassword.h"
#include "shared/AppContext.h"
#include "shared/HospitalComponents.h"

namespace payments {

void frmPaymentBatchEntry::cmdSave_Click() {
    const std::optional<store::Signoff> signoff = supervisorSignoff(QStringLiteral("Save Payment - Batch"));
    if (!signoff) return;
    if (txtEntry->text().trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("Please insert payment amount!"), ui::Buttons::Ok);
        return;
    }
    struct Box {
        QLineEdit* box;
        const char* name;
    };
    const Box boxes[] = {{txtRoomBoard, "Room and Board"},
                         {txtDrugs, "Drugs"},
                         {txtOthers, "Xray/Lab/Others"},
                         {txtORAmt, "OR"},
                         {txtTax, "Tax"},
                         {txtEntry, "Payment"}};
    std::array<Money, 6> amounts;
    for (std::size_t i = 0; i < 6; ++i) {
        QString problem;
        const std::optional<Money> m =
            readAmountBox(boxes[i].box->text(), QString::fromLatin1(boxes[i].name), &problem);
        if (!m) {
            ui::msgBox(problem, ui::Buttons::Ok, QString(), ui::Icon::Exclamation);
            boxes[i].box->setFocus();
            return;
        }
        amounts[i] = *m;
    }
    const Money amount = amounts[5];
    if (amount <= Money{}) {
        ui::msgBox(QStringLiteral("Please insert payment amount!"), ui::Buttons::Ok);
        return;
    }
    LoadORAmount();
    if (Money::leading(txtORAmount->text()).isZero()) {
        ui::msgBox(QStringLiteral("You have already reached the maximum OR Amount!"), ui::Buttons::Ok);
        return;
    }
    const QString orNumber = txtPayment->text().trimmed();
    try {
        if (idNum_.trimmed().isEmpty() || !shared::ClaimRecord().Load(idNum_)) {
            ui::msgBox(
                QStringLiteral("Claim %1 is not on file; no payment was posted.").arg(idNum_.trimmed()),
                ui::Buttons::Ok, QString(), ui::Icon::Exclamation);
            return;
        }
        if (ui::msgBox(QStringLiteral("Are you sure?"), ui::Buttons::YesNo, QStringLiteral("MESSAGE"),
                       ui::Icon::Question) != ui::Answer::Yes)
            return;
        const Split split{amounts[0], amounts[1], amounts[2], amounts[3]};
        const Money tax = shared::app().settings.SiteCode == QLatin1String("VOQT") ? Money{} : amounts[4];
        if (updateMode()) {
            store::Correction e{taken_->idNum, taken_->orNumber,  taken_->order,     orNumber, amount, tax,
                                split,         dtPayment->date(), txtAPVNum->text(), false};
            paymentOrder_ = QString::number(store::editPayment(e, *signoff));
            taken_.reset();
            cmdSave->setText(QStringLiteral("Save"));
        } else {
            // A claim takes one payment of a cheque here; a further one is a correction.
            if (store::orExists(idNum_, orNumber)) {
                ui::msgBox(QStringLiteral("OR # already exists.  Please type the correct OR #."),
                           ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Information);
                return;
            }
            store::Posting p{idNum_, orNumber, amount, tax, split, dtPayment->date(), txtAPVNum->text(),
                             false,  false};
            paymentOrder_ = QString::number(store::postPayment(p, *signoff));
        }
        logAction(QStringLiteral("Adm#: %1 - Click Save Payment By Batch").arg(idNum_.trimmed()));
        entryChanged_ = true;
        clearClaimFields();
        txtSearch->clear();
        if (LoadORListPayments(orNumber)) ComputeTotal();
        LoadORAmount();
        txtSearch->setFocus();
    } catch (const db::DbError& e) {
        ui::msgBox({QStringLiteral("Error"), e.message(), ui::Icon::Critical, ui::Buttons::Ok, e.describe()});
    }
}

void frmPaymentBatchEntry::flexMSHList_DblClick() {
    const int row = flexMSHList->currentRow();
    if (row < 0 || !flexMSHList->item(row, cAdmNum) ||
        flexMSHList->item(row, cAdmNum)->text().trimmed().isEmpty())
        return;
    if (ui::msgBox(QStringLiteral("Do you want to update this patient?"), ui::Buttons::YesNo,
                   QStringLiteral("Message")) != ui::Answer::Yes)
        return;
    // The payment taken back is the row's own: its claim, OR, order and amount.
    const QString idNum = flexMSHList->item(row, cAdmNum)->text().trimmed();
    const int order = flexMSHList->item(row, cOrder)->text().toInt();
    const Money amount = Money::fromCentavos(flexMSHList->item(row, cCentavos)->text().toLongLong());
    const QString orNumber = txtPayment->text().trimmed();
    cmdSave->setText(QStringLiteral("Update"));
    txtSearch->setText(idNum);
    txtSearch->setFocus();
    try {
        idNum_ = idNum;
        if (!LoadClaimInfo(idNum)) clearLabels();
        taken_ = TakenBack{idNum, orNumber, order};
        paymentOrder_ = QString::number(order);
        if (const auto details = store::loadPaymentDetails(idNum, orNumber, order)) {
            const QString stored = QStringLiteral("#######.00");
            txtRoomBoard->setText(details->split.roomBoard.format(stored));
            txtDrugs->setText(details->split.drugs.format(stored));
            txtOthers->setText(details->split.others.format(stored));
            txtORAmt->setText(details->split.operatingRoom.format(stored));
            txtTax->setText(details->tax.format(stored));
            txtAPVNum->setText(details->apvNum);
        }
    } catch (const db::DbError& e) {
        ui::msgBox({QStringLiteral("Error"), e.message(), ui::Icon::Critical, ui::Buttons::Ok, e.describe()});
    }
    txtEntry->setText(amount.format(QStringLiteral("#########0.00")));
    flexMSHList->removeRow(row);
    LoadORAmount();
}

void frmPaymentBatchEntry::cmdDelete_Click() {
    const std::optional<store::Signoff> signoff = supervisorSignoff(QStringLiteral("Delete Payment - Batch"));
    if (!signoff) return;
    const int row = flexMSHList->currentRow();
    if (row < 0 || !flexMSHList->item(row, cAdmNum) ||
        flexMSHList->item(row, cAdmNum)->text().trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("No payments to be deleted!"), ui::Buttons::Ok);
        return;
    }
    const QString orNumber = txtPayment->text().trimmed();
    const QString idNum = flexMSHList->item(row, cAdmNum)->text().trimmed();
    const int order = flexMSHList->item(row, cOrder)->text().toInt();
    auto& password = rights::frmDeletePassword::instance();
    password.Show();
    try {
        if (password.OKCharge()) {
            store::Signoff who = *signoff;
            if (who.supervisor.isEmpty()) who.supervisor = password.VerifyID();
            store::deletePayments(idNum, orNumber, order, who);
        } else {
            ui::msgBox(QStringLiteral("Sorry.. you are not allowed to remove payments."), ui::Buttons::Ok,
                       QStringLiteral("Message"), ui::Icon::Information);
        }
        LoadORListPayments(orNumber);
        ComputeTotal();
        LoadORAmount();
    } catch (const db::DbError& e) {
        ui::msgBox({QStringLiteral("Error"), e.message(), ui::Icon::Critical, ui::Buttons::Ok, e.describe()});
    }
}

}  // namespace payments
