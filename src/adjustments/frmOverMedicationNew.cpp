/*
 * Edits the allowed quantity and amount of a claim's items in a grid with one text box laid over
 * the current cell. The Design decides between two variants: one user's items with category
 * filters, or the whole claim's items for one department with an HMO mark. Form_Load takes a stamp
 * of the claim before reading the rows, and bind remembers each row as loaded in loaded_, which
 * runs parallel to the grid rows. Typed figures go through commitEntry, which refuses amounts
 * outside the bill. saveRows compares the grid with loaded_ and writes just the changed rows in
 * one transaction, provided the claim still matches the stamp.
 */
#include "frmOverMedicationNew.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "AdjustmentOpenings.h"
#include "EntryKeys.h"
#include "PatientHeader.h"
#include "SlashingReach.h"
#include "compensable_store.h"
#include "frmOverMedicationRules.h"
#include "over_medication_store.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "shared/AppContext.h"
#include "shared/Format.h"

namespace adjustments {

namespace {

// The grid's columns.
struct OverMedCol : ItemEntryCol {
    // These follow the shared item columns. Location and Hmo hold only in the department design:
    // in the other one, column 9 is the bill line given by keyColumn(), so reading Location there
    // would return the wrong field.
    enum : int {
        MedType = 6,
        MedQty = 7,
        MedAmount = 8,
        Location = 9,
        Hmo = 10
    };
};

}  // namespace

frmOverMedicationNew& frmOverMedicationNew::instance() {
    return shared::app().state.instances.get<frmOverMedicationNew>();
}

// Passes on the design without departments, which adds the category options and a second button
// that saves without closing.
frmOverMedicationNew::frmOverMedicationNew(QWidget* parent)
    : frmOverMedicationNew(
          Design{false, QStringLiteral("Update Over Medication"), QStringLiteral("Updated Over Medication")},
          parent) {}

// buildUi runs inside this constructor, where a virtual call would not reach a derived class. What
// differs between the designs therefore has to arrive in the Design, and design_ must be set
// before buildUi reads it.
frmOverMedicationNew::frmOverMedicationNew(const Design& design, QWidget* parent)
    : QDialog(parent), design_(design) {
    setObjectName(design.byDepartment ? QStringLiteral("frmOverMedication")
                                      : QStringLiteral("frmOverMedicationNew"));
    buildUi();
}

// The department design has two more fields, the location and the HMO mark, so its bill line moves
// from column 9 to column 11.
int frmOverMedicationNew::columnCount() const { return design_.byDepartment ? 12 : 10; }
// The bill line of a row: the last field of the item list, hidden.
int frmOverMedicationNew::keyColumn() const { return design_.byDepartment ? 11 : 9; }

void frmOverMedicationNew::buildUi() {
    setWindowTitle(design_.caption);
    auto* top = new QVBoxLayout(this);

    top->addWidget(buildPatientBox(*this, this, false));

    // In the department design the optSearch pointers and cmdSave stay null, so code shared by
    // both designs has to test them before use.
    if (!design_.byDepartment) {
        auto* search = new QHBoxLayout;
        search->addWidget(caption(this, QStringLiteral("Search by:")));
        addSearchOptions(search, this, optSearch, {"All", "Room and Board", "Drugs", "Xray/Lab/Others", "OR"},
                         QStringLiteral("optSearch"), this, [this] { optSearch_Click(); });
        search->addStretch(1);
        top->addLayout(search);
    }

    const EntryGridFrame entryGrid = buildEntryGrid(this, QStringLiteral("grdMedication"), this);
    fraMed = entryGrid.frame;
    grdMedication = entryGrid.grid;
    txtEntry = entryGrid.entry;
    top->addWidget(fraMed, 1);
    grdMedication->installEventFilter(this);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    if (!design_.byDepartment) {
        cmdSave = new QPushButton(QStringLiteral("&Update"), this);
        cmdSave->setObjectName(QStringLiteral("cmdSave"));
        buttons->addWidget(cmdSave);
        connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    }
    cmdUpdate = new QPushButton(
        design_.byDepartment ? QStringLiteral("Update") : QStringLiteral("Update/&Exit"), this);
    cmdUpdate->setObjectName(QStringLiteral("cmdUpdate"));
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton* b : {cmdSave, cmdUpdate, cmdCancel})
        if (b) {
            // Push buttons in a dialog are auto-default, so Enter could press one of them; here
            // Enter belongs to the text box, where it commits the entry.
            b->setAutoDefault(false);
            b->setMinimumWidth(100);
        }
    buttons->addWidget(cmdUpdate);
    buttons->addWidget(cmdCancel);
    top->addLayout(buttons);
    resize(880, 500);

    // Both signals are needed: clicking the cell that is already current does not emit
    // currentCellChanged, yet the text box must open there too.
    connect(grdMedication, &QTableWidget::cellClicked, this, [this] { grdMedication_EnterCell(); });
    connect(grdMedication, &QTableWidget::currentCellChanged, this, [this] { grdMedication_EnterCell(); });
    connect(grdMedication, &QTableWidget::cellDoubleClicked, this, [this] { grdMedication_DblClick(); });
    connect(cmdUpdate, &QPushButton::clicked, this, [this] { cmdUpdate_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

// Reloads everything on each showing. The claim number, and the user or department, must be set
// beforehand, because Form_Load reads them.
int frmOverMedicationNew::Show() {
    Form_Load();
    return ui::showModal(*this);
}

void frmOverMedicationNew::Form_Load() {
    stored_ = false;
    posterAtOpening_.clear();
    try {
        // The stamp is taken before the items are read, so a change made to the claim in between
        // is still noticed when saveRows checks the stamp.
        db::takeOpeningStamp(loadedStamp_, shared::conn(), idNum_);
        // Remembered so that saveRows can tell a slashing posted since the opening from one that
        // was already there; no poster is kept as an empty string.
        posterAtOpening_ = store::postingUser(idNum_).value_or(QString());
    } catch (const db::DbError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Critical);
    }
    txtEntry->setVisible(false);
    if (optSearch[0]) optSearch[0]->setChecked(true);
    resetGrid();
    LoadInfo();
    Load_Grid();
    // Follows Load_Grid because it numbers the rows that were bound. Hiding rows comes last, as it
    // reads their locations.
    Grid_Init();
    if (design_.byDepartment) HideOtherDepartmentRows();
}

// A fresh opening shows the header row and one empty row until items come.
void frmOverMedicationNew::resetGrid() {
    grdMedication->clear();
    grdMedication->setColumnCount(columnCount());
    grdMedication->setRowCount(1);
    // loaded_ needs an entry for the empty row as well, since saveRows and bind index it by grid
    // row.
    loaded_.assign(1, Loaded{});
}

void frmOverMedicationNew::LoadInfo() { showPatientHeader(*this, patientHeader(idNum_)); }

// Option 0, "All", is the default category, and options 1 to 4 send their own index: "Drugs" sends
// "2". The department design has no options and its query takes no category.
void frmOverMedicationNew::Load_Grid() {
    QString category = QStringLiteral("0");
    for (int i = 1; i < 5; ++i)
        if (optSearch[i] && optSearch[i]->isChecked()) category = QString::number(i);
    const db::Recordset rows = design_.byDepartment ? overmedication::claimItems(idNum_)
                                                    : overmedication::userItems(idNum_, userId_, category);
    if (rows.isEmpty()) return;  // the grid keeps what it showed
    bind(rows);
}

// Fills the grid and rebuilds loaded_ to the same length. The other users' copies are read once
// before the loop and looked up by line key; the design without departments leaves them empty.
void frmOverMedicationNew::bind(const db::Recordset& rows) {
    grdMedication->setEnabled(true);
    grdMedication->clearContents();
    grdMedication->setRowCount(rows.recordCount());
    loaded_.assign(rows.recordCount(), Loaded{});
    const overmedication::ClaimCopies copies =
        design_.byDepartment ? overmedication::claimCopies(idNum_) : overmedication::ClaimCopies{};
    for (int r = 0; r < rows.recordCount(); ++r) {
        // Stops at the shorter of the grid and the record, so a result with fewer fields leaves
        // the remaining cells empty.
        for (int c = 0; c < columnCount() && c < rows.columnCount(); ++c) {
            setText(r, c, itemCellText(rows.at(r, c), c == OverMedCol::Amount || c == OverMedCol::MedAmount));
        }
        // The figures are read back from the cell text, not from the record. saveRows parses the
        // same text, so a row nobody touched compares equal even if its figures were formatted for
        // display.
        loaded_[r] = {cellNumber(text(r, OverMedCol::MedQty)), cellNumber(text(r, OverMedCol::MedAmount)),
                      design_.byDepartment ? text(r, OverMedCol::Hmo) : QString(),
                      design_.byDepartment ? copies.value(overmedication::lineKey(
                                                 text(r, OverMedCol::Code), text(r, OverMedCol::Revenue),
                                                 text(r, OverMedCol::Location), text(r, keyColumn())))
                                           : std::vector<overmedication::CopyAllowance>{}};
    }
}

void frmOverMedicationNew::Grid_Init() {
    const int n = columnCount();
    ColLocked.assign(n, false);
    grdMedication->setColumnCount(n);
    // Nine captions are given and the rest padded with empty ones; the padding must come before
    // the HM caption, which is set at index 10.
    QStringList captions = {
        QStringLiteral("# "),           QStringLiteral("Revenue "),  QStringLiteral("Item ID "),
        QStringLiteral("Description "), QStringLiteral("Quantity "), QStringLiteral("Amount "),
        QStringLiteral("Med. Type "),   QStringLiteral("Med. Qty "), QStringLiteral("Med. Amount")};
    while (captions.size() < n) captions << QString();
    if (design_.byDepartment) captions[OverMedCol::Hmo] = QStringLiteral("HM");
    grdMedication->setHorizontalHeaderLabels(captions);
    // The last width, 0, hides column 9: the bill line in one design, the location in the other.
    // The department design takes 300 from the description, 3000 to 2700, and gives it to the HM
    // column, so the total stays 9900.
    std::vector<int> widths = {300, 800, 800, 3000, 800, 1000, 1000, 1000, 1200, 0};
    if (design_.byDepartment) {
        widths[OverMedCol::Description] = 2700;
        widths.push_back(300);  // HM
        widths.push_back(0);    // the bill line
    }
    formatColumns(*grdMedication, widths);
    for (int r = 0; r < grdMedication->rowCount(); ++r) {
        setText(r, OverMedCol::Num, QStringLiteral(" ") + QString::number(r + 1));
        // Relies on setText having put an item in the cell, since item() returns null for a cell
        // without one.
        grdMedication->item(r, OverMedCol::Num)->setTextAlignment(Qt::AlignCenter);
    }
    // Only the allowed quantity and amount can be typed into. The HMO mark is locked too and
    // changes through grdMedication_DblClick.
    for (int c = 0; c < n; ++c) ColLocked[c] = c != OverMedCol::MedQty && c != OverMedCol::MedAmount;
}

// Only the department's own lines are shown: the pharmacy's (location "20") or the others.
void frmOverMedicationNew::HideOtherDepartmentRows() {
    for (int r = 0; r < grdMedication->rowCount(); ++r) {
        const bool pharmacy = text(r, OverMedCol::Location).trimmed() == QLatin1String("20");
        // A department other than the two named hides nothing. The flag is set for every row, so
        // hiding left from an earlier claim is undone.
        bool hide = false;
        if (department_ == QLatin1String("PHARMA")) hide = !pharmacy;
        if (department_ == QLatin1String("BILLING")) hide = pharmacy;
        grdMedication->setRowHidden(r, hide);
    }
}

QString frmOverMedicationNew::text(int row, int column) const {
    return cellText(*grdMedication, row, column);
}

void frmOverMedicationNew::setText(int row, int column, const QString& v) {
    setCellText(*grdMedication, row, column, v);
}

// Says whether the text box may open on a cell. The bounds check covers a grid with no current
// cell, where the column is -1, and signals that arrive before Grid_Init has filled ColLocked.
bool frmOverMedicationNew::editable(int row, int column) const {
    if (column < 0 || column >= static_cast<int>(ColLocked.size()) || ColLocked[column]) return false;
    return !design_.byDepartment || !grdMedication->isRowHidden(row);
}

// Grid_Init has to follow, because newly bound rows overwrite the row numbers in the first column.
void frmOverMedicationNew::optSearch_Click() {
    Load_Grid();
    Grid_Init();
}

void frmOverMedicationNew::grdMedication_EnterCell() {
    const int row = grdMedication->currentRow();
    const int column = grdMedication->currentColumn();
    if (row < 0 || !editable(row, column)) return;  // the editor stays where it was
    openEntryOver(*grdMedication, *txtEntry, row, column);
}

// Returning true swallows the key and false lets the widget handle it. Other keys on the grid
// therefore work as usual, while those in the text box go to takeEntryKey with callbacks for
// committing and moving.
bool frmOverMedicationNew::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    if (watched == grdMedication) {
        // Space on the grid toggles the HMO mark, as a double-click does.
        if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Space || !design_.byDepartment) return false;
        grdMedication_DblClick();
        return true;
    }
    if (watched != txtEntry) return QDialog::eventFilter(watched, event);
    return takeEntryKey(
        *static_cast<QKeyEvent*>(event), [this] { commitEntry(); },
        [this](int rowStep, int columnStep) { moveBy(rowStep, columnStep); }, *txtEntry);
}

// An arrow key moves the cursor one cell while it stays within the item rows and past the row
// numbers; what was typed and not committed is not written.
void frmOverMedicationNew::moveBy(int rowStep, int columnStep) {
    // The bill line's column, hidden past the designed ones, is never reached.
    const int lastColumn = design_.byDepartment ? OverMedCol::Hmo : OverMedCol::Location;
    if (stepCell(*grdMedication, rowStep, columnStep, lastColumn)) grdMedication_EnterCell();
}

// Enter writes what was typed and works out the row's allowance. An allowed amount the item
// cannot carry (below 0 or above what was billed) is refused: the row keeps what it held and the
// box stays over the cell with the text for correction.
void frmOverMedicationNew::commitEntry() {
    const int row = grdMedication->currentRow();
    const int column = grdMedication->currentColumn();
    if (row >= 0 && (column == OverMedCol::MedQty || column == OverMedCol::MedAmount)) {
        // Both cells are remembered because ComputeAllowedAmount rewrites both. If the amount
        // worked out is 600.00 on a bill of 500.00, the quantity goes back together with the
        // amount.
        const QString quantityWas = text(row, OverMedCol::MedQty);
        const QString amountWas = text(row, OverMedCol::MedAmount);
        setText(row, column, shared::plainNumber(cellNumber(txtEntry->text())));
        ComputeAllowedAmount(row);
        if (const QString refusal = outsideBill(row); !refusal.isEmpty()) {
            setText(row, OverMedCol::MedQty, quantityWas);
            setText(row, OverMedCol::MedAmount, amountWas);
            ui::msgBox(refusal, ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Exclamation);
            txtEntry->setFocus();
            txtEntry->selectAll();
            return;
        }
    }
    MoveToNextCell();
    // Opens the box explicitly, since no signal comes when MoveToNextCell leaves the current cell
    // where it was.
    grdMedication_EnterCell();
}

// Returns an empty string when the allowance fits the bill and otherwise the message to show, so
// commitEntry and saveRows apply the same rule. The figures are compared as Money rather than as
// raw doubles.
QString frmOverMedicationNew::outsideBill(int row) const {
    const double billed = cellNumber(text(row, OverMedCol::Amount));
    if (withinBill(shared::Money::fromPesos(cellNumber(text(row, OverMedCol::MedAmount))),
                   shared::Money::fromPesos(billed)))
        return {};
    return QStringLiteral("The allowed amount of %1 is from 0.00 up to its billed amount, %2.")
        .arg(text(row, OverMedCol::Description).trimmed(),
             shared::formatNumber(billed, QStringLiteral("#,##0.00")));
}

// Works from the billed quantity and amount in the same row and writes both allowed figures back,
// whichever of them was typed.
void frmOverMedicationNew::ComputeAllowedAmount(int row) {
    const Allowance a = computeAllowance(text(row, OverMedCol::MedQty), text(row, OverMedCol::MedAmount),
                                         text(row, OverMedCol::Quantity), text(row, OverMedCol::Amount));
    setText(row, OverMedCol::MedQty, a.quantity);
    setText(row, OverMedCol::MedAmount, a.amount);
}

void frmOverMedicationNew::MoveToNextCell() {
    const int row = grdMedication->currentRow();
    const auto [nextRow, nextColumn] = nextCell(row, grdMedication->currentColumn(),
                                                grdMedication->rowCount() - 1, ColLocked, OverMedCol::MedQty);
    // The earlier design does not move onto a hidden row at all.
    if (design_.byDepartment && nextRow != row && grdMedication->isRowHidden(nextRow)) return;
    grdMedication->setCurrentCell(nextRow, nextColumn);
}

// Anything but "Y" becomes "Y", so a blank mark goes to "Y" first and then to "N". It acts on the
// current cell, which lets the Space key share it.
void frmOverMedicationNew::grdMedication_DblClick() {
    if (!design_.byDepartment || grdMedication->currentColumn() != OverMedCol::Hmo) return;
    const int row = grdMedication->currentRow();
    if (row < 0) return;
    setText(row, OverMedCol::Hmo,
            text(row, OverMedCol::Hmo) == QLatin1String("Y") ? QStringLiteral("N") : QStringLiteral("Y"));
}

// Returns true when the changes are stored, and also when nothing differed, so Update can close an
// untouched window. A refusal or an error returns false and leaves loaded_ as it was, so the same
// rows count as changed on the next try.
bool frmOverMedicationNew::saveRows() {
    if (!supervisorAllows(design_.remarks)) return false;
    std::vector<overmedication::AllowanceRow> rows;
    // Keeps the grid rows behind the entries of rows, because skipped rows make the two numberings
    // differ; loaded_ is updated through it after the commit.
    std::vector<int> written;
    for (int r = 0; r < grdMedication->rowCount(); ++r) {
        // Passes over the empty row that resetGrid leaves when the claim has no items.
        if (text(r, OverMedCol::Code).trimmed().isEmpty() && text(r, OverMedCol::Revenue).trimmed().isEmpty())
            continue;  // no item
        const double quantity = cellNumber(text(r, OverMedCol::MedQty));
        const double amount = cellNumber(text(r, OverMedCol::MedAmount));
        const QString hmo = design_.byDepartment ? text(r, OverMedCol::Hmo) : QString();
        const Loaded& was = loaded_[r];
        // Exact comparison of doubles works here because both sides come from the same parsing of
        // cell text. A figure changed and then put back is not written.
        if (quantity == was.quantity && amount == was.amount && hmo == was.hmo) continue;
        // Checked again before the transaction starts: one row outside its bill stops the whole
        // save, and the cursor moves to it.
        if (const QString refusal = outsideBill(r); !refusal.isEmpty()) {
            grdMedication->setCurrentCell(r, OverMedCol::MedAmount);
            ui::msgBox(QStringLiteral("Nothing was saved. ") + refusal, ui::Buttons::Ok,
                       QStringLiteral("MESSAGE"), ui::Icon::Exclamation);
            return false;
        }
        rows.push_back({text(r, OverMedCol::Code).trimmed(), text(r, OverMedCol::Revenue).trimmed(),
                        text(r, keyColumn()).trimmed(),
                        design_.byDepartment ? text(r, OverMedCol::Location).trimmed() : QString(), quantity,
                        amount, hmo == QLatin1String("Y"), was.quantity, was.amount,
                        was.hmo == QLatin1String("Y"), was.copies});
        written.push_back(r);
    }
    try {
        // Where each user keeps a copy, the pharmacy's allowance of its line lowers another user's
        // copy at most.
        const bool claimCopy = !design_.byDepartment || department_ != QLatin1String("PHARMA") ||
                               shared::app().settings.SlashingForm == QLatin1String("2");
        // The refusal checks and the write share one transaction, and commit is reached only if
        // none of them threw. With no changed rows the refusals are skipped, but the stamp is
        // still checked.
        db::Transaction t(shared::conn());
        if (!rows.empty()) {
            // An allowance is a slashing of the claim: an account closed to adjustments takes none,
            // nor does a slashing another user posted (since the window opened, or viewed and
            // declined); the clerk is told so before anything is written.
            refuseLockedClaim(idNum_);
            refuseWriteOverPosted(idNum_, shared::employeeCode(), posterAtOpening_,
                                  design_.byDepartment && department_ == QLatin1String("PHARMA"));
        }
        // The write runs only if the claim still matches the stamp from Form_Load.
        // saveClaimAllowances gets an employee code only for "PHARMA" when SlashingForm is not
        // "2", and an empty string otherwise.
        db::writeIfClaimUnchanged(shared::conn(), loadedStamp_, [&] {
            if (design_.byDepartment)
                overmedication::saveClaimAllowances(idNum_, rows, claimCopy ? QString() : shared::employeeCode());
            else
                overmedication::saveUserAllowances(idNum_, userId_, rows);
        });
        t.commit();
    } catch (const SlashingRefused& e) {
        showRefusal(e);
        return false;
    } catch (const db::DbError& e) {
        ui::msgBox(
            QStringLiteral("The allowances were not saved; nothing of them was stored.\n\n") + e.message(),
            ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Critical);
        return false;
    }
    // Stays set until the next Form_Load, so allowances stored with "Update" still count when the
    // user then leaves with Cancel. frmNewSlashing asks Stored() to decide whether to rebuild its
    // items.
    if (!written.empty()) stored_ = true;
    // What is stored now is what the next "Update" compares with.
    for (int r : written) {
        Loaded& was = loaded_[r];
        was.quantity = cellNumber(text(r, OverMedCol::MedQty));
        was.amount = cellNumber(text(r, OverMedCol::MedAmount));
        was.hmo = design_.byDepartment ? text(r, OverMedCol::Hmo) : QString();
        for (overmedication::CopyAllowance& copy : was.copies)
            copy = {copy.userId, was.quantity, was.amount, was.hmo == QLatin1String("Y")};
    }
    // A copy whose own lower allowance the save kept is compared as stored.
    if (design_.byDepartment && !written.empty()) {
        // Reads the copies again in place of the values just assumed, because a user's copy may
        // hold a different allowance from the one saved here.
        const overmedication::ClaimCopies copies = overmedication::claimCopies(idNum_);
        for (int r : written)
            loaded_[r].copies = copies.value(overmedication::lineKey(text(r, OverMedCol::Code), text(r, OverMedCol::Revenue),
                                                                     text(r, OverMedCol::Location), text(r, keyColumn())));
    }
    return true;
}

// Saves and leaves the window open whatever the result, so more rows can be changed.
void frmOverMedicationNew::cmdSave_Click() { saveRows(); }

void frmOverMedicationNew::cmdUpdate_Click() {
    // A refused or failed save keeps the window open with the typed figures still in the grid.
    if (saveRows()) accept();
}

void frmOverMedicationNew::cmdCancel_Click() { reject(); }

}  // namespace adjustments
