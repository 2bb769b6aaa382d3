/*
 * Lists the claims of a transmittal date, or the work lists of claims still to be sent, and reads
 * the list again when a filter changes. kind() gathers the filters, readListed reads the claims
 * with their shown state, and bindList puts them into the grid and keeps that state.
 * optCaseType_Click serves the list options and most filters, optTransType_Click the two views
 * without a visible control, and transTypeView_ tells reload() which of the two to repeat. While
 * loading_ is set, list handlers return at once, so Form_Load can set the controls without reading
 * a list for each. The grid's last row is the blank entry row, and the buttons depend on whether
 * it is the current one.
 */
#include "frmTransmittalReport.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "TransmittalSite.h"
#include "platform/ui/Dialogs.h"
#include "shared/ActionLog.h"
#include "shared/AppContext.h"
#include "shared/HospitalComponents.h"
#include "shared/PickWidgets.h"
#include "transmittal_store.h"

namespace transmittal {

namespace {

// Returns the widget with its own type, so that creating, naming and storing it fit in one
// expression.
template <class W>
W* named(W* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The index becomes part of the object name: "OptCancer" with index 3 gives "OptCancer_3".
QRadioButton* optionButton(const QString& caption, const char* name, int index, QWidget* parent) {
    auto* b = new QRadioButton(caption, parent);
    b->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index));
    return b;
}

}  // namespace

frmTransmittalReport::frmTransmittalReport(QWidget* parent) : TransmittalEntryDialog(parent) {
    setObjectName(QStringLiteral("frmTransmittalReport"));
    setWindowTitle(QStringLiteral("Transmittal Report"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // buildUi has to run first, since connectHandlers connects the widgets it creates. The options
    // buildUi checks at its end therefore have none of those handlers to run yet.
    buildUi();
    connectHandlers();
}

frmTransmittalReport& frmTransmittalReport::instance() {
    return shared::app().state.instances.get<frmTransmittalReport>();
}

void frmTransmittalReport::buildUi() {
    auto* fraAdm = new QGroupBox(QStringLiteral("&1. Admission No. Entry"), this);
    txtAdmNum = named(new QLineEdit(fraAdm), "txtAdmNum");
    new shared::UpperCaseTyping(*txtAdmNum);
    cmdAdd = named(new QPushButton(QStringLiteral("&Add"), fraAdm), "cmdAdd");
    auto* admRow = new QHBoxLayout(fraAdm);
    admRow->addWidget(txtAdmNum, 1);
    admRow->addWidget(cmdAdd);

    auto* fraDate = new QGroupBox(QStringLiteral("&3. Transmittal Date"), this);
    dpTransDate = named(new QDateEdit(fraDate), "dpTransDate");
    dpTransDate->setCalendarPopup(true);
    dpTransDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    (new QHBoxLayout(fraDate))->addWidget(dpTransDate);

    fraType = named(new QGroupBox(QStringLiteral("&4. Medicare Type"), this), "fraType");
    cmbType = named(new QComboBox(fraType), "cmbType");
    // A type may be typed as well as picked, and kind() passes on both the index and the text.
    // NoInsert keeps typed text from becoming an item of the list.
    cmbType->setEditable(true);
    cmbType->setInsertPolicy(QComboBox::NoInsert);
    (new QHBoxLayout(fraType))->addWidget(cmbType);

    auto* top = new QHBoxLayout;
    top->addWidget(fraAdm, 3);
    top->addWidget(fraDate, 2);
    top->addWidget(fraType, 2);

    auto* fraClaims = new QGroupBox(QStringLiteral("&2. Claims for Transmittal"), this);
    flexMSHEntry = newListGrid("flexMSHEntry", fraClaims);
    flexMSHEntry->setMinimumSize(620, 300);
    chkOutRight = named(new QCheckBox(QStringLiteral("Outright Deduction"), fraClaims), "chkOutRight");
    chkDirect = named(new QCheckBox(QStringLiteral("Direct Filing"), fraClaims), "chkDirect");
    chkRefiled = named(new QCheckBox(QStringLiteral("Refiled"), fraClaims), "chkRefiled");
    chkRefiled->setStyleSheet(QStringLiteral("color: #8b0000"));
    chkTransmitted =
        named(new QCheckBox(QStringLiteral("Show Transmitted Claims"), fraClaims), "chkTransmitted");
    chkAlphabetically =
        named(new QCheckBox(QStringLiteral("Alphabetically Arranged"), fraClaims), "chkAlphabetically");
    chkHemo = named(new QCheckBox(QStringLiteral("Hemodialysis"), fraClaims), "chkHemo");
    chkVoluntary = named(new QCheckBox(QStringLiteral("Voluntary"), fraClaims), "chkVoluntary");
    chkEClaims = named(new QCheckBox(QStringLiteral("E-Claims"), fraClaims), "chkEClaims");
    cmdDelete = named(new QPushButton(QStringLiteral("&Delete"), fraClaims), "cmdDelete");
    cmdClear = named(new QPushButton(QStringLiteral("&Clear"), fraClaims), "cmdClear");
    cmdForTransmittal =
        named(new QPushButton(QStringLiteral("Patient For Transmittal "), fraClaims), "cmdForTransmittal");
    const char* batchCaptions[] = {"Hemo", "Radio Therapy", "Chemo", "Other", "TP"};
    // Each button's id in the group equals its array index, and kind() reports that index as the
    // batch option.
    auto* batchGroup = new QButtonGroup(this);
    for (int i = 0; i < 5; ++i) {
        OptCancer[static_cast<std::size_t>(i)] =
            optionButton(QLatin1String(batchCaptions[i]), "OptCancer", i, fraClaims);
        batchGroup->addButton(OptCancer[static_cast<std::size_t>(i)], i);
    }
    auto* checks = new QGridLayout;
    checks->addWidget(chkOutRight, 0, 0);
    checks->addWidget(chkDirect, 0, 1);
    checks->addWidget(chkRefiled, 0, 2);
    checks->addWidget(chkTransmitted, 1, 0);
    checks->addWidget(chkAlphabetically, 1, 1);
    checks->addWidget(chkHemo, 2, 0);
    checks->addWidget(chkVoluntary, 2, 1);
    checks->addWidget(chkEClaims, 2, 2);
    auto* batchRow = new QHBoxLayout;
    // Shown from left to right as Other, Hemo, Chemo, Radio Therapy, TP. The indexes do not follow
    // this order, and the rest of the class goes by the index, so moving a button belongs here and
    // not in the captions array.
    for (int i : {3, 0, 2, 1, 4}) batchRow->addWidget(OptCancer[static_cast<std::size_t>(i)]);
    batchRow->addStretch(1);
    auto* claimButtons = new QHBoxLayout;
    claimButtons->addWidget(cmdDelete);
    claimButtons->addWidget(cmdClear);
    claimButtons->addWidget(cmdForTransmittal);
    claimButtons->addStretch(1);
    auto* claimsLayout = new QVBoxLayout(fraClaims);
    claimsLayout->addWidget(flexMSHEntry, 1);
    claimsLayout->addLayout(checks);
    claimsLayout->addLayout(batchRow);
    claimsLayout->addLayout(claimButtons);

    auto* fraModes = new QGroupBox(this);
    auto* modes = new QVBoxLayout(fraModes);
    const char* modeCaptions[] = {"Medical Case Rate", "Procedural Case Rate", "Transmitted",
                                  "All Case Rate"};
    auto* modeGroup = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        OptCaseType[static_cast<std::size_t>(i)] =
            optionButton(QLatin1String(modeCaptions[i]), "OptCaseType", i, fraModes);
        modeGroup->addButton(OptCaseType[static_cast<std::size_t>(i)], i);
    }
    OptCaseType[2]->setStyleSheet(QStringLiteral("color: #0000c0"));
    // The order on screen is Transmitted, All Case Rate, Medical, Procedural. The index stays the
    // list mode that a click passes to optCaseType_Click, so Transmitted is mode 2 although it
    // stands first.
    for (int i : {2, 3, 0, 1}) modes->addWidget(OptCaseType[static_cast<std::size_t>(i)]);
    // The fee-for-service and case-rate views have no control of their own: the program selects them.
    auto* transTypeGroup = new QButtonGroup(this);
    optTransType[1] = optionButton(QStringLiteral("Fee For Service"), "optTransType", 1, this);
    optTransType[2] = optionButton(QStringLiteral("Case Rate"), "optTransType", 2, this);
    // The index is also the mode that selectTransType passes on and the transType that kind()
    // reports, so the array is filled from 1, and 0 is left to mean that neither is checked.
    for (int i : {1, 2}) {
        optTransType[static_cast<std::size_t>(i)]->hide();
        transTypeGroup->addButton(optTransType[static_cast<std::size_t>(i)], i);
    }

    fraSubType = named(new QGroupBox(QStringLiteral("SSS -Type"), this), "fraSubType");
    auto* subTypes = new QVBoxLayout(fraSubType);
    const char* subCaptions[] = {"Employed", "Pensioner", "Self Employed"};
    for (int i = 0; i < 3; ++i) {
        optOptions[static_cast<std::size_t>(i)] =
            optionButton(QLatin1String(subCaptions[i]), "optOptions", i, fraSubType);
        subTypes->addWidget(optOptions[static_cast<std::size_t>(i)]);
    }

    auto* side = new QVBoxLayout;
    side->addWidget(fraModes);
    side->addWidget(fraSubType);
    side->addStretch(1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(fraClaims, 1);
    middle->addLayout(side);

    cmdGenerate = named(new QPushButton(QStringLiteral("&Generate Transmittal Report"), this), "cmdGenerate");
    cmdGenerateXML = named(new QPushButton(QStringLiteral("Generate &XML"), this), "cmdGenerateXML");
    cmdGenerateNew =
        named(new QPushButton(QStringLiteral("&Tentative Transmittal Report"), this), "cmdGenerateNew");
    cmdClose = named(new QPushButton(QStringLiteral("&Close"), this), "cmdClose");
    const char* allCaptions[] = {"&All", "&I.P.", "&O.P.", "&Case Rate"};
    // These buttons and the hidden optTransType ones share the dialog as their parent. Without
    // separate groups Qt would treat them as one exclusive set, and checking a view would uncheck
    // the patient option.
    auto* patientGroup = new QButtonGroup(this);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cmdGenerate);
    bottom->addWidget(cmdGenerateXML);
    bottom->addWidget(cmdGenerateNew);
    bottom->addStretch(1);
    for (int i = 0; i < 4; ++i) {
        optAll[static_cast<std::size_t>(i)] = optionButton(QLatin1String(allCaptions[i]), "optAll", i, this);
        patientGroup->addButton(optAll[static_cast<std::size_t>(i)], i);
        bottom->addWidget(optAll[static_cast<std::size_t>(i)]);
    }
    bottom->addStretch(1);
    bottom->addWidget(cmdClose);
    // Push buttons in a QDialog are auto-default, so Enter in the admission number could press one
    // of them. The loop finds only buttons that already exist and has to stay after the last one
    // is created.
    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addLayout(bottom);

    OptCaseType[2]->setChecked(true);
    optOptions[0]->setChecked(true);
    cmdGenerateXML->setEnabled(false);
    cmdForTransmittal->hide();
    cmdGenerateNew->hide();
    fraSubType->hide();
    setEmptyLayout(false);
    watchEntry(txtAdmNum, flexMSHEntry);
}

void frmTransmittalReport::connectHandlers() {
    connect(cmdAdd, &QPushButton::clicked, this, &frmTransmittalReport::cmdAdd_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmTransmittalReport::cmdDelete_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmTransmittalReport::cmdClear_Click);
    connect(cmdForTransmittal, &QPushButton::clicked, this, &frmTransmittalReport::cmdForTransmittal_Click);
    connect(cmdGenerate, &QPushButton::clicked, this, &frmTransmittalReport::cmdGenerate_Click);
    connect(cmdGenerateNew, &QPushButton::clicked, this, &frmTransmittalReport::cmdGenerateNew_Click);
    connect(cmdGenerateXML, &QPushButton::clicked, this, &frmTransmittalReport::cmdGenerateXML_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmTransmittalReport::cmdClose_Click);
    // The caption serves as the button's state. As "&Add" it needs text in the entry field; as
    // "&Change", set by updateButtons for a claim row, it stays enabled whatever the field holds.
    connect(txtAdmNum, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (cmdAdd->text() == QLatin1String("&Add")) cmdAdd->setEnabled(!text.isEmpty());
    });
    connect(dpTransDate, &QDateEdit::dateChanged, this, [this] {
        if (!loading_) optCaseType_Click(TransmittalListMode);
    });
    connect(cmbType, qOverload<int>(&QComboBox::activated), this, &frmTransmittalReport::cmbType_Click);
    // activated reports a choice made by the user and misses plain typing, so the change of the
    // text reloads the list too. strBatchState is cleared first because it described the list of
    // the former type.
    connect(cmbType, &QComboBox::editTextChanged, this, [this] {
        if (loading_) return;
        strBatchState.clear();
        optCaseType_Click(TransmittalListMode);
    });
    // clicked comes from the user and not from setChecked. Code such as showListOption can
    // therefore check a button without starting another read through these connections; with
    // toggled, optCaseType_Click would call itself again.
    for (QCheckBox* box : {chkAlphabetically, chkRefiled})
        connect(box, &QCheckBox::clicked, this, [this] { optCaseType_Click(TransmittalListMode); });
    for (QRadioButton* b : OptCancer)
        connect(b, &QRadioButton::clicked, this, [this] { optCaseType_Click(TransmittalListMode); });
    for (int i = 0; i < 4; ++i) {
        connect(OptCaseType[static_cast<std::size_t>(i)], &QRadioButton::clicked, this,
                [this, i] { optCaseType_Click(i); });
        connect(optAll[static_cast<std::size_t>(i)], &QRadioButton::clicked, this,
                [this, i] { optAll_Click(i); });
    }
    for (QRadioButton* b : optOptions)
        connect(b, &QRadioButton::clicked, this, &frmTransmittalReport::optOptions_Click);
    // Both signals are needed: currentCellChanged covers moves by keyboard or code, and
    // cellClicked covers a click on the cell that is already current.
    connect(flexMSHEntry, &QTableWidget::currentCellChanged, this, &frmTransmittalReport::updateButtons);
    connect(flexMSHEntry, &QTableWidget::cellClicked, this, &frmTransmittalReport::updateButtons);
}

int frmTransmittalReport::Show() {
    Form_Load();
    return ui::showModal(*this);
}

// Puts the dialog into its opening state each time it is shown: today's date, the transmitted list
// and the type list that fits the site. The controls are filled while loading_ is set.
// cmbType_Click and selectAll come after it is cleared, because optCaseType_Click would otherwise
// return without reading a list.
void frmTransmittalReport::Form_Load() {
    const QString site = currentSite();
    const auto& settings = shared::app().settings;
    cmdForTransmittal->setVisible(site != QLatin1String("NEPT"));
    const bool caseTypes = isCaseTypeSite(site);
    fraType->setTitle(caseTypes ? QStringLiteral("&4. Case Type") : QStringLiteral("&4. Medicare Type"));
    for (QCheckBox* box : {chkHemo, chkVoluntary, chkEClaims}) box->setVisible(caseTypes);
    TransmittalListMode = 2;
    picked_.clear();
    loading_ = true;
    const QDate today = serverToday();
    // The maximum is set before the date because QDateEdit keeps its date within the range. In a
    // dialog last loaded yesterday, setting today first would be held back to yesterday's maximum.
    // ZQ alone may choose a later date than today.
    dpTransDate->setMaximumDate(site == QLatin1String("ZQ") ? QDate(7999, 12, 31) : today);
    dpTransDate->setDate(today);
    cmdAdd->setEnabled(false);
    cmdDelete->setEnabled(settings.IsAllowDeleteTransmittal);
    cmbType->clear();
    if (caseTypes) {
        cmbType->addItems(caseTypeNames());
        // If the names hold no "Medical", findText gives -1, which also empties the text. Setting
        // the edit text afterwards makes sure kind() still gets "Medical" as its typeText.
        cmbType->setCurrentIndex(cmbType->findText(QStringLiteral("Medical")));
        cmbType->setEditText(QStringLiteral("Medical"));
    } else {
        const auto& types = shared::MemberTypeTable().Types();
        // The types count from 1 and the combo box from 0, so type 3 is found at index 2. With no
        // types at all the index is set to -1.
        for (int k = 1; k <= types.Count(); ++k) cmbType->addItem(types.Item(k).TypeName);
        cmbType->setCurrentIndex(types.Count() > 0 ? 0 : -1);
    }
    txtAdmNum->clear();
    strBatchState.clear();
    strIndexNumber.clear();
    blnCloseWithoutAsking = false;
    loading_ = false;
    cmbType_Click();
    selectAll(0);
    cmdGenerateNew->setVisible(settings.isAllowTentativeTransmittal);
    // Radio Therapy, Other and TP are offered at QOR only. Hemo and Chemo, indexes 0 and 2, are
    // left as they are.
    const bool allBatchKinds = site == QLatin1String("QOR");
    for (int i : {1, 3, 4}) OptCancer[static_cast<std::size_t>(i)]->setVisible(allBatchKinds);
}

// Takes a snapshot of the filter controls for the list queries. A patientOption of -1 means that
// no patient button is checked, which happens after deselectCaseRate. With no batch button
// checked, batchOption keeps the value TransmittalKind starts with. Callers take a new snapshot
// for each read, so a control has to be set before the read to count.
TransmittalKind frmTransmittalReport::kind() const {
    TransmittalKind k;
    k.site = currentSite();
    k.patientOption = -1;
    for (int i = 0; i < 4; ++i)
        if (optAll[static_cast<std::size_t>(i)]->isChecked()) k.patientOption = i;
    for (int i = 0; i < 5; ++i)
        if (OptCancer[static_cast<std::size_t>(i)]->isChecked()) k.batchOption = i;
    k.direct = chkDirect->isChecked();
    k.refiled = chkRefiled->isChecked();
    k.typeIndex = cmbType->currentIndex();
    k.typeText = cmbType->currentText();
    k.subTypeOption = -1;
    for (int i = 0; i < 3; ++i)
        if (optOptions[static_cast<std::size_t>(i)]->isChecked()) k.subTypeOption = i;
    k.transType = optTransType[1]->isChecked() ? 1 : optTransType[2]->isChecked() ? 2 : 0;
    return k;
}

// ---- The grid.

void frmTransmittalReport::setEmptyLayout(bool layoutB) {
    transmittedRows_.clear();
    flexMSHEntry->clear();
    flexMSHEntry->setColumnCount(7);
    flexMSHEntry->setRowCount(1);
    flexMSHEntry->setHorizontalHeaderLabels(
        {QStringLiteral("#"), QStringLiteral("Adm. #"), QStringLiteral("Patient Name"),
         QStringLiteral("Member Name"), layoutB ? QString() : QStringLiteral("Case Type"),
         layoutB ? QStringLiteral("Confinement Date") : QStringLiteral("Tracking No."),
         layoutB ? QStringLiteral(" Claims") : QString()});
    // A tenth of the grid's width for the number, two for the admission number and seven for each
    // name (and the confinement): names are given room to be read whole, and the grid scrolls
    // sideways to them.
    const int width = std::max(flexMSHEntry->width(), flexMSHEntry->minimumWidth());
    // A grid 620 wide, the minimum buildUi sets, gives a tenth of 62 and columns of 62, 124, 434
    // and 434. Together they take 1054, hence the sideways scrolling.
    const int tenth = std::max(40, width / 10);
    flexMSHEntry->setColumnWidth(0, tenth);
    flexMSHEntry->setColumnWidth(1, tenth * 2);
    flexMSHEntry->setColumnWidth(2, tenth * 7);
    flexMSHEntry->setColumnWidth(3, tenth * 7);
    // Hidden states outlast clear(), and bindList hides columns from 4 on. All three are therefore
    // set again in both directions, or a layout B grid would keep its confinement and claims
    // columns hidden after a list was bound.
    flexMSHEntry->setColumnHidden(4, true);
    flexMSHEntry->setColumnHidden(5, !layoutB);
    flexMSHEntry->setColumnHidden(6, !layoutB);
    if (layoutB) {
        flexMSHEntry->setColumnWidth(5, tenth * 7);
        flexMSHEntry->setColumnWidth(
            6, std::max(width / 8, flexMSHEntry->horizontalHeader()->sectionSizeHint(6)));
    }
    flexMSHEntry->horizontalHeader()->setStretchLastSection(false);
    flexMSHEntry->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    numberGridRows(*flexMSHEntry);
}

void frmTransmittalReport::ClearGrid() { setEmptyLayout(false); }
void frmTransmittalReport::ClearGridNew() { setEmptyLayout(true); }

// Fills the grid from a list read by readListed. Field c goes to grid column c + 1, behind the row
// number, and one row more than the list has is kept for entry. keptColumns of 0 takes every
// field. With 4, a list of six fields gives grid columns 0 to 4, of which 4 is hidden. It also
// clears transmittedRows_, so a caller that wants it filled must do so afterwards.
void frmTransmittalReport::bindList(ListedClaims listed, int keptColumns) {
    const db::Recordset& rows = listed.rows;
    shown_ = std::move(listed.shown);
    transmittedRows_.clear();
    const int columns = keptColumns > 0 ? std::min(keptColumns, rows.columnCount()) : rows.columnCount();
    QStringList headers{QStringLiteral("#")};
    for (int c = 0; c < columns; ++c) headers << rows.columns().at(c);
    flexMSHEntry->setColumnCount(columns + 1);
    flexMSHEntry->setHorizontalHeaderLabels(headers);
    flexMSHEntry->setRowCount(rows.recordCount() + 1);
    // The last row gets no items. The callers here empty the grid beforehand, which is what leaves
    // that row blank.
    for (int r = 0; r < rows.recordCount(); ++r)
        for (int c = 0; c < columns; ++c)
            flexMSHEntry->setItem(r, c + 1, new QTableWidgetItem(rows.at(r, c).toText()));
    // What lies past the names is the list's working data.
    for (int c = 4; c <= columns; ++c) flexMSHEntry->setColumnHidden(c, true);
    numberGridRows(*flexMSHEntry);
}

void frmTransmittalReport::RowNumber() { numberGridRows(*flexMSHEntry); }

int frmTransmittalReport::SearchFromList(const QString& idNum) const {
    return gridRowOf(*flexMSHEntry, idNum);
}

// The search counts rows from 1: a result of 3 makes grid row 2 current. A result of 0 or less
// leaves the current cell alone, and the caller gets the number as found.
int frmTransmittalReport::GetRow(const QString& idNum) {
    const int row = SearchFromList(idNum);
    if (row > 0) flexMSHEntry->setCurrentCell(row - 1, 1);
    return row;
}

// The entry row gives an element too, so index r in the result is grid row r.
QStringList frmTransmittalReport::listedIdNums() const {
    QStringList ids;
    for (int r = 0; r < flexMSHEntry->rowCount(); ++r) ids << shared::cellText(*flexMSHEntry, r, 1);
    return ids;
}

bool frmTransmittalReport::listNumbered() const {
    // Only the transmitted list carries the claims' numbers; the work lists hold the package in the
    // same place, which says nothing of a number.
    int numberColumn = -1;
    // bindList takes the headers from the list's field names, so the column is found by name
    // wherever it stands. The headers of setEmptyLayout include no such name, so an empty list
    // counts as not numbered.
    for (int c = 1; c < flexMSHEntry->columnCount(); ++c)
        if (const QTableWidgetItem* h = flexMSHEntry->horizontalHeaderItem(c);
            h && h->text() == QLatin1String("TransmittalNum"))
            numberColumn = c;
    if (numberColumn < 0) return false;
    // A single claim with a number is enough; blanks do not count as one.
    for (int r = 0; r < flexMSHEntry->rowCount(); ++r)
        if (!shared::cellText(*flexMSHEntry, r, numberColumn).trimmed().isEmpty()) return true;
    return false;
}

// Fits Add and Delete to the current row. In a grid of five rows, rows 0 to 3 are claims and give
// "&Change", while row 4, or no current row, gives "&Add". Delete needs a claim row and also the
// setting that allows it.
void frmTransmittalReport::updateButtons() {
    const bool entryRow =
        flexMSHEntry->currentRow() < 0 || flexMSHEntry->currentRow() == flexMSHEntry->rowCount() - 1;
    if (entryRow) {
        cmdAdd->setText(QStringLiteral("&Add"));
        cmdAdd->setEnabled(!txtAdmNum->text().isEmpty());
        cmdDelete->setEnabled(false);
    } else {
        cmdAdd->setText(QStringLiteral("&Change"));
        cmdAdd->setEnabled(true);
        cmdDelete->setEnabled(shared::app().settings.IsAllowDeleteTransmittal);
    }
}

// ---- Lists.

void frmTransmittalReport::LoadList(const QDate& date, const QString&, bool) {
    // Fills the grid with the transmitted claims of the date, using the filters kind() reads from
    // the controls.
    const bool layoutB = currentSite() == QLatin1String("YARC");
    flexMSHEntry->setUpdatesEnabled(false);
    setEmptyLayout(layoutB);
    ListedClaims listed = readListed(
        shared::conn(), 0, [&] { return transmittedList(kind(), date, chkAlphabetically->isChecked()); });
    if (listed.rows.isEmpty()) {
        // No transmitted claims under these filters means a new batch. The empty grid laid out
        // above stays in place for entry.
        strBatchState = QStringLiteral("NEW");
        blnListHasRows = false;
    } else {
        // The order matters twice here. The admission numbers are copied before listed is moved
        // into bindList, and they are stored after it because bindList clears transmittedRows_.
        QStringList transmitted;
        for (int r = 0; r < listed.rows.recordCount(); ++r) transmitted << listed.rows.at(r, 0).toText().trimmed();
        bindList(std::move(listed), 4);
        transmittedRows_ = transmitted;
        blnListHasRows = true;
        strBatchState.clear();
    }
    flexMSHEntry->setCurrentCell(flexMSHEntry->rowCount() - 1, 1);
    flexMSHEntry->setUpdatesEnabled(true);
    // currentCellChanged is emitted only if the current cell really changes, so the entry row's
    // button state is set here as well and does not rely on updateButtons.
    cmdAdd->setText(QStringLiteral("&Add"));
    cmdDelete->setEnabled(false);
}

// The common start of both list handlers: a blank grid, state "NEW" and Generate enabled. The mode
// is stored before anything is read, because later filter changes and reload() repeat the stored
// mode. LoadList clears "NEW" again when it finds claims.
void frmTransmittalReport::startList(int mode) {
    cmdForTransmittal->setEnabled(true);
    strBatchState = QStringLiteral("NEW");
    ClearGrid();
    cmdGenerate->setEnabled(true);
    TransmittalListMode = mode;
}

// Reads the list of one list option. Mode 2 is the transmitted list and goes through LoadList; the
// other modes ask workList for claims.
void frmTransmittalReport::optCaseType_Click(int mode) {
    if (loading_) return;
    startList(mode);
    transTypeView_ = false;
    showListOption(mode);
    if (mode == 2) {
        cmdForTransmittal->setEnabled(false);
        LoadList(dpTransDate->date(), memberTypeNumber(kind()), chkRefiled->isChecked());
        // With no claims, row 0 is the blank entry row, so its empty admission number keeps the
        // XML button disabled.
        cmdGenerateXML->setEnabled(!shared::cellText(*flexMSHEntry, 0, 1).isEmpty());
        return;
    }
    cmdGenerateXML->setEnabled(false);
    // ZURB's no-package lists are no case-rate lists: Generate must not tag them as such.
    if (currentSite() == QLatin1String("ZURB") && (cmbType->currentIndex() + 1 == 3 || mode == 1))
        deselectCaseRate();
    // kind() is called inside the read, after deselectCaseRate may have run, so the query sees the
    // patient option as it stands now. An empty result leaves the blank grid from startList.
    ListedClaims listed = readListed(
        shared::conn(), 0, [&] { return workList(kind(), mode, chkAlphabetically->isChecked(), false); });
    if (!listed.rows.isEmpty()) bindList(std::move(listed), 0);
    numberGridRows(*flexMSHEntry);
}

// Reads the list of a fee-for-service (1) or case-rate (2) view. It differs from optCaseType_Click
// in the last argument to workList, and mode 2 means Case Rate here but Transmitted there.
void frmTransmittalReport::optTransType_Click(int mode) {
    if (loading_) return;
    startList(mode);
    const bool plainZurb = currentSite() == QLatin1String("ZURB") && cmbType->currentIndex() + 1 == 3;
    // Choosing "&Case Rate" lists the transmitted claims first; they stay when no claim waits.
    bool transmittedShown = false;
    if (mode == 1 || plainZurb) {
        deselectCaseRate();
    } else if (mode == 2 && !optAll[3]->isChecked()) {
        // This leads through optAll_Click to optCaseType_Click with the mode startList has just
        // stored. That mode is 2, so LoadList fills the grid with the transmitted claims.
        selectAll(3);
        TransmittalListMode = mode;
        transmittedShown = true;
    }
    ListedClaims listed = readListed(
        shared::conn(), 0, [&] { return workList(kind(), mode, chkAlphabetically->isChecked(), true); });
    // Waiting claims replace the transmitted ones, and ClearGrid first removes those rows and
    // restores the column layout. Without waiting claims the grid stays as it is.
    if (!listed.rows.isEmpty()) {
        ClearGrid();
        bindList(std::move(listed), 0);
        transmittedShown = false;
    }
    numberGridRows(*flexMSHEntry);
    // The views of their own list what no list-mode option names; the other modes list what their
    // option lists.
    const bool ownView = mode == 1 || mode == 2 || plainZurb;
    // Set this late because the nested optCaseType_Click resets it to false. If mode 2 finds no
    // waiting claim, the transmitted list is still on screen, so the flag stays false, option 2 is
    // checked and reload() repeats that same list.
    transTypeView_ = ownView && !transmittedShown;
    showListOption(transmittedShown ? 2 : ownView ? -1 : mode);
}

// Unchecks Case Rate alone. If it was the checked option, none is left and kind() reports -1; if
// another one is checked, that one stays.
void frmTransmittalReport::deselectCaseRate() {
    // An exclusive group keeps its checked button: it lets go only while it is not exclusive.
    QButtonGroup* group = optAll[3]->group();
    if (group) group->setExclusive(false);
    optAll[3]->setAutoExclusive(false);
    optAll[3]->setChecked(false);
    optAll[3]->setAutoExclusive(true);
    if (group) group->setExclusive(true);
}

void frmTransmittalReport::cmbType_Click() {
    strBatchState.clear();
    optCaseType_Click(TransmittalListMode);
    if (currentSite() == QLatin1String("QEL")) showSubTypeFrame();
}

// Offers the sub-types for SSS and GSIS and hides them for other types. The comparison is exact,
// so a typed "sss" hides the frame. The third button is shared: subTypeOption 2 means Self
// Employed or Indigent depending on the type text.
void frmTransmittalReport::showSubTypeFrame() {
    const QString text = cmbType->currentText();
    if (text != QLatin1String("SSS") && text != QLatin1String("GSIS")) {
        fraSubType->hide();
        return;
    }
    const bool gsis = text == QLatin1String("GSIS");
    fraSubType->setTitle(gsis ? QStringLiteral("GSIS-Type") : QStringLiteral("SSS-Type"));
    optOptions[2]->setText(gsis ? QStringLiteral("Indigent") : QStringLiteral("Self Employed"));
    fraSubType->show();
}

void frmTransmittalReport::optAll_Click(int index) {
    if (currentSite() == QLatin1String("QOR") && (index == 1 || index == 2)) {
        // At QOR, I.P. and O.P. go with the batch kind Other. It is checked before the list is
        // read so that kind() reports batch option 3, and setChecked causes no read of its own.
        OptCancer[3]->setChecked(true);
        optCaseType_Click(TransmittalListMode);
        return;
    }
    optCaseType_Click(TransmittalListMode);
}

void frmTransmittalReport::optOptions_Click() {
    LoadList(dpTransDate->date(), memberTypeNumber(kind()), chkRefiled->isChecked());
}

// Lets code choose an option as a click would. The handler is called directly since setChecked
// emits no clicked signal.
void frmTransmittalReport::selectCaseType(int index) {
    OptCaseType[static_cast<std::size_t>(index)]->setChecked(true);
    optCaseType_Click(index);
}

void frmTransmittalReport::selectAll(int index) {
    optAll[static_cast<std::size_t>(index)]->setChecked(true);
    optAll_Click(index);
}

// The hidden buttons have no connection in connectHandlers, so checking one does nothing until the
// handler is called here.
void frmTransmittalReport::selectTransType(int index) {
    optTransType[static_cast<std::size_t>(index)]->setChecked(true);
    optTransType_Click(index);
}

// The stored mode alone does not name the list, since 1 and 2 stand for different lists in the two
// handlers. transTypeView_ tells which handler made the one on screen.
void frmTransmittalReport::reload() {
    if (transTypeView_)
        optTransType_Click(TransmittalListMode);
    else
        optCaseType_Click(TransmittalListMode);
}

// Modes 0 to 3 have a button of their own. Another value, such as the -1 from optTransType_Click,
// unchecks all four, so that no option claims a list it did not make. Neither path reads a list.
void frmTransmittalReport::showListOption(int mode) {
    if (mode >= 0 && mode < 4) {
        OptCaseType[static_cast<std::size_t>(mode)]->setChecked(true);
        return;
    }
    // An exclusive group keeps its checked button: it lets go only while it is not exclusive.
    QButtonGroup* group = OptCaseType[0]->group();
    if (group) group->setExclusive(false);
    for (QRadioButton* b : OptCaseType) {
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
    if (group) group->setExclusive(true);
}

void frmTransmittalReport::clearEntry() {
    txtAdmNum->clear();
    txtAdmNum->setFocus();
}

void frmTransmittalReport::cmdClose_Click() {
    // The log entry is written before close() is called, so it stands whatever closing then does.
    shared::WriteLog(shared::app().userSession().EmployeeCode(), QStringLiteral("Exit Transmittal Report"));
    close();
}

}  // namespace transmittal
