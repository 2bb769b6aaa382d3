/*
 * Shows a claim's amount, payments and balance beside an editable letter, which can start from a
 * stored format and is saved before it is printed. The claim number must be in place before the
 * window is shown, because showEvent loads everything from it. opening_ keeps the format list
 * quiet while it is being filled, shownFormat_ remembers which format text was put in the editor,
 * and loadedStamp_ guards the saved letter against changes to the claim. Saving a format and
 * saving the claim's letter are separate actions on the same editor text.
 */
#include "frmReason.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "FollowupRules.h"
#include "PatientInfoFrame.h"
#include "Signoffs.h"
#include "followup_store.h"
#include "payment_store.h"
#include "platform/db/DbError.h"
#include "platform/db/ShownRows.h"
#include "platform/hospital/ClaimRecord.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/LetterTextEditor.h"
#include "reportviewer/frmView.h"
#include "shared/AppContext.h"
#include "shared/ErrorBox.h"
#include "shared/HospitalComponents.h"
#include "shared/Money.h"

namespace payments::followup {

frmReason::frmReason(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmReason"));
    buildUi();
}

frmReason& frmReason::instance() { return shared::app().state.instances.get<frmReason>(); }

void frmReason::buildUi() {
    setWindowTitle(QStringLiteral("@@@@ REASON FOR UNDERPAYMENT @@@@"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(720, 620);
    auto* layout = new QVBoxLayout(this);
    fraPatientInfo = new PatientInfoFrame(PatientInfoFrame::Kind::Letter, this);
    layout->addWidget(fraPatientInfo);
    auto* middle = new QHBoxLayout;
    auto* details = new QGroupBox(QStringLiteral("Details"), this);
    auto* grid = new QGridLayout(details);
    // Adds one caption and value pair to the grid and returns the value label. The caption is
    // passed in ready-made because two of the captions are kept as members and set again by
    // LoadList.
    const auto figure = [details, grid](int row, QLabel* caption, const char* name) {
        grid->addWidget(caption, row, 0);
        auto* value = new QLabel(details);
        value->setObjectName(QLatin1String(name));
        value->setFrameShape(QFrame::StyledPanel);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setMinimumWidth(120);
        grid->addWidget(value, row, 1);
        return value;
    };
    lblTotalClaimCaption = new QLabel(QStringLiteral("Total Hospital Claim"), details);
    lblTotalClaim = figure(0, lblTotalClaimCaption, "lblTotalClaim");
    lblTotalPayments = figure(1, new QLabel(QStringLiteral("Total Payments"), details), "lblTotalPayments");
    lblBalanceCaption = new QLabel(QStringLiteral("Balance"), details);
    lblBalanceCaption->setObjectName(QStringLiteral("lblBalanceCaption"));
    lblBalance = figure(2, lblBalanceCaption, "lblBalance");
    middle->addWidget(details, 1);
    auto* status = new QGroupBox(QStringLiteral("Status"), this);
    auto* statusLayout = new QVBoxLayout(status);
    optUnderPaid = new QRadioButton(QStringLiteral("Under Paid"), status);
    optUnderPaid->setObjectName(QStringLiteral("optUnderPaid"));
    optFullyPaid = new QRadioButton(QStringLiteral("Fully Paid"), status);
    optFullyPaid->setObjectName(QStringLiteral("optFullyPaid"));
    optOverPaid = new QRadioButton(QStringLiteral("Over Paid"), status);
    optOverPaid->setObjectName(QStringLiteral("optOverPaid"));
    // Both settings are needed: the attribute lets mouse clicks pass through, and the focus policy
    // keeps the keyboard from reaching the buttons. They stay enabled, so the status is not greyed
    // out.
    for (QRadioButton* o : {optUnderPaid, optFullyPaid, optOverPaid}) {
        o->setAttribute(Qt::WA_TransparentForMouseEvents);  // set by the window only
        o->setFocusPolicy(Qt::NoFocus);
        statusLayout->addWidget(o);
    }
    middle->addWidget(status);
    layout->addLayout(middle);
    auto* formats = new QHBoxLayout;
    formats->addWidget(new QLabel(QStringLiteral("Format"), this));
    cmbFormat = new QComboBox(this);
    cmbFormat->setObjectName(QStringLiteral("cmbFormat"));
    formats->addWidget(cmbFormat, 1);
    cmdSaveFormat = new QPushButton(QStringLiteral("Save New Format"), this);
    cmdSaveFormat->setObjectName(QStringLiteral("cmdSaveFormat"));
    formats->addWidget(cmdSaveFormat);
    layout->addLayout(formats);
    txtLetter = new ui::LetterTextEditor(this);
    txtLetter->setObjectName(QStringLiteral("txtLetter"));
    layout->addWidget(txtLetter, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdPrintSave = new QPushButton(QStringLiteral("&Print && Save"), this);
    cmdPrintSave->setObjectName(QStringLiteral("cmdPrintSave"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // Without this, a QDialog could take Enter pressed elsewhere in the window as a click on one
    // of these buttons, which save or close.
    for (QPushButton* b : {cmdSaveFormat, cmdPrintSave, cmdClose}) b->setAutoDefault(false);
    buttons->addWidget(cmdPrintSave);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);

    // Filling the list changes its index as well, and reacting to that would load a format
    // document during the opening. Outside the opening, a change of choice replaces the text in
    // the editor.
    connect(cmbFormat, &QComboBox::currentIndexChanged, this, [this] {
        if (!opening_) LoadDefaultDocument();
    });
    connect(cmdSaveFormat, &QPushButton::clicked, this, &frmReason::cmdSaveFormat_Click);
    connect(cmdPrintSave, &QPushButton::clicked, this, &frmReason::cmdPrintSave_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

void frmReason::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Set before the list is cleared and dropped after the catch, so the format list works again
    // even when loading failed part way.
    opening_ = true;
    fraPatientInfo->clear();
    txtLetter->setText(QString());
    cmbFormat->clear();
    try {
        // Taken before the claim and its figures are read, so a change made while they load is
        // newer than the stamp and can be caught when cmdPrintSave_Click saves the letter.
        db::takeOpeningStamp(loadedStamp_, shared::conn(), idNum_);
        hospital::ClaimRecord& claim = shared::ClaimRecord();
        if (claim.Load(idNum_)) fraPatientInfo->fill(claim);
        LoadList();
        const db::Recordset formats = store::letterFormats();
        // Each entry starts with its code, then " - " and the description. formatCode reads the
        // code back from this text, so the two must be changed together.
        for (int r = 0; r < formats.recordCount(); ++r)
            cmbFormat->addItem(formats.at(r, QStringLiteral("code")).toText() + QStringLiteral(" - ") +
                               formats.at(r, QStringLiteral("Description")).toText());
        // A combo box selects the first item added to it when it was empty. Going back to -1 makes
        // the clerk choose a format, and makes that first choice count as a change that loads its
        // document.
        cmbFormat->setCurrentIndex(-1);
        // The claim's own saved letter goes into the editor without being tied to a format. A
        // claim with no saved letter keeps the empty editor set above.
        if (const std::optional<QString> letter = store::savedLetter(idNum_)) txtLetter->setText(*letter);
    } catch (const db::DbError& e) {
        shared::showDbError(e);
    }
    opening_ = false;
}

void frmReason::LoadList() {
    for (QLabel* l : {lblTotalClaim, lblTotalPayments, lblBalance}) l->clear();
    hospital::ClaimRecord& claim = shared::ClaimRecord();
    if (!claim.Load(idNum_)) return;
    // The claim's one amount against its one paid figure, as the payment list and every list judge
    // it: a case-rate claim's package with its doctors on both sides.
    const payments::store::ClaimFigures figures = payments::store::claimFigures(idNum_);
    // One calculation from the amount, the paid figure and the refund gives the texts, the status
    // and the permission to print, so the parts of the window agree with each other.
    const LetterFigures f = letterFigures(figures.amount, figures.paid, figures.refunded);
    lblTotalClaim->setText(f.claimText);
    lblTotalPayments->setText(f.paymentsText);
    lblTotalClaimCaption->setText(QStringLiteral("Total Hospital Claim"));
    lblBalanceCaption->setText(f.status.balanceCaption);
    lblBalance->setText(f.status.figureText);
    // Radio buttons with the same parent exclude each other, and Qt ignores an attempt to uncheck
    // the one that is checked. The switch therefore comes from the setChecked(true) call on the
    // matching button, whichever of the three lines it is in.
    optUnderPaid->setChecked(f.status.status == PaidStatus::Under);
    optFullyPaid->setChecked(f.status.status == PaidStatus::Full);
    optOverPaid->setChecked(f.status.status == PaidStatus::Over);
    cmdPrintSave->setEnabled(f.printAllowed);
}

// The code is the first character of the chosen entry: "A - Description" gives "A". With nothing
// chosen the text is empty and so is the code.
QString frmReason::formatCode() const { return cmbFormat->currentText().trimmed().left(1); }

void frmReason::LoadDefaultDocument() {
    try {
        // Forgotten before the read, so that when the format has no document or the read fails,
        // cmdSaveFormat_Click finds nothing shown and refuses to save. It is set again only after
        // the text is in the editor.
        shownFormat_.reset();
        if (const std::optional<QString> document = store::formatDocument(formatCode())) {
            txtLetter->setText(*document);
            shownFormat_ = {formatCode(), *document};
        }
    } catch (const db::DbError& e) {
        shared::showDbError(e);
    }
}

// Saving needs a format that was shown here and is still the one chosen. Otherwise the clerk is
// asked to choose one and the store is not called.
void frmReason::cmdSaveFormat_Click() {
    try {
        // The format is saved over the text the window showed of it; a format it has not shown is
        // not its to change.
        const bool shown = shownFormat_ && shownFormat_->first == formatCode();
        // The box shows the stored text with its line ends made one: a format its clerk left as
        // shown is the stored text, and an untouched save stores nothing.
        QString wanted = txtLetter->Text();
        // The editor's text is compared with the stored text as the editor would show it.
        // Comparing with the raw stored text could take a mere difference in line ends for an edit
        // and write it back.
        if (shown && wanted == ui::LetterTextEditor::asShown(shownFormat_->second))
            wanted = shownFormat_->second;
        // The text that was shown goes along with the new one, so the store can tell whether the
        // format was changed by someone else in the meantime. The test of shown comes first
        // because shownFormat_ may be empty and must not be read then.
        if (shown && store::saveFormatDocument(formatCode(), shownFormat_->second, wanted))
            ui::msgBox(QStringLiteral("Data successfuly saved."), ui::Buttons::Ok, QStringLiteral("Message"),
                       ui::Icon::Information);
        else
            ui::msgBox(
                QStringLiteral("Choose the format to save the letter as first: no format was changed."),
                ui::Buttons::Ok, QStringLiteral("Message"), ui::Icon::Information);
    } catch (const db::RowChangedError& e) {
        shared::showDbError(e);
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("error : ") + e.describe(), ui::Buttons::Ok, QStringLiteral("Message"),
                   ui::Icon::Critical);
    }
}

void frmReason::cmdPrintSave_Click() {
    try {
        // The letter is saved under the clerk's code and the stamp from the opening, so a claim
        // changed since then is not written over.
        store::saveLetter(idNum_, txtLetter->Text(), clerkCode(), loadedStamp_);
    } catch (const db::DbError& e) {
        // Nothing is printed of a letter that was not saved.
        shared::showDbError(e);
        return;
    }
    auto& view = reportviewer::frmView::instance();
    // The viewer is given the report number and the claim number but not the letter's text, so the
    // letter has to be stored before this point.
    view.setWhatReport(23);
    view.setIdNum(idNum_);
    ui::showModal(view);
}

}  // namespace payments::followup
