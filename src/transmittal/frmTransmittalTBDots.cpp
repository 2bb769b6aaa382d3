/*
 * Lets a clerk collect the claims of one transmittal date, tag them and view their letter. Show
 * loads the stored claims of the server's current day; numbers typed by hand pass the checks of
 * cmdAdd_Click and are then placed by AddPatientToGrid. Such claims live only in the grid and in
 * typed_ until cmdGenerate_Click tags the whole list, and loading another date drops them. What
 * was stored for each claim when it was listed is kept in shown_, and deletes and tagging are held
 * against it so that another clerk's change is not overwritten. The last grid row is the blank
 * entry row, and the button states and row arithmetic rely on it.
 */
#include "frmTransmittalTBDots.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "TransmittalSite.h"
#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"
#include "reportviewer/frmView2.h"
#include "rights/SupervisorValidation.h"
#include "shared/AppContext.h"
#include "shared/ClaimLookups.h"
#include "shared/HospitalComponents.h"
#include "shared/PickWidgets.h"
#include "transmittal_store.h"

namespace transmittal {

frmTransmittalTBDots::frmTransmittalTBDots(QWidget* parent) : TransmittalEntryDialog(parent) {
    setObjectName(QStringLiteral("frmTransmittalTBDots"));
    setWindowTitle(QStringLiteral("Transmittal Report for TB-Dots Patient"));
    auto* fraAdm = new QGroupBox(QStringLiteral("&1. Admission No. Entry"), this);
    txtAdmNum = new QLineEdit(fraAdm);
    txtAdmNum->setObjectName(QStringLiteral("txtAdmNum"));
    new shared::UpperCaseTyping(*txtAdmNum);
    cmdAdd = new QPushButton(QStringLiteral("&Add"), fraAdm);
    cmdAdd->setObjectName(QStringLiteral("cmdAdd"));
    auto* admRow = new QHBoxLayout(fraAdm);
    admRow->addWidget(txtAdmNum, 1);
    admRow->addWidget(cmdAdd);
    auto* fraDate = new QGroupBox(QStringLiteral("&3. Transmittal Date"), this);
    dpTransDate = new QDateEdit(fraDate);
    dpTransDate->setObjectName(QStringLiteral("dpTransDate"));
    dpTransDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dpTransDate->setCalendarPopup(true);
    (new QHBoxLayout(fraDate))->addWidget(dpTransDate);
    auto* top = new QHBoxLayout;
    top->addWidget(fraAdm, 2);
    top->addWidget(fraDate, 1);
    auto* fraClaims = new QGroupBox(QStringLiteral("&2. Claims for Transmittal"), this);
    flexMSHEntry = newListGrid("flexMSHEntry", fraClaims);
    flexMSHEntry->setMinimumSize(600, 280);
    cmdDelete = new QPushButton(QStringLiteral("&Delete"), fraClaims);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    auto* claims = new QVBoxLayout(fraClaims);
    claims->addWidget(flexMSHEntry, 1);
    claims->addWidget(cmdDelete, 0, Qt::AlignLeft);
    cmdGenerate = new QPushButton(QStringLiteral("&Generate Transmittal Report"), this);
    cmdGenerate->setObjectName(QStringLiteral("cmdGenerate"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // In a dialog, Enter presses an auto-default button. With that turned off, Enter in the number
    // box cannot set off one of these buttons by itself, and the entry goes through entryConfirmed
    // instead.
    for (QPushButton* b : {cmdAdd, cmdDelete, cmdGenerate, cmdClose}) b->setAutoDefault(false);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cmdGenerate);
    bottom->addStretch(1);
    bottom->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(fraClaims, 1);
    layout->addLayout(bottom);

    connect(cmdAdd, &QPushButton::clicked, this, &frmTransmittalTBDots::cmdAdd_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmTransmittalTBDots::cmdDelete_Click);
    connect(cmdGenerate, &QPushButton::clicked, this, &frmTransmittalTBDots::cmdGenerate_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);
    connect(txtAdmNum, &QLineEdit::textChanged, this, [this](const QString& text) {
        // The text decides only while the button says Add. On a claim's row it says Change, and
        // updateButtons keeps it enabled whatever the box holds.
        if (cmdAdd->text() == QLatin1String("&Add")) cmdAdd->setEnabled(!text.isEmpty());
    });
    connect(dpTransDate, &QDateEdit::dateChanged, this, [this](const QDate& date) {
        // Form_Load changes the date in code, which also fires this signal; loading_ keeps the
        // list from being read at that moment.
        if (!loading_) LoadList(date);
    });
    connect(flexMSHEntry, &QTableWidget::currentCellChanged, this, &frmTransmittalTBDots::updateButtons);
    connect(flexMSHEntry, &QTableWidget::cellClicked, this, &frmTransmittalTBDots::updateButtons);
    ClearGrid();
    watchEntry(txtAdmNum, flexMSHEntry);
}

frmTransmittalTBDots& frmTransmittalTBDots::instance() {
    return shared::app().state.instances.get<frmTransmittalTBDots>();
}

// Reloads before the window is shown, so a window opened again does not come back with the earlier
// date, text or typed claims.
int frmTransmittalTBDots::Show() {
    Form_Load();
    return ui::showModal(*this);
}

// Takes the day from the server, not from the workstation, and bars later dates. The list is
// loaded by hand at the end because dateChanged does not fire when the date is already today, and
// would otherwise fire in the middle of the setup.
void frmTransmittalTBDots::Form_Load() {
    const QDate today = serverToday();
    loading_ = true;
    dpTransDate->setMaximumDate(today);
    dpTransDate->setDate(today);
    loading_ = false;
    // Set directly, since clearing a box that is already empty sends no textChanged.
    cmdAdd->setEnabled(false);
    txtAdmNum->clear();
    LoadList(dpTransDate->date());
}

// Brings the grid back to its smallest valid state: five columns and one blank entry row.
// QTableWidget::clear also removes the headers, so they have to be set again here.
void frmTransmittalTBDots::ClearGrid() {
    flexMSHEntry->clear();
    flexMSHEntry->setColumnCount(5);
    flexMSHEntry->setRowCount(1);
    flexMSHEntry->setHorizontalHeaderLabels({QStringLiteral("#"), QStringLiteral("Adm. #"),
                                             QStringLiteral("Patient Name"), QStringLiteral("Member Name"),
                                             QString()});
    // A tenth of the grid's width for the number, two for the admission number and seven for each
    // name: the names are given room to be read whole, and the grid scrolls sideways to them.
    const int tenth = std::max(std::max(flexMSHEntry->width(), flexMSHEntry->minimumWidth()) / 10, 40);
    // At the minimum width of 600 a tenth is 60, so the visible columns take 60, 120, 420 and 420.
    // That is 1020 in all, wider than the grid, hence the scroll bar.
    flexMSHEntry->setColumnWidth(0, tenth);
    flexMSHEntry->setColumnWidth(1, tenth * 2);
    flexMSHEntry->setColumnWidth(2, tenth * 7);
    flexMSHEntry->setColumnWidth(3, tenth * 7);
    flexMSHEntry->setColumnHidden(4, true);
    flexMSHEntry->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    numberGridRows(*flexMSHEntry);
}

// Replaces the grid, shown_ and typed_ together. They describe the same rows, so changing one
// without the others would make a later delete choose the wrong path.
void frmTransmittalTBDots::LoadList(const QDate& date) {
    flexMSHEntry->setUpdatesEnabled(false);
    ClearGrid();
    ListedClaims listed = readListed(shared::conn(), 0, [&] {
        return shared::conn().call(QStringLiteral("Medic_TBDotsTransmittalList"), {date});
    });
    shown_ = std::move(listed.shown);
    // The typed rows went with the old grid; numbers left here would make a stored claim look as
    // if it were only typed.
    typed_.clear();
    const db::Recordset& rows = listed.rows;
    // An empty result keeps the headers and the single entry row from ClearGrid. Otherwise query
    // column c goes to grid column c + 1, as column 0 holds the line number, and the limit of four
    // stops at the hidden last column.
    if (!rows.isEmpty()) {
        // The list's own column names head the columns it fills.
        for (int c = 0; c < std::min(4, rows.columnCount()); ++c)
            flexMSHEntry->setHorizontalHeaderItem(c + 1, new QTableWidgetItem(rows.columns().at(c)));
        // One row more than there are claims: three claims give four rows, and row 3 is the blank
        // one made current below.
        flexMSHEntry->setRowCount(rows.recordCount() + 1);
        for (int r = 0; r < rows.recordCount(); ++r)
            for (int c = 0; c < std::min(4, rows.columnCount()); ++c)
                flexMSHEntry->setItem(r, c + 1, new QTableWidgetItem(rows.at(r, c).toText()));
    }
    numberGridRows(*flexMSHEntry);
    flexMSHEntry->setCurrentCell(flexMSHEntry->rowCount() - 1, 1);
    flexMSHEntry->setUpdatesEnabled(true);
    cmdAdd->setText(QStringLiteral("&Add"));
    // Set here because no currentCellChanged comes when the cell made current was current already.
    cmdDelete->setEnabled(false);
}

// The caller takes a result above 0 as found and shows it to the clerk as the line number.
int frmTransmittalTBDots::SearchFromList(const QString& idNum) const {
    return gridRowOf(*flexMSHEntry, idNum);
}

bool frmTransmittalTBDots::isTBDotsPatient(const QString& idNum) const {
    // The namespace must be named: without it the call would find this method again and recurse.
    return transmittal::isTBDotsPatient(idNum);
}

// Looks at the admission number column alone, so the blank entry row does not count as an entry.
bool frmTransmittalTBDots::ThereAreEntries() const {
    for (int r = 0; r < flexMSHEntry->rowCount(); ++r)
        if (!shared::cellText(*flexMSHEntry, r, 1).isEmpty()) return true;
    return false;
}

// The caption is also state: AddPatientToGrid and the textChanged handler read it to tell adding
// from changing, so it must be changed wherever the texts they compare are. With four rows, row 3
// or no current row means Add, enabled only with text in the box; rows 0 to 2 mean Change and
// allow a delete.
void frmTransmittalTBDots::updateButtons() {
    const int row = flexMSHEntry->currentRow();
    const bool entryRow = row < 0 || row == flexMSHEntry->rowCount() - 1;
    cmdAdd->setText(entryRow ? QStringLiteral("&Add") : QStringLiteral("&Change"));
    cmdAdd->setEnabled(!entryRow || !txtAdmNum->text().isEmpty());
    cmdDelete->setEnabled(!entryRow);
}

// Empties the box and returns the focus to it, so the next number can be typed at once.
void frmTransmittalTBDots::refuse(const QString& message) {
    ui::msgBox(message, ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Information);
    txtAdmNum->clear();
    txtAdmNum->setFocus();
}

// Runs the checks in order and stops at the first refusal, with the grid still untouched. The
// duplicate check holds for Change as well, so a row cannot be given a number that is found in the
// list.
void frmTransmittalTBDots::cmdAdd_Click() {
    const QString number = txtAdmNum->text().trimmed();
    if (number.isEmpty()) return;
    try {
        // Noted before the checks read the claim: a transmittal another clerk stores after them is
        // refused where this window writes, never taken as what it showed.
        noted_ = shownTransmittal(shared::conn(), number);
        if (const int row = SearchFromList(number); row > 0)
            return refuse(number + QStringLiteral(" is already in line number ") + QString::number(row) +
                          QStringLiteral("."));
        // A tag date that is not empty means the claim has been transmitted; the date text is
        // shown as part of the refusal.
        if (const QString tagged = shared::GetTransmittalTagDate(number); !tagged.isEmpty())
            return refuse(QStringLiteral("Patients already transmitted.! ") + tagged);
        if (!isTBDotsPatient(number))
            return refuse(QStringLiteral("Record does not belong to TBDots Patient! "));
        // Load fills the shared claim record that AddPatientToGrid reads next, so no other claim
        // may be loaded between the two.
        auto& claim = shared::ClaimRecord();
        if (!claim.Load(number)) return refuse(QStringLiteral("Record not found!"));
        if (claim.Member.MemberNumber.isEmpty())
            return refuse(QStringLiteral("You have not yet entered data for member."));
        AddPatientToGrid();
    } catch (const db::DbError& e) {
        ui::msgBox(e.describe(), ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Critical);
    }
}

// Needs the shared claim record to hold the claim to be listed. It writes nothing to the database.
void frmTransmittalTBDots::AddPatientToGrid() {
    const auto& claim = shared::ClaimRecord();
    // The state noted before the checks is used only if it belongs to this same claim. Otherwise,
    // as when the method is called without cmdAdd_Click, the state is read now.
    shown_.note(noted_.idNum == claim.IdNum.trimmed() ? noted_
                                                      : shownTransmittal(shared::conn(), claim.IdNum));
    if (cmdAdd->text() == QLatin1String("&Add")) {
        // The entry row itself becomes the claim's row and a new blank row follows. With four
        // rows, row 3 is filled, the count becomes five and row 4 is made current, so the next
        // number can be added straight away.
        const int row = flexMSHEntry->rowCount() - 1;
        flexMSHEntry->setItem(row, 1, new QTableWidgetItem(claim.IdNum));
        flexMSHEntry->setItem(row, 2, new QTableWidgetItem(claim.PatientName));
        typed_ << claim.IdNum.trimmed();
        flexMSHEntry->setRowCount(row + 2);
        numberGridRows(*flexMSHEntry);
        flexMSHEntry->setCurrentCell(row + 1, 1);
        txtAdmNum->clear();
        txtAdmNum->setFocus();
        return;
    }
    const int row = flexMSHEntry->currentRow();
    // The changed row no longer names the claim it named; what it names now is only typed, and
    // the claim it replaced, when stored, is left as stored.
    typed_.removeAll(shared::cellText(*flexMSHEntry, row, 1).trimmed());
    flexMSHEntry->setItem(row, 1, new QTableWidgetItem(claim.IdNum));
    flexMSHEntry->setItem(row, 2, new QTableWidgetItem(claim.PatientName));
    typed_ << claim.IdNum.trimmed();
    txtAdmNum->clear();
    flexMSHEntry->setFocus();
}

// The entry row cannot be deleted, and a supervisor's consent comes before the question. After
// that typed_ decides: a typed claim loses only its row, a stored one also has its transmittal
// undone.
void frmTransmittalTBDots::cmdDelete_Click() {
    const int row = flexMSHEntry->currentRow();
    if (row < 0 || row >= flexMSHEntry->rowCount() - 1) return;
    if (!rights::supervisorAllows(QStringLiteral("Deleted TBDots Patient for transmittal"))) return;
    if (ui::msgBox(QStringLiteral("Are you sure to delete?"), ui::Buttons::YesNo, QStringLiteral("MESSAGE"),
                   ui::Icon::Question) != ui::Answer::Yes)
        return;
    const QString idNum = shared::cellText(*flexMSHEntry, row, 1).trimmed();
    if (typed_.contains(idNum)) {
        // Typed and never generated: nothing of it is stored, so only its row goes. A claim another
        // clerk has transmitted since is said so, its row kept to show it.
        try {
            db::Connection& c = shared::conn();
            // Spans only the check for changes. Nothing is written, so no commit follows.
            db::Transaction t(c);
            refuseIfTransmittalChanged(c, shown_.of(c, idNum), QStringLiteral("it was not taken out of the list."));
        } catch (const TransmittalRefused& e) {
            ui::msgBox(e.message(), ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Exclamation);
            return;
        } catch (const db::DbError& e) {
            ui::msgBox(e.describe(), ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Critical);
            return;
        }
        // The number leaves typed_ together with its row, and only once the check has passed; a
        // refusal above keeps both.
        typed_.removeAll(idNum);
        flexMSHEntry->removeRow(row);
        numberGridRows(*flexMSHEntry);
        return;
    }
    // The row is removed only after the stored transmittal has been undone. On a refusal or error
    // it stays, so the grid goes on showing a claim that is still stored.
    try {
        undoTransmittal(shown_.of(shared::conn(), idNum), false, ListedAs::Transmitted);
    } catch (const TransmittalRefused& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Exclamation);
        return;
    } catch (const db::DbError& e) {
        ui::msgBox(QStringLiteral("The claim was not deleted:\n") + e.describe(), ui::Buttons::Ok,
                   QStringLiteral("MESSAGE"), ui::Icon::Critical);
        return;
    }
    flexMSHEntry->removeRow(row);
    numberGridRows(*flexMSHEntry);
}

void frmTransmittalTBDots::cmdGenerate_Click() {
    if (!ThereAreEntries()) {
        ui::msgBox(QStringLiteral("There are not entries."), ui::Buttons::Ok, QStringLiteral("MESSAGE"),
                   ui::Icon::Information);
        txtAdmNum->setFocus();
        return;
    }
    GenerationRequest request;  // a first filing of every patient type, batch kind "O"
    request.date = dpTransDate->date();
    request.employeeCode = shared::app().userSession().EmployeeCode();
    // Typed rows and rows loaded from the database are collected alike; the request does not tell
    // them apart.
    for (int r = 0; r < flexMSHEntry->rowCount(); ++r)
        request.idNums << shared::cellText(*flexMSHEntry, r, 1);
    request.shown = shown_;
    // Returning this call ends the method before typed_ is cleared, so after a failure the typed
    // claims still count as not stored and can be deleted or generated again.
    const auto refused = [](const QString& cause) {
        ui::msgBox(QStringLiteral("The transmittal was not generated; nothing of it was saved.\n\n") + cause,
                   ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Critical);
    };
    try {
        tagClaims(shared::conn(), request);
    } catch (const TransmittalRefused& e) {
        return refused(e.message());
    } catch (const db::DbError& e) {
        return refused(e.describe());
    }
    typed_.clear();  // generated: every row is now stored
    auto& view = reportviewer::frmView2::instance();
    auto& claim = shared::ClaimRecord();
    view.setWhatReport(13);
    view.setTitle(QStringLiteral("Transmittal Letter"));
    view.setUserID(request.employeeCode);
    // The signatory comes from the shared claim record. All of these settings must be made before
    // the viewer is shown, as showModal does not return until it is closed.
    view.setSignatory(claim.Signatory().SignatoryName.toUpper());
    view.setOffCap(claim.Signatory().SignatoryPosition);
    ui::showModal(view);
    // By now the claims are stored and the letter has been viewed, so a failure here is shown as a
    // warning and takes nothing back.
    try {
        claim.PrepareTransmittal(request.employeeCode, request.date);
    } catch (const db::DbError& e) {
        ui::msgBox(e.describe(), ui::Buttons::Ok, QStringLiteral("MESSAGE"), ui::Icon::Exclamation);
    }
}

}  // namespace transmittal
