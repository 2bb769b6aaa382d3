/*
 * Lists the old claims of one kind and tags the ticked ones denied. A search fixes the kind, opens
 * a listing and shows its first rows with the totals of the whole; a timer then feeds the
 * remaining rows to the grid in pieces until the listing is spent. Ticks live in the grid itself,
 * in a hidden column mirrored by an icon in the first one. Ticking and tagging both pull in the
 * rest of the listing first. The batch update collects the ticked admission numbers, hands them to
 * the payment store and lists the same kind again.
 */
#include "frmBatchUpdateDeniedClaims.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

#include "FollowupRules.h"
#include "Signoffs.h"
#include "followup_store.h"
#include "payment_store.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "shared/AppContext.h"
#include "shared/ErrorBox.h"
#include "shared/Money.h"

namespace payments::followup {

frmBatchUpdateDeniedClaims::frmBatchUpdateDeniedClaims(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmBatchUpdateDeniedClaims"));
    buildUi();
}

// Defaulted here rather than in the header, which only forward-declares DeniedListing: the
// unique_ptr member needs the complete type to delete it.
frmBatchUpdateDeniedClaims::~frmBatchUpdateDeniedClaims() = default;

frmBatchUpdateDeniedClaims& frmBatchUpdateDeniedClaims::instance() {
    return shared::app().state.instances.get<frmBatchUpdateDeniedClaims>();
}

void frmBatchUpdateDeniedClaims::buildUi() {
    setWindowTitle(QStringLiteral("Batch Update Claims for Denial"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(1130, 460);  // every column of the claims in sight
    auto* layout = new QVBoxLayout(this);
    fraMain = new QGroupBox(this);
    fraMain->setObjectName(QStringLiteral("fraMain"));
    auto* main = new QVBoxLayout(fraMain);
    auto* choose = new QHBoxLayout;
    optUnderpaid = new QRadioButton(QStringLiteral("Underpaid Claims"), fraMain);
    optUnderpaid->setObjectName(QStringLiteral("optUnderpaid"));
    optUnpaid = new QRadioButton(QStringLiteral("Unpaid Claims"), fraMain);
    optUnpaid->setObjectName(QStringLiteral("optUnpaid"));
    cmbKind = new QComboBox(fraMain);
    cmbKind->setObjectName(QStringLiteral("cmbKind"));
    cmbKind->addItems({QStringLiteral("W/ Break Down"), QStringLiteral("W/O Break Down")});
    cmdSearch = new QPushButton(QStringLiteral("Search"), fraMain);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    chkSelectAll = new QCheckBox(QStringLiteral("Select All"), fraMain);
    chkSelectAll->setObjectName(QStringLiteral("chkSelectAll"));
    choose->addWidget(optUnderpaid);
    choose->addWidget(cmbKind);
    choose->addWidget(optUnpaid);
    choose->addWidget(cmdSearch);
    choose->addStretch();
    choose->addWidget(chkSelectAll);
    main->addLayout(choose);
    grdClaims = new QTableWidget(fraMain);
    grdClaims->setObjectName(QStringLiteral("grdClaims"));
    grdClaims->setColumnCount(14);
    grdClaims->setHorizontalHeaderLabels(
        {QString(), QStringLiteral("Patient Name"), QStringLiteral("Member #"), QString(),
         QStringLiteral("Adm. #"), QStringLiteral("Discharged"), QStringLiteral("Hosp. Claim"),
         QStringLiteral("Payments"), QStringLiteral("R & B"), QStringLiteral("Drugs"),
         QStringLiteral("Others"), QStringLiteral("OR"), QStringLiteral("Balance"), QString()});
    // Widths in twips, 15 to a pixel, plus 14 pixels of room: 3400 gives 226 + 14 = 240. A zero
    // hides the column, here 3 and the mark column 13.
    const int twips[] = {250, 3400, 1550, 0, 900, 950, 1100, 1100, 800, 800, 800, 800, 1000, 0};
    for (int c = 0; c < 14; ++c) {
        if (twips[c] == 0)
            grdClaims->setColumnHidden(c, true);
        else
            grdClaims->setColumnWidth(c, twips[c] / 15 + 14);
    }
    grdClaims->verticalHeader()->hide();
    grdClaims->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdClaims->setSelectionBehavior(QAbstractItemView::SelectRows);
    main->addWidget(grdClaims, 1);
    layout->addWidget(fraMain, 1);

    fraTotals = new QGroupBox(QStringLiteral("To be converted as SELF-PAY:"), this);
    fraTotals->setObjectName(QStringLiteral("fraTotals"));
    auto* totals = new QGridLayout(fraTotals);
    const auto figure = [this, totals](int row, const QString& caption, const char* name) {
        totals->addWidget(new QLabel(caption, fraTotals), row, 0);
        totals->addWidget(new QLabel(QStringLiteral("P"), fraTotals), row, 1);
        auto* value = new QLabel(QStringLiteral("0.00"), fraTotals);
        value->setObjectName(QLatin1String(name));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setMinimumWidth(120);
        totals->addWidget(value, row, 2);
        return value;
    };
    lblTotalClaim = figure(0, QStringLiteral("Total Hospital Claim:"), "lblTotalClaim");
    lblTotalPayments = figure(1, QStringLiteral("Total Payments:"), "lblTotalPayments");
    lblTotalBalance = figure(2, QStringLiteral("Total Balance:"), "lblTotalBalance");
    totals->addWidget(new QLabel(QStringLiteral("Claims remaining:"), fraTotals), 0, 3);
    lblClaimsRemaining = new QLabel(QStringLiteral("0"), fraTotals);
    lblClaimsRemaining->setObjectName(QStringLiteral("lblClaimsRemaining"));
    totals->addWidget(lblClaimsRemaining, 0, 4);
    totals->setColumnStretch(5, 1);
    layout->addWidget(fraTotals);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdBatchUpdate = new QPushButton(QStringLiteral("Batch Update"), this);
    cmdBatchUpdate->setObjectName(QStringLiteral("cmdBatchUpdate"));
    cmdExit = new QPushButton(QStringLiteral("Exit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    buttons->addWidget(cmdBatchUpdate);
    buttons->addWidget(cmdExit);
    layout->addLayout(buttons);

    // These handlers hear clicks only, so setChecked in showEvent does not run them and showEvent
    // sets the enabled states itself. Underpaid claims need a break down choice, so Search waits
    // for one.
    connect(optUnderpaid, &QRadioButton::clicked, this, [this] {
        cmbKind->setEnabled(true);
        cmdSearch->setEnabled(false);
    });
    connect(optUnpaid, &QRadioButton::clicked, this, [this] {
        cmbKind->setEnabled(false);
        cmdSearch->setEnabled(true);
    });
    // activated follows the clerk's choice, even of the same entry again, but not setCurrentIndex,
    // so clearing the box in showEvent leaves Search off.
    connect(cmbKind, &QComboBox::activated, this, [this] { cmdSearch->setEnabled(true); });
    connect(cmdSearch, &QPushButton::clicked, this, &frmBatchUpdateDeniedClaims::cmdSearch_Click);
    connect(cmdBatchUpdate, &QPushButton::clicked, this, &frmBatchUpdateDeniedClaims::cmdBatchUpdate_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(grdClaims, &QTableWidget::cellDoubleClicked, this, [this](int row) { toggleMark(row); });
    // The remaining rows must be in before any is marked, since putRows clears the mark of each
    // row it adds. If that read fails, the rows already in the grid are still marked.
    connect(chkSelectAll, &QCheckBox::toggled, this, [this](bool on) {
        chkSelectAll->setText(on ? QStringLiteral("Unselect All") : QStringLiteral("Select All"));
        fillRest();
        for (int r = 0; r < grdClaims->rowCount(); ++r) setMark(r, on);
    });
    // An interval of 0 fires once the waiting events are handled, so the clerk's clicks and keys
    // get their turn between pieces.
    idle_ = new QTimer(this);
    idle_->setInterval(0);
    connect(idle_, &QTimer::timeout, this, [this] { fillRows(kPiece); });
}

void frmBatchUpdateDeniedClaims::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    strtype_.clear();
    // More than a heading: cmdBatchUpdate_Click passes this title on to denyClaims.
    fraMain->setTitle(deniedCaption(shared::conn().now().date()));
    optUnderpaid->setChecked(true);
    cmbKind->setEnabled(true);
    cmbKind->setCurrentIndex(-1);
    cmdSearch->setEnabled(false);
    {
        // Without the blocker, unticking would run the toggled handler, which reads the rest of
        // the listing and rewrites the marks. The caption is therefore reset by hand.
        const QSignalBlocker quiet(chkSelectAll);
        chkSelectAll->setChecked(false);
        chkSelectAll->setText(QStringLiteral("Select All"));
    }
    endListing();
    filled_ = 0;
    grdClaims->clearContents();
    grdClaims->setRowCount(0);
    fraTotals->hide();
}

void frmBatchUpdateDeniedClaims::cmdSearch_Click() {
    fraTotals->show();
    // The kind is fixed here: choosing other options afterwards changes neither what is tagged nor
    // what is listed again until the next Search. The first entry, with a break down, is "2"; the
    // second is "0".
    if (!optUnderpaid->isChecked())
        strtype_ = QStringLiteral("1");
    else
        strtype_ = cmbKind->currentIndex() == 0 ? QStringLiteral("2") : QStringLiteral("0");
    GetList();
}

// A hide that comes from the window system, such as minimizing, is spontaneous and does not end
// the read here.
void frmBatchUpdateDeniedClaims::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // A closed window reads nothing more; the next opening starts afresh.
    if (!event->spontaneous()) endListing();
}

void frmBatchUpdateDeniedClaims::GetList() {
    // Override cursors stack up, so each way out has to restore this one once; the error path does
    // so before the message appears.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The last listing's read ends before the next one starts.
    endListing();
    grdClaims->clearContents();
    grdClaims->setRowCount(0);
    filled_ = 0;
    try {
        auto listing = std::make_unique<store::DeniedListing>(strtype_, kFirstRows);
        // The totals follow every listing, so they never outlive the claims they counted; they are
        // those of every claim listed, the rows not yet read too.
        const DeniedTotals totals = listing->totals();
        // The grid gets its full length at once, so the scroll bar fits the whole listing. With
        // 2350 claims, 100 rows are filled here and the timer adds up to 1000 at a time; the
        // others stay blank meanwhile.
        grdClaims->setRowCount(totals.claims);
        putRows(listing->takeFirstRows());
        {
            const QSignalBlocker quiet(chkSelectAll);
            chkSelectAll->setChecked(false);
            chkSelectAll->setText(QStringLiteral("Select All"));
        }
        LoadInfo(totals);
        // Only an unfinished listing is kept for the timer. A finished one is destroyed on leaving
        // this block, and the grid is cut to the rows that really came.
        if (!listing->atEnd()) {
            listing_ = std::move(listing);
            idle_->start();
        } else {
            grdClaims->setRowCount(filled_);
        }
    } catch (const db::DbError& e) {
        LoadInfo({});
        QApplication::restoreOverrideCursor();
        shared::showDbError(e);
        return;
    }
    QApplication::restoreOverrideCursor();
}

void frmBatchUpdateDeniedClaims::putRows(const std::vector<std::vector<db::Value>>& rows) {
    if (rows.empty()) return;
    const int end = filled_ + static_cast<int>(rows.size());
    // Rows beyond the counted total still get a place. This has to come before the model's signals
    // are blocked, or the view would not learn of the new rows.
    if (end > grdClaims->rowCount()) grdClaims->setRowCount(end);
    {
        // The grid is told once of the rows put in, rather than of each cell.
        const QSignalBlocker quiet(grdClaims->model());
        for (const std::vector<db::Value>& row : rows) {
            const int r = filled_++;
            // Values sit at the same index as their grid column. Columns 0 and 13 belong to
            // setMark, and whatever the row holds after column 12 is not shown.
            for (int c = 1; c < 13 && c < static_cast<int>(row.size()); ++c) {
                auto* cell = new QTableWidgetItem(row[static_cast<std::size_t>(c)].toText());
                if (c >= 6) cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                grdClaims->setItem(r, c, cell);
            }
            setMark(r, false);  // the marks of a listing start cleared
        }
    }
    // With the model's signals blocked the view did not hear of the new cells, so it is asked to
    // repaint.
    grdClaims->viewport()->update();
}

bool frmBatchUpdateDeniedClaims::fillRows(int count) {
    if (!listing_) return true;
    std::vector<std::vector<db::Value>> rows;
    try {
        listing_->read(count, rows);
    } catch (const db::DbError& e) {
        // The rows read before the failure stay; the rest of the listing is not shown.
        putRows(rows);
        // The timer is stopped and the listing dropped before the error is shown, so no further
        // piece is attempted meanwhile.
        endListing();
        grdClaims->setRowCount(filled_);
        shared::showDbError(e);
        return false;
    }
    putRows(rows);
    if (listing_->atEnd()) {
        endListing();
        grdClaims->setRowCount(filled_);
    }
    return true;
}

bool frmBatchUpdateDeniedClaims::fillRest() { return fillRows(std::numeric_limits<int>::max()); }

void frmBatchUpdateDeniedClaims::endListing() {
    idle_->stop();
    listing_.reset();
}

void frmBatchUpdateDeniedClaims::LoadInfo(const DeniedTotals& totals) {
    const QString pattern = QStringLiteral("###,###,##0.00");
    lblClaimsRemaining->setText(QString::number(totals.claims));
    lblTotalClaim->setText(totals.claim.format(pattern));
    lblTotalPayments->setText(totals.payments.format(pattern));
    lblTotalBalance->setText(totals.balance.format(pattern));
}

// Both cells get new items and the table deletes the ones it replaces, so a pointer taken from
// item() must not be used after this call. The hidden text is what the code reads; the icon only
// shows it.
void frmBatchUpdateDeniedClaims::setMark(int row, bool ticked) {
    grdClaims->setItem(row, kMarkColumn,
                       new QTableWidgetItem(ticked ? QStringLiteral("1") : QStringLiteral("0")));
    auto* picture = new QTableWidgetItem;
    if (ticked) picture->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    grdClaims->setItem(row, 0, picture);
}

void frmBatchUpdateDeniedClaims::toggleMark(int row) {
    if (row < 0 || row >= grdClaims->rowCount()) return;
    // A row not yet read is already in the grid but blank, and putRows would clear a tick set on
    // it, so the rest is read first.
    fillRest();
    if (row >= grdClaims->rowCount()) return;  // not read: the listing failed before it
    const QTableWidgetItem* mark = grdClaims->item(row, kMarkColumn);
    setMark(row, !mark || mark->text() == QLatin1String("0"));
}

void frmBatchUpdateDeniedClaims::cmdBatchUpdate_Click() {
    // Before a search there is no kind, and nothing is tagged.
    if (strtype_ != QLatin1String("1") && strtype_ != QLatin1String("2") && strtype_ != QLatin1String("0"))
        return;
    // Nothing is tagged when the rest of the listing could not be read: the clerk sees the error
    // and the rows read, and may tick again.
    if (!fillRest()) return;
    QStringList ticked;
    for (int r = 0; r < grdClaims->rowCount(); ++r) {
        const QTableWidgetItem* mark = grdClaims->item(r, kMarkColumn);
        const QTableWidgetItem* id = grdClaims->item(r, kIdNumColumn);
        if (mark && mark->text() == QLatin1String("1") && id) ticked << id->text();
    }
    if (ticked.isEmpty()) return;
    payments::store::DenialBatch batch;
    try {
        batch = payments::store::denyClaims(ticked, strtype_, fraMain->title(), clerkSignoff());
    } catch (const db::DbError& e) {
        shared::showDbError(e);
        return;
    }
    // Runs before the message, so the grid behind it shows the claims as they now stand. It also
    // clears the ticks.
    GetList();
    if (!batch.left.isEmpty())
        ui::msgBox(QStringLiteral("These ticked claims changed since the list was read and were left as they "
                                  "are:\n%1")
                       .arg(batch.left.join(u'\n')),
                   ui::Buttons::Ok, QStringLiteral("Batch Update"), ui::Icon::Information);
}

}  // namespace payments::followup
