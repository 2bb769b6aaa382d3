/*
 * Runs the behaviour that the claim entry windows share: signal wiring, keyboard and focus rules,
 * loading on first show, and the question about unsaved entries on closing. EntryProfile carries
 * the differences between the windows. connectHandlers ties the controls to their handlers and
 * installs eventFilter on the input boxes; showEvent then runs Form_Load once per opening.
 * markEntriesStored takes a snapshot of the entries, and closing compares the present entries with
 * it. While loading_ is set, changed discharge pickers and leaving the member number do not count
 * as the clerk's actions.
 */
#include "entry/common/EntryWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>

#include "entry/common/EntryHelpers.h"
#include "entry/common/EntryRules.h"
#include "entry/common/OptionCodes.h"
#include "entry/common/entry_store.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntriesSnapshot.h"
#include "platform/ui/EntryGrid.h"
#include "shared/AppContext.h"

namespace entry {

EntryWindow::EntryWindow(const EntryProfile& profile, QWidget* parent) : QDialog(parent), profile_(profile) {}

EntryWindow::~EntryWindow() = default;

int EntryWindow::showEntryModal(QDialog& window) { return ui::showModal(window); }

// The claim number lives in the application's shared state, not in the window, so setIdNum changes
// the current claim for everything that reads that state.
QString EntryWindow::IdNum() const { return shared::app().state.CurrentIdNum; }

void EntryWindow::setIdNum(const QString& idNum) { shared::app().state.CurrentIdNum = idNum; }

QString EntryWindow::GetSex() const {
    return optPatFemale->isChecked() ? QStringLiteral("F") : QStringLiteral("M");
}

// Empty when none of options 1 to 3 is chosen; GetCondition and GetCase answer an open choice the
// same way.
QString EntryWindow::GetRelationship() const {
    for (int i = 3; i >= 1; --i)
        if (optRel[i]->isChecked()) return codes::relationshipCode(i);
    return {};
}

QString EntryWindow::GetCondition() const {
    if (optCondition[1]->isChecked()) return QStringLiteral("E");
    if (optCondition[0]->isChecked()) return QStringLiteral("D");
    return {};
}

QString EntryWindow::GetCase() const {
    for (int i = 0; i < 4; ++i)
        if (optCase[i]->isChecked()) return codes::caseCode(i);
    return {};
}

// With neither option chosen the answer is no.
bool EntryWindow::GetPTB() const { return optPTBYes->isChecked() && !optPTBNo->isChecked(); }

// Call this once, after all controls are built: it dereferences them, and findChildren sees only
// the widgets that exist by then. A second call would connect each handler twice.
void EntryWindow::connectHandlers() {
    connect(cmdSave, &QPushButton::clicked, this, &EntryWindow::cmdSave_Click);
    connect(cmdPrintClaim, &QPushButton::clicked, this, &EntryWindow::cmdPrintClaim_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &EntryWindow::cmdPrint_Click);
    connect(Command3, &QPushButton::clicked, this, &EntryWindow::Command3_Click);
    connect(cmdCharges, &QPushButton::clicked, this, &EntryWindow::cmdCharges_Click);
    connect(cmdChkMDR, &QPushButton::clicked, this, &EntryWindow::cmdChkMDR_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &EntryWindow::cmdCancel_Click);
    connect(cmdOrder, &QPushButton::clicked, this, &EntryWindow::cmdOrder_Click);
    connect(cmdMedDiag, &QPushButton::clicked, this, &EntryWindow::cmdMedDiag_Click);
    connect(cmdICDSearch, &QPushButton::clicked, this, &EntryWindow::cmdICDSearch_Click);
    connect(Command1, &QPushButton::clicked, this, &EntryWindow::Command1_Click);
    connect(cmdServicesEntry, &QPushButton::clicked, this, &EntryWindow::cmdServicesEntry_Click);
    connect(cmdMemberList, &QToolButton::clicked, this, &EntryWindow::cmdMemberList_Click);
    connect(cmdEmployerList, &QToolButton::clicked, this, &EntryWindow::cmdEmployerList_Click);
    connect(cmdFindZip, &QToolButton::clicked, this, &EntryWindow::cmdFindZip_Click);
    connect(cmdMemFindZip, &QToolButton::clicked, this, &EntryWindow::cmdMemFindZip_Click);
    connect(cmdHelp, &QToolButton::clicked, this, &EntryWindow::cmdHelp_Click);
    connect(cmdUpdateMedicare, &QPushButton::clicked, this, &EntryWindow::cmdUpdateMedicare_Click);
    connect(chkFiled, &QCheckBox::toggled, this, &EntryWindow::chkFiled_Click);
    connect(txtDays, &QLineEdit::textChanged, this, &EntryWindow::txtDays_Change);
    // A discharge the clerk sets is a discharge, also for a stay the window showed as not over.
    for (QDateTimeEdit* picker : {static_cast<QDateTimeEdit*>(dtpDcr), static_cast<QDateTimeEdit*>(dpDcrTime)})
        connect(picker, &QDateTimeEdit::dateTimeChanged, this, [this] {
            if (!loading_) stayNotOver_ = false;
        });
    connect(stMed, &QTabWidget::currentChanged, this, &EntryWindow::stMed_Click);
    // currentIndexChanged also fires when the program sets the package, activated only when the
    // user picks one, even the same one again; hence two handlers. Only the first
    // profile_.packages boxes are wired.
    for (int i = 0; i < profile_.packages; ++i) {
        connect(cmbpackage[i], &QComboBox::currentIndexChanged, this, [this, i] { cmbpackage_Change(i); });
        connect(cmbpackage[i], &QComboBox::activated, this, [this, i] { cmbpackage_Click(i); });
    }
    // A change of option toggles two buttons, one off and one on; reacting to the one switched on
    // runs the handler once.
    for (QRadioButton* o : optRel)
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (on) optRel_Click();
        });
    connect(cmbType, &QComboBox::currentIndexChanged, this, &EntryWindow::cmbType_Click);
    connect(txtMember[3], &QLineEdit::textChanged, this, [this] { txtMember_Change(3); });
    connect(txtPatInfo[5], &QLineEdit::textChanged, this, [this] { txtPatInfo_Change(5); });
    connect(UpDownAge, &QSpinBox::valueChanged, this, [this](int v) {
        // The up-down only steps the age box; it keeps no value of its own.
        const QSignalBlocker block(UpDownAge);
        // Back to 0 so that the next arrow press is again a change away from 0. The blocker keeps
        // this reset from emitting valueChanged and entering the handler again.
        UpDownAge->setValue(0);
        if (v != 0) txtPatInfo[7]->setText(steppedAge(txtPatInfo[7]->text(), v > 0));
    });
    connect(geCharges, &ui::EntryGrid::ValueChanged, this, &EntryWindow::geCharges_ValueChanged);
    connect(geDx, &ui::EntryGrid::KeyPressed, this, [this](int& key) { geDx_KeyPressed(key); });
    connect(geDx, &ui::EntryGrid::CellLeft, this, [this] { geDx_CellLeft(); });
    connect(geDoctors, &ui::EntryGrid::KeyPressed, this, [this](int& key) { geDoctors_KeyPressed(key); });
    connect(geDoctors, &ui::EntryGrid::CellLeft, this, [this] { geDoctors_CellLeft(); });
    connect(geDoctors, &ui::EntryGrid::LookupRequested, this, [this] { geDoctors_LookupRequested(); });
    // A fee or date the clerk typed shows as the save reads it; a Medicare fee is held to the bill.
    connect(geDoctors, &ui::EntryGrid::ValueChanged, this, [this] {
        helpers::showTypedAmount(*geDoctors, true);
        helpers::holdTypedFeeToBill(*geDoctors, feesMakeBill());
        helpers::showTypedDate(*geDoctors, 7);
    });

    // Enter moves on like Tab in the text boxes, pickers and options; the box's own Enter
    // handling runs first.
    for (QWidget* w : findChildren<QWidget*>()) {
        // The grids' own edit boxes handle their keys themselves.
        bool inGrid = false;
        // Walks up all the parents, since a grid's edit box need not be its direct child.
        for (QWidget* p = w->parentWidget(); p && !inGrid; p = p->parentWidget())
            inGrid = qobject_cast<ui::EntryGrid*>(p);
        if (inGrid) continue;
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QDateEdit*>(w) || qobject_cast<QTimeEdit*>(w) ||
            qobject_cast<QRadioButton*>(w) || qobject_cast<QComboBox*>(w))
            w->installEventFilter(this);
    }
    // A tool button is not among the types the loop picks, yet eventFilter must see its FocusIn to
    // send the focus back to the employer number.
    cmdEmployerList->installEventFilter(this);
    // Upper case where the clerk types names and numbers.
    auto upper = [](QLineEdit* box) {
        // textEdited fires for typing, not for setText, so the correction does not trigger itself
        // and text filled in by the program keeps its case. setText moves the cursor to the end,
        // so it is put back for typing in the middle of a name.
        connect(box, &QLineEdit::textEdited, box, [box](const QString& text) {
            if (text == text.toUpper()) return;
            const int at = box->cursorPosition();
            box->setText(text.toUpper());
            box->setCursorPosition(at);
        });
    };
    upper(txtMemNumber);
    // Box 3 is left out because it takes digits only, as wired below.
    for (int i : {0, 1, 2, 4, 5, 6, 7, 8}) upper(txtMember[i]);
    for (QLineEdit* box : txtPatInfo) upper(box);
    connect(txtMember[3], &QLineEdit::textEdited, txtMember[3], [this](const QString& text) {
        QString digits;
        for (QChar ch : text)
            if (ch.isDigit()) digits += ch;
        if (digits != text) txtMember[3]->setText(digits);
    });
    connect(txtDays, &QLineEdit::textEdited, txtDays, [this](const QString& text) {
        // Digits and one decimal point.
        QString kept;
        bool point = false;
        for (QChar ch : text) {
            if (ch.isDigit())
                kept += ch;
            else if (ch == QLatin1Char('.') && !point) {
                kept += ch;
                point = true;
            }
        }
        // "1.2.3" becomes "1.23". setText emits textChanged, so txtDays_Change sees the cleaned
        // text as well.
        if (kept != text) txtDays->setText(kept);
    });
}

// Returning true swallows the event, so the watched control never sees it. The blocks run in
// order, and a later one is reached only if the earlier ones did not return.
bool EntryWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The membership type is chosen from its list, not typed.
        if (watched == cmbType && !key->text().isEmpty() && key->text().at(0).isPrint()) return true;
        const bool entered = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Unless the profile lets them take it, Enter does nothing on the sex options and the
        // birth date, not even move the focus.
        if (entered && !profile_.sexAndBirthDateTakeEnter &&
            (watched == optPatMale || watched == optPatFemale || watched == dtpBday))
            return true;
        if (entered) {
            // Null for pickers, options and the combo boxes themselves; these match none of the
            // boxes below and go on to focusNextChild.
            auto* box = qobject_cast<QLineEdit*>(watched);
            if (box == txtMemNumber)
                txtMemNumber_Enter();
            else if (box == txtEmplrNumber)
                txtEmplrNumber_Enter();
            else if (box == txtMedCode) {
                // A code that exists is applied at once; any other does what the help button does.
                if (store::phicCodeExists(txtMedCode->text()))
                    cmdUpdateMedicare_Click();
                else
                    cmdHelp_Click();
                return true;
            } else if (box == txtAdmDx) {
                geDx->setFocus();
                return true;
            } else {
                for (int i = 0; i < 9; ++i)
                    if (box == txtMember[i]) {
                        txtMember_Enter(i);
                        // After boxes 3 and 6 the focus stays where txtMember_Enter left it; the
                        // other member boxes go on to the next control.
                        if (i == 3 || i == 6) return true;
                    }
                for (int i = 0; i < 10; ++i)
                    if (box == txtPatInfo[i] && i == 5) {
                        txtPatInfo_Enter(i);
                        return true;
                    }
            }
            // The handlers of these two numbers have already run, and moving on here would
            // override the focus they chose.
            if (box == txtMemNumber || box == txtEmplrNumber) return true;
            // The key must be swallowed after the move, since QDialog would otherwise take Enter
            // as a press of its default button.
            focusNextChild();
            return true;
        }
    }
    // Switching to another program or opening a popup also takes the focus away, but the clerk has
    // not left the box, so neither starts a lookup.
    if (event->type() == QEvent::FocusOut && watched == txtMemNumber && !loading_ &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        // Leaving the member number looks it up as Enter does, unless the focus went to its list.
        if (QApplication::focusWidget() != cmdMemberList && QApplication::focusWidget() != nullptr)
            txtMemNumber_Enter();
    }
    // The focus bounces back for as long as blnEmployerNumberFocus is set; unlike
    // blnEmployerEntered below, it is not cleared here.
    if (event->type() == QEvent::FocusIn && watched == cmdEmployerList && blnEmployerNumberFocus) {
        txtEmplrNumber->setFocus();
        return true;
    }
    if (event->type() == QEvent::FocusIn) {
        // The member, employer and patient boxes select their whole text when entered.
        auto* box = qobject_cast<QLineEdit*>(watched);
        const bool selects =
            box && (box == txtMemNumber || box == txtEmplrNumber ||
                    std::find(txtMember.begin(), txtMember.end(), box) != txtMember.end() ||
                    std::find(txtPatInfo.begin(), txtPatInfo.end(), box) != txtPatInfo.end());
        // Deferred until the current event is done, because a mouse click that brought the focus
        // would then set the cursor and undo the selection. With the box as context the call is
        // dropped if the box is destroyed first.
        if (selects) QTimer::singleShot(0, box, [box] { box->selectAll(); });
    }
    if (event->type() == QEvent::FocusIn && watched == txtMember[6] && blnEmployerEntered) {
        // Cleared before the focus moves, so the redirection happens once and the clerk can enter
        // box 6 the next time.
        blnEmployerEntered = false;
        txtMember[5]->setFocus();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void EntryWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // closeEvent and reject clear shownOnce_, so a window opened again loads again, while one
    // merely hidden and shown keeps its entries.
    if (!shownOnce_) {
        shownOnce_ = true;
        // Marks the time Form_Load runs and restores the earlier value on every way out, an
        // exception included.
        QScopedValueRollback<bool> showing(showing_, true);
        Form_Load();
    }
    // What the claim showed may ask for more room: the window takes it before it is put on the
    // screen, not from a later pass of its layout that an opening message would let the screen
    // overtake.
    if (QLayout* l = layout()) l->activate();
    // Only ever grows the window: expandedTo takes the larger of each dimension, so a size already
    // big enough stays.
    resize(size().expandedTo(minimumSizeHint()));
    // Centred across the screen, at its top.
    if (const QScreen* screen = this->screen())
        move(std::max(0, (screen->availableGeometry().width() - width()) / 2), 0);
}

QString EntryWindow::storedEntriesSnapshot() const {
    // The print's choices and the pay options serve a print only; "Already Filed" is stored the
    // moment it is ticked.
    return ui::entriesSnapshot(*this, {fraPrint, ZURB0, ZURB1, chkFiled});
}

bool EntryWindow::entriesUnsaved() const {
    // The snapshot catches edits without each control having to lower blnEntrySaved; the flag
    // covers an entry not yet saved whose controls still match the last snapshot.
    return !blnEntrySaved || storedEntriesSnapshot() != storedEntries_;
}

// Call this only when the controls show what was stored: whatever they hold at this moment counts
// as saved from then on.
void EntryWindow::markEntriesStored() {
    blnEntrySaved = true;
    storedEntries_ = storedEntriesSnapshot();
}

void EntryWindow::closeEvent(QCloseEvent* event) {
    // The question comes up only with unsaved entries; any answer but Yes keeps the window open.
    // The base closeEvent is not called, as it would go through reject and ask a second time.
    if (entriesUnsaved() && ui::msgBox(profile_.closeQuestion, ui::Buttons::YesNo, QStringLiteral("Medicare"),
                                       ui::Icon::Question) != ui::Answer::Yes) {
        event->ignore();
        return;
    }
    shownOnce_ = false;
    event->accept();
}

// Esc and the Cancel button arrive here and not in closeEvent, so the question and the reset of
// shownOnce_ are needed in both places.
void EntryWindow::reject() {
    if (entriesUnsaved() && ui::msgBox(profile_.closeQuestion, ui::Buttons::YesNo, QStringLiteral("Medicare"),
                                       ui::Icon::Question) != ui::Answer::Yes)
        return;
    shownOnce_ = false;
    QDialog::reject();
}

void EntryWindow::cmdCancel_Click() { reject(); }

void EntryWindow::Command3_Click() { fraPrint->hide(); }

void EntryWindow::cmdPrintClaim_Click() {
    if (!profile_.printOptionsFirst) {
        cmdPrint_Click();
        return;
    }
    // Sized first, because the centring uses the panel's width and height: 300 wide in a window of
    // 800 starts at 250. raise puts it above the controls it overlaps.
    fraPrint->adjustSize();
    fraPrint->move((width() - fraPrint->width()) / 2, (height() - fraPrint->height()) / 2);
    fraPrint->show();
    fraPrint->raise();
}

void EntryWindow::stMed_Click() {
    const int tab = stMed->currentIndex();
    // Comes before the isEnabled tests below, since Qt reports a control inside a disabled frame
    // as disabled and it would then get no focus.
    for (int i = 0; i < 4; ++i) frmMain[i]->setEnabled(i == tab);
    // The first activation only sets the frames and leaves the focus alone; later ones move it to
    // the page's main control, if that is enabled.
    if (blnFirstTabActivation) {
        blnFirstTabActivation = false;
        return;
    }
    if (tab == 0 && txtMemNumber->isEnabled())
        txtMemNumber->setFocus();
    else if (tab == 1 && txtAdmDx->isEnabled())
        txtAdmDx->setFocus();
    else if (tab == 2 && geCharges->isEnabled())
        geCharges->setFocus();
    else if (tab == 3 && geDoctors->isEnabled())
        geDoctors->setFocus();
}

void EntryWindow::txtDays_Change() {
    QString text = txtDays->text();
    while (text.endsWith(QLatin1Char(' '))) text.chop(1);
    const QString colour = text.isEmpty() ? QStringLiteral("color: red;") : QString();
    Frame3->setStyleSheet(text.isEmpty() ? QStringLiteral("QGroupBox { color: red; }") : QString());
    lblDays->setStyleSheet(colour);
    // An empty box lowers blnFieldsValid, but a filled one does not raise it again; only the red
    // marking is taken back.
    if (text.isEmpty()) {
        blnFieldsValid = false;
        strInvalidField = QStringLiteral("(Confinement Days)");
    }
}

void EntryWindow::CheckRequiredFields() {
    // Starts from true because txtDays_Change can only lower the flag; without this an earlier
    // failure would stick. With eClaims off nothing is checked and the fields count as valid.
    blnFieldsValid = true;
    if (profile_.eClaims) txtDays_Change();
}

// Read from the text of the grid's cell, so "1,250.00" gives 1250 and an empty cell 0.
double EntryWindow::eClaimsTotalClaim() const { return amountOf(geCharges->TextMatrix(6, 2)); }

}  // namespace entry
