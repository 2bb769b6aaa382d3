/*
 * Lists the receipts posted for a member type, shows the claims the current one paid, and prints
 * from them. showEvent resets the filters while opening_ is set, then calls LoadORList, which
 * fills the left grid and hands its current OR number to LoadORDetails for the right one. A change
 * of type or search text starts again at the list, a change of row at the details. The report type
 * has to be set before the window is shown, since showEvent takes the title from it and
 * cmdGenerate_Click passes it to the viewer.
 */
#include "frmORList.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "PaymentBoxes.h"
#include "PaymentRules.h"
#include "payment_store.h"
#include "platform/db/DbError.h"
#include "platform/hospital/MemberTypeTable.h"
#include "platform/ui/Dialogs.h"
#include "reportviewer/frmView.h"
#include "reportviewer/frmView3.h"
#include "shared/ActionLog.h"
#include "shared/AppContext.h"
#include "shared/BillingLookups.h"
#include "shared/Format.h"
#include "shared/HospitalComponents.h"

namespace payments {

namespace {

// Shows a result in a grid, every column as text; an empty result empties the grid.
void showORRows(QTableWidget* grid, const db::Recordset& rs, const QStringList& emptyHeaders) {
    // clear() removes the captions along with the cells, so they are set again below, after the
    // column count, as labels beyond that count would be dropped.
    grid->clear();
    grid->setRowCount(rs.recordCount());
    // A result with rows brings its own columns. An empty one takes the captions passed in, so
    // that the grid still shows its headings: two for the list, five for the details.
    grid->setColumnCount(rs.recordCount() > 0 ? rs.columnCount() : int(emptyHeaders.size()));
    grid->setHorizontalHeaderLabels(rs.recordCount() > 0 ? rs.columns() : emptyHeaders);
    for (int r = 0; r < rs.recordCount(); ++r)
        for (int c = 0; c < rs.columnCount(); ++c) {
            auto* item = new QTableWidgetItem(rs.at(r, c).toText());
            // Amounts line up on their centavos.
            if (rs.columns().at(c).contains(QLatin1String("Amount"), Qt::CaseInsensitive))
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The grid owns the item from here on and deletes it at the next clear().
            grid->setItem(r, c, item);
        }
    // Every column as wide as its caption and its longest text, the list as wide as its columns.
    grid->resizeColumnsToContents();
    for (int c = 0; c < grid->columnCount(); ++c) grid->setColumnWidth(c, grid->columnWidth(c) + 8);
    // Column widths, both frame edges and the scroll bar are added up, with 800 as the ceiling.
    // Columns of 300 with a 1-pixel frame and a 17-pixel bar give 319; columns of 1200 give 800,
    // so a wide result cannot force the window wider still.
    grid->setMinimumWidth(std::min(grid->horizontalHeader()->length() + 2 * grid->frameWidth() +
                                       grid->verticalScrollBar()->sizeHint().width(),
                                   800));
    // currentOR() reads the current row, so a filled list must have one from the start.
    if (rs.recordCount() > 0) grid->setCurrentCell(0, 0);
}

}  // namespace

frmORList::frmORList(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmORList"));
    buildUi();
}

frmORList& frmORList::instance() { return shared::app().state.instances.get<frmORList>(); }

void frmORList::buildUi() {
    setWindowTitle(QStringLiteral("O.R. Information"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    auto* filters = new QHBoxLayout;
    auto* typeFrame = new QGroupBox(QStringLiteral("&Medicare Type"), this);
    auto* typeLayout = new QHBoxLayout(typeFrame);
    cmbType = new QComboBox(typeFrame);
    cmbType->setObjectName(QStringLiteral("cmbType"));
    typeLayout->addWidget(cmbType);
    filters->addWidget(typeFrame);
    auto* searchFrame = new QGroupBox(QStringLiteral("&Search"), this);
    auto* searchLayout = new QHBoxLayout(searchFrame);
    txtSearch = new QLineEdit(searchFrame);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setMaxLength(20);
    searchLayout->addWidget(txtSearch);
    OptByOR = new QRadioButton(QStringLiteral("OR"), searchFrame);
    OptByOR->setObjectName(QStringLiteral("OptByOR"));
    OptByDate = new QRadioButton(QStringLiteral("Date"), searchFrame);
    OptByDate->setObjectName(QStringLiteral("OptByDate"));
    OptByOR->setChecked(true);
    lblFrom = new QLabel(QStringLiteral("From"), searchFrame);
    lblTo = new QLabel(QStringLiteral("To"), searchFrame);
    dpStart = new QDateEdit(searchFrame);
    dpStart->setObjectName(QStringLiteral("dpStart"));
    dpEnd = new QDateEdit(searchFrame);
    dpEnd->setObjectName(QStringLiteral("dpEnd"));
    for (QDateEdit* d : {dpStart, dpEnd}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    }
    for (QWidget* w : std::initializer_list<QWidget*>{OptByOR, OptByDate, lblFrom, dpStart, lblTo, dpEnd})
        searchLayout->addWidget(w);
    filters->addWidget(searchFrame, 1);
    layout->addLayout(filters);

    auto* lists = new QHBoxLayout;
    auto* orFrame = new QGroupBox(QStringLiteral("&O.R. List"), this);
    auto* orLayout = new QVBoxLayout(orFrame);
    flexMSHORList = new QTableWidget(orFrame);
    flexMSHORList->setObjectName(QStringLiteral("flexMSHORList"));
    fraOrDetails = new QGroupBox(QStringLiteral("O.R. List"), this);
    fraOrDetails->setObjectName(QStringLiteral("fraOrDetails"));
    auto* detailLayout = new QVBoxLayout(fraOrDetails);
    flexMSHORDetails = new QTableWidget(fraOrDetails);
    flexMSHORDetails->setObjectName(QStringLiteral("flexMSHORDetails"));
    for (QTableWidget* g : {flexMSHORList, flexMSHORDetails}) {
        g->verticalHeader()->hide();
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
    }
    orLayout->addWidget(flexMSHORList);
    detailLayout->addWidget(flexMSHORDetails);
    lists->addWidget(orFrame, 2);
    lists->addWidget(fraOrDetails, 3);
    layout->addLayout(lists, 1);

    frmDescription = new QGroupBox(QStringLiteral("Report Name"), this);
    frmDescription->setObjectName(QStringLiteral("frmDescription"));
    auto* descriptionLayout = new QHBoxLayout(frmDescription);
    txtDescription = new QLineEdit(frmDescription);
    txtDescription->setObjectName(QStringLiteral("txtDescription"));
    txtDescription->setReadOnly(true);
    descriptionLayout->addWidget(txtDescription);
    layout->addWidget(frmDescription);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdGenerate = new QPushButton(QStringLiteral("&Generate Report"), this);
    cmdGenerate->setObjectName(QStringLiteral("cmdGenerate"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    buttons->addWidget(cmdGenerate);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);

    connect(cmbType, &QComboBox::currentIndexChanged, this, [this] {
        if (!opening_) LoadORList();
    });
    // Upper-casing hangs on textEdited, which Qt sends for typing only. The reload hangs on
    // textChanged, which also comes when code changes the text, as byDate does when it clears the
    // box.
    connect(txtSearch, &QLineEdit::textEdited, this, [this] { keepUpperCase(txtSearch); });
    connect(txtSearch, &QLineEdit::textChanged, this, [this] {
        if (!opening_) LoadORList();
    });
    // The row is -1 when the grid loses its current cell, as when its rows are removed, and then
    // there is no OR to show.
    connect(flexMSHORList, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row < 0 || opening_) return;
        fraOrDetails->setTitle(QStringLiteral("O.R. # %1 Details").arg(currentOR()));
        LoadORDetails(currentOR());
    });
    // The two buttons share a parent and exclude each other, so watching this one catches both
    // directions: true for Date, false for OR.
    connect(OptByDate, &QRadioButton::toggled, this, &frmORList::byDate);
    connect(cmdGenerate, &QPushButton::clicked, this, &frmORList::cmdGenerate_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    resize(900, 520);
}

// The code is the position in the type list counted from 1, which is why the box must be filled in
// that list's order. Index 0 gives "1", and a box without a selection, at -1, gives "0".
QString frmORList::memberTypeCode() const { return QString::number(cmbType->currentIndex() + 1); }

// The OR number is read from the grid's first column, so the store's list has to bring it there.
// Without a current row or an item in it the result is empty, which LoadORDetails takes as nothing
// to look up.
QString frmORList::currentOR() const {
    const int row = flexMSHORList->currentRow();
    return row >= 0 && flexMSHORList->item(row, 0) ? flexMSHORList->item(row, 0)->text().trimmed()
                                                   : QString();
}

void frmORList::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Clearing and refilling the filters below sends change signals, and each would query with
    // filters only half set. The flag stays up until type, search text and dates are all in place.
    opening_ = true;
    const auto& s = shared::app().settings;
    frmDescription->setVisible(s.isAllowShowReportDescription);
    if (s.isAllowShowReportDescription) {
        // A failure here costs only the description: the error is shown and the rest of the window
        // still opens.
        try {
            const QString text = shared::GetReportDescription(QString::number(descriptionType_));
            // The text is cut at its first dash: "A-B-C" puts "B-C" in the frame's title and "A"
            // in the box. Without a dash the title falls back to "Report Name" and the box is
            // emptied.
            const qsizetype dash = text.indexOf(u'-');
            frmDescription->setTitle(dash >= 0 ? text.mid(dash + 1) : QStringLiteral("Report Name"));
            txtDescription->setText(dash >= 0 ? text.left(dash) : QString());
        } catch (const db::DbError& e) {
            tellDbError(e);
        }
    }
    // At other sites both buttons are hidden and OR stays checked, so cmdGenerate_Click takes its
    // OR branch there.
    const bool byDateSite = s.SiteCode == QLatin1String("ZEK") || s.SiteCode == QLatin1String("QEL");
    OptByOR->setVisible(byDateSite);
    OptByDate->setVisible(byDateSite);
    OptByOR->setChecked(true);
    // If OR was already checked, setChecked sends no signal, so the date fields are hidden by a
    // direct call.
    byDate(false);
    txtSearch->clear();
    cmbType->clear();
    const hospital::MemberTypeList& types = shared::MemberTypeTable().Types();
    for (int k = 1; k <= types.Count(); ++k) cmbType->addItem(types.Item(k).TypeName);
    cmbType->setCurrentIndex(0);
    setWindowTitle(reportType_ == 2 ? QStringLiteral("Payment Register")
                                    : QStringLiteral("O.R. Information"));
    for (QDateEdit* d : {dpStart, dpEnd}) {
        // The limit is renewed before the date is set. A window last shown yesterday still has
        // yesterday as its maximum and would not take today's date.
        d->setMaximumDate(QDate::currentDate());
        d->setDate(QDate::currentDate());
    }
    opening_ = false;
    // One load replaces those held back above.
    LoadORList();
}

void frmORList::LoadORList() {
    try {
        showORRows(flexMSHORList, store::orList(memberTypeCode(), txtSearch->text().trimmed()),
                   {QStringLiteral("OR. #"), QStringLiteral("Date")});
        cmdGenerate->setEnabled(flexMSHORList->rowCount() > 0);
        if (flexMSHORList->rowCount() > 0) {
            // The details are loaded here as well as from the row signal. When the earlier list
            // also had its first cell current, selecting that cell again sends no signal, and the
            // details would stay those of the old OR.
            fraOrDetails->setTitle(QStringLiteral("O.R. # %1 Details").arg(currentOR()));
            LoadORDetails(currentOR());
        } else {
            // An empty number skips the query and leaves the details grid with captions only, so
            // no claims of an earlier OR remain beside an empty list.
            LoadORDetails(QString());
        }
    } catch (const db::DbError& e) {
        tellDbError(e);
    }
}

void frmORList::LoadORDetails(const QString& orNumber) {
    try {
        showORRows(flexMSHORDetails,
                   orNumber.isEmpty() ? db::Recordset() : store::orBreakDown(orNumber, memberTypeCode()),
                   {QStringLiteral("Adm. #"), QStringLiteral("Patient Name"), QStringLiteral("Amount"),
                    QStringLiteral("Confinement"), QStringLiteral("Index #")});
    } catch (const db::DbError& e) {
        tellDbError(e);
    }
}

void frmORList::byDate(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{lblFrom, lblTo, dpStart, dpEnd}) w->setVisible(on);
    txtSearch->setVisible(!on);
    // The search box is hidden in date mode, so its text is cleared lest an unseen filter stay in
    // force. Outside an opening this reloads the list through textChanged, provided there was text
    // to clear.
    if (on) txtSearch->clear();
    // A report by date takes the period and not the current OR, so the list is closed to selection
    // meanwhile.
    flexMSHORList->setEnabled(!on);
}

void frmORList::cmdGenerate_Click() {
    const QString typeName = cmbType->currentText();
    try {
        // This site prints a summary of the current receipt from the other viewer and returns
        // before the register below.
        if (shared::app().settings.SiteCode == QLatin1String("ZURB")) {
            // The summary sets what was posted against the receipt's amount, read as every payment
            // window reads it: the receipt under exactly this number, at its whole amount, with
            // what its postings drew. For a receipt the cashier has no record of there is no
            // amount, and a 0.00 would print everything posted under it as posted beyond the
            // receipt.
            const std::optional<store::ReceiptUse> use = store::receiptUse(currentOR());
            if (!use) {
                ui::msgBox(QStringLiteral("OR %1 is not on the cashier's file: its amount is unknown, so there is "
                                          "no summary of it. The claims posted under it are listed in its details.")
                               .arg(currentOR()),
                           ui::Buttons::Ok, QString(), ui::Icon::Exclamation);
                return;
            }
            auto& view = reportviewer::frmView3::instance();
            view.setWhatReport(16);
            // The same amount goes out twice, as text with two decimals through the application
            // state and as a number through the viewer. Both must be in place before the viewer
            // opens, and both come from the one lookup above.
            shared::app().state.ORAmountText = use->amount.format(QStringLiteral("########0.00"));
            view.setTotalORAmount(use->amount.pesos());
            // The date is taken as the list shows it, from the second column. A missing item sends
            // an empty start date.
            const int row = flexMSHORList->currentRow();
            view.setStartDate(row >= 0 && flexMSHORList->item(row, 1) ? flexMSHORList->item(row, 1)->text()
                                                                      : QString());
            view.setORNumber(currentOR());
            // The heading names the type as the list does.
            view.setMemberType(typeName);
            ui::showModal(view);
            return;
        }
        auto& view = reportviewer::frmView::instance();
        view.setWhatReport(24);
        view.setReportType(reportType_);
        view.setMedicType(memberTypeCode());
        view.setAgency(typeName);
        // Either the period or the OR number is sent, and the flag tells the viewer which to use.
        // It is set in both branches because the viewer is shared and could still hold the choice
        // of an earlier print.
        if (OptByDate->isChecked()) {
            // Dates go as "MM/dd/yyyy", whatever the workstation's own short form.
            view.setStartDate(shared::formatDate(dpStart->date(), QStringLiteral("MM/dd/yyyy")));
            view.setEndDate(shared::formatDate(dpEnd->date(), QStringLiteral("MM/dd/yyyy")));
            view.setPaymentRegisterByDate(true);
        } else {
            view.setORNumber(currentOR());
            view.setPaymentRegisterByDate(false);
        }
        ui::showModal(view);
    } catch (const db::DbError& e) {
        tellDbError(e);
    }
}

}  // namespace payments
