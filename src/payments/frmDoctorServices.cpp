/*
 * Keeps, for up to nine doctors of one claim, the dates each served the patient, one tab a doctor.
 * The caller sets the claim number and its doctors grid first; showing the window then blanks the
 * tabs, takes the claim stamp, derives the tabs from that grid and fills them from the store.
 * Typing goes into a line edit laid over the current cell and is copied into the table, which is
 * what Save reads. Delete changes the store at once, while typed dates wait for Save. Both ask for
 * a supervisor's sign-off and write against the claim stamp.
 */
#include "frmDoctorServices.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "FollowupRules.h"
#include "Signoffs.h"
#include "followup_store.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryGrid.h"
#include "shared/AppContext.h"
#include "shared/ErrorBox.h"

namespace payments::followup {

namespace {

// Column 0 holds the row number, so the dates sit in column 1.
constexpr int kServiceDateColumn = 1;

// The text of a date cell; empty for a cell never written.
// The role of a date cell that holds the position its date is stored at.
constexpr int kStoredPositionRole = Qt::UserRole + 1;

// A row of -1 (no current cell) has no item either and reads as empty, which is how dateEnter
// stops when nothing is selected.
QString serviceCellText(const QTableWidget* grid, int row) {
    const QTableWidgetItem* item = grid->item(row, kServiceDateColumn);
    return item ? item->text() : QString();
}

}  // namespace

frmDoctorServices::frmDoctorServices(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmDoctorServices"));
    buildUi();
}

// Because showEvent, not the constructor, clears and loads the tabs, an object that is shown again
// starts from the stored data.
frmDoctorServices& frmDoctorServices::instance() {
    return shared::app().state.instances.get<frmDoctorServices>();
}

// Creates the widgets of all nine tabs up front; CheckGrdDoctor later only shows or hides them, so
// the per-tab arrays hold no null pointer after this.
void frmDoctorServices::buildUi() {
    setWindowTitle(QString());
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* fraType = new QGroupBox(QStringLiteral("Patient Type"), this);
    fraType->setObjectName(QStringLiteral("fraPatientType"));
    auto* typeLayout = new QHBoxLayout(fraType);
    cmbPatientType = new QComboBox(fraType);
    cmbPatientType->setObjectName(QStringLiteral("cmbPatientType"));
    // The order is part of the stored data: LoadPatientType selects the stored number less one and
    // Save writes the index plus one, so HEMODIALYSIS is 1, CHEMOTHERAPY 2 and OTHERS 3.
    cmbPatientType->addItems(
        {QStringLiteral("HEMODIALYSIS"), QStringLiteral("CHEMOTHERAPY"), QStringLiteral("OTHERS")});
    typeLayout->addWidget(cmbPatientType);
    fraType->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    top->addWidget(fraType);
    pic1 = new QLabel(QStringLiteral("LIST OF DAILY DISCHARGES"), this);
    pic1->setObjectName(QStringLiteral("pic1_0"));
    QFont banner = pic1->font();
    banner.setBold(true);
    banner.setPointSizeF(banner.pointSizeF() * 1.4);
    pic1->setFont(banner);
    pic1->setAlignment(Qt::AlignCenter);
    top->addWidget(pic1, 1);
    top->addStretch();
    layout->addLayout(top);

    SSTab = new QTabWidget(this);
    SSTab->setObjectName(QStringLiteral("SSTab"));
    for (int k = 0; k < kTabs; ++k) {
        auto* page = new QWidget(SSTab);
        auto* v = new QVBoxLayout(page);
        fraDrName[k] = new QGroupBox(QStringLiteral("Doctor's Name"), page);
        fraDrName[k]->setObjectName(QStringLiteral("fraDrName_%1").arg(k));
        auto* nameLayout = new QHBoxLayout(fraDrName[k]);
        lblDrName[k] = new QLabel(fraDrName[k]);
        lblDrName[k]->setObjectName(QStringLiteral("lblDrName_%1").arg(k));
        nameLayout->addWidget(lblDrName[k]);
        v->addWidget(fraDrName[k]);
        grdDoctor[k] = new QTableWidget(page);
        grdDoctor[k]->setObjectName(QStringLiteral("grdDoctor_%1").arg(k));
        // The table's own cell editor stays off, since dates are typed into the txtDate box
        // instead.
        grdDoctor[k]->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grdDoctor[k]->setSelectionMode(QAbstractItemView::SingleSelection);
        grdDoctor[k]->verticalHeader()->hide();
        grdDoctor[k]->horizontalHeader()->setStretchLastSection(true);
        grdDoctor[k]->setMinimumHeight(260);
        v->addWidget(grdDoctor[k], 1);
        // The date box is laid over the cell being edited.
        txtDate[k] = new QLineEdit(grdDoctor[k]->viewport());
        txtDate[k]->setObjectName(QStringLiteral("txtDate_%1").arg(k));
        txtDate[k]->hide();
        // The filter sees Enter and the arrow keys before the box does; otherwise Enter could
        // travel on to the dialog and press its default button.
        txtDate[k]->installEventFilter(this);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        cmdDelete[k] = new QPushButton(QStringLiteral("&Delete"), page);
        cmdDelete[k]->setObjectName(QStringLiteral("cmdDelete_%1").arg(k));
        buttons->addWidget(cmdDelete[k]);
        v->addLayout(buttons);
        SSTab->addTab(page, QStringLiteral("Doctor %1").arg(k + 1));

        // The row is -1 when the table loses its current cell, and then there is no cell to lay
        // the box over.
        connect(grdDoctor[k], &QTableWidget::currentCellChanged, this, [this, k](int row, int) {
            if (row >= 0) enterCell(k);
        });
        // Clicking the cell that is already current changes no current cell, so this second signal
        // is what brings back a box that Delete has hidden.
        connect(grdDoctor[k], &QTableWidget::cellClicked, this, [this, k] { enterCell(k); });
        // textEdited fires for the user's typing but not for setText, so filling the box in
        // enterCell does not write back into the table. The cell follows each keystroke, and Save
        // needs no separate commit.
        connect(txtDate[k], &QLineEdit::textEdited, this,
                [this, k](const QString& text) { setDateRow(k, grdDoctor[k]->currentRow(), text); });
        connect(cmdDelete[k], &QPushButton::clicked, this, [this, k] { cmdDelete_Click(k); });
    }
    layout->addWidget(SSTab, 1);
    auto* bottom = new QHBoxLayout;
    lblLeftOut = new QLabel(this);
    lblLeftOut->setObjectName(QStringLiteral("lblLeftOut"));
    lblLeftOut->setWordWrap(true);
    lblLeftOut->hide();
    bottom->addWidget(lblLeftOut, 1);
    bottom->addStretch();
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    bottom->addWidget(cmdSave);
    layout->addLayout(bottom);
    connect(cmdSave, &QPushButton::clicked, this, &frmDoctorServices::cmdSave_Click);
    resize(720, 520);
}

// Brings a tab back to one blank row numbered 1. It runs before loading, so a doctor without
// stored dates still has a row to type into.
void frmDoctorServices::GridInit(int tab) {
    QTableWidget* g = grdDoctor[tab];
    const QSignalBlocker quiet(g);
    // Drops the items together with the stored positions they carry, and the header labels too,
    // which is why those are set again below.
    g->clear();
    g->setColumnCount(2);
    g->setRowCount(1);
    g->setHorizontalHeaderLabels({QStringLiteral("#"), QStringLiteral("Date of Discharges")});
    // The widths are given in twips and divided down to pixels.
    g->setColumnWidth(0, 300 / ui::EntryGrid::TwipsPerPixel + 10);
    g->setColumnWidth(1, 4000 / ui::EntryGrid::TwipsPerPixel);
    setDateRow(tab, 0, QString());
    txtDate[tab]->hide();
}

// Writes a date row with its number; row counted from 0.
void frmDoctorServices::setDateRow(int tab, int row, const QString& text) {
    // An existing date item is kept and only its text changes, because it carries the stored
    // position that Delete relies on; a new item would lose it. The number item carries nothing
    // and is simply replaced, the table deleting the old one.
    QTableWidget* g = grdDoctor[tab];
    // The typing signal passes the current row, which can be -1.
    if (row < 0 || row >= g->rowCount()) return;
    const QSignalBlocker quiet(g);
    auto* number = new QTableWidgetItem(QString::number(row + 1));
    // Enabled only, so the number can be neither selected nor edited.
    number->setFlags(Qt::ItemIsEnabled);
    g->setItem(row, 0, number);
    if (QTableWidgetItem* item = g->item(row, kServiceDateColumn))
        item->setText(text);
    else
        g->setItem(row, kServiceDateColumn, new QTableWidgetItem(text));
}

// Reads the caller's rows 1 to 10, one more than there are tabs, so that a tenth doctor can be
// reported in the left-out note. With no caller grid the list of codes is empty.
void frmDoctorServices::CheckGrdDoctor() {
    QStringList callerCodes;
    if (grdDoctors_)
        for (int r = 1; r < grdDoctors_->Rows() && r <= 10; ++r) callerCodes << grdDoctors_->TextMatrix(r, 1);
    const DoctorTabs tabs = doctorTabs(callerCodes);
    tabCodes_ = tabs.codes;
    for (int k = 0; k < kTabs; ++k) {
        SSTab->setTabVisible(k, k < tabs.visibleTabs);
        lblDrName[k]->clear();
    }
    pic1->setVisible(tabs.banner);
    lblLeftOut->setVisible(!tabs.leftOut.isEmpty());
    lblLeftOut->setText(
        tabs.leftOut.isEmpty()
            ? QString()
            : QStringLiteral("Doctor %1 has no tab: the dates of nine doctors are kept.").arg(tabs.leftOut));
    // Here and in the load and save loops the position in tabCodes_ is also the tab index, so
    // there must never be more codes than kTabs. A code without a computed name leaves the label
    // blank, as cleared above.
    for (int k = 0; k < tabCodes_.size(); ++k)
        if (const std::optional<QString> name = store::computedDoctorName(idNum_, tabCodes_.at(k)))
            lblDrName[k]->setText(*name);
}

void frmDoctorServices::LoadPatientType() {
    // A stored 2 selects index 1, CHEMOTHERAPY. A stored 0 would give -1, which selects nothing,
    // and Save would then write 0 again.
    cmbPatientType->setCurrentIndex(store::servicePatientType(idNum_) - 1);
}

void frmDoctorServices::LoadDataGrid() {
    for (int k = 0; k < tabCodes_.size(); ++k) {
        const QList<store::StoredServiceDate> dates = store::serviceDates(idNum_, tabCodes_.at(k));
        // The blank row made by GridInit stays for this doctor.
        if (dates.isEmpty()) continue;
        grdDoctor[k]->setRowCount(static_cast<int>(dates.size()));
        for (int i = 0; i < dates.size(); ++i) {
            // This has to come before the position is set, as it creates the date item for rows
            // the table has just gained.
            setDateRow(k, i, dates.at(i).date);
            // The row keeps the position its date is stored at, wherever rows above it go, so that
            // Delete removes the date the row was loaded with.
            grdDoctor[k]->item(i, kServiceDateColumn)->setData(kStoredPositionRole, dates.at(i).position);
        }
    }
}

void frmDoctorServices::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    SSTab->setCurrentIndex(0);
    // Clearing comes before the reads, so a database error leaves blank lists rather than the
    // dates of the claim shown before.
    for (int k = 0; k < kTabs; ++k) GridInit(k);
    try {
        // The stamp is taken before the rows are read: a change by another clerk in between then
        // makes the stamp out of date instead of going unnoticed.
        db::takeOpeningStamp(loadedStamp_, shared::conn(), idNum_, handedStamp_);
        CheckGrdDoctor();
        LoadPatientType();
        LoadDataGrid();
    } catch (const db::DbError& e) {
        shared::showDbError(e);
    }
    // The banner and the left-out note come and go with the claim's doctors.
    layout()->activate();
}

// Places the date box over the current row's date, or over the first row when none is current. A
// click on the number column also ends up on the date.
void frmDoctorServices::enterCell(int tab) {
    QTableWidget* g = grdDoctor[tab];
    const int row = g->currentRow() < 0 ? 0 : g->currentRow();
    if (g->currentRow() != row || g->currentColumn() != kServiceDateColumn) {
        // Without the block, moving the current cell would call this method again through
        // currentCellChanged.
        const QSignalBlocker quiet(g);
        g->setCurrentCell(row, kServiceDateColumn);
    }
    // visualRect answers in viewport coordinates and the box is a child of the viewport, so the
    // rectangle needs no conversion.
    const QRect cell = g->visualRect(g->model()->index(row, kServiceDateColumn));
    QLineEdit* box = txtDate[tab];
    // One pixel short on the right and at the bottom, leaving the grid lines visible: a cell 200
    // by 30 gets a box 199 by 29.
    box->setGeometry(cell.adjusted(0, 0, -1, -1));
    box->setText(serviceCellText(g, row));
    box->show();
    box->selectAll();
    box->setFocus();
}

// Takes the row out if dateRowRemovable allows it for this row count and text, and tells moveRow
// whether the rows below have shifted.
bool frmDoctorServices::removeRow(int tab, int row) {
    QTableWidget* g = grdDoctor[tab];
    if (!dateRowRemovable(g->rowCount(), serviceCellText(g, row))) return false;
    const QSignalBlocker quiet(g);
    g->removeRow(row);
    // Rewriting each following row with its own text renumbers it: with the second of three rows
    // gone, the old third row now shows 2. Its stored position is untouched.
    for (int r = row; r < g->rowCount(); ++r) setDateRow(tab, r, serviceCellText(g, r));
    return true;
}

// Enter moves on to the next row, but not from an empty date or from the last row allowed by
// kMaxServiceDates.
void frmDoctorServices::dateEnter(int tab) {
    QTableWidget* g = grdDoctor[tab];
    const int row = g->currentRow();
    if (serviceCellText(g, row).trimmed().isEmpty() || row + 1 >= kMaxServiceDates) return;
    // The blank row is added at the end whichever row Enter was pressed in; Save skips rows left
    // blank.
    if (g->rowCount() < kMaxServiceDates) {
        g->setRowCount(g->rowCount() + 1);
        setDateRow(tab, g->rowCount() - 1, QString());
    }
    if (row + 1 < g->rowCount()) {
        const QSignalBlocker quiet(g);
        g->setCurrentCell(row + 1, kServiceDateColumn);
    }
    enterCell(tab);
}

// Up passes -1 and Down 1. At either end of the list nothing happens, and an emptied row there
// stays.
void frmDoctorServices::moveRow(int tab, int step) {
    QTableWidget* g = grdDoctor[tab];
    const int row = g->currentRow();
    const int next = row + step;
    if (row < 0 || next < 0 || next >= g->rowCount()) return;
    // Painting waits until the move, a possible removal and the correction are all done.
    g->setUpdatesEnabled(false);
    {
        const QSignalBlocker quiet(g);
        g->setCurrentCell(next, kServiceDateColumn);
    }
    // The row just left goes when its date was emptied; the rows below it move up.
    if (removeRow(tab, row) && next > row) {
        const QSignalBlocker quiet(g);
        // Removing a row above the target shifts the target up: going down from row 1 to row 2 and
        // losing row 1 puts the target at row 1. Going up needs no correction.
        g->setCurrentCell(next - 1, kServiceDateColumn);
    }
    g->setUpdatesEnabled(true);
    // The moves above were made with signals blocked, so the box has to be placed by hand.
    enterCell(tab);
}

bool frmDoctorServices::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        for (int k = 0; k < kTabs; ++k) {
            if (watched != txtDate[k]) continue;
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Key_Return is the main Enter key and Key_Enter the one on the keypad.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                dateEnter(k);
                return true;
            }
            if (key == Qt::Key_Up || key == Qt::Key_Down) {
                moveRow(k, key == Qt::Key_Up ? -1 : 1);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmDoctorServices::cmdDelete_Click(int tab) {
    if (!supervisorSignoff(QStringLiteral("Delete List of Daily Discharge"))) return;
    QTableWidget* g = grdDoctor[tab];
    const int row = g->currentRow() < 0 ? 0 : g->currentRow();
    // The stored date the row was loaded with (a row typed in since stores nothing yet): not the
    // date at the row's number, which rows emptied and left above it, or a gap in older data's
    // positions, make another date or none.
    const QTableWidgetItem* shown = g->item(row, kServiceDateColumn);
    const QVariant stored = shown ? shown->data(kStoredPositionRole) : QVariant();
    try {
        if (!tabDoctor(tab).isEmpty() && stored.isValid())
            db::writeIfClaimUnchanged(shared::conn(), loadedStamp_, [&] {
                store::deleteServiceDate(idNum_, tabDoctor(tab), stored.toInt());
            });
    } catch (const db::DbError& e) {
        shared::showDbError(e);
        // Leaving here keeps the rows and their positions as they were, in step with a store that
        // did not change.
        return;
    }
    // The dates stored below it moved up one position.
    if (stored.isValid())
        for (int r = 0; r < g->rowCount(); ++r)
            if (QTableWidgetItem* item = g->item(r, kServiceDateColumn);
                item && item->data(kStoredPositionRole).isValid() &&
                item->data(kStoredPositionRole).toInt() > stored.toInt())
                item->setData(kStoredPositionRole, item->data(kStoredPositionRole).toInt() - 1);
    // The list keeps one row to type into.
    if (g->rowCount() > 1) {
        const QSignalBlocker quiet(g);
        g->removeRow(row);
        for (int r = row; r < g->rowCount(); ++r) setDateRow(tab, r, serviceCellText(g, r));
    } else {
        setDateRow(tab, 0, QString());
        // A date typed into this row next is new; with the old position left on it, a later Delete
        // would remove some other stored date.
        if (QTableWidgetItem* item = g->item(0, kServiceDateColumn)) item->setData(kStoredPositionRole, QVariant());
    }
    // The box still shows the deleted date over a cell that now holds something else.
    txtDate[tab]->hide();
}

void frmDoctorServices::cmdSave_Click() {
    // The dates are checked before the supervisor signs in, for a save that can go through.
    const QDate today = shared::conn().now().date();
    QDate admitted;
    try {
        admitted = store::serviceDatesBegin(shared::conn(), idNum_);
    } catch (const db::DbError& e) {
        shared::showDbError(e);
        return;
    }
    QList<store::DoctorDates> doctors;
    for (int k = 0; k < tabCodes_.size(); ++k) {
        store::DoctorDates d{tabCodes_.at(k), {}};
        for (int r = 0; r < grdDoctor[k]->rowCount(); ++r) {
            const QString text = serviceCellText(grdDoctor[k], r).trimmed();
            if (text.isEmpty()) continue;
            // Tab and row are passed counted from 1, matching the tab caption and the # column.
            // The first problem found stops the save, with its tab brought to the front.
            if (const QString problem = serviceDateProblem(k + 1, r + 1, text, today, admitted); !problem.isEmpty()) {
                SSTab->setCurrentIndex(k);
                ui::msgBox(problem, ui::Buttons::Ok, {}, ui::Icon::Exclamation);
                return;
            }
            d.dates << text;
        }
        // A doctor with no dates left is passed on too, with an empty list, so the store is told
        // about every tab's doctor.
        doctors << d;
    }
    if (!supervisorSignoff(QStringLiteral("Save List of Daily Discharge"))) return;
    try {
        // One guarded write covers the patient type and all doctors' dates.
        db::writeIfClaimUnchanged(shared::conn(), loadedStamp_, [&] {
            store::saveServiceDates(idNum_, cmbPatientType->currentIndex() + 1, doctors);
        });
    } catch (const db::DbError& e) {
        shared::showDbError(e);
        return;
    }
    // Reached only after the write succeeded; on an error the window stays open with the typed
    // dates.
    accept();
}

}  // namespace payments::followup
