#include "frmPaymentList.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "PatientInfoFrame.h"
#include "PaymentBoxes.h"
#include "PaymentEntries.h"
#include "Signoffs.h"
#include "frmDenied.h"
#include "frmPayment.h"
#include "payment_store.h"
#include "platform/db/ClaimStamp.h"
#include "platform/db/DbError.h"
#include "platform/db/ReadTogether.h"
#include "platform/hospital/ClaimRecord.h"
#include "platform/ui/Dialogs.h"
#include "rights/frmDeletePassword.h"
#include "shared/AdmissionLookups.h"
#include "shared/AppContext.h"
#include "shared/BillingLookups.h"
#include "shared/Format.h"
#include "shared/HospitalComponents.h"
#include "shared/LateSubmission.h"

namespace payments {

namespace {

// The window's height as it opens.
constexpr int kOpeningHeight = 560;

}  // namespace

namespace {

const QString kAmount = QStringLiteral("#########0.00");

QString amountLabel(Money m) { return u' ' + m.format(kAmount); }

// The payment order a list row carries, beside its text.
constexpr int kOrderRole = Qt::UserRole + 1;

}  // namespace

frmPaymentList::frmPaymentList(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPaymentList"));
    buildUi();
}

frmPaymentList& frmPaymentList::instance() { return shared::app().state.instances.get<frmPaymentList>(); }

void frmPaymentList::buildUi() {
    setWindowTitle(QStringLiteral("Payment List"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);

    fraPatientInfo = new PatientInfoFrame(PatientInfoFrame::Kind::PaymentList, this);
    layout->addWidget(fraPatientInfo);

    auto* middle = new QHBoxLayout;
    auto* details = new QGroupBox(QStringLiteral("Details"), this);
    auto* detailsGrid = new QGridLayout(details);
    const char* detailCaptions[] = {"Total Hospital Claim", "Total Deduction", "Balance"};
    for (int i = 0; i < 3; ++i) {
        auto* caption = new QLabel(QString::fromLatin1(detailCaptions[i]), details);
        if (i == 2) {
            lblBalanceCaption = caption;
            caption->setObjectName(QStringLiteral("Label1_6"));
        }
        lblDetails[i] = new QLabel(details);
        lblDetails[i]->setObjectName(QStringLiteral("lblDetails_%1").arg(i));
        lblDetails[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lblDetails[i]->setFrameShape(QFrame::StyledPanel);
        lblDetails[i]->setMinimumWidth(110);
        detailsGrid->addWidget(caption, i, 0);
        detailsGrid->addWidget(lblDetails[i], i, 1);
    }
    middle->addWidget(details);

    auto* pf = new QGroupBox(QStringLiteral("PF Details"), this);
    auto* pfGrid = new QGridLayout(pf);
    const char* pfCaptions[] = {"Claim", "Deduction"};
    for (int i = 0; i < 2; ++i) {
        lblPFDetails[i] = new QLabel(pf);
        lblPFDetails[i]->setObjectName(QStringLiteral("lblPFDetails_%1").arg(i));
        lblPFDetails[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lblPFDetails[i]->setFrameShape(QFrame::StyledPanel);
        lblPFDetails[i]->setMinimumWidth(110);
        pfGrid->addWidget(new QLabel(QString::fromLatin1(pfCaptions[i]), pf), i, 0);
        pfGrid->addWidget(lblPFDetails[i], i, 1);
    }
    middle->addWidget(pf);

    auto* status = new QGroupBox(QStringLiteral(" Status "), this);
    auto* statusLayout = new QVBoxLayout(status);
    optUnder = new QRadioButton(QStringLiteral("Under Paid"), status);
    optUnder->setObjectName(QStringLiteral("optUnder"));
    optFull = new QRadioButton(QStringLiteral("Fully Paid"), status);
    optFull->setObjectName(QStringLiteral("optFull"));
    optOver = new QRadioButton(QStringLiteral("Over Paid"), status);
    optOver->setObjectName(QStringLiteral("optOver"));
    for (QRadioButton* option : {optUnder, optFull, optOver}) {
        // The window sets the status; the clerk reads it.
        option->setAttribute(Qt::WA_TransparentForMouseEvents);
        option->setFocusPolicy(Qt::NoFocus);
        statusLayout->addWidget(option);
    }
    middle->addWidget(status);
    layout->addLayout(middle);

    auto* listFrame = new QGroupBox(QStringLiteral("List of Payments for &Hospital Claim"), this);
    auto* listLayout = new QHBoxLayout(listFrame);
    lvPayment = new QTreeWidget(listFrame);
    lvPayment->setObjectName(QStringLiteral("lvPayment"));
    lvPayment->setRootIsDecorated(false);
    lvPayment->setHeaderLabels(
        {QStringLiteral("OR Number"), QStringLiteral("Date of Payment"), QStringLiteral("Amount")});
    lvPayment->header()->setDefaultAlignment(Qt::AlignLeft);
    lvPayment->headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    lvPayment->setColumnWidth(0, 170);
    lvPayment->setColumnWidth(1, 130);
    lvPayment->setMinimumHeight(140);
    listLayout->addWidget(lvPayment, 1);
    auto* listButtons = new QVBoxLayout;
    cmdNew = new QPushButton(QStringLiteral("&New"), listFrame);
    cmdNew->setObjectName(QStringLiteral("cmdNew"));
    cmdEdit = new QPushButton(QStringLiteral("&Edit"), listFrame);
    cmdEdit->setObjectName(QStringLiteral("cmdEdit"));
    cmdDelete = new QPushButton(QStringLiteral("&Delete"), listFrame);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    for (QPushButton* b : {cmdNew, cmdEdit, cmdDelete}) listButtons->addWidget(b);
    listButtons->addStretch();
    listLayout->addLayout(listButtons);
    layout->addWidget(listFrame);

    auto* bottom = new QHBoxLayout;
    auto* denial = new QVBoxLayout;
    chkDenied = new QCheckBox(QStringLiteral("&Denied"), this);
    chkDenied->setObjectName(QStringLiteral("chkDenied"));
    denial->addWidget(chkDenied);
    fraReason = new QGroupBox(this);
    fraReason->setObjectName(QStringLiteral("fraReason"));
    auto* reasonLayout = new QVBoxLayout(fraReason);
    cmdDenialDetails = new QPushButton(QStringLiteral("Enter Details for Denial"), fraReason);
    cmdDenialDetails->setObjectName(QStringLiteral("cmdDenialDetails"));
    cmdDenialDetails->setMinimumWidth(cmdDenialDetails->sizeHint().width() + 16);
    reasonLayout->addWidget(cmdDenialDetails);
    denial->addWidget(fraReason);
    lblLate = new QLabel(QStringLiteral("Late!"), this);
    lblLate->setObjectName(QStringLiteral("lblLate"));
    lblLate->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    lblLate->hide();
    denial->addWidget(lblLate);
    denial->addStretch();
    bottom->addLayout(denial);
    bottom->addWidget(buildRefundBlock(), 1);
    layout->addLayout(bottom);

    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch();
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    closeRow->addWidget(cmdClose);
    layout->addLayout(closeRow);

    connect(cmdNew, &QPushButton::clicked, this, &frmPaymentList::cmdNew_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmPaymentList::cmdEdit_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmPaymentList::cmdDelete_Click);
    connect(chkDenied, &QCheckBox::clicked, this, &frmPaymentList::chkDenied_Click);
    connect(cmdDenialDetails, &QPushButton::clicked, this, &frmPaymentList::cmdDenialDetails_Click);
    connect(cmdClose, &QPushButton::clicked, this, [this] {
        logAction(QStringLiteral("Close Payment Entry"));
        accept();
    });
    connect(lvPayment, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (cmdEdit->isEnabled()) cmdEdit_Click();
    });

    lateTimer_ = new QTimer(this);
    lateTimer_->setInterval(500);
    connect(lateTimer_, &QTimer::timeout, this, [this] {
        if (lateBlink_) lblLate->setVisible(!lblLate->isVisible());
    });
    refundTimer_ = new QTimer(this);
    refundTimer_->setInterval(1000);
    connect(refundTimer_, &QTimer::timeout, this, [this] {
        if (refundedBlink_) lblRefunded->setVisible(!lblRefunded->isVisible());
    });
    resize(760, kOpeningHeight);
}

void frmPaymentList::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmPaymentList::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    try {
        openClaim();
    } catch (const db::DbError& e) {
        // The refund block goes by the list's stamp: one not taken refuses its saves too.
        refundStamp_ = listStamp_;
        refundStamp_.handedBy = &listStamp_;
        tellDbError(e);
    }
}

QString frmPaymentList::labelIdNum() const { return fraPatientInfo->lblPatInfo[1]->text().trimmed(); }

void frmPaymentList::readHeldAmounts() {
    // The doctors may have been paid from the payment entry ("View Doctor") since the opening: the
    // PF frame shows what the status counts.
    doctorMedicareAmount_ = store::doctorsPFClaimTotal(idNum_);
    doctorPaymentAmount_ = store::doctorsPaymentTotal(idNum_);
    claimFigures_ = store::claimFigures(idNum_);
    // The hospital claim and the total payments as both payment entries show them.
    const ShownClaimFigures shown = shownClaimFigures(claimFigures_);
    billingMedicareAmount_ = shown.hospitalClaim;
    medicarePaymentAmount_ = shown.totalPaid;
}

// Opening shows the claim as it is stored: the denial and refund tags are shown, not sent again.
void frmPaymentList::openClaim() {
    // A refund panel shown for an earlier claim made the window taller; each claim opens at the
    // window's own size again.
    if (height() > kOpeningHeight) {
        layout()->activate();
        resize(width(), kOpeningHeight);
    }
    if (shared::app().settings.SiteCode == QLatin1String("ZQ")) fraPatientInfo->hideClaimDate();
    refundedBlink_ = false;
    lateBlink_ = false;
    skipRefundPanel_ = true;
    denialClearedUnsaved_ = false;
    lblLate->hide();
    lblRefunded->hide();
    bool onFile = false;
    bool removed = false;
    {
        // Every read of the opening from one state of the files, so the list and its refund block
        // show one claim and keep one stamp of it: another clerk's save is stored before them all or
        // after. Ended before any message, which would otherwise hold the files while it waits.
        const db::ReadTogether together(shared::conn());
        // Taken before anything of the claim is read: where it cannot be, no save of the window
        // passes, whatever the reads after it find.
        db::takeOpeningStamp(listStamp_, shared::conn(), idNum_);
        hospital::ClaimRecord& claim = shared::ClaimRecord();
        onFile = claim.Load(idNum_);
        if (onFile) {
            readHeldAmounts();
            fraPatientInfo->fill(claim, shared::GetAccountNumber(idNum_));
            {
                const QSignalBlocker block(chkDenied);
                chkDenied->setChecked(claim.IsDenied);
            }
            fraReason->setEnabled(claim.IsDenied);
            refundOpening();
            if (shared::LateSubmission().IsLateSubmission(idNum_)) lateBlink_ = true;
        } else {
            fraPatientInfo->clear();
            fraReason->setEnabled(false);
            claimFigures_ = {};
        }
        showList(onFile);
        // Read in the same state as the list's: the refund block's stamp is the list's, handed on.
        refundStamp_ = listStamp_;
        refundStamp_.handedBy = &listStamp_;
        removed = !onFile && db::claimRemoved(shared::conn(), idNum_);
    }
    // A claim not on file takes no payment and has none to delete: its list is empty, not a claim's
    // with nothing paid yet.
    cmdDelete->setEnabled(onFile);
    if (!onFile) cmdNew->setEnabled(false);
    chkRefund->setEnabled(false);
    fraRefund->setEnabled(false);
    // The refund panel and its Save belong to the claim they were activated for: a refund typed
    // for the claim shown before is not left open to be saved onto this one.
    picRefunded->hide();
    cmdSaveRefunded->setEnabled(false);
    lateTimer_->start();
    refundTimer_->start();
    // Opened from a list read before another clerk removed the claim: said, not shown as a claim
    // without payments.
    if (removed)
        ui::msgBox(db::claimRemovedWords(QStringLiteral("it has no payments to show. Search the list again.")),
                   ui::Buttons::Ok, QStringLiteral("Payment List"), ui::Icon::Information);
}

void frmPaymentList::LoadList() { showList(std::nullopt); }

void frmPaymentList::showList(std::optional<bool> claimLoaded) {
    lvPayment->clear();
    for (QLabel* label : {lblDetails[0], lblDetails[1], lblDetails[2], lblPFDetails[0], lblPFDetails[1]})
        label->clear();
    // Taken before the rows are read (the opening took it before the claim): a change stored after
    // it refuses what is done from them.
    if (!claimLoaded) db::takeOpeningStamp(listStamp_, shared::conn(), idNum_);
    hospital::ClaimRecord& claim = shared::ClaimRecord();
    if (claimLoaded ? *claimLoaded : claim.Load(idNum_)) {
        const hospital::ClaimPaymentList& items = claim.Payments.Items;
        for (int i = 1; i <= items.Count(); ++i) {
            const hospital::ClaimPayment& p = items.Item(i);
            auto* row =
                new QTreeWidgetItem(lvPayment, {p.ORNumber, shared::formatDate(p.DatePaid, "MM/dd/yyyy"),
                                                Money::fromPesos(p.Amount).format(kAmount)});
            row->setData(0, kOrderRole, p.PaymentOrder);
            row->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        }
        const bool hasPayments = items.Count() > 0;
        if (hasPayments) lblPFDetails[1]->setText(amountLabel(doctorPaymentAmount_));
        lblPFDetails[0]->setText(amountLabel(doctorMedicareAmount_));
        // The status, the balance and the refund judge the claim whole, by its one amount against
        // its one paid figure, as every list does. A case-rate claim's package counts its doctors
        // on both sides, so the hospital's frame shows the package and all that was paid of it
        // (the doctors' payments too, before any of the hospital's), and its balance stays the total
        // less the deduction; the doctors' frame keeps their side.
        lblDetails[0]->setText(amountLabel(billingMedicareAmount_));
        if (hasPayments || (claimFigures_.package && medicarePaymentAmount_ != Money{}))
            lblDetails[1]->setText(amountLabel(medicarePaymentAmount_));
        const ClaimStatus s =
            claimStatus(claimFigures_.amount, claimFigures_.paid, true, claimFigures_.refunded);
        lblBalanceCaption->setText(s.balanceCaption);
        lblDetails[2]->setText(s.figureText);
        cmdNew->setEnabled(s.newAllowed);
        showStatus(s.status);
        if (lvPayment->topLevelItemCount() > 0) lvPayment->setCurrentItem(lvPayment->topLevelItem(0));
    }
    cmdEdit->setEnabled(lvPayment->topLevelItemCount() > 0);
}

void frmPaymentList::showStatus(PaidStatus status) {
    optUnder->setChecked(status == PaidStatus::Under);
    optFull->setChecked(status == PaidStatus::Full);
    optOver->setChecked(status == PaidStatus::Over);
    if (status_ != status) refundStatusChanged(status);
    status_ = status;
}

void frmPaymentList::openEntry(int mode) {
    frmPayment& entry = frmPayment::instance();
    entry.setEntryMode(mode);
    entry.setIdNum(idNum_);
    if (mode == 1) {
        logAction(QStringLiteral("Adm#: %1 - Click New Payment Entry").arg(idNum_.trimmed()));
        entry.setPayment(0);
        entry.setORNumber(QString());
        entry.setDatePaid(QDate::currentDate());
        entry.setPaymentOrder(QString());
    } else {
        QTreeWidgetItem* row = lvPayment->currentItem();
        if (!row) return;
        logAction(QStringLiteral("Adm#: %1 - Click Edit Payment Entry").arg(idNum_.trimmed()));
        entry.setPayment(Money::parse(row->text(2)).value_or(Money{}).pesos());
        entry.setORNumber(row->text(0));
        entry.setDatePaid(QDate::fromString(row->text(1), QStringLiteral("MM/dd/yyyy")));
        // The row's own order: of two payments of one amount, the one the clerk chose.
        entry.setPaymentOrder(QString::number(row->data(0, kOrderRole).toInt()));
    }
    // The payment entry writes the claim's payments itself: the refund panel goes on from what it
    // posted only where nobody else had changed the claim (its refund save is then refused).
    // A correction is judged against the claim as this list showed the payment.
    entry.setListedStamp(mode == 1 ? nullptr : &listStamp_);
    {
        const db::ClaimStampHanded handed(entry.handedStamp(), &refundStamp_);
        ui::showModal(entry);
    }
    entry.setListedStamp(nullptr);
    if (lvPayment->isEnabled()) lvPayment->setFocus();
    reloadList();
}

void frmPaymentList::cmdNew_Click() { openEntry(1); }
void frmPaymentList::cmdEdit_Click() { openEntry(2); }

void frmPaymentList::cmdDelete_Click() {
    // Whether there is a payment to delete is asked before the supervisor signs in for it.
    QTreeWidgetItem* row = lvPayment->currentItem();
    if (!row) {
        ui::msgBox(QStringLiteral("Sorry.. No payments to delete."), ui::Buttons::Ok,
                   QStringLiteral("Message"), ui::Icon::Information);
        return;
    }
    // The row shows the payment as the list was read: a delete certain to be refused does not
    // first ask for the supervisor.
    if (const std::optional<QString> refusal = db::claimChangeRefusal(shared::conn(), listStamp_)) {
        ui::msgBox(*refusal, ui::Buttons::Ok, QString(), ui::Icon::Exclamation);
        reloadList();
        return;
    }
    const std::optional<store::Signoff> signoff = supervisorSignoff(QStringLiteral("Delete Payment"));
    if (!signoff) return;
    const QString orNumber = row->text(0);
    const int order = row->data(0, kOrderRole).toInt();
    auto& password = rights::frmDeletePassword::instance();
    password.Show();
    if (!password.OKCharge()) {
        ui::msgBox(QStringLiteral("Sorry.. you are not allowed to remove payments."), ui::Buttons::Ok,
                   QStringLiteral("Message"), ui::Icon::Information);
        return;
    }
    store::Signoff who = *signoff;
    if (who.supervisor.isEmpty()) who.supervisor = password.VerifyID();
    try {
        // Only the payment chosen, not every payment of the claim under its OR, and only as its
        // row showed it: orders are reused, so the OR and order alone may name another clerk's.
        db::writeKeepingClaimStamp(shared::conn(), refundStamp_, [&] {
            db::refuseIfClaimChanged(shared::conn(), listStamp_);
            store::deletePayments(idNum_, orNumber, order, who);
        });
        logAction(QStringLiteral("Adm#: %1 - Click Delete Payment Entry").arg(idNum_.trimmed()));
    } catch (const db::DbError& e) {
        tellDbError(e);
    }
    reloadList();
}

void frmPaymentList::reloadList() {
    try {
        readHeldAmounts();
        LoadList();
    } catch (const db::DbError& e) {
        tellDbError(e);
    }
}

void frmPaymentList::chkDenied_Click() {
    const bool ticked = chkDenied->isChecked();
    // The box's own click stores what it shows: a denial cleared only on the window by "Refunded"
    // is the box's again.
    denialClearedUnsaved_ = false;
    const std::optional<store::Signoff> signoff = supervisorSignoff(QStringLiteral("Tagged as Denied"));
    // A refused sign-off stores nothing, and the box shows what is stored.
    const auto restore = [this, ticked] {
        const QSignalBlocker block(chkDenied);
        chkDenied->setChecked(!ticked);
    };
    if (!signoff) {
        restore();
        return;
    }
    try {
        // The box showed the tag as the claim was stored when the window read it: a tick over
        // another clerk's change since is refused, as every other save of the window is.
        db::writeIfClaimUnchanged(shared::conn(), refundStamp_,
                                  [&] { store::setDenied(labelIdNum(), ticked, *signoff); });
    } catch (const db::DbError& e) {
        restore();
        tellDbError(e);
        return;
    }
    cmdEdit->setEnabled(!ticked);
    cmdNew->setEnabled(!ticked);
    fraReason->setEnabled(ticked);
    logAction(QStringLiteral("Adm#: %1 - Click for Denied as %2").arg(labelIdNum(), ticked ? "1" : "0"));
}

void frmPaymentList::cmdDenialDetails_Click() {
    frmDenied& denied = frmDenied::instance();
    denied.setIdNum(labelIdNum());
    denied.setPatientName(fraPatientInfo->lblPatInfo[0]->text().trimmed());
    // The denial's details are the clerk's own write: the refund panel goes on from them.
    const db::ClaimStampHanded handed(denied.handedStamp(), &refundStamp_);
    ui::showModal(denied);
}

}  // namespace payments
