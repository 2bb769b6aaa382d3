/*
 * Shows a claim's billed items for tagging and stores the tags together on Save. Form_Load resets
 * the window and takes one of three paths: Saving waits for activation, Editing starts work at
 * once if the posting user has a copy, and Viewing only shows that user's items. Loading the list
 * also refreshes shownCopy_, the base that Save compares with, then the tag pictures and the
 * totals. saved_ guards unsaved tags when the list is filtered or the window closed, and
 * awaitingActivation_ blocks filtering between a recompute and the next activation. slashedDate_
 * is found while the pictures are drawn, so late charges must be loaded afterwards.
 */
#include "frmNewSlashing.h"

#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "AdjustmentOpenings.h"
#include "ComputationOpener.h"
#include "ItemGrid.h"
#include "SlashingRules.h"
#include "SlashingWidgets.h"
#include "compensable_store.h"
#include "frmOverMedicationNew.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "shared/AppContext.h"
#include "shared/Format.h"

namespace adjustments {

namespace {
// Both the item list and the late charges take their widths from this column count, so a change
// here alters the two grids together.
constexpr int kNewSlashingColumns = 13;
}  // namespace

frmNewSlashing::frmNewSlashing(QWidget* parent) : SlashingDialog(parent) { buildUi(); }

// The same window object can be opened again for another claim, which is why Form_Load has to
// reset every piece of state it relies on.
frmNewSlashing& frmNewSlashing::instance() { return shared::app().state.instances.get<frmNewSlashing>(); }

void frmNewSlashing::buildUi() {
    setObjectName(QStringLiteral("frmNewSlashing"));
    setWindowTitle(QStringLiteral("SLASHING OF ITEMS"));
    auto* main = new QVBoxLayout(this);

    fraCompensable = new QGroupBox(QStringLiteral("List of Slashed Items"), this);
    fraCompensable->setObjectName(QStringLiteral("fraCompensable"));
    auto* listBox = new QVBoxLayout(fraCompensable);
    grdCompensable = new ItemGrid(fraCompensable);
    grdCompensable->setObjectName(QStringLiteral("grdCompensable"));
    grdCompensable->setMinimumSize(680, 260);
    listBox->addWidget(grdCompensable);
    // The stretch of 3 here against 1 for the late charges shares the height 3 to 1, as far as the
    // minimum heights allow.
    main->addWidget(fraCompensable, 3);

    auto* middle = new QHBoxLayout;
    auto* legend = new QGroupBox(QStringLiteral("Legend:"), this);
    auto* legendBox = new QVBoxLayout(legend);
    legendBox->addWidget(
        tagLegend(legend, QStringLiteral("Double Click the selected Items to tag Non-Compensable  Item"),
                  imgCheck, imgCross));
    middle->addWidget(legend, 1);
    auto* totals = new QGridLayout;
    lblTOTAL = addTotal(totals, 0, 0, QStringLiteral("TOTAL OF NONCOMPENSABLE"), QStringLiteral("lblTOTAL"));
    lblTotal1 = addTotal(totals, 1, 0, QStringLiteral("TOTAL OF COMPENSABLE"), QStringLiteral("lblTotal1"));
    middle->addLayout(totals);
    main->addLayout(middle);

    auto* options = new QHBoxLayout;
    const std::array<QString, 5> captions{QStringLiteral("All"), QStringLiteral("Room And Board"),
                                          QStringLiteral("Drugs"), QStringLiteral("Xray, Lab. && Others"),
                                          QStringLiteral("OR")};
    for (int i = 0; i < 5; ++i) {
        // A doubled ampersand shows as one.
        OptSearch[i] = new QRadioButton(captions[i], this);
        OptSearch[i]->setObjectName(QStringLiteral("OptSearch_%1").arg(i));
        options->addWidget(OptSearch[i]);
        // The index is captured by value because the click comes after the loop has ended. It is
        // also the category sent to the search, so the order of the captions matters: "Drugs" is
        // index 2 and is sent as "2".
        connect(OptSearch[i], &QRadioButton::clicked, this, [this, i] { OptSearch_Click(i); });
    }
    options->addStretch(1);
    options->addWidget(makeActivateButton(this));
    main->addLayout(options);

    fraLateCharges = new QGroupBox(QStringLiteral("List of Late Charges After Slashing"), this);
    fraLateCharges->setObjectName(QStringLiteral("fraLateCharges"));
    auto* lateBox = new QVBoxLayout(fraLateCharges);
    grdLateCharges = new ItemGrid(fraLateCharges);
    grdLateCharges->setObjectName(QStringLiteral("grdLateCharges"));
    grdLateCharges->setMinimumHeight(110);
    lateBox->addWidget(grdLateCharges);
    main->addWidget(fraLateCharges, 1);

    auto* bottom = makeProgressRow();
    picButton = new QFrame(this);
    picButton->setObjectName(QStringLiteral("picButton"));
    picButton->setFrameShape(QFrame::StyledPanel);
    auto* buttons = new QHBoxLayout(picButton);
    buttons->setContentsMargins(4, 4, 4, 4);
    // Takes the member pointer by reference, so one call both creates the button and fills the
    // field that other methods use. The order of the calls is the order on screen.
    auto button = [&](QToolButton*& b, const char* name, QStyle::StandardPixmap icon, const QString& tip) {
        b = new QToolButton(picButton);
        b->setObjectName(QString::fromLatin1(name));
        b->setIcon(style()->standardIcon(icon));
        b->setIconSize(QSize(24, 24));
        b->setToolTip(tip);
        buttons->addWidget(b);
    };
    button(cmdDx, "cmdDx", QStyle::SP_FileDialogDetailedView, QStringLiteral("Patient Diagnosis"));
    button(cmdUpdate, "cmdUpdate", QStyle::SP_FileDialogContentsView, QStringLiteral("Update Charges"));
    button(cmdRecompute, "cmdRecompute", QStyle::SP_BrowserReload, QStringLiteral("Recompute"));
    button(cmdSave, "cmdSave", QStyle::SP_DialogSaveButton, QStringLiteral("Save"));
    button(cmdExit, "cmdExit", QStyle::SP_DialogCloseButton, QStringLiteral("Exit"));
    bottom->addWidget(picButton);
    main->addLayout(bottom);
    main->addWidget(makeStatusBar(6));

    connectCommon();
    connect(cmdSave, &QToolButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdRecompute, &QToolButton::clicked, this, [this] { cmdRecompute_Click(); });
    connect(cmdUpdate, &QToolButton::clicked, this, [this] { cmdUpdate_Click(); });
    connect(cmdDx, &QToolButton::clicked, this, [this] { cmdDx_Click(); });
    connect(cmdExit, &QToolButton::clicked, this, [this] { closeWindow(); });
    auto* clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, [this] { showClock(); });
    // The panel shows hours and minutes, so a tick every 15 seconds keeps it no more than about 15
    // seconds behind.
    clock->start(15000);
    resize(820, 660);
}

// The Caps Lock panel is greyed: the program cannot ask the keyboard for its lock state.
void frmNewSlashing::showClock() {
    // The time is asked of the database object, not of QDateTime::currentDateTime, so the panels
    // may differ from the workstation's own clock.
    const QDateTime now = shared::app().db().now();
    panel(4)->setText(QStringLiteral("CAPS"));
    panel(4)->setEnabled(false);
    panel(5)->setText(shared::formatDate(now, QStringLiteral("hh:mm AM/PM")));
    panel(6)->setText(shared::formatDate(now, QStringLiteral("mm/dd/yyyy")));
}

// Switches between waiting for activation and working: the Activate button shows exactly when both
// lists and the button row are disabled. Buttons inside picButton keep their own enabled flag,
// which takes effect only while the frame itself is enabled. Viewing fits neither state, so
// Form_Load sets its widgets one by one.
void frmNewSlashing::setWorking(bool working) {
    cmdActivate->setVisible(!working);
    fraCompensable->setEnabled(working);
    fraLateCharges->setEnabled(working);
    picButton->setEnabled(working);
}

void frmNewSlashing::Form_Load() {
    setWorking(false);
    pb1->setVisible(false);
    cmdSave->setEnabled(true);
    cmdUpdate->setEnabled(true);
    // Recompute stays off until LoadLateCharges gets rows back.
    cmdRecompute->setEnabled(false);
    cmdExit->setEnabled(true);
    for (QRadioButton* o : OptSearch) o->setChecked(false);
    grdLateCharges->setRowCount(0);
    // CheckCompensable leaves this date alone when it finds no copy, so without the reset the
    // previous claim's date could reach the late charges query.
    slashedDate_.clear();
    awaitingActivation_ = false;
    saved_ = true;
    showClock();
    startOpening();
    switch (openingMode()) {
        // The lists stay disabled here and no late charges are read; work begins when
        // cmdActivate_Click has stored the copy.
        case Opening::Saving:
            loadItemList(employeeCode());
            setProgressRange();
            break;
        case Opening::Editing:
            loadItemList(employeeCode());
            // A copy of the posting user lets work start without activation. Otherwise the
            // Activate button stays visible and the progress bar is prepared for it.
            if (CheckUserCompensable(postingUser_)) {
                setWorking(true);
                pb1->setVisible(false);
            } else {
                setProgressRange();
            }
            FormatLateChargesGrid();
            // Has to come after loadItemList, which fills slashedDate_ by way of ShowTagPictures
            // and CheckCompensable; the date is a parameter of this query.
            LoadLateCharges(postingUser_);
            break;
        case Opening::Viewing:
            loadItemList(postingUser_);
            // setWorking(false) has disabled all the frames. The list is enabled again for
            // reading, and the button frame because Exit and Diagnosis sit in it, so the buttons
            // that write must be switched off singly.
            cmdExit->setEnabled(true);
            fraCompensable->setEnabled(true);
            cmdActivate->setVisible(false);
            cmdSave->setEnabled(false);
            cmdRecompute->setEnabled(false);
            cmdUpdate->setEnabled(false);
            fraLateCharges->setEnabled(false);
            picButton->setEnabled(true);
            pb1->setVisible(false);
            FormatLateChargesGrid();
            LoadLateCharges(postingUser_);
            break;
    }
}

// Looks up the date of the working user's copy and remembers it for the late charges. An empty
// date means there is no copy: the result is false and slashedDate_ keeps its earlier value.
bool frmNewSlashing::CheckCompensable() {
    const QString date = store::copySlashedDate(idNum_, workingUser());
    if (date.isEmpty()) return false;
    slashedDate_ = date;
    return true;
}

bool frmNewSlashing::CheckUserCompensable(const QString& user) { return store::hasCopy(idNum_, user); }

// The base is read for employeeCode(), whoever's items are listed, because that is the copy Save
// writes to. A viewer saves nothing, so his base is empty.
void frmNewSlashing::keepShownCopy() {
    shownCopy_ = viewingOnly_ ? store::StoredLines{} : store::storedLines(idNum_, employeeCode());
}

// The order matters: the pictures and totals are worked out from the rows just bound, and
// ShowTagPictures also sets slashedDate_ for a later LoadLateCharges.
void frmNewSlashing::loadItemList(const QString& user) {
    FormatItemGrid();
    LoadCompensableItems(user);
    keepShownCopy();
    ShowTagPictures();
    ComputeTotals();
}

void frmNewSlashing::FormatItemGrid() { grdCompensable->format(itemListWidths(kNewSlashingColumns, 4750)); }

void frmNewSlashing::FormatLateChargesGrid() {
    grdLateCharges->format(itemListWidths(kNewSlashingColumns, 4750));
    // Captions are given for the first seven of the 13 columns.
    grdLateCharges->setHorizontalHeaderLabels(
        {QStringLiteral("#"), QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Amount"),
         QStringLiteral("Revenue ID"), QStringLiteral("Quantity"), QStringLiteral("Position")});
}

void frmNewSlashing::LoadCompensableItems(const QString& user) {
    const db::Recordset items =
        store::itemList(QStringLiteral("Medicare..Medic_GetCompensable"), {idNum_, user});
    if (!items.isEmpty()) grdCompensable->setEnabled(true);
    grdCompensable->bind(items);
}

// Rereads the list through another procedure than the first load and renews the base for Save.
// Pictures and totals are left to the caller, as cmdUpdate_Click does.
void frmNewSlashing::ReloadCompensableItems() {
    grdCompensable->bind(
        store::itemList(QStringLiteral("Medicare..Medic_GetLoadCompensable"), {idNum_, workingUser()}));
    keepShownCopy();
}

// Fills the list with one category. The base kept for Save is read by claim and user without the
// category, so it is not narrowed to the rows shown. When nothing matches, the grid is cleared,
// and the pictures and totals are still refreshed.
void frmNewSlashing::SearchCompensableItems(const QString& user, int category) {
    const db::Recordset items =
        store::itemList(QStringLiteral("Medicare..Medic_SearchCompensable"),
                        {idNum_.trimmed(), user.trimmed(), QString::number(category)});
    keepShownCopy();
    if (items.isEmpty()) {
        grdCompensable->clearUnbound();
    } else {
        grdCompensable->setEnabled(true);
        grdCompensable->bind(items);
    }
    ShowTagPictures();
    ComputeTotals();
}

void frmNewSlashing::LoadLateCharges(const QString& user) {
    const db::Recordset late = store::itemList(QStringLiteral("Medicare..Medic_GetLateCompensable"),
                                               {idNum_.trimmed(), user.trimmed(), slashedDate_.trimmed()});
    // With no late charges the grid keeps its captions and Recompute stays as it was.
    if (late.isEmpty()) return;
    grdLateCharges->setEnabled(true);
    grdLateCharges->bind(late);
    grdLateCharges->setHorizontalHeaderLabels(
        {QStringLiteral("#"), QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Amount"),
         QStringLiteral("Revenue ID"), QStringLiteral("Quantity"), QStringLiteral("Position")});
    if (!viewingOnly_) cmdRecompute->setEnabled(true);
}

// Besides painting, this refreshes slashedDate_, because CheckCompensable stores the date it
// finds.
void frmNewSlashing::ShowTagPictures() { showTagPictures(CheckCompensable()); }

void frmNewSlashing::paintTag(int row, bool cut) {
    if (grdCompensable->TextMatrix(row, colFlag).isEmpty())
        grdCompensable->clearTagPicture(row);
    else
        SlashingDialog::paintTag(row, cut);
}

void frmNewSlashing::ComputeTotals() { showTotals(true); }

void frmNewSlashing::cmdActivate_Click() {
    // A copy of his own beside another user's posted slashing would be saved over it.
    if (reachOrRefuse(false) == SlashingReach::Nothing) return;
    cmdActivate->setVisible(false);
    pb1->setVisible(true);
    fraCompensable->setEnabled(true);
    picButton->setEnabled(true);
    fraLateCharges->setEnabled(true);
    store::StoredLines stored;
    // The callback reads the lines as stored into a local, which becomes the new base only on
    // success. After a failure the old base stands, and setWorking(false) brings the Activate
    // button back for another try.
    if (!storeActivation(QStringLiteral("Medicare..Medic_InsertCompensable"),
                         itemRowsOf(*grdCompensable, employeeCode()), store::Rebuild::PerUser, false,
                         [&] { stored = store::storedLines(idNum_, employeeCode()); })) {
        setWorking(false);
        pb1->setVisible(false);
        return;
    }
    shownCopy_ = stored;
    pb1->setVisible(false);
    awaitingActivation_ = false;
}

bool frmNewSlashing::storeTag(int, bool) { return true; }

// From here on, filtering the list or closing the window asks about saving first.
void frmNewSlashing::tagShown(int) { saved_ = false; }

// Filtering rebinds the grid, and unsaved tags exist only there, so they must be saved or given up
// before the search runs. A viewer has no tags to lose and goes straight to the posting user's
// items.
void frmNewSlashing::OptSearch_Click(int index) {
    if (viewingOnly_) {
        SearchCompensableItems(postingUser_, index);
        return;
    }
    // After a recompute the user's copy is deleted, so there is nothing to filter until he
    // activates again.
    if (awaitingActivation_) return;
    if (!saved_) {
        if (ui::msgBox(QStringLiteral("Changes have been made! Do you want to save it?"), ui::Buttons::YesNo,
                       QString(), ui::Icon::Question) == ui::Answer::Yes) {
            // A refused save keeps the tags in the list rather than dropping them with a reload.
            if (!cmdSave_Click()) return;
        } else {
            // Answering No gives up the tags; the search below replaces them with the stored ones.
            saved_ = true;
        }
    }
    SearchCompensableItems(employeeCode(), index);
}

// Returns true only after the tags are stored, so that callers about to reload or close can stop
// when it is false. Permission and reach are checked before anything is written.
bool frmNewSlashing::cmdSave_Click() {
    if (!supervisorAllows(QStringLiteral("Save Slashed Items"))) return false;
    // A copy of his own made before another user posted is a draft no save reads: its tags would
    // be lost unseen.
    if (reachOrRefuse(false) == SlashingReach::Nothing) return false;
    // Kept in a local until the write has succeeded: a failed save must leave shownCopy_ as it
    // was, or the next one would compare with lines that were never stored.
    store::StoredLines stored;
    if (!writeStep([&] {
            stored = store::saveTags(idNum_, employeeCode(), itemRowsOf(*grdCompensable, employeeCode()),
                                     shownCopy_);
        }))
        return false;
    shownCopy_ = stored;
    ui::msgBox(QStringLiteral("Data saved successfully!"), ui::Buttons::Ok, QStringLiteral("MESSAGE"));
    saved_ = true;
    return true;
}

void frmNewSlashing::cmdRecompute_Click() {
    if (!supervisorAllows(QStringLiteral("Recompute Slashed Items"))) return;
    if (ui::msgBox(
            QStringLiteral("Late charges has been found! Charges will be consolidated and it will require "
                           "reslashing of the items.\nAre you sure do you want to recompute charges?"),
            ui::Buttons::YesNo, QStringLiteral("WARNING"), ui::Icon::Critical) != ui::Answer::Yes)
        return;
    // If the deletion fails, the list and its flags stay untouched.
    if (!writeStep([&] { store::deleteCopy(idNum_, employeeCode()); }, false)) return;
    loadItemList(employeeCode());
    // The copy is gone, and the tags with it. Filtering is blocked until activation, and there is
    // nothing left to ask about on closing.
    awaitingActivation_ = true;
    saved_ = true;
    setProgressRange();
    setWorking(false);
    // setChecked does not emit clicked, so this marks "All" without running OptSearch_Click.
    OptSearch[0]->setChecked(true);
}

void frmNewSlashing::cmdUpdate_Click() {
    if (updateChargesRefused(!viewingOnly_)) return;
    if (!openOverMedicationNew(workingUser(), idNum_)) return;
    // The computation reads the allowances from the compensable items, not from the copy; allowances
    // refused or left as they were leave the items as they are.
    if (frmOverMedicationNew::instance().Stored())
        writeStep([&] { store::rebuildAfterAllowances(idNum_, workingUser(), false); }, false);
    // The list is reread even when no allowance was stored. The reread follows the rebuild so that
    // the rows and the base for Save both reflect it.
    FormatItemGrid();
    ReloadCompensableItems();
    ShowTagPictures();
    ComputeTotals();
}

void frmNewSlashing::cmdDx_Click() { openDiagnosisView(idNum_); }

// A viewer leaves the computation window with Save and Part 3 and 4 disabled; a user who worked on
// the items leaves them enabled, even if he gave up his last tags. opener_ may be null, and then
// no button is touched.
bool frmNewSlashing::closeWindow() {
    if (viewingOnly_) {
        if (opener_) {
            opener_->setSaveEnabled(false);
            opener_->setPrint34Enabled(false);
        }
    } else {
        // The conditions run from left to right: the question comes only with unsaved tags, and
        // the save only after a Yes. Answering No, or a successful save, goes on to close.
        if (!saved_ &&
            ui::msgBox(QStringLiteral("Changes have been made! Do you want to save it?"), ui::Buttons::YesNo,
                       QString(), ui::Icon::Question) == ui::Answer::Yes &&
            !cmdSave_Click()) {
            // The clerk asked for the tags to be kept: closing now would lose them.
            ui::msgBox(
                QStringLiteral("The slashed items were not saved. The window stays open so that your tags "
                               "are not lost."),
                ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Exclamation);
            return false;
        }
        if (opener_) {
            opener_->setSaveEnabled(true);
            opener_->setPrint34Enabled(true);
        }
    }
    // Calls the base version by name, since the override below leads back to this method and would
    // recurse.
    QDialog::reject();
    return true;
}

// Qt sends Esc and the close box here, so they get the same question about unsaved tags as the
// Exit button.
void frmNewSlashing::reject() { closeWindow(); }

}  // namespace adjustments
