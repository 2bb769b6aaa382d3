// Posting, correcting and deleting the payments of the batch entry's OR.

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "PaymentBoxes.h"
#include "PaymentEntries.h"
#include "Signoffs.h"
#include "frmPaymentBatchEntry.h"
#include "payment_store.h"
#include "platform/db/DbError.h"
#include "platform/hospital/ClaimRecord.h"
#include "platform/ui/Dialogs.h"
#include "procedures.h"
#include "rights/frmDeletePassword.h"
#include "shared/AppContext.h"
#include "shared/HospitalComponents.h"

namespace payments {

void frmPaymentBatchEntry::cmdSave_Click() {
    // The program's own checks of what was typed and of the claim come before the supervisor
    // signs in, so that nobody signs in for a save that is refused.
    if (txtEntry->text().trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("Please insert payment amount!"), ui::Buttons::Ok);
        return;
    }
    const std::optional<TypedPayment> typed =
        readTypedPayment({txtRoomBoard, txtDrugs, txtOthers, txtORAmt, txtTax, txtAPVNum}, txtEntry);
    if (!typed) return;
    const Money amount = typed->amount;
    if (amount <= Money{}) {
        ui::msgBox(QStringLiteral("Please insert payment amount!"), ui::Buttons::Ok);
        return;
    }
    // The payment stored is the split typed less its tax, as the single entry stores it.
    const Money tax = shared::app().settings.SiteCode == QLatin1String("VOQT") ? Money{} : typed->tax;
    // A payment taken back and saved as it showed stores an older payment as it was, whatever its
    // split.
    const auto asStored = [&] {
        if (!updateMode()) return false;
        try {
            const auto stored = store::loadPaymentDetails(taken_->idNum, taken_->orNumber, taken_->order);
            return stored && stored->split == typed->split && stored->tax == tax &&
                   amount == store::paymentDraw(taken_->idNum, taken_->orNumber, taken_->order);
        } catch (const db::DbError&) {
            return false;  // a payment that cannot be read is judged as typed
        }
    };
    if (QString problem; !paymentAddsUpToSplit(typed->split, tax, amount, {}, &problem) && !asStored()) {
        ui::msgBox(problem, ui::Buttons::Ok, QString(), ui::Icon::Exclamation);
        txtEntry->setFocus();
        return;
    }
    const QString orNumber = txtPayment->text().trimmed();
    try {
        // What is left of the receipt, read again: another clerk may have drawn on it since. A
        // correction gives back what its payment drew (it stays drawn until the correction is stored).
        LoadORAmount();
        const Money left = Money::leading(txtORAmount->text());
        const Money replaced =
            updateMode() && QString::compare(taken_->orNumber, orNumber, Qt::CaseInsensitive) == 0
                ? store::paymentDraw(taken_->idNum, orNumber, taken_->order)
                : Money{};
        if (tellReceiptFit(orNumber, left, replaced, amount) != ReceiptFit::Fits) return;
        if (idNum_.trimmed().isEmpty() || !shared::ClaimRecord().Load(idNum_)) {
            // A claim the window showed is one another clerk removed since.
            const bool shown = loadedStamp_.onFile && QString::compare(loadedStamp_.idNum, idNum_.trimmed(),
                                                                       Qt::CaseInsensitive) == 0;
            ui::msgBox(
                shown
                    ? db::claimRemovedWords()
                    : QStringLiteral("Claim %1 is not on file; no payment was posted.").arg(idNum_.trimmed()),
                ui::Buttons::Ok, QString(), ui::Icon::Exclamation);
            return;
        }
        // A claim takes one payment of a cheque here; a further one is a correction.
        if (!updateMode() && store::orExists(idNum_, orNumber)) {
            ui::msgBox(QStringLiteral("OR # already exists.  Please type the correct OR #."), ui::Buttons::Ok,
                       QStringLiteral("MESSAGE"), ui::Icon::Information);
            return;
        }
    } catch (const db::DbError& e) {
        tellDbError(e);
        return;
    }
    const std::optional<store::Signoff> signoff = supervisorSignoff(QStringLiteral("Save Payment - Batch"));
    if (!signoff) return;
    try {
        if (ui::msgBox(QStringLiteral("Are you sure?"), ui::Buttons::YesNo, QStringLiteral("MESSAGE"),
                       ui::Icon::Question) != ui::Answer::Yes)
            return;
        const Split split = typed->split;
        // At site ZEK the stored amount holds its tax, as every reader of a payment expects.
        const Money stored = storedPaymentAmount(amount, tax, shared::app().settings.SiteCode);
        // The claim as the window showed it; a claim the window has not loaded need only be on file.
        db::ClaimStamp* loaded =
            QString::compare(loadedStamp_.idNum, idNum_.trimmed(), Qt::CaseInsensitive) == 0 ? &loadedStamp_
                                                                                             : nullptr;
        if (updateMode()) {
            store::Correction e{taken_->idNum, taken_->orNumber,  taken_->order,     orNumber, stored, tax,
                                split,         dtPayment->date(), txtAPVNum->text(), false,    loaded};
            paymentOrder_ = QString::number(store::editPayment(e, *signoff));
            taken_.reset();
            cmdSave->setText(QStringLiteral("Save"));
        } else {
            store::Posting p{idNum_, orNumber, stored, tax, split, dtPayment->date(), txtAPVNum->text(),
                             false,  false,    loaded};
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
        tellDbError(e);
    }
}

std::optional<db::ClaimStamp> frmPaymentBatchEntry::stampOfListedRow(int row) {
    const QString orNumber = txtPayment->text().trimmed();
    try {
        db::ClaimStamp stamp =
            db::takeClaimStamp(shared::conn(), flexMSHList->item(row, cAdmNum)->text().trimmed());
        const db::Recordset rs = store::orPaymentList(orNumber, dtPayment->date());
        for (int r = 0; r < rs.recordCount(); ++r) {
            bool same = true;
            for (const int c : {cAdmNum, cDatePaid, cOrder, cCentavos})
                same = same && flexMSHList->item(row, c) &&
                       rs.at(r, c).toText() == flexMSHList->item(row, c)->text();
            if (same) return stamp;
        }
        ui::msgBox(db::claimChangedWords(), ui::Buttons::Ok, QString(), ui::Icon::Exclamation);
        relistPayments(orNumber);
    } catch (const db::DbError& e) {
        tellDbError(e);
    }
    return std::nullopt;
}

void frmPaymentBatchEntry::relistPayments(const QString& orNumber) {
    LoadORListPayments(orNumber);
    ComputeTotal();
    if (taken_) {
        for (int r = flexMSHList->rowCount() - 1; r >= 0; --r) {
            const QTableWidgetItem* claim = flexMSHList->item(r, cAdmNum);
            const QTableWidgetItem* order = flexMSHList->item(r, cOrder);
            if (claim && order &&
                QString::compare(claim->text().trimmed(), taken_->idNum, Qt::CaseInsensitive) == 0 &&
                order->text().toInt() == taken_->order)
                flexMSHList->removeRow(r);
        }
    }
    LoadORAmount();
}

bool frmPaymentBatchEntry::purgedRow(int row) {
    // What a purged claim drew on the receipt stays drawn: its payment is the receipt's record.
    if (!flexMSHList->item(row, cStatus) || flexMSHList->item(row, cStatus)->text() != purgedPostingStatus())
        return false;
    ui::msgBox(
        QStringLiteral("Claim %1 was purged; its payment stays on the receipt as it was drawn and cannot "
                       "be changed or deleted.")
            .arg(flexMSHList->item(row, cAdmNum)->text().trimmed()),
        ui::Buttons::Ok, QStringLiteral("Message"), ui::Icon::Information);
    return true;
}

void frmPaymentBatchEntry::flexMSHList_DblClick() {
    int row = flexMSHList->currentRow();
    if (row < 0 || !flexMSHList->item(row, cAdmNum) ||
        flexMSHList->item(row, cAdmNum)->text().trimmed().isEmpty())
        return;
    if (purgedRow(row)) return;
    if (ui::msgBox(QStringLiteral("Do you want to update this patient?"), ui::Buttons::YesNo,
                   QStringLiteral("Message")) != ui::Answer::Yes)
        return;
    if (taken_) {
        // Another row leaves the correction of the payment taken back before: it is still stored,
        // and is listed again; the row picked is found again by its payment.
        QStringList key;
        for (const int c : {cAdmNum, cDatePaid, cOrder, cCentavos})
            key << (flexMSHList->item(row, c) ? flexMSHList->item(row, c)->text() : QString());
        taken_.reset();
        cmdSave->setText(QStringLiteral("&Save"));
        try {
            LoadORListPayments(txtPayment->text().trimmed());
            ComputeTotal();
            LoadORAmount();
        } catch (const db::DbError& e) {
            tellDbError(e);
            return;
        }
        row = -1;
        for (int r = 0; r < flexMSHList->rowCount() && row < 0; ++r) {
            QStringList shown;
            for (const int c : {cAdmNum, cDatePaid, cOrder, cCentavos})
                shown << (flexMSHList->item(r, c) ? flexMSHList->item(r, c)->text() : QString());
            if (shown == key) row = r;
        }
        if (row < 0) {
            ui::msgBox(db::claimChangedWords(), ui::Buttons::Ok, QString(), ui::Icon::Exclamation);
            return;
        }
        flexMSHList->setCurrentCell(row, cAdmNum);
    }
    const std::optional<db::ClaimStamp> listed = stampOfListedRow(row);
    if (!listed) return;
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
        // The update stores over the payment as the row showed it.
        loadedStamp_ = *listed;
        taken_ = TakenBack{idNum, orNumber, order};
        paymentOrder_ = QString::number(order);
        if (const auto details = store::loadPaymentDetails(idNum, orNumber, order))
            showPaymentDetails(*details, {txtRoomBoard, txtDrugs, txtOthers, txtORAmt, txtTax, txtAPVNum});
    } catch (const db::DbError& e) {
        tellDbError(e);
    }
    txtEntry->setText(amount.format(QStringLiteral("#########0.00")));
    flexMSHList->removeRow(row);
    LoadORAmount();
}

void frmPaymentBatchEntry::cmdDelete_Click() {
    // Whether a payment is chosen is asked before the supervisor signs in for its deletion.
    const int row = flexMSHList->currentRow();
    if (row < 0 || !flexMSHList->item(row, cAdmNum) ||
        flexMSHList->item(row, cAdmNum)->text().trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("No payments to be deleted!"), ui::Buttons::Ok);
        return;
    }
    if (purgedRow(row)) return;
    std::optional<db::ClaimStamp> listed = stampOfListedRow(row);
    if (!listed) return;
    const std::optional<store::Signoff> signoff = supervisorSignoff(QStringLiteral("Delete Payment - Batch"));
    if (!signoff) return;
    const QString orNumber = txtPayment->text().trimmed();
    const QString idNum = flexMSHList->item(row, cAdmNum)->text().trimmed();
    const int order = flexMSHList->item(row, cOrder)->text().toInt();
    auto& password = rights::frmDeletePassword::instance();
    password.Show();
    try {
        if (password.OKCharge()) {
            store::Signoff who = *signoff;
            if (who.supervisor.isEmpty()) who.supervisor = password.VerifyID();
            // Only the payment as its row showed it: orders are reused, so the OR and order alone
            // may name a payment another clerk posted since.
            const auto remove = [&] {
                db::refuseIfClaimChanged(shared::conn(), *listed);
                store::deletePayments(idNum, orNumber, order, who);
            };
            // A payment of the claim loaded for posting: the next post goes on from the delete
            // where nobody else had changed the claim.
            if (QString::compare(idNum, loadedStamp_.idNum, Qt::CaseInsensitive) == 0)
                db::writeKeepingClaimStamp(shared::conn(), loadedStamp_, remove);
            else
                db::writeIfClaimUnchanged(shared::conn(), *listed,
                                          [&] { store::deletePayments(idNum, orNumber, order, who); });
        } else {
            ui::msgBox(QStringLiteral("Sorry.. you are not allowed to remove payments."), ui::Buttons::Ok,
                       QStringLiteral("Message"), ui::Icon::Information);
        }
        relistPayments(orNumber);
    } catch (const db::DbError& e) {
        tellDbError(e);
    }
}

}  // namespace payments
