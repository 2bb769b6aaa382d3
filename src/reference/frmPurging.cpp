/*
 * Lists claims by purge type, date range and last name, lets the user toggle their purge mark, and
 * deletes the marked ones. A search stores the rows in the grid and a stamp for each claim in
 * listed_; deletion hands both number and stamp to purgeClaims, which reports the claims it kept
 * and why. Tagging and deleting both ask for a supervisor's pass and a confirmation first. After a
 * purge the list is read again, so grid and stamps keep describing the same moment.
 */
#include "frmPurging.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "WindowHelpers.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "purge_store.h"
#include "reportviewer/frmView.h"
#include "shared/AppContext.h"
#include "shared/PickWidgets.h"

namespace reference {

namespace {
// Purge type for each entry of cmbPurging, by position: entry 0, all marked items, is type 5, and
// entries 1 to 4 are types 1 to 4. The order must match the items added in Form_Load.
const int kPurgeNumbers[] = {5, 1, 2, 3, 4};

// Why the purge left a listed claim alone, as the clerk is told.
QString whyKept(PurgeKept why) {
    switch (why) {
        case PurgeKept::NotOnFile:
            return QStringLiteral("it is no longer on file.");
        case PurgeKept::NotMarked:
            return QStringLiteral("it is no longer marked for purging (another user unmarked it).");
        case PurgeKept::Changed:
            return QStringLiteral(
                "another clerk changed it since the list was read (search again to see it).");
        case PurgeKept::Refiled:
            return QStringLiteral(
                "it was refiled and waits for the insurer: it may be purged once it is paid.");
        case PurgeKept::NotListed:
            return QStringLiteral(
                "another clerk changed it since the list was read and it no longer belongs to this list "
                "(search again to see it).");
    }
    return {};
}
}  // namespace

frmPurging::frmPurging(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmPurging"));
    setWindowTitle(QStringLiteral("Purging"));
    cmbPurging = new QComboBox(this);
    cmbPurging->setObjectName(QStringLiteral("cmbPurging"));
    DTstart = new QDateEdit(this);
    DTstart->setObjectName(QStringLiteral("DTstart"));
    DTend = new QDateEdit(this);
    DTend->setObjectName(QStringLiteral("DTend"));
    for (QDateEdit* d : {DTstart, DTend}) {
        d->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        d->setCalendarPopup(true);
    }
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    gridPurging = new QTableWidget(0, 5, this);
    gridPurging->setObjectName(QStringLiteral("gridPurging"));
    gridPurging->setHorizontalHeaderLabels({QStringLiteral("Marked"), QStringLiteral("ADM #"),
                                            QStringLiteral("Hosp #"), QStringLiteral("Full Name"),
                                            QStringLiteral("Confinement")});
    gridPurging->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    gridPurging->horizontalHeader()->setStretchLastSection(true);
    gridPurging->setColumnWidth(0, 60);
    gridPurging->setColumnWidth(1, 90);
    gridPurging->setColumnWidth(2, 90);
    gridPurging->setColumnWidth(3, 280);
    gridPurging->verticalHeader()->setFixedWidth(16);
    gridPurging->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridPurging->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridPurging->setSelectionMode(QAbstractItemView::SingleSelection);
    // Lets eventFilter see the grid's keys, so that Enter tags the current row.
    gridPurging->installEventFilter(this);
    auto button = [this](const QString& caption, const char* name) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // Without this, Enter in a date or name field could press one of the buttons, and some of
        // them delete.
        b->setAutoDefault(false);
        return b;
    };
    cmdSearch = button(QStringLiteral("&Start Search"), "cmdSearch");
    cmdTag = button(QStringLiteral("&Tag Selected"), "cmdTag");
    cmdDelete = button(QStringLiteral("&Delete"), "cmdDelete");
    cmdDeleteAll = button(QStringLiteral("Delete &All"), "cmdDeleteAll");
    cmdReport = button(QStringLiteral("&Deleted Rep."), "cmdReport");
    cmdClose = button(QStringLiteral("&Close"), "cmdClose");

    auto* fields = new QGridLayout;
    fields->addWidget(cmbPurging, 0, 0, 1, 4);
    fields->addWidget(new QLabel(QStringLiteral("Start Date"), this), 1, 0);
    fields->addWidget(DTstart, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("End Date"), this), 1, 2);
    fields->addWidget(DTend, 1, 3);
    fields->addWidget(new QLabel(QStringLiteral("LastName"), this), 2, 0);
    fields->addWidget(txtName, 2, 1, 1, 2);
    fields->addWidget(cmdSearch, 2, 3);
    auto* list = new QGroupBox(QStringLiteral("Repords to Purge"), this);
    auto* listLayout = new QVBoxLayout(list);
    listLayout->addWidget(gridPurging);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdTag, cmdDelete, cmdDeleteAll, cmdReport}) buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(list, 1);
    layout->addLayout(buttons);
    resize(780, 480);

    connect(cmdSearch, &QPushButton::clicked, this, &frmPurging::cmdSearch_Click);
    connect(cmdTag, &QPushButton::clicked, this, &frmPurging::cmdTag_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmPurging::cmdDelete_Click);
    connect(cmdDeleteAll, &QPushButton::clicked, this, &frmPurging::cmdDeleteAll_Click);
    connect(cmdReport, &QPushButton::clicked, this, &frmPurging::cmdReport_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(gridPurging, &QTableWidget::cellDoubleClicked, this, &frmPurging::cmdTag_Click);
}

frmPurging& frmPurging::instance() { return shared::app().state.instances.get<frmPurging>(); }

int frmPurging::Show() {
    Form_Load();
    return ui::showModal(*this);
}

void frmPurging::Form_Load() {
    // The load runs at each Show, so the old entries must go or the list would grow by five each
    // time and its positions would run past kPurgeNumbers.
    cmbPurging->clear();
    cmbPurging->addItems({QStringLiteral("ALL ITEMS MARKED FOR PURGING"),
                          QStringLiteral("FULLY PAID PATIENTS"), QStringLiteral("MEDICARE REFUNDABLE"),
                          QStringLiteral("UNDER PAYMENT"), QStringLiteral("DISAPPROVED CLAIMS")});
    cmbPurging->setCurrentIndex(0);
    // The server's date is preferred to the workstation's clock, which serves only when no valid
    // server date is held.
    const QDate today = shared::app().settings.ServerDate.isValid() ? shared::app().settings.ServerDate.date()
                                                                    : QDate::currentDate();
    for (QDateEdit* d : {DTstart, DTend}) {
        // The limit is raised before the date is set. In the other order, a window last opened
        // yesterday would still have yesterday as its maximum and could not take today's date.
        d->setMaximumDate(today);
        d->setDate(today);
    }
    // The button for the report on deleted claims appears for one employee code only, and this is
    // decided again at each load because the user may differ.
    cmdReport->setVisible(shared::app().userSession().EmployeeCode() == QLatin1String(kReportEmployee));
    gridPurging->setRowCount(0);
}

void frmPurging::showError(const QString& text) {
    ui::msgBox(text, ui::Buttons::Ok, QStringLiteral("ERROR"), ui::Icon::Critical);
}

void frmPurging::cmdSearch_Click() {
    // The type is taken over only when a search starts, so the reload after a purge keeps the type
    // last searched even if the box has been moved since. An index of -1, nothing selected, counts
    // as entry 0 and gives type 5.
    purgeType_ = kPurgeNumbers[std::max(0, cmbPurging->currentIndex())];
    LoadList();
}

void frmPurging::LoadList() {
    shared::WaitCursor wait;
    // The old stamps go before the read. If it fails, the earlier rows stay in the grid without
    // stamps, and listedClaim then presents them as changed.
    listed_.clear();
    // Remembers the type these rows were read under, which travels with each claim to purgeClaims.
    listedType_ = purgeType_;
    db::Recordset rows;
    try {
        // A claim is purged only as the list shows it: every listed claim's stamp is taken with it.
        PurgeList list = readPurgeList(DTstart->date(), DTend->date(), purgeType_, txtName->text());
        rows = list.rows;
        listed_ = list.stamps;
    } catch (const db::DbError& e) {
        showError(e.describe());
        return;
    }
    // This also runs after a purge that took the last listed claim, so the user then sees this
    // message after the result.
    if (rows.isEmpty()) {
        gridPurging->setRowCount(0);
        ui::msgBox(QStringLiteral("No record found."), ui::Buttons::Ok, QStringLiteral("Message"),
                   ui::Icon::Information);
        return;
    }
    fillGrid(*gridPurging, rows, false);
    gridPurging->setCurrentCell(0, 0);
}

ListedClaim frmPurging::listedClaim(const QString& idNum) const {
    // A row whose stamp could not be taken is judged as changed: an untaken stamp would pass.
    db::ClaimStamp stamp = listed_.value(idNum);
    // For a number missing from listed_, value() returns a default stamp with nothing taken. It is
    // made to look like a taken stamp of a claim on file, with its other fields left at their
    // defaults, so that it doesn't match the real claim.
    if (!stamp.taken) {
        stamp.idNum = idNum;
        stamp.taken = true;
        stamp.onFile = true;
    }
    return {idNum, stamp, listedType_};
}

// Toggles the mark of the current row. It is reached from the button, a double click and Enter in
// the grid, so the check for a row, the supervisor's pass and the confirmation all belong here and
// not in the callers.
void frmPurging::cmdTag_Click() {
    const int r = gridPurging->currentRow();
    if (r < 0) return;
    if (!supervisorPasses(QStringLiteral("Tag Selected"))) return;
    if (ui::msgBox(QStringLiteral("Are sure you want to Tag/Untaged this record for purging?"),
                   ui::Buttons::YesNo, QStringLiteral("QUESTION"), ui::Icon::Question) != ui::Answer::Yes) {
        ui::msgBox(QStringLiteral("Cancelled"));
        return;
    }
    // The first column carries the mark: a star when marked, blank when not. The new state is the
    // opposite, so a marked row sends "0" and an unmarked one "1".
    const bool marked = !shared::cellText(*gridPurging, r, 0).trimmed().isEmpty();
    try {
        // A false result means that the claim is gone from the file; the grid row is then left as
        // it was.
        if (!markForPurging(shared::cellText(*gridPurging, r, 1),
                            marked ? QStringLiteral("0") : QStringLiteral("1"),
                            shared::app().userSession().EmployeeCode())) {
            ui::msgBox(shared::cellText(*gridPurging, r, 3) + QStringLiteral(" is no longer on file."),
                       ui::Buttons::Ok, QStringLiteral("Message"), ui::Icon::Information);
            return;
        }
    } catch (const db::DbError& e) {
        showError(e.describe());
        return;
    }
    // Only the mark's cell is changed, after the database has accepted it. The list isn't read
    // again, so the user keeps their place in it.
    gridPurging->item(r, 0)->setText(marked ? QString() : QStringLiteral("*"));
}

void frmPurging::cmdDelete_Click() {
    const int r = gridPurging->currentRow();
    if (r < 0) return;
    if (!supervisorPasses(QStringLiteral("Delete (Purging)"))) return;
    // Only a row showing the star can be deleted; on others the click ends here without a message.
    // The mark stored in the database may have changed since the search, and purgeClaims answers
    // NotMarked for that.
    if (shared::cellText(*gridPurging, r, 0) != QLatin1String("*")) return;
    if (ui::msgBox(QStringLiteral("Permanently delete this record?"), ui::Buttons::YesNo,
                   QStringLiteral("Message"), ui::Icon::Question) != ui::Answer::Yes) {
        ui::msgBox(QStringLiteral("Cancelled"), ui::Buttons::Ok, {}, ui::Icon::Information);
        return;
    }
    PurgeOutcome outcome;
    try {
        // Goes through the same purge as Delete All, with a list of one claim, so at most one
        // entry can come back in kept and its first entry is the reason.
        outcome = purgeClaims({listedClaim(shared::cellText(*gridPurging, r, 1))});
    } catch (const db::DbError& e) {
        showError(e.describe());
        return;
    }
    // The name has to be read before LoadList refills the grid, since row r may then be another
    // patient or not exist.
    const QString name = shared::cellText(*gridPurging, r, 3);
    ui::msgBox(outcome.kept.isEmpty()
                   ? name + QStringLiteral(" was successfully deleted")
                   : name + QStringLiteral(" was not deleted: ") + whyKept(outcome.kept[0].second),
               ui::Buttons::Ok, {}, ui::Icon::Information);
    // Read again even when the claim was kept, so that the row and its stamp show what is now on
    // file.
    LoadList();
}

void frmPurging::cmdDeleteAll_Click() {
    if (!supervisorPasses(QStringLiteral("Delete All"))) return;
    if (ui::msgBox(QStringLiteral("Permanently delete this all marked record?"), ui::Buttons::YesNo,
                   QStringLiteral("Message"), ui::Icon::Question) != ui::Answer::Yes) {
        ui::msgBox(QStringLiteral("Cancelled"), ui::Buttons::Ok, {}, ui::Icon::Information);
        return;
    }
    // Takes the starred rows of the grid as it stands. Marked claims outside the searched type,
    // dates or name aren't touched.
    std::vector<ListedClaim> marked;
    for (int r = 0; r < gridPurging->rowCount(); ++r)
        if (shared::cellText(*gridPurging, r, 0) == QLatin1String("*"))
            marked.push_back(listedClaim(shared::cellText(*gridPurging, r, 1)));
    PurgeOutcome outcome;
    try {
        outcome = purgeClaims(marked);
    } catch (const db::DbError& e) {
        // This wording relies on purgeClaims leaving nothing deleted when it throws; a purge that
        // kept part of its work would make it untrue.
        showError(e.describe() + QStringLiteral("\n\nNo record was deleted."));
        return;
    }
    // The count comes from what was really deleted, not from what was sent: with five marked and
    // two kept it reads 3, followed by one line for each kept claim.
    QString text = QString::number(outcome.deleted.size()) + QStringLiteral("  Record Deleted!");
    for (const auto& [idNum, why] : outcome.kept) {
        // The rows are still those of the search, so the patient's name can be found by claim
        // number. If no row matches, the number stands in for the name. This must be done before
        // LoadList.
        const auto row = rowOf(idNum);
        text += QStringLiteral("\n") + (row < 0 ? idNum : shared::cellText(*gridPurging, row, 3)) +
                QStringLiteral(" (") + idNum + QStringLiteral(") was not deleted: ") + whyKept(why);
    }
    ui::msgBox(text, ui::Buttons::Ok, QStringLiteral("Message"), ui::Icon::Information);
    LoadList();
}

// Opens the report viewer for the dates now in the two date boxes, whether or not a search has
// used them. The report number and both dates must be set before the viewer is shown.
void frmPurging::cmdReport_Click() {
    reportviewer::frmView& view = reportviewer::frmView::instance();
    view.setWhatReport(26);
    view.setStartDate(DTstart->date().toString(QStringLiteral("MM/dd/yyyy")));
    view.setEndDate(DTend->date().toString(QStringLiteral("MM/dd/yyyy")));
    ui::showModal(view);
}

// Finds a claim's row by the number in column 1, first match from the top, or gives -1 when it
// isn't listed.
int frmPurging::rowOf(const QString& idNum) const {
    for (int r = 0; r < gridPurging->rowCount(); ++r)
        if (shared::cellText(*gridPurging, r, 1) == idNum) return r;
    return -1;
}

bool frmPurging::eventFilter(QObject* watched, QEvent* event) {
    if (watched == gridPurging && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cmdTag_Click();
            // The key is used up here, so neither the grid nor the dialog acts on the same Enter.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace reference
