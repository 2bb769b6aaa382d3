// The member's Form 1 window: its layout, opening, patient search, the patient's confinements in
// this hospital and closing.

#include "directfiling/frmForm1Entry.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "directfiling/RecordsetTableModel.h"
#include "directfiling/form1_rules.h"
#include "entry/common/EntryWidgets.h"
#include "platform/db/Connection.h"
#include "platform/ui/Calculator.h"
#include "platform/ui/EntryGrid.h"
#include "shared/ActionLog.h"
#include "shared/AppContext.h"
#include "shared/ErrorBox.h"
#include "shared/frmSearch.h"

namespace directfiling {

using namespace entry::widgets;

// Only builds the controls and connects them; no patient or member is read here. Whoever creates
// the window must call Form_Load afterwards, as showWindow does, or the type list stays empty and
// no opening stamp or member baseline is taken.
frmForm1Entry::frmForm1Entry(QWidget* parent) : QDialog(parent) {
    // Closing destroys the window, so the reference handed out by showWindow is valid only until
    // then. It is also what lets the next showWindow build and load a new window for the patient
    // then in the program state.
    setAttribute(Qt::WA_DeleteOnClose);
    buildUi();
}

frmForm1Entry::~frmForm1Entry() = default;

frmForm1Entry& frmForm1Entry::showWindow() {
    // The QPointer turns null by itself when the closed window is deleted; a plain pointer would
    // be left dangling and the test below would pass on a dead window.
    static QPointer<frmForm1Entry> window;
    if (!window) {
        window = new frmForm1Entry();
        // Loading comes before show, so the window appears already filled. A window that is
        // already open skips this and keeps its patient, even if the program state names another
        // by now.
        window->Form_Load();
        window->show();
    }
    window->raise();
    window->activateWindow();
    return *window;
}

// Lays the window out from top to bottom: search, patient, strip, tabs, wait notice, buttons. The
// member controls are set by this method and the build functions it calls, and are null until
// then.
void frmForm1Entry::buildUi() {
    setWindowTitle(QStringLiteral("PHIC Form 1"));
    setObjectName(QStringLiteral("frmForm1Entry"));
    resize(980, 680);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(6, 6, 6, 6);

    auto* search = named(new QGroupBox(this), QStringLiteral("fraSearch"));
    auto* s = new QHBoxLayout(search);
    TextSearch = lineEdit(search, QStringLiteral("TextSearch"));
    cmdSearch = named(new QPushButton(QStringLiteral("&Search"), search), QStringLiteral("cmdSearch"));
    s->addWidget(label(QStringLiteral("Search:"), TextSearch, search));
    s->addWidget(TextSearch, 1);
    s->addWidget(cmdSearch);
    v->addWidget(search);
    v->addWidget(buildPatientFrame());

    auto* strip = named(new QWidget(this), QStringLiteral("Picture1"));
    auto* st = new QHBoxLayout(strip);
    st->setContentsMargins(0, 0, 0, 0);
    // Box 2 of this array lives in the strip; boxes 0 and 1 are made by buildPatientFrame.
    // LoadPatientInfo fills all three, so each must exist before the window loads.
    txtPatInfo[2] = lineEdit(strip, indexed("txtPatInfo", 2), 10);
    txtPatInfo[2]->setReadOnly(true);
    txtPatInfo[2]->setFixedWidth(90);
    cmbType = named(new QComboBox(strip), QStringLiteral("cmbType"));
    st->addWidget(label(QStringLiteral("Room"), txtPatInfo[2], strip));
    st->addWidget(txtPatInfo[2]);
    st->addSpacing(12);
    st->addWidget(label(QStringLiteral("T&ype"), cmbType, strip));
    st->addWidget(cmbType);
    st->addSpacing(12);
    auto* rel =
        named(new QGroupBox(QStringLiteral("Relationship"), strip), QStringLiteral("fraRelationship"));
    auto* r = new QHBoxLayout(rel);
    r->setContentsMargins(4, 0, 4, 2);
    // The position in this list is the index that optRelative_Click receives and LoadRelationship
    // selects by. Position 0, SELF, is the one that copies the patient into the member boxes, so
    // reordering the captions changes what a click does.
    const char* rels[4] = {"SELF", "SPOUSE", "CHILD", "PARENTS"};
    for (int i = 0; i < 4; ++i) {
        optRelative[i] = named(new QRadioButton(QLatin1String(rels[i]), rel), indexed("optRelative", i));
        r->addWidget(optRelative[i]);
    }
    st->addWidget(rel);
    st->addStretch();
    v->addWidget(strip);

    SSTab1 = named(new QTabWidget(this), QStringLiteral("SSTab1"));
    SSTab1->addTab(scrolled(buildMemberTab()), QStringLiteral("Member Information"));
    SSTab1->addTab(buildOtherHospitalTab(), QStringLiteral("Conf. in Other Hosp."));
    SSTab1->addTab(buildConsultationTab(), QStringLiteral("List of Confinement"));
    SSTab1->addTab(buildAccountTab(), QStringLiteral("Member Account"));
    v->addWidget(SSTab1, 1);

    fraWait = named(new QGroupBox(this), QStringLiteral("fraWait"));
    (new QHBoxLayout(fraWait))
        ->addWidget(new QLabel(QStringLiteral("Please Wait... Connecting to internet database."), fraWait));
    // A hidden widget takes no room in the layout, so the tabs use this space until the notice is
    // shown.
    fraWait->hide();
    v->addWidget(fraWait);

    auto* buttons = new QHBoxLayout;
    cmdCheckMDR =
        named(new QPushButton(QStringLiteral("&Save/Check MDR"), this), QStringLiteral("cmdCheckMDR"));
    btnRefresh = named(new QPushButton(QStringLiteral("&Refresh"), this), QStringLiteral("btnRefresh"));
    cmdCal = named(new QPushButton(QStringLiteral("&Calculator"), this), QStringLiteral("cmdCal"));
    cmdClose = named(new QPushButton(QStringLiteral("&Close"), this), QStringLiteral("cmdClose"));
    buttons->addStretch();
    for (QPushButton* b : {cmdCheckMDR, btnRefresh, cmdCal, cmdClose}) {
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter pressed in
        // another control could then press one of these, saving or closing by accident.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    v->addLayout(buttons);
    // Must stay last: it connects controls made by every build function above, and it puts the key
    // filter only on the line edits that exist at that moment.
    connectHandlers();
}

// Shows the admitted patient, not the member: box 7 is his name and box 3 the confinement period.
// The values come from LoadPatientInfo, and the hospital number in txtPatInfo[1] and admission
// number in txtPatInfo[0] are read back from here as keys by later queries.
QWidget* frmForm1Entry::buildPatientFrame() {
    auto* frame = named(new QGroupBox(this), QStringLiteral("fraMember"));
    auto* g = new QGridLayout(frame);
    for (int i : {3, 7}) {
        txtMember[i] = lineEdit(frame, indexed("txtMember", i), 60);
        txtMember[i]->setReadOnly(true);
    }
    for (int i : {0, 1}) {
        txtPatInfo[i] = lineEdit(frame, indexed("txtPatInfo", i), 10);
        txtPatInfo[i]->setReadOnly(true);
    }
    txtBirthdate = lineEdit(frame, QStringLiteral("txtBirthdate"), 20);
    txtAge = lineEdit(frame, QStringLiteral("txtAge"), 20);
    txtBirthdate->setReadOnly(true);
    txtAge->setReadOnly(true);
    cmdSave = named(new QPushButton(QStringLiteral("&Save"), frame), QStringLiteral("cmdSave"));
    cmdSave->hide();  // saving is "Save/Check MDR"
    cmdCancel = named(new QPushButton(QStringLiteral("&Close"), frame), QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    g->addWidget(label(QStringLiteral("Patient Name:"), txtMember[7], frame), 0, 0);
    g->addWidget(txtMember[7], 0, 1, 1, 3);
    g->addWidget(label(QStringLiteral("&Admission No."), txtPatInfo[0], frame), 0, 4);
    g->addWidget(txtPatInfo[0], 0, 5);
    g->addWidget(label(QStringLiteral("Confinement Period:"), txtMember[3], frame), 1, 0);
    g->addWidget(txtMember[3], 1, 1, 1, 3);
    g->addWidget(label(QStringLiteral("&Hospital No."), txtPatInfo[1], frame), 1, 4);
    g->addWidget(txtPatInfo[1], 1, 5);
    g->addWidget(label(QStringLiteral("Birthdate:"), txtBirthdate, frame), 2, 0);
    g->addWidget(txtBirthdate, 2, 1);
    g->addWidget(label(QStringLiteral("Age:"), txtAge, frame), 2, 2);
    g->addWidget(txtAge, 2, 3);
    g->addWidget(cmdCancel, 2, 5, Qt::AlignRight);
    g->setColumnStretch(1, 2);
    g->setColumnStretch(3, 1);
    g->setColumnStretch(5, 1);
    return frame;
}

// Builds the member and employer groups and the received-by group. The txtMember indexes follow no
// screen order, so a box is recognised by its caption here: 12 is the last name, 5 the first, 8
// the middle.
QWidget* frmForm1Entry::buildMemberTab() {
    auto* page = new QWidget;
    auto* h = new QHBoxLayout(page);
    fraMemberInfo =
        named(new QGroupBox(QStringLiteral("&Member Information"), page), QStringLiteral("fraMemberInfo"));
    auto* g = new QGridLayout(fraMemberInfo);
    txtMemNumber = lineEdit(fraMemberInfo, QStringLiteral("txtMemNumber"), 20);
    cmdMemberList = dots(fraMemberInfo, QStringLiteral("cmdMemberList"));
    // Looked up by box number, not by position on screen: box 9, the zip code, gets 4. Boxes 13,
    // 14 and 15 are made further down with their own figures, so changing their entries here has
    // no effect.
    const int lengths[16] = {0, 0, 0, 0, 0, 60, 0, 0, 60, 4, 60, 60, 60, 70, 60, 60};
    for (int i : {5, 6, 8, 9, 10, 11, 12})
        txtMember[i] = lineEdit(fraMemberInfo, indexed("txtMember", i), lengths[i]);
    // The town is derived from the zip code beside it, through fillTown, rather than entered.
    txtMember[6]->setReadOnly(true);
    cmdMemFindZip = dots(fraMemberInfo, QStringLiteral("cmdMemFindZip"));
    dtpBday = datePicker(fraMemberInfo, QStringLiteral("dtpBday"));
    auto* number = new QHBoxLayout;
    number->addWidget(txtMemNumber);
    number->addWidget(cmdMemberList);
    g->addWidget(label(QStringLiteral("Dodaruzude #"), txtMemNumber, fraMemberInfo), 0, 0);
    g->addLayout(number, 0, 1);
    const std::pair<int, const char*> rows[] = {
        {12, "Last Name"}, {5, "First Name"}, {8, "Middle Name"}, {11, "Street"}, {10, "Barangay"}};
    // The row counter runs on through the rest of the group: the five boxes take rows 1 to 5, the
    // zip code 6, the birthdate 7 and the medicare type 8, which leaves row 9 to take up the spare
    // height. A new entry in the list moves the rest down by itself.
    int row = 1;
    for (const auto& [i, caption] : rows) {
        g->addWidget(label(QLatin1String(caption), txtMember[i], fraMemberInfo), row, 0);
        g->addWidget(txtMember[i], row++, 1);
    }
    auto* zip = new QHBoxLayout;
    txtMember[9]->setFixedWidth(60);
    zip->addWidget(txtMember[9]);
    zip->addWidget(cmdMemFindZip);
    zip->addWidget(txtMember[6], 1);
    g->addWidget(label(QStringLiteral("ZipCode"), txtMember[9], fraMemberInfo), row, 0);
    g->addLayout(zip, row++, 1);
    g->addWidget(label(QStringLiteral("Birthdate"), dtpBday, fraMemberInfo), row, 0);
    g->addWidget(dtpBday, row++, 1, Qt::AlignLeft);
    auto* medType = named(new QGroupBox(QStringLiteral("Update Admitting Medicare Type"), fraMemberInfo),
                          QStringLiteral("Frame1"));
    auto* m = new QHBoxLayout(medType);
    txtMedCode = lineEdit(medType, QStringLiteral("txtMedCode"), 100);
    txtMedCode->setFixedWidth(80);
    txtMedDescription = lineEdit(medType, QStringLiteral("txtMedDescription"), 100);
    txtMedDescription->setReadOnly(true);
    cmdHelp = dots(medType, QStringLiteral("cmdHelp"));
    cmdUpdateMedicare =
        named(new QPushButton(QStringLiteral("Update"), medType), QStringLiteral("cmdUpdateMedicare"));
    cmdUpdateMedicare->setAutoDefault(false);
    m->addWidget(txtMedCode);
    m->addWidget(cmdHelp);
    m->addWidget(txtMedDescription, 1);
    m->addWidget(cmdUpdateMedicare);
    g->addWidget(medType, row, 0, 1, 2);
    g->setRowStretch(row + 1, 1);
    // A disabled group disables everything in it. It and the employer group stay so until
    // LoadPatientInfo has found a patient, so a member cannot be entered for no admission.
    fraMemberInfo->setEnabled(false);

    fraEmployer =
        named(new QGroupBox(QStringLiteral("&Employer Information"), page), QStringLiteral("fraEmployer"));
    auto* e = new QGridLayout(fraEmployer);
    txtEmplrNumber = lineEdit(fraEmployer, QStringLiteral("txtEmplrNumber"), 20);
    cmdEmployerList = dots(fraEmployer, QStringLiteral("cmdEmployerList"));
    txtMember[14] = lineEdit(fraEmployer, indexed("txtMember", 14), 60);
    txtMember[13] = lineEdit(fraEmployer, indexed("txtMember", 13), 70);
    auto* en = new QHBoxLayout;
    en->addWidget(txtEmplrNumber);
    en->addWidget(cmdEmployerList);
    e->addWidget(label(QStringLiteral("Employer #"), txtEmplrNumber, fraEmployer), 0, 0);
    e->addLayout(en, 0, 1);
    e->addWidget(label(QStringLiteral("Employer"), txtMember[14], fraEmployer), 1, 0);
    e->addWidget(txtMember[14], 1, 1);
    e->addWidget(label(QStringLiteral("Address"), txtMember[13], fraEmployer), 2, 0);
    e->addWidget(txtMember[13], 2, 1);
    fraEmployer->setEnabled(false);

    auto* received = new QGroupBox(page);
    auto* rg = new QGridLayout(received);
    txtMember[15] = lineEdit(received, indexed("txtMember", 15), 60);
    dtpReceived = datePicker(received, QStringLiteral("dtpReceived"));
    // Who received the Form 1 and when are shown only: the save files the Form 1 under the
    // signed-in clerk and the moment of saving, so nothing typed here could be kept.
    txtMember[15]->setReadOnly(true);
    dtpReceived->setReadOnly(true);
    rg->addWidget(label(QStringLiteral("Received By:"), txtMember[15], received), 0, 0);
    rg->addWidget(txtMember[15], 0, 1);
    rg->addWidget(label(QStringLiteral("Date:"), dtpReceived, received), 1, 0);
    rg->addWidget(dtpReceived, 1, 1, Qt::AlignLeft);

    auto* right = new QVBoxLayout;
    right->addWidget(fraEmployer);
    right->addWidget(received);
    right->addStretch();
    h->addWidget(fraMemberInfo, 3);
    h->addLayout(right, 2);
    return page;
}

// The grid is only created here; its columns come from layoutOtherHospitalGrid, which Form_Load
// and ClearMemberFields call.
QWidget* frmForm1Entry::buildOtherHospitalTab() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* frame = new QGroupBox(QStringLiteral("List of Consultation/Confinement  in Other Hospital"), page);
    geList = named(new ui::EntryGrid(frame), QStringLiteral("geList"));
    (new QVBoxLayout(frame))->addWidget(geList);
    cmdDelete = named(new QPushButton(QStringLiteral("&Delete"), page), QStringLiteral("cmdDelete"));
    cmdDelete->setAutoDefault(false);
    v->addWidget(frame, 1);
    v->addWidget(cmdDelete, 0, Qt::AlignRight);
    return page;
}

namespace {
// Builds a read-only list that selects whole rows. The widths are in twips, one for each column of
// the model and in the same order.
QTableView* listView(QWidget* parent, const QString& name, RecordsetTableModel* model,
                     const QList<int>& twips) {
    auto* view = named(new QTableView(parent), name);
    // The model has to be set before the widths, because the header has no sections to size or
    // hide until a model gives it columns.
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->setDefaultSectionSize(20);
    view->verticalHeader()->hide();
    for (int c = 0; c < twips.size(); ++c) {
        // There are 15 twips to a pixel at 96 dots per inch, and 20 pixels are added as margin:
        // 1200 becomes 80 + 20 = 100 pixels, and 5000 becomes 333 + 20 = 353. A width of 0 hides
        // the column instead.
        view->setColumnWidth(c, twips.at(c) / 15 + 20);
        view->setColumnHidden(c, twips.at(c) == 0);
    }
    return view;
}
}  // namespace

QWidget* frmForm1Entry::buildConsultationTab() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* frame = new QGroupBox(QStringLiteral("List of Consultation/Confinement"), page);
    // The seven captions, separated by bars, pair off with the seven widths given to listView
    // below; adding a column means changing both. The window owns the model, as a view does not
    // take ownership of the one it is given.
    consultations = new RecordsetTableModel(
        QStringLiteral(
            "^Hospital # |^Admission # |^Admission Date |^Discharge Date |^Age |^Address |^Account #"),
        this);
    grdListConsultation = listView(frame, QStringLiteral("grdListConsultation"), consultations,
                                   {1200, 1200, 1200, 1200, 800, 5000, 1200});
    (new QVBoxLayout(frame))->addWidget(grdListConsultation);
    v->addWidget(frame);
    return page;
}

QWidget* frmForm1Entry::buildAccountTab() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    // Nine captions here and nine widths below, which must stay in step.
    memberAccount = new RecordsetTableModel(
        QStringLiteral(
            "^Adm. No. |<Patient Name |^Adm. Date |^Dcr. Date |>Room and Board |>Medicine and Drugs "
            "|>Others |>OR |>Outside Med"),
        this);
    grdMemberAccountList = listView(page, QStringLiteral("grdMemberAccountList"), memberAccount,
                                    {1000, 3000, 1200, 1200, 1500, 1500, 1500, 1500, 1500});
    auto* h = new QHBoxLayout;
    // A number typed here is looked up through cmdMemberNumber_Click, by Enter or by the button
    // beside it. It is a separate box from txtMemNumber, the number of the member on the Form 1.
    txtMemberNumber = lineEdit(page, QStringLiteral("txtMemberNumber"));
    cmdMemberNumber = dots(page, QStringLiteral("cmdMemberNumber"));
    h->addWidget(label(QStringLiteral("Enter Member Number:"), txtMemberNumber, page));
    h->addWidget(txtMemberNumber);
    h->addWidget(cmdMemberNumber);
    h->addStretch();
    v->addWidget(grdMemberAccountList, 1);
    v->addLayout(h);
    return page;
}

void frmForm1Entry::connectHandlers() {
    connect(cmdSearch, &QPushButton::clicked, this, &frmForm1Entry::cmdSearch_Click);
    connect(cmdCheckMDR, &QPushButton::clicked, this, &frmForm1Entry::cmdCheckMDR_Click);
    connect(btnRefresh, &QPushButton::clicked, this, &frmForm1Entry::btnRefresh_Click);
    connect(cmdCal, &QPushButton::clicked, this, &frmForm1Entry::cmdCal_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmForm1Entry::cmdClose_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::close);
    connect(cmdMemberList, &QToolButton::clicked, this, &frmForm1Entry::cmdMemberList_Click);
    connect(cmdEmployerList, &QToolButton::clicked, this, &frmForm1Entry::cmdEmployerList_Click);
    connect(cmdMemFindZip, &QToolButton::clicked, this, &frmForm1Entry::cmdMemFindZip_Click);
    connect(cmdHelp, &QToolButton::clicked, this, &frmForm1Entry::cmdHelp_Click);
    connect(cmdUpdateMedicare, &QPushButton::clicked, this, &frmForm1Entry::cmdUpdateMedicare_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmForm1Entry::cmdDelete_Click);
    connect(cmdMemberNumber, &QToolButton::clicked, this, &frmForm1Entry::cmdMemberNumber_Click);
    // The clicked signal comes from the user and not from setChecked. So ClearMemberFields can
    // uncheck the buttons without running the handler, and LoadRelationship has to call it itself.
    for (int i = 0; i < 4; ++i)
        connect(optRelative[i], &QRadioButton::clicked, this, [this, i] { optRelative_Click(i); });
    // textChanged is also emitted for setText, so it is LoadPatientInfo writing the hospital
    // number that brings up the list of confinements.
    connect(txtPatInfo[1], &QLineEdit::textChanged, this, [this] { SearchPatientByHospitalNumber(); });
    // Runs at each keystroke as well as when code fills the box. The other-hospital confinements
    // are asked for even when the number becomes empty; the account search is skipped then.
    connect(txtMemNumber, &QLineEdit::textChanged, this, [this](const QString& text) {
        LoadOtherHospitalConfinements();
        if (!text.isEmpty()) SearchMemberAccount(text);
    });
    // The town goes with its zip code: emptying the one empties the other here, so code that
    // clears the zip code box need not clear the town as well.
    connect(txtMember[9], &QLineEdit::textChanged, this, [this](const QString& zip) {
        if (zip.isEmpty()) {
            txtMember[6]->clear();
            return;
        }
        fillTown(zip);
    });
    // An emptied code leaves the description standing, which is why ClearMemberFields and
    // LoadAdmMedicareType clear both boxes.
    connect(txtMedCode, &QLineEdit::textChanged, this, [this](const QString& code) {
        if (!code.isEmpty()) LoadMedicareType(code);
    });
    connect(geList, &ui::EntryGrid::KeyPressed, this, [this](int& key) {
        // 13 is the Enter key. The key arrives by reference, so setting it to 0 after geList_Enter
        // has dealt with it lets the grid see that nothing is left to handle.
        if (key == 13) {
            geList_Enter();
            key = 0;
        }
    });
    // An amount left without Enter shows as the save reads it, as one committed with Enter does.
    connect(geList, &ui::EntryGrid::ValueChanged, this, [this] {
        const int col = geList->Col();
        // Columns 3 to 9 are rewritten through amountCell; a value in another column stays as
        // typed.
        if (col >= 3 && col <= 9)
            geList->setTextMatrix(geList->Row(), col, amountCell(geList->TextMatrix(geList->Row(), col)));
    });
    // The grid's cell editors are left out because the grid reports its keys itself, through
    // KeyPressed; the filter would otherwise take Enter before the grid saw it.
    for (QLineEdit* box : findChildren<QLineEdit*>())
        if (!ui::EntryGrid::isCellEditor(box)) box->installEventFilter(this);
}

// Sees key presses before the line edits do. Enter runs the action that belongs to the box, or
// moves to the next control where there is none, and typed characters are put in capitals.
// Returning true ends the event here; all else goes on to QDialog.
bool frmForm1Entry::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* box = qobject_cast<QLineEdit*>(watched);
        // Qt reports the main Enter key as Key_Return and the one on the keypad as Key_Enter; both
        // must be tested to act alike.
        if (box && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            if (box == TextSearch)
                cmdSearch_Click();
            else if (box == txtMemNumber)
                txtMemNumber_Enter();
            else if (box == txtEmplrNumber)
                txtEmplrNumber_Enter();
            else if (box == txtMemberNumber)
                cmdMemberNumber_Click();
            else if (box == txtMedCode) {
                // With no code to look up, Enter opens the pick list; with one, it fetches the
                // description again.
                if (txtMedCode->text().isEmpty())
                    cmdHelp_Click();
                else
                    LoadMedicareType(txtMedCode->text());
            } else
                focusNextChild();
            // Enter must not travel on, even after a handler has run: the dialog would receive it
            // next and could press its default button.
            return true;
        }
        const QString text = key->text();
        // Backspace, Tab and Ctrl combinations carry control characters or no text, so they fail
        // the printable test and work as usual. The employer number and medicare code keep the
        // case typed; cmdUpdateMedicare_Click capitalises the code when it stores it.
        if (box && !text.isEmpty() && text.at(0).isPrint() && box != txtEmplrNumber && box != txtMedCode) {
            // Search boxes take an apostrophe as a blank; typed letters are capitals.
            QString typed = text.toUpper();
            if (box == TextSearch) typed.replace(QLatin1Char('\''), QLatin1Char(' '));
            // Only a character that was altered is inserted by hand: a typed "a" goes in as "A"
            // and its event ends here, while "A" or "7" is left to the box. insert also replaces
            // selected text, as ordinary typing does.
            if (typed != text) {
                box->insert(typed);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Fills a new window in a fixed order: grid and defaults, type list, opening stamp, patient,
// member, relationship, and last the baseline the save compares with. Each step uses what the
// earlier ones put in the boxes or the database state they fixed.
void frmForm1Entry::Form_Load() {
    // Holds the flag up while code, not the clerk, changes the boxes. The rollback restores the
    // earlier value on every way out, exceptions included.
    QScopedValueRollback<bool> busy(loading_, true);
    // Comes first because setting the member number later fires its textChanged handler, which
    // loads the other-hospital confinements.
    layoutOtherHospitalGrid();
    dtpReceived->setDate(QDate::currentDate());
    // The type list must be filled before loadMemberInformation, which checks the stored type
    // against the number of entries; with an empty list no type would fit.
    LoadMemberInfo();
    const shared::ProgramState& state = shared::app().state;
    // Taken before anything of the claim is read: a change another clerk stores while the window
    // reads it is a change since it opened.
    takeStamp(state.Form1HospNum.isEmpty() ? txtPatInfo[0]->text() : state.Form1IdNum);
    try {
        // With no hospital number in the program state the window opens with just the type list,
        // the clerk's name and today's date, waiting for a search.
        if (!state.Form1HospNum.isEmpty()) {
            LoadPatientInfo();
            // Follows LoadPatientInfo because it passes the hospital number from txtPatInfo[1] to
            // its query.
            loadMemberInformation();
        }
        if (!txtMemNumber->text().isEmpty()) LoadRelationship();
    } catch (const db::DbError& e) {
        // The window still opens, with what was filled so far; the clerk is told why the rest is
        // missing rather than shown a Form 1 with no member as if none were on file.
        shared::showDbError(e);
    }
    // Taken after the last box is filled, and also after a load cut short by a database error, so
    // that what the clerk sees on opening does not count as a change of his.
    markMemberShown(memberNow());
}

// Records the state of the admission's claim for the later save to check. Errors end here, so the
// caller goes on to load and show the Form 1 even when the stamp could not be read.
void frmForm1Entry::takeStamp(const QString& idNum) {
    try {
        db::takeOpeningStamp(loadedStamp_, shared::conn(), idNum);
    } catch (const db::DbError& e) {
        // Not taken: every save refuses, as it could not tell another clerk's change; the clerk is
        // told now why the claim could not be read.
        shared::showDbError(e);
    }
}

// Replaces the Form 1 shown with that of a patient picked in the search window. The choice comes
// back through Form1HospNum and Form1IdNum in the program state, not as a return value.
void frmForm1Entry::cmdSearch_Click() {
    shared::frmSearch& search = shared::frmSearch::instance();
    search.setSearch(TextSearch->text());
    search.Show();
    // Done before the test below, so the member's details are emptied even when the state holds no
    // patient and nothing new is loaded.
    ClearMemberFields();
    if (shared::app().state.Form1HospNum.isEmpty()) return;
    // Before the reads, as in Form_Load: a change stored by another clerk between the stamp and
    // the reads then counts as a change since.
    takeStamp(shared::app().state.Form1IdNum);
    LoadPatientInfo();
    // As at the window's opening: a patient with no Form 1 yet shows the clerk and today, not
    // the patient searched before.
    txtMember[15]->setText(shared::GetUserName(shared::employeeCode()));
    dtpReceived->setDate(QDate::currentDate());
    // Has to follow the two defaults above, which it overwrites when the admission has a Form 1 on
    // file.
    loadMemberInformation();
    // Called here without asking for a member number. If the relationship is SELF and no number
    // was loaded, it copies the patient into the member boxes, so it must follow
    // loadMemberInformation and come before the baseline.
    LoadRelationship();
    markMemberShown(memberNow());
}

// Empties the member, employer, medicare type, lists and relationship. The patient frame, the
// room, the member type and the received-by group are not touched.
void frmForm1Entry::ClearMemberFields() {
    QScopedValueRollback<bool> busy(loading_, true);
    // Emptying the number fires its textChanged handler, which asks for the other-hospital
    // confinements; the grid is laid out anew only after that.
    txtMemNumber->clear();
    for (int i : {12, 5, 8, 11, 10, 9, 6, 14, 13}) txtMember[i]->clear();
    txtEmplrNumber->clear();
    txtMedCode->clear();
    txtMedDescription->clear();
    // A QDateEdit cannot be empty, so today stands for no birthdate, as it does in
    // loadMemberInformation.
    dtpBday->setDate(QDate::currentDate());
    layoutOtherHospitalGrid();
    consultations->clear();
    memberAccount->clear();
    for (QRadioButton* o : optRelative) {
        // Qt refuses to uncheck the selected button of an exclusive group, since one must remain
        // chosen. Exclusiveness is lifted for the moment of unchecking and then restored, so that
        // clicks select only one again.
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
}

// Reads the patient by the admission in the program state. When none is found it returns with the
// boxes as they were and without enabling the member and employer groups.
void frmForm1Entry::LoadPatientInfo() {
    const db::Recordset rs = shared::conn().call(QStringLiteral("Medicare..Medic_GetForm1PatientInfo"),
                                                 {shared::app().state.Form1IdNum.trimmed()});
    if (rs.isEmpty()) return;
    txtMember[7]->setText(rs.at(0, QStringLiteral("Patient Name")).toText());
    txtMember[3]->setText(rs.at(0, QStringLiteral("Confinement")).toText());
    // Runs SearchPatientByHospitalNumber through textChanged. In the same way, setting txtMedCode
    // below looks up its description.
    txtPatInfo[1]->setText(rs.at(0, QStringLiteral("HospNum")).toText());
    txtPatInfo[0]->setText(rs.at(0, QStringLiteral("IdNum")).toText());
    txtBirthdate->setText(rs.at(0, QStringLiteral("BirthDate")).toText());
    txtAge->setText(rs.at(0, QStringLiteral("Age")).toText());
    txtPatInfo[2]->setText(rs.at(0, QStringLiteral("RoomID")).toText());
    txtMedCode->setText(rs.at(0, QStringLiteral("MedicareType")).toText());
    fraMemberInfo->setEnabled(true);
    fraEmployer->setEnabled(true);
}

// Fills the confinement list from the hospital number on screen. A search without rows keeps the
// list as it is.
void frmForm1Entry::SearchPatientByHospitalNumber() {
    // Not const, unlike the other recordsets here, because its rows are moved into the model
    // below; it must not be read after that.
    db::Recordset rs = shared::conn().call(QStringLiteral("Patient_Data..proc_Bar_Search_Patient"),
                                           {txtPatInfo[1]->text(), QStringLiteral("10")});
    if (rs.isEmpty()) return;
    consultations->setRecordset(std::move(rs));
    grdListConsultation->setEnabled(true);
}

void frmForm1Entry::cmdCal_Click() { ui::startCalculator(); }

// Only this button writes the exit to the log; cmdCancel in the patient frame is connected
// straight to QDialog::close.
void frmForm1Entry::cmdClose_Click() {
    shared::WriteLog(shared::employeeCode(), QStringLiteral("Exit Claim Form 1"));
    close();
}

}  // namespace directfiling
