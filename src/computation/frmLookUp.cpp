/*
 * Lets the clerk search the package catalogue and hands the chosen row to the window that opened
 * the dialog. Each showing resets the search and lists everything for the slot named by strCase,
 * "1" being the first case rate and any other value the second. Typing or switching the kind of
 * search refills the same grid, and the choice is read back from the grid's own cells, hidden
 * columns included. strCase, strPatType and caller must therefore be set before the dialog is
 * shown, since loading and selecting both depend on them.
 */
#include "frmLookUp.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "CaseRateCaller.h"
#include "CaseRateLists.h"
#include "ComputationRules.h"
#include "TwipsLayout.h"
#include "lookup_store.h"
#include "platform/ui/Dialogs.h"
#include "shared/AppContext.h"
#include "shared/Format.h"
#include "shared/LeadingNumber.h"

namespace computation {

namespace {}

// The dialog comes from the application's instance registry, and Form_Load does not reset strCase,
// strPatType or caller, so each opener has to set them anew.
frmLookUp& frmLookUp::instance() { return shared::app().state.instances.get<frmLookUp>(); }

frmLookUp::frmLookUp(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmLookUp"));
    buildUi();
}

void frmLookUp::buildUi() {
    setWindowTitle(QStringLiteral("Search"));
    auto* top = new QVBoxLayout(this);

    auto* searchRow = new QHBoxLayout;
    auto* searchFrame = new QGroupBox(this);
    auto* searchLayout = new QHBoxLayout(searchFrame);
    txtSearch = new QLineEdit(searchFrame);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    searchLayout->addWidget(txtSearch);
    searchRow->addWidget(searchFrame, 1);

    auto* kinds = new QGroupBox(QStringLiteral("Search by:"), this);
    auto* kindLayout = new QHBoxLayout(kinds);
    const char* captions[] = {"DESCRIPTION", "ICDCODE", "RVSCODE", "CASE TYPE"};
    // The button's index is later cast to lookup::SearchKind, so the order of the captions must
    // match that enum.
    for (int i = 0; i < 4; ++i) {
        optSearchType[i] = new QRadioButton(QString::fromLatin1(captions[i]), kinds);
        optSearchType[i]->setObjectName(QStringLiteral("optSearchType%1").arg(i));
        kindLayout->addWidget(optSearchType[i]);
        connect(optSearchType[i], &QRadioButton::clicked, this, [this] { optSearchType_Click(); });
    }
    optSearchType[3]->setVisible(false);
    searchRow->addWidget(kinds);
    top->addLayout(searchRow);

    flxPackage = new QTableWidget(this);
    flxPackage->setObjectName(QStringLiteral("flxPackage"));
    flxPackage->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flxPackage->setSelectionBehavior(QAbstractItemView::SelectRows);
    flxPackage->setSelectionMode(QAbstractItemView::SingleSelection);
    flxPackage->verticalHeader()->setVisible(false);
    flxPackage->verticalHeader()->setDefaultSectionSize(20);
    flxPackage->setWordWrap(false);
    flxPackage->setMinimumSize(960, 380);
    top->addWidget(flxPackage, 1);

    auto* bottom = new QHBoxLayout;
    fraRepetition = new QGroupBox(QStringLiteral("No. of repetition:"), this);
    fraRepetition->setObjectName(QStringLiteral("fraRepetition"));
    auto* repLayout = new QHBoxLayout(fraRepetition);
    txtRepitition = new QLineEdit(QStringLiteral("1"), fraRepetition);
    txtRepitition->setObjectName(QStringLiteral("txtRepitition"));
    txtRepitition->setMaxLength(2);
    // The validator still lets the field be left empty, so the text goes through repetitionCount
    // before it is used.
    txtRepitition->setValidator(new QIntValidator(0, 99, txtRepitition));
    txtRepitition->setFixedWidth(50);
    repLayout->addWidget(txtRepitition);
    bottom->addWidget(fraRepetition);
    bottom->addStretch(1);
    auto* buttons = new QGroupBox(this);
    auto* buttonLayout = new QHBoxLayout(buttons);
    cmdOptions[1] = new QPushButton(QStringLiteral("&Select"), buttons);
    cmdOptions[1]->setObjectName(QStringLiteral("cmdOptions1"));
    cmdOptions[1]->setDefault(true);
    cmdOptions[0] = new QPushButton(QStringLiteral("&Cancel"), buttons);
    cmdOptions[0]->setObjectName(QStringLiteral("cmdOptions0"));
    buttonLayout->addWidget(cmdOptions[1]);
    buttonLayout->addWidget(cmdOptions[0]);
    bottom->addWidget(buttons);
    top->addLayout(bottom);

    connect(txtSearch, &QLineEdit::textChanged, this, [this] { txtSearch_Change(); });
    connect(flxPackage, &QTableWidget::cellClicked, this, [this] { flxPackage_Click(); });
    // Covers moves by keyboard and the row set by fill(), which cellClicked does not report; the
    // repetition box thus follows the current row however it was reached.
    connect(flxPackage, &QTableWidget::currentCellChanged, this, [this] { flxPackage_Click(); });
    connect(flxPackage, &QTableWidget::cellDoubleClicked, this, [this] { cmdOptions_Click(1); });
    connect(cmdOptions[0], &QPushButton::clicked, this, [this] { cmdOptions_Click(0); });
    connect(cmdOptions[1], &QPushButton::clicked, this, [this] { cmdOptions_Click(1); });
}

void frmLookUp::showEvent(QShowEvent* event) {
    Form_Load();
    QDialog::showEvent(event);
}

// Every showing starts afresh: empty search by description, repetition 1, the full list.
void frmLookUp::Form_Load() {
    // Clearing the text emits textChanged; the flag keeps that from running a query just before
    // showFullList() loads the same list.
    loading_ = true;
    txtSearch->clear();
    optSearchType[0]->setChecked(true);
    txtRepitition->setText(QStringLiteral("1"));
    fraRepetition->setEnabled(false);
    loading_ = false;
    // Emptied here so that a showing that ends in Cancel leaves no code from an earlier choice.
    icdRvsCode_.clear();
    showFullList();
    optSearchType[3]->setVisible(true);
    txtSearch->setFocus();
}

void frmLookUp::showFullList() { fill(lookup::fullList(strCase != QLatin1String("1")), true, false); }

// Column order is a contract with select() and rowMayRepeat(): 0 package id, 1 code, 2 name, 3
// hospital share, 4 fee, 5 repeat flag. The query's columns must come in this order.
void frmLookUp::fill(const db::Recordset& rows, bool fullListHeader, bool hideCode) {
    flxPackage->setUpdatesEnabled(false);
    flxPackage->clear();
    flxPackage->setColumnCount(6);
    const QStringList captions = {fullListHeader ? QStringLiteral("PackageID.") : QStringLiteral("PackageID"),
                                  QStringLiteral("Code"),
                                  QStringLiteral("Package"),
                                  QStringLiteral("Hospital"),
                                  QStringLiteral("PF"),
                                  QString()};
    flxPackage->setHorizontalHeaderLabels(captions);
    // An empty result still gets one row without items; cell() reads it as empty text, and
    // select() then does nothing.
    const int count = std::max(rows.recordCount(), 1);
    flxPackage->setRowCount(count);
    for (int r = 0; r < rows.recordCount(); ++r) {
        for (int c = 0; c < 6 && c < rows.columnCount(); ++c) {
            const db::Value& v = rows.at(r, c);
            QString text = v.toText();
            if (c == 3 || c == 4) text = shared::plainNumber(v.toDouble());
            auto* item = new QTableWidgetItem(text);
            if (c == 3 || c == 4) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            flxPackage->setItem(r, c, item);
        }
    }
    // Width 0 hides a column but keeps its items readable, so the id, the repeat flag and, in a
    // case type search, the code can still be taken from the row.
    const int widths[] = {0, hideCode ? 0 : 900, 10550, 900, 900, 0};
    for (int c = 0; c < 6; ++c) {
        flxPackage->setColumnHidden(c, widths[c] == 0);
        if (widths[c] > 0) flxPackage->setColumnWidth(c, layout::dialogPx(widths[c]));
    }
    flxPackage->horizontalHeader()->setStretchLastSection(false);
    // Done after the cells are filled, because the change of current cell makes flxPackage_Click()
    // read the repeat flag of the first row. Column 2 is visible in both layouts.
    flxPackage->setCurrentCell(0, 2);
    flxPackage->setUpdatesEnabled(true);
}

// An empty box brings back the full list whatever kind is chosen, while clicking a kind runs the
// search even with an empty box.
void frmLookUp::txtSearch_Change() {
    if (loading_) return;
    if (txtSearch->text().trimmed().isEmpty())
        showFullList();
    else
        optSearchType_Click();
}

void frmLookUp::optSearchType_Click() {
    if (loading_) return;
    int kind = -1;
    for (int i = 0; i < 4; ++i)
        if (optSearchType[i]->isChecked()) kind = i;
    if (kind < 0) return;
    const auto searchKind = static_cast<lookup::SearchKind>(kind);
    fill(lookup::search(strCase != QLatin1String("1"), searchKind, txtSearch->text()), false,
         searchKind == lookup::SearchKind::CaseType);
}

// Gives empty text when no row is current or the cell has no item, so callers need no null check.
QString frmLookUp::cell(int col) const {
    const int row = flxPackage->currentRow();
    const QTableWidgetItem* item = row < 0 ? nullptr : flxPackage->item(row, col);
    return item ? item->text() : QString();
}

// A package that may be applied more than once takes a repetition count (the list reads the
// catalogue's flag as 1 or 0).
bool frmLookUp::rowMayRepeat() const { return cell(5).trimmed() == QLatin1String("1"); }

// Only enables or disables the box; a number typed earlier stays in it, and select() ignores it
// for a package that may not repeat.
void frmLookUp::flxPackage_Click() { fraRepetition->setEnabled(rowMayRepeat()); }

void frmLookUp::cmdOptions_Click(int index) {
    if (index == 1) {
        select();
        return;
    }
    reject();
}

void frmLookUp::select() {
    // The empty row of a search without result chooses nothing.
    if (cell(0).trimmed().isEmpty()) return;
    // Without a caller, or for another patient type, the dialog closes as accepted but writes
    // nothing and leaves icdRvsCode_ empty.
    if (!caller || (strPatType != QLatin1String("INPATIENT") && strPatType != QLatin1String("OUTPATIENT"))) {
        accept();
        return;
    }
    const bool first = strCase == QLatin1String("1");
    const QString description = cell(2);
    // One illness is claimed once: neither slot takes the package the other holds, whatever code
    // or name it was found by.
    const QString packageId = cell(0).trimmed();
    // A refusal returns without closing, so the clerk can pick another row; nothing has been
    // written to the caller yet.
    if (caserates::otherSlotHolds(first ? 0 : 1, packageId, caller->caseRatePackageId(first ? 0 : 1),
                                  caller->caseRatePackageId(first ? 1 : 0))) {
        ui::msgBox(caserates::samePackageMessage(first ? 0 : 1), ui::Buttons::Ok, {}, ui::Icon::Exclamation);
        return;
    }
    // A repetition typed for a package that may repeat is not carried to one that may not.
    const int n = rowMayRepeat() ? repetitionCount(txtRepitition->text()) : 1;
    const int slot = first ? 0 : 1;
    caller->setProcMultiplier(slot, n);
    caller->setCaseRateDescription(slot, description);
    // ComputePackage is given the id less one: row id "57" is passed as "56". The fee is set after
    // this call, so the value written below is the one that stands.
    caller->ComputePackage(slot, shared::plainNumber(shared::leadingNumber(cell(0)) - 1));
    icdRvsCode_ = cell(1);
    // The second lookup opens only once the first slot holds a case rate; a choice for the second
    // slot leaves that state alone.
    if (first) caller->setSecondLookupEnabled(caserates::holdsCaseRate(packageId));
    caller->setCaseRatePF(slot, shared::plainNumber(shared::leadingNumber(cell(4)) * n));
    // A first-slot choice shows its own fee alone, a second-slot choice the sum of both. With a
    // first fee of 3000 taken twice, the label reads 6,000.00; adding a second of 1500 makes it
    // 7,500.00.
    const double pf = shared::leadingNumber(caller->caseRatePF(0)) +
                      (first ? 0.0 : shared::leadingNumber(caller->caseRatePF(1)));
    caller->setPFLabel(shared::formatNumber(pf, QStringLiteral("###,###,##0.00")));
    accept();
}

}  // namespace computation
