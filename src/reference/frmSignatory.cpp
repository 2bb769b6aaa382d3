/*
 * Shows the signatories in a grid and passes the clerk's actions on to the signatory store.
 * LoadList fills the grid, with each signatory's code in hidden column 3, and the actions on a
 * signatory take their values from the current row through current(). Adding and editing run in
 * frmEntrySignatory, which gets a mode and starting values before its Show and tells through
 * Updated whether the list must be read again. Activating and deleting call the store directly and
 * reload the list afterwards, even when the call failed.
 */
#include "frmSignatory.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "WindowHelpers.h"
#include "frmEntrySignatory.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "shared/ErrorBox.h"
#include "shared/PickWidgets.h"
#include "signatory_store.h"

namespace reference {

frmSignatory::frmSignatory(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSignatory"));
    setWindowTitle(QStringLiteral("Signatory BuildFile"));
    flexMSHList = new QTableWidget(0, 4, this);
    flexMSHList->setObjectName(QStringLiteral("flexMSHList"));
    flexMSHList->setHorizontalHeaderLabels(
        {QStringLiteral("Name"), QStringLiteral("Official Capacity"), QStringLiteral("Active"), QString()});
    flexMSHList->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    flexMSHList->setColumnHidden(3, true);
    flexMSHList->verticalHeader()->hide();
    flexMSHList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flexMSHList->setSelectionBehavior(QAbstractItemView::SelectRows);
    flexMSHList->setSelectionMode(QAbstractItemView::SingleSelection);
    flexMSHList->installEventFilter(this);
    cmdAdd = new QPushButton(QStringLiteral("&Add"), this);
    cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    cdmEdit = new QPushButton(QStringLiteral("&Edit"), this);
    cdmEdit->setObjectName(QStringLiteral("cdmEdit"));
    cmdDelete = new QPushButton(QStringLiteral("&Delete"), this);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    Command1 = new QPushButton(QStringLiteral("&Close"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdAdd, cdmEdit, cmdDelete}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    Command1->setAutoDefault(false);
    buttons->addWidget(Command1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(flexMSHList, 1);
    layout->addLayout(buttons);
    resize(620, 340);
    connect(cmdAdd, &QPushButton::clicked, this, &frmSignatory::cmdAdd_Click);
    connect(cdmEdit, &QPushButton::clicked, this, &frmSignatory::cdmEdit_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmSignatory::cmdDelete_Click);
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);
    // Only a double click in the Active column counts. The row is not passed on, as the click has
    // already made it the current one, which MarkActive uses.
    connect(flexMSHList, &QTableWidget::cellDoubleClicked, this, [this](int, int column) {
        if (column == 2) MarkActive();
    });
}

frmSignatory& frmSignatory::instance() { return shared::app().state.instances.get<frmSignatory>(); }

int frmSignatory::Show() {
    LoadList();
    return ui::showModal(*this);
}

// Reads the list afresh and puts the cursor on the first row, so a row number or a current() value
// taken before the call may not fit after it.
void frmSignatory::LoadList() {
    const db::Recordset rows = signatoryList();
    fillGrid(*flexMSHList, rows, false);
    flexMSHList->setEnabled(!rows.isEmpty());
    // Name and capacity get two fifths each and the active flag one. The floor of 560 serves a
    // grid that is still narrow, as before its first layout: 560 / 5 = 112 gives widths of 224,
    // 224 and 112.
    const int fifth = std::max(flexMSHList->viewport()->width(), 560) / 5;
    flexMSHList->setColumnWidth(0, 2 * fifth);
    flexMSHList->setColumnWidth(1, 2 * fifth);
    flexMSHList->setColumnWidth(2, fifth);
    if (flexMSHList->rowCount() > 0) flexMSHList->setCurrentCell(0, 0);
}

// Gives an empty string when no row is current. In column 3 that would convert to code 0, so
// callers test the row first.
QString frmSignatory::current(int column) const {
    const int r = flexMSHList->currentRow();
    return r < 0 ? QString() : shared::cellText(*flexMSHList, r, column);
}

void frmSignatory::cmdAdd_Click() {
    frmEntrySignatory& entry = frmEntrySignatory::instance();
    entry.setMode(1);
    // cdmEdit_Click fills the same entry dialog, so the values of an earlier edit are emptied
    // before an add.
    entry.setSignatoryName(QString());
    entry.setOfficialCapacity(QString());
    entry.Show();
    if (entry.Updated()) LoadList();
}

void frmSignatory::cdmEdit_Click() {
    if (flexMSHList->currentRow() < 0) return;
    const int code = current(3).trimmed().toInt();
    // The edit starts from the signatory as stored now, not as the list read it.
    StoredSignatory stored;
    try {
        stored = storedSignatory(code);
    } catch (const db::DbError& e) {
        shared::showDbError(e);
        // After a failed read the list is loaded again, so the clerk goes on from what is stored
        // now.
        LoadList();
        return;
    }
    frmEntrySignatory& entry = frmEntrySignatory::instance();
    entry.setMode(2);
    entry.setSignatoryName(stored.name);
    entry.setOfficialCapacity(stored.capacity);
    entry.setcode(code);
    entry.Show();
    if (entry.Updated()) LoadList();
}

void frmSignatory::MarkActive() {
    if (flexMSHList->currentRow() < 0) return;
    // Collects every row's code and whether it showed Yes, so the store gets the whole list as the
    // clerk saw it along with the code to activate.
    std::vector<std::pair<int, bool>> listed;
    for (int r = 0; r < flexMSHList->rowCount(); ++r)
        listed.emplace_back(shared::cellText(*flexMSHList, r, 3).trimmed().toInt(),
                            shared::cellText(*flexMSHList, r, 2).trimmed() == QLatin1String("Yes"));
    try {
        activateSignatory(current(3).trimmed().toInt(), listed);
    } catch (const db::DbError& e) {
        shared::showDbError(e);
    }
    LoadList();
}

void frmSignatory::cmdDelete_Click() {
    if (flexMSHList->currentRow() < 0) return;
    // The pass comes before the question, and a refusal at either leaves both the store and the
    // list as they were.
    if (!supervisorPasses(QStringLiteral("Delete Signatory"))) return;
    if (ui::msgBox(QStringLiteral("Are you sure to delete?"), ui::Buttons::YesNo, {}, ui::Icon::Question) !=
        ui::Answer::Yes)
        return;
    try {
        // The name and capacity go along with the code as the list showed them, not as read again.
        deleteSignatory(current(3).trimmed().toInt(), {current(0), current(1)});
    } catch (const db::DbError& e) {
        shared::showDbError(e);
    }
    LoadList();
}

bool frmSignatory::eventFilter(QObject* watched, QEvent* event) {
    // Space works from any column, unlike the double click, and is used up here so that the grid
    // does not handle it as well.
    if (watched == flexMSHList && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        MarkActive();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace reference
