/*
 * Shows a patient's earlier confinements beside those of the member's other dependents, with the
 * case rates of the selected confinement and the benefit days used and left. Both sides are built
 * by one routine and filled by one grid helper. Each showing blanks both sides, then queries the
 * two lists, shows the rates of each current row and counts the days. The other dependents' side
 * is hidden when the patient is the member. Clicking a row looks up the rates again for its side
 * only.
 */
#include "frmBenefitList.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "FollowupRules.h"
#include "followup_store.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/ui/EntryGrid.h"
#include "shared/AdmissionLookups.h"
#include "shared/AppContext.h"
#include "shared/ClaimCaseRates.h"
#include "shared/ErrorBox.h"
#include "shared/MemberLookups.h"

namespace payments::followup {

namespace {

// Both positions follow the header order in fillBenefitGrid, which is also the column order of the
// two queries: Days is the eighth, IDNum the second.
constexpr int kBenefitDayColumn = 7;
constexpr int kBenefitIdColumn = 1;
// The left side alone is this wide (twips) when the patient is the member.
constexpr int kMemberOnlyWidthTwips = 9120;

// Lays a confinement list out and fills it; an empty result leaves one empty row.
void fillBenefitGrid(QTableWidget* grid, const db::Recordset& rows) {
    static const QStringList headers{QStringLiteral("HospNum"),     QStringLiteral("IDNum"),
                                     QStringLiteral("Confinement"), QStringLiteral("Room"),
                                     QStringLiteral("Drugs"),       QStringLiteral("Others"),
                                     QStringLiteral("OR"),          QStringLiteral("Days")};
    // One width per header, in twips; the loop below indexes this by column, so a new header needs
    // a width too.
    static const int widths[] = {1000, 1000, 2000, 1000, 1000, 1000, 1000, 500};
    // clear drops the headers along with the cells, so both are set again on every fill.
    grid->clear();
    grid->setColumnCount(static_cast<int>(headers.size()));
    grid->setHorizontalHeaderLabels(headers);
    for (int c = 0; c < grid->columnCount(); ++c)
        grid->setColumnWidth(c, widths[c] / ui::EntryGrid::TwipsPerPixel + 8);
    // The row kept for an empty list has no items; benefitCell reads it as empty text, so no rates
    // are looked up for it.
    grid->setRowCount(std::max(1, rows.recordCount()));
    for (int r = 0; r < rows.recordCount(); ++r)
        for (int c = 0; c < grid->columnCount() && c < rows.columnCount(); ++c)
            grid->setItem(r, c, new QTableWidgetItem(rows.at(r, c).toText()));
    // The columns open to what they hold, so a confinement's dates keep to one line.
    if (!rows.isEmpty()) grid->resizeColumnsToContents();
    // The list asks for room to show every column.
    grid->setMinimumWidth(grid->horizontalHeader()->length() + 2 * grid->frameWidth() +
                          grid->verticalScrollBar()->sizeHint().width());
    // An empty list cannot be clicked. Otherwise the first row is made current, and the current
    // row is what showCaseRates reads.
    grid->setEnabled(!rows.isEmpty());
    if (!rows.isEmpty()) grid->setCurrentCell(0, kBenefitIdColumn);
}

QString benefitCell(const QTableWidget* grid, int row, int col) {
    const QTableWidgetItem* item = grid->item(row, col);
    return item ? item->text() : QString();
}

int benefitDays(const QTableWidget* grid) {
    QStringList cells;
    for (int r = 0; r < grid->rowCount(); ++r) cells << benefitCell(grid, r, kBenefitDayColumn);
    return consumedDays(cells);
}

}  // namespace

frmBenefitList::frmBenefitList(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmBenefitList"));
    buildUi();
}

frmBenefitList& frmBenefitList::instance() { return shared::app().state.instances.get<frmBenefitList>(); }

// Only whether the suffix is empty matters: empty names the widgets for the patient, anything else
// for the other dependents. The click handler keeps a reference to `side`, so it has to live as
// long as the window, as the members own_ and other_ do.
QWidget* frmBenefitList::buildSide(const QString& caption, const char* suffix, Side& side) {
    const QString tail = QLatin1String(suffix);
    auto* frame = new QGroupBox(caption, this);
    auto* v = new QVBoxLayout(frame);
    side.grid = new QTableWidget(frame);
    side.grid->setObjectName(tail.isEmpty() ? QStringLiteral("grdBenefits")
                                            : QStringLiteral("grdOtherBenefits"));
    side.grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    side.grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    side.grid->setSelectionMode(QAbstractItemView::SingleSelection);
    side.grid->verticalHeader()->hide();
    side.grid->setWordWrap(false);
    side.grid->setMinimumHeight(220);
    v->addWidget(side.grid, 1);
    const auto box = [frame](const QString& name) {
        auto* e = new QLineEdit(frame);
        e->setObjectName(name);
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        return e;
    };
    const QString prefix = tail.isEmpty() ? QStringLiteral("txt") : QStringLiteral("txtOther");
    side.firstCR = box(prefix + QStringLiteral("FirstCR"));
    side.secondCR = box(prefix + QStringLiteral("SecondCR"));
    side.consumed = box(prefix + QStringLiteral("Consumed"));
    side.available = box(prefix + QStringLiteral("Available"));
    side.firstCR->setAlignment(Qt::AlignLeft);
    side.secondCR->setAlignment(Qt::AlignLeft);
    auto* bottom = new QHBoxLayout;
    auto* rates = new QGroupBox(QStringLiteral("Confinement Case Rates"), frame);
    auto* ratesForm = new QFormLayout(rates);
    ratesForm->addRow(QStringLiteral("First Case Rate : "), side.firstCR);
    ratesForm->addRow(QStringLiteral("Second Case Rate : "), side.secondCR);
    auto* days = new QGroupBox(QStringLiteral("No. of days"), frame);
    auto* daysForm = new QFormLayout(days);
    daysForm->addRow(QStringLiteral("Consumed : "), side.consumed);
    daysForm->addRow(QStringLiteral("Available : "), side.available);
    bottom->addWidget(rates, 3);
    bottom->addWidget(days, 2);
    v->addLayout(bottom);
    connect(side.grid, &QTableWidget::cellClicked, this, [this, &side] { showCaseRates(side); });
    return frame;
}

void frmBenefitList::buildUi() {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    auto* sides = new QHBoxLayout;
    sides->addWidget(buildSide(QStringLiteral("Patient Confinement List"), "", own_), 1);
    fraOther = buildSide(QStringLiteral("Other Dependent Confinement List"), "Other", other_);
    sides->addWidget(fraOther, 1);
    layout->addLayout(sides, 1);
    // These are copies of the pointers buildSide put in each Side, so they can be taken only once
    // both sides are built.
    grdBenefits = own_.grid;
    txtFirstCR = own_.firstCR;
    txtSecondCR = own_.secondCR;
    txtConsumed = own_.consumed;
    txtAvailable = own_.available;
    grdOtherBenefits = other_.grid;
    txtOtherFirstCR = other_.firstCR;
    txtOtherSecondCR = other_.secondCR;
    txtOtherConsumed = other_.consumed;
    txtOtherAvailable = other_.available;
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
}

// The case rates a confinement asked for, by the codes its claim sends them with.
void frmBenefitList::showCaseRates(const Side& side) {
    // currentRow is -1 when no row is current; that, or a blank IDNum, skips the lookup and
    // empties both boxes.
    const int row = side.grid->currentRow();
    const QString idNum = row < 0 ? QString() : benefitCell(side.grid, row, kBenefitIdColumn).trimmed();
    std::vector<shared::ClaimCaseRate> rates;
    if (!idNum.isEmpty()) {
        // A database error is shown here and not passed on, so load still goes on to count the
        // days when the rates cannot be read.
        try {
            rates = shared::claimCaseRates(shared::conn(), idNum);
        } catch (const db::DbError& e) {
            shared::showDbError(e);
        }
    }
    // Both boxes are written each time, so a confinement with one rate does not keep the second
    // rate of the row before.
    side.firstCR->setText(rates.size() > 0 ? rates[0].code() : QString());
    side.secondCR->setText(rates.size() > 1 ? rates[1].code() : QString());
}

// Relies on idNum_, hospNum_ and memberNum_ being set before the window is shown. A database error
// from the list queries goes up to showEvent, and the boxes not reached yet stay blank.
void frmBenefitList::load() {
    const bool member = shared::IsPHICMemberPatient(idNum_);
    setWindowTitle(QStringLiteral("List of Previous Confinements") +
                   (member ? QStringLiteral(" (THE PATIENT IS MEMBER)")
                           : QStringLiteral(" (THE PATIENT IS DEPENDENT)")));
    fraOther->setVisible(!member);
    if (member) resize(kMemberOnlyWidthTwips / ui::EntryGrid::TwipsPerPixel, height());
    fillBenefitGrid(grdBenefits, store::patientBenefits(hospNum_, idNum_, member));
    fillBenefitGrid(grdOtherBenefits, store::otherDependentBenefits(memberNum_, hospNum_));
    // Making a cell current does not raise cellClicked, so the first rates have to be asked for
    // here.
    showCaseRates(own_);
    showCaseRates(other_);
    const int limit = dayLimit(shared::IsHemodialysisPatient(shared::app().state.CurrentIdNum));
    const QLocale c(QLocale::English, QLocale::UnitedStates);
    // The other dependents' balance takes both counts, while the patient's takes only their own.
    const int own = benefitDays(grdBenefits);
    const int others = benefitDays(grdOtherBenefits);
    txtConsumed->setText(c.toString(own));
    txtAvailable->setText(QString::number(daysAvailable(limit, own)));
    txtOtherConsumed->setText(c.toString(others));
    txtOtherAvailable->setText(QString::number(otherDaysAvailable(limit, own, others)));
}

void frmBenefitList::showEvent(QShowEvent* event) {
    // Starts at the width of both sides each time, as load may have narrowed the window for a
    // member before.
    resize(2 * kMemberOnlyWidthTwips / ui::EntryGrid::TwipsPerPixel, 480);
    QDialog::showEvent(event);
    for (Side* side : {&own_, &other_}) {
        // Emptied before loading, so a failed query does not leave an earlier patient's figures on
        // view.
        fillBenefitGrid(side->grid, {});
        for (QLineEdit* e : {side->firstCR, side->secondCR, side->consumed, side->available}) e->clear();
    }
    try {
        load();
    } catch (const db::DbError& e) {
        shared::showDbError(e);
    }
}

}  // namespace payments::followup
