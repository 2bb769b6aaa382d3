/*
 * Carries the steps common to windows where a claim's items are tagged as cut or compensable:
 * building the widgets, opening in saving, editing or viewing mode, storing, totalling and
 * reporting back to the opener. startOpening takes the claim's stamp and resets the state, and
 * writeStep later writes only against that stamp. openingMode then settles postingUser_ and
 * viewingOnly_, which decide whose items are listed and whether a tag is refused. The make
 * functions fill the widget pointers the other methods use, so they run before connectCommon and
 * the opening steps.
 */
#include "SlashingDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <optional>

#include "ComputationOpener.h"
#include "ItemGrid.h"
#include "SlashingReach.h"
#include "SlashingRules.h"
#include "SlashingWidgets.h"
#include "compensable_store.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "shared/AppContext.h"
#include "shared/Format.h"

namespace adjustments {

QString employeeCode() { return shared::app().userSession().EmployeeCode(); }

SlashingDialog::SlashingDialog(QWidget* parent) : QDialog(parent) {}

int SlashingDialog::Show() {
    // Loaded before the modal loop starts, so the window appears already filled.
    Form_Load();
    return ui::showModal(*this);
}

bool SlashingDialog::CheckMedActual() {
    const auto user = store::postingUser(idNum_);
    // Without a post postingUser_ keeps its value, which is why startOpening clears it beforehand.
    if (user) postingUser_ = *user;
    return user.has_value();
}

QLabel* SlashingDialog::panel(int index) const { return statusPanel(sbSlashing, index); }

// While viewing, the items are those of the user who posted them; otherwise they are the clerk's
// own.
QString SlashingDialog::workingUser() const { return viewingOnly_ ? postingUser_ : employeeCode(); }

QPushButton* SlashingDialog::makeActivateButton(QWidget* parent) {
    cmdActivate = new QPushButton(QStringLiteral("ACTIVATE"), parent);
    cmdActivate->setObjectName(QStringLiteral("cmdActivate"));
    // Buttons in a QDialog are auto-default, so without this Enter pressed elsewhere in the window
    // could activate the slashing.
    cmdActivate->setAutoDefault(false);
    cmdActivate->setMinimumWidth(110);
    return cmdActivate;
}

QGroupBox* SlashingDialog::makeActivateFrame(bool pushButtonRight) {
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("fraActivate"));
    auto* row = new QHBoxLayout(frame);
    auto* hint = new QLabel(QStringLiteral("Click Activate to proceed"), frame);
    QFont bold = hint->font();
    bold.setBold(true);
    hint->setFont(bold);
    row->addWidget(hint);
    if (pushButtonRight) row->addStretch(1);
    row->addWidget(makeActivateButton(frame));
    fraActivate = frame;
    return frame;
}

QGroupBox* SlashingDialog::makeItemListFrame() {
    fraCompensable = new QGroupBox(this);
    fraCompensable->setObjectName(QStringLiteral("fraCompensable"));
    auto* listBox = new QVBoxLayout(fraCompensable);
    grdCompensable = new ItemGrid(fraCompensable);
    grdCompensable->setObjectName(QStringLiteral("grdCompensable"));
    grdCompensable->setMinimumSize(620, 320);
    listBox->addWidget(grdCompensable);
    listBox->addWidget(tagLegend(
        fraCompensable, QStringLiteral("Double Click the selected items to tag as Non-Compensable  Item"),
        imgCheck, imgCross));
    return fraCompensable;
}

QComboBox* SlashingDialog::makeSearchCombo() {
    auto* combo = new QComboBox(this);
    combo->setObjectName(QStringLiteral("cmbSearch"));
    // The order is part of the search: searchedItems sends the position in this list, not the
    // text.
    combo->addItems(
        {QStringLiteral("PHARMACY"), QStringLiteral("OTHERS"), QStringLiteral("OR"), QStringLiteral("ALL")});
    combo->setMinimumWidth(140);
    cmbSearch = combo;
    return combo;
}

// Takes two grid columns, the caption in `column` and the amount in the one after it.
QLabel* SlashingDialog::addTotal(QGridLayout* grid, int row, int column, const QString& caption,
                                 const QString& name) {
    grid->addWidget(new QLabel(caption, this), row, column);
    QLabel* amount = totalLabel(this, name);
    grid->addWidget(amount, row, column + 1);
    return amount;
}

QHBoxLayout* SlashingDialog::makeProgressRow() {
    auto* row = new QHBoxLayout;
    pb1 = new QProgressBar(this);
    pb1->setObjectName(QStringLiteral("pb1"));
    row->addWidget(pb1, 1);
    row->addStretch(1);
    return row;
}

QPushButton* SlashingDialog::addRowButton(QHBoxLayout* row, const QString& caption, const QString& name) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setMinimumWidth(110);
    row->addWidget(b);
    return b;
}

QStatusBar* SlashingDialog::makeStatusBar(int panels) {
    sbSlashing = slashingStatusBar(this, panels);
    sbSlashing->setObjectName(QStringLiteral("sbSlashing"));
    return sbSlashing;
}

// Needs the activate button and the item grid, so makeActivateButton and makeItemListFrame come
// first.
void SlashingDialog::connectCommon() {
    connect(cmdActivate, &QPushButton::clicked, this, [this] { cmdActivate_Click(); });
    connect(grdCompensable, &ItemGrid::TagRequested, this, [this] { grdCompensable_Tag(); });
}

void SlashingDialog::grdCompensable_Tag() {
    if (refuseTagWhileViewing()) return;
    const int row = grdCompensable->Row();
    // Row() is 0 when no item is current. The test for a view-only row comes last because it shows
    // a message.
    if (row < 1 || !rowTaggable(row) || refuseViewOnlyRow(row)) return;
    // The tag toggles: "0" becomes cut, and any other flag, an empty one included, becomes
    // compensable.
    const bool cut = grdCompensable->TextMatrix(row, colFlag) == QLatin1String("0");
    // Stored before it is shown, so a tag that could not be stored leaves the row and the totals
    // as they were.
    if (!storeTag(row, cut)) return;
    showTag(row, cut);
    tagShown(row);
    ComputeTotals();
    grdCompensable->setRow(row);
}

bool SlashingDialog::rowTaggable(int) const { return true; }

void SlashingDialog::tagShown(int) {}

void SlashingDialog::paintTag(int row, bool cut) { grdCompensable->setTagPicture(row, cut); }

// Changes the flag text along with the picture, since the next toggle reads the flag; paintTag
// alone changes only the picture.
void SlashingDialog::showTag(int row, bool cut) {
    grdCompensable->setTextMatrix(row, colFlag, cut ? QStringLiteral("1") : QStringLiteral("0"));
    paintTag(row, cut);
}

// The copy is looked for once by the caller: it is the same for every row.
void SlashingDialog::showTagPictures(bool copy) {
    grdCompensable->setUpdatesEnabled(false);
    // Without a copy each row gets the check mark whatever its flag says; with one, a flag other
    // than zero gets the cross. The flag texts are not changed.
    for (int r = 1; r < grdCompensable->Rows(); ++r)
        paintTag(r, copy && cellNumber(grdCompensable->TextMatrix(r, colFlag)) != 0);
    grdCompensable->setUpdatesEnabled(true);
}

void SlashingDialog::ComputeTotals() { showTotals(); }

void SlashingDialog::startOpening() {
    try {
        // The opener's stamp is used when there is an opener, otherwise the one handed to the
        // dialog. A database error is reported and the reset below still runs.
        openingStamp(loadedStamp_, idNum_, opener_ ? opener_->claimStamp() : handedStamp_);
    } catch (const db::DbError& e) {
        reportFailure(e);
    }
    lblTOTAL->setText(QStringLiteral("0.00"));
    lblTotal1->setText(QStringLiteral("0.00"));
    postingUser_.clear();
    panel(2)->setText(shared::app().userSession().Initial());
    viewingOnly_ = false;
    panel(3)->setText(QStringLiteral("Saving Mode..."));
}

void SlashingDialog::writeUnchanged(const std::function<void()>& write) {
    // The lock is checked inside the guarded step and ahead of the write, so a claim refused there
    // throws before anything is written.
    db::writeIfClaimUnchanged(shared::conn(), loadedStamp_, [&] {
        refuseLockedClaim(idNum_);
        write();
    });
}

bool SlashingDialog::writeStep(const std::function<void()>& write, bool busy) {
    try {
        // Lives only inside the try block, so an error has already ended the busy cursor when
        // reportFailure runs.
        std::optional<BusyCursor> hourglass;
        if (busy) hourglass.emplace();
        writeUnchanged(write);
    } catch (const db::DbError& e) {
        reportFailure(e);
        return false;
    }
    return true;
}

// Runs `alsoInside` after the activation within the same guarded step, so a database error in
// either is reported once and answers false. The bar moves through progressStep, so
// setProgressRange belongs before this.
bool SlashingDialog::storeActivation(const QString& procedure, const std::vector<store::ItemRow>& rows,
                                     store::Rebuild rebuild, bool keepStored,
                                     const std::function<void()>& alsoInside) {
    return writeStep([&] {
        store::activate(idNum_, procedure, rows, caseType_, medType_, rebuild, employeeCode(), progressStep(),
                        keepStored);
        if (alsoInside) alsoInside();
    });
}

void SlashingDialog::enterViewingMode() {
    panel(3)->setText(QStringLiteral("Viewing Mode"));
    viewingOnly_ = true;
}

// No post means Saving and the clerk's own post means Editing. For another user's post the clerk
// is asked: yes gives Viewing, no gives Saving, with postingUser_ still naming the other user but
// workingUser answering the clerk.
SlashingDialog::Opening SlashingDialog::openingMode() {
    if (!CheckMedActual()) return Opening::Saving;
    if (postingUser_ == employeeCode()) {
        panel(3)->setText(QStringLiteral("Editing Mode..."));
        return Opening::Editing;
    }
    if (!askViewOnly(postingUser_)) return Opening::Saving;
    enterViewingMode();
    return Opening::Viewing;
}

// Locks the list and the search until openForWork undoes it; index -1 leaves the search box with
// no choice.
void SlashingDialog::awaitActivation() {
    fraActivate->setVisible(true);
    cmdActivate->setVisible(true);
    cmdActivate->setEnabled(true);
    fraCompensable->setEnabled(false);
    cmbSearch->setEnabled(false);
    cmbSearch->setCurrentIndex(-1);
}

void SlashingDialog::openForWork() {
    fraActivate->setVisible(false);
    cmdActivate->setEnabled(false);
    cmdActivate->setVisible(false);
    fraCompensable->setEnabled(true);
    cmbSearch->setEnabled(true);
    pb1->setVisible(false);
}

db::Recordset SlashingDialog::searchedItems() const {
    // The search code is the list position plus 2: PHARMACY sends 2, OTHERS 3, OR 4 and ALL 5,
    // while an empty box (-1) sends 1.
    return store::itemList(QStringLiteral("Medicare..Medic_GetSearchCompensable"),
                           {idNum_, workingUser(), QString::number(cmbSearch->currentIndex() + 2)});
}

// After viewing, the opener loses its save, print and distribute actions. Otherwise it receives
// the total row and its recompute mark is cleared. A dialog without an opener has nothing to
// report.
void SlashingDialog::writeBackOnClose() {
    if (!opener_) return;
    if (viewingOnly_) {
        opener_->setSaveEnabled(false);
        opener_->setPrint34Enabled(false);
        opener_->setDistributeEnabled(false);
    } else {
        writeTotalRow(*opener_, patientType_ == QLatin1String("INPATIENT"));
        opener_->setRecomputeChecked(false);
    }
}

void SlashingDialog::showTotals(bool onlyCodedOrRA) {
    const Totals t = itemTotals(*grdCompensable, onlyCodedOrRA);
    // The label names do not tell the sums apart: lblTOTAL shows the non-compensable sum,
    // lblTotal1 the compensable one.
    lblTOTAL->setText(shared::formatNumber(t.nonCompensable, QStringLiteral("###,##0.00")));
    lblTotal1->setText(shared::formatNumber(t.compensable, QStringLiteral("###,##0.00")));
}

void SlashingDialog::setProgressRange() {
    // At least 1, because a QProgressBar with the range 0 to 0 shows an endless busy animation; an
    // empty list therefore gets 0 to 1.
    pb1->setRange(0, std::max(1, grdCompensable->itemCount()));
    pb1->setValue(0);
}

std::function<void(int)> SlashingDialog::progressStep() {
    // QProgressBar ignores a value above its maximum, so the step is capped to let the bar reach
    // its end. The function holds this dialog and must not outlive it.
    return [this](int n) { pb1->setValue(std::min(n, pb1->maximum())); };
}

bool SlashingDialog::refuseTagWhileViewing() const {
    if (!viewingOnly_) return false;
    ui::msgBox(QStringLiteral("You are not allowed to slash! This is a Viewing Only!"), ui::Buttons::Ok,
               QStringLiteral("Slashing Message"));
    return true;
}

// Answers Nothing for a refusal, a database error and a reach of nothing alike. The user has been
// told in each case, so the caller just stops.
SlashingReach SlashingDialog::reachOrRefuse(bool pharmacy) {
    SlashingReach reach = SlashingReach::Nothing;
    try {
        // The endorsement before the reach: a user the reach refuses is told the account is closed,
        // not to view a slashing nobody may change.
        refuseLockedClaim(idNum_);
        reach = slashingReachOf(idNum_, employeeCode(), pharmacy);
    } catch (const SlashingRefused& e) {
        showRefusal(e);
        return SlashingReach::Nothing;
    } catch (const db::DbError& e) {
        reportFailure(e);
        return SlashingReach::Nothing;
    }
    if (reach == SlashingReach::Nothing) {
        // The user whose post stands now: a window opened before it was posted knows no poster, and
        // its clerk was never asked whether to view it.
        QString poster = postingUser_;
        // This lookup only improves the message: if it fails, the poster known from the opening is
        // named and the refusal is still shown.
        try {
            poster = store::postingUser(idNum_).value_or(postingUser_);
        } catch (const db::DbError&) {
        }
        ui::msgBox(refusedOverPostedWords(postingUser_, poster), ui::Buttons::Ok,
                   QStringLiteral("Slashing Message"), ui::Icon::Exclamation);
    }
    return reach;
}

// True means the caller must stop, the reason having been shown. The reach is checked only for the
// clerk's own copy, the claim's stamp in both cases.
bool SlashingDialog::updateChargesRefused(bool ownCopy) {
    if (ownCopy && reachOrRefuse(false) == SlashingReach::Nothing) return true;
    try {
        db::refuseIfClaimChanged(shared::conn(), loadedStamp_);
    } catch (const db::DbError& e) {
        reportFailure(e);
        return true;
    }
    return false;
}

bool SlashingDialog::refuseViewOnlyRow(int row) const {
    // The text of the row's position column decides; true also means the message was shown, and
    // grdCompensable_Tag then leaves the row alone.
    if (!isViewOnlyPosition(grdCompensable->TextMatrix(row, colPosition))) return false;
    ui::msgBox(QStringLiteral("This item is Viewing only!"));
    return true;
}

}  // namespace adjustments
