/*
 * Runs a modal pick list that queries claims again as the user types, moves a date or clicks the
 * payment box. Form_Load resets the controls with their signals held back and then calls LoadList
 * once; later changes go through reload, which wraps the same call in error reporting. LoadList
 * takes its criteria from the controls, not from the properties, so the controls have to be set
 * first. The choice leaves through memberNumber_, taken from the first column of the current row.
 */
#include "frmListPatients.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include "AppContext.h"
#include "PickWidgets.h"
#include "TextHelpers.h"
#include "patient_pick_store.h"

namespace shared {

frmListPatients::frmListPatients(QWidget* parent) : PickDialog(QStringLiteral("frmListPatients"), parent) {
    buildUi();
}

// The properties last from one showing to the next. A TypeName set by one caller still heads the
// column for another that does not set its own, since Form_Load leaves it alone.
frmListPatients& frmListPatients::instance() { return app().state.instances.get<frmListPatients>(); }

QString frmListPatients::DefaultCaption() { return QStringLiteral("List of Patients"); }

void frmListPatients::buildUi() {
    // The caption is set at construction and not in Form_Load, so a title given by a caller stays
    // until it is changed again.
    setWindowTitle(DefaultCaption());

    // makeSearchBox and makeList come before the lines that use txtSearch and grdList, which the
    // layouts, connections and tab order below rely on.
    makeSearchBox();
    fraSearch = new QGroupBox(QStringLiteral("&1. Type first few letters of name or Member Number"), this);
    fraSearch->setObjectName(QStringLiteral("fraSearch"));
    auto* searchLayout = new QVBoxLayout(fraSearch);
    searchLayout->addWidget(txtSearch);

    makeList(QStringLiteral("2. Select patient then click OK."));
    grdList->verticalHeader()->hide();
    grdList->viewport()->installEventFilter(this);  // the columns share out the grid's width

    chkDischarges = new QCheckBox(QStringLiteral("Discharges Range"), this);
    chkDischarges->setObjectName(QStringLiteral("chkDischarges"));
    chkDischarges->setStyleSheet(QStringLiteral("color: blue;"));
    dtpStart = new QDateEdit(this);
    dtpStart->setObjectName(QStringLiteral("dtpStart"));
    dtpStart->setCalendarPopup(true);
    dtpStart->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    lblTo = new QLabel(QStringLiteral("TO"), this);
    lblTo->setObjectName(QStringLiteral("lblTo"));
    dtpEnd = new QDateEdit(this);
    dtpEnd->setObjectName(QStringLiteral("dtpEnd"));
    dtpEnd->setCalendarPopup(true);
    dtpEnd->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    fraDates = new QFrame(this);
    fraDates->setObjectName(QStringLiteral("fraDates"));
    fraDates->setFrameShape(QFrame::StyledPanel);
    auto* datesLayout = new QHBoxLayout(fraDates);
    datesLayout->setContentsMargins(6, 3, 6, 3);
    datesLayout->addWidget(dtpStart);
    datesLayout->addWidget(lblTo);
    datesLayout->addWidget(dtpEnd);
    chkWithoutPayment = new QCheckBox(QStringLiteral("Without Payment"), this);
    chkWithoutPayment->setObjectName(QStringLiteral("chkWithoutPayment"));

    cmdOK = makePictureButton(QStyle::SP_DialogOkButton, QStringLiteral("cmdOK"), QStringLiteral("OK"));
    cmdCancel = makePictureButton(QStyle::SP_DialogCancelButton, QStringLiteral("cmdCancel"),
                                  QStringLiteral("Cancel"));
    for (QPushButton* button : {cmdOK, cmdCancel}) button->setIconSize(QSize(24, 24));

    auto* options = new QHBoxLayout;
    options->addWidget(chkDischarges);
    options->addWidget(fraDates);
    options->addSpacing(12);
    options->addWidget(chkWithoutPayment);
    options->addStretch();
    options->addWidget(cmdOK);
    options->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fraSearch);
    layout->addWidget(fraList, 1);
    layout->addLayout(options);
    resize(640, 440);

    // textChanged and dateChanged also fire when code sets the values, which is why Form_Load
    // blocks them. The payment box uses clicked, which setChecked does not emit, so it needs no
    // blocker.
    connect(txtSearch, &QLineEdit::textChanged, this, &frmListPatients::reload);
    connect(dtpStart, &QDateEdit::dateChanged, this, &frmListPatients::reload);
    connect(dtpEnd, &QDateEdit::dateChanged, this, &frmListPatients::reload);
    connect(chkWithoutPayment, &QCheckBox::clicked, this, &frmListPatients::reload);
    connect(chkDischarges, &QCheckBox::toggled, fraDates, &QWidget::setEnabled);
    connect(cmdOK, &QPushButton::clicked, this, &frmListPatients::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmListPatients::cmdCancel_Click);
    connect(grdList, &QTableWidget::currentCellChanged, this, [this] { ResetCellForeColor(*grdList); });

    // Each call places its second widget directly after its first, so the pairs have to stay in
    // chain order; a new control needs both its neighbours' calls changed.
    setTabOrder(txtSearch, grdList);
    setTabOrder(grdList, chkDischarges);
    setTabOrder(chkDischarges, dtpStart);
    setTabOrder(dtpStart, dtpEnd);
    setTabOrder(dtpEnd, chkWithoutPayment);
    setTabOrder(chkWithoutPayment, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
}

// Errors from the list are not caught here, unlike in reload, so that they reach the code that
// opens the dialog.
void frmListPatients::Form_Load() {
    {
        // One load at the end, not one for each control set here.
        const QSignalBlocker b1(txtSearch), b2(dtpStart), b3(dtpEnd);
        const QDate today = QDate::currentDate();  // the workstation's date, as the pickers show
        dtpStart->setDate(today);
        dtpEnd->setDate(today);
        chkDischarges->setChecked(true);
        fraDates->setEnabled(true);
        chkWithoutPayment->setChecked(true);
        // Cleared at each opening, so a number from an earlier showing is not taken for a new
        // choice if the user closes the dialog without one.
        memberNumber_.clear();
        txtSearch->setText(search_);
    }
    txtSearch->setFocus();
    // Runs after the block has ended and the controls hold their opening values, because LoadList
    // reads them.
    LoadList();
}

// clear() removes the headings along with the cells but keeps the table's dimensions, so the
// counts and headings are set anew each time. The single row is what an empty result shows.
void frmListPatients::formatGrid() {
    grdList->clear();
    grdList->setColumnCount(3);
    grdList->setRowCount(1);
    const bool typed = !typeName_.isEmpty();
    setHeading(0, typed ? typeName_.trimmed() + QStringLiteral(" # ") : QStringLiteral("Member # "),
               Qt::AlignHCenter);
    setHeading(1, typed ? QStringLiteral("Name of Member") : QStringLiteral("Name of Member "));
    setHeading(2, QStringLiteral("Confinement"));
    setColumnWidths();
}

void frmListPatients::setColumnWidths() {
    // One sixth of the grid for the number, three for the name, the rest (two) for the confinement:
    // the last column takes what the others leave, so no rounding brings up a scroll bar.
    const int sixth = qRound(grdList->viewport()->width() / 6.0);
    // A viewport 640 pixels wide gives 107 for the number and 321 for the name, leaving 212 for
    // the confinement.
    grdList->setColumnWidth(0, sixth);
    grdList->setColumnWidth(1, sixth * 3);
}

// The grid is emptied before the query runs, so a query that throws leaves a blank row on screen,
// not the matches of an older search.
void frmListPatients::LoadList() {
    const WaitCursor wait;
    formatGrid();
    const db::Recordset rows = listPatientsByDischarges(txtSearch->text(), dtpStart->date(), dtpEnd->date(),
                                                        chkWithoutPayment->isChecked());
    if (!rows.isEmpty()) bindGrid(*grdList, rows);
    cmdOK->setEnabled(!rows.isEmpty());
    // If the first cell is already current, setCurrentCell emits no change signal, so the colours
    // are reset explicitly afterwards.
    grdList->setCurrentCell(0, 0);
    ResetCellForeColor(*grdList);
}

// The controls' signals end here and not in LoadList: an exception must not escape from a slot
// into Qt's event loop.
void frmListPatients::reload() {
    showingErrors([this] { LoadList(); });
}

// With no current cell, currentRow() is -1 and the first row is taken.
void frmListPatients::cmdOK_Click() {
    const int row = grdList->currentRow() >= 0 ? grdList->currentRow() : 0;
    memberNumber_ = cellText(*grdList, row, 0);
    accept();
}

void frmListPatients::cmdCancel_Click() {
    memberNumber_.clear();
    reject();
}

void frmListPatients::listChosen() { cmdOK_Click(); }

// Down moves to the list when the first row has both a number and a name; over the blank row of an
// empty result the focus stays in the box. The key is reported as handled in both cases.
bool frmListPatients::searchBoxKey(int key) {
    if (key != Qt::Key_Down) return false;
    if (!cellText(*grdList, 0, 0).isEmpty() && !cellText(*grdList, 0, 1).isEmpty()) grdList->setFocus();
    return true;
}

// The null test covers events that arrive before the grid is made. A resize is not consumed: it
// still goes on to PickDialog, whose answer is returned.
bool frmListPatients::eventFilter(QObject* watched, QEvent* event) {
    if (grdList && watched == grdList->viewport() && event->type() == QEvent::Resize) setColumnWidths();
    return PickDialog::eventFilter(watched, event);
}

}  // namespace shared
