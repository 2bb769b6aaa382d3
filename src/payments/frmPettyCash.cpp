/*
 * Finds a claim by its admission number or through the patient picker, shows its refund and stored
 * voucher, and saves or prints that voucher. idNum_ and loadedStamp_ tie the steps together:
 * searchClaim sets the number, LoadList takes the stamp and fills the boxes, and cmdSave_Click
 * writes under both. fillProperties copies the boxes into the plain values handed to the report.
 * Printing goes through the save, so a claim must be chosen and the payment date valid before the
 * viewer opens. Database errors in searching, saving and checking the refund end in the shared
 * error box.
 */
#include "frmPettyCash.h"

#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "FollowupRules.h"
#include "PaymentRules.h"
#include "followup_store.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Value.h"
#include "platform/hospital/ClaimRecord.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EnterKey.h"
#include "reportviewer/frmView2.h"
#include "shared/AppContext.h"
#include "shared/ClaimDates.h"
#include "shared/ErrorBox.h"
#include "shared/Format.h"
#include "shared/HospitalComponents.h"
#include "shared/ListPatients.h"
#include "shared/Money.h"

namespace payments::followup {

frmPettyCash::frmPettyCash(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPettyCash"));
    buildUi();
}

// The window comes from the application's shared instances and is used again, so what must be
// fresh at each opening is reset in showEvent, not in the constructor.
frmPettyCash& frmPettyCash::instance() { return shared::app().state.instances.get<frmPettyCash>(); }

void frmPettyCash::buildUi() {
    setWindowTitle(QStringLiteral("Petty Cash Voucher"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    const auto box = [this](const char* name) {
        auto* b = new QLineEdit(this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    int row = 0;
    // row is captured by reference and moves on with each call, so the order of the calls is the
    // order of the rows on screen. The search row is added by hand because it holds a layout of
    // two widgets, not a single widget.
    const auto addRow = [&](const QString& caption, QWidget* w) {
        grid->addWidget(new QLabel(caption, this), row, 0);
        grid->addWidget(w, row++, 1);
    };
    auto* search = new QHBoxLayout;
    txtSearch = box("txtSearch");
    cmdSearch = new QToolButton(this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setAutoRaise(true);
    cmdSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdSearch->setToolTip(QStringLiteral("Click here to search patient"));
    cmdSearch->setEnabled(false);
    search->addWidget(txtSearch);
    search->addWidget(cmdSearch);
    grid->addWidget(new QLabel(QStringLiteral("Adm Num."), this), row, 0);
    grid->addLayout(search, row++, 1);
    txtName = box("txtName");
    addRow(QStringLiteral("Name"), txtName);
    // Sized 3 so that the labels can keep their numbers 1 and 2. Slot 0 stays null, which is why
    // loops over the labels name {1, 2} and must not start at 0.
    lblPatInfo.resize(3, nullptr);
    for (int i : {1, 2}) {
        lblPatInfo[i] = new QLabel(this);
        lblPatInfo[i]->setObjectName(QStringLiteral("lblPatInfo_%1").arg(i));
        lblPatInfo[i]->setFrameShape(QFrame::StyledPanel);
    }
    addRow(QStringLiteral("Confinement"), lblPatInfo[1]);
    addRow(QStringLiteral("Medicare Type"), lblPatInfo[2]);
    dtDateNow = new QDateEdit(this);
    dtDateNow->setObjectName(QStringLiteral("dtDateNow"));
    dtDateNow->setCalendarPopup(true);
    dtDateNow->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    addRow(QStringLiteral("Print Date"), dtDateNow);
    txtOR = box("txtOR");
    addRow(QStringLiteral("OR. Number"), txtOR);
    txtDateofPayment = box("txtDateofPayment");
    // The mask lets in digits alone and keeps the slashes in place, so an emptied box still reads
    // "//" and not an empty string. It does not check the calendar: 02/30/2024 fits the mask and
    // is turned down in cmdSave_Click.
    txtDateofPayment->setInputMask(QStringLiteral("99/99/9999;_"));
    addRow(QStringLiteral("Date "), txtDateofPayment);
    txtRefund = box("txtRefund");
    addRow(QStringLiteral("Refund"), txtRefund);
    txtPaymentFor = box("txtPaymentFor");
    addRow(QStringLiteral("Payment For"), txtPaymentFor);
    txtEntry = box("txtEntry");
    addRow(QStringLiteral("Entry"), txtEntry);
    grid->setColumnMinimumWidth(1, 320);
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSavePrint = new QPushButton(QStringLiteral("Save &Print"), this);
    cmdSavePrint->setObjectName(QStringLiteral("cmdSavePrint"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    for (QPushButton* b : {cmdSave, cmdSavePrint, cmdClose}) {
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a box
        // could then press one of them.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);

    // textEdited fires for typing and not for setText, so the upper-casing does not call itself
    // again. setText sends the caret to the end; putting it back lets the clerk correct a
    // character in the middle.
    connect(txtSearch, &QLineEdit::textEdited, this, [this](const QString& text) {
        const int caret = txtSearch->cursorPosition();
        txtSearch->setText(text.toUpper());
        txtSearch->setCursorPosition(caret);
    });
    // textChanged also follows text set by code, so the button is enabled when LoadList fills in
    // the number and disabled when showEvent clears the box.
    connect(txtSearch, &QLineEdit::textChanged, this,
            [this](const QString& text) { cmdSearch->setEnabled(!text.isEmpty()); });
    // Enter in a box does the box's own step, never the window's default button too.
    ui::onEnter(txtSearch, [this] { searchClaim(); });
    connect(cmdSearch, &QToolButton::clicked, this, [this] {
        txtSearch->setFocus();
        searchClaim();
    });
    ui::onEnter(txtOR, [this] { txtPaymentFor->setFocus(); });
    ui::onEnter(txtPaymentFor, [this] { txtEntry->setFocus(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdSavePrint, &QPushButton::clicked, this, &frmPettyCash::cmdSavePrint_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

void frmPettyCash::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Each opening starts without a claim: a voucher is saved only under a claim chosen now.
    idNum_.clear();
    for (QLineEdit* b : {txtName, txtSearch, txtOR, txtDateofPayment, txtRefund, txtPaymentFor, txtEntry})
        b->clear();
    for (int i : {1, 2}) lblPatInfo[i]->clear();
    // The print date starts at the day given by the database connection, not by this computer's
    // clock; the clerk can still change it.
    dtDateNow->setDate(shared::conn().now().date());
    txtSearch->setFocus();
}

// A typed number is tried as it stands first. If it is blank or the claim record does not know it,
// the picker opens with the same text and its trimmed answer becomes the claim number. The test
// for empty text comes first, so Load is not called with nothing.
void frmPettyCash::searchClaim() {
    const QString text = txtSearch->text().trimmed();
    try {
        if (!text.isEmpty() && shared::ClaimRecord().Load(text))
            idNum_ = text;
        else
            idNum_ = shared::ListPatients::instance().ShowList(text, QString()).trimmed();
        LoadList();
    } catch (const db::DbError& e) {
        shared::showDbError(e);
    }
    txtOR->setFocus();
}

void frmPettyCash::LoadList() {
    hospital::ClaimRecord& claim = shared::ClaimRecord();
    // The stamp is taken before the claim is read. A change made by another clerk between the two
    // steps is then newer than the stamp, and the save can detect it; the other way round it would
    // pass unnoticed.
    db::takeOpeningStamp(loadedStamp_, shared::conn(), idNum_);
    if (idNum_.isEmpty() || !claim.Load(idNum_)) return;
    const QString day = QStringLiteral("MM/dd/yyyy");
    txtSearch->setText(claim.IdNum);
    txtName->setText(claim.PatientName);
    lblPatInfo[1]->setText(
        u' ' + shared::confinementText(claim.AdmissionDate, db::parseDateTime(claim.DischargeDate)));
    lblPatInfo[2]->setText(
        QStringLiteral(" (%1) %2").arg(memberTypeWord(claim.Member.MemberType), claim.Member.MemberNumber));
    if (const std::optional<shared::Money> refunded = store::refundedTotal(idNum_))
        txtRefund->setText(voucherAmount(*refunded));
    // The voucher of this claim, or empty boxes: another claim's voucher never stays in view.
    const db::Recordset voucher = store::pettyCashVoucher(idNum_);
    // The voucher's fields are read only where there is a row. A claim without a voucher gets
    // empty text in these four boxes, ready for a new one.
    const bool has = !voucher.isEmpty();
    txtDateofPayment->setText(
        has ? shared::formatDate(db::dateTimeOrInvalid(voucher[QStringLiteral("DatePaid")]), day)
            : QString());
    txtOR->setText(has ? voucher[QStringLiteral("ORNumber")].toText() : QString());
    txtPaymentFor->setText(has ? voucher[QStringLiteral("paymentfor")].toText() : QString());
    txtEntry->setText(has ? voucher[QStringLiteral("Entry")].toText() : QString());
    fillProperties();
}

// The names need care here: dateNow_ is the date of payment, datePrint_ is the print date from
// dtDateNow, and orAndDate_ holds the trimmed OR number alone. The values are a snapshot, so
// typing after this call does not reach them until the next load or save.
void frmPettyCash::fillProperties() {
    patient_ = txtName->text();
    payFor_ = txtPaymentFor->text();
    dateNow_ = txtDateofPayment->text();
    // This reading stops at a thousands separator, so cmdSavePrint_Click replaces the result with
    // the fully checked amount before printing.
    amount_ = shared::Money::leading(txtRefund->text()).pesos();
    entry_ = txtEntry->text();
    datePrint_ = dtDateNow->date().toString(QStringLiteral("MM/dd/yyyy"));
    orAndDate_ = txtOR->text().trimmed();
}

// Returns true only once the voucher is written; cmdSavePrint_Click relies on that to decide
// whether to print. Both checks come before fillProperties, so a refused save leaves the earlier
// values as they were.
bool frmPettyCash::cmdSave_Click() {
    if (idNum_.isEmpty()) {
        ui::msgBox(QStringLiteral(
                       "Choose the claim of the voucher first: type its admission number and press Enter."),
                   ui::Buttons::Ok, {}, ui::Icon::Information);
        return false;
    }
    // An unfinished date, or one that is not in the calendar such as 13/01/2024, gives an invalid
    // QDate and stops the save.
    const QDate paid = QDate::fromString(txtDateofPayment->text(), QStringLiteral("MM/dd/yyyy"));
    if (!paid.isValid()) {
        ui::msgBox(QStringLiteral("The Date of payment is not a date (MM/DD/YYYY). Nothing was saved."),
                   ui::Buttons::Ok, {}, ui::Icon::Information);
        txtDateofPayment->setFocus();
        return false;
    }
    fillProperties();
    try {
        // The write runs inside the check against the stamp taken in LoadList, so a claim changed
        // since then is refused as a database error. The refund amount is not among the values
        // saved; it is used for the printed voucher.
        db::writeIfClaimUnchanged(shared::conn(), loadedStamp_, [&] {
            store::savePettyCashVoucher(idNum_, txtOR->text(), paid, payFor_, entry_);
        });
    } catch (const db::DbError& e) {
        shared::showDbError(e);
        return false;
    }
    return true;
}

void frmPettyCash::cmdSavePrint_Click() {
    // The voucher prints the refund as typed: a box that holds no amount is named, not printed as
    // some other figure.
    QString problem;
    const std::optional<shared::Money> amount = readAmountBox(txtRefund->text(), QStringLiteral("Refund"), &problem);
    if (!amount) {
        ui::msgBox(problem, ui::Buttons::Ok, {}, ui::Icon::Exclamation);
        txtRefund->setFocus();
        return;
    }
    // The voucher pays out the claim's refund: never more than the refund recorded for it, nor
    // anything where none is recorded. The claim's save below refuses one changed since it was shown.
    if (!idNum_.isEmpty()) {
        try {
            // A claim with no recorded refund counts as zero here. With 1,200.00 recorded, a typed
            // 1,500.00 is refused before anything is saved. Without a chosen claim this check is
            // skipped, and cmdSave_Click then asks for one.
            if (!voucherWithinRefund(*amount, store::refundedTotal(idNum_).value_or(shared::Money{}), &problem)) {
                ui::msgBox(problem, ui::Buttons::Ok, {}, ui::Icon::Exclamation);
                txtRefund->setFocus();
                return;
            }
        } catch (const db::DbError& e) {
            shared::showDbError(e);
            return;
        }
    }
    // The save has to come before amount_ is set below, because it calls fillProperties, which
    // writes amount_ again from the box.
    if (!cmdSave_Click()) return;
    // The voucher pays out the amount checked above: "1,500.00" is 1,500.00, not the 1 before its
    // separator.
    amount_ = amount->pesos();
    auto& view = reportviewer::frmView2::instance();
    // The values go by position and six of the seven are strings, so the compiler would not notice
    // two of them swapped. The third is the date of payment and the last is the print date.
    view.setPettyCashVoucher({patient_, payFor_, dateNow_, amount_, entry_, orAndDate_, datePrint_});
    view.setWhatReport(30);
    ui::showModal(view);
}

}  // namespace payments::followup
