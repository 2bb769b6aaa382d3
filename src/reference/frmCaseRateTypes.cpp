/*
 * Lists the medical packages in a grid and copies the chosen row into members that the caller
 * reads after the modal showing ends. Show() drops the picked mark and loads the full list, Find
 * and View All reload it, and Ok, Enter in the list or a double click all end in cmdOk_Click. The
 * grid itself carries the data: only the name column is visible, and the pick is read back from
 * the hidden cells by column number.
 */
#include "frmCaseRateTypes.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "WindowHelpers.h"
#include "catalogue_store.h"
#include "platform/ui/Dialogs.h"
#include "shared/AppContext.h"
#include "shared/PickWidgets.h"

namespace reference {

namespace {
// The order is a contract with cmdOk_Click, which reads cells by number: 0 is the id, 2 the
// amount, 12 the second-case flag. A column moved here must be moved there too.
const QStringList kHeaders{"PackageID",   "Case Type",          "Amount",         "PF",           "HCI",
                           "Status",      "CaseRatePercentage", "HCIPercentage",  "PFPercentage", "isACR",
                           "canMultiple", "CaseType",           "isAllowSecondCR"};

bool flag(const QString& text) {
    const QString t = text.trimmed();
    return t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || (t.toDouble() != 0);
}
}  // namespace

// nearbyint follows the current rounding mode, by default nearest with ties to even: 12.5 gives 12
// and 13.5 gives 14. The result must fit in a short.
short wholePercent(double value) { return static_cast<short>(std::nearbyint(value)); }

frmCaseRateTypes::frmCaseRateTypes(QWidget* parent) : QDialog(parent) { buildUi(); }

frmCaseRateTypes& frmCaseRateTypes::instance() {
    return shared::app().state.instances.get<frmCaseRateTypes>();
}

void frmCaseRateTypes::buildUi() {
    setObjectName(QStringLiteral("frmCaseRateTypes"));
    setWindowTitle(QStringLiteral("Case Type"));

    txtSearchCaseType = new QLineEdit(this);
    txtSearchCaseType->setObjectName(QStringLiteral("txtSearchCaseType"));
    new UpperCaseBox(*txtSearchCaseType);
    txtSearchCaseType->installEventFilter(this);
    cmdFind = new QPushButton(QStringLiteral("&Find"), this);
    cmdFind->setObjectName(QStringLiteral("cmdFind"));
    cmdViewAll = new QPushButton(QStringLiteral("&View All"), this);
    cmdViewAll->setObjectName(QStringLiteral("cmdViewAll"));

    flxPackage = new QTableWidget(0, kHeaders.size(), this);
    flxPackage->setObjectName(QStringLiteral("flxPackage"));
    flxPackage->setHorizontalHeaderLabels(kHeaders);
    flxPackage->setSelectionBehavior(QAbstractItemView::SelectRows);
    flxPackage->setSelectionMode(QAbstractItemView::SingleSelection);
    flxPackage->verticalHeader()->setDefaultSectionSize(flxPackage->fontMetrics().height() + 6);
    flxPackage->verticalHeader()->setFixedWidth(16);
    flxPackage->horizontalHeader()->setStretchLastSection(false);
    // The clerk sees the names; the row carries every value of the package.
    for (int c = 0; c < kHeaders.size(); ++c) flxPackage->setColumnHidden(c, c != 1);
    flxPackage->setColumnWidth(1, twips(*this, 10000));
    flxPackage->installEventFilter(this);
    fraList = new QGroupBox(QStringLiteral("List of Build Case Type"), this);
    fraList->setObjectName(QStringLiteral("fraList"));
    auto* listLayout = new QVBoxLayout(fraList);
    listLayout->addWidget(flxPackage);

    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    for (QPushButton* b : {cmdFind, cmdViewAll, cmdOk, cmdClose}) b->setAutoDefault(false);

    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Search :"), this));
    search->addWidget(txtSearchCaseType, 1);
    search->addWidget(cmdFind);
    search->addWidget(cmdViewAll);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(search);
    layout->addWidget(fraList, 1);
    layout->addLayout(buttons);
    resize(620, 420);

    connect(cmdFind, &QPushButton::clicked, this, &frmCaseRateTypes::cmdFind_Click);
    connect(cmdViewAll, &QPushButton::clicked, this, &frmCaseRateTypes::cmdViewAll_Click);
    connect(cmdOk, &QPushButton::clicked, this, &frmCaseRateTypes::cmdOk_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmCaseRateTypes::cmdClose_Click);
    // The signal's row and column are dropped. The mouse press has already made the clicked cell
    // current, and cmdOk_Click works from the current row.
    connect(flxPackage, &QTableWidget::cellDoubleClicked, this, &frmCaseRateTypes::cmdOk_Click);
}

int frmCaseRateTypes::Show() {
    // Only the mark is reset; the values of the last pick stay, which is why a caller has to ask
    // Picked() first.
    picked_ = false;
    txtSearchCaseType->clear();
    LoadCaseRateTypes(false);
    return ui::showModal(*this);
}

void frmCaseRateTypes::LoadCaseRateTypes(bool search) {
    // A search passes the text even if it is blank, while the full list passes no value at all, so
    // the query can tell the two apart.
    const db::Recordset rows =
        listMedicalPackages(search ? std::optional<QString>(txtSearchCaseType->text()) : std::nullopt);
    fillGrid(*flxPackage, rows);
    // Column 1 is the only visible one. Making its first cell current lets Ok or Enter take the
    // top row without a click.
    flxPackage->setCurrentCell(0, 1);
}

void frmCaseRateTypes::cmdFind_Click() {
    LoadCaseRateTypes(true);
    // Moving to the list means a second Enter picks the top match, so a clerk can search and
    // choose from the keyboard.
    flxPackage->setFocus();
}

void frmCaseRateTypes::cmdViewAll_Click() { LoadCaseRateTypes(false); }

void frmCaseRateTypes::cmdOk_Click() {
    const int r = flxPackage->currentRow();
    const QString id = r < 0 ? QString() : shared::cellText(*flxPackage, r, 0).trimmed();
    // The empty row of an empty list is no package: nothing is picked and the list stays.
    if (id.isEmpty()) return;
    auto cell = [&](int c) { return shared::cellText(*flxPackage, r, c); };
    packageId_ = id;
    package_ = cell(1);
    amount_ = cell(2).toDouble();
    pf_ = cell(3).toDouble();
    hci_ = cell(4).toDouble();
    status_ = flag(cell(5));
    caseRatePercentage_ = wholePercent(cell(6).toDouble());
    hciPercentage_ = wholePercent(cell(7).toDouble());
    pfPercentage_ = wholePercent(cell(8).toDouble());
    isACR_ = flag(cell(9));
    canMultiple_ = flag(cell(10));
    caseType_ = cell(11);
    isAllowSecondCR_ = flag(cell(12));
    // Set once every value has been copied, just before accept() ends the modal showing and the
    // caller starts reading.
    picked_ = true;
    accept();
}

// picked_ is still false from Show(), so the caller sees that nothing was chosen.
void frmCaseRateTypes::cmdClose_Click() { reject(); }

// Gives Enter a meaning per widget: it searches from the search box and picks from the list.
// Key_Return is the main key and Key_Enter the one on the keypad.
bool frmCaseRateTypes::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == txtSearchCaseType)
                cmdFind_Click();
            else if (watched == flxPackage)
                cmdOk_Click();
            // Consuming the key keeps it from the widget and from the dialog's own Enter handling,
            // so one press does one thing.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace reference
