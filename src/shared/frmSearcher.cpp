/*
 * Fills a modal grid from a query the caller has set and keeps the row the user picks for the
 * caller to read. Form_Load runs the query and resets the outcome, the buttons and keys lead to
 * cmdSelect_Click or cmdCancel_Click, and the result stays in valid_, code_ and description_ after
 * the dialog closes. The grid and the search box come from PickDialog, and the box follows the
 * grid's current row through a signal.
 */
#include "frmSearcher.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "AppContext.h"
#include "PickWidgets.h"
#include "patient_pick_store.h"

namespace shared {

frmSearcher::frmSearcher(QWidget* parent) : PickDialog(QStringLiteral("frmSearcher"), parent) { buildUi(); }

// The same object serves each caller, so a query, criteria or caption that is not set again is the
// one left by the previous showing.
frmSearcher& frmSearcher::instance() { return app().state.instances.get<frmSearcher>(); }

void frmSearcher::buildUi() {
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
    // Both labels share one grid cell. lblTitle was created later and so is stacked on top; the
    // opposite margins of 2 push the shadow two pixels right and down.
    titles->addWidget(lblTitleShadow, 0, 0);
    titles->addWidget(lblTitle, 0, 0);
    titles->addWidget(lblHospital, 1, 0);
    auto* header = new QHBoxLayout;
    header->addWidget(imgTitle, 0, Qt::AlignTop);
    header->addLayout(titles, 1);
    header->addWidget(imgHelp, 0, Qt::AlignTop);

    makeList(QStringLiteral("Records List"));
    makeSearchBox(QStringLiteral("'"));  // an apostrophe is swallowed
    cmdSelect = makePictureButton(QStyle::SP_DialogApplyButton, QStringLiteral("cmdSelect"),
                                  QStringLiteral("&Select"), Caption::Shown);
    cmdCancel = makePictureButton(QStyle::SP_DialogCancelButton, QStringLiteral("cmdCancel"),
                                  QStringLiteral("&Cancel"), Caption::Shown);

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
    // The box always shows the description of the row the user is on.
    connect(grdList, &QTableWidget::currentCellChanged, this,
            [this](int row) { txtSearch->setText(row >= 0 ? cellText(*grdList, row, 0) : QString()); });
    setTabOrder(txtSearch, cmdSelect);
    setTabOrder(cmdSelect, cmdCancel);
    setTabOrder(cmdCancel, grdList);
}

void frmSearcher::Form_Load() {
    // Reset before the query runs, so a query that throws, or a dialog closed without a pick,
    // leaves Valid() false. code_ and description_ keep their old values.
    valid_ = false;
    const db::Recordset rows = runCriteriaQuery(query_, criteria_);

    // clear() also drops the header labels, so it has to come before they are set.
    grdList->clear();
    // At least two columns, because column 0 is read as the description and column 1 as the code,
    // and both get a width below.
    grdList->setColumnCount(std::max(2, rows.columnCount()));
    grdList->setHorizontalHeaderLabels(rows.columns());
    bindGrid(*grdList, rows);
    setBlankRowHeaders(200);
    cmdSelect->setEnabled(grdList->rowCount() > 0);

    lblHospital->setText(app().settings.HospitalName);
    setWindowTitle(searchCaption_);
    lblTitle->setText(searchCaption_);
    lblTitleShadow->setText(searchCaption_);

    QFont bold = grdList->horizontalHeader()->font();
    bold.setBold(true);
    grdList->horizontalHeader()->setFont(bold);

    // Cleared first: making row 0 current fires the handler that writes its description into the
    // box, and clearing afterwards would wipe it. With no rows the box stays empty.
    txtSearch->clear();
    if (grdList->rowCount() > 0) grdList->setCurrentCell(0, 0);

    grdList->setColumnWidth(0, twipsToPixels(*grdList, 4150));
    grdList->setColumnWidth(1, twipsToPixels(*grdList, 2000));
}

// Focus is set at each showing, since the reused dialog would otherwise open with focus where it
// was left.
void frmSearcher::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    txtSearch->setFocus();
}

// Goes by the scroll position, not the current row: with the list scrolled so that row 12 is
// uppermost, row 12 becomes current and its description goes into the box. A negative top row
// changes nothing.
void frmSearcher::selectTopRow() {
    const int top = topVisibleRow(*grdList);
    if (top >= 0) grdList->setCurrentCell(top, 0);
}

// Without a current row the dialog stays open. The results are stored before accept(), which
// closes the dialog and lets the caller go on to read them.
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

void frmSearcher::listChosen() {
    // Form_Load disables the button when the query gave no rows, so this check keeps an empty list
    // from being accepted.
    if (cmdSelect->isEnabled()) cmdSelect_Click();
}

bool frmSearcher::searchBoxKey(int key) {
    if (key == Qt::Key_Down) {
        selectTopRow();
        grdList->setFocus();
        return true;
    }
    if (!isEnter(key)) return false;
    // Enter takes the uppermost visible row, whichever row was current before. With an empty list
    // it only moves the focus on, as Tab would.
    if (grdList->rowCount() > 0) {
        selectTopRow();
        cmdSelect_Click();
    } else {
        focusNextChild();
    }
    return true;
}

}  // namespace shared
