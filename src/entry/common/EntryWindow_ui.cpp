// The layout of the claim entry window: the patient frame across the top, the five tabs, the
// command strip along the bottom, and the controls that start hidden.

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "entry/common/BarcodeLabel.h"
#include "entry/common/EntryLinks.h"
#include "entry/common/EntryWidgets.h"
#include "entry/common/EntryWindow.h"
#include "entry/common/MemberBoxes.h"
#include "platform/ui/EntryGrid.h"

namespace entry {

using namespace widgets;

// Builds the window's widget tree by hand and stores the controls in class members that the
// handlers and the rest of the class use. buildUi() runs the steps in a fixed order: the patient
// frame, the tab pages, the command strip, the hidden controls, then the signal connections. The
// tab pages have to precede buildHiddenControls(), which places one of its groups beside a group
// made by buildMemberTab(). The profile_ settings vary captions, one text length, the number of
// package rows and whether a fifth tab exists. The add...Parts() calls hand over a half-built
// layout, so their position in the code decides where the extra controls land. showMaternityBox()
// can be used only after buildUi(), because it moves a check box created there.
void EntryWindow::buildUi() {
    setWindowTitle(QStringLiteral("Medicare Data Entry"));
    setObjectName(profile_.objectName);
    // As large as a 1366x768 screen holds beside the title bar and frame: the grids show every
    // column, and the pages their frames, without scrolling sideways.
    resize(1340, 720);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(buildPatientFrame());
    stMed = named(new QTabWidget(this), QStringLiteral("stMed"));
    stMed->addTab(scrolled(buildMemberTab()), QStringLiteral("&1. Member"));
    stMed->addTab(scrolled(buildDiagnosisTab()), QStringLiteral("&2. Diagnosis"));
    stMed->addTab(scrolled(buildChargesTab()), QStringLiteral("&3. Charges"));
    stMed->addTab(scrolled(buildDoctorsTab()), QStringLiteral("&4. Doctors"));
    // An empty caption means the window has four tabs, so code that counts or indexes tabs can't
    // assume a fifth.
    if (!profile_.lastTabCaption.isEmpty()) stMed->addTab(scrolled(buildLastTab()), profile_.lastTabCaption);
    // Stretch 1 gives the tabs the spare height when the window grows; the patient frame and the
    // command strip have no stretch.
    layout->addWidget(stMed, 1);
    layout->addWidget(buildCommandStrip());
    buildHiddenControls();
    // Connecting comes last because the controls must exist by then. It also means that the
    // default setChecked() calls made while building run before these handlers are attached.
    connectHandlers();
    connectGenerationHandlers();
}

QWidget* EntryWindow::buildPatientFrame() {
    // Has to come first: fraPatInfo and the date and time editors are used right below but are not
    // created in this method. The grid it returns is extended here with rows 3 and 4, so those
    // rows must stay free of its own cells at the columns used below.
    QGridLayout* g = buildPatientRows(
        *this, this,
        {.maxLengths = {10, 10, 0, 0, 0, 4, 0, 3, 0, 0}, .readOnly = {0, 1}, .zipWidth = 50, .ageWidth = 44});
    // Each date with its time beside it, so that the pages below have the room.
    const auto dateAndTime = [this](QDateEdit* date, const QString& timeCaption, QTimeEdit* time) {
        // Created without a parent; g->addLayout() takes ownership when the result is placed in
        // the grid. Widgets can't be owned by a layout, which is why the caption gets fraPatInfo
        // as its parent.
        auto* h = new QHBoxLayout;
        h->addWidget(date);
        h->addSpacing(12);
        h->addWidget(label(timeCaption, time, fraPatInfo));
        h->addWidget(time);
        // The trailing stretch soaks up the rest of the cell, so date and time stay together at
        // the left instead of spreading apart.
        h->addStretch();
        return h;
    };
    g->addWidget(label(QStringLiteral("Date Admi&tted"), dtpAdm, fraPatInfo), 3, 2);
    g->addLayout(dateAndTime(dtpAdm, QStringLiteral("T&ime Admitted"), dpAdmTime), 3, 3);
    g->addWidget(label(QStringLiteral("Date &Discharged"), dtpDcr, fraPatInfo), 3, 4);
    g->addLayout(dateAndTime(dtpDcr, QStringLiteral("Tim&e Discharged"), dpDcrTime), 3, 5);

    // The days and the filed mark lead the row of option groups.
    Frame3 = named(new QGroupBox(QStringLiteral("   Conf."), fraPatInfo), QStringLiteral("Frame3"));
    auto* f3 = new QHBoxLayout(Frame3);
    f3->setContentsMargins(6, 2, 6, 2);
    txtDays = lineEdit(Frame3, QStringLiteral("txtDays"), 20);
    txtDays->setFixedWidth(50);
    lblDays = named(label(QStringLiteral("Days"), txtDays, Frame3), QStringLiteral("lblPatInfo(14)"));
    f3->addWidget(txtDays);
    f3->addWidget(lblDays);
    chkFiled = named(new QCheckBox(QStringLiteral("Already Filed"), fraPatInfo), QStringLiteral("chkFiled"));
    // Filled from left to right through the rest of the method and put into the grid only at the
    // end, so the order of the addWidget() calls is the order on screen.
    auto* options = new QHBoxLayout;
    options->addWidget(Frame3);
    options->addWidget(chkFiled);

    // Radio buttons exclude each other among siblings of one parent, so each question needs its
    // own group box; with a shared parent, choosing a sex would clear the case. None of the
    // buttons in this frame is checked here, so "nothing chosen" is a possible state at the start.
    // Once one is on, clicking can't bring that state back.
    fraPTB = named(new QGroupBox(QStringLiteral("&PTB"), fraPatInfo), QStringLiteral("fraPTB"));
    auto* ptb = new QHBoxLayout(fraPTB);
    optPTBYes = named(new QRadioButton(QStringLiteral("Yes"), fraPTB), QStringLiteral("optPTBYes"));
    optPTBNo = named(new QRadioButton(QStringLiteral("No"), fraPTB), QStringLiteral("optPTBNo"));
    chkCashMeds = named(new QCheckBox(QStringLiteral("Cash Meds."), fraPTB), QStringLiteral("chkCashMeds"));
    ptb->addWidget(optPTBYes);
    ptb->addWidget(optPTBNo);
    ptb->addWidget(chkCashMeds);
    options->addWidget(fraPTB);

    fraCase = named(new QGroupBox(QStringLiteral("Cas&e"), fraPatInfo), QStringLiteral("fraCase"));
    auto* cs = new QHBoxLayout(fraCase);
    // The index is the link between button and letter: optCase[0] is A and optCase[2] is C.
    // Reordering this list would change what code reading optCase by index gets.
    const char* cases[4] = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i) {
        optCase[i] = named(new QRadioButton(QLatin1String(cases[i]), fraCase), indexed("optCase", i));
        cs->addWidget(optCase[i]);
    }
    options->addWidget(fraCase);

    fraRel = named(new QGroupBox(QStringLiteral("&Relationship"), fraPatInfo), QStringLiteral("fraRel"));
    auto* rel = new QHBoxLayout(fraRel);
    // Only index 0 varies with the profile; 1, 2 and 3 are Spouse, Child and Parent under all
    // profiles. The order must stay in step with optRel.
    const QString rels[4] = {profile_.relationshipNoneCaption, QStringLiteral("Spouse"),
                             QStringLiteral("Child"), QStringLiteral("Parent")};
    for (int i = 0; i < 4; ++i) {
        optRel[i] = named(new QRadioButton(rels[i], fraRel), indexed("optRel", i));
        rel->addWidget(optRel[i]);
    }
    options->addWidget(fraRel);

    fraSex = named(new QGroupBox(QStringLiteral("Sex"), fraPatInfo), QStringLiteral("fraSex"));
    auto* sex = new QHBoxLayout(fraSex);
    optPatMale = named(new QRadioButton(QStringLiteral("Male"), fraSex), QStringLiteral("optPatMale"));
    optPatFemale = named(new QRadioButton(QStringLiteral("Female"), fraSex), QStringLiteral("optPatFemale"));
    sex->addWidget(optPatMale);
    sex->addWidget(optPatFemale);
    options->addWidget(fraSex);

    fraCondition =
        named(new QGroupBox(QStringLiteral("&Condition"), fraPatInfo), QStringLiteral("fraCondition"));
    auto* cond = new QHBoxLayout(fraCondition);
    optCondition[0] =
        named(new QRadioButton(QStringLiteral("Discharged"), fraCondition), indexed("optCondition", 0));
    optCondition[1] =
        named(new QRadioButton(QStringLiteral("Expired"), fraCondition), indexed("optCondition", 1));
    cond->addWidget(optCondition[0]);
    cond->addWidget(optCondition[1]);
    options->addWidget(fraCondition);
    options->addStretch();
    options->setSpacing(4);
    // The groups sit close together, in one row across the frame.
    for (QGroupBox* box : {fraPTB, fraCase, fraRel, fraSex, fraCondition}) {
        // layout() is not null here, since each of these five boxes got its layout above. Frame3
        // is left out because it sets its own margins, and chkFiled has no box.
        box->layout()->setContentsMargins(6, 0, 6, 2);
        box->layout()->setSpacing(4);
    }
    // Spans all six columns, that is three pairs of caption and field, so the wide option row
    // doesn't force a single column to its own width.
    g->addLayout(options, 4, 0, 1, 6);
    // Columns 1, 3 and 5 hold the fields and 0, 2 and 4 the captions. Extra width goes to the
    // fields in equal shares, and none of them shrinks below 150 pixels.
    for (int c : {1, 3, 5}) {
        g->setColumnStretch(c, 1);
        g->setColumnMinimumWidth(c, 150);
    }
    return fraPatInfo;
}

QWidget* EntryWindow::buildMemberTab() {
    auto* page = new QWidget(this);
    // Must remain a QVBoxLayout that is the page's own layout: buildHiddenControls() reaches it
    // through ZURB1's parent and casts it to that type. With another type the cast gives null and
    // ZURB0 would not be placed on this page.
    auto* outer = new QVBoxLayout(page);
    // Wraps the contents of the tab, so that one call on frmMain[0] enables or disables them
    // together. ZURB1 is a sibling, not a child, and is not affected by such a call.
    frmMain[0] = named(new QWidget(page), indexed("frmMain", 0));
    auto* grid = new QGridLayout(frmMain[0]);
    grid->setContentsMargins(0, 0, 0, 0);

    fraMember =
        named(new QGroupBox(QStringLiteral("&Member Information"), frmMain[0]), QStringLiteral("fraMember"));
    auto* m = new QGridLayout(fraMember);
    txtMemNumber = lineEdit(fraMember, QStringLiteral("txtMemNumber"), 20);
    cmdMemberList = dots(fraMember, QStringLiteral("cmdMemberList"));
    // One length per txtMember index, so both lists must keep the same order. Index 6 is the
    // employer address, whose length comes from the profile.
    const int lengths[9] = {60, 60, 60, 4, 0, 60, profile_.employerAddressLength, 60, 60};
    // The parent is frmMain[0] and not fraMember because the array serves two frames: it is also
    // passed to buildEmployerFrame() below. Adding a widget to a layout moves it under the widget
    // that owns the layout.
    for (int i = 0; i < 9; ++i) txtMember[i] = lineEdit(frmMain[0], indexed("txtMember", i), lengths[i]);
    cmdMemFindZip = dots(fraMember, QStringLiteral("cmdMemFindZip"));
    // Empty until a member's birth date is known.
    dtpBday = datePicker(fraMember, QStringLiteral("dtpBday"), true);
    // Runs after the line edits, both buttons and the date picker are created. memberBoxes() takes
    // no arguments, so the boxes it hands over must already be set in the class.
    addMemberRows(m, fraMember, QStringLiteral("Dodaruzude #"), memberBoxes(), cmdMemberList, cmdMemFindZip,
                  50);
    lblTrackingNumber =
        named(new QLabel(QStringLiteral("Tracking Number"), fraMember), QStringLiteral("lblTrackingNumber"));
    BarCode = named(new BarcodeLabel(fraMember), QStringLiteral("BarCode"));
    // The row number is fixed. If addMemberRows() came to use row 8, its cells would overlap these
    // two, as a grid layout doesn't push rows down.
    m->addWidget(lblTrackingNumber, 8, 0);
    m->addWidget(BarCode, 8, 1);
    // Hidden widgets take no room in a layout, so the row stays collapsed until both the caption
    // and the bar code are shown.
    lblTrackingNumber->hide();
    BarCode->hide();
    // Fills the left column over three rows; the employer, update and transmittal frames share the
    // right column at rows 0, 1 and 2.
    grid->addWidget(fraMember, 0, 0, 3, 1);

    // Needs the txtMember boxes from the loop above, so it can't move before it. The placeholder
    // set next goes to index 6, the address box.
    fraEmployer = buildEmployerFrame(frmMain[0], txtMember, txtEmplrNumber, cmdEmployerList);
    txtMember[6]->setPlaceholderText(
        QStringLiteral("(Building Number and Street Name, City/Municipality, Province, Zipcode)"));
    grid->addWidget(fraEmployer, 0, 1);

    Frame1 = named(new QGroupBox(QStringLiteral("Update Admitting Medicare Type"), frmMain[0]),
                   QStringLiteral("Frame1"));
    auto* f1 = new QHBoxLayout(Frame1);
    txtMedCode = lineEdit(Frame1, QStringLiteral("txtMedCode"));
    txtMedCode->setFixedWidth(60);
    txtMedDescription = lineEdit(Frame1, QStringLiteral("txtMedDescription"));
    txtMedDescription->setReadOnly(true);
    cmdHelp = dots(Frame1, QStringLiteral("cmdHelp"));
    cmdUpdateMedicare =
        named(new QPushButton(QStringLiteral("Update"), Frame1), QStringLiteral("cmdUpdateMedicare"));
    f1->addWidget(txtMedCode);
    f1->addWidget(cmdHelp);
    f1->addWidget(txtMedDescription, 1);
    f1->addWidget(cmdUpdateMedicare);
    grid->addWidget(Frame1, 1, 1);

    fraTrans = named(new QGroupBox(QStringLiteral("SSS -Transmittal Category"), frmMain[0]),
                     QStringLiteral("fraTrans"));
    auto* tr = new QHBoxLayout(fraTrans);
    const char* trans[3] = {"Employed", "Pensioner", "Self Employed"};
    // The connection uses clicked and not toggled because setChecked() doesn't emit clicked. Code
    // that selects a category therefore leaves transmittalCategoryShown as it is, and so does the
    // default set after the loop.
    for (int i = 0; i < 3; ++i) {
        optOptions[i] = named(new QRadioButton(QLatin1String(trans[i]), fraTrans), indexed("optOptions", i));
        tr->addWidget(optOptions[i]);
        // A category the clerk clicks is his choice, the one shown already included: the save
        // stores it.
        connect(optOptions[i], &QRadioButton::clicked, this, [this] { transmittalCategoryShown.reset(); });
    }
    optOptions[0]->setChecked(true);
    fraTrans->hide();
    grid->addWidget(fraTrans, 2, 1);

    // Called when the grid already holds its own frames, so added parts have to use cells other
    // than column 0 and column 1 in rows 0 to 2, or be meant to share them.
    addMemberTabParts(grid);
    outer->addWidget(frmMain[0]);

    ZURB1 = named(new QGroupBox(page), indexed("ZURB", 1));
    auto* z1 = new QHBoxLayout(ZURB1);
    optDC[0] = named(new QRadioButton(QStringLiteral("Pay to the Doctor"), ZURB1), indexed("optDC", 0));
    optDC[1] = named(new QRadioButton(QStringLiteral("Pay to the Chief"), ZURB1), indexed("optDC", 1));
    optDC[0]->setChecked(true);
    z1->addWidget(optDC[0]);
    z1->addWidget(optDC[1]);
    ZURB1->hide();
    outer->addWidget(ZURB1);
    // Keeps the contents at the top of the page. ZURB0 is later inserted before this stretch, not
    // after it.
    outer->addStretch();
    return page;
}

QWidget* EntryWindow::buildDiagnosisTab() {
    auto* page = new QWidget(this);
    auto* outer = new QVBoxLayout(page);
    frmMain[1] = named(new QWidget(page), indexed("frmMain", 1));
    auto* v = new QVBoxLayout(frmMain[1]);
    v->setContentsMargins(0, 0, 0, 0);
    // Has no parent widget until v->addLayout(top), so the boxes and captions below are given
    // frmMain[1] as their parent explicitly.
    auto* top = new QHBoxLayout;
    // Called before the illness and RVS boxes are added, so that its parts lead the row.
    addDiagnosisCodeParts(top);
    txtIllnessCode = lineEdit(frmMain[1], QStringLiteral("txtIllnessCode"));
    txtRVS = lineEdit(frmMain[1], QStringLiteral("txtRVS"));
    top->addWidget(label(QStringLiteral("Illness Code"), txtIllnessCode, frmMain[1]));
    top->addWidget(txtIllnessCode);
    top->addWidget(label(profile_.rvsCaption, txtRVS, frmMain[1]));
    top->addWidget(txtRVS);
    v->addLayout(top);
    auto* adm = new QHBoxLayout;
    txtAdmDx = lineEdit(frmMain[1], QStringLiteral("txtAdmDx"));
    cmdMedDiag = named(new QPushButton(QStringLiteral("&Medical Records Diagnosis"), frmMain[1]),
                       QStringLiteral("cmdMedDiag"));
    cmdICDSearch =
        named(new QPushButton(QStringLiteral("&ICD10 Search"), frmMain[1]), QStringLiteral("cmdICDSearch"));
    adm->addWidget(label(QStringLiteral("Admitting Diagnosis"), txtAdmDx, frmMain[1]));
    adm->addWidget(txtAdmDx, 1);
    adm->addWidget(cmdMedDiag);
    adm->addWidget(cmdICDSearch);
    v->addLayout(adm);
    // Kept only in a local variable: other code can reach this group box by its object name or as
    // the parent of geDx.
    auto* dx = named(new QGroupBox(QStringLiteral("&Diagnosis"), frmMain[1]), QStringLiteral("fraDiagnosis"));
    auto* dxl = new QVBoxLayout(dx);
    geDx = named(new ui::EntryGrid(dx), QStringLiteral("geDx"));
    dxl->addWidget(geDx);
    // Stretch 3 is a share, weighed against whatever addDiagnosisTabParts() adds to the same
    // layout; without rivals the grid takes all the spare height.
    v->addWidget(dx, 3);
    geDx->setMinimumHeight(150);
    addDiagnosisTabParts(v);
    outer->addWidget(frmMain[1]);
    return page;
}

QWidget* EntryWindow::buildChargesTab() {
    auto* page = new QWidget(this);
    auto* outer = new QVBoxLayout(page);
    frmMain[2] = named(new QWidget(page), indexed("frmMain", 2));
    auto* v = new QVBoxLayout(frmMain[2]);
    v->setContentsMargins(0, 0, 0, 0);
    auto* fra = named(new QGroupBox(QStringLiteral("&Actual Charges and Medicare Claim Entry"), frmMain[2]),
                      QStringLiteral("fraCharges"));
    auto* fl = new QVBoxLayout(fra);
    geCharges = named(new ui::EntryGrid(fra), QStringLiteral("geCharges"));
    // Comes to 151 pixels. The frame is added without stretch and a stretch closes the page, so
    // this minimum matters for how much of the grid shows.
    geCharges->setMinimumHeight(7 * 21 + 4);
    fl->addWidget(geCharges);
    v->addWidget(fra);

    // Lands between the charges grid and the footer line, because both share the layout v and are
    // added in code order.
    addChargesTabParts(v);
    auto* footer = new QHBoxLayout;
    txtFooter = lineEdit(frmMain[2], QStringLiteral("txtFooter"));
    footer->addWidget(label(QStringLiteral("Footer Remarks"), txtFooter, frmMain[2]));
    footer->addWidget(txtFooter, 1);
    v->addLayout(footer);
    v->addStretch();
    outer->addWidget(frmMain[2]);
    return page;
}

QWidget* EntryWindow::buildDoctorsTab() {
    auto* page = new QWidget(this);
    auto* outer = new QVBoxLayout(page);
    frmMain[3] = named(new QWidget(page), indexed("frmMain", 3));
    auto* v = new QVBoxLayout(frmMain[3]);
    v->setContentsMargins(0, 0, 0, 0);
    auto* fra =
        named(new QGroupBox(QStringLiteral("&Physicians / Surgeons / Anesthesiologist Entry"), frmMain[3]),
              QStringLiteral("fraDoctors"));
    auto* fl = new QVBoxLayout(fra);
    geDoctors = named(new ui::EntryGrid(fra), QStringLiteral("geDoctors"));
    fl->addWidget(geDoctors);
    // Unlike on the charges page, the frame takes the spare height here and no stretch follows, so
    // the doctors grid grows with the window.
    v->addWidget(fra, 1);
    auto* bottom = new QHBoxLayout;
    addDoctorsTabParts(bottom);
    Command1 = named(new QPushButton(QStringLiteral("&Medical Records Procedures"), frmMain[3]),
                     QStringLiteral("Command1"));
    cmdServicesEntry =
        named(new QPushButton(QStringLiteral("Serv ices"), frmMain[3]), QStringLiteral("cmdServicesEntry"));
    // Decided once, while the page is built; a later change in the answer doesn't reach the button
    // through this line.
    cmdServicesEntry->setEnabled(links::doctorServicesAvailable());
    cmdOrder = named(new QPushButton(QStringLiteral("Update Order"), frmMain[3]), QStringLiteral("cmdOrder"));
    bottom->addWidget(Command1);
    bottom->addWidget(cmdServicesEntry);
    bottom->addWidget(cmdOrder);
    v->addLayout(bottom);
    outer->addWidget(frmMain[3]);
    return page;
}

// A last tab without parts of its own: choosing it leaves every page disabled.
QWidget* EntryWindow::buildLastTab() { return new QWidget(this); }

QWidget* EntryWindow::buildCommandStrip() {
    // The object name and the QHBoxLayout are both relied on: showMaternityBox() finds the strip
    // as a QFrame called "Frame12" and casts its layout. Changing either would leave the maternity
    // box outside the strip.
    auto* strip = named(new QFrame(this), QStringLiteral("Frame12"));
    auto* h = new QHBoxLayout(strip);
    h->setContentsMargins(0, 0, 0, 0);
    auto* packages = new QGridLayout;
    const bool one = profile_.packages == 1;
    // profile_.packages must not exceed the size of the four combo arrays, as the loop doesn't
    // check it. With one package the first two combos get names without an index, while cmbTotalPF
    // and cmbTotalMedicare keep theirs, which matters to code that looks controls up by name.
    for (int i = 0; i < profile_.packages; ++i) {
        cmbpackage[i] =
            named(new QComboBox(strip), one ? QStringLiteral("cmbPackage") : indexed("cmbpackage", i));
        cmbpackage[i]->setMinimumWidth(260);
        cmbPackageID[i] =
            named(new QComboBox(strip), one ? QStringLiteral("cmbPackageID") : indexed("cmbPackageID", i));
        cmbTotalPF[i] = named(new QComboBox(strip), indexed("cmbTotalPF", i));
        cmbTotalMedicare[i] = named(new QComboBox(strip), indexed("cmbTotalMedicare", i));
        // These three carry values without being seen: they never enter the layout, and strip owns
        // them. Being editable, they can hold a text that is not in their list.
        for (QComboBox* hidden : {cmbPackageID[i], cmbTotalPF[i], cmbTotalMedicare[i]}) {
            hidden->setEditable(true);
            hidden->hide();
        }
        // One package reads "Case Rate"; with two, row 0 reads "1st Case Rate" and row 1 "2nd Case
        // Rate". The wording covers no more than two.
        const QString caption = one      ? QStringLiteral("Case Rate")
                                : i == 0 ? QStringLiteral("1st Case Rate")
                                         : QStringLiteral("2nd Case Rate");
        packages->addWidget(new QLabel(caption, strip), i, 0);
        packages->addWidget(cmbpackage[i], i, 1);
    }
    h->addLayout(packages);
    addCommandStripParts(h);
    lblStatus = named(new QLabel(QStringLiteral("Status Message"), strip), QStringLiteral("lblStatus"));
    // The stretch lets the message use the free width and pushes the buttons to the right end.
    h->addWidget(lblStatus, 1);
    cmdCharges =
        named(new QPushButton(QStringLiteral("Print &Charges"), strip), QStringLiteral("cmdCharges"));
    cmdPrintClaim =
        named(new QPushButton(QStringLiteral("&Print Form 2"), strip), QStringLiteral("cmdPrintClaim"));
    cmdChkMDR = named(new QPushButton(QStringLiteral("E-Claims"), strip), QStringLiteral("cmdChkMDR"));
    cmdChkMDR->hide();
    cmdSave = named(new QPushButton(QStringLiteral("&Save"), strip), QStringLiteral("cmdSave"));
    cmdCancel = named(new QPushButton(QStringLiteral("&Close"), strip), QStringLiteral("cmdCancel"));
    for (QPushButton* b : {cmdCharges, cmdPrintClaim, cmdChkMDR, cmdSave, cmdCancel}) {
        // In a QDialog, Enter in a field presses an auto-default button. Turning this off keeps a
        // stray Enter from saving, printing or closing. cmdChkMDR is added to the row too, and
        // takes no space while it is hidden.
        b->setAutoDefault(false);
        h->addWidget(b);
    }
    return strip;
}

void EntryWindow::buildHiddenControls() {
    // A child of the window in no window layout, so when shown it lies over the other controls
    // instead of moving them.
    fraPrint = named(new QGroupBox(QStringLiteral("Print Option"), this), QStringLiteral("fraPrint"));
    auto* p = new QGridLayout(fraPrint);
    chkHideDoctor =
        named(new QCheckBox(QStringLiteral("Hide Doctor"), fraPrint), QStringLiteral("chkHideDoctor"));
    chkHideDoctor->setChecked(true);
    // A box of its own keeps optHemo apart from the OptPrint buttons, which sit directly in
    // fraPrint. One of each set can then be checked, as the defaults below do.
    auto* f4 = named(new QGroupBox(fraPrint), QStringLiteral("Frame4"));
    auto* f4l = new QHBoxLayout(f4);
    for (int i = 0; i < 3; ++i) {
        optHemo[i] = named(new QRadioButton(QStringLiteral("#%1").arg(i + 1), f4), indexed("optHemo", i));
        f4l->addWidget(optHemo[i]);
    }
    optHemo[0]->setChecked(true);
    chkprintTrackingNumberForm2 = named(new QCheckBox(QStringLiteral("w/ Tracking Number"), fraPrint),
                                        QStringLiteral("chkprintTrackingNumberForm2"));
    chkprintTrackingNumberForm2->setChecked(true);
    OptPrint[0] = named(new QRadioButton(QStringLiteral("Pre-printed"), fraPrint), indexed("OptPrint", 0));
    OptPrint[1] = named(new QRadioButton(QStringLiteral("Printed"), fraPrint), indexed("OptPrint", 1));
    OptPrint[1]->setChecked(true);
    cmdPrint = named(new QPushButton(QStringLiteral("&Print"), fraPrint), QStringLiteral("cmdPrint"));
    Command3 = named(new QPushButton(QStringLiteral("&Cancel"), fraPrint), QStringLiteral("Command3"));
    p->addWidget(chkHideDoctor, 0, 0);
    p->addWidget(f4, 1, 0);
    p->addWidget(chkprintTrackingNumberForm2, 2, 0);
    p->addWidget(OptPrint[0], 3, 0);
    p->addWidget(OptPrint[1], 4, 0);
    p->addWidget(cmdPrint, 5, 0);
    p->addWidget(Command3, 6, 0);
    fraPrint->hide();

    fraWait = named(new QGroupBox(this), QStringLiteral("fraWait"));
    auto* w = new QVBoxLayout(fraWait);
    w->addWidget(new QLabel(QStringLiteral("Please Wait... Connecting to internet database."), fraWait));
    // Works out at 182, 196 in pixels. The position holds because no layout manages fraWait.
    fraWait->move(2730 / 15, 2940 / 15);
    fraWait->hide();

    ZURB0 = named(new QGroupBox(this), indexed("ZURB", 0));
    auto* z = new QHBoxLayout(ZURB0);
    optPS[0] = named(new QRadioButton(QStringLiteral("PAY"), ZURB0), indexed("optPS", 0));
    optPS[1] = named(new QRadioButton(QStringLiteral("SERVICE"), ZURB0), indexed("optPS", 1));
    optPS[0]->setChecked(true);
    z->addWidget(optPS[0]);
    z->addWidget(optPS[1]);
    // An explicit hide() survives the move into the page's layout below, so ZURB0 stays unseen
    // until it is shown. On that page frmMain[0] is at index 0 and ZURB1 at 1, so ZURB0 goes in at
    // 2 and the closing stretch moves to 3.
    ZURB0->hide();
    // Beside the other pay option of the site that uses both.
    if (auto* page = qobject_cast<QVBoxLayout*>(ZURB1->parentWidget()->layout()))
        page->insertWidget(page->indexOf(ZURB1) + 1, ZURB0);

    // Below the window's visible area: keeps its initial value.
    chkMaternity =
        named(new QCheckBox(QStringLiteral("Maternity Care Package"), this), QStringLiteral("chkMaternity"));
    // 11040 / 15 is 736, below the initial window height of 720. A taller window would reach that
    // far, so hide() is what really keeps the box out of sight.
    chkMaternity->move(10, 11040 / 15);
    chkMaternity->hide();
}

// Moves the check box from its place below the window to the left end of the command strip, ahead
// of the package combos; insertWidget() also makes the strip its parent. If the strip or its row
// layout isn't found, the box is still cleared and shown, but stays where it was.
void EntryWindow::showMaternityBox() {
    if (auto* strip = findChild<QFrame*>(QStringLiteral("Frame12")))
        if (auto* row = qobject_cast<QHBoxLayout*>(strip->layout())) row->insertWidget(0, chkMaternity);
    // Each call starts from an unchecked box, so a tick made earlier is lost.
    chkMaternity->setChecked(false);
    chkMaternity->show();
}

}  // namespace entry
