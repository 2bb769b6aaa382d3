/*
 * Builds a modal window that looks up members or employers as the clerk types and deletes the
 * selected one. The flag deleteType_ picks the mode: captions, headings, the list query, the
 * refusal check and the delete call all follow it, so it must be set before Show() runs
 * Form_Load(). Each change of the search text refills the grid through txtSearch_Change(), and
 * cmdDelete_Click() takes the key from the first column of the current row. After a delete the
 * same search runs again, so the grid shows what the store holds now.
 */
#include "frmDeleteMember.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "WindowHelpers.h"
#include "member_store.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "shared/AppContext.h"
#include "shared/ErrorBox.h"
#include "shared/PickWidgets.h"
#include "shared/TextHelpers.h"

namespace reference {

// Builds the widgets once and leaves the frame titles and the window title empty, because they
// depend on deleteType_ and Form_Load() sets them at each showing.
frmDeleteMember::frmDeleteMember(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmDeleteMember"));
    fraSearch = new QGroupBox(this);
    fraSearch->setObjectName(QStringLiteral("fraSearch"));
    txtSearch = new QLineEdit(fraSearch);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    new UpperCaseBox(*txtSearch);
    // The filter lets the Down key move from the search box into the list; see eventFilter().
    txtSearch->installEventFilter(this);
    auto* s = new QVBoxLayout(fraSearch);
    s->addWidget(txtSearch);
    fraList = new QGroupBox(this);
    fraList->setObjectName(QStringLiteral("fraList"));
    flexMSHList = new QTableWidget(0, 2, fraList);
    flexMSHList->setObjectName(QStringLiteral("flexMSHList"));
    flexMSHList->verticalHeader()->hide();
    flexMSHList->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    flexMSHList->horizontalHeader()->setStretchLastSection(true);
    flexMSHList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flexMSHList->setSelectionBehavior(QAbstractItemView::SelectRows);
    // One whole row at a time, since cmdDelete_Click() deletes the single current row.
    flexMSHList->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* l = new QVBoxLayout(fraList);
    l->addWidget(flexMSHList);
    cmdDelete = new QPushButton(QStringLiteral("&Delete"), this);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // Push buttons in a QDialog are auto-default unless told otherwise, so Enter in the search box
    // would press one of them. Turning this off keeps Enter from starting a delete.
    cmdDelete->setAutoDefault(false);
    cmdClose->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdDelete);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraSearch);
    // The stretch of 1 gives the list the spare height when the window grows.
    layout->addWidget(fraList, 1);
    layout->addLayout(buttons);
    resize(600, 420);
    connect(txtSearch, &QLineEdit::textChanged, this, &frmDeleteMember::txtSearch_Change);
    connect(cmdDelete, &QPushButton::clicked, this, &frmDeleteMember::cmdDelete_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

frmDeleteMember& frmDeleteMember::instance() { return shared::app().state.instances.get<frmDeleteMember>(); }

// Form_Load() runs first on each showing, so captions match the mode set last and nothing of an
// earlier search is left on view.
int frmDeleteMember::Show() {
    Form_Load();
    return ui::showModal(*this);
}

// Resets the window for the current mode: titles, an empty search box, no rows and blank headings.
// It asks the store for nothing; the first query waits for the first typed letter.
void frmDeleteMember::Form_Load() {
    if (deleteType_) {
        setWindowTitle(QStringLiteral("Delete Member"));
        fraSearch->setTitle(QStringLiteral(
            "1. Type few letters of the number, first name or last name of the DodaRuzude member."));
        fraList->setTitle(
            QStringLiteral("2. Select the DodaRuzude member you want to delete then click delete."));
    } else {
        setWindowTitle(QStringLiteral("Delete Employer"));
        fraSearch->setTitle(QStringLiteral("1. Type few letters of the number or name of the employer."));
        fraList->setTitle(QStringLiteral("2. Select the employer you want to delete then click delete."));
    }
    {
        // Clearing a filled box would emit textChanged and run txtSearch_Change(), with a query
        // and a new state for the Delete button. The blocker holds that back until the end of this
        // block.
        const QSignalBlocker quiet(txtSearch);
        txtSearch->clear();
    }
    flexMSHList->setRowCount(0);
    flexMSHList->setHorizontalHeaderLabels({QString(), QString()});
    // An earlier search without a match may have left the button disabled. With it enabled over an
    // empty list, cmdDelete_Click() has to cope with having no row.
    cmdDelete->setEnabled(true);
}

// Runs on each change of the search text and once more after a delete. It empties the grid, sets
// the headings for the mode, asks the store for matches and selects the first one.
void frmDeleteMember::txtSearch_Change() {
    shared::WaitCursor wait;
    // Emptied before the query, so that a database error leaves no rows of the previous search to
    // be picked.
    flexMSHList->setRowCount(0);
    if (!txtSearch->text().isEmpty())
        flexMSHList->setHorizontalHeaderLabels(
            deleteType_ ? QStringList{QStringLiteral("Member #"), QStringLiteral("Name of Member")}
                        : QStringList{QStringLiteral("Employer #"), QStringLiteral("Name of Employer")});
    else
        flexMSHList->setHorizontalHeaderLabels({QString(), QString()});
    // The number column gets a third of the visible width but never less than 180 pixels: a
    // viewport of 600 gives 200, one of 300 counts as 540 and gives 180. The name column stretches
    // over the rest.
    flexMSHList->setColumnWidth(0, std::max(flexMSHList->viewport()->width(), 540) / 3);
    db::Recordset rows;
    try {
        rows = memberOrEmployerList(deleteType_, txtSearch->text());
    } catch (const db::DbError& e) {
        shared::showDbError(e);
        return;
    }
    fillGrid(*flexMSHList, rows, false);
    cmdDelete->setEnabled(!rows.isEmpty());
    // Making the first match current means Delete and the arrow keys have a row to work from
    // without a click.
    if (!rows.isEmpty()) flexMSHList->setCurrentCell(0, 0);
    shared::ResetCellForeColor(*flexMSHList);
}

// Goes through its checks in a fixed order: refusal by the store, supervisor's pass, a row being
// selected, the clerk's confirmation, then the delete. Each check that fails ends the click with
// nothing deleted.
void frmDeleteMember::cmdDelete_Click() {
    // currentRow() is -1 when no cell is current; the key then stays empty and the refusal check
    // below is skipped.
    const int r = flexMSHList->currentRow();
    const QString key = r < 0 ? QString() : shared::cellText(*flexMSHList, r, 0);
    // A member or employer that claims name is refused before anybody is asked to approve it.
    try {
        // An empty refusal text means the store has no objection; any other text is the message
        // shown to the clerk.
        const QString refusal = key.isEmpty() ? QString() : deletionRefusal(deleteType_, key);
        if (!refusal.isEmpty()) {
            ui::msgBox(refusal, ui::Buttons::Ok, QStringLiteral("WARNING"), ui::Icon::Exclamation);
            return;
        }
    } catch (const db::DbError& e) {
        shared::showDbError(e);
        return;
    }
    if (!supervisorPasses(QStringLiteral("Delete Member"))) return;
    if (key.isEmpty()) {
        ui::msgBox(QStringLiteral("Select a patient first!"), ui::Buttons::Ok, {}, ui::Icon::Information);
        return;
    }
    const QString question = deleteType_
                                 ? QStringLiteral("Are you sure you want to delete this DodaRuzude member?")
                                 : QStringLiteral("Are you sure you want to delete this employer?");
    // Any answer but Yes stops here, so closing the box some other way does not delete.
    if (ui::msgBox(question, ui::Buttons::YesNo, QStringLiteral("WARNING"), ui::Icon::Critical) !=
        ui::Answer::Yes)
        return;
    try {
        // A claim saved since the check keeps its member: nothing is deleted, and the clerk is told.
        if (deleteMemberOrEmployer(deleteType_, key) == 0) {
            // A result of 0 means that no row went. The reason is asked for afresh, because the
            // check at the top of this method found none; if there is still none, no message
            // appears and the refreshed list shows the outcome.
            const QString refusal = deletionRefusal(deleteType_, key);
            if (!refusal.isEmpty())
                ui::msgBox(refusal, ui::Buttons::Ok, QStringLiteral("WARNING"), ui::Icon::Exclamation);
        }
    } catch (const db::DbError& e) {
        shared::showDbError(e);
        return;
    }
    // Repeats the search with the text still in the box, which drops the deleted row and selects
    // the first remaining match, or disables Delete when none is left.
    txtSearch_Change();
}

// Turns Down in the search box into a move to the list. The key is swallowed even when the list
// has nothing to offer; all other events go on to QDialog.
bool frmDeleteMember::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtSearch && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down) {
        // Focus moves only if the first row has both a number and a name, so the clerk does not
        // land on an empty list or a blank line.
        if (flexMSHList->rowCount() > 0 && !shared::cellText(*flexMSHList, 0, 0).isEmpty() &&
            !shared::cellText(*flexMSHList, 0, 1).isEmpty())
            flexMSHList->setFocus();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace reference
