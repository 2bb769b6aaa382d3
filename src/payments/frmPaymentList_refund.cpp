// The refund block of the payment list: the refund tag of an over-paid claim, its date and
// figures.

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "PatientInfoFrame.h"
#include "PaymentBoxes.h"
#include "Signoffs.h"
#include "frmPaymentList.h"
#include "payment_store.h"
#include "platform/db/ClaimStamp.h"
#include "platform/db/DbError.h"
#include "platform/hospital/ClaimRecord.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "shared/HospitalComponents.h"

namespace payments {

QWidget* frmPaymentList::buildRefundBlock() {
    auto* block = new QGroupBox(QStringLiteral("Refund"), this);
    block->setObjectName(QStringLiteral("fraRefundBlock"));
    auto* grid = new QGridLayout(block);
    chkRefund = new QCheckBox(QStringLiteral("&Refunded"), block);
    chkRefund->setObjectName(QStringLiteral("chkRefund"));
    grid->addWidget(chkRefund, 0, 0);
    fraRefund = new QGroupBox(QStringLiteral("Date Refunded"), block);
    fraRefund->setObjectName(QStringLiteral("fraRefund"));
    auto* dateLayout = new QVBoxLayout(fraRefund);
    dpRefund = new QDateEdit(fraRefund);
    dpRefund->setObjectName(QStringLiteral("dpRefund"));
    dpRefund->setCalendarPopup(true);
    dpRefund->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dateLayout->addWidget(dpRefund);
    grid->addWidget(fraRefund, 1, 0);
    cmdActivate = new QPushButton(QStringLiteral("&Activate"), block);
    cmdActivate->setObjectName(QStringLiteral("cmdActivate"));
    cmdSaveRefunded = new QPushButton(QStringLiteral("&Save"), block);
    cmdSaveRefunded->setObjectName(QStringLiteral("cmdSaveRefunded"));
    cmdSaveRefunded->setEnabled(false);
    grid->addWidget(cmdActivate, 0, 1);
    grid->addWidget(cmdSaveRefunded, 1, 1, Qt::AlignTop);
    lblRefunded = new QLabel(QStringLiteral("Refunded!"), block);
    lblRefunded->setObjectName(QStringLiteral("lblRefunded"));
    lblRefunded->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    lblRefunded->hide();
    grid->addWidget(lblRefunded, 0, 2);

    picRefunded = new QFrame(block);
    picRefunded->setObjectName(QStringLiteral("picRefunded"));
    picRefunded->setFrameShape(QFrame::StyledPanel);
    // Two rows, so that the window with the panel shown still fits a 768-pixel screen.
    auto* form = new QGridLayout(picRefunded);
    txtVoucherNum = new QLineEdit(picRefunded);
    txtVoucherNum->setObjectName(QStringLiteral("txtVoucherNum"));
    txtDebitMemo = new QLineEdit(picRefunded);
    txtDebitMemo->setObjectName(QStringLiteral("txtDebitMemo"));
    txtRefund = new QLineEdit(picRefunded);
    txtRefund->setObjectName(QStringLiteral("txtRefund"));
    txtDoctorRefunded = new QLineEdit(picRefunded);
    txtDoctorRefunded->setObjectName(QStringLiteral("txtDoctorRefunded"));
    for (QLineEdit* amount : {txtRefund, txtDoctorRefunded}) amount->setAlignment(Qt::AlignRight);
    const auto addBox = [&](const char* caption, QLineEdit* box, int row, int column) {
        auto* label = new QLabel(QString::fromLatin1(caption), picRefunded);
        label->setBuddy(box);
        form->addWidget(label, row, column);
        form->addWidget(box, row, column + 1);
    };
    addBox("Voucher Number", txtVoucherNum, 0, 0);
    addBox("Debit Memo Number", txtDebitMemo, 0, 2);
    addBox("Amount Refunded ", txtRefund, 1, 0);
    addBox("Doctor Refunded ", txtDoctorRefunded, 1, 2);
    cmdOk = new QPushButton(QStringLiteral("&Ok"), picRefunded);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    form->addWidget(cmdOk, 1, 4);
    picRefunded->hide();
    grid->addWidget(picRefunded, 2, 0, 1, 3);

    connect(chkRefund, &QCheckBox::clicked, this, &frmPaymentList::chkRefund_Click);
    connect(cmdActivate, &QPushButton::clicked, this, &frmPaymentList::cmdActivate_Click);
    connect(cmdSaveRefunded, &QPushButton::clicked, this, &frmPaymentList::cmdSaveRefunded_Click);
    connect(cmdOk, &QPushButton::clicked, picRefunded, &QWidget::hide);
    // Enter shows a typed amount with its two decimals; a text that is no amount stays as typed.
    const auto reformat = [](QLineEdit* box) {
        if (const std::optional<Money> m = Money::parse(box->text())) box->setText(m->format("######0.00"));
    };
    // Enter does only that: the window's default button does not fire behind it.
    ui::onEnter(txtRefund, [this, reformat] { reformat(txtRefund); });
    ui::onEnter(txtDoctorRefunded, [this, reformat] {
        reformat(txtDoctorRefunded);
        picRefunded->hide();
    });
    return block;
}

// Every box of the refund block is the opened claim's: nothing of the claim shown before stays in
// it to be saved onto this one.
void frmPaymentList::refundOpening() {
    const hospital::ClaimRecord& claim = shared::ClaimRecord();
    const QSignalBlocker block(chkRefund);
    TotalRefunded();
    if (claim.IsRefunded) {
        dpRefund->setMaximumDate(QDate(7999, 12, 31));
        dpRefund->setDate(claim.RefundDate.date());
        chkRefund->setChecked(true);
        skipRefundPanel_ = false;
        refundedBlink_ = true;
    } else {
        dpRefund->setMaximumDate(QDate::currentDate());
        dpRefund->setDate(QDate::currentDate());
        chkRefund->setChecked(false);
    }
}

// The claim's stored refund figures in the refund block; empty boxes (and no amount) where it has
// none.
void frmPaymentList::TotalRefunded() {
    const store::RefundFigures figures = store::refundFigures(idNum_).value_or(store::RefundFigures{});
    txtRefund->setText(figures.totalRefunded.format("#######0.00"));
    txtVoucherNum->setText(figures.voucherNum);
    txtDebitMemo->setText(figures.debitMemo);
    txtDoctorRefunded->setText(figures.doctorRefunded.format("#######0.00"));
}

void frmPaymentList::refundStatusChanged(PaidStatus status) {
    const bool over = status == PaidStatus::Over;
    chkRefund->setEnabled(over);
    fraRefund->setEnabled(over);
}

void frmPaymentList::setRefundTicked(bool ticked) {
    if (ticked) {
        // A refunded claim is not denied; the denial is cleared when the refund is saved, in the
        // same write, so that closing the window unsaved leaves the claim denied as it was.
        if (chkDenied->isChecked()) {
            const QSignalBlocker block(chkDenied);
            chkDenied->setChecked(false);
            fraReason->setEnabled(false);
            denialClearedUnsaved_ = true;
        }
        fraRefund->setEnabled(true);
        cmdEdit->setEnabled(true);
        cmdNew->setEnabled(true);
        if (!skipRefundPanel_) {
            picRefunded->show();
            txtVoucherNum->setFocus();
        }
    } else {
        // "Refunded" cleared again before a save: the box shows the denial still stored.
        if (denialClearedUnsaved_) {
            const QSignalBlocker block(chkDenied);
            chkDenied->setChecked(true);
            fraReason->setEnabled(true);
            denialClearedUnsaved_ = false;
        }
        fraRefund->setEnabled(false);
        cmdEdit->setEnabled(false);
        cmdNew->setEnabled(false);
    }
    skipRefundPanel_ = false;
}

void frmPaymentList::chkRefund_Click() { setRefundTicked(chkRefund->isChecked()); }

void frmPaymentList::cmdActivate_Click() {
    chkRefund->setEnabled(true);
    cmdSaveRefunded->setEnabled(true);
    if (chkRefund->isChecked()) {
        fraRefund->setEnabled(true);
        picRefunded->show();
    } else {
        skipRefundPanel_ = false;
    }
}

void frmPaymentList::cmdSaveRefunded_Click() {
    // The amounts are checked before the supervisor signs in, for a save that can go through.
    QString problem;
    const std::optional<Money> amount =
        readAmountBox(txtRefund->text(), QStringLiteral("Amount Refunded"), &problem);
    const std::optional<Money> doctors =
        amount ? readAmountBox(txtDoctorRefunded->text(), QStringLiteral("Doctor Refunded"), &problem)
               : std::nullopt;
    if (!amount || !doctors) {
        ui::msgBox(problem, ui::Buttons::Ok, QString(), ui::Icon::Exclamation);
        picRefunded->show();
        return;
    }
    const bool ticked = chkRefund->isChecked();
    if (ticked) {
        // Bounded by the claim's figures as they stand now (store::refundFits). A claim another
        // clerk removed or changed since the window opened is said so first: its figures, read
        // now, are not the ones the clerk's refund was typed against.
        store::ClaimFigures figures;
        try {
            db::refuseIfClaimChangedOrNotOnFile(shared::conn(), labelIdNum().trimmed(), &refundStamp_);
            figures = store::claimFigures(idNum_);
        } catch (const db::DbError& e) {
            tellDbError(e);
            return;
        }
        if (!store::refundFits(figures, *amount, *doctors, &problem)) {
            ui::msgBox(problem, ui::Buttons::Ok, QString(), ui::Icon::Exclamation);
            picRefunded->show();
            return;
        }
    }
    const std::optional<store::Signoff> signoff = supervisorSignoff(QStringLiteral("Refunded"));
    if (!signoff) return;
    try {
        store::saveRefund(labelIdNum(),
                          {ticked, dpRefund->date(), *amount, txtVoucherNum->text(), txtDebitMemo->text(),
                           *doctors, &refundStamp_, ticked && denialClearedUnsaved_},
                          *signoff);
    } catch (const db::DbError& e) {
        tellDbError(e);
        return;
    }
    if (ticked && denialClearedUnsaved_)
        logAction(QStringLiteral("Adm#: %1 - Click for Denied as 0").arg(labelIdNum()));
    denialClearedUnsaved_ = false;
    fraRefund->setEnabled(false);
    chkRefund->setEnabled(false);
    picRefunded->hide();
    cmdSaveRefunded->setEnabled(false);
    try {
        TotalRefunded();
        // The status takes the refund just stored off the side that counted what it gives back.
        claimFigures_ = store::claimFigures(idNum_);
    } catch (const db::DbError& e) {
        tellDbError(e);
    }
    LoadList();
    if (ticked) refundedBlink_ = true;
}

}  // namespace payments
