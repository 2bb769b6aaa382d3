// The maternity care package window: its layout, the patient header, load, save and print.

#include "directfiling/frmMaternity.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "entry/common/EntryHelpers.h"
#include "entry/common/EntryWidgets.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "reportviewer/frmView2.h"
#include "rights/SupervisorValidation.h"
#include "shared/AdmissionLookups.h"
#include "shared/AppContext.h"
#include "shared/HospitalComponents.h"

namespace directfiling {

using namespace entry::widgets;

namespace {

// The caption may be left out: the postpartum tab does so, because its captions stand in a column
// of their own.
QCheckBox* check(QWidget* parent, const QString& name, const QString& text = {}) {
    return named(new QCheckBox(text, parent), name);
}

// Shows hours and minutes only. Any seconds in the value stay hidden from the clerk yet are still
// part of what time() returns, which is why Form_Load sets these editors to a whole minute.
QTimeEdit* timePicker(QWidget* parent, const QString& name) {
    auto* t = named(new QTimeEdit(parent), name);
    t->setDisplayFormat(QStringLiteral("hh:mm "));
    return t;
}

// One box for every failure of this window, whether in loading, in checking the boxes or in
// saving. It only informs; the caller decides whether to go on.
void error(const QString& text) {
    ui::msgBox(text, ui::Buttons::Ok, QStringLiteral("ERROR"), ui::Icon::Critical);
}

// An empty visit date as its box displays it: two blanks for each number, with the slashes in
// place. It has to keep the shape of the 99/99/99 mask set in buildFollowUpTab().
const QString kBlankVisit = QStringLiteral("  /  /  ");

}  // namespace

// Builds the widgets only. No claim is known yet, so nothing may be read from the database here;
// showFor() passes the id and then loads.
frmMaternity::frmMaternity(QWidget* parent) : QDialog(parent) { buildUi(); }

frmMaternity::~frmMaternity() = default;

// Runs the window from opening to closing and returns the result of the modal loop. The id must be
// set before Form_Load(), which uses it for the stamp, the header and the stored record. A failed
// load is reported but does not keep the window from opening.
int frmMaternity::showFor(const QString& idNum, QWidget* parent) {
    frmMaternity window(parent);
    window.setIdNum(idNum);
    window.Form_Load();
    return ui::showModal(window);
}

// Creates every widget that checklist(), showChecklist() and Form_Load() later use through the
// member pointers, so it must have finished before any of them runs.
void frmMaternity::buildUi() {
    setWindowTitle(QStringLiteral("Maternity Care Package"));
    setObjectName(QStringLiteral("frmMaternity"));
    resize(1000, 660);
    auto* v = new QVBoxLayout(this);
    auto* patient = new QGroupBox(QStringLiteral("Patient Information"), this);
    auto* g = new QGridLayout(patient);
    // The indexes are fixed by loadPatientHeader(): 0 is the name, 1 the admission date, 2 the
    // discharge date and 3 the admission number. They do not follow the order on screen, where 3
    // stands before 2 in the second row.
    for (int i = 0; i < 4; ++i) {
        lblPatInfo[i] = named(new QLabel(patient), indexed("lblPatInfo", i));
        lblPatInfo[i]->setFrameShape(QFrame::StyledPanel);
    }
    g->addWidget(new QLabel(QStringLiteral("Name"), patient), 0, 0);
    g->addWidget(lblPatInfo[0], 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Admission Date"), patient), 0, 2);
    g->addWidget(lblPatInfo[1], 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Adm. #"), patient), 1, 0);
    g->addWidget(lblPatInfo[3], 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Discharge Date"), patient), 1, 2);
    g->addWidget(lblPatInfo[2], 1, 3);
    // Spare width is shared two to one between the name column and the date column, as names run
    // longer.
    g->setColumnStretch(1, 2);
    g->setColumnStretch(3, 1);
    v->addWidget(patient);

    SSTab1 = named(new QTabWidget(this), QStringLiteral("SSTab1"));
    // The builders return pages without a parent; once a page is placed in the tab widget, it and
    // all its boxes belong to the window and are destroyed with it.
    SSTab1->addTab(scrolled(buildPrenatalTab()), QStringLiteral("PRENATAL CONSULTATION"));
    SSTab1->addTab(scrolled(buildFollowUpTab()), QStringLiteral("PRENATAL CONSULTATION II"));
    SSTab1->addTab(scrolled(buildDeliveryTab()), QStringLiteral("DELIVERY OUTCOME"));
    SSTab1->addTab(scrolled(buildPostpartumTab()), QStringLiteral("POSTPARTUM CARE"));
    v->addWidget(SSTab1, 1);

    auto* buttons = new QHBoxLayout;
    cmdSave = named(new QPushButton(style()->standardIcon(QStyle::SP_DialogSaveButton), QString(), this),
                    QStringLiteral("cmdSave"));
    cmdSave->setToolTip(QStringLiteral("Save And Print"));
    cmdExit = named(new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QString(), this),
                    QStringLiteral("cmdExit"));
    cmdExit->setToolTip(QStringLiteral("Exit"));
    for (QPushButton* b : {cmdSave, cmdExit}) {
        b->setIconSize(QSize(28, 28));
        // In a dialog a push button is otherwise auto-default, and Enter pressed in a widget the
        // event filter does not cover could then start a save or close the window.
        b->setAutoDefault(false);
    }
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdExit);
    v->addLayout(buttons);
    connect(cmdSave, &QPushButton::clicked, this, &frmMaternity::cmdSave_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    // The search goes through all levels below the window, so it reaches the boxes on each tab,
    // but only those that exist by now. A line edit created after this loop would get neither the
    // Enter handling nor the capitals of eventFilter().
    for (QLineEdit* box : findChildren<QLineEdit*>()) box->installEventFilter(this);
    // The diagnosis is a plain text edit, not a line edit, so the loop above does not find it.
    txtAdmDiagnosis->installEventFilter(this);
}

// Lays the page out from top to bottom with one row counter. Where a caption and its field share a
// row, only the last of the two calls advances the counter; a new line must keep to this or it
// will cover its neighbour.
QWidget* frmMaternity::buildPrenatalTab() {
    auto* page = new QWidget;
    auto* g = new QGridLayout(page);
    int row = 0;
    dtpPrenatalDate = datePicker(page, QStringLiteral("dtpPrenatalDate"), true);
    g->addWidget(new QLabel(QStringLiteral("1. Initial Prenatal Consultation"), page), row, 0);
    g->addWidget(dtpPrenatalDate, row++, 1, Qt::AlignLeft);
    g->addWidget(new QLabel(QStringLiteral("2. Clinical History and Physical Examiniation"), page), row++, 0);
    chkVitalSigns = check(page, QStringLiteral("chkVitalSigns"), QStringLiteral("a. Vital signs are normal"));
    chkAscertain = check(page, QStringLiteral("chkAscertain"),
                         QStringLiteral("b. Ascertain the present Pregnancy is low-Risk"));
    g->addWidget(chkVitalSigns, row++, 0, 1, 2);
    g->addWidget(chkAscertain, row++, 0, 1, 2);
    auto* menstrual = new QHBoxLayout;
    dtpLMPDate = datePicker(page, QStringLiteral("dtpLMPDate"), true);
    txtMenarcheAge = lineEdit(page, QStringLiteral("txtMenarcheAge"), 10);
    txtMenarcheAge->setFixedWidth(50);
    menstrual->addWidget(new QLabel(QStringLiteral("c. Menstrual History:   LMP"), page));
    menstrual->addWidget(dtpLMPDate);
    menstrual->addWidget(new QLabel(QStringLiteral("Age of Menarche"), page));
    menstrual->addWidget(txtMenarcheAge);
    menstrual->addStretch();
    g->addLayout(menstrual, row++, 0, 1, 4);
    auto* obstetric = new QGridLayout;
    obstetric->addWidget(new QLabel(QStringLiteral("d. Obstetric History"), page), 0, 0);
    // The letter P occurs twice, at 1 and at 3, so a box is known by its index and not by its
    // letter. checklist() copies the boxes in this same order.
    const char* letters[6] = {"G", "P", "T", "P", "A", "L"};
    int col = 1;
    // Boxes go in grid row 0 with their letters below in row 1, and the punctuation takes columns
    // of its own. Traced: G in column 1, P in 2, "(" in 3, T in 4, a comma in 5, P in 6, a comma
    // in 7, A in 8, a comma in 9, L in 10. The closing bracket then falls in 11 and the stretch in
    // 12.
    for (int i = 0; i < 6; ++i) {
        txtObstetricHist[i] = lineEdit(page, indexed("txtObstetricHist", i), 3);
        txtObstetricHist[i]->setFixedWidth(34);
        if (i == 2) obstetric->addWidget(new QLabel(QStringLiteral("("), page), 0, col++);
        if (i > 2) obstetric->addWidget(new QLabel(QStringLiteral(","), page), 0, col++);
        obstetric->addWidget(txtObstetricHist[i], 0, col);
        obstetric->addWidget(new QLabel(QLatin1String(letters[i]), page), 1, col++, Qt::AlignHCenter);
    }
    obstetric->addWidget(new QLabel(QStringLiteral(")"), page), 0, col++);
    obstetric->setColumnStretch(col, 1);
    g->addLayout(obstetric, row++, 0, 1, 4);

    auto* risks = new QGroupBox(QStringLiteral("3. Obstetric risk factors"), page);
    auto* rg = new QGridLayout(risks);
    // A caption's place here is also the index of its tick in the checklist. Reordering the
    // captions would give ticks already stored a different meaning.
    const char* obstetricRisks[9] = {"a. Multiple pregnancy",
                                     "b. Ovarian cyst",
                                     "c. Myoma uteri",
                                     "d. Placenta previa",
                                     "e. History of 3 miscarriages",
                                     "f. History of stillbirth",
                                     "g. History of pre-eclampsia",
                                     "h. History of eclampsia",
                                     "i. Premature contraction"};
    for (int i = 0; i < 9; ++i) {
        chkObstetric[i] = check(risks, indexed("chkObstetric", i), QLatin1String(obstetricRisks[i]));
        // Puts the tick box to the right of its caption.
        chkObstetric[i]->setLayoutDirection(Qt::RightToLeft);
        // Fills each column downwards, three to a column: item e has i = 4 and goes to row 1,
        // column 1.
        rg->addWidget(chkObstetric[i], i % 3, i / 3, Qt::AlignLeft);
    }
    g->addWidget(risks, row++, 0, 1, 4);
    auto* medSurg = new QGroupBox(QStringLiteral("4. Medical/Surgical risk factors"), page);
    auto* mg = new QGridLayout(medSurg);
    // The position rule of the obstetric risks holds here too: the caption at i describes tick i
    // of medSurgRisk.
    const char* medSurgRisks[11] = {"a. Hypertension",
                                    "b. Heart Disease",
                                    "c. Diabetes",
                                    "d. Thyroid Disorder",
                                    "e. Obesity",
                                    "f. Moderate to severe asthma",
                                    "g. Epilepsy",
                                    "h. Renal disease",
                                    "i. Bleeding disorders",
                                    "j. History of previous cesarian section",
                                    "k. History of uterine myomectomy"};
    for (int i = 0; i < 11; ++i) {
        chkMedSurg[i] = check(medSurg, indexed("chkMedSurg", i), QLatin1String(medSurgRisks[i]));
        chkMedSurg[i]->setLayoutDirection(Qt::RightToLeft);
        // Eleven items at three to a column need four columns; the last holds only j (i = 9, row
        // 0) and k (i = 10, row 1).
        mg->addWidget(chkMedSurg[i], i % 3, i / 3, Qt::AlignLeft);
    }
    g->addWidget(medSurg, row++, 0, 1, 4);
    txtAdmDiagnosis = named(new QPlainTextEdit(page), QStringLiteral("txtAdmDiagnosis"));
    txtAdmDiagnosis->setFixedHeight(44);
    g->addWidget(new QLabel(QStringLiteral("5. Admitting Diagnosis"), page), row++, 0);
    g->addWidget(txtAdmDiagnosis, row++, 0, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("6. Delivery Plan"), page), row++, 0);
    auto* plan = new QHBoxLayout;
    // Radio buttons under the same parent exclude each other. A parent of their own keeps this
    // pair independent of any radio button added to the page later.
    auto* yesNo = new QWidget(page);
    auto* yn = new QHBoxLayout(yesNo);
    yn->setContentsMargins(0, 0, 0, 0);
    // Neither button is ticked when built. checklist() looks at Yes alone, so an unanswered
    // question is stored as No and comes back with No ticked.
    optYesNo[0] = named(new QRadioButton(QStringLiteral("Yes"), yesNo), indexed("optYesNo", 0));
    optYesNo[1] = named(new QRadioButton(QStringLiteral("No"), yesNo), indexed("optYesNo", 1));
    yn->addWidget(optYesNo[0]);
    yn->addWidget(optYesNo[1]);
    plan->addWidget(new QLabel(QStringLiteral("a. Orientation to MCP/Availment of Benefits"), page));
    plan->addWidget(yesNo);
    plan->addSpacing(20);
    dtpExpectedDeliveryDate = datePicker(page, QStringLiteral("dtpExpectedDeliveryDate"), true);
    plan->addWidget(new QLabel(QStringLiteral("b. Expected Date of delivery"), page));
    plan->addWidget(dtpExpectedDeliveryDate);
    plan->addStretch();
    g->addLayout(plan, row++, 0, 1, 4);
    // The empty row after the last one takes the spare height, which keeps the fields together at
    // the top.
    g->setRowStretch(row, 1);
    return page;
}

// Builds a table with one column for each follow-up visit and one row for each measurement. Index
// 0 is the 2nd consultation, since the first has its own date on the first tab; index 10 is the
// 12th.
QWidget* frmMaternity::buildFollowUpTab() {
    auto* page = new QWidget;
    auto* v = new QVBoxLayout(page);
    auto* frame = new QGroupBox(QStringLiteral("Follow-up Prenatal Consultation"), page);
    auto* g = new QGridLayout(frame);
    const char* ordinals[11] = {"2nd", "3rd", "4th",  "5th",  "6th", "7th",
                                "8th", "9th", "10th", "11th", "12th"};
    g->addWidget(new QLabel(QStringLiteral("a. Prenatal Consultation No."), frame), 0, 0);
    for (int i = 0; i < 11; ++i)
        g->addWidget(new QLabel(QLatin1String(ordinals[i]), frame), 0, i + 1, Qt::AlignHCenter);
    // Ties a table row to the member array its boxes are stored in. A null array marks a heading,
    // whose name is then never read.
    struct Row {
        const char* caption;
        std::array<QLineEdit*, 11>* boxes;
        const char* name;
    };
    // The names must match the members, as they become the object names of the boxes. A new
    // measurement needs a line here and also its copy in both checklist() and showChecklist().
    const Row rows[] = {{"b. Date of visit (mm/dd/yy)", &txtVisitDate, "txtVisitDate"},
                        {"c. AOG in weeks", &txtAOG, "txtAOG"},
                        {"d. Weight & Vital signs:", nullptr, nullptr},
                        {"d.1. Weight", &txtWeight, "txtWeight"},
                        {"d.2. Cardiac Rate", &txtCR, "txtCR"},
                        {"d.3. Respiratory Rate", &txtRR, "txtRR"},
                        {"d.4. Blood Pressure", &txtBP, "txtBP"},
                        {"d.5. Temperature", &txtTemperature, "txtTemperature"}};
    int r = 1;
    for (const Row& row : rows) {
        g->addWidget(new QLabel(QLatin1String(row.caption), frame), r, 0);
        // A heading gets its caption and no boxes, but the row number still advances below, so the
        // next measurement does not land on it.
        if (row.boxes)
            for (int i = 0; i < 11; ++i) {
                QLineEdit* box = lineEdit(frame, indexed(row.name, i), 20);
                box->setFixedWidth(62);
                (*row.boxes)[static_cast<std::size_t>(i)] = box;
                // Column 0 holds the captions, so visit i stands in column i + 1, under its
                // ordinal.
                g->addWidget(box, r, i + 1);
            }
        ++r;
    }
    // The mask makes the slashes a fixed part of the box. Even with nothing typed, text() gives
    // "//" rather than an empty string, and checklist() relies on that to recognise a visit
    // without a date.
    for (QLineEdit* box : txtVisitDate) {
        box->setInputMask(QStringLiteral("99/99/99"));
        box->setText(QString());
    }
    v->addWidget(frame);
    v->addStretch();
    return page;
}

// Date and time of the delivery, and likewise of the discharge, are edited in two widgets each;
// checklist() joins them into one value and showChecklist() splits them again.
QWidget* frmMaternity::buildDeliveryTab() {
    auto* page = new QWidget;
    auto* g = new QGridLayout(page);
    int row = 0;
    dtpDeliveryDate = datePicker(page, QStringLiteral("dtpDeliveryDate"), true);
    dtpDeliveryTime = timePicker(page, QStringLiteral("dtpDeliveryTime"));
    auto* delivery = new QHBoxLayout;
    delivery->addWidget(new QLabel(QStringLiteral("Date"), page));
    delivery->addWidget(dtpDeliveryDate);
    delivery->addWidget(new QLabel(QStringLiteral("(mm/dd/yyyy)   Time"), page));
    delivery->addWidget(dtpDeliveryTime);
    delivery->addWidget(new QLabel(QStringLiteral("(hh:mm)"), page));
    delivery->addStretch();
    g->addWidget(new QLabel(QStringLiteral("8. Date and Time of Delivery"), page), row, 0);
    g->addLayout(delivery, row++, 1);
    // Creates a box with its caption centred below and adds both to the given line. The box is
    // taken as a reference to the pointer, so that the member itself is set; a pointer passed by
    // value would leave the member without its widget.
    auto captioned = [&](QLineEdit*& box, const char* name, const char* caption, QHBoxLayout* line) {
        box = lineEdit(page, QLatin1String(name), 40);
        auto* column = new QVBoxLayout;
        column->addWidget(box);
        column->addWidget(new QLabel(QLatin1String(caption), page), 0, Qt::AlignHCenter);
        line->addLayout(column);
    };
    auto* maternal = new QHBoxLayout;
    captioned(txtObstetricIndex, "txtObstetricIndex", "Obstetric Index", maternal);
    maternal->addWidget(new QLabel(QStringLiteral("Pregnancy Uterine,"), page), 0, Qt::AlignTop);
    captioned(txtAOGbyLMP, "txtAOGbyLMP", "AOG by LMP", maternal);
    captioned(txtDeliveryManner, "txtDeliveryManner", "Manner of Delivery", maternal);
    captioned(txtPresentation, "txtPresentation", "Presentation", maternal);
    g->addWidget(new QLabel(QStringLiteral("9. Maternal Outcome:"), page), row, 0, Qt::AlignTop);
    g->addLayout(maternal, row++, 1);
    auto* birth = new QHBoxLayout;
    captioned(txtfetalOutcome, "txtfetalOutcome", "Fetal Outcome", birth);
    captioned(txtSex, "txtSex", "Sex", birth);
    captioned(txtBirthWeight, "txtBirthWeight", "Birth Weight (gms)", birth);
    captioned(txtAPGARScore, "txtAPGARScore", "APGAR Score", birth);
    g->addWidget(new QLabel(QStringLiteral("10. Birth Outcome:"), page), row, 0, Qt::AlignTop);
    g->addLayout(birth, row++, 1);
    dtpPostpartumDate = datePicker(page, QStringLiteral("dtpPostpartumDate"), true);
    auto* postpartum = new QHBoxLayout;
    postpartum->addWidget(dtpPostpartumDate);
    postpartum->addWidget(new QLabel(QStringLiteral("(mm/dd/yyyy)"), page));
    postpartum->addStretch();
    g->addWidget(
        new QLabel(QStringLiteral("11. Scheduled Postpartum follow-up consultation 1 week after delivery"),
                   page),
        row, 0);
    g->addLayout(postpartum, row++, 1);
    dtpDcrDate = datePicker(page, QStringLiteral("dtpDcrDate"), true);
    dtpDcrTime = timePicker(page, QStringLiteral("dtpDcrTime"));
    auto* discharge = new QHBoxLayout;
    discharge->addWidget(new QLabel(QStringLiteral("Date"), page));
    discharge->addWidget(dtpDcrDate);
    discharge->addWidget(new QLabel(QStringLiteral("(mm/dd/yyyy)   Time"), page));
    discharge->addWidget(dtpDcrTime);
    discharge->addWidget(new QLabel(QStringLiteral("(hh:mm)"), page));
    discharge->addStretch();
    g->addWidget(new QLabel(QStringLiteral("12. Date and Time of Discharge"), page), row, 0);
    g->addLayout(discharge, row++, 1);
    g->setRowStretch(row, 1);
    return page;
}

// Each item takes one row: caption, tick and remarks. All the indexes of the tick and remark
// arrays have to be filled here, because checklist() reads through each pointer without testing
// it.
QWidget* frmMaternity::buildPostpartumTab() {
    auto* page = new QWidget;
    auto* g = new QGridLayout(page);
    g->addWidget(new QLabel(QStringLiteral("done"), page), 0, 1, Qt::AlignHCenter);
    g->addWidget(new QLabel(QStringLiteral("Remarks"), page), 0, 2);
    // The index is the place in the arrays, not the printed number. Item 15 is a heading with two
    // parts, so its parts a and b hold 2 and 3, and item 16 holds 4.
    struct Item {
        const char* caption;
        int index;  // -1: a heading
    };
    const Item items[] = {{"13. Perineal wound care", 0},
                          {"14. Signs of Maternal Postpartum Complications", 1},
                          {"15. Counselling and Education", -1},
                          {"a. Breastfeeding and Nutrition", 2},
                          {"b. Family Planning", 3},
                          {"16. Provided family planning service to patient", 4},
                          {"17. Referred to partner physician for Voluntary Surgical Sterilization", 5},
                          {"18. Schedule the next postartum follow-up", 6}};
    int row = 1;
    for (const Item& item : items) {
        g->addWidget(new QLabel(QLatin1String(item.caption), page), row, 0);
        // The test must come before the conversion to an unsigned index, where -1 would turn into
        // a huge number.
        if (item.index >= 0) {
            const auto i = static_cast<std::size_t>(item.index);
            chkPostPartum[i] = check(page, indexed("chkPostPartum", item.index));
            txtPostPartumRemarks[i] = lineEdit(page, indexed("txtPostPartumRemarks", item.index), 100);
            g->addWidget(chkPostPartum[i], row, 1, Qt::AlignHCenter);
            g->addWidget(txtPostPartumRemarks[i], row, 2);
        }
        ++row;
    }
    g->setColumnStretch(2, 1);
    g->setRowStretch(row, 1);
    return page;
}

// Reads the whole window into a plain value without changing any widget. The storability check,
// the save and the load all go through it, so a field left out here would be neither checked nor
// saved.
MaternityChecklist frmMaternity::checklist() const {
    MaternityChecklist m;
    // A date editor cannot be empty, so its minimum date stands for "no date" and is returned as a
    // null date. showChecklist() makes the same exchange in reverse.
    auto date = [](const QDateEdit* d) { return d->date() == d->minimumDate() ? QDate() : d->date(); };
    // The result takes its size from the array of boxes at compile time, so the same lambda serves
    // the six obstetric boxes and the eleven visits.
    auto texts = [](const auto& boxes) {
        std::array<QString, std::tuple_size_v<std::decay_t<decltype(boxes)>>> out;
        for (std::size_t i = 0; i < boxes.size(); ++i) out[i] = boxes[i]->text();
        return out;
    };
    auto ticks = [](const auto& boxes) {
        std::array<bool, std::tuple_size_v<std::decay_t<decltype(boxes)>>> out{};
        for (std::size_t i = 0; i < boxes.size(); ++i) out[i] = boxes[i]->isChecked();
        return out;
    };
    m.prenatalDate = date(dtpPrenatalDate);
    m.vitalSigns = chkVitalSigns->isChecked();
    m.ascertain = chkAscertain->isChecked();
    m.lmpDate = date(dtpLMPDate);
    m.menarcheAge = txtMenarcheAge->text();
    m.obstetricHist = texts(txtObstetricHist);
    m.obstetricRisk = ticks(chkObstetric);
    m.medSurgRisk = ticks(chkMedSurg);
    m.admDiagnosis = txtAdmDiagnosis->toPlainText();
    m.benefitsAvailment = optYesNo[0]->isChecked();
    m.expectedDeliveryDate = date(dtpExpectedDeliveryDate);
    for (std::size_t i = 0; i < 11; ++i) {
        // The box as typed through its mask, blanks in their places.
        const QString shown = txtVisitDate[i]->displayText();
        // text() drops the blanks of the mask while displayText() keeps them. A box with only the
        // month 12 typed gives "12//" by the first and "12/  /  " by the second; the second is
        // kept, so each part stays in its position. Only a wholly empty box becomes an empty
        // string.
        m.visitDate[i] = txtVisitDate[i]->text() == QLatin1String("//") ? QString() : shown;
    }
    m.aog = texts(txtAOG);
    m.weight = texts(txtWeight);
    m.cr = texts(txtCR);
    m.rr = texts(txtRR);
    m.bp = texts(txtBP);
    m.temperature = texts(txtTemperature);
    const QDate delivered = date(dtpDeliveryDate);
    // Without a date the time is dropped, whatever its editor shows: a time alone does not make a
    // delivery.
    m.delivery = delivered.isValid() ? QDateTime(delivered, dtpDeliveryTime->time()) : QDateTime();
    m.obstetricIndex = txtObstetricIndex->text();
    m.aogByLmp = txtAOGbyLMP->text();
    m.deliveryManner = txtDeliveryManner->text();
    m.presentation = txtPresentation->text();
    m.fetalOutcome = txtfetalOutcome->text();
    m.sex = txtSex->text();
    m.birthWeight = txtBirthWeight->text();
    m.apgarScore = txtAPGARScore->text();
    m.postpartumDate = date(dtpPostpartumDate);
    const QDate discharged = date(dtpDcrDate);
    // The discharge follows the same rule as the delivery: no date, no value.
    m.discharge = discharged.isValid() ? QDateTime(discharged, dtpDcrTime->time()) : QDateTime();
    m.postpartumCare = ticks(chkPostPartum);
    m.postpartumRemarks = texts(txtPostPartumRemarks);
    return m;
}

// The counterpart of checklist(): it writes every field back to its widget, overwriting what the
// clerk sees. The two have to stay in step, or a field would be lost between loading and saving.
void frmMaternity::showChecklist(const MaternityChecklist& m) {
    auto date = [](QDateEdit* d, const QDate& value) {
        // A missing date moves the editor to its minimum, which checklist() reads as missing
        // again, so an empty date survives a load followed by a save.
        d->setDate(value.isValid() ? value : d->minimumDate());
    };
    // The boxes set the number of steps, so the values must be at least as many and in the same
    // order.
    auto texts = [](auto& boxes, const auto& values) {
        for (std::size_t i = 0; i < boxes.size(); ++i) boxes[i]->setText(values[i]);
    };
    auto ticks = [](auto& boxes, const auto& values) {
        for (std::size_t i = 0; i < boxes.size(); ++i) boxes[i]->setChecked(values[i]);
    };
    date(dtpPrenatalDate, m.prenatalDate);
    chkVitalSigns->setChecked(m.vitalSigns);
    chkAscertain->setChecked(m.ascertain);
    date(dtpLMPDate, m.lmpDate);
    txtMenarcheAge->setText(m.menarcheAge);
    texts(txtObstetricHist, m.obstetricHist);
    ticks(chkObstetric, m.obstetricRisk);
    ticks(chkMedSurg, m.medSurgRisk);
    txtAdmDiagnosis->setPlainText(m.admDiagnosis);
    // Ticking one button clears the other, so only the one that applies is set.
    optYesNo[m.benefitsAvailment ? 0 : 1]->setChecked(true);
    date(dtpExpectedDeliveryDate, m.expectedDeliveryDate);
    for (std::size_t i = 0; i < 11; ++i)
        txtVisitDate[i]->setText(m.visitDate[i].isEmpty() ? kBlankVisit : m.visitDate[i]);
    texts(txtAOG, m.aog);
    texts(txtWeight, m.weight);
    texts(txtCR, m.cr);
    texts(txtRR, m.rr);
    texts(txtBP, m.bp);
    texts(txtTemperature, m.temperature);
    date(dtpDeliveryDate, m.delivery.date());
    // With no stored delivery the time editor keeps the time it had, while the line above has
    // already set the date to "none".
    if (m.delivery.isValid()) dtpDeliveryTime->setTime(m.delivery.time());
    txtObstetricIndex->setText(m.obstetricIndex);
    txtAOGbyLMP->setText(m.aogByLmp);
    txtDeliveryManner->setText(m.deliveryManner);
    txtPresentation->setText(m.presentation);
    txtfetalOutcome->setText(m.fetalOutcome);
    txtSex->setText(m.sex);
    txtBirthWeight->setText(m.birthWeight);
    txtAPGARScore->setText(m.apgarScore);
    date(dtpPostpartumDate, m.postpartumDate);
    date(dtpDcrDate, m.discharge.date());
    if (m.discharge.isValid()) dtpDcrTime->setTime(m.discharge.time());
    ticks(chkPostPartum, m.postpartumCare);
    texts(txtPostPartumRemarks, m.postpartumRemarks);
}

// Fills the four header labels from the admission or from the outpatient visit, depending on the
// form of the id. Where no visit is found it returns quietly and the labels stay empty. Database
// errors are left to Form_Load(), which catches them.
void frmMaternity::loadPatientHeader() {
    hospital::PatientRecords& records = entry::helpers::connected(shared::PatientRecords());
    const QString id = idNum_;
    // Only an id made wholly of digits is looked up as an admission: "12345" is one, "12345B" is
    // an outpatient visit. The first test matters, as an empty id has no character that could fail
    // the loop.
    bool numeric = !id.isEmpty();
    for (const QChar ch : id) numeric = numeric && ch.isDigit();
    auto name = [](const hospital::PatientInfo& p) {
        // All three names are filled in by a single arg() call. With chained calls, a "%2" inside
        // a name would be taken for a placeholder.
        return QStringLiteral(" %1, %2 %3")
            .arg(p.LastName.trimmed(), p.FirstName.trimmed(), p.MiddleName.trimmed());
    };
    const QString shown = QStringLiteral("MM/dd/yyyy");
    if (numeric) {
        records.clsAdmission.OpenAdmission(id);
        if (!records.clsAdmission.Found) return;
        const hospital::PatientVisit& a = records.clsAdmission;
        lblPatInfo[0]->setText(name(a.Patient));
        if (a.AdmissionDate.isValid())
            lblPatInfo[1]->setText(QLatin1Char(' ') + a.AdmissionDate.toString(shown));
        // The discharge date comes from the claim lookup, not from the visit just opened, and
        // arrives as text ready to show. Empty text leaves the label blank.
        const QString discharge = shared::GetClaimDischargeDate(id);
        if (!discharge.isEmpty()) lblPatInfo[2]->setText(QLatin1Char(' ') + discharge);
        lblPatInfo[3]->setText(QLatin1Char(' ') + a.IDNumber);
        return;
    }
    if (!records.clsOutPatient.OpenOutPatient(id)) return;
    const hospital::PatientVisit& o = records.clsOutPatient;
    lblPatInfo[0]->setText(name(o.Patient));
    lblPatInfo[3]->setText(o.IDNumber);
    lblPatInfo[1]->setText(o.AdmissionDate.toString(shown));
    // An outpatient visit has one date here, shown both as its admission and as its discharge.
    lblPatInfo[2]->setText(o.AdmissionDate.toString(shown));
}

// Loads in a fixed order: stamp, header, then the stored checklist. The starting dates and times
// are set only if no checklist was loaded.
void frmMaternity::Form_Load() {
    // Taken before anything of the claim is read; a claim that cannot be read is said so once, and
    // the window saves nothing of it.
    try {
        // With the stamp taken first, a change another clerk makes during the reads below still
        // differs from it and is caught at the save. Taken afterwards, the stamp would already
        // include that change, and older data on screen could overwrite it.
        db::takeOpeningStamp(loadedStamp_, shared::conn(), idNum_);
        loadPatientHeader();
    } catch (const db::DbError& e) {
        error(e.message());
    }
    if (LoadMaternityInfo()) return;
    const QDateTime now = QDateTime::currentDateTime();
    // A new record starts with today in all six dates, so a date the clerk leaves alone is saved
    // as today. To store none, the editor has to stand at its minimum date.
    for (QDateEdit* d : {dtpPrenatalDate, dtpLMPDate, dtpExpectedDeliveryDate, dtpDeliveryDate,
                         dtpPostpartumDate, dtpDcrDate})
        d->setDate(now.date());
    // Cuts off the seconds, which the editors do not show: 14:37:52 becomes 14:37:00, so what is
    // saved equals what the clerk saw.
    const QTime minute(now.time().hour(), now.time().minute());
    dtpDeliveryTime->setTime(minute);
    dtpDcrTime->setTime(minute);
}

// Returns true once a stored record is on screen, even if some of its values could not be read.
// False means that there is no record, or that the read failed and the error was shown;
// Form_Load() then puts in its starting values.
bool frmMaternity::LoadMaternityInfo() {
    db::Recordset rs;
    try {
        rs = shared::conn().call(QStringLiteral("Medicare..Medic_GetMaternityInfo"), {idNum_.trimmed()});
    } catch (const db::DbError& e) {
        error(e.message());
        return false;
    }
    if (rs.isEmpty()) return false;
    QStringList values;
    // The values are handed on by position. A column absent from the result adds an empty string
    // rather than nothing, or every value after it would move into the wrong field.
    for (const QString& column : maternityColumns())
        values << (rs.hasColumn(column) ? rs.at(0, column).toText() : QString());
    // Starts from what the boxes hold now, so that a field unpackMaternity() cannot read keeps its
    // present content when everything is shown again.
    MaternityChecklist m = checklist();
    const QStringList unread = unpackMaternity(values, &m);
    showChecklist(m);
    if (!unread.isEmpty())
        error(QStringLiteral(
                  "These values of the stored record could not be read and were left as they were: %1")
                  .arg(unread.join(QStringLiteral(", "))));
    return true;
}

// Names all the offending boxes in one message, so the clerk can correct them in one go. An empty
// list means the checklist can be stored.
bool frmMaternity::checklistStorable() {
    const QStringList problems = maternityListProblems(checklist());
    if (problems.isEmpty()) return true;
    error(QStringLiteral("A \";\" cannot be kept in these boxes: %1. Nothing was saved.")
              .arg(problems.join(QStringLiteral(", "))));
    return false;
}

// Packs the boxes and writes them under the claim's id. It repeats the storability check itself,
// so the rule holds for any caller and not only behind cmdSave_Click().
bool frmMaternity::SaveMaternityInfo() {
    if (!checklistStorable()) return false;
    const MaternityChecklist m = checklist();
    // The procedure takes its arguments by position: the id first, then the packed values in the
    // order packMaternity() gives them.
    db::Params args{idNum_};
    for (const QString& value : packMaternity(m)) args.push_back(value);
    try {
        // Refused, with nothing stored, where another clerk changed or removed the claim since
        // the window opened.
        db::writeIfClaimUnchanged(shared::conn(), loadedStamp_,
                                  [&] { shared::conn().call(QStringLiteral("Medicare..Medic_SaveMaternity"), args); });
    } catch (const db::DbError& e) {
        // The error is shown here and becomes false, so that cmdSave_Click() neither reports
        // success nor opens the report.
        error(e.message());
        return false;
    }
    return true;
}

// Each step runs only if the one before it succeeded: check, sign-off, save, message, report. The
// window stays open afterwards.
void frmMaternity::cmdSave_Click() {
    // What cannot be stored is named before the supervisor is asked to sign the save off.
    if (!checklistStorable()) return;
    // A refusal ends the save with nothing written and the boxes untouched.
    if (!rights::supervisorAllows(QStringLiteral("Maternity Data Entry- Save"))) return;
    if (!SaveMaternityInfo()) return;
    ui::msgBox(QStringLiteral("Saved successfully!"));
    // The viewer is a single shared instance that may still hold the settings of an earlier use,
    // so both the report and the id are set before it is shown.
    reportviewer::frmView2& view = reportviewer::frmView2::instance();
    view.setWhatReport(4);
    // Only the id is passed on, not the contents of the boxes, so the report has to come after the
    // save.
    view.setIdNum(idNum_);
    ui::showModal(view);
}

// Sees the keys of the watched boxes before they do. Enter moves on to the next field and small
// letters become capitals; returning true keeps the key from being handled a second time by the
// box.
bool frmMaternity::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // In the diagnosis, Enter adds a line break and also leaves the box, as the focus
            // moves in every case.
            if (watched == txtAdmDiagnosis) txtAdmDiagnosis->insertPlainText(QStringLiteral("\n"));
            focusNextChild();
            return true;
        }
        const QString text = key->text();
        // Keys without text, such as the arrows, and characters that are not small letters pass
        // through unchanged. Pasted text does not come as a typed letter and keeps its case.
        if (!text.isEmpty() && text.at(0).isLower()) {
            if (auto* box = qobject_cast<QLineEdit*>(watched)) {
                // insert() acts as typing does: it replaces the selection, goes in at the cursor
                // and respects the box's mask and length limit. Setting the whole text would lose
                // the cursor position.
                box->insert(text.toUpper());
                return true;
            }
            if (watched == txtAdmDiagnosis) {
                txtAdmDiagnosis->insertPlainText(text.toUpper());
                return true;
            }
        }
    }
    // Everything not handled above goes to the base class, so digits, Tab and Backspace work as
    // usual.
    return QDialog::eventFilter(watched, event);
}

}  // namespace directfiling
