/*
 * Lists claims for viewing, or records the date on which claims were received, depending on
 * viewType_. Show calls Form_Load, which picks the tabs, fills the type boxes and dates, reads the
 * first lists and finishes with Grid_Init. The two View tabs only read. On the third tab a row's
 * tick is kept in a hidden grid column, written by setSelected and read by cmdSave_Click, which
 * sends the ticked claims to tagReceived with the state remembered in shown_. Filling that list
 * must be followed by Grid_Init, which clears the ticks and hides the claims received already.
 */
#include "frmViewTransmittal.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "TransmittalSite.h"
#include "TransmittalWidgets.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "shared/AppContext.h"
#include "shared/PickWidgets.h"
#include "transmittal_store.h"

namespace transmittal {

namespace {

// Both columns belong to the received list and are hidden by Grid_Init. The text "1" marks a claim
// as already received in the first and as ticked in the second.
constexpr int kReceivedColumn = 8;
constexpr int kSelectedColumn = 9;
const QColor kSelectionColour(247, 216, 157);

QDateEdit* dateOf(const char* name, QWidget* parent) {
    auto* d = new QDateEdit(parent);
    d->setObjectName(QLatin1String(name));
    d->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

// Columns are added but not taken away: a grid of six stays at six for a result of four and grows
// to eight for one of eight. A result with rows enables the grid, while an empty one leaves it
// enabled or disabled as it was.
void bindClaims(QTableWidget& grid, const db::Recordset& rows) {
    grid.setColumnCount(std::max(grid.columnCount(), rows.columnCount()));
    grid.setRowCount(rows.recordCount());
    shared::bindGrid(grid, rows);
    grid.setEnabled(!rows.isEmpty() || grid.isEnabled());
}

// Makes the first row whose name begins with the text current, at the top of the grid.
void searchNames(QTableWidget& grid, int column, const QString& text) {
    // The match is on the beginning of the name and is case-sensitive. An empty text matches the
    // first row, so clearing the box returns to the top; when nothing matches, the current row
    // stays where it is.
    for (int r = 0; r < grid.rowCount(); ++r)
        if (shared::cellText(grid, r, column).startsWith(text)) {
            grid.setCurrentCell(r, column);
            grid.scrollToItem(grid.item(r, column), QAbstractItemView::PositionAtTop);
            return;
        }
}

// One View tab: member type, period, search button, grid, search box and exit.
QWidget* viewTab(QComboBox*& type, QDateEdit*& from, QDateEdit*& to, QPushButton*& search,
                 QTableWidget*& grid, QLineEdit*& box, const char* suffix, QDialog* window) {
    // The widget pointers are references to the window's own members, which this function fills.
    // The suffix chooses the object names: "" gives cmdSearch, dtpDate1, dtpDate5 and grdTransmit,
    // while "2" gives cmdSearch2, dtpDate2, dtpDate4 and grdUntransmit. The test on *suffix works
    // because the first character of "" is the terminating zero.
    auto* tab = new QWidget(window);
    type = new QComboBox(tab);
    type->setObjectName(QStringLiteral("cmbMedType%1").arg(QLatin1String(suffix)));
    from = dateOf(*suffix ? "dtpDate2" : "dtpDate1", tab);
    to = dateOf(*suffix ? "dtpDate4" : "dtpDate5", tab);
    search = new QPushButton(QStringLiteral("Search"), tab);
    search->setObjectName(QStringLiteral("cmdSearch%1").arg(QLatin1String(suffix)));
    grid = newListGrid(*suffix ? "grdUntransmit" : "grdTransmit", tab);
    box = new QLineEdit(tab);
    box->setObjectName(QStringLiteral("txtSearch%1").arg(QLatin1String(suffix)));
    new shared::UpperCaseTyping(*box);
    auto* exit = new QPushButton(QStringLiteral("Exit"), tab);
    exit->setObjectName(QStringLiteral("cmdExit%1").arg(QLatin1String(suffix)));
    // Exit closes the window through accept. The button needs no member because nothing else
    // refers to it.
    QObject::connect(exit, &QPushButton::clicked, window, &QDialog::accept);
    auto* top = new QHBoxLayout;
    top->addWidget(type, 1);
    top->addWidget(new QLabel(QStringLiteral("From"), tab));
    top->addWidget(from);
    top->addWidget(new QLabel(QStringLiteral("to"), tab));
    top->addWidget(to);
    top->addWidget(search);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Search:"), tab));
    bottom->addWidget(box, 1);
    bottom->addWidget(exit);
    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(top);
    layout->addWidget(grid, 1);
    layout->addLayout(bottom);
    // Keeps Enter in the search box from pressing Search or Exit, as it would with auto-default
    // buttons in a dialog.
    for (QPushButton* b : {search, exit}) b->setAutoDefault(false);
    return tab;
}

}  // namespace

frmViewTransmittal::frmViewTransmittal(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmViewTransmittal"));
    setWindowTitle(QStringLiteral("Un/Transmitted Claims"));
    tabTransmittal = new QTabWidget(this);
    tabTransmittal->setObjectName(QStringLiteral("tabTransmittal"));
    // The order in which tabs are added matters: Form_Load shows and hides them by index, 0 and 1
    // for viewing and 2 for receiving.
    tabTransmittal->addTab(
        viewTab(cmbMedType, dtpDate1, dtpDate5, cmdSearch, grdTransmit, txtSearch, "", this),
        QStringLiteral("Transmitted Claims"));
    tabTransmittal->addTab(
        viewTab(cmbMedType2, dtpDate2, dtpDate4, cmdSearch2, grdUntransmit, txtSearch2, "2", this),
        QStringLiteral("Untransmitted Claims"));

    auto* tab = new QWidget(this);
    txtSearch3 = new QLineEdit(tab);
    txtSearch3->setObjectName(QStringLiteral("txtSearch3"));
    cmbMedType3 = new QComboBox(tab);
    cmbMedType3->setObjectName(QStringLiteral("cmbMedType3"));
    dtpDate3 = dateOf("dtpDate3", tab);
    cmdSearch3 = new QPushButton(QStringLiteral("..."), tab);
    cmdSearch3->setObjectName(QStringLiteral("cmdSearch3"));
    grdPHICReceived = newListGrid("grdPHICReceived", tab);
    chkSelectAll = new QCheckBox(QStringLiteral("Select All"), tab);
    chkSelectAll->setObjectName(QStringLiteral("chkSelectAll"));
    chkShow = new QCheckBox(QStringLiteral("Show Already Received"), tab);
    chkShow->setObjectName(QStringLiteral("chkShow"));
    dtpReceived = new QDateTimeEdit(tab);
    dtpReceived->setObjectName(QStringLiteral("dtpReceived"));
    dtpReceived->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dtpReceived->setCalendarPopup(true);
    cmdSave = new QPushButton(QStringLiteral("Save"), tab);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    auto* exit3 = new QPushButton(QStringLiteral("Exit"), tab);
    exit3->setObjectName(QStringLiteral("cmdExit3"));
    for (QPushButton* b : {cmdSearch3, cmdSave, exit3}) b->setAutoDefault(false);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Search:"), tab));
    top->addWidget(txtSearch3, 1);
    top->addWidget(cmbMedType3);
    top->addWidget(dtpDate3);
    top->addWidget(cmdSearch3);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(chkSelectAll);
    bottom->addWidget(chkShow);
    bottom->addStretch(1);
    bottom->addWidget(new QLabel(QStringLiteral("Date Received:"), tab));
    bottom->addWidget(dtpReceived);
    bottom->addWidget(cmdSave);
    bottom->addWidget(exit3);
    auto* tabLayout = new QVBoxLayout(tab);
    tabLayout->addLayout(top);
    tabLayout->addWidget(grdPHICReceived, 1);
    tabLayout->addLayout(bottom);
    tabTransmittal->addTab(tab, QStringLiteral("PHIC Received"));
    (new QVBoxLayout(this))->addWidget(tabTransmittal);
    resize(980, 520);

    connect(cmdSearch, &QPushButton::clicked, this, &frmViewTransmittal::cmdSearch_Click);
    connect(cmdSearch2, &QPushButton::clicked, this, &frmViewTransmittal::cmdSearch2_Click);
    connect(cmdSearch3, &QPushButton::clicked, this, &frmViewTransmittal::cmdSearch3_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmViewTransmittal::cmdSave_Click);
    connect(exit3, &QPushButton::clicked, this, &QDialog::accept);
    // cellClicked also sends the column, which Qt drops for a slot that takes the row alone; a
    // click on any cell of a row therefore toggles it.
    connect(grdPHICReceived, &QTableWidget::cellClicked, this, &frmViewTransmittal::grdPHICReceived_Click);
    // clicked fires for the user's own clicks and not for setChecked, so code that sets a box does
    // not run these handlers.
    connect(chkSelectAll, &QCheckBox::clicked, this, &frmViewTransmittal::chkSelectAll_Click);
    connect(chkShow, &QCheckBox::clicked, this, &frmViewTransmittal::chkShow_Click);
    // The patient name is in column 1 on the View grids. The received list has the tick column in
    // front, so the same name is in column 2 there.
    connect(txtSearch, &QLineEdit::textChanged, this,
            [this](const QString& t) { searchNames(*grdTransmit, 1, t); });
    connect(txtSearch2, &QLineEdit::textChanged, this,
            [this](const QString& t) { searchNames(*grdUntransmit, 1, t); });
    connect(txtSearch3, &QLineEdit::textChanged, this,
            [this](const QString& t) { searchNames(*grdPHICReceived, 2, t); });
}

frmViewTransmittal& frmViewTransmittal::instance() {
    return shared::app().state.instances.get<frmViewTransmittal>();
}

int frmViewTransmittal::Show() {
    Form_Load();
    return ui::showModal(*this);
}

// Resets the type boxes and also all the dates. The searches send the box index plus one as the
// member type, so the order of the names has to agree with that numbering.
void frmViewTransmittal::GetMemberType() {
    const QStringList names = memberTypeNames();
    for (QComboBox* box : {cmbMedType2, cmbMedType, cmbMedType3}) {
        box->clear();
        box->addItems(names);
        // Without any names the index is -1, which the searches turn into 0.
        box->setCurrentIndex(names.isEmpty() ? -1 : 0);
    }
    const QDate today = serverToday();
    for (QDateEdit* d : {dtpDate2, dtpDate1, dtpDate4, dtpDate5, dtpDate3}) d->setDate(today);
    // The day comes from the server and the time of day from the workstation. The box displays
    // only the date, but cmdSave_Click passes on the whole value.
    dtpReceived->setDateTime(QDateTime(today, QTime::currentTime()));
}

void frmViewTransmittal::Form_Load() {
    // Any value other than "View" opens the window for receiving.
    const bool view = viewType_ == QLatin1String("View");
    tabTransmittal->setTabVisible(0, view);
    tabTransmittal->setTabVisible(1, view);
    tabTransmittal->setTabVisible(2, !view);
    tabTransmittal->setCurrentIndex(view ? 0 : 2);
    // Has to run before the lists are read, because fillReceived takes its day from dtpDate3,
    // which is set here.
    GetMemberType();
    const QDate today = serverToday();
    if (view) {
        // The opening lists cover today alone with no member type, under modes 1 and 2. The search
        // buttons use modes 3 and 4, which are given a period and a type.
        bindClaims(*grdTransmit, claimsTransmitted(1, today, today, QString()));
        bindClaims(*grdUntransmit, claimsTransmitted(2, today, today, QString()));
        txtSearch->setFocus();
    } else {
        // The search button sends 1 for the first type in the box, so 0 here names none of the
        // listed types.
        fillReceived(QStringLiteral("0"));
        txtSearch3->setFocus();
    }
    // Comes last because it works on the rows just filled: it gives them their tick cells and
    // hides some of them.
    Grid_Init();
}

// Replaces the rows and shown_ from one reading, so that cmdSave_Click sends the state that
// belongs to the rows on screen.
void frmViewTransmittal::fillReceived(const QString& memberTypeCode) {
    ReceivedList listed = readReceivedList(dtpDate3->date(), memberTypeCode);
    const db::Recordset& rows = listed.rows;
    // Only the shown member is moved out of listed; rows refers to another member and stays usable
    // below.
    shown_ = std::move(listed.shown);
    // Ten columns are set whatever the query returns, because the flags are read from and written
    // to columns 8 and 9.
    grdPHICReceived->setColumnCount(10);
    // An empty result leaves one row of blank cells, which also overwrites the first row of an
    // earlier list. CompleteRow rejects it, so it cannot be ticked.
    if (rows.isEmpty()) {
        grdPHICReceived->setRowCount(1);
        for (int c = 0; c < 10; ++c) grdPHICReceived->setItem(0, c, new QTableWidgetItem);
        return;
    }
    grdPHICReceived->setEnabled(true);
    grdPHICReceived->setRowCount(rows.recordCount());
    shared::bindGrid(*grdPHICReceived, rows);
}

// Sets headers and widths for the three grids, then starts the received list afresh. Ticks do not
// survive a call, so it belongs after a new reading and not in the middle of a selection.
void frmViewTransmittal::Grid_Init() {
    const QStringList headers{QStringLiteral("Adm. #"),           QStringLiteral("Patient Name"),
                              QStringLiteral(" Member Name"),     QStringLiteral(" Member Number"),
                              QStringLiteral("Date Transmitted"), QStringLiteral(" Member Type")};
    const int widths[] = {800, 2500, 2500, 1500, 1500, 1500};
    for (QTableWidget* grid : {grdTransmit, grdUntransmit}) {
        grid->setColumnCount(6);
        grid->setHorizontalHeaderLabels(headers);
        // Widths are given in twips, 1440 to the inch: at 96 dots per inch, 1500 twips come to 100
        // pixels.
        for (int c = 0; c < 6; ++c) grid->setColumnWidth(c, shared::twipsToPixels(*grid, widths[c]));
    }
    grdPHICReceived->setColumnCount(10);
    // One blank label, the six shared ones and three more make ten, one for each column; the
    // shared labels are thus moved one to the right by the tick column.
    grdPHICReceived->setHorizontalHeaderLabels(
        QStringList{QStringLiteral(" ")} + headers +
        QStringList{QStringLiteral(" PHIC Received"), QString(), QString()});
    grdPHICReceived->setColumnWidth(0, shared::twipsToPixels(*grdPHICReceived, 300));
    for (int c = 0; c < 6; ++c)
        grdPHICReceived->setColumnWidth(c + 1, shared::twipsToPixels(*grdPHICReceived, widths[c]));
    grdPHICReceived->setColumnWidth(7, shared::twipsToPixels(*grdPHICReceived, 1500));
    grdPHICReceived->setColumnHidden(kReceivedColumn, true);
    grdPHICReceived->setColumnHidden(kSelectedColumn, true);
    // Writes "0" into the hidden tick column of every row, so that isSelected has a definite value
    // to read.
    for (int r = 0; r < grdPHICReceived->rowCount(); ++r) setSelected(r, false);
    showRows();
}

// Either an admission number or a patient name is enough to make a row a claim; the blank row of
// an empty list has neither.
bool frmViewTransmittal::CompleteRow(int row) const {
    return !shared::cellText(*grdPHICReceived, row, 1).isEmpty() ||
           !shared::cellText(*grdPHICReceived, row, 2).isEmpty();
}

bool frmViewTransmittal::isSelected(int row) const {
    return shared::cellText(*grdPHICReceived, row, kSelectedColumn) == QLatin1String("1");
}

// Keeps the three signs of a tick together: the hidden flag that is saved, the visible mark and
// the row colour. Change a tick through here, or the screen and the saved selection will disagree.
void frmViewTransmittal::setSelected(int row, bool selected) {
    grdPHICReceived->setItem(row, kSelectedColumn,
                             new QTableWidgetItem(selected ? QStringLiteral("1") : QStringLiteral("0")));
    auto* mark = new QTableWidgetItem(selected ? QStringLiteral("\u2714") : QString());
    mark->setTextAlignment(Qt::AlignCenter);
    grdPHICReceived->setItem(row, 0, mark);
    // Runs after the flag and mark cells have been replaced, since new items would otherwise lack
    // the colour. Missing cells are created so that the row is coloured across its whole width.
    for (int c = 0; c < grdPHICReceived->columnCount(); ++c) {
        QTableWidgetItem* item = grdPHICReceived->item(row, c);
        if (!item) grdPHICReceived->setItem(row, c, item = new QTableWidgetItem);
        item->setBackground(selected ? QBrush(kSelectionColour) : QBrush());
    }
}

// Claims the insurer received already are hidden unless "Show Already Received" is ticked.
void frmViewTransmittal::showRows() {
    // Rows are hidden, not removed, so row numbers, cell values and ticks stay as they were and
    // ticking the box brings the rows back without another query.
    for (int r = 0; r < grdPHICReceived->rowCount(); ++r)
        grdPHICReceived->setRowHidden(
            r, !chkShow->isChecked() &&
                   shared::cellText(*grdPHICReceived, r, kReceivedColumn) == QLatin1String("1"));
}

void frmViewTransmittal::cmdSearch_Click() {
    // The box index starts at 0 and the types at 1, so the first entry is sent as "1".
    bindClaims(*grdTransmit, claimsTransmitted(3, dtpDate1->date(), dtpDate5->date(),
                                               QString::number(cmbMedType->currentIndex() + 1)));
}

void frmViewTransmittal::cmdSearch2_Click() {
    bindClaims(*grdUntransmit, claimsTransmitted(4, dtpDate2->date(), dtpDate4->date(),
                                                 QString::number(cmbMedType2->currentIndex() + 1)));
}

void frmViewTransmittal::cmdSearch3_Click() {
    // Painting is held back until Grid_Init is done, so the claims to be hidden do not appear for
    // a moment.
    grdPHICReceived->setUpdatesEnabled(false);
    fillReceived(QString::number(cmbMedType3->currentIndex() + 1));
    Grid_Init();
    grdPHICReceived->setUpdatesEnabled(true);
}

void frmViewTransmittal::grdPHICReceived_Click(int row) {
    // Guards against a row outside the grid and against the blank row of an empty list.
    if (row < 0 || row >= grdPHICReceived->rowCount() || !CompleteRow(row)) return;
    setSelected(row, !isSelected(row));
}

// Ticks every claim the list shows; a claim hidden as received already is left as it is.
void frmViewTransmittal::chkSelectAll_Click() {
    // The rows follow the box in both directions: clearing it also unticks the visible claims.
    grdPHICReceived->setUpdatesEnabled(false);
    for (int r = 0; r < grdPHICReceived->rowCount(); ++r)
        if (CompleteRow(r) && !grdPHICReceived->isRowHidden(r)) setSelected(r, chkSelectAll->isChecked());
    grdPHICReceived->setUpdatesEnabled(true);
}

void frmViewTransmittal::chkShow_Click() { showRows(); }

// Sends the ticked claims in a single call with one received date. The grid is reread only after
// success; on an error the rows and ticks stay, so the save can be tried again.
void frmViewTransmittal::cmdSave_Click() {
    QList<ShownReceipt> claims;
    for (int r = 0; r < grdPHICReceived->rowCount(); ++r)
        if (isSelected(r)) {
            const QString id = shared::cellText(*grdPHICReceived, r, 1);
            // The admission number in column 1 is the key into shown_. A claim without a
            // remembered state is sent with false and an empty value in its place.
            claims << shown_.value(id, ShownReceipt{id, false, {}});
        }
    try {
        tagReceived(claims, dtpReceived->dateTime());
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("No received date was saved:\n") + e.describe(), ui::Buttons::Ok,
                   QStringLiteral("MESSAGE"), ui::Icon::Critical);
        return;
    }
    // Reads the list again with the date and type now in the boxes, so the rows and shown_ reflect
    // what was just stored and the ticks start from none.
    cmdSearch3_Click();
}

}  // namespace transmittal
