// The main window's patient lists: loading, searching and filtering, tab changes, picking a
// row, the row marks and the treatment flags, and the options each tab allows.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>

#include "DispatchRules.h"
#include "TaskWindows.h"
#include "frmMedicare.h"
#include "platform/db/DbError.h"
#include "platform/hospital/AdmissionNumber.h"
#include "platform/ui/Dialogs.h"
#include "reportviewer/frmView3.h"
#include "rights/RightsFlags.h"
#include "shared/AppContext.h"
#include "shared/ClaimLookups.h"
#include "shared/HospitalComponents.h"
#include "store.h"

namespace shell {

namespace {

// The two lists run in parallel: width i belongs to name i. applyColumnWidths walks the widths and
// asks the model for the caption of the same column, so a caption added without its width would
// leave the lists out of step.
struct Captions {
    QStringList names;
    QList<int> widths;
};

// Tabs 0 to 4 have their own captions, and any other number falls to the confinement sub-list,
// which setCaptionRow(5) relies on. emptyPosted matters on tab 4 alone: the seven names stay the
// same, but some widths shrink, such as Refiled from 17 characters to 11.
Captions captionsOf(int tab, bool emptyPosted) {
    switch (tab) {
        case 0:
            return {{"Patient Name", "Admitted", "Discharged", "Account #", "Admission #"},
                    {63, 13, 14, 12, 11}};
        case 1:
            return {{"Patient Name", "OPD Number", "Account Number", "Birth Date"}, {70, 16, 15, 13}};
        case 2:
            return {{"Patient Name", "Birth Date", "Hospital Number", "Admission Number"}, {67, 13, 20, 16}};
        case 3:
            return {{"Patient Name", "Admission #", "Account #", "Date Computed", "Computed by"},
                    {77, 14, 13, 16, 48}};
        case 4:
            if (emptyPosted)
                return {{"Patient Name", "Member Number", "Admitted", "Discharged", "Admission #",
                         "Transmittal", "Refiled"},
                        {64, 14, 13, 12, 12, 13, 11}};
            return {{"Patient Name", "Member Number", "Admitted", "Discharged", "Admission #", "Transmittal",
                     "Refiled"},
                    {67, 14, 13, 12, 12, 14, 17}};
        default:
            // The confinements of the chosen discharged patient.
            return {{"Patient Name", "Discharged", "Account Number", "Admission Number"}, {67, 10, 17, 24}};
    }
}

const QColor kForm1(202, 215, 249);
const QColor kCreditMemo(192, 192, 255);
const QColor kTagged(255, 192, 192);
const QColor kFiled(255, 255, 128);

// The transmittal and filing mark of a claim, when it has one.
std::optional<QColor> transmittalMark(const QString& idNum) {
    // The tag date is asked first and wins: a claim both tagged and filed shows kTagged, and the
    // filing lookup is skipped for it.
    if (!shared::GetTransmittalTagDate(idNum).isEmpty()) return kTagged;
    if (shared::IsClaimFiled(idNum)) return kFiled;
    return std::nullopt;
}

}  // namespace

// This index drives the tab switches throughout the window: 0 confined, 1 out-patients, 2
// discharged, 3 computed, 4 posted.
int frmMedicare::currentTab() const { return ssTabMed->currentIndex(); }

// Reads from the model rather than the screen, so a hidden column can still be read. The cast is
// unchecked: the view passed in must have a ListModel as its model.
QString frmMedicare::cell(const QTableView* view, int column) const {
    const auto* model = static_cast<const ListModel*>(view->model());
    // No row picked (a saved computation took the picked claim off its list) reads no claim: a
    // command never acts on a claim the clerk did not pick.
    if (!view->currentIndex().isValid()) return {};
    return model->text(view->currentIndex().row(), column);
}

void frmMedicare::applyColumnWidths(QTableView* view, const ListModel& model) {
    // A caption's width counts characters; the column is never narrower than its caption.
    const QFontMetrics metrics = view->fontMetrics();
    const int charWidth = metrics.averageCharWidth();
    for (int c = 0; c < model.widths().size(); ++c) {
        const int caption =
            metrics.horizontalAdvance(model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
        // With an average character of 7 pixels, a width of 12 asks for 84 pixels; a caption 90
        // pixels wide asks for 108 with its margin, and the larger value wins.
        view->horizontalHeader()->resizeSection(c, std::max(model.widths()[c] * charWidth, caption + 18));
    }
}

// Numbers below 5 index lists_ and flexMSHList, and 5 or more selects the sub-list, so the caller
// must not pass a negative tab. The captions go into the model before the sizing, because
// applyColumnWidths reads both names and widths back from it.
void frmMedicare::setCaptionRow(int tab, bool emptyPosted) {
    const Captions c = captionsOf(tab, emptyPosted);
    ListModel* model = tab < 5 ? lists_[static_cast<size_t>(tab)] : subList_;
    model->setCaptions(c.names, c.widths);
    applyColumnWidths(tab < 5 ? flexMSHList[static_cast<size_t>(tab)] : flexMSHSubList, *model);
}

// Works out one flag per command for the given tab, then applies it to the toolbar button and the
// menu action together. A tab outside 0 to 4 leaves the present state as it is.
void frmMedicare::EnableDisableOptions(int tab) {
    if (tab < 0 || tab > 4) return;
    const rights::RightsFlags& f = rights::Flags();
    const bool zq = shared::app().settings.SiteCode == QLatin1String("ZQ");
    // The five values stand in tab order, so on tab 3 the fourth is taken: for data entry that is
    // RightDataEntry.
    const auto pick = [tab](std::array<bool, 5> byTab) { return byTab[static_cast<size_t>(tab)]; };
    // On the first three tabs the site decides and the user's right is not asked.
    // mnuMedicareDataEntry_Click repeats the same site test, so the two must change together.
    const bool dataEntry = pick({zq, zq, zq, f.RightDataEntry, f.RightDataEntry});
    // The posted tab is false for everyone, which matches mnuAutomaticComputation_Click returning
    // early on tab 4.
    const bool compute = pick({f.RightAutomaticComputation, f.RightAutomaticComputation,
                               f.RightAutomaticComputation, f.RightAutomaticComputation, false});
    const bool fee = pick({false, false, f.RightFeeAdjustment, f.RightFeeAdjustment, false});
    const bool payment = pick({false, false, false, false, f.RightPaymentEntry});
    const bool soa =
        pick({f.RightSOAComplete, f.RightSOAComplete, f.RightSOAComplete, f.RightSOAComplete, false});
    const bool form34 = pick({f.RightForm3And4, f.RightForm3And4, f.RightForm3And4, f.RightForm3And4, false});
    // The toolbar's Form II button follows the same right as its menu.
    const bool form2 = pick({false, false, false, false, f.RightClaimForm2});
    const bool transmittal = f.RightTransmittalReport;

    // Button and menu action take the same flag. A command changed in one block and not in the
    // other would be open from the toolbar and closed in the menu, or the reverse.
    toolButton(3)->setEnabled(dataEntry);
    toolButton(4)->setEnabled(compute);
    toolButton(5)->setEnabled(fee);
    toolButton(7)->setEnabled(payment);
    toolButton(9)->setEnabled(soa);
    toolButton(10)->setEnabled(form34);
    toolButton(11)->setEnabled(form2);
    toolButton(12)->setEnabled(transmittal);
    action(QStringLiteral("mnuMedicareDataEntry"))->setEnabled(dataEntry);
    action(QStringLiteral("mnuAutomaticComputation"))->setEnabled(compute);
    action(QStringLiteral("mnuFeeAdjustment"))->setEnabled(fee);
    action(QStringLiteral("mnuPaymentEntry"))->setEnabled(payment);
    action(QStringLiteral("mnuSOAComplete"))->setEnabled(soa);
    action(QStringLiteral("mnuForm3"))->setEnabled(form34);
    action(QStringLiteral("mnuMedicareClaim"))->setEnabled(form2);
    action(QStringLiteral("mnuTransmittalReport"))->setEnabled(transmittal);
}

// Gives the code the out-patient query expects: 1 for current, 2 for past, and 0 when neither
// button is checked.
int frmMedicare::optRegistration() const {
    int code = 0;
    if (optCurrent->isChecked()) code = 1;
    if (optPast->isChecked()) code = 2;
    return code;
}

// The group is not the tab number: LoadLists passes 0 for out-patients, 1 for discharged and 2 for
// computed. The result is 0 when no button of the group is checked.
int frmMedicare::optSex(int group) const {
    int code = 0;
    if (optAll[static_cast<size_t>(group)]->isChecked()) code = 1;
    if (optMale[static_cast<size_t>(group)]->isChecked()) code = 2;
    if (optFemale[static_cast<size_t>(group)]->isChecked()) code = 3;
    return code;
}

// The third choice does more than filter the posted list: it also sends data entry to the direct
// window and turns a double-click on that list into a delete.
int frmMedicare::optPatientType() const {
    int code = 0;
    if (optPT[0]->isChecked()) code = 1;
    if (optPT[1]->isChecked()) code = 2;
    if (optPT[2]->isChecked()) code = 3;
    return code;
}

// Code 2 is the out-patient choice; mnuAutomaticComputation_Click reads the same button to pick
// the out-patient computation.
int frmMedicare::optComputedType() const {
    int code = 0;
    if (optInOut[0]->isChecked()) code = 1;
    if (optInOut[1]->isChecked()) code = 2;
    return code;
}

// Reloads one tab from its search box and filters: captions first, then the rows, the row marks
// and the current row, and on the discharged tab the confinements too. A database error does not
// leave early; it runs on through the empty-list path, so painting and the cursor are restored.
void frmMedicare::LoadLists(int tab) {
    if (tab < 0 || tab > 4) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setStatus(QStringLiteral("Loading List..."));
    QTableView* view = flexMSHList[static_cast<size_t>(tab)];
    ListModel* model = lists_[static_cast<size_t>(tab)];
    view->setUpdatesEnabled(false);
    setCaptionRow(tab);
    if (tab == 2) {
        QPalette p = view->palette();
        p.setColor(QPalette::Highlight, QColor(192, 192, 255));
        p.setColor(QPalette::HighlightedText, Qt::black);
        view->setPalette(p);
    }
    // Marks are taken off while the rows are replaced. Tabs 0, 3 and 4 put theirs back after the
    // load; tabs 1 and 2 go without.
    model->setMarker({});
    model->setMarkText(std::nullopt);
    // The confined list is short and its last row is made current, so it is read whole; the
    // others are read a screen at a time (ListModel).
    bool failed = false;
    try {
        hospital::ClaimRecord& claims = shared::ClaimRecord();
        db::Connection& connection = shared::app().db();
        const QString search = txtSearch[static_cast<size_t>(tab)]->text();
        switch (tab) {
            case 0:
                model->setRecordset(claims.ListConfined(search));
                break;
            case 1: {
                // A numeric search gets the suffix B, so 12345 is sent as 12345B. The comparison
                // with the trimmed text keeps a number typed with blanks around it out of this
                // case, and it goes to the query as typed.
                const bool numeric = rules::isNumericIdNum(search) && search == search.trimmed();
                model->setQuery(connection,
                                claims.ListOutPatientsQuery(numeric ? search + QLatin1Char('B') : search,
                                                            optRegistration(), optSex(0)));
                break;
            }
            case 2:
                model->setQuery(connection, claims.ListDischargedQuery(search, optSex(1)));
                break;
            case 3:
                model->setQuery(connection, store::computedListQuery(search, optSex(2), optComputedType(),
                                                                     chkRecent->isChecked() ? 1 : 0));
                break;
            case 4: {
                // ALL is recognised by its text and sent as 0 wherever it stands in the box; any
                // other choice is sent as its position.
                const int type =
                    cmbType->currentText().trimmed() == QLatin1String("ALL") ? 0 : cmbType->currentIndex();
                model->setQuery(connection, store::postedListQuery(search, type, optPatientType(),
                                                                   chkWithPayments->isChecked() ? 1 : 0));
                break;
            }
        }
    } catch (const db::DbError& e) {
        failed = true;
        // Qt stacks override cursors. The wait cursor is lifted so the message shows a normal
        // pointer, then set again so that the restore at the end has one to remove.
        QApplication::restoreOverrideCursor();
        ui::msgBox(QStringLiteral("The list could not be loaded.\n\n") + e.describe(), ui::Buttons::Ok,
                   QStringLiteral("ERROR"), ui::Icon::Critical);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    // A failed load is treated like an empty result, so rows of an earlier search do not stay on
    // screen under the new filter. The posted tab changes to its narrower captions first.
    if (failed || model->resultRows() == 0) {
        if (tab == 4) setCaptionRow(4, true);
        model->clear();
    }
    applyColumnWidths(view, *model);
    if (tab == 3) {
        // Column 6 carries the credit memo flag and has no caption of its own, since this tab
        // names five columns. It is hidden from view, but the marker below and cmdPrintCM_Click
        // still read it from the model.
        view->setColumnHidden(6, model->resultRows() > 0 && model->columnCount() > 1);
        model->setMarker([](const ListModel& m, int row) -> std::optional<QColor> {
            // The transmittal mark comes before the credit memo: a claim with both shows the
            // transmittal or filing colour.
            if (const auto mark = transmittalMark(m.text(row, 1))) return mark;
            if (m.text(row, 6) == QLatin1String("True")) return kCreditMemo;
            return std::nullopt;
        });
    }
    if (tab == 0) {
        model->setMarker([](const ListModel& m, int row) -> std::optional<QColor> {
            if (store::hasForm1(m.text(row, 4))) return kForm1;
            return std::nullopt;
        });
        model->setMarkText(QColor(Qt::black));
    }
    if (tab == 4)
        model->setMarker([](const ListModel& m, int row) { return transmittalMark(m.text(row, 4)); });
    view->setUpdatesEnabled(true);
    // The confined list leaves its last row current; the others their first.
    const int current = tab == 0 ? model->rowCount() - 1 : 0;
    // The flag is up just while the code itself moves the current row, which sets this move apart
    // from a pick by the clerk.
    inLoad_ = true;
    view->setCurrentIndex(model->index(current, 0));
    inLoad_ = false;
    // Column 2 is the hospital number of the patient just made current. After a failed load an
    // empty number is passed, so the sub-list does not follow a row that was never read.
    if (tab == 2) LoadSubReceivableList(failed ? QString() : model->text(current, 2));
    setStatus(QString());
    QApplication::restoreOverrideCursor();
}

// Fills the sub-list with one patient's confinements and makes the first current. If the query
// throws, rows is still the empty recordset it started as, and the sub-list is cleared after the
// message.
void frmMedicare::LoadSubReceivableList(const QString& hospNum) {
    flexMSHSubList->setUpdatesEnabled(false);
    setCaptionRow(5);
    db::Recordset rows;
    try {
        rows = shared::ClaimRecord().ListConfinements(hospNum);
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("The confinements could not be loaded.\n\n") + e.describe(),
                   ui::Buttons::Ok, QStringLiteral("ERROR"), ui::Icon::Critical);
    }
    if (rows.recordCount() == 0)
        subList_->clear();
    else
        subList_->setRecordset(std::move(rows));
    applyColumnWidths(flexMSHSubList, *subList_);
    // The earlier value is put back instead of false, so a call made while the flag is already up
    // does not lower it for the caller.
    const bool nested = inLoad_;
    inLoad_ = true;
    flexMSHSubList->setCurrentIndex(subList_->index(0, 0));
    inLoad_ = nested;
    flexMSHSubList->setUpdatesEnabled(true);
}

// The list loaded is that of the current tab; index just names the button to switch off. The
// button stays off until filterChanged finds a changed filter, so a disabled button means the list
// matches its filters.
void frmMedicare::cmdSearch_Click(int index) {
    LoadLists(currentTab());
    cmdSearch[static_cast<size_t>(index)]->setEnabled(false);
}

void frmMedicare::txtSearch_Change(int index) { filterChanged(index); }

// With automatic search on, a change reloads at once; otherwise it just enables the search button
// and the old rows stay. Changes made before loaded_ is set are ignored.
void frmMedicare::filterChanged(int searchButton) {
    if (!loaded_) return;
    if (mnuAutoSearch->isChecked())
        LoadLists(currentTab());
    else
        cmdSearch[static_cast<size_t>(searchButton)]->setEnabled(true);
}

// Without automatic search the tab shows the rows it last held. The tab also indexes txtSearch
// here, so it must be 0 to 4 even though EnableDisableOptions tolerates other values.
void frmMedicare::ssTabMed_Click(int tab) {
    if (!loaded_) return;
    // Only the chosen tab's page is on screen, so only its controls take the focus.
    EnableDisableOptions(tab);
    if (mnuAutoSearch->isChecked()) LoadLists(tab);
    // The skip works once: the tab change that finds it set also resets it, and the next one moves
    // the focus again.
    if (blnSkipTabFocus)
        blnSkipTabFocus = false;
    else
        txtSearch[static_cast<size_t>(tab)]->setFocus();
    const rights::RightsFlags& f = rights::Flags();
    action(QStringLiteral("mnuReason"))->setEnabled(tab == 4 && f.RightReasonForUnderpayment);
    action(QStringLiteral("mnuPHICReceived"))->setEnabled(tab == 4 && f.RightIndividualTagging);
    action(QStringLiteral("mnuForm1"))->setEnabled(f.RightForm1Entry);
    // The boxes still show the flags of the claim picked on the previous tab, so they are blanked
    // until selectionRefresh reads a claim here.
    clearTreatment();
}

// Keeps SelectedIdNum_, which GetSelectedHospNum depends on, in step with the picked row, then
// shows that claim's treatment flags. A call for a list that is not on the current tab is ignored,
// so a late event cannot replace the selection.
void frmMedicare::selectionRefresh(int tab) {
    if (tab != currentTab()) return;
    switch (tab) {
        case 0:
        case 4:
            SelectedIdNum_ = cell(flexMSHList[static_cast<size_t>(tab)], 4).trimmed();
            break;
        // On the discharged tab the claim is the confinement chosen in the sub-list.
        case 2:
            SelectedIdNum_ = cell(flexMSHSubList, 3).trimmed();
            break;
        default:
            SelectedIdNum_ = cell(flexMSHList[static_cast<size_t>(tab)], 1).trimmed();
            break;
    }
    refreshTreatment(SelectedIdNum_);
}

// With no claim the boxes are disabled and cleared. With a claim they are enabled, and a failed
// read ends like a claim without a match: unchecked boxes and no message.
void frmMedicare::refreshTreatment(const QString& idNum) {
    for (QCheckBox* box : {chkHemo, chkChemo, chkRT}) box->setEnabled(!idNum.isEmpty());
    if (idNum.isEmpty()) {
        clearTreatment();
        return;
    }
    const bool outPatient = currentTab() == 1 || !hospital::isAdmissionNumber(idNum);
    std::optional<store::Treatment> t;
    try {
        t = store::readTreatment(idNum, outPatient);
    } catch (const db::DbError&) {
    }
    if (!t) {
        // No admission matches: the boxes show nothing rather than another patient's flags.
        clearTreatment();
        return;
    }
    chkHemo->setChecked(t->hemodialysis);
    chkChemo->setChecked(t->chemo);
    chkRT->setChecked(t->radiotherapy);
}

void frmMedicare::clearTreatment() {
    // In Qt, setChecked emits toggled but not clicked. The chkHemo_Click family must not be tied
    // to toggled, or clearing and refreshing the boxes would write flags to the picked claim.
    for (QCheckBox* box : {chkHemo, chkChemo, chkRT}) box->setChecked(false);
}

// Takes the claim from the picked row, not from SelectedIdNum_, and does nothing when no row is
// picked. The column name is handed straight to the store, so it must be one the store knows.
void frmMedicare::storeTreatment(const QString& column, QCheckBox* box) {
    const int tab = currentTab();
    QString idNum;
    switch (tab) {
        case 0:
        case 4:
            idNum = cell(flexMSHList[static_cast<size_t>(tab)], 4);
            break;
        case 2:
            idNum = cell(flexMSHSubList, 3);
            break;
        default:
            idNum = cell(flexMSHList[static_cast<size_t>(tab)], 1);
            break;
    }
    if (idNum.trimmed().isEmpty()) return;
    // The first two tabs settle the kind themselves: confined is in-patient, out-patient is
    // out-patient. On the others the form of the number decides, as the computed and posted lists
    // can hold both kinds.
    const bool outPatient = tab == 1 || (tab != 0 && !hospital::isAdmissionNumber(idNum.trimmed()));
    try {
        store::storeTreatment(idNum.trimmed(), outPatient, column, box->isChecked());
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("The treatment flag could not be stored.\n\n") + e.describe(),
                   ui::Buttons::Ok, QStringLiteral("ERROR"), ui::Icon::Critical);
    }
}

void frmMedicare::chkHemo_Click() { storeTreatment(QStringLiteral("IsHemodialysis"), chkHemo); }
void frmMedicare::chkChemo_Click() { storeTreatment(QStringLiteral("IsChemo"), chkChemo); }
void frmMedicare::chkRT_Click() { storeTreatment(QStringLiteral("IsRadiotherapy"), chkRT); }

void frmMedicare::cmdPrintCM_Click() {
    // Only the claim the clerk picked: with none picked nothing is printed.
    if (cell(flexMSHList[3], 6) != QLatin1String("True")) return;
    auto& view = reportviewer::frmView3::instance();
    view.setWhatReport(18);
    view.setIdNum(cell(flexMSHList[3], 1));
    ui::showModal(view);
}

void frmMedicare::flexMSHList_Click(int tab) {
    selectionRefresh(tab);
    if (tab == 3) {
        mnuCF3MCP->setEnabled(true);
        mnuCF3NonMCP->setEnabled(true);
    }
}

// On the posted tab with the third patient type chosen, a double-click offers to delete the
// record. In every case the selection is refreshed afterwards, and the confined and out-patient
// tabs go on to the patient's account.
void frmMedicare::flexMSHList_DblClick(int tab) {
    if (tab == 4 && optPT[2]->isChecked() && !cell(flexMSHList[4], 4).isEmpty()) {
        if (ui::msgBox(QStringLiteral("Are you sure you want to delete this record?"), ui::Buttons::YesNo,
                       QStringLiteral("Message"), ui::Icon::Information) == ui::Answer::Yes) {
            try {
                store::deleteDirectFiling(cell(flexMSHList[4], 4));
            } catch (const db::DbError& e) {
                ui::msgBox(QStringLiteral("The record could not be deleted.\n\n") + e.describe(),
                           ui::Buttons::Ok, QStringLiteral("ERROR"), ui::Icon::Critical);
            }
            // The list is searched again whether or not the delete succeeded, so it shows what the
            // database now holds.
            cmdSearch_Click(4);
        }
    }
    // This must come before the account window: GetSelectedHospNum looks up the patient of
    // SelectedIdNum_, which would otherwise still be the earlier claim.
    selectionRefresh(tab);
    if (tab == 0 || tab == 1) windows::showPatientAccount(GetSelectedHospNum());
}

// Returning true consumes the key; everything not handled here goes on to QMainWindow.
bool frmMedicare::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        // The window test leaves Escape to dialogs and other windows, so pressing it there does
        // not close the main window.
        if (key->key() == Qt::Key_Escape && widget && widget->window() == this) {
            close();
            return true;
        }
        for (int i = 0; i < 5; ++i) {
            if (watched == txtSearch[static_cast<size_t>(i)] &&
                (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
                cmdSearch_Click(currentTab());
                return true;
            }
        }
        // Keys that produce text are swallowed, so typing cannot change the type; arrow keys carry
        // no text and still move through it.
        if (watched == cmbType && !key->text().isEmpty() && key->key() != Qt::Key_Escape) return true;
    }
    if (event->type() == QEvent::FocusIn) {
        // Entering a list by keyboard or mouse picks up its current row as the selected claim. The
        // sub-list reports as tab 2, where it supplies the claim.
        for (int i = 0; i < 5; ++i)
            if (watched == flexMSHList[static_cast<size_t>(i)]) selectionRefresh(i);
        if (watched == flexMSHSubList) selectionRefresh(2);
    }
    return QMainWindow::eventFilter(watched, event);
}

// Differs from claimFull on the discharged tab, where it returns nothing instead of the
// confinement chosen in the sub-list.
QString frmMedicare::GetIDNUM() const {
    switch (currentTab()) {
        case 0:
        case 4:
            return cell(flexMSHList[static_cast<size_t>(currentTab())], 4);
        case 1:
        case 3:
            return cell(flexMSHList[static_cast<size_t>(currentTab())], 1);
        default:
            return {};
    }
}

// Returns the picked claim for any tab, untrimmed, and empty when no row is picked.
// mnuDirect_Click turns that empty result into NEW, while data entry simply stops.
QString frmMedicare::claimFull() const {
    switch (currentTab()) {
        case 0:
        case 4:
            return cell(flexMSHList[static_cast<size_t>(currentTab())], 4);
        case 2:
            return cell(flexMSHSubList, 3);
        default:
            return cell(flexMSHList[static_cast<size_t>(currentTab())], 1);
    }
}

QString frmMedicare::claimCharges() const { return currentTab() == 4 ? QString() : claimFull(); }

QString frmMedicare::claimComputedPosted() const {
    if (currentTab() == 3) return cell(flexMSHList[3], 1);
    if (currentTab() == 4) return cell(flexMSHList[4], 4);
    return {};
}

QString frmMedicare::claimPosted() const { return currentTab() == 4 ? cell(flexMSHList[4], 4) : QString(); }

bool frmMedicare::CheckAdmDate(const QString& idNum) const { return store::CheckAdmDate(idNum); }
QString frmMedicare::GetPTB(const QString& idNum) const { return store::GetPTB(idNum); }
// Follows the last refreshed selection, not the current row, so selectionRefresh has to run first
// whenever the row has changed.
QString frmMedicare::GetSelectedHospNum() const { return store::hospNumOf(SelectedIdNum_); }

}  // namespace shell
