#include "frmListPatients.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include "AppContext.h"
#include "PatientPickStore.h"
#include "PickWidgets.h"
#include "TextHelpers.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"

namespace shared {

frmListPatients::frmListPatients(QWidget* parent) : QDialog(parent) { buildUi(); }

frmListPatients& frmListPatients::instance() { return app().state.instances.get<frmListPatients>(); }

QString frmListPatients::DefaultCaption() { return QStringLiteral("List of Patients"); }

void frmListPatients::buildUi() {
    setObjectName(QStringLiteral("frmListPatients"));
    setWindowTitle(DefaultCaption());

    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    new UpperCaseTyping(*txtSearch);
    txtSearch->installEventFilter(this);
    fraSearch = new QGroupBox(QStringLiteral("&1. Type first few letters of name or Member Number"), this);
    fraSearch->setObjectName(QStringLiteral("fraSearch"));
    auto* searchLayout = new QVBoxLayout(fraSearch);
    searchLayout->addWidget(txtSearch);

    grdList = new QTableWidget(this);
    grdList->setObjectName(QStringLiteral("grdList"));
    grdList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdList->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdList->setSelectionMode(QAbstractItemView::SingleSelection);
    grdList->setAlternatingRowColors(true);
    grdList->setWordWrap(false);
    grdList->verticalHeader()->hide();
    // The confinement takes what the other two leave, so no rounding brings up a scroll bar.
    grdList->horizontalHeader()->setStretchLastSection(true);
    grdList->verticalHeader()->setDefaultSectionSize(grdList->fontMetrics().height() + 6);
    grdList->installEventFilter(this);
    grdList->viewport()->installEventFilter(this);  // the columns share out the grid's width
    fraList = new QGroupBox(QStringLiteral("2. Select patient then click OK."), this);
    fraList->setObjectName(QStringLiteral("fraList"));
    auto* listLayout = new QVBoxLayout(fraList);
    listLayout->addWidget(grdList);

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

    // Picture buttons: the tool tip and accessible name say what each does.
    cmdOK = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QString(), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setToolTip(QStringLiteral("OK"));
    cmdOK->setAccessibleName(QStringLiteral("OK"));
    cmdOK->setIconSize(QSize(24, 24));
    cmdOK->setAutoDefault(false);
    cmdCancel = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QString(), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setToolTip(QStringLiteral("Cancel"));
    cmdCancel->setAccessibleName(QStringLiteral("Cancel"));
    cmdCancel->setIconSize(QSize(24, 24));
    cmdCancel->setAutoDefault(false);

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

    connect(txtSearch, &QLineEdit::textChanged, this, &frmListPatients::reload);
    connect(dtpStart, &QDateEdit::dateChanged, this, &frmListPatients::reload);
    connect(dtpEnd, &QDateEdit::dateChanged, this, &frmListPatients::reload);
    connect(chkWithoutPayment, &QCheckBox::clicked, this, &frmListPatients::reload);
    connect(chkDischarges, &QCheckBox::toggled, fraDates, &QWidget::setEnabled);
    connect(cmdOK, &QPushButton::clicked, this, &frmListPatients::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmListPatients::cmdCancel_Click);
    connect(grdList, &QTableWidget::cellDoubleClicked, this, &frmListPatients::cmdOK_Click);
    connect(grdList, &QTableWidget::currentCellChanged, this, [this] { ResetCellForeColor(*grdList); });

    setTabOrder(txtSearch, grdList);
    setTabOrder(grdList, chkDischarges);
    setTabOrder(chkDischarges, dtpStart);
    setTabOrder(dtpStart, dtpEnd);
    setTabOrder(dtpEnd, chkWithoutPayment);
    setTabOrder(chkWithoutPayment, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
}

int frmListPatients::Show() {
    Form_Load();
    return ui::showModal(*this);
}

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
        memberNumber_.clear();
        txtSearch->setText(search_);
    }
    txtSearch->setFocus();
    LoadList();
}

void frmListPatients::formatGrid() {
    grdList->clear();
    grdList->setColumnCount(3);
    grdList->setRowCount(1);
    const bool typed = !typeName_.isEmpty();
    const QStringList headings = {
        typed ? typeName_.trimmed() + QStringLiteral(" # ") : QStringLiteral("Member # "),
        typed ? QStringLiteral("Name of Member") : QStringLiteral("Name of Member "),
        QStringLiteral("Confinement")};
    for (int c = 0; c < 3; ++c) {
        auto* heading = new QTableWidgetItem(headings[c]);
        if (c > 0) heading->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        grdList->setHorizontalHeaderItem(c, heading);
    }
    setColumnWidths();
}

void frmListPatients::setColumnWidths() {
    // One sixth of the grid for the number, three for the name, the rest (two) for the confinement.
    const int sixth = qRound(grdList->viewport()->width() / 6.0);
    grdList->setColumnWidth(0, sixth);
    grdList->setColumnWidth(1, sixth * 3);
}

void frmListPatients::LoadList() {
    const WaitCursor wait;
    formatGrid();
    const db::Recordset rows = listPatientsByDischarges(txtSearch->text(), dtpStart->date(), dtpEnd->date(),
                                                        chkWithoutPayment->isChecked());
    if (!rows.isEmpty()) bindGrid(*grdList, rows);
    cmdOK->setEnabled(!rows.isEmpty());
    grdList->setCurrentCell(0, 0);
    ResetCellForeColor(*grdList);
}

void frmListPatients::reload() {
    try {
        LoadList();
    } catch (const db::DbError& e) {
        ui::msgBox(e.describe(), ui::Buttons::Ok, windowTitle(), ui::Icon::Critical);
    }
}

void frmListPatients::cmdOK_Click() {
    const int row = grdList->currentRow() >= 0 ? grdList->currentRow() : 0;
    memberNumber_ = cellText(*grdList, row, 0);
    accept();
}

void frmListPatients::cmdCancel_Click() {
    memberNumber_.clear();
    reject();
}

bool frmListPatients::eventFilter(QObject* watched, QEvent* event) {
    if (grdList && watched == grdList->viewport() && event->type() == QEvent::Resize) setColumnWidths();
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == txtSearch && key == Qt::Key_Down) {
            if (!cellText(*grdList, 0, 0).isEmpty() && !cellText(*grdList, 0, 1).isEmpty())
                grdList->setFocus();
            return true;
        }
        if (watched == grdList && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            cmdOK_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace shared
