/*
 * Takes the clerk from a receipt number to a claim to the amounts paid on it. cmdOK_Click checks
 * and locks the receipt, enables the claim frame and fills the list. txtSearch_Enter then brings
 * up a claim through LoadClaimInfo, or a patient's visit through Load_PatientPersonal, and
 * ComputeTotalEntry turns the typed split into the payment amount. The save, delete and
 * double-click handlers share idNum_, loadedStamp_ and taken_ with this code: a save goes by
 * idNum_ or taken_, not by the text in txtSearch, so code that changes the claim on screen must
 * change these with it. showEvent puts the boxes and this state back to empty.
 */
#include "frmPaymentBatchEntry.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "PaymentBoxes.h"
#include "PaymentEntries.h"
#include "Signoffs.h"
#include "payment_store.h"
#include "platform/db/DbError.h"
#include "platform/hospital/AdmissionNumber.h"
#include "platform/hospital/ClaimRecord.h"
#include "platform/hospital/PatientRecords.h"
#include "platform/ui/Dialogs.h"
#include "reportviewer/frmView.h"
#include "shared/AdmissionLookups.h"
#include "shared/AppContext.h"
#include "shared/BillingLookups.h"
#include "shared/ClaimDates.h"
#include "shared/Format.h"
#include "shared/HospitalComponents.h"
#include "shared/ListPatients.h"

namespace payments {

frmPaymentBatchEntry::frmPaymentBatchEntry(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPaymentBatchEntry"));
    buildUi();
}

frmPaymentBatchEntry& frmPaymentBatchEntry::instance() {
    return shared::app().state.instances.get<frmPaymentBatchEntry>();
}

void frmPaymentBatchEntry::buildUi() {
    setWindowTitle(QStringLiteral("Medicare Payment Entry"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    auto* orRow = new QHBoxLayout;
    auto* orLabel = new QLabel(QStringLiteral("&OR Number"), this);
    txtPayment = new QLineEdit(this);
    txtPayment->setObjectName(QStringLiteral("txtPayment"));
    txtPayment->setMaxLength(15);
    orLabel->setBuddy(txtPayment);
    auto* dateLabel = new QLabel(QStringLiteral("&Date"), this);
    dtPayment = new QDateEdit(this);
    dtPayment->setObjectName(QStringLiteral("dtPayment"));
    dtPayment->setCalendarPopup(true);
    dtPayment->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dateLabel->setBuddy(dtPayment);
    cmdOK = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    orRow->addWidget(orLabel);
    orRow->addWidget(txtPayment);
    orRow->addWidget(dateLabel);
    orRow->addWidget(dtPayment);
    orRow->addWidget(cmdOK);
    orRow->addStretch();
    layout->addLayout(orRow);

    // The ten columns stand in the order of the Column enum, and LoadORListPayments copies query
    // column c straight into grid column c. A new or moved column has to change in the enum, these
    // headings, the widths and the query together.
    flexMSHList = new QTableWidget(0, 10, this);
    flexMSHList->setObjectName(QStringLiteral("flexMSHList"));
    flexMSHList->setHorizontalHeaderLabels(
        {QString(), QStringLiteral("Adm #"), QStringLiteral("Patient Name"), QStringLiteral("Confinement"),
         QStringLiteral("Date Paid"), QStringLiteral("Amount"), QStringLiteral("Claim"),
         QStringLiteral("Status"), QString(), QString()});
    flexMSHList->verticalHeader()->hide();
    flexMSHList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flexMSHList->setSelectionBehavior(QAbstractItemView::SelectRows);
    flexMSHList->setSelectionMode(QAbstractItemView::SingleSelection);
    // The two hidden columns are working data. cOrder names the payment within its claim for
    // correction and deletion, and cCentavos holds the exact amount that ComputeTotal adds up, so
    // that the formatted text in cAmount is not parsed back.
    flexMSHList->setColumnHidden(cOrder, true);
    flexMSHList->setColumnHidden(cCentavos, true);
    const int widths[] = {20, 80, 220, 150, 80, 90, 90, 80};
    for (int c = 0; c < 8; ++c) flexMSHList->setColumnWidth(c, widths[c]);
    for (int c : {cAmount, cClaim})
        flexMSHList->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    flexMSHList->setMinimumHeight(150);
    layout->addWidget(flexMSHList);
    auto* totalRow = new QHBoxLayout;
    totalRow->addStretch();
    totalRow->addWidget(new QLabel(QStringLiteral("Total Amount"), this));
    txtTotalAmount = new QLineEdit(this);
    txtTotalAmount->setObjectName(QStringLiteral("txtTotalAmount"));
    txtTotalAmount->setReadOnly(true);
    txtTotalAmount->setAlignment(Qt::AlignRight);
    txtTotalAmount->setMaximumWidth(140);
    totalRow->addWidget(txtTotalAmount);
    layout->addLayout(totalRow);
    layout->addWidget(buildClaimFrame());

    auto* buttons = new QHBoxLayout;
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdDelete = new QPushButton(QStringLiteral("&Delete"), this);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdDoc = new QPushButton(QStringLiteral("View Doctor"), this);
    cmdDoc->setObjectName(QStringLiteral("cmdDoc"));
    cmdCancel = new QPushButton(QStringLiteral("&Close"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addWidget(cmdDoc);
    buttons->addWidget(cmdPrint);
    buttons->addStretch();
    for (QPushButton* b : {cmdSave, cmdDelete, cmdCancel}) buttons->addWidget(b);
    layout->addLayout(buttons);

    txtPayment->installEventFilter(this);
    connect(txtPayment, &QLineEdit::textEdited, this, [this] { keepUpperCase(txtPayment); });
    // Uses textChanged, which also fires when code fills the box, as cmdOK_Click does; textEdited
    // above fires only for the clerk's own typing. Save thus follows the receipt number alone.
    // Whether there is a claim and an amount is checked in cmdSave_Click.
    connect(txtPayment, &QLineEdit::textChanged, this,
            [this] { cmdSave->setEnabled(!txtPayment->text().trimmed().isEmpty()); });
    connect(cmdOK, &QPushButton::clicked, this, &frmPaymentBatchEntry::cmdOK_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmPaymentBatchEntry::cmdSave_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmPaymentBatchEntry::cmdDelete_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmPaymentBatchEntry::cmdPrint_Click);
    connect(cmdDoc, &QPushButton::clicked, this, &frmPaymentBatchEntry::cmdDoc_Click);
    connect(flexMSHList, &QTableWidget::cellDoubleClicked, this, &frmPaymentBatchEntry::flexMSHList_DblClick);
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        logAction(QStringLiteral("Close Payment Batch Entry"));
        entryChanged_ = false;
        reject();
    });
    resize(900, 680);
}

// Builds the lower frame: search row, claim labels and totals on the left, the amount boxes with
// their captions on the right. It returns the frame for buildUi to place, and showEvent keeps it
// disabled until a receipt is confirmed.
QWidget* frmPaymentBatchEntry::buildClaimFrame() {
    fraPatient = new QGroupBox(QStringLiteral(" Patient Information"), this);
    fraPatient->setObjectName(QStringLiteral("fraPatient"));
    auto* grid = new QGridLayout(fraPatient);
    grid->addWidget(new QLabel(QStringLiteral("Adm. #"), fraPatient), 0, 0);
    auto* search = new QHBoxLayout;
    txtSearch = new QLineEdit(fraPatient);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setMaxLength(10);
    cmdSearch = new QPushButton(QStringLiteral("Search"), fraPatient);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setFlat(true);
    cmdSearch->setEnabled(false);
    chkRefunded = new QCheckBox(QStringLiteral("No Deductions"), fraPatient);
    chkRefunded->setObjectName(QStringLiteral("chkRefunded"));
    search->addWidget(txtSearch);
    search->addWidget(cmdSearch);
    search->addWidget(chkRefunded);
    grid->addLayout(search, 0, 1);
    // The order of these captions is the order of lblPatInfo, which LoadClaimInfo fills by index
    // from its own list of six values and Load_PatientPersonal by the numbers 0 to 2. Reordering
    // here alone would put values beside the wrong caption.
    const char* captions[] = {"Name", "Hospital #", "Confinement", "Member", "Number", "Date of Claim"};
    for (int i = 0; i < 6; ++i) {
        lblPatInfo[i] = new QLabel(fraPatient);
        lblPatInfo[i]->setObjectName(QStringLiteral("lblPatInfo_%1").arg(i));
        lblPatInfo[i]->setFrameShape(QFrame::StyledPanel);
        lblPatInfo[i]->setMinimumWidth(220);
        grid->addWidget(new QLabel(QString::fromLatin1(captions[i]), fraPatient), i + 1, 0);
        grid->addWidget(lblPatInfo[i], i + 1, 1);
    }
    const char* totals[] = {"Hospital Claim", "Total Payments"};
    for (int i = 0; i < 2; ++i) {
        lblPayment[i] = new QLabel(fraPatient);
        lblPayment[i]->setObjectName(QStringLiteral("lblPayment_%1").arg(i));
        lblPayment[i]->setFrameShape(QFrame::StyledPanel);
        lblPayment[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(new QLabel(QString::fromLatin1(totals[i]), fraPatient), 7 + i, 0);
        grid->addWidget(lblPayment[i], 7 + i, 1);
    }
    // Has to come before the table below, which copies the box pointers as they are at that
    // moment; the members start as null and the loop calls objectName() on each one.
    makeEntryBoxes(*this, fraPatient);
    const std::pair<const char*, QLineEdit*> fields[] = {{"&Room and Board", txtRoomBoard},
                                                         {"&Drugs", txtDrugs},
                                                         {"&Xray/Lab/Others", txtOthers},
                                                         {"&OR", txtORAmt},
                                                         {"&Tax", txtTax},
                                                         {"&Payment", txtEntry},
                                                         {"APV Number ", txtAPVNum},
                                                         {"&OR Amount:", txtORAmount}};
    int row = 0;
    for (const auto& [caption, field] : fields) {
        auto* label = new QLabel(QString::fromLatin1(caption), fraPatient);
        label->setBuddy(field);
        // showEvent finds the tax caption by the name built here, lbl_txtTax, and uses the result
        // without a null test, so this pattern and the box's object name must stay as they are.
        label->setObjectName(QStringLiteral("lbl_%1").arg(field->objectName()));
        grid->addWidget(label, row, 2);
        grid->addWidget(field, row, 3);
        ++row;
    }
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 1);

    txtSearch->installEventFilter(this);
    txtEntry->installEventFilter(this);
    refuseWhatIsNoAmount(txtEntry, 2);
    for (QLineEdit* b : {txtRoomBoard, txtDrugs, txtOthers, txtORAmt, txtTax}) {
        b->installEventFilter(this);
        connect(b, &QLineEdit::editingFinished, this, &frmPaymentBatchEntry::ComputeTotalEntry);
    }
    connect(txtSearch, &QLineEdit::textChanged, this, [this] {
        cmdSearch->setEnabled(!txtSearch->text().isEmpty());
        keepUpperCase(txtSearch);
    });
    // Focus goes to the search box first because txtSearch_Enter moves it on when a claim is
    // found. The other way round, the clerk would be pulled back from the first amount box.
    connect(cmdSearch, &QPushButton::clicked, this, [this] {
        txtSearch->setFocus();
        txtSearch_Enter();
    });
    // clicked fires for the clerk's own click and not for setChecked, so the reset in showEvent
    // starts no search. Ticking looks the patient up at once if at least two characters are typed;
    // unticking leaves the screen as it is.
    connect(chkRefunded, &QCheckBox::clicked, this, [this](bool ticked) {
        if (ticked && txtSearch->text().trimmed().size() > 1) txtSearch_Enter();
    });
    return fraPatient;
}

// Starts each showing with no receipt, no claim and no correction under way. taken_ has to be
// dropped together with the Save caption, since updateMode() reads taken_ and the next save would
// otherwise write over the payment of the earlier session.
void frmPaymentBatchEntry::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The limit is widened before the date is set. LoadClaimInfo lowers it to the current day, and
    // a window kept open past midnight would hold the new date back to the old limit.
    dtPayment->setMaximumDate(QDate(7999, 12, 31));
    dtPayment->setDate(QDate::currentDate());
    txtPayment->clear();
    txtPayment->setEnabled(true);
    const bool voqt = shared::app().settings.SiteCode == QLatin1String("VOQT");
    txtTax->setVisible(!voqt);
    fraPatient->findChild<QLabel*>(QStringLiteral("lbl_txtTax"))->setVisible(!voqt);
    fraPatient->setEnabled(false);
    flexMSHList->setRowCount(0);
    txtTotalAmount->clear();
    txtORAmount->clear();
    txtSearch->clear();
    chkRefunded->setChecked(false);
    clearClaimFields();
    idNum_.clear();
    loadedStamp_ = {};
    paymentOrder_.clear();
    taken_.reset();
    cmdSave->setText(QStringLiteral("&Save"));
    // Needed although clearing txtPayment also drives this button: textChanged is not sent when
    // the box was already empty, as on the first showing, and the button would stay enabled.
    cmdSave->setEnabled(false);
    txtPayment->setFocus();
}

void frmPaymentBatchEntry::clearLabels() {
    for (QLabel* l : lblPatInfo) l->clear();
    for (QLabel* l : lblPayment) l->clear();
}

// Empties what belongs to one claim. txtORAmount is left out on purpose of its content: what is
// left belongs to the receipt and outlives the claim. The caller deals with txtSearch, idNum_ and
// the stamp itself.
void frmPaymentBatchEntry::clearClaimFields() {
    clearLabels();
    for (QLineEdit* b : {txtRoomBoard, txtDrugs, txtOthers, txtORAmt, txtTax, txtEntry, txtAPVNum})
        b->clear();
}

// Gives Enter a meaning for each box: confirm the receipt, look up the claim, save, or go to the
// next box. Returning true stops the key there; passed on, it would reach the dialog, where Enter
// presses the default button.
bool frmPaymentBatchEntry::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == txtPayment && enter) {
        cmdOK_Click();
        return true;
    }
    if (watched == txtSearch && enter) {
        txtSearch_Enter();
        return true;
    }
    if (watched == txtEntry) {
        if (enter) {
            cmdSave_Click();
            return true;
        }
        // Other keys in the payment box are judged by amountBoxKey. Only a refused key is
        // swallowed; the rest go on to the box as usual.
        return amountBoxKey(*txtEntry, *key, true) == KeyVerdict::Refuse;
    }
    // What remains here are the five split boxes. Because the key is swallowed, the box does not
    // send editingFinished for Enter itself, so the total is worked out by a direct call.
    if (enter && qobject_cast<QLineEdit*>(watched)) {
        focusNextChild();
        ComputeTotalEntry();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Confirms the receipt for the whole batch. An unknown number stops here with the box still open;
// answering No keeps the number editable and the claim frame as it was, though what is left of the
// receipt is shown either way.
void frmPaymentBatchEntry::cmdOK_Click() {
    if (txtPayment->text().trimmed().isEmpty()) {
        txtPayment->setFocus();
        return;
    }
    try {
        // The box takes the number as the cashier keeps it, so that postings land under it. The
        // receipt is looked up as the single entry looks it up, so that both take the same ones.
        QString number = txtPayment->text().trimmed();
        if (!store::findReceipt(number)) {
            ui::msgBox(QStringLiteral("OR Number does not exists!"), ui::Buttons::Ok);
            return;
        }
        txtPayment->setText(number.trimmed());
        if (ui::msgBox(QStringLiteral(
                           "Pls make sure that the ORNumber and Date of payment are correct. Do you wish to "
                           "continue?"),
                       ui::Buttons::YesNo, QStringLiteral("Message"),
                       ui::Icon::Question) == ui::Answer::Yes) {
            fraPatient->setEnabled(true);
            const std::optional<store::PostedOR> posted = store::validateOR(txtPayment->text());
            // The stored date goes into dtPayment before the list is read, because
            // LoadORListPayments asks for the payments of the date in that box. A receipt with no
            // posting keeps the date the clerk chose and reads no list.
            if (posted) {
                dtPayment->setDate(posted->datePaid);
                txtPayment->setText(posted->orNumber);
            }
            // From here the number stays fixed until the window is shown again, so that the
            // postings which follow read the same receipt from this box.
            txtPayment->setEnabled(false);
            if (posted && LoadORListPayments(txtPayment->text())) ComputeTotal();
            txtSearch->setFocus();
        } else {
            txtPayment->setEnabled(true);
            txtPayment->setFocus();
        }
        LoadORAmount();
        logAction(QStringLiteral("OR#:%1 - Click Ok OR# By Batch").arg(txtPayment->text().trimmed()));
    } catch (const db::DbError& e) {
        tellDbError(e);
    }
}

// Replaces the list with the receipt's payments of the date in dtPayment and answers whether there
// were any. The total is not touched, so a caller must run ComputeTotal itself. The table owns the
// items given to setItem and deletes those they replace.
bool frmPaymentBatchEntry::LoadORListPayments(const QString& orNumber) {
    const db::Recordset rs = store::orPaymentList(orNumber, dtPayment->date());
    flexMSHList->setRowCount(rs.recordCount());
    for (int r = 0; r < rs.recordCount(); ++r) {
        for (int c = 0; c < 10; ++c) {
            auto* item = new QTableWidgetItem(rs.at(r, c).toText());
            if (c == cAmount || c == cClaim) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            flexMSHList->setItem(r, c, item);
        }
    }
    return rs.recordCount() > 0;
}

// The list's payments summed to the centavo, from the exact amounts each row keeps.
void frmPaymentBatchEntry::ComputeTotal() {
    // Rows without an admission number are passed over. Two payments kept as 150050 and 24975
    // centavos add up to 175025, shown as 1,750.25.
    Money total;
    for (int r = 0; r < flexMSHList->rowCount(); ++r)
        if (flexMSHList->item(r, cAdmNum) && !flexMSHList->item(r, cAdmNum)->text().trimmed().isEmpty())
            total += Money::fromCentavos(flexMSHList->item(r, cCentavos)->text().toLongLong());
    txtTotalAmount->setText(total.format(QStringLiteral("###,###,#00.00")));
}

void frmPaymentBatchEntry::LoadORAmount() {
    // What is left of the window's own receipt, read as every payment window reads it: its whole
    // amount less everything stored against it, whatever day it was posted on, the doctors' fees
    // paid under it and what purged claims drew. A payment taken back for correction stays drawn
    // until its correction or deletion is stored. The amount being typed is not subtracted.
    const QString number = txtPayment->text().trimmed();
    const std::optional<store::ReceiptUse> use = store::receiptUse(number);
    // Without a receipt record the starting amount counts as zero, so the box shows what was used
    // as a negative: 500.00 drawn gives -500.00. cmdSave_Click reads this text back as a number,
    // which is why the format below must stay free of thousands separators.
    const Money left = use ? use->left() : -Money::fromPesos(shared::GetORAmountUsed(number, QString()));
    txtORAmount->setText(left.format(QStringLiteral("#######0.00")));
}

// Fills the payment box with the split less its tax: room 1000, drugs 200, others 300 and tax 30
// give 1470.00. The first box that cannot be parsed ends the method before anything is written, so
// the earlier payment amount stays in place.
void frmPaymentBatchEntry::ComputeTotalEntry() {
    Split split;
    Money tax;
    QLineEdit* const boxes[] = {txtRoomBoard, txtDrugs, txtOthers, txtORAmt, txtTax};
    Money* const values[] = {&split.roomBoard, &split.drugs, &split.others, &split.operatingRoom, &tax};
    for (int i = 0; i < 5; ++i) {
        const std::optional<Money> m = Money::parse(boxes[i]->text());
        if (!m) return;  // the save names a box that holds no amount
        *values[i] = *m;
    }
    // The tax box is hidden at this site, so whatever it holds must not lower the payment.
    // cmdSave_Click sets the tax to zero by the same test, and the two have to agree or the amount
    // would not match its split.
    if (shared::app().settings.SiteCode == QLatin1String("VOQT")) tax = {};
    txtEntry->setText(netPayment(split, tax).format(QStringLiteral("######0.00")));
    LoadORAmount();
}

// Brings up the claim or patient typed. It first ends a correction if the number is not the
// corrected payment's own; looking that same claim up again keeps the correction going.
void frmPaymentBatchEntry::txtSearch_Enter() {
    const QString typed = txtSearch->text().trimmed();
    try {
        // Another claim leaves the correction of the payment taken back, whichever way it is looked
        // up: its row is listed again, as it is still stored, and the save no longer writes over it.
        if (taken_ && QString::compare(typed, taken_->idNum, Qt::CaseInsensitive) != 0) {
            taken_.reset();
            cmdSave->setText(QStringLiteral("&Save"));
            LoadORListPayments(txtPayment->text().trimmed());
            ComputeTotal();
            LoadORAmount();
        }
        if (chkRefunded->isChecked()) {
            Load_PatientPersonal(typed);
            return;
        }
        QString number = typed;
        // The text is tried as a claim number first; if it is empty or not found, the patient list
        // opens with it. An empty answer also empties idNum_, and cmdSave_Click then refuses to
        // post, so the claim shown before cannot receive the payment.
        if (number.isEmpty() || !shared::ClaimRecord().Load(number))
            number = shared::ListPatients::instance().ShowList(typed, QStringLiteral("1")).trimmed();
        idNum_ = number;
        txtSearch->setText(number);
        if (number.isEmpty()) {
            txtSearch->setFocus();
            return;
        }
        if (LoadClaimInfo(number))
            txtRoomBoard->setFocus();
        else
            clearLabels();
    } catch (const db::DbError& e) {
        tellDbError(e);
    }
}

// Shows a claim and, if it already has a payment under this receipt, that payment's split and
// amount. It returns false when the claim cannot be loaded, with the amount boxes already emptied;
// the callers then clear the labels.
bool frmPaymentBatchEntry::LoadClaimInfo(const QString& idNum) {
    // The amount boxes are the claim's now named: what was typed for the claim before is not left
    // in them to be saved onto this one.
    for (QLineEdit* b : {txtRoomBoard, txtDrugs, txtOthers, txtORAmt, txtTax, txtEntry, txtAPVNum}) b->clear();
    // Once a claim is looked up the payment date cannot lie in the future: the date box pulls a
    // later date back to the current day.
    dtPayment->setMaximumDate(QDate::currentDate());
    cmdSave->setEnabled(!txtPayment->text().trimmed().isEmpty());
    // The stamp is taken before the claim is read. If another clerk changes the claim in between,
    // the stamp is the older of the two and the save is refused; in the reverse order, old figures
    // could be saved under a fresh stamp.
    db::takeOpeningStamp(loadedStamp_, shared::conn(), idNum);
    hospital::ClaimRecord& claim = shared::ClaimRecord();
    if (!claim.Load(idNum)) return false;
    const QString day = QStringLiteral("MM/dd/yyyy");
    const QStringList values{
        claim.PatientName,
        claim.HospNum,
        shared::confinementText(claim.AdmissionDate, db::parseDateTime(claim.DischargeDate)),
        claim.Member.MemberName(),
        claim.Member.MemberNumber,
        shared::formatDate(claim.ClaimDate, day)};
    for (int i = 0; i < 6; ++i) lblPatInfo[i]->setText(u' ' + values[i]);
    // The claim's hospital claim and total payments as the single entry and the payment list read them.
    const ShownClaimFigures figures = shownClaimFigures(idNum);
    lblPayment[0]->setText(u' ' + figures.hospitalClaim.format(QStringLiteral("#########0.00")));
    lblPayment[1]->setText(u' ' + figures.totalPaid.format(QStringLiteral("#########0.00")));
    // The claim's payment under this OR, when it has one: its split for a look. The claim of a
    // payment taken back shows that payment, not its first under the receipt: the update stores
    // over the payment taken back with what the boxes show.
    const QString orNumber = txtPayment->text().trimmed();
    // Applies when the claim under correction is looked up again. On the double-click itself
    // taken_ is set only after this method returns, so that first load goes through the loop below
    // and the handler then puts the chosen payment's details in the boxes.
    if (taken_ && QString::compare(taken_->idNum, idNum.trimmed(), Qt::CaseInsensitive) == 0 &&
        QString::compare(taken_->orNumber, orNumber, Qt::CaseInsensitive) == 0) {
        paymentOrder_ = QString::number(taken_->order);
        if (const auto details = store::loadPaymentDetails(idNum, orNumber, taken_->order)) {
            showPaymentDetails(*details, {txtRoomBoard, txtDrugs, txtOthers, txtORAmt, txtTax, txtAPVNum});
            // With its amount as it stands now (another window may have corrected it since).
            txtEntry->setText(store::paymentDraw(idNum, orNumber, taken_->order).format(QStringLiteral("#########0.00")));
        }
        return true;
    }
    // Items counts from 1. The first payment whose OR matches, ignoring case and outer spaces, is
    // shown: with payments under A1 (order 1) and B7 (order 2), a box holding b7 picks order 2.
    for (int i = 1; i <= claim.Payments.Items.Count(); ++i) {
        const hospital::ClaimPayment& p = claim.Payments.Items.Item(i);
        if (QString::compare(p.ORNumber.trimmed(), orNumber, Qt::CaseInsensitive) != 0) continue;
        paymentOrder_ = QString::number(p.PaymentOrder);
        if (const auto details = store::loadPaymentDetails(idNum, orNumber, p.PaymentOrder)) {
            showPaymentDetails(*details, {txtRoomBoard, txtDrugs, txtOthers, txtORAmt, txtTax, txtAPVNum});
            // Its amount beside its split, not what the boxes held for another payment.
            txtEntry->setText(
                store::paymentDraw(idNum, orNumber, p.PaymentOrder).format(QStringLiteral("#########0.00")));
        }
        break;
    }
    return true;
}

// Looks up a patient's visit instead of a claim, for the "No Deductions" case. It fills only name,
// hospital number and confinement and goes straight to the payment box, past the split.
void frmPaymentBatchEntry::Load_PatientPersonal(const QString& idNum) {
    clearLabels();
    hospital::PatientRecords& records = shared::PatientRecords();
    // The last character decides which record is opened: 1024 is read as an admission, 1024A as an
    // out-patient visit. An empty number counts as out-patient, and testing for it first keeps
    // back() from being called on an empty string.
    const bool inPatient = !idNum.isEmpty() && idNum.back().isDigit();
    hospital::PatientVisit* visit = nullptr;
    if (inPatient) {
        records.clsAdmission.OpenAdmission(idNum);
        visit = &records.clsAdmission;
    } else {
        records.clsOutPatient.OpenOutPatient(idNum);
        visit = &records.clsOutPatient;
    }
    if (visit->Found) {
        const QString day = QStringLiteral("MM/dd/yyyy");
        lblPatInfo[0]->setText(u' ' + visit->Patient.LastName.trimmed() + QStringLiteral(", ") +
                               visit->Patient.FirstName.trimmed() + u' ' +
                               visit->Patient.MiddleName.trimmed());
        lblPatInfo[1]->setText(visit->HospitalNumber.trimmed());
        // An admission ends at the discharge its claim shows (the one it stores, where the site
        // keeps it), as the claim's other windows show it.
        const QString discharged = inPatient ? shared::GetClaimDischargeDate(idNum) : QString();
        // An admission reads as start-end, with nothing after the dash while there is no discharge
        // date; an out-patient visit shows its one date without a dash.
        lblPatInfo[2]->setText(
            u' ' + shared::formatDate(visit->AdmissionDate, day) +
            (inPatient
                 ? u'-' + (discharged.isEmpty() ? QString()
                                                : shared::formatDate(db::parseDateTime(discharged), day))
                 : QString()));
        idNum_ = visit->IDNumber.trimmed();
        db::takeOpeningStamp(loadedStamp_, shared::conn(), idNum_);
        txtSearch->setText(idNum_);
    }
    txtEntry->clear();
    txtEntry->setFocus();
}

void frmPaymentBatchEntry::cmdDoc_Click() {
    logAction(QStringLiteral("Adm#: %1 - Click Doctor Payment by Batch").arg(txtSearch->text().trimmed()));
    // The stamp goes by address, so a change made to it there is what the next save from this
    // window checks against.
    showDoctorsPayments(txtSearch->text().trimmed(), dtPayment->date(), txtPayment->text(), &loadedStamp_);
    // The doctors paid there under this receipt drew on it: what is left is read again.
    try {
        LoadORAmount();
    } catch (const db::DbError& e) {
        tellDbError(e);
    }
}

// Hands the viewer the date and OR as they stand in the boxes now. The date stays editable after
// the list is read, so the report can be asked for another day than the one listed.
void frmPaymentBatchEntry::cmdPrint_Click() {
    auto& view = reportviewer::frmView::instance();
    view.setWhatReport(27);
    view.setReportDate(shared::formatDate(dtPayment->date(), QStringLiteral("MM/dd/yyyy")));
    view.setORNumber(txtPayment->text().trimmed());
    ui::showModal(view);
}

}  // namespace payments
