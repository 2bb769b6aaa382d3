/*
 * Edits the hospital's particulars and settings in one window. Form_Load() reads the stored values
 * into shown_ and the widgets, and remembers the dates and switches as they were, so that
 * cmdSave_Click() can tell what the clerk changed from what was merely displayed. Two codes, for
 * the account and the newborn package, are resolved to names by look-ups that run at loading, when
 * the clerk leaves the box, or from the "..." buttons. The flag blnSearchAll ties these together:
 * it makes a look-up offer the full list and keeps eventFilter() from starting another. After a
 * save the settings the program works with are refreshed.
 */
#include "frmHospInfo.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "WindowHelpers.h"
#include "hospital_store.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "shared/ErrorBox.h"
#include "shared/Format.h"
#include "shared/HospitalComponents.h"
#include "shared/HospitalSettings.h"
#include "shared/ListPatients.h"

namespace reference {

frmHospInfo::frmHospInfo(QWidget* parent) : QDialog(parent) { buildUi(); }
// Defined here, where ListPatients.h makes the type behind packages_ complete, as deleting it
// through a unique_ptr requires.
frmHospInfo::~frmHospInfo() = default;

frmHospInfo& frmHospInfo::instance() { return shared::app().state.instances.get<frmHospInfo>(); }

// Creates the widgets, lays them out and connects them. The 13 boxes are known by index
// throughout: 0 name, 1 address, 2 accreditation, 3 beds, 4 category, 5 PCF, 6 account number, 7
// account name, 8 package description, 9 package code, 10 administrator, 11 position, 12 the
// division's OIC. Note that 8 and 9 stand in the reverse order of 6 and 7.
void frmHospInfo::buildUi() {
    setObjectName(QStringLiteral("frmHospInfo"));
    setWindowTitle(QStringLiteral("Hospital Info"));
    // Limits by box index; box 4, the category, takes a single character. QLineEdit also cuts text
    // set by the program to the limit, so a longer stored value would be shown shortened.
    const int maxLength[13] = {100, 50, 20, 5, 1, 10, 10, 100, 100, 10, 50, 50, 50};
    for (int i = 0; i < 13; ++i) {
        txtHospInfo[i] = new QLineEdit(this);
        txtHospInfo[i]->setObjectName(QStringLiteral("txtHospInfo_%1").arg(i));
        txtHospInfo[i]->setMaxLength(maxLength[i]);
        // All boxes share the filter: it selects their text on entry and starts the look-ups when
        // box 6 or 9 is left.
        txtHospInfo[i]->installEventFilter(this);
    }
    for (int i : {6, 7, 8, 9}) new UpperCaseBox(*txtHospInfo[i]);
    // Boxes 7 and 8 show names found by the look-ups. The clerk changes them through the codes in
    // 6 and 9.
    txtHospInfo[7]->setReadOnly(true);
    txtHospInfo[8]->setReadOnly(true);
    txtHospInfo[5]->setAlignment(Qt::AlignRight);

    auto date = [this](const char* name) {
        auto* d = new QDateEdit(this);
        d->setObjectName(QString::fromLatin1(name));
        d->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        d->setCalendarPopup(true);
        return d;
    };
    dtpFormsDate = date("dtpFormsDate");
    dtpBenefitsDate = date("dtpBenefitsDate");

    fraPhase1 = new QGroupBox(QStringLiteral("Activate Phase 1"), this);
    fraPhase1->setObjectName(QStringLiteral("fraPhase1"));
    chkPhase1[0] = new QCheckBox(QStringLiteral("Check MDR"), fraPhase1);
    chkPhase1[0]->setObjectName(QStringLiteral("chkPhase1_0"));
    chkPhase1[1] = new QCheckBox(QStringLiteral("Generate Tracking Number"), fraPhase1);
    chkPhase1[1]->setObjectName(QStringLiteral("chkPhase1_1"));
    auto* phase = new QHBoxLayout(fraPhase1);
    phase->addWidget(chkPhase1[0]);
    phase->addWidget(chkPhase1[1]);
    phase->addStretch(1);
    chkReportDescription = new QCheckBox(QStringLiteral("Show Report Description"), this);
    chkReportDescription->setObjectName(QStringLiteral("chkReportDescription"));

    cmdAccountSearch = new QPushButton(QStringLiteral("..."), this);
    cmdAccountSearch->setObjectName(QStringLiteral("cmdAccountSearch"));
    cmdNBPSearch = new QPushButton(QStringLiteral("..."), this);
    cmdNBPSearch->setObjectName(QStringLiteral("cmdNBPSearch"));
    // Without this, Enter in a text box could press a search button and open a list.
    for (QPushButton* b : {cmdAccountSearch, cmdNBPSearch}) {
        b->setFixedWidth(30);
        b->setAutoDefault(false);
    }
    // Two small arrows stand in for a spin box, so the beds stay a plain text field that can also
    // be empty.
    upBedsUp = new QToolButton(this);
    upBedsUp->setObjectName(QStringLiteral("upBedsUp"));
    upBedsUp->setArrowType(Qt::UpArrow);
    upBedsDown = new QToolButton(this);
    upBedsDown->setObjectName(QStringLiteral("upBedsDown"));
    upBedsDown->setArrowType(Qt::DownArrow);

    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdSave->setAutoDefault(false);
    cmdClose->setAutoDefault(false);

    auto* g = new QGridLayout;
    // The last widget placed on a line carries the row++. A widget added to a line must go before
    // that one, or it lands on the next line.
    int row = 0;
    auto label = [&](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, this);
        // The buddy gives the focus to the box when the letter marked with & is pressed with Alt.
        l->setBuddy(buddy);
        return l;
    };
    g->addWidget(label(QStringLiteral("&Hospital Name"), txtHospInfo[0]), row, 0);
    g->addWidget(txtHospInfo[0], row++, 1, 1, 4);
    g->addWidget(label(QStringLiteral("&Address"), txtHospInfo[1]), row, 0);
    g->addWidget(txtHospInfo[1], row++, 1, 1, 4);
    g->addWidget(label(QStringLiteral("A&ccreditation #"), txtHospInfo[2]), row, 0);
    g->addWidget(txtHospInfo[2], row, 1);
    auto* beds = new QHBoxLayout;
    beds->setSpacing(0);
    beds->addWidget(txtHospInfo[3]);
    auto* arrows = new QVBoxLayout;
    arrows->setSpacing(0);
    upBedsUp->setFixedSize(18, 12);
    upBedsDown->setFixedSize(18, 12);
    arrows->addWidget(upBedsUp);
    arrows->addWidget(upBedsDown);
    beds->addLayout(arrows);
    g->addWidget(label(QStringLiteral("&Beds"), txtHospInfo[3]), row, 2);
    g->addLayout(beds, row++, 3);
    g->addWidget(label(QStringLiteral("&Category"), txtHospInfo[4]), row, 0);
    g->addWidget(txtHospInfo[4], row, 1);
    g->addWidget(new QLabel(QStringLiteral("1 - Primary; 2 - Secondary; 3 - Tertiary"), this), row++, 2, 1,
                 3);
    g->addWidget(label(QStringLiteral("&PCF"), txtHospInfo[5]), row, 0);
    g->addWidget(txtHospInfo[5], row++, 1);
    g->addWidget(label(QStringLiteral("Account #"), txtHospInfo[6]), row, 0);
    g->addWidget(txtHospInfo[6], row, 1);
    g->addWidget(cmdAccountSearch, row, 2);
    g->addWidget(txtHospInfo[7], row++, 3, 1, 2);
    g->addWidget(label(QStringLiteral("Newborn Pack."), txtHospInfo[9]), row, 0);
    g->addWidget(txtHospInfo[9], row, 1);
    g->addWidget(cmdNBPSearch, row, 2);
    g->addWidget(txtHospInfo[8], row++, 3, 1, 2);
    g->addWidget(label(QStringLiteral("&Administrator"), txtHospInfo[10]), row, 0);
    g->addWidget(txtHospInfo[10], row++, 1, 1, 4);
    g->addWidget(label(QStringLiteral("&Admin. Position"), txtHospInfo[11]), row, 0);
    g->addWidget(txtHospInfo[11], row++, 1, 1, 4);
    g->addWidget(label(QStringLiteral("&Forms Implementation"), dtpFormsDate), row, 0);
    g->addWidget(dtpFormsDate, row++, 1);
    g->addWidget(label(QStringLiteral("&Benefit Package Implementation"), dtpBenefitsDate), row, 0);
    g->addWidget(dtpBenefitsDate, row++, 1);
    g->addWidget(fraPhase1, row++, 0, 1, 5);
    g->addWidget(chkReportDescription, row++, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Medical Social Service Division OIC"), this), row, 0);
    g->addWidget(txtHospInfo[12], row++, 1, 1, 4);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(g);
    layout->addStretch(1);
    layout->addLayout(buttons);
    resize(640, 470);

    connect(cmdSave, &QPushButton::clicked, this, &frmHospInfo::cmdSave_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdAccountSearch, &QPushButton::clicked, this, &frmHospInfo::cmdAccountSearch_Click);
    connect(cmdNBPSearch, &QPushButton::clicked, this, &frmHospInfo::cmdNBPSearch_Click);
    // One handler serves both arrows; the step says which way to count.
    connect(upBedsUp, &QToolButton::clicked, this, [this] { upBeds_Change(1); });
    connect(upBedsDown, &QToolButton::clicked, this, [this] { upBeds_Change(-1); });
}

int frmHospInfo::Show() {
    Form_Load();
    return ui::showModal(*this);
}

void frmHospInfo::Form_Load() {
    // What the window shows is read as stored now: another workstation may have changed it.
    shown_ = showHospital();
    // A reference into shown_, not a copy, so shown_ must not be reassigned while it is in use.
    const db::Params& p = shown_.particulars.shown;
    // The first five particulars match boxes 0 to 4 by position; changing the order on either side
    // would put values in the wrong boxes.
    for (int i = 0; i < 5; ++i) txtHospInfo[i]->setText(p[static_cast<std::size_t>(i)].toText());
    // Reset first, so that without a settings row all three switches count as empty and not as
    // last read.
    loadedSwitches_ = {};
    if (const auto s = shown_.row()) {
        // Always two decimals and no thousands separator: 1250.5 shows as 1250.50.
        txtHospInfo[5]->setText(shared::formatNumber(s->pcf, QStringLiteral("#########0.00")));
        txtHospInfo[6]->setText(s->accountNum);
        txtHospInfo[9]->setText(s->newBornPackageId);
        txtHospInfo[10]->setText(s->administrator);
        txtHospInfo[11]->setText(s->adminTitle);
        // A date edit cannot show an empty date. If none is stored, the picker keeps the date it
        // has, and the comparison with the shown date at saving keeps that from being taken for
        // the clerk's choice.
        if (s->formsDate.isValid()) dtpFormsDate->setDate(s->formsDate);
        if (s->benefitsDate.isValid()) dtpBenefitsDate->setDate(s->benefitsDate);
        // Kept as optionals, because a tick box cannot show the difference between empty and off.
        // The order is the one switchToSave() uses for its index.
        loadedSwitches_ = {s->activatePhase1, s->activatePhase1_2, s->showReportDescription};
        // An empty switch shows unticked.
        chkPhase1[0]->setChecked(s->activatePhase1.value_or(false));
        chkPhase1[1]->setChecked(s->activatePhase1_2.value_or(false));
        chkReportDescription->setChecked(s->showReportDescription.value_or(false));
        txtHospInfo[12]->setText(s->mssd);
    }
    // A picker left at the date it opened with keeps what is stored, an empty date included.
    shownFormsDate_ = dtpFormsDate->date();
    shownBenefitsDate_ = dtpBenefitsDate->date();
    // With the flag off, the two look-ups below only resolve the stored codes to names and skip an
    // empty code. They must come after boxes 6 and 9 have been filled.
    blnSearchAll = false;
    AccountLookUp();
    PackageLookUp();
}

// Turns the account number into the company's name. An empty number clears the name without a
// search, unless the full list was asked for. If the search yields nothing, a message appears and
// the focus goes back to the number.
void frmHospInfo::AccountLookUp() {
    const QString account = txtHospInfo[6]->text().trimmed();
    if (account.isEmpty() && !blnSearchAll) {
        txtHospInfo[7]->clear();
        blnSearchAll = false;
        return;
    }
    hospital::CodeSearchDialog& search = shared::CodeSearchDialog();
    // When the full list is wanted, the number in the box is left out of the search, so an old
    // code does not narrow it.
    if (search.SearchListing(3, blnSearchAll ? QString() : account)) {
        // The number is written back as well, since a choice from the list may differ from what
        // was typed.
        txtHospInfo[6]->setText(search.CompanyRecord().AccountNumber);
        txtHospInfo[7]->setText(search.CompanyRecord().CompanyName);
        txtHospInfo[7]->setCursorPosition(0);  // a long name shows from its start
    } else {
        ui::msgBox(QStringLiteral("Account Code does not exist..."), ui::Buttons::Ok, {}, ui::Icon::Critical);
        txtHospInfo[6]->setFocus();
    }
    // Cleared only after the search and its message are over. Until then it keeps eventFilter()
    // from starting a second look-up; left set, it would also block those that follow when the
    // clerk leaves a box.
    blnSearchAll = false;
}

// Does for the newborn package what AccountLookUp() does for the account, with the code in box 9
// and the description in box 8. A search without a result gives no message here and only returns
// the focus to the code.
void frmHospInfo::PackageLookUp() {
    if (txtHospInfo[9]->text().isEmpty() && !blnSearchAll) {
        txtHospInfo[8]->clear();
        blnSearchAll = false;
        return;
    }
    // The list is created on first need and kept for later look-ups, so a window without a package
    // code does not build it.
    if (!packages_) packages_ = std::make_unique<shared::ListPatients>();
    if (packages_->SearchPackage(blnSearchAll ? QString() : txtHospInfo[9]->text())) {
        txtHospInfo[9]->setText(packages_->code());
        txtHospInfo[8]->setText(packages_->Description());
        // Puts the cursor at the start, so that a long description shows its beginning.
        txtHospInfo[8]->setCursorPosition(0);
    } else {
        txtHospInfo[9]->setFocus();
    }
    blnSearchAll = false;
}

void frmHospInfo::cmdAccountSearch_Click() {
    // The flag must be set before the call, as the look-up reads it at once and clears it at the
    // end.
    blnSearchAll = true;
    AccountLookUp();
}

void frmHospInfo::cmdNBPSearch_Click() {
    blnSearchAll = true;
    PackageLookUp();
}

// Adds the step to the number of beds and does not count down below zero: 12 with -1 gives 11, 0
// with -1 stays. Text that is not a number reads as 0, so the up arrow turns it into 1.
void frmHospInfo::upBeds_Change(int step) {
    const int beds = txtHospInfo[3]->text().trimmed().toInt();
    if (step < 0 && beds <= 0) return;
    txtHospInfo[3]->setText(QString::number(beds + step));
}

// Maps a tick box back to a stored switch with three states: empty, off and on. Read as empty and
// left unticked, it stays empty; read as empty and ticked, it becomes on; read as off or on, it
// takes the state of the box. The argument is 0 to 2.
std::optional<bool> frmHospInfo::switchToSave(int box) const {
    // Same order as loadedSwitches_ in Form_Load(); the two must change together.
    const QCheckBox* boxes[] = {chkPhase1[0], chkPhase1[1], chkReportDescription};
    const bool ticked = boxes[box]->isChecked();
    // An empty switch left unticked is saved empty, as it was read.
    if (!loadedSwitches_[box] && !ticked) return std::nullopt;
    return ticked;
}

// Checks the PCF, asks for the pass, gathers the widgets into one HospitalInfoSave and stores it.
// The window closes only if the save and the reloading of the settings go through; a database
// error is shown and leaves it open.
void frmHospInfo::cmdSave_Click() {
    bool ok = false;
    const double pcf = shared::parseAmount(txtHospInfo[5]->text().trimmed(), &ok);
    // Tested before the supervisor is asked, so nobody approves a save that cannot go ahead. An
    // empty box is refused as well as text that does not parse.
    if (!ok || txtHospInfo[5]->text().trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("PCF should be a number..."), ui::Buttons::Ok, QStringLiteral("MESSAGE"),
                   ui::Icon::Exclamation);
        txtHospInfo[5]->setFocus();
        return;
    }
    if (!supervisorPasses(QStringLiteral("Update Hospital Info"))) return;
    HospitalInfoSave info;
    info.hospitalName = txtHospInfo[0]->text();
    info.address = txtHospInfo[1]->text();
    info.accreditation = txtHospInfo[2]->text();
    // Beds and category go on as typed text; no check is made on them here.
    info.beds = txtHospInfo[3]->text();
    info.category = txtHospInfo[4]->text();
    // A reference, so the assignments below fill the settings inside info itself.
    HospitalSettingsRow& s = info.settings;
    s.pcf = pcf;
    s.accountNum = txtHospInfo[6]->text().trimmed();
    // Only the codes are saved. The names in boxes 7 and 8 are looked up again at the next
    // loading.
    s.newBornPackageId = txtHospInfo[9]->text().trimmed();
    s.administrator = txtHospInfo[10]->text();
    s.adminTitle = txtHospInfo[11]->text();
    s.formsDate = dtpFormsDate->date();
    s.benefitsDate = dtpBenefitsDate->date();
    s.activatePhase1 = switchToSave(0);
    s.activatePhase1_2 = switchToSave(1);
    s.showReportDescription = switchToSave(2);
    s.mssd = txtHospInfo[12]->text();
    // A date counts as set only if it differs from the one shown at loading. If nothing was stored
    // and the picker was left alone, the flag is false; a date changed and then put back gives
    // false too.
    info.formsDateSet = dtpFormsDate->date() != shownFormsDate_;
    info.benefitsDateSet = dtpBenefitsDate->date() != shownBenefitsDate_;
    try {
        // shown_ goes along so the store can compare what the clerk saw with what is being saved.
        saveHospital(shown_, info);
        auto& settings = shared::app().settings;
        // The running settings change only after saveHospital() has returned, so a failed save
        // leaves them as they were. They take the trimmed texts, while the save gets them as
        // typed.
        settings.Administrator = txtHospInfo[10]->text().trimmed();
        settings.AdminTitle = txtHospInfo[11]->text().trimmed();
        // The program goes on with the PCF as stored: a save that left another supervisor's PCF
        // standing (its own window changed nothing of it) does not put the box's value in its place.
        shared::LoadPCF();
        shared::LoadHospitalOptions();
        shared::LoadPhaseSettings();
    } catch (const db::DbError& e) {
        shared::showDbError(e);
        return;
    }
    accept();
}

// Watches all the text boxes for focus changes and only adds to their behaviour: each event still
// goes on to QDialog and the box.
bool frmHospInfo::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // The selection waits for the next turn of the event loop, because the mouse press that
        // brought the focus would otherwise undo it. With the box as context, the timer does
        // nothing if the box is gone by then.
        if (auto* box = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, box, &QLineEdit::selectAll);
    } else if (event->type() == QEvent::FocusOut) {
        // Only the clerk's moving on counts: a message box or another window taking the focus
        // does not start a look-up again.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Tab, Shift+Tab, a mouse click and a focus change made by the program pass; reasons such
        // as a window switch or a popup menu end here without a look-up.
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason &&
            reason != Qt::MouseFocusReason && reason != Qt::OtherFocusReason)
            return QDialog::eventFilter(watched, event);
        // While a full search is running, the flag is set and leaving the box starts nothing.
        if (watched == txtHospInfo[6] && !blnSearchAll)
            AccountLookUp();
        else if (watched == txtHospInfo[9] && !blnSearchAll)
            PackageLookUp();
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace reference
