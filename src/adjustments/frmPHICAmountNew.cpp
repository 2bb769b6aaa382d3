/*
 * Shows a claim's items in a grid, spreads the claim's computed shares over their PHIC cells and
 * stores the cells that changed. Show() runs Form_Load, which takes the claim's stamp, resets the
 * window and loads items and shares; Distribute or typing then changes cells, and save() checks
 * and writes them. These steps share pools_, the shares as money to spread, categoryTexts_, the
 * same shares as text for the labels and the save check, and loadedPhic_, the PHIC texts as
 * loaded. The flag earlier_ selects the layout, the filter control and how strict the save is.
 */
#include "frmPHICAmountNew.h"

#include <QComboBox>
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
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "AdjustmentOpenings.h"
#include "ComputationOpener.h"
#include "EntryKeys.h"
#include "PatientHeader.h"
#include "SlashingReach.h"
#include "frmOverMedicationRules.h"
#include "phic_amount_store.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "reportviewer/frmView.h"
#include "shared/AppContext.h"
#include "shared/ClaimLookups.h"
#include "shared/Format.h"

namespace adjustments {

namespace {

// The grid's columns.
struct DistCol : ItemEntryCol {
    // These continue the numbering of ItemEntryCol. LoadGrid copies the recordset by position, so
    // the numbers must follow the order of the columns that phic::items returns.
    enum : int {
        Line = 6,
        Category = 7,
        Phic = 8,
        Type = 9,
        ColumnCount = 10
    };
};

// Labels start hidden and appear when the cursor first enters a PHIC cell. One created without
// text will hold a figure, so it gets a minimum width.
QLabel* red(QWidget* parent, const QString& text, const char* name) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    l->setVisible(false);
    if (text.isEmpty()) l->setMinimumWidth(70);
    return l;
}

// An amount of exactly 0 becomes empty text, so the report view receives a blank instead of 0.00.
QString totalText(double amount) {
    return amount == 0 ? QString() : shared::formatNumber(amount, QStringLiteral("###,###,##0.00"));
}

}  // namespace

frmPHICAmountNew& frmPHICAmountNew::instance() {
    return shared::app().state.instances.get<frmPHICAmountNew>();
}

frmPHICAmountNew::frmPHICAmountNew(QWidget* parent) : frmPHICAmountNew(false, parent) {}

// Both designs share this constructor; the object name is set first and differs by design, so the
// two windows can be told apart by it.
frmPHICAmountNew::frmPHICAmountNew(bool earlierDesign, QWidget* parent)
    : QDialog(parent), earlier_(earlierDesign) {
    setObjectName(earlier_ ? QStringLiteral("frmPHICAmount") : QStringLiteral("frmPHICAmountNew"));
    buildUi();
}

// Some controls exist in one design only: the tabs and discount controls in the earlier one, the
// option buttons and the amount-left labels in the other. Methods that serve both designs test for
// these or branch on earlier_.
void frmPHICAmountNew::buildUi() {
    setWindowTitle(earlier_ ? QStringLiteral("Distribution of PHIC Amount/Discount")
                            : QStringLiteral("Distribution of PHIC Amount"));
    auto* top = new QVBoxLayout(this);
    QWidget* page = this;
    QVBoxLayout* body = top;
    // The earlier design puts everything but the buttons on a tab page. page and body are
    // redirected here so that the code below builds either layout, while the buttons go to top and
    // stay under the tabs.
    if (earlier_) {
        tabDistribution = new QTabWidget(this);
        tabDistribution->setObjectName(QStringLiteral("tabDistribution"));
        page = new QWidget(tabDistribution);
        body = new QVBoxLayout(page);
        tabDistribution->addTab(page, QStringLiteral("PHIC AMOUNT"));
        auto* discount = new QWidget(tabDistribution);
        auto* discountLayout = new QVBoxLayout(discount);
        txtDiscount = new QLineEdit(discount);
        txtDiscount->setObjectName(QStringLiteral("txtDiscount"));
        grdDiscount = new QTableWidget(discount);
        grdDiscount->setObjectName(QStringLiteral("grdDiscount"));
        discountLayout->addWidget(txtDiscount);
        discountLayout->addWidget(grdDiscount, 1);
        tabDistribution->addTab(discount, QStringLiteral("DISCOUNT"));
        top->addWidget(tabDistribution, 1);
    }

    body->addWidget(buildPatientBox(*this, page, true));

    auto* filter = new QHBoxLayout;
    filter->addWidget(caption(page, QStringLiteral("Search by:")));
    cmbSearch = new QComboBox(page);
    cmbSearch->setObjectName(QStringLiteral("cmbSearch"));
    cmbSearch->addItems(
        {QStringLiteral("All"), QStringLiteral("Drugs"), QStringLiteral("Others"), QStringLiteral("OR")});
    filter->addWidget(cmbSearch);
    if (!earlier_) {
        // The list is built in both designs because Form_Load resets its index without asking
        // which design it is; here it is merely hidden.
        cmbSearch->setVisible(false);
        // "&&" shows one "&".
        addSearchOptions(filter, page, OptSearch, {"All", "Drugs", "X-ray, Lab. && Others", "OR"},
                         QStringLiteral("OptSearch"), this, [this] { OptSearch_Click(); });
    }
    filter->addStretch(1);
    body->addLayout(filter);

    auto* labels = new QHBoxLayout;
    lblPhic = red(page, QStringLiteral("PHIC AMOUNT:"), "lblPhic");
    lblPHICAmount = red(page, QString(), "lblPHICAmount");
    labels->addWidget(lblPhic);
    labels->addWidget(lblPHICAmount);
    labels->addSpacing(20);
    if (!earlier_) {
        lblAmount = red(page, QStringLiteral("AMOUNT LEFT:"), "lblAmount");
        lblAmountLeft = red(page, QString(), "lblAmountLeft");
        labels->addWidget(lblAmount);
        labels->addWidget(lblAmountLeft);
        labels->addSpacing(20);
    }
    lblCompensable = red(page, QStringLiteral("Total Compensable :"), "lblCompensable");
    lblTotalCompensable = red(page, QString(), "lblTotalCompensable");
    labels->addWidget(lblCompensable);
    labels->addWidget(lblTotalCompensable);
    labels->addStretch(1);
    body->addLayout(labels);

    const EntryGridFrame entryGrid = buildEntryGrid(page, QStringLiteral("grdPHICAmount"), this);
    fraMed = entryGrid.frame;
    grdPHICAmount = entryGrid.grid;
    txtEntry = entryGrid.entry;
    body->addWidget(fraMed, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdDistribute = new QPushButton(QStringLiteral("&Distribute"), this);
    cmdDistribute->setObjectName(QStringLiteral("cmdDistribute"));
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdPart34 = new QPushButton(QStringLiteral("&Part 3 && 4"), this);
    cmdPart34->setObjectName(QStringLiteral("cmdPart34"));
    cmdCancel = new QPushButton(QStringLiteral("E&xit"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton* b : {cmdDistribute, cmdSave, cmdPart34, cmdCancel}) {
        // Push buttons in a QDialog are auto-default, so Enter could press one of them. Enter
        // belongs to the entry box, where it stores the typed amount.
        b->setAutoDefault(false);
        b->setMinimumWidth(100);
        buttons->addWidget(b);
    }
    top->addLayout(buttons);
    resize(860, 520);

    // activated reports a choice made by the user, not setCurrentIndex, so the reset in Form_Load
    // starts no load of its own; it calls OptSearch_Click itself.
    connect(cmbSearch, QOverload<int>::of(&QComboBox::activated), this, [this] { OptSearch_Click(); });
    connect(grdPHICAmount, &QTableWidget::cellClicked, this, [this] { grdPHICAmount_EnterCell(); });
    // Both signals are needed: this one follows keyboard moves and setCurrentCell, while
    // cellClicked also reports a click on the cell that is already current, which changes nothing
    // and would not reopen the box.
    connect(grdPHICAmount, &QTableWidget::currentCellChanged, this, [this] { grdPHICAmount_EnterCell(); });
    connect(cmdDistribute, &QPushButton::clicked, this, [this] { cmdDistribute_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdPart34, &QPushButton::clicked, this, [this] { cmdPart34_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

int frmPHICAmountNew::Show() {
    Form_Load();
    return ui::showModal(*this);
}

void frmPHICAmountNew::Form_Load() {
    try {
        // The stamp comes before any row is read. Taken afterwards, it would already include a
        // change made between the two reads, and the save could not notice it.
        openingStamp(loadedStamp_, idNum_, handedStamp_);
    } catch (const db::DbError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Critical);
    }
    // Nothing of an earlier opening stays: another claim's rows must never be saved under this one.
    grdPHICAmount->clear();
    // LoadGrid leaves the shown rows alone when its query finds none, so emptying the grid here is
    // what keeps a previous claim's items out.
    grdPHICAmount->setRowCount(0);
    loadedPhic_.clear();
    grdPHICAmount->setColumnCount(DistCol::ColumnCount);
    // LoadMedActual and GetTotalPHIC assign nothing when the claim has no computed shares, so the
    // previous claim's shares have to be zeroed first.
    pools_ = {};
    categoryTexts_ = {};
    unsaved_ = false;
    for (QLabel* l : {lblPhic, lblPHICAmount, lblAmount, lblAmountLeft, lblCompensable, lblTotalCompensable})
        if (l) {
            l->setVisible(false);
            // Only the three figure labels lose their text; the captions are fixed when the window
            // is built and are just hidden.
            if (l == lblPHICAmount || l == lblAmountLeft || l == lblTotalCompensable) l->clear();
        }
    cmbSearch->setCurrentIndex(0);
    if (OptSearch[0]) OptSearch[0]->setChecked(true);
    OptSearch_Click();
    // The option is disabled after it was checked, so at other sites the window still opens on all
    // items, but the clerk cannot return to "All" after choosing another option. allEnabled()
    // reads this state later to decide how strict the save is.
    if (!earlier_) OptSearch[0]->setEnabled(shared::app().settings.SiteCode == QLatin1String("KELV"));
    LoadMedActual();
    LoadInfo();
    LoadGrid();
    Grid_Init();
    // A claim already distributed opens with Save and Part 3 & 4 ready and Distribute off. This
    // must come after OptSearch_Click, which turns Distribute on again.
    if (!earlier_ && shared::IsNonCompensableDistributed(idNum_)) setButtons(false);
}

bool frmPHICAmountNew::allEnabled() const { return OptSearch[0] && OptSearch[0]->isEnabled(); }

// Distribute and the pair Save and Part 3 & 4 are enabled in turn, never together: true offers
// Distribute, false offers the other two.
void frmPHICAmountNew::setButtons(bool distribute) {
    cmdDistribute->setEnabled(distribute);
    cmdSave->setEnabled(!distribute);
    cmdPart34->setEnabled(!distribute);
}

void frmPHICAmountNew::LoadInfo() { showPatientHeader(*this, patientHeader(idNum_)); }

// Turns the chosen filter into the two arguments of phic::items. The third choice, index 2, gives
// category "3" with selector "3", or selector "2" in the earlier design; "All" gives an empty
// category with selector "1", and no choice leaves both empty.
void frmPHICAmountNew::filterPair(QString& category, QString& selector) const {
    int choice = -1;
    if (earlier_) {
        choice = cmbSearch->currentIndex();
    } else {
        for (int i = 0; i < 4; ++i)
            if (OptSearch[i]->isChecked()) choice = i;
    }
    switch (choice) {
        case 0:
            category.clear();
            selector = QStringLiteral("1");
            return;
        case 1:
        case 2:
        case 3:
            category = QString::number(choice + 1);
            // The earlier design asks every category with the selector "2".
            selector = earlier_ ? QStringLiteral("2") : category;
            return;
        default:
            category.clear();
            selector.clear();
    }
}

void frmPHICAmountNew::LoadGrid() {
    QString category, selector;
    filterPair(category, selector);
    const db::Recordset rs = phic::items(idNum_, category, selector);
    if (rs.isEmpty()) return;  // the grid keeps the rows it showed
    grdPHICAmount->setEnabled(true);
    grdPHICAmount->clearContents();
    grdPHICAmount->setRowCount(rs.recordCount());
    for (int r = 0; r < rs.recordCount(); ++r)
        for (int c = 0; c < DistCol::ColumnCount && c < rs.columnCount(); ++c) {
            // Every cell of an amount column reads alike ("549.60", never "549.6" beside "40.00").
            setText(r, c, itemCellText(rs.at(r, c), c == DistCol::Amount || c == DistCol::Phic));
        }
    // The copies are taken from the cells after formatting, not from the recordset, so save()
    // compares grid text with grid text and formatting alone does not count as a change.
    loadedPhic_.assign(static_cast<size_t>(rs.recordCount()), QString());
    for (int r = 0; r < rs.recordCount(); ++r) loadedPhic_[static_cast<size_t>(r)] = text(r, DistCol::Phic);
}

void frmPHICAmountNew::Grid_Init() {
    grdPHICAmount->setColumnCount(DistCol::ColumnCount);
    grdPHICAmount->setHorizontalHeaderLabels(
        {QStringLiteral("# "), QStringLiteral("Revenue "), QStringLiteral("Item ID "),
         QStringLiteral("Description "), QStringLiteral("Quantity "), QStringLiteral("Amount "), QString(),
         QString(), QStringLiteral("PHIC "), QStringLiteral("Type")});
    // Line and Category have no heading and width 0: they are there for the code, Line as part of
    // the key that save() sends and Category for the distribution rules.
    const int widths[DistCol::ColumnCount] = {300, 1000, 1000, 3000, 1100, 1100, 0, 0, 1100, 900};
    formatColumns(*grdPHICAmount, widths);
    for (int r = 0; r < grdPHICAmount->rowCount(); ++r) {
        // Replaces whatever number the query delivered, so the first column agrees with the line
        // number that saveAllowed() quotes in its message.
        setText(r, DistCol::Num, QString::number(r + 1));
        const QString type = distribution::typeText(text(r, DistCol::Category));
        // A category without a type text leaves the cell as it was loaded.
        if (!type.isEmpty()) setText(r, DistCol::Type, type);
    }
    // PHIC is the one column the clerk can edit. nextCell therefore finds nothing to its right,
    // and Enter on row 0, column 8 goes to row 1, column 8. The entry beyond the last column is
    // locked too, so it is never chosen.
    ColLocked.assign(11, true);
    ColLocked[DistCol::Phic] = false;
}

// Fills the shares as money, the form in which distribute() spreads them.
void frmPHICAmountNew::LoadMedActual() {
    if (const auto shares = phic::computedShares(idNum_))
        for (int k = 0; k < 3; ++k) pools_[k] = shared::Money::fromPesos((*shares)[k]);
}

// Keeps the same shares as two-decimal text for the labels and for unevenCategory.
void frmPHICAmountNew::GetTotalPHIC() {
    if (const auto shares = phic::computedShares(idNum_))
        for (int k = 0; k < 3; ++k) categoryTexts_[k] = fixed2((*shares)[k]);
}

void frmPHICAmountNew::OptSearch_Click() {
    // The box lies over a cell of the old selection and must go before the rows beneath it are
    // replaced.
    txtEntry->setVisible(false);
    unsaved_ = false;  // the rows are loaded afresh from what is stored
    // Save and Part 3 & 4 go off with a new selection and come back when Distribute has run on it.
    setButtons(true);
    LoadGrid();
    Grid_Init();
    LoadMedActual();
    GetTotalPHIC();
}

QString frmPHICAmountNew::text(int row, int column) const { return cellText(*grdPHICAmount, row, column); }

void frmPHICAmountNew::setText(int row, int column, const QString& v) {
    const bool figures = column == DistCol::Quantity || column == DistCol::Amount || column == DistCol::Phic;
    setCellText(*grdPHICAmount, row, column, v,
                figures ? Qt::AlignRight | Qt::AlignVCenter : Qt::Alignment{});
}

// Position in the result equals the grid row; cmdDistribute_Click and saveAllowed() use the
// returned indexes directly as row numbers.
std::vector<distribution::Row> frmPHICAmountNew::rows() const {
    std::vector<distribution::Row> out;
    for (int r = 0; r < grdPHICAmount->rowCount(); ++r)
        out.push_back({text(r, DistCol::Category), text(r, DistCol::Amount), text(r, DistCol::Phic)});
    return out;
}

void frmPHICAmountNew::cmdDistribute_Click() {
    std::vector<distribution::Row> spread = rows();
    distribution::distribute(spread, pools_);
    // The spread is worked out on a copy. Rows whose category has no pool are skipped here and
    // keep the PHIC text they had.
    for (int r = 0; r < static_cast<int>(spread.size()); ++r)
        if (distribution::poolOf(spread[r].category)) setText(r, DistCol::Phic, spread[r].phic);
    // Set even when no cell changed or the grid is empty: save() relies on it to recognise that
    // Distribute was run over a claim without items.
    unsaved_ = true;
    setButtons(false);
}

void frmPHICAmountNew::grdPHICAmount_EnterCell() {
    const int row = grdPHICAmount->currentRow();
    const int column = grdPHICAmount->currentColumn();
    // The row or column is -1 when the grid has no current cell, and ColLocked may still be empty
    // when a signal arrives before the first Grid_Init.
    if (row < 0 || column < 0 || column >= static_cast<int>(ColLocked.size()) || ColLocked[column]) return;
    openEntryOver(*grdPHICAmount, *txtEntry, row, column);
    // ComputeAmount hands the present text of lblPHICAmount to categoryLabels, so the figure of
    // the row left behind is cleared before the new row is worked out.
    for (QLabel* l : {lblPHICAmount, lblAmountLeft, lblTotalCompensable})
        if (l) l->clear();
    for (QLabel* l : {lblPhic, lblPHICAmount, lblAmount, lblAmountLeft, lblCompensable, lblTotalCompensable})
        if (l) l->setVisible(true);
    ComputeAmount(row);
}

// Reads the whole grid again each time, so the labels count amounts that are typed or distributed
// but not yet saved.
void frmPHICAmountNew::ComputeAmount(int row) {
    const distribution::Labels l =
        distribution::categoryLabels(rows(), row, categoryTexts_, lblPHICAmount->text());
    lblPHICAmount->setText(l.phicAmount);
    lblTotalCompensable->setText(l.totalCompensable);
    if (lblAmountLeft) lblAmountLeft->setText(l.amountLeft);
}

bool frmPHICAmountNew::eventFilter(QObject* watched, QEvent* event) {
    // Takes key presses of the entry box only; other events go on to QDialog, which keeps its own
    // handling.
    if (watched != txtEntry || event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    return takeEntryKey(
        *static_cast<QKeyEvent*>(event), [this] { commitEntry(); },
        [this](int rowStep, int columnStep) { moveBy(rowStep, columnStep); }, *txtEntry);
}

void frmPHICAmountNew::moveBy(int rowStep, int columnStep) {
    if (stepCell(*grdPHICAmount, rowStep, columnStep, DistCol::ColumnCount - 1)) grdPHICAmount_EnterCell();
}

// Enter stores what was typed into the item's PHIC cell, in the form the grid shows its amounts,
// and moves down. Text that is no amount, or an amount the item cannot carry, is refused: the
// cell keeps what it held and the box stays over it with the text for correction.
void frmPHICAmountNew::commitEntry() {
    // For an item billed 549.60, "40" is stored as "40.00", while "1,500" is read as 1500 and
    // refused. Each refusal returns before the cell, the labels or the cursor change.
    const int row = grdPHICAmount->currentRow();
    if (row >= 0 && grdPHICAmount->currentColumn() == DistCol::Phic) {
        // Thousands separators mean what they show: "1,500" is 1500.
        const std::optional<double> typed = distribution::typedAmount(txtEntry->text());
        if (!typed) {
            keepEntry(QStringLiteral("\"%1\" is not an amount. Type the item's PHIC amount in figures, for "
                                     "example 1,500.00.")
                          .arg(txtEntry->text().trimmed()));
            return;
        }
        const shared::Money amount = shared::Money::fromPesos(*typed);
        const double billed = cellNumber(text(row, DistCol::Amount));
        if (!withinBill(amount, shared::Money::fromPesos(billed))) {
            keepEntry(QStringLiteral("The PHIC amount of an item is from 0.00 up to its billed amount, %1.")
                          .arg(shared::formatNumber(billed, QStringLiteral("#,##0.00"))));
            return;
        }
        const QString shown = fixed2(amount.pesos());
        // Typing 40 over a cell that shows 40.00 gives the same text and does not mark the grid as
        // unsaved.
        if (shown != text(row, DistCol::Phic)) unsaved_ = true;
        setText(row, DistCol::Phic, shown);
        // Has to follow setText, because the labels are computed from the grid and not from the
        // typed value.
        ComputeAmount(row);
    }
    MoveToNextCell();
    // On the last row the cursor stays where it is and no change signal is sent, so the box is
    // opened again by hand.
    grdPHICAmount_EnterCell();
}

// The message takes the focus away from the box. It is given back with all text selected, so the
// next key replaces the refused entry.
void frmPHICAmountNew::keepEntry(const QString& message) {
    ui::msgBox(message, ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Exclamation);
    txtEntry->setVisible(true);
    txtEntry->setFocus();
    txtEntry->selectAll();
}

void frmPHICAmountNew::MoveToNextCell() {
    const auto [row, column] = nextCell(grdPHICAmount->currentRow(), grdPHICAmount->currentColumn(),
                                        grdPHICAmount->rowCount() - 1, ColLocked, DistCol::Phic);
    grdPHICAmount->setCurrentCell(row, column);
}

// Whether the grid may be stored: every item within its bill, and every category of the grid
// given its share whole (what its items can take when their bills come to less). At site KELV,
// where "All" is offered, and in the earlier design, a category may keep part of its share, but
// never receive more. A refusal puts the cursor on the row or category at fault.
bool frmPHICAmountNew::saveAllowed() {
    // One snapshot serves both checks. Single items are checked first, then the category sums.
    const std::vector<distribution::Row> grid = rows();
    if (const std::optional<int> row = distribution::firstRowOutsideItsBill(grid)) {
        grdPHICAmount->setCurrentCell(*row, DistCol::Phic);
        // Called directly because setCurrentCell sends no signal when the cursor already stands on
        // that cell.
        grdPHICAmount_EnterCell();
        ui::msgBox(
            QStringLiteral("Unable to save succesfully! The PHIC amount of %1 (line %2), %3, is not from "
                           "0.00 up to its billed amount, %4.")
                .arg(text(*row, DistCol::Description).trimmed(), QString::number(*row + 1),
                     text(*row, DistCol::Phic).trimmed(),
                     shared::formatNumber(cellNumber(text(*row, DistCol::Amount)),
                                          QStringLiteral("#,##0.00"))),
            ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Exclamation);
        return false;
    }
    // With a share of 500.00 that the bills could hold in full, cells adding up to 450.00 are
    // refused when this is false and accepted when it is true; 520.00 is refused either way.
    const bool overOnly = earlier_ || allEnabled();
    const std::optional<distribution::Uneven> uneven =
        distribution::unevenCategory(grid, categoryTexts_, overOnly);
    if (!uneven) return true;
    grdPHICAmount->setCurrentCell(uneven->firstRow, DistCol::Phic);
    grdPHICAmount_EnterCell();  // the labels show the category and what is left of it
    if (!overOnly) {
        ui::msgBox(QStringLiteral("Unable to save succesfully! Please distribute the remaining amount left!"),
                   ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Information);
    } else {
        const QString money = QStringLiteral("#,##0.00");
        // With overOnly the only possible reason is a sum above the share, so this message can
        // name both figures.
        ui::msgBox(
            QStringLiteral("Unable to save succesfully! The PHIC amounts of %1 add up to %2, more than its "
                           "PHIC amount of %3.")
                .arg(distribution::typeText(text(uneven->firstRow, DistCol::Category)),
                     shared::formatNumber(uneven->distributed.pesos(), money),
                     shared::formatNumber(uneven->share.pesos(), money)),
            ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Information);
    }
    return false;
}

// The supervisor's consent and the grid checks both come before any write. Stopped means the save
// never reached the database step, Failed that this step was refused or broke off; the clerk's
// amounts stay in the grid after both.
frmPHICAmountNew::SaveResult frmPHICAmountNew::save() {
    if (!supervisorAllows(QStringLiteral("Save PHIC Amount"))) return SaveResult::Stopped;
    if (!saveAllowed()) return SaveResult::Stopped;
    // Only the rows the clerk changed: an untouched save stores nothing. A save that writes is
    // refused when any row the grid loaded was distributed by another clerk meanwhile: the grid
    // fits each category's share only as a whole.
    std::vector<phic::ItemAmount> amounts;
    // loaded lists every row with its text as loaded, amounts only the rows to write; phic::save
    // needs both, one to detect another clerk's distribution and one to store.
    std::vector<phic::LoadedAmount> loaded;
    std::vector<int> written;
    // Gives each grid row an entry before the loop indexes by row; a row without a loaded text
    // compares against empty text.
    loadedPhic_.resize(static_cast<size_t>(grdPHICAmount->rowCount()));
    for (int r = 0; r < grdPHICAmount->rowCount(); ++r) {
        loaded.push_back({text(r, DistCol::Code).trimmed(), text(r, DistCol::Revenue).trimmed(),
                          text(r, DistCol::Line).trimmed(), loadedPhic_[static_cast<size_t>(r)]});
        if (!distribution::amountChanged(loadedPhic_[static_cast<size_t>(r)], text(r, DistCol::Phic)))
            continue;
        amounts.push_back({text(r, DistCol::Code).trimmed(), text(r, DistCol::Revenue).trimmed(),
                           text(r, DistCol::Line).trimmed(), cellNumber(text(r, DistCol::Phic))});
        written.push_back(r);
    }
    bool stored = false;
    try {
        // Nothing changed stores nothing, whatever another clerk stored meanwhile. A claim with no
        // item to give anything (every item cut) is stored as distributed all the same once the
        // clerk ran Distribute over it: its cut items carry the nothing they were given.
        const bool distributedOverNoItem = grdPHICAmount->rowCount() == 0 && unsaved_;
        stored = !amounts.empty() || distributedOverNoItem;
        if (stored)
            db::writeIfClaimUnchanged(shared::conn(), loadedStamp_, [&] {
                phic::save(idNum_, amounts, loaded, shared::app().userSession().EmployeeCode());
        });
    } catch (const SlashingRefused& e) {
        showRefusal(e);
        return SaveResult::Failed;
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("The insurer's amounts were not saved; nothing of them was stored.\n\n") +
                       e.message(),
                   ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Critical);
        return SaveResult::Failed;
    }
    // The new baseline is set only after the write went through. A failed save leaves it alone, so
    // the next attempt finds the same rows changed and sends them again.
    for (int r : written) loadedPhic_[static_cast<size_t>(r)] = text(r, DistCol::Phic);
    unsaved_ = false;
    // The amounts stand as stored either way; the clerk is told whether this save stored them.
    const QString said =
        stored ? QStringLiteral("Successfully saved! Do you want to exit?")
               : QStringLiteral("No amount was changed: nothing was saved. Do you want to exit?");
    // The earlier design closes without asking, as the first condition skips the question.
    // Otherwise any answer but Yes leaves the window open for more changes.
    if (earlier_ || ui::msgBox(said, ui::Buttons::YesNo, QStringLiteral("MESSAGE"), ui::Icon::Question) ==
                        ui::Answer::Yes)
        accept();
    return SaveResult::Saved;
}

void frmPHICAmountNew::cmdSave_Click() { save(); }

// Parts III and IV print only after a save that stored the amounts: a print never stands for
// amounts that were refused, not verified or not stored.
void frmPHICAmountNew::cmdPart34_Click() {
    // Saved also covers a grid without changes, whose amounts already stand as stored, so an
    // untouched claim can be printed again.
    if (save() != SaveResult::Saved) return;
    const auto& s = shared::app().settings;
    try {
        const std::optional<phic::Totals> totals = phic::deductionAndPF(idNum_);
        auto& view = reportviewer::frmView::instance();
        view.setPatientName(lblName->text().trimmed());
        // Totals that are not found print as blanks, just as totals of 0 do.
        view.setTotalDeduction(totals ? totalText(totals->medicare) : QString());
        view.setTotalPF(totals ? totalText(totals->pf) : QString());
        // The distributed mark is read after the save, so the choice of report takes account of
        // what was just stored.
        const distribution::Part34 report =
            distribution::part34Report(s.isAllowDistributeSlashing, s.SiteCode, shared::GetPackageID(idNum_),
                                       shared::IsNonCompensableDistributed(idNum_), earlier_);
        view.setWhatReport(report.code);
        if (report.reportType) view.setReportType(*report.reportType);
        view.setUserID(shared::app().userSession().EmployeeCode());
        view.setIdNum(idNum_);
        // The view is shown last, once it has its data. save() may already have closed this
        // window, which does not stop the report.
        ui::showModal(view);
    } catch (const db::DbError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Critical);
    }
}

void frmPHICAmountNew::cmdCancel_Click() { reject(); }

// The Exit button, Escape and the window's close button all end up here, so the question about
// unsaved amounts stands in one place. accept() does not pass through it, as save() has cleared
// unsaved_ by then.
void frmPHICAmountNew::reject() {
    if (unsaved_ &&
        ui::msgBox(QStringLiteral("The PHIC amounts in the grid are not saved. Close without saving "
                                  "them?"),
                   ui::Buttons::YesNo, QStringLiteral("MESSAGE"), ui::Icon::Question) != ui::Answer::Yes)
        return;
    unsaved_ = false;
    QDialog::reject();
}

}  // namespace adjustments
