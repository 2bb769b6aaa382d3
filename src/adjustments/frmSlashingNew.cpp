#include "frmSlashingNew.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <set>

#include "AdjustmentOpenings.h"
#include "ComputationOpener.h"
#include "ItemGrid.h"
#include "SlashingReach.h"
#include "SlashingRules.h"
#include "SlashingWidgets.h"
#include "compensable_store.h"
#include "frmOverMedication.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "shared/ActionLog.h"
#include "shared/AppContext.h"
#include "shared/ClaimLookups.h"
#include "shared/Format.h"

namespace adjustments {

namespace {
constexpr int kSlashingNewColumns = 14;
}  // namespace

frmSlashingNew::frmSlashingNew(QWidget* parent) : SlashingDialog(parent) { buildUi(); }

frmSlashingNew& frmSlashingNew::instance() { return shared::app().state.instances.get<frmSlashingNew>(); }

void frmSlashingNew::buildUi() {
    setObjectName(QStringLiteral("frmSlashingNew"));
    setWindowTitle(QStringLiteral("Slashing of Items"));
    auto* main = new QVBoxLayout(this);

    fraActivate = makeActivateFrame(true);
    main->addWidget(fraActivate);

    main->addWidget(makeItemListFrame(), 1);

    auto* bottom = new QGridLayout;
    bottom->addWidget(new QLabel(QStringLiteral("SEARCH"), this), 0, 0);
    cmbSearch = makeSearchCombo();
    cmbSearch->setCurrentIndex(-1);
    bottom->addWidget(cmbSearch, 0, 1);
    bottom->setColumnStretch(2, 1);
    lblTotal1 = addTotal(bottom, 0, 3, QStringLiteral("TOTAL OF COMPENSABLE"), QStringLiteral("lblTotal1"));
    lblTOTAL = addTotal(bottom, 1, 3, QStringLiteral("TOTAL OF NONCOMPENSABLE"), QStringLiteral("lblTOTAL"));
    main->addLayout(bottom);

    auto* buttons = makeProgressRow();
    cmdUpdate = addRowButton(buttons, QStringLiteral("Update Charges"), QStringLiteral("cmdUpdate"));
    cmdPrint = addRowButton(buttons, QStringLiteral("Print Charges"), QStringLiteral("cmdPrint"));
    cmdExit = addRowButton(buttons, QStringLiteral("Close"), QStringLiteral("cmdExit"));
    main->addLayout(buttons);
    main->addWidget(makeStatusBar());

    connectCommon();
    connectSearchUpdateClose(this);
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    resize(760, 600);
}

void frmSlashingNew::Form_Load() {
    // Every opening starts from the window's design state.
    awaitActivation();
    cmdUpdate->setVisible(false);
    cmdPrint->setVisible(false);
    cmdExit->setEnabled(false);
    pb1->setVisible(false);  // shown while the items are inserted
    startOpening();
    reach_ = SlashingReach::Everything;
    switch (openingMode()) {
        case Opening::Editing:
            showLoadedItems();
            setProgressRange();
            break;
        case Opening::Viewing:
            showLoadedItems();
            openForWork();
            cmdExit->setEnabled(true);
            break;
        case Opening::Saving:
            FormatItemGrid();
            LoadCompensableItems();
            ShowTagPictures();
            HideOtherDepartmentRows();
            ComputeTotals();
            setProgressRange();
            break;
    }
    refreshed_ = false;
}

// The billing opens this window only where the hospital keeps one copy; the pharmacy's entry opens
// it at every hospital.
bool frmSlashingNew::oneCopy() const {
    return !pharmacy() || shared::app().settings.SlashingForm == QLatin1String("2");
}

bool frmSlashingNew::CheckCompensable() { return store::hasCopy(idNum_, workingUser()); }
bool frmSlashingNew::CheckDumpCharges() { return store::hasDumpCharges(idNum_, employeeCode()); }

void frmSlashingNew::FormatItemGrid() { grdCompensable->format(itemListWidths(kSlashingNewColumns)); }

void frmSlashingNew::keepShownLines() { shownLines_ = store::storedLines(idNum_); }

void frmSlashingNew::LoadCompensableItems() {
    db::Recordset items;
    if (refreshed_ && department_ == QLatin1String("BILLING"))
        items = store::itemList(QStringLiteral("Medicare..Medic_GetNewCompensable"),
                                {idNum_, QStringLiteral("1")});
    else if (refreshed_ && department_ == QLatin1String("PHARMA"))
        items = store::itemList(QStringLiteral("Medicare..Medic_GetNewCompensable"),
                                {idNum_, QStringLiteral("2")});
    else
        items = store::itemList(QStringLiteral("Medicare..Medic_GetCompensableNew"), {idNum_});
    keepShownLines();
    grdCompensable->bind(items);
    if (!items.isEmpty()) grdCompensable->setEnabled(true);
}

void frmSlashingNew::ReloadCompensableItems() {
    const db::Recordset items =
        store::itemList(QStringLiteral("Medicare..Medic_GetLoadCompensable"), {idNum_});
    keepShownLines();
    grdCompensable->bind(items);
    if (!items.isEmpty()) grdCompensable->setEnabled(true);
}

void frmSlashingNew::ShowTagPictures() { showTagPictures(CheckCompensable()); }

void frmSlashingNew::paintTag(int row, bool cut) {
    SlashingDialog::paintTag(row, cut);
    grdCompensable->setRowBackColor(row, cut ? cutRowColor() : QColor(Qt::white));
}

void frmSlashingNew::HideOtherDepartmentRows() {
    if (viewingOnly_) return;
    const bool billing = department_ == QLatin1String("BILLING");
    const bool pharma = department_ == QLatin1String("PHARMA");
    if (!billing && !pharma) return;
    for (int r = 1; r < grdCompensable->Rows(); ++r) {
        const bool pharmacyRow = grdCompensable->TextMatrix(r, colLocation) == QLatin1String("20");
        if ((billing && pharmacyRow) || (pharma && !pharmacyRow)) grdCompensable->setItemRowHidden(r, true);
    }
}

void frmSlashingNew::LoadCategoryPHICAmount(const QString& position) {
    if (!opener_) return;
    if (position != QLatin1String("2") && position != QLatin1String("3")) return;
    writeCategoryShare(*opener_, position, store::categoryInsurerAmount(idNum_, position), inPatient());
}

// One rewrite per category the list holds, as a rewrite per row would write the same cells.
void frmSlashingNew::AutoComputation() {
    if (!CheckDumpCharges()) return;
    std::set<QString> positions;
    for (int r = 1; r < grdCompensable->Rows(); ++r)
        positions.insert(grdCompensable->TextMatrix(r, colPosition));
    for (const QString& p : positions) LoadCategoryPHICAmount(p);
}

void frmSlashingNew::ShowPrint() {
    cmdPrint->setVisible(department_ == QLatin1String("PHARMA"));
    cmdUpdate->setVisible(true);
}

void frmSlashingNew::showLoadedItems() {
    FormatItemGrid();
    LoadCompensableItems();
    ShowTagPictures();
    ComputeTotals();
}

void frmSlashingNew::showReloadedItems() {
    FormatItemGrid();
    ReloadCompensableItems();
    ShowTagPictures();
    HideOtherDepartmentRows();
    ComputeTotals();
    ShowPrint();
}

void frmSlashingNew::cmdActivate_Click() {
    // The claim has one copy: activating it over another user's posted items would take them over,
    // and tags would change them unseen. The pharmacy slashes its own lines apart from the billing:
    // over them its activation adds only the lines of its department the copy lacks and leaves
    // every stored row as it is.
    reach_ = reachOrRefuse(pharmacy());
    if (reach_ == SlashingReach::Nothing) return;
    // The pharmacy takes over no line of the claim's one copy: a line stored there stays with the
    // user who made it, so that his Refresh still takes his own rows and the cuts in them. It adds
    // only the lines the copy lacks.
    const bool keepStored = reach_ == SlashingReach::PharmacyLinesOnly || (pharmacy() && oneCopy());
    fraActivate->setVisible(false);
    cmbSearch->setEnabled(true);
    fraCompensable->setEnabled(true);
    pb1->setVisible(true);
    std::vector<store::ItemRow> rows = itemRowsOf(*grdCompensable, employeeCode());
    for (int r = 1; r < grdCompensable->Rows(); ++r) {
        const QString drugUser = grdCompensable->TextMatrix(r, colDrugUser);
        if (grdCompensable->TextMatrix(r, colPosition) == QLatin1String("2") && !drugUser.isEmpty())
            rows[static_cast<std::size_t>(r - 1)].user = drugUser;
    }
    if (reach_ == SlashingReach::PharmacyLinesOnly)
        std::erase_if(
            rows, [](const store::ItemRow& row) { return row.locationId.trimmed() != QLatin1String("20"); });
    // The inserts and the rebuild that follows them are stored together or not at all.
    if (!storeActivation(oneCopy() ? QStringLiteral("Medicare..Medic_InsertCompensableNew")
                                   : QStringLiteral("Medicare..Medic_InsertCompensable"),
                         rows, oneCopy() ? store::Rebuild::Claim : store::Rebuild::PerUser, keepStored)) {
        fraActivate->setVisible(true);
        cmbSearch->setEnabled(false);
        fraCompensable->setEnabled(false);
        pb1->setVisible(false);
        return;
    }
    if (!CheckMedActual() && !shared::CompensableDumpExists(idNum_)) AutoComputation();
    showReloadedItems();
    openForWork();
    cmdExit->setEnabled(true);
}

bool frmSlashingNew::rowTaggable(int row) const {
    return !grdCompensable->TextMatrix(row, colCode).isEmpty() ||
           !grdCompensable->TextMatrix(row, colRevenue).isEmpty();
}

bool frmSlashingNew::storeTag(int row, bool cut) {
    const QString key =
        store::lineKey(grdCompensable->TextMatrix(row, colCode), grdCompensable->TextMatrix(row, colRevenue),
                       grdCompensable->TextMatrix(row, colRefNum));
    // Over another user's posted slashing the pharmacy tags only pharmacy lines.
    if (reach_ == SlashingReach::PharmacyLinesOnly &&
        grdCompensable->TextMatrix(row, colLocation).trimmed() != QLatin1String("20")) {
        ui::msgBox(pharmacyOnlyWords(postingUser_), ui::Buttons::Ok, QStringLiteral("Slashing Message"),
                   ui::Icon::Exclamation);
        return false;
    }
    store::ItemRow item = itemRowOf(*grdCompensable, row, employeeCode());
    item.cut = cut;
    std::vector<store::StoredLine> stored;
    const bool written = writeStep([&] {
        // Where each user keeps a copy, the pharmacy's cut of its line is the claim's: it goes
        // into every copy, so that no computation asks the insurer for the line.
        if (pharmacy() && !oneCopy() && item.locationId.trimmed() == QLatin1String("20"))
            stored = store::tagPharmacyLine(idNum_, item, shownLines_.value(key), employeeCode());
        else
            stored = store::tagLineOfClaim(idNum_, item, shownLines_.value(key),
                                           oneCopy() ? QString() : employeeCode());
    });
    if (written) shownLines_.insert(key, stored);
    return written;
}

void frmSlashingNew::tagShown(int row) {
    if (department_ != QLatin1String("PHARMA")) LoadCategoryPHICAmount(grdCompensable->TextMatrix(row, colPosition));
}

void frmSlashingNew::cmbSearch_Click() {
    const QString choice = cmbSearch->currentText();
    if ((department_ == QLatin1String("PHARMA") && choice != QLatin1String("PHARMACY")) ||
        (department_ == QLatin1String("BILLING") && choice == QLatin1String("PHARMACY"))) {
        ui::msgBox(QStringLiteral("Sorry you cannot search this option!"), ui::Buttons::Ok, {},
                   ui::Icon::Information);
        return;
    }
    const db::Recordset items = searchedItems();
    keepShownLines();
    if (!items.isEmpty()) grdCompensable->setEnabled(true);
    grdCompensable->bind(items);
    ShowTagPictures();
    ComputeTotals();
}

void frmSlashingNew::cmdUpdate_Click() {
    if (!supervisorAllows(QStringLiteral("Update Charges"))) return;
    if (updateChargesRefused(false)) return;
    if (!openOverMedication(department_, idNum_)) return;
    showReloadedItems();
    // Allowances refused or left as they were leave the items as they are.
    if (!frmOverMedication::instance().Stored()) return;
    // The pharmacy's allowance of its line reaches every user's copy of it.
    writeStep([&] { store::rebuildAfterAllowances(idNum_, QString(), oneCopy()); }, false);
}

void frmSlashingNew::cmdPrint_Click() {
    try {
        openPharmacyChargesReport(idNum_);
    } catch (const db::DbError& e) {
        reportFailure(e);
    }
}

void frmSlashingNew::cmdExit_Click() {
    if (department_ != QLatin1String("PHARMA")) writeBackOnClose();
    accept();
}

}  // namespace adjustments
