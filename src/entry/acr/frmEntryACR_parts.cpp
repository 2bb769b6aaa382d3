// The case-rate window's own parts of its pages: type of accomodation, referral and disposition,
// the case-rate codes and second diagnosis grid, outside purchases, who paid, and the special
// consideration tab.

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
#include <QVBoxLayout>

#include "entry/common/EntryWidgets.h"
#include "frmEntryACR.h"
#include "platform/ui/EntryGrid.h"

namespace entry {

using namespace widgets;

// Adds three frames to the member page: accomodation and referral side by side, and the
// disposition below. fraMember must already exist, because it is taken out of the grid and put
// back with a taller span.
void frmEntryACR::addMemberTabParts(QGridLayout* grid) {
    auto* accomodation =
        named(new QGroupBox(QStringLiteral("Type of Accomodation"), frmMain[0]), indexed("Frame14", 1));
    auto* ac = new QHBoxLayout(accomodation);
    optAccomodation[0] =
        named(new QRadioButton(QStringLiteral("Private"), accomodation), indexed("optAccomodation", 0));
    optAccomodation[1] =
        named(new QRadioButton(QStringLiteral("Non-Private Charity/Service) "), accomodation),
              indexed("optAccomodation", 1));
    optAccomodation[0]->setChecked(true);
    ac->addWidget(optAccomodation[0]);
    ac->addWidget(optAccomodation[1]);
    // The accomodation and the referral go side by side beside the member's frame, under the
    // employer's, and the member's frame reaches down beside them: the page fits the window
    // without scrolling.
    grid->removeWidget(fraMember);
    // Starts at row 0 and spans four rows, so it ends level with row 3, where the accomodation and
    // the referral stand in column 1.
    grid->addWidget(fraMember, 0, 0, 4, 1);
    auto* beside = new QHBoxLayout;
    beside->addWidget(accomodation);
    // The row is placed while it holds the accomodation alone; the referral frame joins the same
    // row further down.
    grid->addLayout(beside, 3, 1);

    auto* referred =
        named(new QGroupBox(QStringLiteral("Was patient referred by another Health Care Institution (HCI)?"),
                            frmMain[0]),
              QStringLiteral("Frame13"));
    auto* rf = new QHBoxLayout(referred);
    optReferred[0] = named(new QRadioButton(QStringLiteral("YES"), referred), indexed("optReferred", 0));
    optReferred[1] = named(new QRadioButton(QStringLiteral("NO"), referred), indexed("optReferred", 1));
    // The page starts with NO, which pairs with the first disposition below: neither says anything
    // about a referral until the clerk does.
    optReferred[1]->setChecked(true);
    rf->addWidget(optReferred[0]);
    rf->addWidget(optReferred[1]);
    rf->addStretch();
    beside->addWidget(referred);

    auto* disposition =
        named(new QGroupBox(QStringLiteral("Patient Disposition"), frmMain[0]), indexed("Frame14", 0));
    auto* d = new QGridLayout(disposition);
    // The position is the option's index, and optDisposition_Click() takes index 5 for the
    // referral, so "Transferred/Referred" must stay there.
    const char* dispositions[6] = {"Improved",  "Recovered", "Home/Discharged Against Medical Advise",
                                   "Absconded", "Expired",   "Transferred/Referred"};
    for (int i = 0; i < 6; ++i) {
        optDisposition[i] = named(new QRadioButton(QLatin1String(dispositions[i]), disposition),
                                  indexed("optDisposition", i));
        // The six options fill columns 0 to 5 of the first row, and these columns also carry the
        // referral boxes beneath.
        d->addWidget(optDisposition[i], 0, i);
    }
    optDisposition[0]->setChecked(true);
    txtReferringHCI = lineEdit(disposition, QStringLiteral("txtReferringHCI"), 60);
    txtReferringHCIAddress = lineEdit(disposition, QStringLiteral("txtReferringHCIAddress"), 60);
    txtReferringHCIAddress->setPlaceholderText(
        QStringLiteral("(Building Number and Street Name, City/Municipality, Province, Zipcode)"));
    txtReferralReason = lineEdit(disposition, QStringLiteral("txtReferralReason"), 60);
    // The options in one row; the referral's name and address side by side, its reasons below.
    d->addWidget(label(QStringLiteral("Name of Referral HCI : "), txtReferringHCI, disposition), 1, 0);
    // The name takes columns 1 and 2 and the address columns 4 and 5, each after its label, so the
    // two pairs fill the same six columns as the options; the reasons run from column 1 to 5.
    d->addWidget(txtReferringHCI, 1, 1, 1, 2);
    d->addWidget(label(QStringLiteral("Address : "), txtReferringHCIAddress, disposition), 1, 3,
                 Qt::AlignRight);
    d->addWidget(txtReferringHCIAddress, 1, 4, 1, 2);
    d->addWidget(label(QStringLiteral("Reason/s for Referral : "), txtReferralReason, disposition), 2, 0);
    d->addWidget(txtReferralReason, 2, 1, 1, 5);
    // Matches the "Improved" option checked above: the boxes start locked, as
    // optDisposition_Click() would leave them for any option but the last.
    for (QLineEdit* box : {txtReferringHCI, txtReferringHCIAddress, txtReferralReason})
        box->setReadOnly(true);
    // Row 4 is the first one below the member's frame, and the disposition spans both columns
    // there.
    grid->addWidget(disposition, 4, 0, 1, 2);
}

void frmEntryACR::addDiagnosisCodeParts(QHBoxLayout* top) {
    auto* codes =
        named(new QGroupBox(QStringLiteral("ICD 10  or RVS Code"), frmMain[1]), indexed("Frame2", 0));
    auto* c = new QHBoxLayout(codes);
    // Both boxes are made before their labels, since label() is handed the box it belongs to.
    txtICDFirst = lineEdit(codes, QStringLiteral("txtICDFirst"));
    txtICDSecond = lineEdit(codes, QStringLiteral("txtICDSecond"));
    c->addWidget(label(QStringLiteral("First Case Rate :"), txtICDFirst, codes));
    c->addWidget(txtICDFirst);
    c->addWidget(label(QStringLiteral("Second Case Rate : "), txtICDSecond, codes));
    c->addWidget(txtICDSecond);
    top->addWidget(codes);
}

// Adds the second diagnosis frame to the page with a stretch of 1; the grid inside it is held to a
// small height, so the frame does not need much of what it is offered.
void frmEntryACR::addDiagnosisTabParts(QVBoxLayout* page) {
    auto* dx2 = named(new QGroupBox(QStringLiteral("&2nd Case Rate Diagnosis"), frmMain[1]),
                      QStringLiteral("fraDiagnosis2"));
    auto* dx2l = new QVBoxLayout(dx2);
    geDx2 = named(new ui::EntryGrid(dx2), QStringLiteral("geDx2"));
    // The second grid is never filled; the diagnoses get the room.
    geDx2->setMaximumHeight(70);
    dx2l->addWidget(geDx2);
    page->addWidget(dx2, 1);
}

void frmEntryACR::addChargesTabParts(QVBoxLayout* page) {
    auto* bottom = new QHBoxLayout;
    auto* f16 =
        named(new QGroupBox(
                  QStringLiteral("Purchases/Expenses NOT included in the Health Care Institution Charges "),
                  frmMain[2]),
              QStringLiteral("Frame16"));
    auto* f16l = new QVBoxLayout(f16);
    // These are the two boxes that eventFilter() checks for numbers. They are created under the
    // outer frame, but adding them to the layouts of the inner frames below makes those frames
    // their parents, as Qt layouts do.
    txtTotalDrugs = lineEdit(f16, QStringLiteral("txtTotalDrugs"));
    txtTotalLab = lineEdit(f16, QStringLiteral("txtTotalLab"));
    auto* drugs = new QGroupBox(
        QStringLiteral("Total cost of purchase/s for drugs/medicines and/or medical supplies."), f16);
    auto* dl = new QHBoxLayout(drugs);
    dl->addWidget(label(QStringLiteral("Total Amount : "), txtTotalDrugs, drugs));
    dl->addWidget(txtTotalDrugs);
    auto* lab =
        new QGroupBox(QStringLiteral("Total cost of diagnostic/laboratory examinations paid for."), f16);
    auto* ll = new QHBoxLayout(lab);
    ll->addWidget(label(QStringLiteral("Total Amount : "), txtTotalLab, lab));
    ll->addWidget(txtTotalLab);
    f16l->addWidget(drugs);
    f16l->addWidget(lab);
    // The stretch of 2 against 1 for "Paid by" gives the purchases about two thirds of the row, as
    // their titles are long.
    bottom->addWidget(f16, 2);
    auto* f19 = named(new QGroupBox(QStringLiteral("Paid by:"), frmMain[2]), QStringLiteral("Frame19"));
    auto* f19l = new QVBoxLayout(f19);
    // The captions give optPaidBy its indexes. In spite of the prefix these are check boxes, so
    // several payers can be ticked together.
    const char* payers[3] = {"Member/Patient", "HMO", "(Others i.e., PCSO, Promissory note, etc."};
    for (int i = 0; i < 3; ++i) {
        optPaidBy[i] = named(new QCheckBox(QLatin1String(payers[i]), f19), indexed("optPaidBy", i));
        f19l->addWidget(optPaidBy[i]);
    }
    bottom->addWidget(f19, 1);
    page->addLayout(bottom);
}

// Puts the payers of the doctors' fees in the row of buttons handed in. The captions stand in the
// same order as on the charges page, so an index means the same payer in optPaidBy and
// optDocPaidBy.
void frmEntryACR::addDoctorsTabParts(QHBoxLayout* buttons) {
    auto* f20 = named(new QGroupBox(QStringLiteral("Paid by:"), frmMain[3]), QStringLiteral("Frame20"));
    auto* f20l = new QHBoxLayout(f20);
    const char* payers[3] = {"Member/Patient", "HMO", "(Others i.e., PCSO, Promissory note, etc."};
    for (int i = 0; i < 3; ++i) {
        optDocPaidBy[i] = named(new QCheckBox(QLatin1String(payers[i]), f20), indexed("optDocPaidBy", i));
        f20l->addWidget(optDocPaidBy[i]);
    }
    buttons->addWidget(f20, 1);
}

void frmEntryACR::addCommandStripParts(QHBoxLayout* strip) {
    // The box is hidden and belongs to no layout; it just holds the fee that eClaimsTotalClaim()
    // reads. Its parent comes from the strip, which therefore has to be installed on a widget
    // before this runs.
    txtPF = lineEdit(strip->parentWidget(), QStringLiteral("txtPF"));
    txtPF->hide();
}

// Builds the page on a grid of six columns and returns it. Row 0 holds the repetitive procedures;
// row 1 the Z-Benefit, TB DOTS and HIV/AIDS frames, two columns each; row 2 the newborn and MCP
// frames, three columns each; rows 3 and 4 the animal bite and essential newborn care frames at
// full width. The frames are not created in that order, so go by the position given to each
// addWidget() on g.
QWidget* frmEntryACR::buildLastTab() {
    auto* page = new QWidget(this);
    auto* g = new QGridLayout(page);
    g->setContentsMargins(6, 4, 6, 4);
    g->setVerticalSpacing(4);
    auto* f5 =
        named(new QGroupBox(
                  QStringLiteral(" For the ff. repetitive procedures, Check box that applies and enumerate "
                                 "the procedure/session dates [mm-dd-yyyy]"),
                  page),
              QStringLiteral("Frame5"));
    auto* f5l = new QGridLayout(f5);
    // The index joins each check box to the text box for its dates, and chkProcedure_Click() works
    // on the pair by that index.
    const char* procedures[8] = {"Hemodialysis",          "Peritoneal Dialysis", "Radiotherapy (LINAC)",
                                 "Radiotherapy (COBALT)", "Blood Transfusion",   "Brachytherapy",
                                 "Chemotheraphy",         "Simple Debridement"};
    for (int i = 0; i < 8; ++i) {
        chkProcedure[i] = named(new QCheckBox(QLatin1String(procedures[i]), f5), indexed("chkProcedure", i));
        txtProcedures[i] = lineEdit(f5, indexed("txtProcedures", i));
        // Starts locked like its unticked check box; chkProcedure_Click() opens it on a tick, and
        // locks and empties it again when the tick is removed.
        txtProcedures[i]->setReadOnly(true);
        // Four pairs to a row, each taking two columns: procedure 5 goes to row 1, with its check
        // box in column 2 and its dates in column 3.
        f5l->addWidget(chkProcedure[i], i / 4, (i % 4) * 2);
        f5l->addWidget(txtProcedures[i], i / 4, (i % 4) * 2 + 1);
    }
    // Six columns across the page: the frames that need little width share a row, so that the
    // page fits the window without scrolling.
    g->addWidget(f5, 0, 0, 1, 6);

    auto* f6 = named(new QGroupBox(QStringLiteral("For Z-Benefit Package"), page), QStringLiteral("Frame6"));
    auto* f6l = new QHBoxLayout(f6);
    txtZBenefit = lineEdit(f6, QStringLiteral("txtZBenefit"));
    f6l->addWidget(label(QStringLiteral("Z-Benefit Package Code:"), txtZBenefit, f6));
    f6l->addWidget(txtZBenefit);
    g->addWidget(f6, 1, 0, 1, 2);
    auto* f7 = named(new QGroupBox(QStringLiteral("For TB DOTS Package"), page), QStringLiteral("Frame7"));
    auto* f7l = new QHBoxLayout(f7);
    // Neither phase is checked here, unlike the options of the member page, so a claim outside
    // this package starts without one. Once one is chosen, a click can switch to the other but not
    // clear both, since radio buttons under one parent exclude each other.
    optTBDots[0] = named(new QRadioButton(QStringLiteral("Intensive Phase"), f7), indexed("optTBDots", 0));
    optTBDots[1] = named(new QRadioButton(QStringLiteral("Maintenance Phase"), f7), indexed("optTBDots", 1));
    f7l->addWidget(optTBDots[0]);
    f7l->addWidget(optTBDots[1]);
    g->addWidget(f7, 1, 2, 1, 2);
    auto* f9 =
        named(new QGroupBox(QStringLiteral("For Newborn Care Package"), page), QStringLiteral("Frame9"));
    auto* f9l = new QHBoxLayout(f9);
    const char* newborn[3] = {"Essential Newborn Care", "Newborn Screening Test",
                              "Newborn Hearing Screaning Test"};
    // The three newborn items are independent check boxes; the details of the first have their own
    // frame further down.
    for (int i = 0; i < 3; ++i) {
        chkNewbornCP[i] = named(new QCheckBox(QLatin1String(newborn[i]), f9), indexed("chkNewbornCP", i));
        f9l->addWidget(chkNewbornCP[i]);
    }
    g->addWidget(f9, 2, 0, 1, 3);
    auto* f8 =
        named(new QGroupBox(
                  QStringLiteral("For Animal Bite Package (write the dates [mm-dd-yyyy] when the following "
                                 "doses of vaccine were given)"),
                  page),
              QStringLiteral("Frame8"));
    auto* f8l = new QHBoxLayout(f8);
    // The captions give dpABPackage its indexes, so the first three are the numbered vaccine days
    // and index 4 is the date for "Others (Specify)".
    const char* bites[5] = {"Day 0 ARV", "Day 3 ARV", "Day 7 ARV", "RIG", "Others (Specify)"};
    for (int i = 0; i < 5; ++i) {
        dpABPackage[i] = datePicker(f8, indexed("dpABPackage", i), true);
        f8l->addWidget(label(QLatin1String(bites[i]), dpABPackage[i], f8));
        f8l->addWidget(dpABPackage[i]);
    }
    g->addWidget(f8, 3, 0, 1, 6);
    auto* f15 = named(
        new QGroupBox(
            QStringLiteral("For MCP Package (enumerate four dates [mm-dd-yyyy] of pre-natal check-ups)"),
            page),
        QStringLiteral("Frame15"));
    auto* f15l = new QHBoxLayout(f15);
    for (int i = 0; i < 4; ++i) {
        dpMCPPackage[i] = datePicker(f15, indexed("dpMCPPackage", i), true);
        // The captions count from 1 while the array counts from 0, so dpMCPPackage[0] is labelled
        // "1 : ".
        f15l->addWidget(label(QStringLiteral("%1 : ").arg(i + 1), dpMCPPackage[i], f15));
        f15l->addWidget(dpMCPPackage[i]);
    }
    // Goes beside the newborn frame in row 2, from column 3 on, although it is made after the
    // frame of row 3.
    g->addWidget(f15, 2, 3, 1, 3);
    auto* f10 =
        named(new QGroupBox(QStringLiteral("For Essential Newborn Care, (Check applicable boxes)"), page),
              QStringLiteral("Frame10"));
    auto* f10l = new QGridLayout(f10);
    // The captions give chkEssentialNBCare its indexes, so putting a new one in the middle would
    // shift the meaning of those after it.
    const char* care[9] = {"Immediate drying of newborn",
                           "Early skin-to-skin contact",
                           "Timely cord clamping",
                           "Eye prophylaxis",
                           "Weighing of the newborn",
                           "Vitamin K administration",
                           "BCG vaccination",
                           "Non-separation of mother/baby for early breastfeeding initiation",
                           "Hepatitis B vaccination"};
    for (int i = 0; i < 9; ++i) {
        chkEssentialNBCare[i] =
            named(new QCheckBox(QLatin1String(care[i]), f10), indexed("chkEssentialNBCare", i));
        // Three to a row: item 7, the non-separation of mother and baby, lands in row 2, column 1.
        f10l->addWidget(chkEssentialNBCare[i], i / 3, i % 3);
    }
    g->addWidget(f10, 4, 0, 1, 6);
    auto* f11 = named(new QGroupBox(QStringLiteral("For Outpatient HIV/AIDS Treatment Package"), page),
                      QStringLiteral("Frame11"));
    auto* f11l = new QHBoxLayout(f11);
    txtLaboratoryNumber = lineEdit(f11, QStringLiteral("txtLaboratoryNumber"));
    f11l->addWidget(label(QStringLiteral("Laboratory Number :"), txtLaboratoryNumber, f11));
    f11l->addWidget(txtLaboratoryNumber);
    // Takes the last two columns of row 1, which the Z-Benefit and TB DOTS frames leave free.
    g->addWidget(f11, 1, 4, 1, 2);
    // Row 5 is empty and takes the spare height, so the frames above stay close together at the
    // top of the page.
    g->setRowStretch(5, 1);
    // Equal stretch on all six columns keeps the frames that share a row in proportion to their
    // spans, whatever the width of the window.
    for (int c = 0; c < 6; ++c) g->setColumnStretch(c, 1);
    return page;
}

}  // namespace entry
