/*
 * Lists the receipts booked between two dates and hands back the one picked. Opening the window
 * sets both dates to today and fills the grid; a date change checks the period and fills it again.
 * A pick copies the row's number and amount into members, sets ok_ and accepts the dialog. Those
 * members outlive the dialog's closing, so a caller has to test ok_ first: after a cancel, the
 * number and amount may still be those of an earlier pick. While opening_ is set, date changes
 * made by the code itself are ignored.
 */
#include "frmSearchOR.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "PaymentBoxes.h"
#include "PaymentRules.h"
#include "payment_store.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "shared/AppContext.h"

namespace payments {

frmSearchOR::frmSearchOR(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSearchOR"));
    buildUi();
}

// The window comes from the application's own store of instances, so showEvent, not the
// constructor, is the place to reset what must be fresh at each opening.
frmSearchOR& frmSearchOR::instance() { return shared::app().state.instances.get<frmSearchOR>(); }

void frmSearchOR::buildUi() {
    setWindowTitle(QStringLiteral("OR List"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QHBoxLayout(this);
    auto* side = new QVBoxLayout;
    // The buttons are children of the dialog, which deletes them, and they stand in the side
    // column in the order of these calls.
    const auto link = [this, side](const QString& text, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setFlat(true);
        b->setCursor(Qt::PointingHandCursor);
        side->addWidget(b);
        return b;
    };
    lblSelect = link(QStringLiteral("Select Item"), "lblSelect");
    lblSearch = link(QStringLiteral("Search Item"), "lblSearch");
    lblCancel = link(QStringLiteral("Cancel"), "lblCancel");
    side->addStretch();
    layout->addLayout(side);

    auto* main = new QVBoxLayout;
    auto* period = new QHBoxLayout;
    period->addWidget(new QLabel(QStringLiteral("OR Period :"), this));
    dpStart = new QDateEdit(this);
    dpStart->setObjectName(QStringLiteral("dpStart"));
    dpEnd = new QDateEdit(this);
    dpEnd->setObjectName(QStringLiteral("dpEnd"));
    for (QDateEdit* d : {dpStart, dpEnd}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    }
    period->addWidget(dpStart);
    period->addWidget(new QLabel(QStringLiteral("To"), this));
    period->addWidget(dpEnd);
    period->addStretch();
    cmdExit = new QPushButton(QStringLiteral("X"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->setToolTip(QStringLiteral("Close"));
    cmdExit->setFixedWidth(28);
    period->addWidget(cmdExit);
    main->addLayout(period);
    // The first three columns stand in the order in which cashierReceipts returns its own; the
    // fourth is worked out in fill(). SelectItem() reads columns 0 and 2 by position, so moving a
    // column means changing both methods.
    grdOR = new QTableWidget(0, 4, this);
    grdOR->setObjectName(QStringLiteral("grdOR"));
    grdOR->setHorizontalHeaderLabels({QStringLiteral("OR NUMBER"), QStringLiteral("OR DATE"),
                                      QStringLiteral("OR AMOUNT"), QStringLiteral("LEFT")});
    grdOR->horizontalHeaderItem(0)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grdOR->horizontalHeaderItem(1)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grdOR->horizontalHeaderItem(2)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grdOR->horizontalHeaderItem(3)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grdOR->verticalHeader()->hide();
    grdOR->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdOR->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdOR->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int c = 0; c < 4; ++c) grdOR->setColumnWidth(c, 105);
    main->addWidget(grdOR);
    layout->addLayout(main, 1);

    connect(lblSelect, &QPushButton::clicked, this, &frmSearchOR::SelectItem);
    // The signal's row and column are dropped: the double-clicked cell has already become the
    // current one, and SelectItem() works from the current row.
    connect(grdOR, &QTableWidget::cellDoubleClicked, this, &frmSearchOR::SelectItem);
    connect(lblCancel, &QPushButton::clicked, this, [this] {
        ok_ = false;
        reject();
    });
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    // The handler is told which box changed, so that a wrong period resets that box and leaves the
    // other alone.
    connect(dpStart, &QDateEdit::dateChanged, this, [this] { dateChanged(dpStart); });
    connect(dpEnd, &QDateEdit::dateChanged, this, [this] { dateChanged(dpEnd); });
    resize(560, 320);
}

void frmSearchOR::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ok_ = false;
    // Without the flag, setting the start to today while the end still holds an earlier day would
    // look like a reversed period and raise the warning during opening.
    opening_ = true;
    dpStart->setDate(QDate::currentDate());
    dpEnd->setDate(QDate::currentDate());
    opening_ = false;
    // The old rows go before the query, so that a database error at opening leaves an empty grid
    // instead of an earlier period's receipts.
    grdOR->setRowCount(0);
    fill();
}

void frmSearchOR::fill() {
    try {
        const db::Recordset rs = store::cashierReceipts(dpStart->date(), dpEnd->date());
        // A period without receipts shows none, so that no receipt of another period is picked.
        grdOR->setRowCount(rs.recordCount());
        for (int r = 0; r < rs.recordCount(); ++r) {
            // One line per receipt at its whole amount, with what is left of it as the payment
            // entry reads it once picked.
            const std::optional<store::ReceiptUse> use = store::receiptUse(rs.at(r, 0).toText());
            // Columns 0 to 2 are the query's own text. Column 3 stays blank where receiptUse finds
            // no amount for the number, which keeps "unknown" apart from a receipt with 0.00 left.
            for (int c = 0; c < 4; ++c) {
                auto* item = new QTableWidgetItem(c < 3 ? rs.at(r, c).toText()
                                                  : use ? use->left().format(QStringLiteral("0.00"))
                                                        : QString());
                if (c >= 2) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                grdOR->setItem(r, c, item);
            }
        }
        grdOR->setEnabled(rs.recordCount() > 0);
        // With the first row current, Select Item works at once, without a click in the grid.
        if (rs.recordCount() > 0) grdOR->setCurrentCell(0, 0);
    } catch (const db::DbError& e) {
        tellDbError(e);
    }
}

// Equal dates pass as a period of one day. A start after the end is refused, and the box just
// changed goes back to today; opening_ is raised around that setDate because it would otherwise
// call this slot again.
void frmSearchOR::dateChanged(QDateEdit* changed) {
    if (opening_) return;
    if (dpStart->date() > dpEnd->date()) {
        ui::msgBox(changed == dpStart
                       ? QStringLiteral("Invalid Date! Start date must be lower than the end date.")
                       : QStringLiteral("Invalid Date! End date must be higher than the start date."),
                   ui::Buttons::Ok, QStringLiteral("OR LIST"), ui::Icon::Information);
        opening_ = true;
        changed->setDate(QDate::currentDate());
        opening_ = false;
        changed->setFocus();
        return;
    }
    fill();
}

void frmSearchOR::SelectItem() {
    const int row = grdOR->currentRow();
    if (row < 0 || !grdOR->item(row, 0) || grdOR->item(row, 0)->text().trimmed().isEmpty()) return;
    orNumber_ = grdOR->item(row, 0)->text();
    orAmount_ = Money::parse(grdOR->item(row, 2)->text()).value_or(Money{}).pesos();
    ok_ = true;
    accept();
}

}  // namespace payments
