/*
 * Shows the doctors of one claim in a grid and lets the clerk type an order number for each, then
 * saves them all together. Editing is done by a single line edit, txtEntry, that is laid over the
 * current cell: grdOrder_EnterCell() places it, eventFilter() handles its keys, and Enter copies
 * its text into the grid. cmdUpdate_Click() reads the grid and not the editor. Form_Load() takes a
 * stamp before it reads the claim, and the save passes that stamp along with the orders.
 */
#include "frmDoctorType.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "WindowHelpers.h"
#include "doctor_store.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "shared/AdmissionLookups.h"
#include "shared/AppContext.h"
#include "shared/ErrorBox.h"
#include "shared/Format.h"
#include "shared/PickWidgets.h"

namespace reference {

namespace {
// Zero-based index of the "Order" column, the one column whose typed text is stored and saved.
constexpr int kOrderColumn = 5;
}

frmDoctorType::frmDoctorType(QWidget* parent) : QDialog(parent) { buildUi(); }

frmDoctorType& frmDoctorType::instance() { return shared::app().state.instances.get<frmDoctorType>(); }

void frmDoctorType::buildUi() {
    setObjectName(QStringLiteral("frmDoctorType"));
    setWindowTitle(QStringLiteral("Update Doctor Type"));
    // The four header fields only display the claim, so they are made read-only here in one place.
    auto header = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(true);
        return e;
    };
    txtPatientName = header("txtPatientName");
    txtIDNum = header("txtIDNum");
    txtAdmDate = header("txtAdmDate");
    txtDcrDate = header("txtDcrDate");
    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("Patient Name"), this), 0, 0);
    top->addWidget(txtPatientName, 0, 1, 1, 5);
    top->addWidget(new QLabel(QStringLiteral("Adm #"), this), 1, 0);
    top->addWidget(txtIDNum, 1, 1);
    top->addWidget(new QLabel(QStringLiteral("Adm. Date"), this), 1, 2);
    top->addWidget(txtAdmDate, 1, 3);
    top->addWidget(new QLabel(QStringLiteral("Dcr. Date"), this), 1, 4);
    top->addWidget(txtDcrDate, 1, 5);

    grdOrder = new QTableWidget(0, 7, this);
    grdOrder->setObjectName(QStringLiteral("grdOrder"));
    grdOrder->setHorizontalHeaderLabels({QStringLiteral("#"), QStringLiteral("Doctor ID"),
                                         QStringLiteral("Doctor Name"), QStringLiteral("Amount"),
                                         QStringLiteral("Medicare"), QStringLiteral("Order"), QString()});
    for (int c = 0; c < 2; ++c) grdOrder->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignCenter);
    for (int c = 2; c < 6; ++c)
        grdOrder->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grdOrder->verticalHeader()->hide();
    grdOrder->verticalHeader()->setDefaultSectionSize(grdOrder->fontMetrics().height() + 8);
    grdOrder->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdOrder->setSelectionMode(QAbstractItemView::SingleSelection);
    const int widths[] = {300, 800, 2950, 1300, 1300, 800, 50};
    // The widths listed above are not pixels; twips() converts them for this window.
    for (int c = 0; c < 7; ++c) grdOrder->setColumnWidth(c, twips(*this, widths[c]));
    // Columns 0 to 4 are locked, the rest open. The grid has seven columns, so the open ones in it
    // are 5 and 6. The array has 11 slots, which is why grdOrder_EnterCell() refuses a column
    // above 10 before it looks one up.
    for (int c = 0; c < 11; ++c) blnColLocked[c] = c <= 4;

    // The editor is a child of the viewport, not of the table, because the cell positions used to
    // place it are in viewport coordinates.
    txtEntry = new QLineEdit(grdOrder->viewport());
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    txtEntry->hide();
    txtEntry->installEventFilter(this);

    cmdUpdate = new QPushButton(QStringLiteral("UPDATE"), this);
    cmdUpdate->setObjectName(QStringLiteral("cmdUpdate"));
    // Keeps Enter elsewhere in the window from pressing UPDATE.
    cmdUpdate->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdUpdate);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grdOrder, 1);
    layout->addLayout(buttons);
    resize(640, 380);

    connect(cmdUpdate, &QPushButton::clicked, this, &frmDoctorType::cmdUpdate_Click);
    // Covers clicks only; moves by key reach grdOrder_EnterCell() through moveTo().
    connect(grdOrder, &QTableWidget::cellClicked, this, &frmDoctorType::grdOrder_EnterCell);
}

int frmDoctorType::Show() {
    Form_Load();
    return ui::showModal(*this);
}

// Prepares a showing in two separate steps, the stamp and then the claim, each with its own error
// message. A failure of the first does not stop the second, so the claim can still be looked at.
void frmDoctorType::Form_Load() {
    // The editor may still be open over a cell from the last showing.
    txtEntry->hide();
    // Taken before anything of the claim is read; a claim that cannot be read is said so, and no
    // save of the window passes.
    try {
        db::takeOpeningStamp(loadedStamp_, shared::app().db(), idNum_, handedStamp_);
    } catch (const db::DbError& e) {
        shared::showDbError(e);
    }
    try {
        loadClaim();
    } catch (const db::DbError& e) {
        // Nothing of another claim stays shown to be saved under this one.
        grdOrder->setRowCount(0);
        // The grid stays disabled until a later loadClaim() finds doctors and enables it again.
        grdOrder->setEnabled(false);
        shared::showDbError(e);
    }
}

// Fills the header and the grid for idNum_ and lets database errors pass to Form_Load(). Values
// found get a leading space in front; those not found leave their field empty, so nothing remains
// from another claim.
void frmDoctorType::loadClaim() {
    const QString name = shared::GetPatientFullName(idNum_);
    txtPatientName->setText(name.isEmpty() ? QString() : QLatin1Char(' ') + name);
    const QString admitted = shared::GetAdmissionDate(idNum_);
    // The admission number is shown only if an admission date was found for it, which keeps a
    // number without an admission from looking valid.
    txtIDNum->setText(admitted.isEmpty() ? QString() : QLatin1Char(' ') + idNum_.trimmed());
    txtAdmDate->setText(admitted.isEmpty() ? QString() : QLatin1Char(' ') + admitted);
    const QString discharged = shared::GetClaimDischargeDate(idNum_);
    txtDcrDate->setText(discharged.isEmpty() ? QString() : QLatin1Char(' ') + discharged);
    const db::Recordset rows = claimDoctors(idNum_);
    fillGrid(*grdOrder, rows, false);
    grdOrder->setEnabled(!rows.isEmpty());
    for (int r = 0; r < grdOrder->rowCount(); ++r) {
        // Replaces whatever the query put in the first column with a running number from 1.
        grdOrder->setItem(r, 0, new QTableWidgetItem(QString::number(r + 1)));
        for (int c : {3, 4})
            if (QTableWidgetItem* item = grdOrder->item(r, c)) {
                item->setText(shared::formatNumber(item->text().toDouble(), QStringLiteral("#,##0.00")));
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
        // A row without an order still gets an item, so the cell can be measured and written to
        // later.
        if (!grdOrder->item(r, kOrderColumn)) grdOrder->setItem(r, kOrderColumn, new QTableWidgetItem);
    }
}

// Opens the editor over the current cell with the cell's text selected, so that typing replaces
// it. On a locked column, or with no current cell, it hides the editor instead.
void frmDoctorType::grdOrder_EnterCell() {
    const int row = grdOrder->currentRow();
    const int column = grdOrder->currentColumn();
    // Row and column are -1 when nothing is current. The range tests must stand before the array
    // look-up, which relies on them.
    if (row < 0 || column < 0 || column > 10 || blnColLocked[column]) {
        txtEntry->hide();
        return;
    }
    // visualItemRect() needs an item, and the last column may have none. The item in column 0
    // exists in each row after loadClaim() and has the same top and height; the left edge and the
    // width are taken from the column itself.
    const QRect cell = grdOrder->visualItemRect(grdOrder->item(row, column) ? grdOrder->item(row, column)
                                                                            : grdOrder->item(row, 0));
    const int x = grdOrder->columnViewportPosition(column);
    // One pixel less each way leaves the grid lines visible around the editor.
    txtEntry->setGeometry(x, cell.top(), grdOrder->columnWidth(column) - 1, cell.height() - 1);
    txtEntry->setText(shared::cellText(*grdOrder, row, column));
    txtEntry->selectAll();
    txtEntry->show();
    txtEntry->setFocus();
}

// setCurrentCell() does not emit cellClicked, so the editor has to be placed by a direct call.
void frmDoctorType::moveTo(int row, int column) {
    grdOrder->setCurrentCell(row, column);
    grdOrder_EnterCell();
}

// Handles the keys typed in txtEntry. Enter stores the text and goes on to the next open column;
// an arrow key moves without storing, so the cell keeps its former text. The move keys return
// true, which keeps the line edit and the dialog from acting on them too.
bool frmDoctorType::eventFilter(QObject* watched, QEvent* event) {
    if (watched != txtEntry || event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const int row = grdOrder->currentRow();
    const int column = grdOrder->currentColumn();
    const int last = grdOrder->rowCount() - 1;
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            // Text typed over the other open column is not written to the grid.
            if (column == kOrderColumn) {
                if (!grdOrder->item(row, column)) grdOrder->setItem(row, column, new QTableWidgetItem);
                grdOrder->item(row, column)->setText(txtEntry->text());
            }
            // Skips locked columns. From column 5 the next open one is 6; from 6 the search ends
            // at 7, which is past the last column, so the move goes to column 0 of the same row.
            // That column is locked, and the editor stays hidden.
            int next = column + 1;
            while (next < grdOrder->columnCount() && blnColLocked[next]) ++next;
            txtEntry->hide();
            moveTo(row, next < grdOrder->columnCount() ? next : 0);
            return true;
        }
        case Qt::Key_Up:
            txtEntry->hide();
            // On the first row this stays at row 0 and opens the editor again with the cell's
            // stored text.
            moveTo(std::max(0, row - 1), column);
            return true;
        case Qt::Key_Down:
            txtEntry->hide();
            moveTo(std::min(last, row + 1), column);
            return true;
        case Qt::Key_Right:
            txtEntry->hide();
            moveTo(row, std::min(grdOrder->columnCount() - 1, column + 1));
            return true;
        case Qt::Key_Left:
            txtEntry->hide();
            // Stops at column 1, so Left does not enter the row numbers. From column 5 it goes to
            // 4, which is locked, and the editor stays hidden.
            moveTo(row, std::max(1, column - 1));
            return true;
        default:
            // Other keys, digits among them, go on to the line edit as usual.
            return false;
    }
}

// Asks for the pass, then collects the doctor ID and order text of each grid row, changed or not,
// and saves them in one call. The texts are handed on as typed; no range is checked here.
void frmDoctorType::cmdUpdate_Click() {
    if (!supervisorPasses(QStringLiteral("Update Doctor Type"))) return;
    std::vector<DoctorOrder> orders;
    for (int r = 0; r < grdOrder->rowCount(); ++r)
        orders.push_back({shared::cellText(*grdOrder, r, 1), shared::cellText(*grdOrder, r, kOrderColumn)});
    try {
        // The stamp from Form_Load() goes with the orders. On an error the window stays open with
        // the typed orders still in the grid.
        saveDoctorOrders(idNum_, orders, loadedStamp_);
    } catch (const db::DbError& e) {
        shared::showDbError(e);
        return;
    }
    accept();
}

}  // namespace reference
