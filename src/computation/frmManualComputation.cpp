/*
 * Spreads a claim's package amount over its billed items, one revenue centre at a time. Show runs
 * Form_Load, which takes a stamp of the claim, lists the centres and loads the first one's items
 * into the grid. Edits go through a line edit laid over the PHIC cell into the grid's text, and
 * the save commands read that text back and pass it to storeShown, which writes only while the
 * claim still matches loadedStamp_. shownAllocation_ holds the digest of the allocations this
 * window last knew, and each PHIC cell also carries the amount last read or stored for it.
 */
#include "frmManualComputation.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "ComputationOpenings.h"
#include "TwipsLayout.h"
#include "frmManualComputationRules.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "shared/AppContext.h"
#include "shared/BillingLookups.h"
#include "shared/ClaimLookups.h"
#include "shared/ClaimOpening.h"
#include "shared/Format.h"

namespace computation {

using namespace allocation;

namespace {

// Twips of the designed layout, shown at 15 to the pixel.
enum Column {
    Mark = 0,
    // Code, Location and the current revenue centre together identify an item, see keyOf.
    Code = 1,
    Description = 2,
    Phic = 3,
    Location = 4,
    Billed = 5,
    // Hidden; the amount seniorAmount works from when a double-click switches the discount.
    DiscountBase = 6,
    Spare = 7,
    // The discount as it stands in the window; double-clicking the row flips it between "True" and
    // "False".
    Senior = 8,
    // The discount as loaded. A row that starts with it cannot be switched by double-click.
    InitialSenior = 9,
    ColumnCount = 10
};

// The legend's 16 x 16 pictures: a ticked box for an item with the senior-citizen discount, an
// empty one for an item without.
QPixmap boxPicture(bool ticked) {
    QPixmap pm(16, 16);
    // A new QPixmap holds undefined pixels, so it is cleared before painting.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(Qt::white);
    // The half-pixel offsets centre the one-pixel pen on whole pixels, so the antialiased outline
    // stays sharp: its edges fall on pixels 1 and 13.
    p.drawRect(QRectF(1.5, 1.5, 12, 12));
    if (ticked) {
        p.setPen(QPen(QColor(0, 128, 0), 2));
        p.drawPolyline(QPolygonF({QPointF(4, 8), QPointF(7, 11), QPointF(12, 4)}));
    }
    return pm;
}

// Settings common to both grids. In-place editing is off because PHIC amounts are typed into
// txtPHICAmount and a double-click is taken for the senior-citizen switch.
QTableWidget* makeGrid(QWidget* parent, const char* name) {
    auto* grid = new QTableWidget(parent);
    grid->setObjectName(QLatin1String(name));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->setVisible(false);
    grid->verticalHeader()->setDefaultSectionSize(20);
    grid->setWordWrap(false);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->horizontalHeader()->setStretchLastSection(false);
    // The designed captions carry runs of blanks after them: read from the left they fit.
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return grid;
}

QLabel* label(QWidget* parent, const QString& text, const char* name = nullptr) {
    auto* l = new QLabel(text, parent);
    if (name) l->setObjectName(QLatin1String(name));
    return l;
}

}  // namespace

// The window is held by the application state and used again, so its widgets and members outlast a
// closing; Form_Load therefore resets them at each opening.
frmManualComputation& frmManualComputation::instance() {
    return shared::app().state.instances.get<frmManualComputation>();
}

frmManualComputation::frmManualComputation(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmManualComputation"));
    buildUi();
}

void frmManualComputation::buildUi() {
    setWindowTitle(QStringLiteral("Manual Computation"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(layout::dialogPx(10905), layout::dialogPx(8880));

    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 4);
    top->setSpacing(3);

    // The band with the package, its amount and what is left to allocate.
    auto* band = new QFrame(this);
    band->setObjectName(QStringLiteral("fraPackage"));
    // A child widget paints its palette's Window colour only with this set; without it the navy
    // band would not show behind the white text.
    band->setAutoFillBackground(true);
    QPalette bandPalette = band->palette();
    bandPalette.setColor(QPalette::Window, QColor(0, 0, 128));
    bandPalette.setColor(QPalette::WindowText, Qt::white);
    band->setPalette(bandPalette);
    band->setFixedHeight(layout::dialogPx(2145));
    auto* bandLayout = new QGridLayout(band);
    bandLayout->setContentsMargins(10, 8, 10, 8);
    QFont big = font();
    big.setPointSize(12);
    big.setBold(true);
    lblPackageName = label(band, QString(), "lblPackageName");
    lblPackageName->setFont(big);
    lblPackageName->setWordWrap(true);
    lblPackageName->setStyleSheet(QStringLiteral("color: #ffff80;"));
    lblPackageAmount = label(band, QString(), "lblPackageAmount");
    lblPackageAmount->setFont(big);
    lblPackageAmount->setStyleSheet(QStringLiteral("color: white;"));
    lblSenior = label(band, QStringLiteral("w/ Senior Citizen Discount"), "lblSenior");
    lblSenior->setStyleSheet(QStringLiteral("color: #80ff80; font-weight: bold;"));
    lblSenior->setVisible(false);
    auto* box = new QFrame(band);
    box->setObjectName(QStringLiteral("fraAllocatable"));
    box->setFrameShape(QFrame::Box);
    // The rule names the box itself because QLabel is a QFrame too: a general rule would also draw
    // a border round the two labels inside.
    box->setStyleSheet(QStringLiteral("QFrame#fraAllocatable { border: 1px solid white; }"));
    auto* boxLayout = new QVBoxLayout(box);
    Label2[0] = label(box, QStringLiteral("Allocatable Amount:"), "Label2_0");
    Label2[0]->setStyleSheet(QStringLiteral("color: white;"));
    lblAllocatableAmount = label(box, QStringLiteral("0"), "lblAllocatableAmount");
    lblAllocatableAmount->setFont(big);
    lblAllocatableAmount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblAllocatableAmount->setStyleSheet(QStringLiteral("color: white;"));
    boxLayout->addWidget(Label2[0]);
    boxLayout->addWidget(lblAllocatableAmount);
    bandLayout->addWidget(lblPackageName, 0, 0, 1, 2);
    bandLayout->addWidget(lblPackageAmount, 1, 0);
    bandLayout->addWidget(lblSenior, 2, 0);
    bandLayout->addWidget(box, 1, 1, 2, 1, Qt::AlignRight);
    bandLayout->setColumnStretch(0, 1);
    top->addWidget(band);

    // The revenue centres and the items of the one chosen.
    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(4, 0, 4, 0);
    grdRevenueCenters = makeGrid(this, "grdRevenueCenters");
    grdRevenueCenters->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdRevenueCenters->setFixedWidth(layout::dialogPx(2715));
    grdManualAllocation = makeGrid(this, "grdManualAllocation");
    // Single cells, not rows, because the current column decides whether the amount editor opens.
    grdManualAllocation->setSelectionBehavior(QAbstractItemView::SelectItems);
    middle->addWidget(grdRevenueCenters);
    middle->addWidget(grdManualAllocation, 1);
    top->addLayout(middle, 1);

    // The editor is a child of the viewport, so the rectangle visualRect gives for a cell can be
    // used as its geometry without conversion.
    txtPHICAmount = new QLineEdit(grdManualAllocation->viewport());
    txtPHICAmount->setObjectName(QStringLiteral("txtPHICAmount"));
    txtPHICAmount->setStyleSheet(QStringLiteral("background: #ffffc0;"));
    txtPHICAmount->setFrame(false);
    txtPHICAmount->setVisible(false);
    // The filter sees Enter, Up and Down before the line edit and the dialog do, and can turn away
    // characters that do not belong in an amount.
    txtPHICAmount->installEventFilter(this);

    // The legend, the totals, the save notice and the commands.
    auto* bottom = new QGridLayout;
    bottom->setContentsMargins(8, 0, 8, 0);
    Label1[1] = label(this, QStringLiteral("LEGEND:"), "Label1_1");
    ImgSenior = label(this, QString(), "ImgSenior");
    ImgSenior->setPixmap(boxPicture(true));
    Label1[0] = label(this, QStringLiteral("W/ SENIOR CITIZEN DISCOUNT"), "Label1_0");
    imgEmpty = label(this, QString(), "imgEmpty");
    imgEmpty->setPixmap(boxPicture(false));
    Label2[1] = label(this, QStringLiteral("W/O SENIOR CITIZEN DISCOUNT"), "Label2_1");
    auto* legend = new QGridLayout;
    legend->addWidget(Label1[1], 0, 0, 1, 2);
    legend->addWidget(ImgSenior, 1, 0);
    legend->addWidget(Label1[0], 1, 1);
    legend->addWidget(imgEmpty, 2, 0);
    legend->addWidget(Label2[1], 2, 1);
    bottom->addLayout(legend, 0, 0, 2, 1);

    lblTotal = label(this, QStringLiteral("Total:"), "lblTotal");
    lblTotalAmount = label(this, QStringLiteral("0.00"), "lblTotalAmount");
    QFont bold = font();
    bold.setBold(true);
    lblTotal->setFont(bold);
    lblTotalAmount->setFont(bold);
    lblTotalAmount->setMinimumWidth(90);
    lblTotalAmount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* totals = new QHBoxLayout;
    totals->addWidget(lblTotal);
    totals->addWidget(lblTotalAmount);
    bottom->addLayout(totals, 0, 1, 2, 1, Qt::AlignVCenter);

    lblAlert = label(this, QStringLiteral("Successfully updated item!"), "lblAlert");
    lblAlert->setStyleSheet(QStringLiteral("color: #006000; font-weight: bold;"));
    lblAlert->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblAlert->setVisible(false);
    QSizePolicy keepSpace = lblAlert->sizePolicy();
    // The notice keeps its place while hidden, so the bottom row does not shift each time it
    // appears and goes.
    keepSpace.setRetainSizeWhenHidden(true);
    lblAlert->setSizePolicy(keepSpace);
    bottom->addWidget(lblAlert, 0, 2);

    auto* buttons = new QHBoxLayout;
    cmdRecompute = new QPushButton(QStringLiteral("&Recompute"), this);
    cmdRecompute->setObjectName(QStringLiteral("cmdRecompute"));
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdAutoAllocate = new QPushButton(QStringLiteral("&Auto Allocate"), this);
    cmdAutoAllocate->setObjectName(QStringLiteral("cmdAutoAllocate"));
    cmdExit = new QPushButton(this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    cmdExit->setIconSize(QSize(24, 24));
    cmdExit->setToolTip(QStringLiteral("Exit"));
    cmdExit->setFixedSize(layout::dialogPx(555), layout::dialogPx(555));
    for (QPushButton* b : {cmdRecompute, cmdSave, cmdAutoAllocate}) {
        b->setMinimumHeight(layout::dialogPx(555));
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter pressed in
        // the grid would then click one of them, such as Recompute.
        b->setAutoDefault(false);
    }
    cmdExit->setAutoDefault(false);
    buttons->addWidget(cmdRecompute);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdAutoAllocate);
    buttons->addWidget(cmdExit);
    bottom->addLayout(buttons, 1, 2, Qt::AlignRight);
    bottom->setColumnStretch(2, 1);
    top->addLayout(bottom);

    tmrSave = new QTimer(this);
    tmrSave->setObjectName(QStringLiteral("tmrSave"));
    tmrSave->setInterval(100);

    connect(grdRevenueCenters, &QTableWidget::cellClicked, this, [this] { grdRevenueCenters_Click(); });
    // Clicking the cell that is already current does not emit currentCellChanged. This connection
    // reopens the editor there, for instance after Enter has closed it.
    connect(grdManualAllocation, &QTableWidget::cellClicked, this,
            [this] { grdManualAllocation_EnterCell(); });
    connect(grdManualAllocation, &QTableWidget::currentCellChanged, this,
            [this](int row, int column, int previousRow, int previousColumn) {
                // Filling the grid moves the current cell too; those moves are not the clerk's and
                // must neither tidy a cell nor open the editor.
                if (loading_) return;
                // previousRow is -1 when no cell was current before, so there is nothing to leave.
                if (previousRow >= 0 && (row != previousRow || column != previousColumn))
                    leaveCell(previousRow, previousColumn);
                grdManualAllocation_EnterCell();
            });
    connect(grdManualAllocation, &QTableWidget::cellDoubleClicked, this,
            [this] { grdManualAllocation_DblClick(); });
    connect(txtPHICAmount, &QLineEdit::textChanged, this, [this] { txtPHICAmount_Change(); });
    connect(cmdAutoAllocate, &QPushButton::clicked, this, [this] { cmdAutoAllocate_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdRecompute, &QPushButton::clicked, this, [this] { cmdRecompute_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    connect(tmrSave, &QTimer::timeout, this, [this] { tmrSave_Timer(); });
}

// Opens the window modally. Returns Rejected without showing it when Form_Load finds that the
// claim was removed. The claim and package members must be set beforehand, since Form_Load reads
// them.
int frmManualComputation::Show() {
    if (!Form_Load()) return QDialog::Rejected;
    return ui::showModal(*this);
}

// Prepares the reused window for the claim in idNum_. The stamp is taken before any centre or item
// is read, so a change made while they are being read is measured against the earlier state.
// Returns false only for a removed claim.
bool frmManualComputation::Form_Load() {
    // Emptied first, so that a failed stamp does not leave the digest of the claim opened before.
    shownAllocation_.clear();
    try {
        db::takeOpeningStamp(loadedStamp_, shared::conn(), idNum_, handedStamp_);
        loadedStamp_.allocationPerItem = true;
        // Kept apart from the stamp because storeShown moves this digest on after the window's own
        // writes.
        shownAllocation_ = loadedStamp_.allocation;
        if (shared::refusedAsRemoved(loadedStamp_, QStringLiteral("its allocation was not opened.")))
            return false;
    } catch (const db::DbError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Critical);
    }
    loading_ = true;
    // A notice may still be running from the last use of the window; it is stopped and hidden
    // before the new claim appears.
    tmrSave->stop();
    tmrSave->setInterval(100);
    lblAlert->setVisible(false);
    grdRevenueCenters->clearContents();
    grdRevenueCenters->setRowCount(0);
    grdManualAllocation->clearContents();
    grdManualAllocation->setRowCount(0);
    const db::Recordset centres = revenueCentres(idNum_, packageId_);
    grdRevenueCenters->setColumnCount(2);
    grdRevenueCenters->setRowCount(centres.recordCount());
    for (int r = 0; r < centres.recordCount(); ++r)
        for (int c = 0; c < 2; ++c)
            grdRevenueCenters->setItem(r, c, new QTableWidgetItem(centres.at(r, c).toText()));
    InitGrids();
    loading_ = false;
    // Comes before the items are loaded, because a Yes to its question deletes rows of the claim's
    // statement of account and the grid should be read after that.
    CheckPackageChange();
    if (grdRevenueCenters->rowCount() > 0) grdRevenueCenters->setCurrentCell(0, 0);
    // setCurrentCell does not emit cellClicked, so the first centre's items are loaded by calling
    // the handler directly.
    grdRevenueCenters_Click();
    hideEditor();
    lblSenior->setVisible(shared::GetBilledCFAmount(idNum_) > 0);
    return true;
}

// Sets captions and widths of both grids. It runs at each opening, after the rows were cleared.
void frmManualComputation::InitGrids() {
    const QString allocationHeader = QStringLiteral(
        "  |Code   |Description                                                                       "
        "|PHIC Amount          |Amount             |Location ID|temp | issenior| InitialSenior");
    const QString centresHeader = QStringLiteral("Code|Revenue Center                                ");
    // The designed header has nine captions over ten columns; the location column, hidden, takes
    // none, so that the shown amount column reads "Amount".
    QStringList captions = allocationHeader.split(QLatin1Char('|'));
    // Splitting gives nine captions. With the blank one put in at index 4, "Amount" moves from 4
    // to 5, which is the Billed column, and "InitialSenior" lands on 9, the last column.
    captions.insert(Location, QString());
    grdManualAllocation->setColumnCount(ColumnCount);
    grdManualAllocation->setHorizontalHeaderLabels(captions.mid(0, ColumnCount));
    grdRevenueCenters->setColumnCount(2);
    grdRevenueCenters->setHorizontalHeaderLabels(centresHeader.split(QLatin1Char('|')));
    grdRevenueCenters->setColumnWidth(0, 45);
    grdRevenueCenters->horizontalHeader()->setStretchLastSection(true);

    // One width for each Column value, in the same order; 0 hides the column. Location,
    // DiscountBase, Senior and InitialSenior are hidden this way yet still hold data the other
    // methods read, so a new column needs an entry here too.
    const int widths[ColumnCount] = {270, 900, 3650, 1300, 0, 1250, 0, 250, 0, 0};
    for (int c = 0; c < ColumnCount; ++c) {
        grdManualAllocation->setColumnHidden(c, widths[c] == 0);
        if (widths[c] > 0) grdManualAllocation->setColumnWidth(c, layout::dialogPx(widths[c]));
    }
}

// Compares the package being allocated with the one saved for the claim. With none saved, or the
// same one, the new name is shown at once. Otherwise the clerk is asked, and the saved package's
// name is shown whenever the earlier rows stay: after No, after a change by another clerk, or
// after a database failure.
void frmManualComputation::CheckPackageChange() {
    const std::optional<SavedPackage> saved = savedPackage(idNum_);
    if (saved && packageId_ != saved->packageId) {
        if (ui::msgBox(QStringLiteral("The type of package has been changed. Do you want to delete previous "
                                      "allocations?"),
                       ui::Buttons::YesNo, QString(), ui::Icon::Question) == ui::Answer::Yes) {
            // The statement of account is the saved computation's: deleted only while the claim is
            // still as this window opened on it, so that a computation another clerk saved while the
            // question was up keeps its rows.
            try {
                db::writeIfClaimUnchanged(shared::conn(), loadedStamp_,
                                          [&] { shared::DeleteClaimSOA(idNum_, QStringLiteral("1")); });
                lblPackageName->setText(package_);
            } catch (const db::ClaimChangedError& e) {
                ui::msgBox(e.message(), ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Critical);
                lblPackageName->setText(saved->package);
            } catch (const db::DbError& e) {
                reportFailure(QStringLiteral("The previous allocations were not deleted."), e.message());
                lblPackageName->setText(saved->package);
            }
        } else {
            lblPackageName->setText(saved->package);
        }
    } else {
        lblPackageName->setText(package_);
    }
    lblPackageAmount->setText(shared::plainNumber(packageAmount_));
    LoadAllocatableAmount();
}

// What is left of the package after the allocations stored for the whole claim, not just the shown
// centre: 1000 with 650 allocated shows 350.00. Amounts typed but not yet saved do not count. It
// can throw DbError, which callers handle.
void frmManualComputation::LoadAllocatableAmount() {
    lblAllocatableAmount->setText(fixed2(packageAmount_ - allocatedTotal(idNum_)));
}

// The code in the first column of the current centre, or an empty string when no centre is
// current.
QString frmManualComputation::revenueId() const {
    const int row = grdRevenueCenters->currentRow();
    const QTableWidgetItem* item = row < 0 ? nullptr : grdRevenueCenters->item(row, 0);
    return item ? item->text() : QString();
}

// A cell without an item reads as empty, so callers need no null checks.
QString frmManualComputation::text(int row, int column) const {
    const QTableWidgetItem* item = grdManualAllocation->item(row, column);
    return item ? item->text() : QString();
}

// Changes an existing item in place, which keeps its alignment and the amount stored under
// Qt::UserRole; a replaced item would lose both.
void frmManualComputation::setText(int row, int column, const QString& value) {
    if (QTableWidgetItem* item = grdManualAllocation->item(row, column)) {
        item->setText(value);
        return;
    }
    auto* item = new QTableWidgetItem(value);
    if (column == Phic || column == Billed) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grdManualAllocation->setItem(row, column, item);
}

// The centre is taken from the other grid's current row, so the key is right only while the item
// grid shows that centre's rows. Location keeps apart two rows with the same code.
ItemKey frmManualComputation::keyOf(int row) const {
    return {revenueId(), text(row, Code), text(row, Location)};
}

// Remembers, beside the visible text, the amount last read from or written to the database for
// this item. Typing does not touch it. The cell must already exist, or nothing is remembered.
void frmManualComputation::setReadAmount(int row, double amount) {
    if (QTableWidgetItem* item = grdManualAllocation->item(row, Phic)) item->setData(Qt::UserRole, amount);
}

// Builds what storeItems receives: the key, the amount now in the cell and the amount last known
// to be stored. Anything fixed2 prints as "0.00" is sent as exact zero; other amounts are rounded
// to two decimals.
ItemAmount frmManualComputation::itemAmount(int row) const {
    const double amount = amountOf(text(row, Phic));
    const QTableWidgetItem* item = grdManualAllocation->item(row, Phic);
    return {keyOf(row), fixed2(amount) == QLatin1String("0.00") ? 0.0 : roundEven2(amount),
            item ? item->data(Qt::UserRole).toDouble() : 0.0};
}

void frmManualComputation::grdRevenueCenters_Click() {
    // Goes first because the cell-change handler is silent during loading and would not close the
    // editor, leaving it open over another centre's rows.
    hideEditor();
    try {
        LoadRevenueItems(revenueId());
    } catch (const db::DbError& e) {
        reportFailure(QStringLiteral("The items of the revenue centre could not be read."), e.message());
    }
    refreshTotal();
}

// Replaces the grid's rows with one centre's items and resets what each row remembers. Amounts
// typed for the previous centre and not saved are dropped.
void frmManualComputation::LoadRevenueItems(const QString& revenue) {
    // Read before loading_ is raised, so an exception from the query cannot leave the flag set and
    // the cell handlers silent.
    const db::Recordset rows = items(idNum_, shared::app().userSession().EmployeeCode(), revenue, packageId_);
    loading_ = true;
    // A centre without items shows none: keeping the previous centre's rows would store them
    // under this centre on the next save.
    grdManualAllocation->clearContents();
    grdManualAllocation->setRowCount(rows.recordCount());
    grdManualAllocation->setUpdatesEnabled(false);
    for (int r = 0; r < rows.recordCount(); ++r) {
        for (int c = 0; c < ColumnCount && c < rows.columnCount(); ++c) {
            const db::Value& v = rows.at(r, c);
            // Numbers go through plainNumber, other values through their own text, since the other
            // methods read the amounts back from the cell text.
            setText(r, c, v.isReal() || v.isInteger() ? shared::plainNumber(v.toDouble()) : v.toText());
        }
        // The flag comes from the InitialSenior cell, so the row's cells must be filled before
        // this.
        setMark(r, flagOf(text(r, InitialSenior)));
        setReadAmount(r, amountOf(text(r, Phic)));
        if (text(r, Phic) == QLatin1String("0")) setText(r, Phic, QStringLiteral("0.00"));
        // Rounded once here, so that the limit for the item and the amount Auto Allocate copies
        // are the figure the clerk sees.
        setText(r, Billed, shared::plainNumber(roundEven2(amountOf(text(r, Billed)))));
    }
    grdManualAllocation->setUpdatesEnabled(true);
    // Mark, not Phic, is made current so that no editor belongs to the new rows until the clerk
    // picks a cell. It is done while loading_ is still set.
    if (rows.recordCount() > 0) grdManualAllocation->setCurrentCell(rows.recordCount() - 1, Mark);
    loading_ = false;
}

void frmManualComputation::setMark(int row, bool senior) {
    if (!grdManualAllocation->item(row, Mark)) setText(row, Mark, QString());
    QTableWidgetItem* item = grdManualAllocation->item(row, Mark);
    // Loading puts the query's first column here as text; it is cleared so that only the picture
    // shows.
    item->setText(QString());
    item->setIcon(QIcon(senior ? ImgSenior->pixmap() : imgEmpty->pixmap()));
    item->setData(Qt::UserRole, senior);
}

// Adds up the shown centre's PHIC amounts as they stand in the cells, saved or not. cmdSave_Click
// adds the other centres' stored amounts to it.
double frmManualComputation::GetGridAllocatedTotal() const {
    QStringList amounts;
    for (int r = 0; r < grdManualAllocation->rowCount(); ++r) amounts << text(r, Phic);
    return gridTotal(amounts);
}

void frmManualComputation::refreshTotal() { lblTotalAmount->setText(fixed2(GetGridAllocatedTotal())); }

// Only the PHIC column is editable. In any other column the editor is closed and the grid takes
// the keyboard back.
void frmManualComputation::grdManualAllocation_EnterCell() {
    if (grdManualAllocation->currentColumn() == Phic && grdManualAllocation->currentRow() >= 0) {
        ShowAmountEditor();
        return;
    }
    hideEditor();
    grdManualAllocation->setFocus();
}

// Lays the line edit over the current row's PHIC cell with the old amount selected, so that typing
// replaces it.
void frmManualComputation::ShowAmountEditor() {
    const int row = grdManualAllocation->currentRow();
    const QRect cell = grdManualAllocation->visualRect(grdManualAllocation->model()->index(row, Phic));
    txtPHICAmount->setGeometry(cell.x() + 1, cell.y() + 1, cell.width() - 2, cell.height() - 1);
    // On a first opening the editor is still hidden here, so txtPHICAmount_Change ignores this
    // text. When it moves between rows it is visible, but the current row is already the new one
    // and merely gets its own text back.
    txtPHICAmount->setText(text(row, Phic));
    txtPHICAmount->setVisible(true);
    txtPHICAmount->selectAll();
    txtPHICAmount->setFocus();
}

void frmManualComputation::hideEditor() { txtPHICAmount->setVisible(false); }

// Copies each change into the current cell at once. The save commands therefore read only the grid
// and need not close the editor first.
void frmManualComputation::txtPHICAmount_Change() {
    const int row = grdManualAllocation->currentRow();
    const int column = grdManualAllocation->currentColumn();
    if (txtPHICAmount->isHidden() || row < 0 || column < 0) return;
    setText(row, column, txtPHICAmount->text());
}

// Handles keys pressed in the amount editor; returning true swallows the key. Enter stores the
// item, Up and Down change the row, and a printable character passes only if acceptsCharacter
// allows it beside the existing text.
bool frmManualComputation::eventFilter(QObject* watched, QEvent* event) {
    if (watched != txtPHICAmount || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
        // Swallowing Enter also keeps it from reaching the dialog, which would otherwise treat it
        // as its own key.
        case Qt::Key_Return:
        case Qt::Key_Enter:
            commitEditor();
            return true;
        case Qt::Key_Down:
            moveEditorRow(1);
            return true;
        case Qt::Key_Up:
            moveEditorRow(-1);
            return true;
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
            return false;
        default:
            break;
    }
    const QString typed = key->text();
    if (typed.isEmpty() || !typed.at(0).isPrint()) return false;  // moves and shortcuts
    return !acceptsCharacter(txtPHICAmount->text().remove(txtPHICAmount->selectedText()), typed.at(0));
}

// Moves to the same column of a neighbouring row; at the first or last row it does nothing. The
// change of cell runs leaveCell and reopens the editor on the new row. The amount left behind
// stays in the grid but is not stored, unlike after Enter.
void frmManualComputation::moveEditorRow(int step) {
    const int row = grdManualAllocation->currentRow() + step;
    if (row < 0 || row >= grdManualAllocation->rowCount()) return;
    grdManualAllocation->setFocus();
    grdManualAllocation->setCurrentCell(row, grdManualAllocation->currentColumn());
}

// Tidies the row just left: an emptied amount becomes "0.00" so that the cell never stays blank.
// The row is checked because the grid may have fewer rows by now.
void frmManualComputation::leaveCell(int row, int /*column*/) {
    if (row < grdManualAllocation->rowCount() && text(row, Phic).isEmpty())
        setText(row, Phic, QStringLiteral("0.00"));
    refreshTotal();
}

// Enter in the editor: limits the amount, stores the row, then closes the editor and gives the
// grid the focus. The current cell does not move.
void frmManualComputation::commitEditor() {
    const int row = grdManualAllocation->currentRow();
    if (row >= 0) {
        setText(row, Phic, committedAmount(text(row, Phic), text(row, Billed)));
        SaveCurrentItem();
    }
    hideEditor();
    refreshTotal();
    grdManualAllocation->setFocus();
}

// Stores the current row alone. Returns true when it was stored or there was no row to store, and
// false when it was refused or failed, after telling the clerk except for a negative amount.
bool frmManualComputation::SaveCurrentItem() {
    const int row = grdManualAllocation->currentRow();
    if (row < 0 || row >= grdManualAllocation->rowCount()) return true;
    // An item is never given more than its amount, whether the clerk leaves by Enter or by Exit.
    setText(row, Phic, committedAmount(text(row, Phic), text(row, Billed)));
    const ItemKey key = keyOf(row);
    try {
        // A claim another clerk removed or changed is said so before its figures, read now, are
        // weighed against what the clerk typed.
        db::refuseIfClaimChanged(shared::conn(), loadedStamp_);
        const double amount = amountOf(text(row, Phic));
        // Weighs this amount with what all other items already hold. With a package of 1000 and
        // 800 on the others, 200 fits exactly and 250 makes 1050 and is refused.
        bool fits = amountOf(lblPackageAmount->text()) >= otherItemsAllocated(idNum_, key) + amount;
        if (fits) {
            // A negative amount is not stored and stays in the cell.
            if (amount < 0) return false;
            const ItemAmount item = itemAmount(row);
            // storeItems is given the package amount as well and can still refuse; that counts the
            // same as failing the check above.
            fits = storeShown({item});
            if (fits) setReadAmount(row, item.amount);
        }
        if (!fits) {
            ui::msgBox(QStringLiteral("Insufficient allocatable amount!"), ui::Buttons::Ok,
                       QStringLiteral("MESSAGE"), ui::Icon::Information);
            // After a refusal the cell goes back to what the database holds now, and the
            // remembered amount with it, so the next save starts from the stored figure.
            const double stored = itemAllocated(idNum_, key);
            setText(row, Phic, shared::plainNumber(stored));
            setReadAmount(row, stored);
            LoadAllocatableAmount();
            return false;
        }
    } catch (const db::ClaimChangedError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Critical);
        return false;
    } catch (const db::DbError& e) {
        reportFailure(QStringLiteral("The allocation of item %1 was not stored.").arg(key.code), e.message());
        return false;
    }
    lblAlert->setText(QStringLiteral("Successfully updated an item.."));
    tmrSave->setInterval(100);
    tmrSave->start();
    // The item is already stored at this point, so a failure to read the remaining amount gets its
    // own message and the method still returns true.
    try {
        LoadAllocatableAmount();
    } catch (const db::DbError& e) {
        reportFailure(QStringLiteral("The allocatable amount could not be read."), e.message());
    }
    return true;
}

// Switches the senior-citizen discount of a row that was loaded without it and recalculates its
// PHIC amount from DiscountBase. Only the grid changes; the amount is stored by a later save.
void frmManualComputation::grdManualAllocation_DblClick() {
    const int row = grdManualAllocation->currentRow();
    if (row < 0) return;
    if (!flagOf(text(row, InitialSenior))) {
        grdManualAllocation->setUpdatesEnabled(false);
        const bool discounted = !flagOf(text(row, Senior));
        setText(row, Senior, discounted ? QStringLiteral("True") : QStringLiteral("False"));
        setMark(row, discounted);
        setText(row, Phic, seniorAmount(text(row, DiscountBase), discounted));
        grdManualAllocation->setUpdatesEnabled(true);
    }
    refreshTotal();
}

// Gives each item of the shown centre its full billed amount, in the grid only. The package limit
// is not looked at here but when Save is pressed.
void frmManualComputation::cmdAutoAllocate_Click() {
    hideEditor();
    grdManualAllocation->setFocus();
    for (int r = 0; r < grdManualAllocation->rowCount(); ++r)
        setText(r, Phic, shared::plainNumber(amountOf(text(r, Billed))));
    refreshTotal();
}

// Stores all rows of the shown centre in one call. When they do not fit, the cells are not put
// back to the stored amounts as they are for a single item, so the clerk can lower them and try
// again.
void frmManualComputation::cmdSave_Click() {
    const QString revenue = revenueId();
    try {
        db::refuseIfClaimChanged(shared::conn(), loadedStamp_);
        // The shown centre counts with its grid amounts and the others with what is stored: 300
        // here and 800 elsewhere need 1100, so a package of 1000 refuses before anything is
        // written.
        const double needed = GetGridAllocatedTotal() + otherCentresAllocated(idNum_, revenue);
        bool fits = amountOf(lblPackageAmount->text()) >= needed;
        if (fits) {
            std::vector<ItemAmount> rows;
            for (int r = 0; r < grdManualAllocation->rowCount(); ++r) {
                setText(r, Phic, committedAmount(text(r, Phic), text(r, Billed)));
                // An item set to 0.00 gives up what was stored for it, as Enter does.
                if (amountOf(text(r, Phic)) >= 0) rows.push_back(itemAmount(r));
            }
            // Rows with a negative amount were left out above, and the loop below skips them too,
            // so they keep their remembered amount.
            fits = storeShown(rows);
            // The window goes on from what it stored.
            if (fits)
                for (int r = 0; r < grdManualAllocation->rowCount(); ++r)
                    if (amountOf(text(r, Phic)) >= 0) setReadAmount(r, itemAmount(r).amount);
        }
        if (!fits) {
            ui::msgBox(QStringLiteral("Insufficient allocatable amount!"), ui::Buttons::Ok,
                       QStringLiteral("MESSAGE"), ui::Icon::Information);
            LoadAllocatableAmount();
            return;
        }
    } catch (const db::ClaimChangedError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Critical);
        return;
    } catch (const db::DbError& e) {
        reportFailure(QStringLiteral("The allocations were not saved; nothing of them was stored."),
                      e.message());
        return;
    }
    lblAlert->setText(QStringLiteral("Successfully saved items.."));
    tmrSave->setInterval(100);
    tmrSave->start();
    try {
        LoadAllocatableAmount();
    } catch (const db::DbError& e) {
        reportFailure(QStringLiteral("The allocatable amount could not be read."), e.message());
    }
}

// Removes the claim's allocations once a supervisor agrees, then closes the window. removeAll is
// handed the digest of the allocations this window knew. On a failure the window stays open.
void frmManualComputation::cmdRecompute_Click() {
    if (!supervisorAllows(QStringLiteral("Computation - Recompute"))) return;
    try {
        db::writeIfClaimUnchanged(shared::conn(), loadedStamp_, [&] { removeAll(idNum_, shownAllocation_); });
    } catch (const db::DbError& e) {
        reportFailure(QStringLiteral("The allocations were not deleted."), e.message());
        return;
    }
    accept();
}

// The one way amounts are written, for a single item and for a whole centre. Returns false when
// storeItems refuses them; exceptions pass through to the caller, which reports them.
bool frmManualComputation::storeShown(const std::vector<ItemAmount>& rows) {
    bool fits = false;
    db::writeIfClaimUnchanged(shared::conn(), loadedStamp_, [&] {
        db::Connection& c = shared::conn();
        // Another clerk's allocation stored before this write was not shown here: the window goes
        // on from its own write only where the allocations were still those it showed.
        const bool shownHeld = db::claimAllocationDigest(c, idNum_) == shownAllocation_;
        fits = storeItems(idNum_, rows, shared::app().userSession().EmployeeCode(), packageAmount_);
        // The digest is taken again after the write and inside the same guarded step. If it stayed
        // at the old value, the window's own saves would look like another clerk's.
        if (fits && shownHeld) shownAllocation_ = db::claimAllocationDigest(c, idNum_);
    });
    return fits;
}

// Stores the current row and closes whatever the outcome. Changes in other rows, such as those
// made by Auto Allocate, need Save beforehand.
void frmManualComputation::cmdExit_Click() {
    if (grdManualAllocation->rowCount() > 0) SaveCurrentItem();
    accept();
}

// Runs the save notice in two ticks. A save starts the timer at 100 ms; the first tick shows the
// label and stretches the interval to 3000 ms, and the second hides it, restores 100 ms and stops
// the timer.
void frmManualComputation::tmrSave_Timer() {
    if (lblAlert->isVisible()) {
        tmrSave->setInterval(100);
        lblAlert->setVisible(false);
        tmrSave->stop();
    } else {
        tmrSave->setInterval(3000);
        lblAlert->setVisible(true);
    }
}

void frmManualComputation::reportFailure(const QString& what, const QString& message) {
    ui::msgBox(what + QStringLiteral("\n\n") + message, ui::Buttons::Ok, QStringLiteral("MESSAGE"),
               ui::Icon::Critical);
}

}  // namespace computation
