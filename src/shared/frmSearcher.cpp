#include "frmSearcher.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include "AppContext.h"
#include "PatientPickStore.h"
#include "PickWidgets.h"
#include "platform/ui/Dialogs.h"

namespace shared {

frmSearcher::frmSearcher(QWidget* parent) : QDialog(parent) { buildUi(); }

frmSearcher& frmSearcher::instance() { return app().state.instances.get<frmSearcher>(); }

void frmSearcher::buildUi() {
    setObjectName(QStringLiteral("frmSearcher"));

    imgTitle = new QLabel(this);
    imgTitle->setObjectName(QStringLiteral("imgTitle"));
    imgTitle->setPixmap(style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(32, 32));

    // The title is drawn twice, the second a shade offset behind the first.
    QFont titleFont = font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    titleFont.setBold(true);
    lblTitleShadow = new QLabel(this);
    lblTitleShadow->setObjectName(QStringLiteral("lblTitleShadow"));
    lblTitleShadow->setFont(titleFont);
    lblTitleShadow->setStyleSheet(QStringLiteral("color: #b0b0b0;"));
    lblTitleShadow->setContentsMargins(2, 2, 0, 0);
    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setFont(titleFont);
    lblTitle->setStyleSheet(QStringLiteral("color: #1f3a93;"));
    lblTitle->setContentsMargins(0, 0, 2, 2);
    lblHospital = new QLabel(this);
    lblHospital->setObjectName(QStringLiteral("lblHospital"));

    imgHelp = new QLabel(this);
    imgHelp->setObjectName(QStringLiteral("imgHelp"));
    imgHelp->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(24, 24));
    imgHelp->setToolTip(QStringLiteral("Pick a record, then press Enter or click Select. Esc closes."));

    auto* titles = new QGridLayout;
    titles->addWidget(lblTitleShadow, 0, 0);
    titles->addWidget(lblTitle, 0, 0);
    titles->addWidget(lblHospital, 1, 0);
    auto* header = new QHBoxLayout;
    header->addWidget(imgTitle, 0, Qt::AlignTop);
    header->addLayout(titles, 1);
    header->addWidget(imgHelp, 0, Qt::AlignTop);

    grdList = new QTableWidget(this);
    grdList->setObjectName(QStringLiteral("grdList"));
    grdList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdList->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdList->setSelectionMode(QAbstractItemView::SingleSelection);
    grdList->setAlternatingRowColors(true);
    grdList->setWordWrap(false);
    grdList->horizontalHeader()->setStretchLastSection(true);
    grdList->verticalHeader()->setDefaultSectionSize(grdList->fontMetrics().height() + 6);
    grdList->installEventFilter(this);
    fraList = new QGroupBox(QStringLiteral("Records List"), this);
    fraList->setObjectName(QStringLiteral("fraList"));
    auto* listLayout = new QVBoxLayout(fraList);
    listLayout->addWidget(grdList);

    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    new UpperCaseTyping(*txtSearch, QStringLiteral("'"));
    txtSearch->installEventFilter(this);

    cmdSelect =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), QStringLiteral("&Select"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdSelect->setFlat(true);
    cmdSelect->setAutoDefault(false);
    cmdCancel = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton),
                                QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setFlat(true);
    cmdCancel->setAutoDefault(false);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(txtSearch, 1);
    bottom->addWidget(cmdSelect);
    bottom->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(fraList, 1);
    layout->addLayout(bottom);
    resize(500, 420);

    connect(cmdSelect, &QPushButton::clicked, this, &frmSearcher::cmdSelect_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSearcher::cmdCancel_Click);
    connect(grdList, &QTableWidget::cellDoubleClicked, this, [this] {
        if (cmdSelect->isEnabled()) cmdSelect_Click();
    });
    // The box always shows the description of the row the user is on.
    connect(grdList, &QTableWidget::currentCellChanged, this,
            [this](int row) { txtSearch->setText(row >= 0 ? cellText(*grdList, row, 0) : QString()); });
    setTabOrder(txtSearch, cmdSelect);
    setTabOrder(cmdSelect, cmdCancel);
    setTabOrder(cmdCancel, grdList);
}

int frmSearcher::Show() {
    Form_Load();
    return ui::showModal(*this);
}

void frmSearcher::Form_Load() {
    valid_ = false;
    const db::Recordset rows = runCriteriaQuery(query_, criteria_);

    grdList->clear();
    grdList->setColumnCount(std::max(2, rows.columnCount()));
    grdList->setHorizontalHeaderLabels(rows.columns());
    bindGrid(*grdList, rows);
    for (int r = 0; r < grdList->rowCount(); ++r) grdList->setVerticalHeaderItem(r, new QTableWidgetItem());
    cmdSelect->setEnabled(grdList->rowCount() > 0);

    lblHospital->setText(app().settings.HospitalName);
    setWindowTitle(searchCaption_);
    lblTitle->setText(searchCaption_);
    lblTitleShadow->setText(searchCaption_);

    QFont bold = grdList->horizontalHeader()->font();
    bold.setBold(true);
    grdList->horizontalHeader()->setFont(bold);

    txtSearch->clear();
    if (grdList->rowCount() > 0) grdList->setCurrentCell(0, 0);

    grdList->verticalHeader()->setFixedWidth(twipsToPixels(*grdList, 200));
    grdList->setColumnWidth(0, twipsToPixels(*grdList, 4150));
    grdList->setColumnWidth(1, twipsToPixels(*grdList, 2000));
}

void frmSearcher::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    txtSearch->setFocus();
}

void frmSearcher::selectTopRow() {
    const int top = topVisibleRow(*grdList);
    if (top >= 0) grdList->setCurrentCell(top, 0);
}

void frmSearcher::cmdSelect_Click() {
    const int row = grdList->currentRow();
    if (row < 0) return;
    code_ = cellText(*grdList, row, 1);
    description_ = cellText(*grdList, row, 0);
    valid_ = true;
    accept();
}

void frmSearcher::cmdCancel_Click() {
    valid_ = false;
    reject();
}

bool frmSearcher::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == txtSearch) {
        if (key == Qt::Key_Down) {
            selectTopRow();
            grdList->setFocus();
            return true;
        }
        if (enter) {
            if (grdList->rowCount() > 0) {
                selectTopRow();
                cmdSelect_Click();
            } else {
                focusNextChild();
            }
            return true;
        }
    } else if (watched == grdList && enter) {
        if (cmdSelect->isEnabled()) cmdSelect_Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace shared
