// The direct filer's claim window: its layout, keys, tabs and closing.

#include "directfiling/frmDirect.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "entry/common/DoctorCodeLookup.h"
#include "entry/common/EntryHelpers.h"
#include "entry/common/EntryWidgets.h"
#include "entry/common/MemberBoxes.h"
#include "entry/common/OptionCodes.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntriesSnapshot.h"
#include "platform/ui/EntryGrid.h"

namespace directfiling {

using namespace entry::widgets;

namespace {

QRadioButton* option(QWidget* parent, const QString& name, const QString& text) {
    return named(new QRadioButton(text, parent), name);
}

QPushButton* button(QWidget* parent, const QString& name, const QString& text) {
    return named(new QPushButton(text, parent), name);
}

// Gives the position of the checked button, or -1 when none is: with the third of four checked the
// result is 2. The getters below pass that -1 on, so their callers and the code tables meet it
// whenever the clerk has chosen nothing.
template <std::size_t N>
int checkedIndex(const std::array<QRadioButton*, N>& group) {
    for (std::size_t i = 0; i < N; ++i)
        if (group[i]->isChecked()) return static_cast<int>(i);
    return -1;
}

}  // namespace

// Only makes the widgets. The claim is loaded by Form_Load, which the first showEvent calls.
frmDirect::frmDirect(QWidget* parent) : QDialog(parent) { buildUi(); }

frmDirect::~frmDirect() = default;

int frmDirect::showFor(const QString& idNum, QWidget* parent) {
    frmDirect window(parent);
    // The number has to be set before the window is shown, because showing it runs Form_Load.
    window.setIdNum(idNum);
    return ui::showModal(window);
}

// Anything but a checked Female gives "M", also when neither button is checked.
QString frmDirect::GetSex() const {
    return optPatFemale->isChecked() ? QStringLiteral("F") : QStringLiteral("M");
}
QString frmDirect::GetRelationship() const { return entry::codes::relationshipCode(checkedIndex(optRel)); }
// Discharged gives "D" and Expired "E"; with neither checked the text is empty, so a caller can
// tell that no condition was chosen.
QString frmDirect::GetCondition() const {
    if (optCondition[0]->isChecked()) return QStringLiteral("D");
    if (optCondition[1]->isChecked()) return QStringLiteral("E");
    return {};
}
QString frmDirect::GetCase() const { return entry::codes::caseCode(checkedIndex(optCase)); }
// True only for a checked Yes. With neither button checked the answer is the same as for No.
bool frmDirect::GetPTB() const { return optPTBYes->isChecked() && !optPTBNo->isChecked(); }
int frmDirect::chosenCategory() const { return checkedIndex(optOptions); }
int frmDirect::chosenWaiver() const { return checkedIndex(optWaiver); }

// Reads the date kept in each item's UserRole data, not the text the list shows. Whoever adds an
// item must therefore store the date there, or an invalid QDate comes back for it.
QList<QDate> frmDirect::treatmentDates() const {
    QList<QDate> dates;
    for (int i = 0; i < lstTransDates->count(); ++i)
        dates << lstTransDates->item(i)->data(Qt::UserRole).toDate();
    return dates;
}

// The order of the tabs is relied on elsewhere: the first four have the same index as their page
// in frmMain, and stMed_Click, focusSelectedTab and the Enter key in eventFilter use these
// numbers. A tab put in front of them would shift all of this.
void frmDirect::buildUi() {
    setWindowTitle(QStringLiteral("Medicare Data Entry"));
    setObjectName(QStringLiteral("frmDirect"));
    resize(900, 700);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(buildPatientFrame());
    stMed = named(new QTabWidget(this), QStringLiteral("stMed"));
    stMed->addTab(scrolled(buildMemberTab()), QStringLiteral("&1. Member"));
    stMed->addTab(scrolled(buildDiagnosisTab()), QStringLiteral("&2. Diagnosis"));
    stMed->addTab(scrolled(buildChargesTab()), QStringLiteral("&3. Charges"));
    stMed->addTab(scrolled(buildDoctorsTab()), QStringLiteral("&4. Doctors"));
    // Kept as the scrolled wrapper and not the page inside it, since the wrapper is the widget
    // that stMed's indexOf can find.
    tbDotsTab = scrolled(buildTbDotsTab());
    stMed->addTab(tbDotsTab, QStringLiteral("&5. TB DOTS"));
    stMed->addTab(scrolled(buildWaiverTab()), QStringLiteral("&6. Waiver"));
    layout->addWidget(stMed, 1);
    layout->addWidget(buildCommandStrip());
    // Has to follow all the builders: it connects widgets from every part of the window and looks
    // up the line edits that exist by then.
    connectHandlers();
    // Its whole size from the start: every caption of its frames whole, never narrower than its
    // design size.
    resize(minimumSizeHint().expandedTo(QSize(900, 700)));
}

QWidget* frmDirect::buildPatientFrame() {
    // fraPatInfo and the date and time boxes used below are not made in this method, so this call
    // must come first. The dates then take rows 3 and 4 of the returned grid, and the option
    // frames row 5.
    QGridLayout* g = entry::buildPatientRows(
        *this, this, {.maxLengths = {0, 0, 0, 0, 0, 4, 0, 3, 0, 0}, .readOnly = {6}, .typeAfterDates = true});
    g->addWidget(label(QStringLiteral("Date Admi&tted"), dtpAdm, fraPatInfo), 3, 2);
    g->addWidget(dtpAdm, 3, 3);
    g->addWidget(label(QStringLiteral("T&ime Admitted"), dpAdmTime, fraPatInfo), 3, 4);
    g->addWidget(dpAdmTime, 3, 5);
    g->addWidget(label(QStringLiteral("Date &Discharged"), dtpDcr, fraPatInfo), 4, 2);
    g->addWidget(dtpDcr, 4, 3);
    g->addWidget(label(QStringLiteral("Tim&e Discharged"), dpDcrTime, fraPatInfo), 4, 4);
    g->addWidget(dpDcrTime, 4, 5);

    // The option frames along the bottom of the patient frame.
    auto* row = new QHBoxLayout;
    // Qt lets one radio button be checked among those with the same parent. Each question
    // therefore gets a group box of its own; with a shared parent, choosing a sex would clear the
    // relationship.
    auto frame = [&](const QString& name, const QString& title) {
        auto* box = named(new QGroupBox(title, fraPatInfo), name);
        new QHBoxLayout(box);
        box->layout()->setContentsMargins(4, 0, 4, 2);
        row->addWidget(box);
        return box;
    };
    QGroupBox* sex = frame(QStringLiteral("fraPatSex"), QStringLiteral("Sex"));
    optPatMale = option(sex, QStringLiteral("optPatMale"), QStringLiteral("Male"));
    optPatFemale = option(sex, QStringLiteral("optPatFemale"), QStringLiteral("Female"));
    sex->layout()->addWidget(optPatMale);
    sex->layout()->addWidget(optPatFemale);
    QGroupBox* rel = frame(QStringLiteral("fraRelationship"), QStringLiteral("&Relationship"));
    const char* rels[4] = {"Self", "Spouse", "Child", "Parent"};
    for (int i = 0; i < 4; ++i) {
        optRel[i] = option(rel, indexed("optRel", i), QLatin1String(rels[i]));
        rel->layout()->addWidget(optRel[i]);
    }
    fraCondition = frame(QStringLiteral("fraCondition"), QStringLiteral("&Condition"));
    optCondition[0] = option(fraCondition, indexed("optCondition", 0), QStringLiteral("Discharged"));
    optCondition[1] = option(fraCondition, indexed("optCondition", 1), QStringLiteral("Expired"));
    for (QRadioButton* o : optCondition) fraCondition->layout()->addWidget(o);
    QGroupBox* cas = frame(QStringLiteral("fraCase"), QStringLiteral("Cas&e"));
    const char* cases[4] = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i) {
        optCase[i] = option(cas, indexed("optCase", i), QLatin1String(cases[i]));
        cas->layout()->addWidget(optCase[i]);
    }
    QGroupBox* ptb = frame(QStringLiteral("fraPTB"), QStringLiteral("&PTB"));
    optPTBYes = option(ptb, QStringLiteral("optPTBYes"), QStringLiteral("Yes"));
    optPTBNo = option(ptb, QStringLiteral("optPTBNo"), QStringLiteral("No"));
    ptb->layout()->addWidget(optPTBYes);
    ptb->layout()->addWidget(optPTBNo);
    QGroupBox* dots = frame(QStringLiteral("fraTBDots"), QStringLiteral("&TBDOTS"));
    optTBDotsYes = option(dots, QStringLiteral("optTBDotsYes"), QStringLiteral("Yes"));
    optTBDotsNo = option(dots, QStringLiteral("optTBDotsNo"), QStringLiteral("No"));
    // TBDOTS starts at No. The sex, relationship, condition, case and PTB groups start with
    // nothing checked, so until a value is set their getters give the result for no choice.
    optTBDotsNo->setChecked(true);
    dots->layout()->addWidget(optTBDotsYes);
    dots->layout()->addWidget(optTBDotsNo);
    QGroupBox* conf = frame(QStringLiteral("fraConf"), QStringLiteral("   Conf."));
    txtDays = lineEdit(conf, QStringLiteral("txtDays"), 5);
    txtDays->setFixedWidth(50);
    conf->layout()->addWidget(label(QStringLiteral("Days"), txtDays, conf));
    conf->layout()->addWidget(txtDays);
    // Stands directly in the grid beside the discharge date and not in the row of option frames.
    // It starts hidden with PAY chosen, and storedEntriesSnapshot leaves it out, so a change here
    // does not make the window count as unsaved.
    ZURB0 = named(new QGroupBox(fraPatInfo), QStringLiteral("ZURB(0)"));
    new QHBoxLayout(ZURB0);
    ZURB0->layout()->setContentsMargins(4, 0, 4, 2);
    g->addWidget(ZURB0, 4, 0, 1, 2, Qt::AlignLeft);
    optPS[0] = option(ZURB0, indexed("optPS", 0), QStringLiteral("PAY"));
    optPS[1] = option(ZURB0, indexed("optPS", 1), QStringLiteral("SERVICE"));
    optPS[0]->setChecked(true);
    for (QRadioButton* o : optPS) ZURB0->layout()->addWidget(o);
    ZURB0->hide();
    row->addStretch();
    g->addLayout(row, 5, 0, 1, 6);
    return fraPatInfo;
}

QWidget* frmDirect::buildMemberTab() {
    auto* page = named(new QWidget, QStringLiteral("frmMain(0)"));
    frmMain[0] = page;
    auto* v = new QVBoxLayout(page);
    auto* member =
        named(new QGroupBox(QStringLiteral("&Member Information"), page), QStringLiteral("fraMember"));
    auto* g = new QGridLayout(member);
    txtMemNumber = lineEdit(member, QStringLiteral("txtMemNumber"), 20);
    cmdMemberList = dots(member, QStringLiteral("cmdMemberList"));
    // All nine boxes are made here, before addMemberRows and buildEmployerFrame need them. Their
    // numbers carry meaning in eventFilter: 3 is the member's zip code, 5 is where the focus is
    // sent back after an employer look-up, and Enter in 6 opens the Diagnosis tab.
    for (int i = 0; i < 9; ++i) txtMember[i] = lineEdit(member, indexed("txtMember", i));
    // The length is limited here; that only digits can be typed is seen to in eventFilter.
    txtMember[3]->setMaxLength(4);
    txtMember[4]->setReadOnly(true);
    cmdMemFindZip = dots(member, QStringLiteral("cmdMemFindZip"));
    dtpBday = datePicker(member, QStringLiteral("dtpBday"));
    lblMember0 = entry::addMemberRows(g, member, QStringLiteral("OWWA #"), memberBoxes(), cmdMemberList,
                                      cmdMemFindZip, 0);

    fraTrans =
        named(new QGroupBox(QStringLiteral("SSS -Transmittal Category"), member), QStringLiteral("fraTrans"));
    auto* trans = new QHBoxLayout(fraTrans);
    const char* categories[3] = {"Employed", "Pensioner", "Self Employed"};
    for (int i = 0; i < 3; ++i) {
        optOptions[i] = option(fraTrans, indexed("optOptions", i), QLatin1String(categories[i]));
        trans->addWidget(optOptions[i]);
        // A category the clerk clicks is his choice, the one shown already included: the save
        // stores it.
        connect(optOptions[i], &QRadioButton::clicked, this, [this] { transmittalCategoryShown.reset(); });
    }
    // Hidden but present, like Frame1 and ZURB1 below, so that code can read the buttons whether
    // or not the frame is shown. No category is preset: chosenCategory gives -1 until one is
    // checked.
    fraTrans->hide();
    g->addWidget(fraTrans, 8, 0, 1, 2);
    Frame1 = named(new QGroupBox(QStringLiteral("Update Admitting Medicare Type"), member),
                   QStringLiteral("Frame1"));
    auto* medType = new QHBoxLayout(Frame1);
    txtMedCode = lineEdit(Frame1, QStringLiteral("txtMedCode"));
    txtMedDescription = lineEdit(Frame1, QStringLiteral("txtMedDescription"));
    medType->addWidget(txtMedCode);
    medType->addWidget(txtMedDescription);
    Frame1->hide();

    QGroupBox* employer = entry::buildEmployerFrame(page, txtMember, txtEmplrNumber, cmdEmployerList);

    ZURB1 = named(new QGroupBox(QString(), page), QStringLiteral("ZURB(1)"));
    auto* pay = new QVBoxLayout(ZURB1);
    optDC[0] = option(ZURB1, indexed("optDC", 0), QStringLiteral("Pay to the Doctor"));
    optDC[1] = option(ZURB1, indexed("optDC", 1), QStringLiteral("Pay to the Chief"));
    // One of the pair is checked from the start, so there is always a choice to read even while
    // the frame stays hidden.
    optDC[0]->setChecked(true);
    for (QRadioButton* o : optDC) pay->addWidget(o);
    ZURB1->hide();

    auto* h = new QHBoxLayout;
    h->addWidget(member, 3);
    auto* right = new QVBoxLayout;
    right->addWidget(employer);
    right->addWidget(ZURB1);
    right->addWidget(Frame1);
    right->addStretch();
    h->addLayout(right, 2);
    v->addLayout(h);
    v->addStretch();
    return page;
}

// The admission diagnosis is the box that gets the focus when this tab is opened, and Enter in it
// leads on to the grid.
QWidget* frmDirect::buildDiagnosisTab() {
    auto* page = named(new QWidget, QStringLiteral("frmMain(1)"));
    frmMain[1] = page;
    auto* v = new QVBoxLayout(page);
    auto* adm =
        named(new QGroupBox(QStringLiteral("&Admission Diagnosis"), page), QStringLiteral("fraAdmDx"));
    txtAdmDx = lineEdit(adm, QStringLiteral("txtAdmDx"));
    (new QHBoxLayout(adm))->addWidget(txtAdmDx);
    auto* dx = named(new QGroupBox(QStringLiteral("&Diagnosis"), page), QStringLiteral("fraDx"));
    geDx = named(new ui::EntryGrid(dx), QStringLiteral("geDx"));
    (new QVBoxLayout(dx))->addWidget(geDx);
    cmdMedDiag = button(page, QStringLiteral("cmdMedDiag"), QStringLiteral("&Medical Records Diagnosis"));
    v->addWidget(adm);
    v->addWidget(dx, 1);
    v->addWidget(cmdMedDiag, 0, Qt::AlignRight);
    return page;
}

// The grid is only created here. Its amounts are read, held to the charge and totalled by the
// ValueChanged handler in connectHandlers, which counts on columns 1 to 3 holding amounts.
QWidget* frmDirect::buildChargesTab() {
    auto* page = named(new QWidget, QStringLiteral("frmMain(2)"));
    frmMain[2] = page;
    auto* v = new QVBoxLayout(page);
    auto* box = named(new QGroupBox(QStringLiteral("&Actual Charges and Medicare Claim Entry"), page),
                      QStringLiteral("fraCharges"));
    geCharges = named(new ui::EntryGrid(box), QStringLiteral("geCharges"));
    (new QVBoxLayout(box))->addWidget(geCharges);
    v->addWidget(box, 1);
    return page;
}

// Column 1 of this grid takes the doctor's code: the key handler in connectHandlers acts on Enter
// in that column alone.
QWidget* frmDirect::buildDoctorsTab() {
    auto* page = named(new QWidget, QStringLiteral("frmMain(3)"));
    frmMain[3] = page;
    auto* v = new QVBoxLayout(page);
    auto* box = named(new QGroupBox(QStringLiteral("&Physicians / Surgeons / Anesthesiologist Entry"), page),
                      QStringLiteral("fraDoctors"));
    geDoctors = named(new ui::EntryGrid(box), QStringLiteral("geDoctors"));
    (new QVBoxLayout(box))->addWidget(geDoctors);
    Command1 = button(page, QStringLiteral("Command1"), QStringLiteral("&Medical Records Procedures"));
    v->addWidget(box, 1);
    v->addWidget(Command1, 0, Qt::AlignRight);
    return page;
}

QWidget* frmDirect::buildTbDotsTab() {
    // The classification of a TB-DOTS patient as the insurer's form asks it; nothing stores it.
    auto* page = new QWidget;
    auto* g = new QGridLayout(page);
    // Each call makes one question with its own set of exclusive answers and places it at the
    // given row and column. The box is returned so that a caller can add a field below the
    // answers, as is done for the extra-pulmonary site and the date of death.
    auto group = [&](const QString& title, const QStringList& options, int row, int col) {
        auto* box = new QGroupBox(title, page);
        auto* l = new QVBoxLayout(box);
        for (const QString& o : options) l->addWidget(new QRadioButton(o, box));
        g->addWidget(box, row, col);
        return box;
    };
    QGroupBox* classTB = group(QStringLiteral("Classification of TB"),
                               {QStringLiteral("Pulmonary"), QStringLiteral("Extra-Pulmonary Site:")}, 0, 0);
    classTB->layout()->addWidget(lineEdit(classTB, QStringLiteral("txtExtraPulmonary")));
    group(QStringLiteral("Type of Patient"),
          {QStringLiteral("New"), QStringLiteral("Relapse"), QStringLiteral("Trans. In"),
           QStringLiteral("Result After Default(RAD)"), QStringLiteral("Failure"), QStringLiteral("Other")},
          0, 1);
    group(
        QStringLiteral("I. 6-8CC (2HRZE/4HR)"),
        {QStringLiteral("New Case"), QStringLiteral("Smear (+)"), QStringLiteral("2. Seriously"),
         QStringLiteral("2.1 Smear(-) MA or FA Radiographic lesion"), QStringLiteral("2.2 Extra-pulmonary")},
        1, 0);
    group(QStringLiteral("II.  8CC (2HRZES/5HRE)"),
          {QStringLiteral("Relapse"), QStringLiteral("Failure"), QStringLiteral("Return After Default (RAD)"),
           QStringLiteral("Other (smear +)")},
          1, 1);
    group(QStringLiteral("III.  8CC (2HRZ/HR)"),
          {QStringLiteral("New Case"), QStringLiteral("1. Smear (-) Minimal"),
           QStringLiteral("2. Extra-pulmonary not seriously III")},
          2, 0);
    QGroupBox* reg = group(
        QStringLiteral("Date of Registration Enrollment"),
        {QStringLiteral("Intensive Phase"), QStringLiteral("Maintenance"), QStringLiteral("Date of Death")},
        2, 1);
    reg->layout()->addWidget(datePicker(reg, QStringLiteral("dpDeathDate")));
    return page;
}

QWidget* frmDirect::buildWaiverTab() {
    auto* page = new QWidget;
    // Remembered so that storedEntriesSnapshot can leave the whole page out of what counts as the
    // claim's entries.
    waiverPage_ = page;
    auto* g = new QGridLayout(page);
    txtAmount = lineEdit(page, QStringLiteral("txtAmount"), 12);
    txtAmount->setText(QStringLiteral("0"));
    txtExaminations = lineEdit(page, QStringLiteral("txtExaminations"));
    lblExaminations = label(QStringLiteral("Examination/s:"), txtExaminations, page);
    txtORNumber = lineEdit(page, QStringLiteral("txtORNumber"));
    auto* orType = named(new QGroupBox(QStringLiteral("OR Type"), page), QStringLiteral("fraORType"));
    auto* ot = new QHBoxLayout(orType);
    optSingle[0] = option(orType, indexed("optSingle", 0), QStringLiteral("Single"));
    optSingle[1] = option(orType, indexed("optSingle", 1), QStringLiteral("Various"));
    optSingle[0]->setChecked(true);
    ot->addWidget(optSingle[0]);
    ot->addWidget(optSingle[1]);
    // Starts at today. Enter in this box runs addTransactionDate, and treatmentDates later reads
    // the dates from the list below it.
    dtTransaction = datePicker(page, QStringLiteral("dtTransaction"));
    dtTransaction->setDate(QDate::currentDate());
    lblTransaction = label(QStringLiteral("Date of Transaction:"), dtTransaction, page);
    lstTransDates = named(new QListWidget(page), QStringLiteral("lstTransDates"));
    cmdDelete = button(page, QStringLiteral("cmdDelete"), QStringLiteral("&Delete"));
    g->addWidget(label(QStringLiteral("Amount:"), txtAmount, page), 0, 0);
    g->addWidget(txtAmount, 0, 1);
    g->addWidget(label(QStringLiteral("OR Number:"), txtORNumber, page), 1, 0);
    g->addWidget(txtORNumber, 1, 1);
    g->addWidget(orType, 2, 0, 1, 2);
    g->addWidget(lblExaminations, 3, 0);
    g->addWidget(txtExaminations, 3, 1);
    g->addWidget(lblTransaction, 0, 2);
    g->addWidget(dtTransaction, 0, 3);
    g->addWidget(lstTransDates, 1, 2, 3, 2);
    g->addWidget(cmdDelete, 4, 3, Qt::AlignRight);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    g->setRowStretch(5, 1);
    return page;
}

// The print and waiver frames lie above the buttons and start hidden. Mind the names: Command3 and
// cmdClose are the Cancel buttons of these two frames, while the button that closes the window is
// cmdCancel.
QWidget* frmDirect::buildCommandStrip() {
    auto* strip = new QWidget(this);
    auto* v = new QVBoxLayout(strip);
    v->setContentsMargins(0, 0, 0, 0);
    fraPrint = named(new QGroupBox(QStringLiteral("Print Option"), strip), QStringLiteral("fraPrint"));
    auto* p = new QHBoxLayout(fraPrint);
    OptPrint[0] = option(fraPrint, indexed("OptPrint", 0), QStringLiteral("Pre-printed"));
    OptPrint[1] = option(fraPrint, indexed("OptPrint", 1), QStringLiteral("Printed"));
    OptPrint[1]->setChecked(true);
    cmdPrint = button(fraPrint, QStringLiteral("cmdPrint"), QStringLiteral("&Print"));
    Command3 = button(fraPrint, QStringLiteral("Command3"), QStringLiteral("&Cancel"));
    p->addWidget(OptPrint[0]);
    p->addWidget(OptPrint[1]);
    p->addStretch();
    p->addWidget(cmdPrint);
    p->addWidget(Command3);
    fraPrint->hide();
    fraWaiver = named(new QGroupBox(QStringLiteral("Waiver Option"), strip), QStringLiteral("fraWaiver"));
    auto* w = new QHBoxLayout(fraWaiver);
    // The position in this list is the number that chosenWaiver returns and optWaiver_Click
    // receives: Confinement is 0, CAPD is 2. Changing the order changes what these numbers mean.
    const char* kinds[4] = {"Confinement", "Chemotherapy", "CAPD", "Other OPD w/ operation"};
    for (int i = 0; i < 4; ++i) {
        optWaiver[i] = option(fraWaiver, indexed("optWaiver", i), QLatin1String(kinds[i]));
        w->addWidget(optWaiver[i]);
    }
    optWaiver[0]->setChecked(true);
    cmdPrintWaiver = button(fraWaiver, QStringLiteral("cmdPrintWaiver"), QStringLiteral("&Print"));
    cmdClose = button(fraWaiver, QStringLiteral("cmdClose"), QStringLiteral("&Cancel"));
    w->addStretch();
    w->addWidget(cmdPrintWaiver);
    w->addWidget(cmdClose);
    fraWaiver->hide();

    auto* buttons = new QHBoxLayout;
    lblStatus = named(new QLabel(strip), QStringLiteral("lblStatus"));
    cmdSave = button(strip, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    cmdPrintClaim = button(strip, QStringLiteral("cmdPrintClaim"), QStringLiteral("&Print Form 2"));
    cmdWaiver = button(strip, QStringLiteral("cmdWaiver"), QStringLiteral("Print &Waiver"));
    cmdCancel = button(strip, QStringLiteral("cmdCancel"), QStringLiteral("&Close"));
    buttons->addWidget(lblStatus, 1);
    for (QPushButton* b : {cmdSave, cmdPrintClaim, cmdWaiver, cmdCancel}) {
        // Otherwise Enter in a box could press one of these buttons, for instance save the claim.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    v->addWidget(fraPrint);
    v->addWidget(fraWaiver);
    v->addLayout(buttons);
    return strip;
}

void frmDirect::connectHandlers() {
    connect(cmdSave, &QPushButton::clicked, this, &frmDirect::cmdSave_Click);
    connect(cmdPrintClaim, &QPushButton::clicked, this, &frmDirect::cmdPrintClaim_Click);
    connect(Command3, &QPushButton::clicked, this, &frmDirect::Command3_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmDirect::cmdPrint_Click);
    connect(cmdWaiver, &QPushButton::clicked, this, &frmDirect::cmdWaiver_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmDirect::cmdClose_Click);
    connect(cmdPrintWaiver, &QPushButton::clicked, this, &frmDirect::cmdPrintWaiver_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmDirect::cmdDelete_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmDirect::cmdCancel_Click);
    connect(cmdMemberList, &QToolButton::clicked, this, &frmDirect::cmdMemberList_Click);
    connect(cmdEmployerList, &QToolButton::clicked, this, &frmDirect::cmdEmployerList_Click);
    connect(cmdFindZip, &QToolButton::clicked, this, &frmDirect::cmdFindZip_Click);
    connect(cmdMemFindZip, &QToolButton::clicked, this, &frmDirect::cmdMemFindZip_Click);
    connect(cmdMedDiag, &QPushButton::clicked, this, &frmDirect::cmdMedDiag_Click);
    connect(Command1, &QPushButton::clicked, this, &frmDirect::Command1_Click);
    connect(stMed, &QTabWidget::currentChanged, this, &frmDirect::stMed_Click);
    // The list also changes while a claim is being loaded; loading_ keeps that from being taken
    // for a choice of the clerk.
    connect(cmbType, &QComboBox::currentIndexChanged, this, [this] {
        if (!loading_) cmbType_Click();
    });
    connect(geDoctors, &ui::EntryGrid::KeyPressed, this, [this](int& key) {
        // 13 is the Enter key. In the other columns the key is left to the grid.
        if (key == 13 && geDoctors->Col() == 1) entry::doctors::codeEntered(*geDoctors);
    });
    connect(geDoctors, &ui::EntryGrid::CellLeft, this, [this] { entry::doctors::codeLeft(*geDoctors); });
    connect(geDoctors, &ui::EntryGrid::LookupRequested, this,
            [this] { entry::doctors::lookupRequested(*geDoctors); });
    // An amount the clerk typed shows as the window reads it ("1,250.00" as 1250.00), so that the
    // TOTAL counts, and the save stores, the amount the cell shows.
    // A hospital-claim line asks no more than its actual charge, a doctor's Medicare fee no more
    // than he billed.
    connect(geCharges, &ui::EntryGrid::ValueChanged, this, [this] {
        // The order counts: the typed text is first turned into a plain amount, then the claim is
        // held to the charge, and the totals come last so that they add up the amounts finally
        // shown. Both columns 1 and 2 are checked, since lowering the charge can leave the claim
        // above it just as raising the claim can.
        entry::helpers::showTypedAmount(*geCharges, true);
        if (geCharges->Col() == 1 || geCharges->Col() == 2)
            shared::holdCellToBill(*geCharges, geCharges->Row(), 1, 2);
        for (int c = 1; c <= 3; ++c) geCharges->TotalColumn(c, 6, c);
    });
    connect(geDoctors, &ui::EntryGrid::ValueChanged, this, [this] {
        entry::helpers::showTypedAmount(*geDoctors, true);
        // The doctor's bill is his own here: a patient fee typed is held to what it leaves.
        entry::helpers::holdTypedFeeToBill(*geDoctors, false);
    });
    // The number is captured by value, so each button keeps its own; a reference would outlive the
    // loop variable.
    for (int i = 0; i < 4; ++i)
        connect(optWaiver[i], &QRadioButton::clicked, this, [this, i] { optWaiver_Click(i); });
    for (QRadioButton* o : {optTBDotsYes, optTBDotsNo})
        connect(o, &QRadioButton::clicked, this, &frmDirect::optTBDots_Click);
    // A discharge the clerk sets is a discharge, also on a claim stored without one.
    for (QWidget* w : {static_cast<QWidget*>(dtpDcr), static_cast<QWidget*>(dpDcrTime)})
        connect(qobject_cast<QDateTimeEdit*>(w), &QDateTimeEdit::dateTimeChanged, this, [this] {
            // Loading a claim sets these boxes too. Without the check, a claim stored without a
            // discharge would lose that mark as soon as it was shown.
            if (!loading_) notDischarged_ = false;
        });
    // The amount takes digits and one decimal point.
    txtAmount->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*\\.?\\d*")), txtAmount));
    // Reaches every line edit in the window, so a new box gets the capitals and the Enter key
    // without further code, provided it is made before this point. The editors inside the grids
    // are left out, since their keys belong to the grid.
    for (QLineEdit* box : findChildren<QLineEdit*>())
        if (!ui::EntryGrid::isCellEditor(box)) box->installEventFilter(this);
    // Watched itself because in Qt a date box holds the keyboard focus, not the line edit inside
    // it; the loop above does not catch its Enter key.
    dtTransaction->installEventFilter(this);
    cmdEmployerList->installEventFilter(this);
    stMed->tabBar()->installEventFilter(this);
    cmbType->installEventFilter(this);
    for (QRadioButton* o : optRel) connect(o, &QRadioButton::clicked, this, &frmDirect::optRel_Click);
    // The spin box serves as a pair of arrows: a value above 0 means up, one below 0 down, and it
    // returns to 0 after each step. Without the return, two steps up and one down would go 1, 2,
    // 1, and the last would still count as up. The blocker keeps the reset from sending a signal
    // of its own.
    connect(UpDownAge, &QSpinBox::valueChanged, this, [this](int value) {
        if (value == 0) return;
        UpDownAge_Click(value > 0);
        const QSignalBlocker quiet(UpDownAge);
        UpDownAge->setValue(0);
    });
    // These options are watched so that Enter in them moves on to the next field, as it does in
    // the boxes.
    for (QRadioButton* o : {optCase[0], optCase[1], optCase[2], optCase[3], optCondition[0], optCondition[1],
                            optPTBYes, optPTBNo})
        o->installEventFilter(this);
}

// Leaves only the page in front enabled; on the TB DOTS and Waiver tabs, which have no entry in
// frmMain, all four are disabled. This comes before the focus is set, because focusSelectedTab
// passes over a disabled target.
void frmDirect::stMed_Click() {
    const int tab = stMed->currentIndex();
    for (int i = 0; i < 4; ++i) frmMain[i]->setEnabled(i == tab);
    focusSelectedTab();
}

void frmDirect::focusSelectedTab() {
    // A set flag holds back one move of the focus and is cleared at once, so the next change of
    // tab behaves as usual.
    if (skipTabFocus_) {
        skipTabFocus_ = false;
        return;
    }
    // The first field of each of the first four tabs. The casts give the branches one common type.
    // For the last two tabs there is no target and the focus stays where it is.
    const int tab = stMed->currentIndex();
    QWidget* target = tab == 0   ? static_cast<QWidget*>(txtMemNumber)
                      : tab == 1 ? static_cast<QWidget*>(txtAdmDx)
                      : tab == 2 ? static_cast<QWidget*>(geCharges)
                      : tab == 3 ? static_cast<QWidget*>(geDoctors)
                                 : nullptr;
    if (target && target->isEnabled()) target->setFocus();
}

// Moves to the next field only after the events already waiting have been handled, so that a focus
// change asked for by the look-up comes first. The step then starts from wherever the focus is by
// that time. If it lies outside this window, or nowhere, nothing moves.
void frmDirect::tabAfterEnter() {
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (QWidget* from = QApplication::focusWidget(); from && isAncestorOf(from)) focusNextChild();
        },
        Qt::QueuedConnection);
}

void frmDirect::optTBDots_Click() {
    optTBDotsNo->setChecked(!optTBDotsYes->isChecked());
    stMed->setTabVisible(stMed->indexOf(tbDotsTab), false);
}

// Sees the keys and focus changes of the widgets registered in connectHandlers. The Enter cases
// for single fields stand before the general one, because those fields are line edits too and
// would otherwise just move on. Returning true ends the event here, so neither the widget nor the
// dialog gets that key.
bool frmDirect::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (watched == txtMemNumber) {
                txtMemNumber_Enter();
                tabAfterEnter();
                return true;
            }
            if (watched == txtEmplrNumber) {
                txtEmplrNumber_Enter();
                tabAfterEnter();
                return true;
            }
            // The focus stays in the date box, so several dates can be entered one after the
            // other.
            if (watched == dtTransaction) {
                addTransactionDate();
                return true;
            }
            if (watched == txtMember[6]) {
                // The change of tab runs stMed_Click, which enables the Diagnosis page and puts
                // the cursor in the admission diagnosis; no further focus call is needed.
                stMed->setCurrentIndex(1);
                return true;
            }
            // One branch serves both zip boxes; the argument is true for the member's and false
            // for the patient's. From the patient's box the focus moves at once, from the member's
            // only after the waiting events.
            if (watched == txtPatInfo[5] || watched == txtMember[3]) {
                zipEntered(watched == txtMember[3]);
                if (watched == txtPatInfo[5])
                    focusNextChild();
                else
                    tabAfterEnter();
                return true;
            }
            if (watched == txtAdmDx) {
                geDx->setFocus();
                return true;
            }
            // The general rule for all other watched boxes and options: Enter acts like Tab.
            if (qobject_cast<QLineEdit*>(watched) || qobject_cast<QRadioButton*>(watched)) {
                focusNextChild();
                return true;
            }
        }
        // The member type is chosen from its list, not typed; the member zip code takes digits.
        if (watched == cmbType && !key->text().isEmpty() && key->text().at(0).isPrint()) return true;
        // Only printable characters that are not digits are swallowed. Backspace and the arrow
        // keys still work.
        if (watched == txtMember[3] && !key->text().isEmpty() && key->text().at(0).isPrint() &&
            !key->text().at(0).isDigit())
            return true;
        // Typed letters are capitals.
        if (auto* box = qobject_cast<QLineEdit*>(watched);
            box && box != txtAmount && !key->text().isEmpty() && key->text().at(0).isLower()) {
            // The capital is put in at the cursor in place of any selected text, and the key
            // itself is swallowed, or the letter would appear twice. The amount box is left out,
            // as its validator takes no letters.
            box->insert(key->text().toUpper());
            return true;
        }
    }
    if (event->type() == QEvent::FocusIn) {
        if (watched == cmdEmployerList && blnToEmployerNumber) {
            // Only the Tab that follows the look-up is sent back: a lasting flag would keep the
            // clerk from ever tabbing past the employer number.
            blnToEmployerNumber = false;
            // Queued, because the focus is still on its way to the button while this event is
            // handled; the move back is made once that change is complete.
            QMetaObject::invokeMethod(txtEmplrNumber, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
        } else if (watched == txtMember[6]) {
            // After a look-up that set the flag, the focus goes back from box 6 to box 5, once.
            // The flag is cleared on any arrival in box 6, so the next Tab gets through.
            if (blnToEmployerName)
                QMetaObject::invokeMethod(txtMember[5], qOverload<>(&QWidget::setFocus),
                                          Qt::QueuedConnection);
            blnToEmployerName = false;
        } else if (watched == stMed->tabBar()) {
            // A click on a tab, or Tab reaching the bar, leads straight on to the first field of
            // the page in front.
            focusSelectedTab();
        }
    }
    // Leaving the member number looks it up as Enter does.
    if (event->type() == QEvent::FocusOut && watched == txtMemNumber && !loading_ && !lookingUpMember_ &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason && !txtMemNumber->text().isEmpty())
        txtMemNumber_Enter();
    // The focus events handled above are only watched and still go on to their widget, which needs
    // them to show or drop its cursor.
    return QDialog::eventFilter(watched, event);
}

void frmDirect::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Loading comes before the measuring below, because the claim decides which frames are shown
    // and so how much room is needed.
    if (!shownOnce_) Form_Load();
    // What the claim showed (a frame, a grid's captions) may ask for more room: the window takes
    // it now, before it is put on the screen, rather than from a later pass of its layout that a
    // message shown first would let the screen overtake.
    if (QLayout* l = layout()) l->activate();
    // Only ever enlarges the window, each side for itself: at 900 x 700 with a minimum of 950 x
    // 650 it becomes 950 x 700.
    resize(size().expandedTo(minimumSizeHint()));
    if (const QScreen* screen = this->screen())
        move(std::max(0, (screen->availableGeometry().width() - width()) / 2), 0);
    // The flag is set before the message is queued, so showing the window again does not repeat
    // it. The names are copied into the call, which runs after this method has returned.
    if (!unplacedNamed_ && !unplacedDoctors.isEmpty()) {
        unplacedNamed_ = true;
        // Said once the window is on the screen, laid out, above it.
        QMetaObject::invokeMethod(
            this,
            [this, doctors = unplacedDoctors] {
                ui::msgBox(QStringLiteral("The grid has no row for these doctors of the claim; they stay on "
                                          "the claim as they are:\n%1")
                               .arg(doctors.join(QLatin1Char('\n'))),
                           ui::Buttons::Ok, QStringLiteral("Medicare"), ui::Icon::Information);
            },
            Qt::QueuedConnection);
    }
}

// Describes the entries that belong to the claim. The print and waiver frames, the waiver page and
// the two ZURB frames are left out, so using them alone does not bring up the question on closing.
// Whatever fills storedEntries_ must use this same method, or the comparison in askToClose would
// not hold.
QString frmDirect::storedEntriesSnapshot() const {
    return ui::entriesSnapshot(*this, {fraPrint, fraWaiver, waiverPage_, ZURB0, ZURB1});
}

// True means the window may close. The question appears only when something is unsaved; a window
// with isSaved false always asks, whatever its entries are.
bool frmDirect::askToClose() {
    // Asked unless the window holds just what it last stored.
    const bool unsaved = !isSaved || storedEntriesSnapshot() != storedEntries_;
    return !unsaved || ui::msgBox(QStringLiteral("Are you sure to exit?"), ui::Buttons::YesNo, {},
                                  ui::Icon::Question) == ui::Answer::Yes;
}

// Closing from the title bar comes here. The event is accepted directly and not passed to QDialog,
// whose own handler calls reject() and would ask the clerk a second time.
void frmDirect::closeEvent(QCloseEvent* event) {
    if (!askToClose()) {
        event->ignore();
        return;
    }
    event->accept();
}

// Escape and the Close button both end here, so each way of leaving the window asks the same
// question once. When the clerk says no, nothing is called and the window stays open.
void frmDirect::reject() {
    if (askToClose()) QDialog::reject();
}

void frmDirect::cmdCancel_Click() { reject(); }

}  // namespace directfiling
