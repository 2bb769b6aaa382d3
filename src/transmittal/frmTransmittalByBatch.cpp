/*
 * Shows the transmittal batches of a date with their claims, gives batch numbers to claims that
 * have none, takes claims out of a batch and produces the batch's letter. Form_Load sets the
 * widgets from the fields the opener filled, then LoadTabs reads the lists that query() describes.
 * The first tab pairs the batches with the claims of the current one; the second pairs the same
 * batches with the unnumbered claims. Claims read for display are also kept in shown_, and changes
 * are made from those entries. Check marks live in the grids, as "1" or "0" in a hidden column.
 */
#include "frmTransmittalByBatch.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "TransmittalLetter.h"
#include "TransmittalRules.h"
#include "TransmittalSite.h"
#include "TransmittalWidgets.h"
#include "batch_store.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "shared/ActionLog.h"
#include "shared/AppContext.h"
#include "shared/HospitalComponents.h"
#include "shared/PickWidgets.h"
#include "transmittal_store.h"

namespace transmittal {

namespace {

// A column at its laid-out width, or wider where its header or its widest text needs it.
void fitColumn(QTableWidget& grid, int column, int twips) {
    // Twips are converted first so that all three candidates are compared in pixels.
    int width =
        std::max(shared::twipsToPixels(grid, twips), grid.horizontalHeader()->sectionSizeHint(column));
    // The 12 pixels are room around the text: where layout and header ask for 100 and the widest
    // text measures 140, the column becomes 152 wide.
    const QFontMetrics metrics(grid.font());
    for (int r = 0; r < grid.rowCount(); ++r)
        if (const QTableWidgetItem* item = grid.item(r, column))
            width = std::max(width, metrics.horizontalAdvance(item->text()) + 12);
    grid.setColumnWidth(column, width);
}

// Hidden columns that hold the check state as text. The claim mark takes the place of whatever the
// query put in column 6.
constexpr int kBatchCheckColumn = 2;
constexpr int kClaimCheckColumn = 6;

// Three columns mark a grid as a batch grid: setCheck and isChecked tell the two kinds apart by
// this count, so a claim grid must never have three.
QTableWidget* batchGrid(const char* name, QWidget* parent) {
    auto* grid = newListGrid(name, parent);
    grid->setColumnCount(3);
    return grid;
}

void showError(const QString& what, const QString& cause) {
    ui::msgBox(what + QStringLiteral("\n\n") + cause, ui::Buttons::Ok, QStringLiteral("MESSAGE"),
               ui::Icon::Critical);
}

}  // namespace

frmTransmittalByBatch::frmTransmittalByBatch(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmTransmittalByBatch"));
    setWindowTitle(QStringLiteral("Transmittal by Batch"));
    buildUi();
}

frmTransmittalByBatch& frmTransmittalByBatch::instance() {
    return shared::app().state.instances.get<frmTransmittalByBatch>();
}

void frmTransmittalByBatch::buildUi() {
    auto* top = new QGroupBox(this);
    dpTransDate = new QDateEdit(top);
    dpTransDate->setObjectName(QStringLiteral("dpTransDate"));
    dpTransDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dpTransDate->setCalendarPopup(true);
    Label2 = new QLabel(QStringLiteral("Medicare Type"), top);
    cmbType = new QComboBox(top);
    cmbType->setObjectName(QStringLiteral("cmbType"));
    chkNoCR = new QCheckBox(QStringLiteral("Include No Case Rates"), top);
    chkNoCR->setObjectName(QStringLiteral("chkNoCR"));
    const char* kinds[] = {"Hemo", "Radio Therapy", "Chemo", "Other", "TP"};
    auto* kindGroup = new QButtonGroup(this);
    auto* kindRow = new QHBoxLayout;
    for (int i = 0; i < 5; ++i) {
        auto* b = new QRadioButton(QLatin1String(kinds[i]), top);
        b->setObjectName(QStringLiteral("OptCancer_%1").arg(i));
        OptCancer[static_cast<std::size_t>(i)] = b;
        kindGroup->addButton(b);
    }
    // On screen Chemo stands before Radio Therapy, but the array keeps the order of kinds, and the
    // rest of the form goes by the array index.
    for (int i : {0, 2, 1, 3, 4}) kindRow->addWidget(OptCancer[static_cast<std::size_t>(i)]);
    kindRow->addStretch(1);
    auto* topLayout = new QGridLayout(top);
    topLayout->addWidget(new QLabel(QStringLiteral("Transmittal Date"), top), 0, 0);
    topLayout->addWidget(dpTransDate, 0, 1);
    topLayout->addWidget(Label2, 0, 2);
    topLayout->addWidget(cmbType, 0, 3);
    topLayout->addWidget(chkNoCR, 0, 4);
    topLayout->addLayout(kindRow, 1, 0, 1, 5);

    auto* fraPatient = new QGroupBox(QStringLiteral("Patient Type"), this);
    auto* patientRow = new QHBoxLayout(fraPatient);
    const char* patients[] = {"&All", "&I.P.", "&O.P.", "&Package"};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QRadioButton(QLatin1String(patients[i]), fraPatient);
        b->setObjectName(QStringLiteral("optAll_%1").arg(i));
        optAll[static_cast<std::size_t>(i)] = b;
        patientRow->addWidget(b);
    }
    fraZURB = new QGroupBox(this);
    fraZURB->setObjectName(QStringLiteral("fraZURB"));
    chkHemo = new QCheckBox(QStringLiteral("Hemodialysis"), fraZURB);
    chkVoluntary = new QCheckBox(QStringLiteral("Voluntary"), fraZURB);
    auto* zurbRow = new QHBoxLayout(fraZURB);
    zurbRow->addWidget(chkHemo);
    zurbRow->addWidget(chkVoluntary);
    chkEClaims = new QCheckBox(QStringLiteral("E-Claims"), this);
    chkEClaims->setObjectName(QStringLiteral("chkEClaims"));
    auto* options = new QHBoxLayout;
    options->addWidget(fraPatient);
    options->addWidget(fraZURB);
    options->addWidget(chkEClaims);
    options->addStretch(1);

    tabTransmittal = new QTabWidget(this);
    tabTransmittal->setObjectName(QStringLiteral("tabTransmittal"));
    // Starts from the batch grid and widens it to nine columns, which makes setCheck treat it as a
    // claim grid.
    const auto claimsGrid = [](const char* name, QWidget* parent) {
        auto* grid = batchGrid(name, parent);
        grid->setColumnCount(9);
        return grid;
    };
    auto* tab0 = new QWidget(tabTransmittal);
    auto* fraBatch = new QGroupBox(QStringLiteral("Batch Number"), tab0);
    grdBatch = batchGrid("grdBatch", fraBatch);
    (new QVBoxLayout(fraBatch))->addWidget(grdBatch);
    auto* fraList = new QGroupBox(QStringLiteral("Transmittal List"), tab0);
    grdTransmittalList = claimsGrid("grdTransmittalList", fraList);
    (new QVBoxLayout(fraList))->addWidget(grdTransmittalList);
    auto* tab0Layout = new QHBoxLayout(tab0);
    // The batch numbers need little room; the claims take the rest, their names whole.
    tab0Layout->addWidget(fraBatch, 1);
    tab0Layout->addWidget(fraList, 6);
    tabTransmittal->addTab(tab0, QStringLiteral("For Transmittal"));
    auto* tab1 = new QWidget(tabTransmittal);
    auto* fraBatch2 = new QGroupBox(QStringLiteral("Transmittal Number"), tab1);
    grdBatch2 = batchGrid("grdBatch2", fraBatch2);
    (new QVBoxLayout(fraBatch2))->addWidget(grdBatch2);
    auto* fraList2 = new QGroupBox(QStringLiteral("Transmittal List"), tab1);
    grdTransmittalList2 = claimsGrid("grdTransmittalList2", fraList2);
    (new QVBoxLayout(fraList2))->addWidget(grdTransmittalList2);
    cmdUpdate = new QPushButton(QStringLiteral("&Update"), tab1);
    cmdUpdate->setObjectName(QStringLiteral("cmdUpdate"));
    auto* lists1 = new QHBoxLayout;
    lists1->addWidget(fraBatch2, 1);
    lists1->addWidget(fraList2, 6);
    auto* hint = new QHBoxLayout;
    hint->addWidget(
        new QLabel(QStringLiteral("Mark check the batch number and the patient if you want to allocate "
                                  "patient's transmittal # then click UPDATE Button..."),
                   tab1),
        1);
    hint->addWidget(cmdUpdate);
    auto* tab1Layout = new QVBoxLayout(tab1);
    tab1Layout->addLayout(lists1, 1);
    tab1Layout->addLayout(hint);
    tabTransmittal->addTab(tab1, QStringLiteral("Allocation of Transmittal #"));

    cmdGenerate = new QPushButton(QStringLiteral("&Generate Transmittal Report"), this);
    cmdGenerate->setObjectName(QStringLiteral("cmdGenerate"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // Push buttons in a QDialog are auto-default; turned off, Enter in a field can't start an
    // update or a letter.
    for (QPushButton* b : {cmdUpdate, cmdGenerate, cmdClose}) b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdGenerate);
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(top);
    layout->addLayout(options);
    layout->addWidget(tabTransmittal, 1);
    layout->addLayout(buttons);
    resize(1320, 540);

    // cellClicked also gives the column, which the slots drop: a click anywhere in a row counts
    // for the whole row.
    connect(grdBatch, &QTableWidget::cellClicked, this, &frmTransmittalByBatch::grdBatch_Click);
    connect(grdBatch2, &QTableWidget::cellClicked, this, &frmTransmittalByBatch::grdBatch2_Click);
    connect(grdTransmittalList, &QTableWidget::cellClicked, this,
            &frmTransmittalByBatch::grdTransmittalList_Click);
    connect(grdTransmittalList2, &QTableWidget::cellClicked, this,
            &frmTransmittalByBatch::grdTransmittalList2_Click);
    connect(cmdUpdate, &QPushButton::clicked, this, &frmTransmittalByBatch::cmdUpdate_Click);
    connect(cmdGenerate, &QPushButton::clicked, this, &frmTransmittalByBatch::cmdGenerate_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmTransmittalByBatch::cmdClose_Click);
    // clicked comes from the user only, not from setChecked, so setting the box in code loads
    // nothing.
    connect(chkNoCR, &QCheckBox::clicked, this, &frmTransmittalByBatch::LoadTabs);
    // activated fires on a user's choice only, so filling the box and setting its index in
    // Form_Load doesn't start a second load. Where the box lists Medicare types, a choice doesn't
    // reload the lists; it is read when the letter is made.
    connect(cmbType, qOverload<int>(&QComboBox::activated), this, [this] {
        if (!isCaseTypeSite(shared::app().settings.SiteCode)) return;
        const QString text = cmbType->currentText();
        // The numbers match the box index that Form_Load sets from CaseType; any name but the
        // first two counts as 2.
        CaseType = text == QLatin1String("Medical") ? 0 : text == QLatin1String("Surgical") ? 1 : 2;
        // Puts the patient option back to the one PatientType stands for: 3 checks optAll[2],
        // "&O.P.", and a value outside 2 to 4 checks "&All". It has to precede LoadTabs, because
        // query() reads the package option from the button.
        optAll[static_cast<std::size_t>(PatientType >= 2 && PatientType <= 4 ? PatientType - 1 : 0)]
            ->setChecked(true);
        LoadTabs();
    });
}

int frmTransmittalByBatch::Show() {
    Form_Load();
    return ui::showModal(*this);
}

// Runs at each Show, so it must set every widget anew from the fields. The options come before
// LoadTabs, since query() reads some of them from the widgets.
void frmTransmittalByBatch::Form_Load() {
    const QString site = shared::app().settings.SiteCode;
    const QDate today = serverToday();
    // The maximum is set before the date, because a date edit holds its value within its range.
    dpTransDate->setMaximumDate(site == QLatin1String("ZQ") ? QDate(7999, 12, 31) : today);
    dpTransDate->setDate(TransDate);
    fraZURB->setVisible(site == QLatin1String("ZURB"));
    // Without clearing, the entries would pile up with each opening.
    cmbType->clear();
    if (isCaseTypeSite(site)) {
        Label2->setText(QStringLiteral("Case Type"));
        cmbType->addItems(caseTypeNames());
        cmbType->setCurrentIndex(CaseType);
    } else {
        Label2->setText(QStringLiteral("Medicare Type"));
        const auto& types = shared::MemberTypeTable().Types();
        // The type table counts from 1 while the box counts from 0, so MedicType, used as an index
        // below, is one less than the type's place in the table.
        for (int k = 1; k <= types.Count(); ++k) cmbType->addItem(types.Item(k).TypeName);
        cmbType->setCurrentIndex(MedicType);
    }
    const bool allKinds = site == QLatin1String("QOR");
    // Sites other than QOR see only options 0 and 2. Option 3 can still be the checked one there,
    // though hidden, which leaves both visible buttons off.
    for (int i : {1, 3, 4}) OptCancer[static_cast<std::size_t>(i)]->setVisible(allKinds);
    // Blanks around the letter don't matter, and an empty or unlisted one falls to option 3,
    // "Other".
    const QString kind = BatchType.trimmed();
    const int kindOption = kind == QLatin1String("H")   ? 0
                           : kind == QLatin1String("C") ? 1
                           : kind == QLatin1String("R") ? 2
                           : kind == QLatin1String("T") ? 4
                                                        : 3;
    OptCancer[static_cast<std::size_t>(kindOption)]->setChecked(true);
    // PatientType counts from 1 and the buttons from 0: 3 checks optAll[2], and values out of
    // range go to the nearest end, so 0 checks "&All" and 9 checks "&Package".
    optAll[static_cast<std::size_t>(std::clamp(PatientType, 1, 4) - 1)]->setChecked(true);
    // loadUnnumbered disables this tab when it finds no claims, so it is enabled again before the
    // lists are read.
    tabTransmittal->setTabEnabled(1, true);
    LoadTabs();
}

// Gathers the filter for all the list reads. Date, patient type, batch type and refiling come from
// the fields, not from the widgets; only the case rate box and the package option are read off the
// screen.
BatchQuery frmTransmittalByBatch::query() const {
    BatchQuery q;
    q.site = shared::app().settings.SiteCode;
    q.date = TransDate;
    // The fields count from 0 and the query from 1: CaseType 1, "Surgical", is sent as 2.
    q.typeNumber = (isCaseTypeSite(q.site) ? CaseType : MedicType) + 1;
    q.patientType = PatientType;
    q.batchType = BatchType;
    q.subType = TransMemType;
    q.refiled = Refiled == 1;
    q.includeNoCaseRates = chkNoCR->isChecked();
    q.package = optAll[3]->isChecked();
    return q;
}

// Reads both tabs again. A database error skips the steps that are left, so lists further down may
// still show their earlier content.
void frmTransmittalByBatch::LoadTabs() {
    try {
        // One result fills both batch grids, so a row number means the same batch in each;
        // cmdUpdate_Click relies on that.
        const db::Recordset numbers = batchNumbers(query());
        for (QTableWidget* grid : {grdBatch, grdBatch2}) {
            grid->setRowCount(numbers.recordCount());
            shared::bindGrid(*grid, numbers);
        }
        // Checks the first batch and makes it current, which must happen before loadBatchClaims,
        // as that goes by the current row.
        layOutBatches(*grdBatch, true);
        loadBatchClaims();
        loadUnnumbered();
        layOutBatches(*grdBatch2, false);
        // Comes after the binding, because the marks are written over the bound cells; every
        // unnumbered claim starts unchecked.
        layOutClaims(*grdTransmittalList2, false);
    } catch (const db::DbError& e) {
        showError(QStringLiteral("The batches of the date could not be listed."), e.describe());
    }
}

// Writes the state twice: as text in the hidden column, which isChecked reads, and as the visible
// box in column 0. Setting only one of them would let the screen and the logic differ.
void frmTransmittalByBatch::setCheck(QTableWidget& grid, int row, bool checked) {
    const int column = grid.columnCount() == 3 ? kBatchCheckColumn : kClaimCheckColumn;
    grid.setItem(row, column, new QTableWidgetItem(checked ? QStringLiteral("1") : QStringLiteral("0")));
    auto* mark = new QTableWidgetItem;
    mark->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    // ItemIsUserCheckable is left out, so a click can't flip the box by itself; the click slots
    // decide and call setCheck.
    mark->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    grid.setItem(row, 0, mark);
}

bool frmTransmittalByBatch::isChecked(const QTableWidget& grid, int row) const {
    const int column = grid.columnCount() == 3 ? kBatchCheckColumn : kClaimCheckColumn;
    return shared::cellText(grid, row, column) == QLatin1String("1");
}

// Gives the first checked row, or -1 if none is; grdBatch2_Click keeps at most one batch checked.
int frmTransmittalByBatch::checkedRow(const QTableWidget& grid) const {
    for (int r = 0; r < grid.rowCount(); ++r)
        if (isChecked(grid, r)) return r;
    return -1;
}

// With firstChecked the first row gets the mark and the rest lose it. The first row becomes
// current either way, so current and checked are separate things in grdBatch2.
void frmTransmittalByBatch::layOutBatches(QTableWidget& grid, bool firstChecked) {
    grid.setUpdatesEnabled(false);
    // The count must be 3 before setCheck runs, as it picks the mark column by it.
    grid.setColumnCount(3);
    grid.setHorizontalHeaderLabels({QString(), QStringLiteral("Batch #"), QString()});
    grid.setColumnWidth(0, shared::twipsToPixels(grid, 300));
    fitColumn(grid, 1, 1500);
    grid.setColumnHidden(2, true);
    for (int r = 0; r < grid.rowCount(); ++r) setCheck(grid, r, firstChecked && r == 0);
    if (grid.rowCount() > 0) grid.setCurrentCell(0, 1);
    grid.setUpdatesEnabled(true);
}

// Serves both claim grids, each time with all rows checked or all unchecked; any marks set before
// are lost.
void frmTransmittalByBatch::layOutClaims(QTableWidget& grid, bool checked) {
    grid.setUpdatesEnabled(false);
    grid.setColumnCount(9);
    const bool first = &grid == grdTransmittalList;
    grid.setHorizontalHeaderLabels(
        {QString(), QStringLiteral("Adm. #"), QStringLiteral("Patient Name"), QStringLiteral("Confinement"),
         QStringLiteral("Member #"), QStringLiteral("Member Name"), QStringLiteral("Case Type"),
         first ? QStringLiteral("Tracking Number") : QStringLiteral("Tracking No."),
         QStringLiteral("Voluntary")});
    // Twips for columns 0 to 5. Column 0 holds only the box and keeps its fixed width, the others
    // grow with their content.
    const int widths[] = {300, 1000, 2500, 2000, 1500, 2500};
    grid.setColumnWidth(0, shared::twipsToPixels(grid, widths[0]));
    for (int c = 1; c < 6; ++c) fitColumn(grid, c, widths[c]);
    grid.setColumnHidden(6, true);
    grid.setColumnHidden(7, true);
    for (int r = 0; r < grid.rowCount(); ++r) setCheck(grid, r, checked);
    if (grid.rowCount() > 0) grid.setCurrentCell(0, 1);
    grid.setUpdatesEnabled(true);
}

// Runs a read so that the state of each listed claim is recorded along with its rows. Exclusion
// and allocation later look a claim up in shown_ by its admission number, so claim lists should be
// read through here.
db::Recordset frmTransmittalByBatch::readShown(const std::function<db::Recordset()>& read) {
    ListedClaims listed = readListed(shared::conn(), 1, read);
    shown_.add(listed.shown);
    return listed.rows;
}

void frmTransmittalByBatch::loadBatchClaims() {
    // The current row, not the checked one, picks the batch. With no row or a blank number nothing
    // is queried and the list ends up empty and disabled.
    const int row = grdBatch->currentRow();
    const QString number = row < 0 ? QString() : shared::cellText(*grdBatch, row, 1).trimmed();
    // A batch without claims lists none, rather than the claims of the batch shown before.
    const db::Recordset claims =
        number.isEmpty() ? db::Recordset() : readShown([&] { return batchClaims(query(), number, true); });
    grdTransmittalList->setRowCount(claims.recordCount());
    shared::bindGrid(*grdTransmittalList, claims);
    grdTransmittalList->setEnabled(!claims.isEmpty());
    layOutClaims(*grdTransmittalList, true);
}

// Leaves the marks to the caller, which must call layOutClaims afterwards. It also picks the tab:
// with claims left to number the second tab comes to the front, without any it is disabled and the
// first one shows.
void frmTransmittalByBatch::loadUnnumbered() {
    const db::Recordset claims = readShown([&] { return unnumberedClaims(query()); });
    grdTransmittalList2->setRowCount(claims.recordCount());
    shared::bindGrid(*grdTransmittalList2, claims);
    if (claims.isEmpty()) {
        tabTransmittal->setTabEnabled(1, false);
        tabTransmittal->setCurrentIndex(0);
    } else {
        grdTransmittalList2->setEnabled(true);
        tabTransmittal->setCurrentIndex(1);
    }
}

void frmTransmittalByBatch::grdBatch_Click(int row) {
    if (row < 0 || row >= grdBatch->rowCount()) return;
    // Works like a radio button: the clicked batch gets the mark, all others lose it, and clicking
    // it again keeps it.
    for (int r = 0; r < grdBatch->rowCount(); ++r) setCheck(*grdBatch, r, r == row);
    // Needed before the reload, which takes the batch from the current row.
    grdBatch->setCurrentCell(row, 1);
    try {
        loadBatchClaims();
    } catch (const db::DbError& e) {
        showError(QStringLiteral("The claims of the batch could not be listed."), e.describe());
    }
}

void frmTransmittalByBatch::grdBatch2_Click(int row) {
    if (row < 0 || row >= grdBatch2->rowCount()) return;
    // The old state is read before the loop overwrites it. A click on the checked batch clears it,
    // so this grid can have no batch checked, unlike grdBatch.
    const bool wasChecked = isChecked(*grdBatch2, row);
    for (int r = 0; r < grdBatch2->rowCount(); ++r) setCheck(*grdBatch2, r, !wasChecked && r == row);
}

// Claims toggle one by one, so several can be given a number in one update.
void frmTransmittalByBatch::grdTransmittalList2_Click(int row) {
    if (row < 0 || row >= grdTransmittalList2->rowCount()) return;
    setCheck(*grdTransmittalList2, row, !isChecked(*grdTransmittalList2, row));
}

// Takes a claim out of its batch after a question, if the settings allow deleting. The mark is
// cleared while the question is open, and each way out without the change sets it again.
void frmTransmittalByBatch::grdTransmittalList_Click(int row) {
    if (!shared::app().settings.IsAllowDeleteTransmittal || row < 0 || row >= grdTransmittalList->rowCount())
        return;
    const QString idNum = shared::cellText(*grdTransmittalList, row, 1).trimmed();
    // Row 0 is emptied rather than removed when its claim is excluded, so a click on it may find
    // no number and must end here.
    if (idNum.isEmpty()) return;
    setCheck(*grdTransmittalList, row, false);
    if (ui::msgBox(QStringLiteral("Are you sure you want to exclude this patient?"), ui::Buttons::YesNo,
                   QStringLiteral("WARNING")) != ui::Answer::Yes) {
        setCheck(*grdTransmittalList, row, true);
        return;
    }
    try {
        // A refiled batch gives up the claim's refiling only: its first filing was sent and stays.
        undoTransmittal(shown_.of(shared::conn(), idNum), Refiled == 1);
    } catch (const TransmittalRefused& e) {
        setCheck(*grdTransmittalList, row, true);
        ui::msgBox(e.message(), ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Exclamation);
        return;
    } catch (const db::DbError& e) {
        setCheck(*grdTransmittalList, row, true);
        showError(QStringLiteral("The claim was not taken out of the batch."), e.describe());
        return;
    }
    // The first row stays as a blank line, its hidden mark still "0"; later rows are removed.
    // cmdGenerate_Click skips blank numbers, so the blank line doesn't reach the letter.
    if (row == 0) {
        for (int c = 1; c < grdTransmittalList->columnCount(); ++c)
            if (c != kClaimCheckColumn) grdTransmittalList->setItem(row, c, new QTableWidgetItem);
    } else {
        grdTransmittalList->removeRow(row);
    }
}

// Gives the checked batch number to the checked unnumbered claims, then reads the lists again. A
// refusal or an error leaves the marks as they are, so the user can correct the choice and try
// again.
void frmTransmittalByBatch::cmdUpdate_Click() {
    const int batch = checkedRow(*grdBatch2);
    std::vector<ShownTransmittal> claims;
    // Claims are passed as the entries kept in shown_ when they were listed, not as bare admission
    // numbers.
    for (int r = 0; r < grdTransmittalList2->rowCount(); ++r)
        if (isChecked(*grdTransmittalList2, r))
            claims.push_back(shown_.of(shared::conn(), shared::cellText(*grdTransmittalList2, r, 1)));
    try {
        allocateBatchNumber(batch < 0 ? QString() : shared::cellText(*grdBatch2, batch, 1), claims,
                            Refiled == 1);
    } catch (const TransmittalRefused& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Information);
        return;
    } catch (const db::DbError& e) {
        showError(QStringLiteral("No claim was given the number."), e.describe());
        return;
    }
    // Carries the choice over to the first tab by row number, as both grids list the same batches.
    // With batch at -1 no row matches and all marks go off.
    for (int r = 0; r < grdBatch->rowCount(); ++r) setCheck(*grdBatch, r, r == batch);
    // Must come before loadBatchClaims, so that the first tab lists the batch that just received
    // the claims.
    if (batch >= 0 && batch < grdBatch->rowCount()) grdBatch->setCurrentCell(batch, 1);
    // Has its own try because the numbers are already given at this point: a failed reload must
    // not be reported as a failed allocation.
    try {
        loadUnnumbered();
        layOutClaims(*grdTransmittalList2, false);
        loadBatchClaims();
    } catch (const db::DbError& e) {
        showError(QStringLiteral("The numbers were given, but the lists could not be read again."),
                  e.describe());
    }
}

// Index of the checked patient option, from 0 for "&All" to 3 for "&Package", or -1 if none is
// checked.
int frmTransmittalByBatch::patientTypeOption() const {
    for (int i = 0; i < 4; ++i)
        if (optAll[static_cast<std::size_t>(i)]->isChecked()) return i;
    return -1;
}

// Records the letter, shows it and then does the follow-up entries, in that order. A database
// error in any step skips those after it, the log entry included.
void frmTransmittalByBatch::cmdGenerate_Click() {
    const QString site = shared::app().settings.SiteCode;
    const QString employee = shared::app().userSession().EmployeeCode();
    const int batchRow = grdBatch->currentRow();
    const QString number = batchRow < 0 ? QString() : shared::cellText(*grdBatch, batchRow, 1).trimmed();
    // Every claim listed under the current batch goes in, whatever its mark; only rows without an
    // admission number are left out.
    QStringList ids;
    for (int r = 0; r < grdTransmittalList->rowCount(); ++r) {
        const QString id = shared::cellText(*grdTransmittalList, r, 1).trimmed();
        if (!id.isEmpty()) ids << id;
    }
    const int option = patientTypeOption();
    // The stored patient type counts from 1: "&O.P.", option 2, becomes 3, and no option at all
    // counts as "&All", 1.
    const int p = option < 0 ? 1 : option + 1;
    // The letter takes its date from the date field, while the lists were read for TransDate.
    const QDate date = dpTransDate->date();
    try {
        if (!isCaseTypeSite(site))
            shared::MemberTypeTable().Select(QString::number(cmbType->currentIndex() + 1));
        // Recorded before the letter is put together and shown.
        recordBatchLetter(ids, employee, date, Refiled == 1, p);
        // Collects the letter's choices, partly from the widgets as they stand now and partly from
        // the fields set by the opener.
        LetterRequest r;
        r.reportOption = option;
        // With "&Package" the letter counts no claim.
        r.count = option == 3 ? 0 : letterCount(option, ids);
        r.caseTypeSite = isCaseTypeSite(site);
        r.caseTypeName = cmbType->currentText();
        r.hemo = chkHemo->isChecked();
        r.voluntary = chkVoluntary->isChecked();
        r.hemoOption = OptCancer[0]->isChecked();
        r.chemoOption = OptCancer[2]->isChecked();
        r.outright = OutRightDeduction;
        r.firstIdNum =
            grdTransmittalList->rowCount() > 0 ? shared::cellText(*grdTransmittalList, 0, 1) : QString();
        r.date = date;
        r.direct = DirectFile;
        r.refiled = Refiled == 1;
        r.transmittalNum = number;
        // Without a claim the patient type is sent as 0, a value the options themselves can't
        // produce.
        r.patientType = ids.isEmpty() ? 0 : p;
        r.eClaims = chkEClaims->isChecked();
        r.withUserName = true;
        showTransmittalLetter(r);
        shared::ClaimRecord().PrepareTransmittal(employee, date);
        // Only site QOR records the quality objective, and only once the letter has been shown.
        if (site == QLatin1String("QOR")) recordQualityObjective(ids, shared::GetUserName(employee), date);
        shared::WriteLog(employee, QStringLiteral("Trans#: ") + number +
                                       QStringLiteral(" - Generate Transmittal Report by Batch"));
    } catch (const db::DbError& e) {
        showError(QStringLiteral("The letter of the batch could not be made."), e.describe());
    }
}

void frmTransmittalByBatch::cmdClose_Click() {
    try {
        shared::WriteLog(shared::app().userSession().EmployeeCode(),
                         QStringLiteral("Exit Transmittal Report by Batch"));
    } catch (const db::DbError&) {
        // Closing goes ahead; the log entry is only a record of it.
    }
    accept();
}

}  // namespace transmittal
