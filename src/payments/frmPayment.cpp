#include "frmPayment.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "PatientInfoFrame.h"
#include "PaymentBoxes.h"
#include "PaymentEntries.h"
#include "Signoffs.h"
#include "frmPaymentList.h"
#include "frmSearchOR.h"
#include "payment_store.h"
#include "platform/db/DbError.h"
#include "platform/hospital/AdmissionNumber.h"
#include "platform/hospital/ClaimRecord.h"
#include "platform/ui/Dialogs.h"
#include "shared/AppContext.h"
#include "shared/BillingLookups.h"
#include "shared/ClaimLookups.h"
#include "shared/Format.h"
#include "shared/HospitalComponents.h"

namespace payments {

namespace {

const QString kBox = QStringLiteral("#######0.00");

bool atPaymentSite(const char* code) { return shared::app().settings.SiteCode == QLatin1String(code); }

}  // namespace

frmPayment::frmPayment(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPayment"));
    buildUi();
}

frmPayment& frmPayment::instance() { return shared::app().state.instances.get<frmPayment>(); }

void frmPayment::buildUi() {
    setWindowTitle(QStringLiteral("Medicare Payment Entry"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    fraPatientInfo = new PatientInfoFrame(PatientInfoFrame::Kind::PaymentEntry, this);
    layout->addWidget(fraPatientInfo);

    auto* entry = new QGroupBox(QStringLiteral("Hospital Payment Entry"), this);
    auto* grid = new QGridLayout(entry);
    txtPayment = new QLineEdit(entry);
    txtPayment->setObjectName(QStringLiteral("txtPayment"));
    txtPayment->setMaxLength(15);
    cmdSearch = new QPushButton(QStringLiteral("..."), entry);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setFixedWidth(32);
    makeEntryBoxes(*this, entry);
    dtPayment = new QDateEdit(entry);
    dtPayment->setObjectName(QStringLiteral("dtPayment"));
    dtPayment->setCalendarPopup(true);
    dtPayment->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    cmdAutoAllocate = new QPushButton(QStringLiteral("<<<"), entry);
    cmdAutoAllocate->setObjectName(QStringLiteral("cmdAutoAllocate"));
    cmdAutoAllocate->setToolTip(QStringLiteral("Take the insurer's computed share of the claim"));

    int row = 0;
    const auto addRow = [&](const QString& caption, QWidget* field, QWidget* beside = nullptr) {
        auto* label = new QLabel(caption, entry);
        label->setBuddy(field);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
        if (beside) grid->addWidget(beside, row, 2);
        ++row;
        return label;
    };
    addRow(QStringLiteral("&OR Number"), txtPayment, cmdSearch);
    addRow(QStringLiteral("OR Amount "), txtORAmount);
    addRow(QStringLiteral("Room and Board "), txtRoomBoard, cmdAutoAllocate);
    addRow(QStringLiteral("Drugs "), txtDrugs);
    addRow(QStringLiteral("Xray/Lab/Others "), txtOthers);
    addRow(QStringLiteral("OR "), txtORAmt);
    taxCaption_ = addRow(QStringLiteral("Tax"), txtTax);
    addRow(QStringLiteral("&Payment"), txtEntry);
    addRow(QStringLiteral("APV Number "), txtAPVNum);
    addRow(QStringLiteral("Payment &Date"), dtPayment);

    const char* totals[] = {"Total Hospital Claim", "Total Payments"};
    for (int i = 0; i < 2; ++i) {
        lblPayment[i] = new QLabel(entry);
        lblPayment[i]->setObjectName(QStringLiteral("lblPayment_%1").arg(i));
        lblPayment[i]->setFrameShape(QFrame::StyledPanel);
        lblPayment[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lblPayment[i]->setMinimumWidth(120);
        grid->addWidget(new QLabel(QString::fromLatin1(totals[i]), entry), i * 2, 3);
        grid->addWidget(lblPayment[i], i * 2 + 1, 3);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(3, 140);
    layout->addWidget(entry);

    auto* buttons = new QHBoxLayout;
    cmdDoctorsPayment = new QPushButton(QStringLiteral("View Doctor"), this);
    cmdDoctorsPayment->setObjectName(QStringLiteral("cmdDoctorsPayment"));
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdCancel = new QPushButton(QStringLiteral("&Close"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addWidget(cmdDoctorsPayment);
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);

    setTabOrder(txtPayment, cmdSearch);
    setTabOrder(cmdSearch, txtRoomBoard);
    setTabOrder(txtRoomBoard, txtDrugs);
    setTabOrder(txtDrugs, txtOthers);
    setTabOrder(txtOthers, txtORAmt);
    setTabOrder(txtORAmt, txtTax);
    setTabOrder(txtTax, txtEntry);
    setTabOrder(txtEntry, txtAPVNum);
    setTabOrder(txtAPVNum, dtPayment);
    setTabOrder(dtPayment, cmdSave);

    for (QWidget* w : std::initializer_list<QWidget*>{txtPayment, txtRoomBoard, txtDrugs, txtOthers, txtORAmt,
                                                      txtTax, txtEntry, txtAPVNum, dtPayment, cmdSearch})
        w->installEventFilter(this);
    for (QLineEdit* amount : {txtRoomBoard, txtDrugs, txtOthers, txtORAmt, txtTax})
        refuseWhatIsNoAmount(amount);
    refuseWhatIsNoAmount(txtEntry, 2);
    for (QLineEdit* amount : {txtRoomBoard, txtDrugs, txtOthers, txtORAmt}) {
        connect(amount, &QLineEdit::textChanged, this, [this] {
            if (filling_) return;
            SumORAmount();
            // Site ZQ shows the tax of the split as it is typed.
            if (atPaymentSite("ZQ")) txtTax->setText(liveTax(typedSplit().total()).format(kBox));
        });
    }
    connect(txtTax, &QLineEdit::textChanged, this, [this] {
        if (!filling_) SumORAmount();
    });
    connect(txtPayment, &QLineEdit::textEdited, this, [this] {
        keepUpperCase(txtPayment);
        cmdSave->setEnabled(false);
    });
    connect(txtAPVNum, &QLineEdit::textEdited, this, [this] { keepUpperCase(txtAPVNum); });
    connect(cmdSave, &QPushButton::clicked, this, &frmPayment::cmdSave_Click);
    connect(cmdSearch, &QPushButton::clicked, this, &frmPayment::cmdSearch_Click);
    connect(cmdAutoAllocate, &QPushButton::clicked, this, &frmPayment::cmdAutoAllocate_Click);
    connect(cmdDoctorsPayment, &QPushButton::clicked, this, &frmPayment::cmdDoctorsPayment_Click);
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        logAction(QStringLiteral("Exit Payment Entry"));
        entryChanged_ = false;
        reject();
    });
    resize(640, 560);
}

Split frmPayment::typedSplit() const {
    return {Money::leading(txtRoomBoard->text()), Money::leading(txtDrugs->text()),
            Money::leading(txtOthers->text()), Money::leading(txtORAmt->text())};
}

void frmPayment::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    try {
        openPayment();
    } catch (const db::DbError& e) {
        tellDbError(e);
    }
}

void frmPayment::openPayment() {
    const bool voqt = atPaymentSite("VOQT");
    if (atPaymentSite("ZQ")) fraPatientInfo->hideClaimDate();
    taxCaption_->setVisible(!voqt);
    txtTax->setVisible(!voqt);
    dtPayment->setMaximumDate(QDate::currentDate());
    filling_ = true;
    for (QLineEdit* b :
         {txtPayment, txtORAmount, txtRoomBoard, txtDrugs, txtOthers, txtORAmt, txtTax, txtEntry, txtAPVNum})
        b->clear();
    filling_ = false;
    lockAmounts(false);
    for (QLabel* l : lblPayment) l->clear();
    fraPatientInfo->clear();
    cmdSearch->setEnabled(isNew());
    reuseConfirmedFor_.clear();
    orBalance_ = {};
    entryChanged_ = false;
    cmdAutoAllocate->setEnabled(false);

    if (!isNew() && listedStamp_ && listedStamp_->taken &&
        QString::compare(listedStamp_->idNum, idNum_.trimmed(), Qt::CaseInsensitive) == 0) {
        // The amount, OR and date come from the list's row, read under the list's stamp.
        loadedStamp_ = *listedStamp_;
        loadedStamp_.handedBy = handedStamp_;
    } else {
        db::takeOpeningStamp(loadedStamp_, shared::conn(), idNum_, handedStamp_);
    }
    hospital::ClaimRecord& claim = shared::ClaimRecord();
    claimLoaded_ = claim.Load(idNum_);
    if (claimLoaded_) {
        fraPatientInfo->fill(claim);
        hasPackage_ = shared::HasPackage(idNum_.trimmed());
        currentDoctorsPayments();
        const ShownClaimFigures figures = shownClaimFigures(idNum_);
        txtPayment->setText(orNumber_);
        if (payment_ > 0) {
            txtEntry->setText(Money::fromPesos(payment_).format(QStringLiteral("#########0.00")));
            QString number = orNumber_;
            const bool receiptFound = store::findReceipt(number);
            if (receiptFound) LoadORAmount();
            if (const auto details = store::loadPaymentDetails(idNum_, orNumber_, paymentOrder_.toInt())) {
                // The payment box shows the stored amount, not one worked out again from the split:
                // a payment posted from its amount alone stores no split, and one typed over its
                // split (as the batch entry allows) stores more than the split. Working it out
                // again would show a different payment and an untouched save would store it.
                filling_ = true;
                // The stored tax beside the stored amount, at every site: site ZQ works its tax out
                // afresh only once the clerk changes the split, and its amount moves with it. A live
                // tax put beside the stored amount would store a payment that no longer adds up.
                showPaymentDetails(*details,
                                   {txtRoomBoard, txtDrugs, txtOthers, txtORAmt, txtTax, txtAPVNum});
                // The payment list hands the payment's cash, the tax apart at every site.
                const Money shown = Money::fromPesos(payment_) + doctorsPayments_;
                txtEntry->setText(shown.format(QStringLiteral("#########0.00")));
                filling_ = false;
                // What the receipt has left with this payment drawn, as every payment window reads it.
                if (receiptFound) txtORAmount->setText((orBalance_ - (shown - doctorsPayments_)).format(kBox));
            }
        }
        dtPayment->setDate(datePaid_);
        lblPayment[0]->setText(u' ' + figures.hospitalClaim.format(QStringLiteral("#########0.00")));
        lblPayment[1]->setText(u' ' + figures.totalPaid.format(QStringLiteral("#########0.00")));
    }
    cmdSave->setEnabled(!txtPayment->text().trimmed().isEmpty() && claimLoaded_);
    cmdAutoAllocate->setEnabled(false);
    txtPayment->setFocus();
}

void frmPayment::lockAmounts(bool locked) {
    for (QLineEdit* b : {txtRoomBoard, txtDrugs, txtOthers, txtORAmt, txtEntry}) b->setReadOnly(locked);
}

void frmPayment::LoadORAmount() {
    const QString number = txtPayment->text().trimmed();
    // What the receipt has left besides this payment: everything posted under it, the claim's
    // other payments and its doctors' fees included, less what a corrected payment itself drew
    // (the save replaces it).
    Money used = Money::fromPesos(shared::GetORAmountUsed(number, QString()));
    if (!isNew() && QString::compare(number, orNumber_.trimmed(), Qt::CaseInsensitive) == 0)
        used -= store::paymentDraw(idNum_, number, paymentOrder_.toInt());
    orBalance_ = orBalance(Money::leading(shared::app().state.ORAmountText), used);
    txtORAmount->setText(orBalance_.format(kBox));
    // The amount boxes follow the receipt now named, however it was named (typed, picked, or read
    // again after the doctors' window): a used-up receipt locks them and one with money left opens
    // them, so that the next receipt typed after a save that used up the last one takes a payment.
    const bool locked = orLocksEntry(orBalance_, number);
    lockAmounts(locked);
    if (locked) cmdAutoAllocate->setEnabled(false);
}

Money frmPayment::currentDoctorsPayments() {
    doctorsPayments_ = hasPackage_ ? store::doctorsPaymentTotal(idNum_) : Money{};
    return doctorsPayments_;
}

void frmPayment::SumORAmount() {
    Money doctors;
    try {
        doctors = currentDoctorsPayments();
    } catch (const db::DbError& e) {
        tellDbError(e);
        doctors = doctorsPayments_;
    }
    const Money net = netPayment(typedSplit(), Money::leading(txtTax->text()), doctors);
    txtEntry->setText(net.format(kBox));
    // The payment draws on the receipt what its cheque brings, the split less the tax; the doctors'
    // payments in a package claim's box were posted on the doctors' rows, under their own receipt,
    // and are not drawn a second time.
    txtORAmount->setText((orBalance_ - (net - doctors)).format(kBox));
    // Save asks what the save itself asks: a payment of the hospital's own beside the doctors'.
    cmdSave->setEnabled(net - doctors > Money{} && !txtPayment->text().trimmed().isEmpty() && claimLoaded_);
}

void frmPayment::setTaxFromSplit() {
    const QString site = shared::app().settings.SiteCode;
    Money base = typedSplit().total();
    try {
        base += currentDoctorsPayments();
    } catch (const db::DbError& e) {
        tellDbError(e);
        return;
    }
    txtTax->setText(withholdingTax(base, site).format(kBox));
}

bool frmPayment::confirmOrReuse() {
    return ui::msgBox(QStringLiteral("OR # already exists. Do you want to insert the new payment with the same OR #"),
                      ui::Buttons::YesNo, QStringLiteral("MESSAGE")) == ui::Answer::Yes;
}

void frmPayment::orEntered() {
    const QString typed = txtPayment->text().trimmed();
    if (typed.isEmpty()) return;
    try {
        // The box takes the number as the cashier keeps it ("OR" in front, "N" behind at ZURB), so
        // that the payment is stored under the receipt it draws on.
        QString number = typed;
        const bool found = store::findReceipt(number);
        if (store::orExists(idNum_, number.trimmed())) {
            txtPayment->setText(number.trimmed());
            if (!confirmOrReuse()) return;
            focusNextChild();
            LoadORAmount();
            reuseConfirmedFor_ = number.trimmed();
            cmdSave->setEnabled(claimLoaded_);
            return;
        }
        if (!found) {
            ui::msgBox(QStringLiteral("OR Number does not exists!"), ui::Buttons::Ok);
            txtPayment->setFocus();
            cmdSave->setEnabled(false);
            return;
        }
        txtPayment->setText(number.trimmed());
        cmdAutoAllocate->setEnabled(!store::hasPayment(idNum_, orNumber_, paymentOrder_));
        focusNextChild();
        LoadORAmount();
        cmdSave->setEnabled(claimLoaded_);
    } catch (const db::DbError& e) {
        tellDbError(e);
    }
}

void frmPayment::cmdSearch_Click() {
    frmSearchOR& picker = frmSearchOR::instance();
    ui::showModal(picker);
    try {
        if (picker.OK()) {
            // The picker lists a receipt once per account it was booked under; what is left of it
            // is the whole receipt's, found and worked out as for a typed number, so that one
            // receipt shows one balance however it was named.
            QString number = picker.ORNumber().trimmed();
            const bool found = store::findReceipt(number);
            txtPayment->setText(number.trimmed());
            if (!found) {
                ui::msgBox(QStringLiteral("OR Number does not exists!"), ui::Buttons::Ok);
                txtPayment->setFocus();
                cmdSave->setEnabled(false);
                cmdAutoAllocate->setEnabled(false);
                return;
            }
            LoadORAmount();
            cmdSave->setEnabled(Money::leading(txtEntry->text()) > Money{} && claimLoaded_);
        }
        cmdAutoAllocate->setEnabled(!orLocksEntry(orBalance_, txtPayment->text()) &&
                                    !store::hasPayment(idNum_, txtPayment->text(), paymentOrder_));
    } catch (const db::DbError& e) {
        tellDbError(e);
    }
}

void frmPayment::cmdAutoAllocate_Click() {
    try {
        const std::optional<Split> share = store::computedShare(idNum_);
        if (!share) return;
        // Written as the tax and payment boxes beside them are.
        txtRoomBoard->setText(share->roomBoard.format(kBox));
        txtDrugs->setText(share->drugs.format(kBox));
        txtOthers->setText(share->others.format(kBox));
        txtORAmt->setText(share->operatingRoom.format(kBox));
        const Money tax = withholdingTax(share->total(), shared::app().settings.SiteCode);
        txtTax->setText(tax.format(kBox));
        // The payment box means one thing however it was filled: the split less the tax, with a
        // package claim's doctors' payments beside it, which the save leaves to the doctors' rows.
        txtEntry->setText(netPayment(*share, tax, currentDoctorsPayments()).format(kBox));
        cmdSave->setEnabled(!txtPayment->text().trimmed().isEmpty() && claimLoaded_);
    } catch (const db::DbError& e) {
        tellDbError(e);
    }
}

void frmPayment::cmdDoctorsPayment_Click() {
    logAction(QStringLiteral("Adm#: %1 - Click Doctors Payment").arg(idNum_.trimmed()));
    showDoctorsPayments(idNum_.trimmed(), dtPayment->date(), txtPayment->text(), &loadedStamp_);
    // The doctors paid there drew on the receipt, and a package claim's payment box holds them.
    refreshReceipt();
}

void frmPayment::refreshReceipt() {
    try {
        QString number = txtPayment->text().trimmed();
        // A receipt named but not looked up yet is looked up when the clerk goes on.
        if (number.isEmpty() || txtORAmount->text().trimmed().isEmpty()) return;
        if (!store::findReceipt(number)) return;
        LoadORAmount();
        // Shows what the payment in hand leaves of the receipt, the doctors' payments read afresh.
        if (!typedSplit().total().isZero() || hasPackage_) SumORAmount();
    } catch (const db::DbError& e) {
        tellDbError(e);
    }
}

void frmPayment::cmdSave_Click() {
    // One save at a time: a second click while this one runs posts nothing more.
    if (!cmdSave->isEnabled()) return;
    cmdSave->setEnabled(false);
    const QString logLine = QStringLiteral("Adm#: %1 - Save Payment Entry").arg(idNum_);
    const auto finish = [&](bool keepSave) {
        cmdSave->setEnabled(keepSave);
        logAction(logLine);
    };
    // A save certain to be refused (another clerk changed the claim since this window, or the
    // list that opened it, read it) does not first ask the clerk to mend what he typed.
    if (const std::optional<QString> refusal = db::claimChangeRefusal(shared::conn(), loadedStamp_)) {
        ui::msgBox(*refusal, ui::Buttons::Ok, QString(), ui::Icon::Exclamation);
        return finish(true);
    }
    // The program's own checks of what was typed come first, so that a supervisor signs in only
    // for a save that can go through.
    if (!claimLoaded_) {
        ui::msgBox(QStringLiteral("Claim %1 is not on file; no payment was posted.").arg(idNum_.trimmed()),
                   ui::Buttons::Ok, QString(), ui::Icon::Exclamation);
        return finish(false);
    }
    const std::optional<TypedPayment> typed =
        readTypedPayment({txtRoomBoard, txtDrugs, txtOthers, txtORAmt, txtTax, txtAPVNum}, txtEntry);
    if (!typed) return finish(true);
    const Split split = typed->split;
    const Money tax = typed->tax;
    const Money amount = typed->amount;
    const bool zek = atPaymentSite("ZEK");
    // The doctors' payments in a package claim's box are stored on the doctors' rows, not again
    // with the hospital's payment; at site ZEK the stored amount holds its tax.
    const Money stored = storedPaymentAmount(amount, tax, shared::app().settings.SiteCode, doctorsPayments_);
    if (amount - doctorsPayments_ <= Money{}) {
        ui::msgBox(QStringLiteral("Please insert payment amount!"), ui::Buttons::Ok, QString(),
                   ui::Icon::Exclamation);
        txtEntry->setFocus();
        return finish(false);
    }
    // The payment stored is the split the clerk typed, less its tax: a payment box typed over after
    // the split would store one figure beside another.
    // A correction saved as it opened stores an older payment as it was, whatever its split.
    const auto asStored = [&] {
        if (isNew()) return false;
        try {
            const auto onFile = store::loadPaymentDetails(idNum_, orNumber_, paymentOrder_.toInt());
            return onFile && onFile->split == split && onFile->tax == tax &&
                   amount == Money::fromPesos(payment_) + doctorsPayments_;
        } catch (const db::DbError&) {
            return false;  // a payment that cannot be read is judged as typed
        }
    };
    if (QString problem; !paymentAddsUpToSplit(split, tax, amount, doctorsPayments_, &problem) && !asStored()) {
        ui::msgBox(problem, ui::Buttons::Ok, QString(), ui::Icon::Exclamation);
        txtEntry->setFocus();
        return finish(true);
    }
    QString orText;
    try {
        // A payment goes only under a receipt the cashier booked, even when the clerk typed the
        // number and went on without Enter. A correction that keeps its payment's OR is not asked
        // again.
        QString number = txtPayment->text().trimmed();
        const bool sameOR =
            !isNew() && QString::compare(number, orNumber_.trimmed(), Qt::CaseInsensitive) == 0;
        if (!sameOR && !store::findReceipt(number)) {
            ui::msgBox(QStringLiteral("OR Number does not exists!"), ui::Buttons::Ok);
            txtPayment->setFocus();
            return finish(false);
        }
        orText = number.trimmed();
        txtPayment->setText(orText);
        // A further payment under an OR the claim already has needs the clerk's yes first; a save
        // that reaches it unasked (the OR typed without Enter, or a second payment at GWA, where the
        // window stays open) asks it here rather than storing nothing without a word.
        if (isNew() && reuseConfirmedFor_.compare(orText, Qt::CaseInsensitive) != 0 &&
            store::orExists(idNum_, orText)) {
            if (!confirmOrReuse()) {
                txtPayment->setFocus();
                return finish(true);
            }
            reuseConfirmedFor_ = orText;
        }
        // What is left of the receipt is read again here: another clerk may have drawn on it since
        // the window showed it. A correction under its own OR gives back what it drew before.
        if (const std::optional<store::ReceiptUse> use = store::receiptUse(orText)) {
            const Money replaced =
                sameOR ? store::paymentDraw(idNum_, orText, paymentOrder_.toInt()) : Money{};
            switch (tellReceiptFit(orText, use->left(), replaced, amount - doctorsPayments_)) {
                case ReceiptFit::Fits:
                    break;
                case ReceiptFit::NothingLeft:
                    LoadORAmount();
                    return finish(false);
                case ReceiptFit::TooMuch:
                    txtEntry->setFocus();
                    return finish(true);
            }
        }
    } catch (const db::DbError& e) {
        tellDbError(e);
        return finish(true);
    }
    const std::optional<store::Signoff> signoff =
        supervisorSignoff(QStringLiteral("Save/Edit Payment - Individual"));
    if (!signoff) return finish(true);
    try {
        if (isNew()) {
            const bool assignDay =
                ui::msgBox(
                    QStringLiteral("Do you want to update all payments with date %1 to OR # %2")
                        .arg(shared::formatDate(dtPayment->date(), QStringLiteral("MM/dd/yyyy")), orText),
                    ui::Buttons::YesNo, QStringLiteral("MESSAGE"), ui::Icon::Question) == ui::Answer::Yes;
            store::Posting p{idNum_, orText,   stored, tax, split, dtPayment->date(), txtAPVNum->text(),
                             zek,    assignDay};
            p.loaded = &loadedStamp_;
            paymentOrder_ = QString::number(store::postPayment(p, *signoff));
        } else {
            store::Correction e{idNum_, orNumber_,         paymentOrder_.toInt(), orText, stored, tax,
                                split,  dtPayment->date(), txtAPVNum->text(),     zek};
            e.loaded = &loadedStamp_;
            paymentOrder_ = QString::number(store::editPayment(e, *signoff));
        }
    } catch (const db::DbError& e) {
        tellDbError(e);
        return finish(true);
    }
    for (QLineEdit* b : {txtRoomBoard, txtDrugs, txtOthers, txtORAmt, txtTax, txtAPVNum}) b->clear();
    frmPaymentList::instance().LoadList();
    entryChanged_ = true;
    logAction(logLine);
    // Site GWA posts one payment after another from the same window: it goes on from the receipt
    // and the claim as they now stand, the payment just saved drawn and counted.
    if (atPaymentSite("GWA")) {
        reuseConfirmedFor_.clear();
        // A corrected payment is saved; what is typed next is a new payment, so the receipt's box
        // counts the corrected one among the receipt's postings instead of leaving its money free.
        entryMode_ = 1;
        orNumber_.clear();
        paymentOrder_.clear();
        payment_ = 0;
        cmdSearch->setEnabled(true);
        try {
            hospital::ClaimRecord& claim = shared::ClaimRecord();
            claimLoaded_ = claim.Load(idNum_);
            if (claimLoaded_)
                lblPayment[1]->setText(
                    u' ' +
                    Money::fromPesos(claim.Payments.TotalPaid).format(QStringLiteral("#########0.00")));
        } catch (const db::DbError& e) {
            tellDbError(e);
        }
        refreshReceipt();
        cmdSave->setEnabled(false);
        return;
    }
    accept();
}

bool frmPayment::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && watched == cmdSearch && !txtPayment->text().trimmed().isEmpty()) {
        txtRoomBoard->setFocus();
        return false;
    }
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == txtPayment) {
        if (enter || key->key() == Qt::Key_Tab) {
            orEntered();
            return true;
        }
        return false;
    }
    if (watched == txtAPVNum || watched == dtPayment) {
        if (!enter) return false;
        focusNextChild();
        return true;
    }
    auto* box = qobject_cast<QLineEdit*>(watched);
    const std::optional<KeyVerdict> verdict = box ? amountBoxKey(*box, *key, box == txtEntry) : std::nullopt;
    if (!verdict) return QDialog::eventFilter(watched, event);
    if (*verdict == KeyVerdict::NextField) {
        focusNextChild();
        if (box == txtORAmt) setTaxFromSplit();
        return true;
    }
    return *verdict == KeyVerdict::Refuse;
}

}  // namespace payments
