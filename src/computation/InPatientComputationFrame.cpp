// The computation window's layout, its keys and menus, the checks made at each activation, the
// layouts by the patient's confinement history, and closing.

#include "InPatientComputationFrame.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

#include "CaseRateLists.h"
#include "ComputationOpenings.h"
#include "ComputationRules.h"
#include "DoctorGrid.h"
#include "TwipsLayout.h"
#include "WindowParts.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryGrid.h"
#include "shared/ActionLog.h"
#include "shared/AppContext.h"
#include "shared/ClaimLookups.h"
#include "shared/LeadingNumber.h"

namespace computation {

using namespace layout;

// Controls come before menus because buildMenus hands the command buttons to the function keys and
// would otherwise pass pointers not yet set. popupMenu is a replaceable callable; the one set here
// runs QMenu::exec, which blocks until the menu closes.
InPatientComputationFrame::InPatientComputationFrame(QWidget* parent, const GenerationProfile& profile)
    : QDialog(parent), profile_(profile) {
    popupMenu = [](QMenu& menu, const QPoint& at) { menu.exec(at); };
    buildUi();
    buildMenus();
}

InPatientComputationFrame::~InPatientComputationFrame() = default;

void InPatientComputationFrame::moveTo(QWidget* w, int leftTwips, int topTwips) {
    w->move(px(leftTwips), py(topTwips));
}

// The height is kept in twips in heightTwips_, so that a caller that only changes the width, such
// as the closing of the benefits list, can apply the same height again. The list is tested with
// isHidden rather than isVisible, because a child of a window not yet on screen is never visible,
// even when it is meant to show.
void InPatientComputationFrame::setHeightTwips(int twips) {
    heightTwips_ = twips;
    // The designed heights count the title bar (480 twips); the client area is the rest, and never
    // less than the controls a layout moved down need. The benefits list widens the window.
    const bool benefits = fraBenefitsLeft && !fraBenefitsLeft->isHidden();
    // QRect::right() is one pixel short of the true edge, hence the + 1. With the benefits list
    // showing, the width is its left 6780 plus its width 5040 plus a margin of 120, about 11940
    // twips; without it, 6720. The designed height 9225 asks for a client area of 8745.
    setFixedSize(benefits ? fraBenefitsLeft->geometry().right() + 1 + px(120) : px(6720),
                 clientHeight(this, twips - 480));
}

// Builds each control at its designed place in twips, fills the starting values, connects the
// handlers and last records the design. The order matters: values set before the connections run
// no handler, and resetControls can only restore what recordDesign saw at the end.
void InPatientComputationFrame::buildUi() {
    setWindowTitle(QStringLiteral("Automatic Computation (In-Patient)"));
    QFont f = font();
    f.setPointSizeF(8);
    setFont(f);

    // Top row: the zoom-in buttons (moved here at most sites) and, at ZURB, the credit memo,
    // operation and processing frames.
    fraOperation = frame(this, "fraOperation", QStringLiteral("Operation"), 60, 0, 2400, 480);
    optMinor = make<QRadioButton>(fraOperation, "optMinor", 90, 200, 750, 240);
    optMinor->setText(QStringLiteral("Minor"));
    optMedium = make<QRadioButton>(fraOperation, "optMedium", 840, 200, 780, 240);
    optMedium->setText(QStringLiteral("Medium"));
    optMajor = make<QRadioButton>(fraOperation, "optMajor", 1620, 200, 750, 240);
    optMajor->setText(QStringLiteral("Major"));
    fraProcessing = frame(this, "fraProcessing", QStringLiteral("Processing"), 2520, 0, 1300, 480);
    optFP = make<QRadioButton>(fraProcessing, "optFP", 90, 200, 560, 240);
    optFP->setText(QStringLiteral("&FP"));
    optMR = make<QRadioButton>(fraProcessing, "optMR", 660, 200, 600, 240);
    optMR->setText(QStringLiteral("&MR"));
    chkCM = make<QCheckBox>(this, "chkCM", 3900, 60, 1200, 255);
    chkCM->setText(QStringLiteral("Credit Memo"));
    fraCM = frame(this, "fraCM", QString(), 5100, 0, 1560, 480);
    txtCM = make<QLineEdit>(fraCM, "txtCM", 60, 120, 1440, 300);

    // Patient information.
    auto* fraPatient = frame(this, "fraPatient", QStringLiteral("&Patient Information"), 60, 510, 6600, 1080);
    caption(fraPatient, QStringLiteral("Name"), 90, 240, 800);
    lblPatInfo[0] = valueLabel(fraPatient, "lblPatInfo0", 900, 240, 3900);
    lblAgeCaption = caption(fraPatient, QStringLiteral("Age"), 4920, 240, 500);
    lblPatInfo[5] = valueLabel(fraPatient, "lblPatInfo5", 5440, 240, 1080);
    caption(fraPatient, QStringLiteral("Adm. Date"), 90, 540, 800);
    lblPatInfo[1] = valueLabel(fraPatient, "lblPatInfo1", 900, 540, 2200);
    caption(fraPatient, QStringLiteral("Disch. Date"), 3240, 540, 900);
    lblPatInfo[2] = valueLabel(fraPatient, "lblPatInfo2", 4140, 540, 2380);
    caption(fraPatient, QStringLiteral("Adm. #"), 90, 820, 800);
    lblPatInfo[3] = valueLabel(fraPatient, "lblPatInfo3", 900, 820, 2200);
    caption(fraPatient, QStringLiteral("Account #"), 3240, 820, 900);
    lblPatInfo[4] = valueLabel(fraPatient, "lblPatInfo4", 4140, 820, 2380);

    // Case type, days, member type, hospital claim.
    fraCompute[0] = frame(this, "fraCompute0", QStringLiteral("Case Type"), 60, 1620, 1860, 600);
    optOrdinary = make<QRadioButton>(fraCompute[0], "optOrdinary", 90, 270, 420, 255);
    optOrdinary->setText(QStringLiteral("A"));
    optIntensive = make<QRadioButton>(fraCompute[0], "optIntensive", 520, 270, 420, 255);
    optIntensive->setText(QStringLiteral("B"));
    optCatastrophic = make<QRadioButton>(fraCompute[0], "optCatastrophic", 950, 270, 420, 255);
    optCatastrophic->setText(QStringLiteral("C"));
    optD = make<QRadioButton>(fraCompute[0], "optD", 1380, 270, 420, 255);
    optD->setText(QStringLiteral("D"));

    fraCompute[1] = frame(this, "fraCompute1", QStringLiteral("Confinement"), 1980, 1620, 1380, 600);
    txtDays = make<QLineEdit>(fraCompute[1], "txtDays", 90, 240, 500, 300);
    txtDays->setText(QStringLiteral("1"));
    // The pattern also accepts an empty text, so txtDays_Change can be reached with nothing in the
    // box. The validator limits typing only; setText from code bypasses it.
    txtDays->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txtDays));
    UpDownUp = make<QToolButton>(fraCompute[1], "UpDownUp", 600, 225, 240, 165);
    UpDownUp->setArrowType(Qt::UpArrow);
    UpDownDown = make<QToolButton>(fraCompute[1], "UpDownDown", 600, 390, 240, 165);
    UpDownDown->setArrowType(Qt::DownArrow);
    caption(fraCompute[1], QStringLiteral("days"), 900, 270, 420);

    fraCompute[2] = frame(this, "fraCompute2", QStringLiteral("Ty&pe"), 3420, 1620, 1980, 600);
    cmbType = make<QComboBox>(fraCompute[2], "cmbType", 90, 240, 1800, 315);
    cmbType->setEditable(false);

    auto* fraPTB = frame(this, "fraPTB", QStringLiteral("Hosp Claim"), 5460, 1620, 1200, 600);
    // The index is the answer itself: 1 is Yes and 0 is No, though Yes is made first and stands on
    // the left.
    optPTB[1] = make<QRadioButton>(fraPTB, "optPTB1", 90, 270, 540, 255);
    optPTB[1]->setText(QStringLiteral("Yes"));
    optPTB[0] = make<QRadioButton>(fraPTB, "optPTB0", 630, 270, 540, 255);
    optPTB[0]->setText(QStringLiteral("No"));

    // Case rates: the chosen ones with their look-ups, and the package lists.
    fraCompute[5] = frame(this, "fraCompute5", QStringLiteral("Case Rate"), 60, 2280, 3840, 1020);
    caption(fraCompute[5], QStringLiteral("First : "), 90, 300, 700);
    lblCaseRates[0] = valueLabel(fraCompute[5], "lblCaseRates0", 800, 270, 2500, 300);
    cmdLookPackage[0] = button(fraCompute[5], "cmdLookPackage0", QStringLiteral("..."), 3360, 270, 390, 300);
    caption(fraCompute[5], QStringLiteral("Second : "), 90, 660, 700);
    lblCaseRates[1] = valueLabel(fraCompute[5], "lblCaseRates1", 800, 630, 2500, 300);
    cmdLookPackage[1] = button(fraCompute[5], "cmdLookPackage1", QStringLiteral("..."), 3360, 630, 390, 300);
    for (auto* l : lblCaseRates) l->setText(QStringLiteral("NONE"));

    // The one-list frame runs from 60 to 6660 twips on the same row as the Case Rate frame, which
    // ends at 3900, so the two cannot be shown together; hideCaseRateControls takes the Case Rate
    // frame away. The other layout starts at 3960, just right of it.
    if (profile_.onePackageList) {
        fraCompute[3] = frame(this, "fraCompute3", QStringLiteral("Package"), 60, 2280, 6600, 1020);
        lblFirstCaseRateCaption = caption(fraCompute[3], QStringLiteral("Package : "), 60, 300, 1100);
        cmbpackage[0] = make<QComboBox>(fraCompute[3], "cmbpackage0", 1140, 270, 5340, 300);
    } else {
        fraCompute[3] = frame(this, "fraCompute3", QString(), 3960, 2280, 2700, 1020);
        lblFirstCaseRateCaption = caption(fraCompute[3], QStringLiteral("1st Case Rate : "), 60, 150, 1100);
        cmbpackage[0] = make<QComboBox>(fraCompute[3], "cmbpackage0", 1140, 120, 1500, 300);
    }
    // The second list is made in both layouts, so that code running over the pair never meets a
    // null pointer. Under the one package list it would overlap the first, which spans 270 to 570
    // while this one starts at 430; hideCaseRateControls hides it.
    cmbpackage[1] = make<QComboBox>(fraCompute[3], "cmbpackage1", 1140, 430, 1500, 300);
    // The cataract choice sits a little higher under the one package list.
    const int cataractTop = profile_.onePackageList ? 650 : 750;
    // The row has to clear the list above it: the single list ends at 570, so 650 will do, while
    // the second list ends at 730 and needs 750. At 750 the 255 high buttons end at 1005, just
    // inside the frame's 1020.
    lblZBenefitCaption = caption(
        fraCompute[3], profile_.onePackageList ? QStringLiteral("Cataract") : QStringLiteral("Z-Benefit"), 60,
        cataractTop + 10, 800);
    optCataract[0] = make<QRadioButton>(fraCompute[3], "optCataract0", 1140, cataractTop, 700, 255);
    optCataract[0]->setText(QStringLiteral("Yes"));
    optCataract[1] = make<QRadioButton>(fraCompute[3], "optCataract1", 1860, cataractTop, 700, 255);
    optCataract[1]->setText(QStringLiteral("No"));
    // These boxes carry values for the code and are not for the clerk. Their left of 7000 lies
    // outside the usual width of 6720, but the benefits list widens the window past it, so they
    // must be hidden as well as placed aside.
    for (int i = 0; i < 2; ++i) {
        cmbPackageID[i] = make<QComboBox>(this, i ? "cmbPackageID1" : "cmbPackageID0", 7000, 0, 900, 300);
        cmbPackageSlashing[i] =
            make<QComboBox>(this, i ? "cmbPackageSlashing1" : "cmbPackageSlashing0", 7000, 0, 900, 300);
        txtTotalPackageAmount[i] =
            make<QComboBox>(this, i ? "txtTotalPackageAmount1" : "txtTotalPackageAmount0", 7000, 0, 900, 300);
        txtPF[i] = make<QLineEdit>(this, i ? "txtPF1" : "txtPF0", 7000, 0, 900, 300);
        for (QComboBox* box : {cmbPackageID[i], cmbPackageSlashing[i], txtTotalPackageAmount[i]}) {
            // An editable combo box can hold a text that is not among its items; a fixed list
            // would ignore such a text when code sets it.
            box->setEditable(true);
            box->setVisible(false);
        }
        txtPF[i]->setVisible(false);
        cmbpackage[i]->setEditable(true);
        caserates::showNamesFromStart(cmbpackage[i]);
    }
    cmbzbenefit = make<QComboBox>(this, "cmbzbenefit", 7000, 0, 900, 300);
    cmbzbenefit->setEditable(true);
    cmbzbenefit->setVisible(false);
    txtTotalActualPF = make<QLineEdit>(this, "txtTotalActualPF", 7000, 0, 900, 300);
    txtTotalActualPF->setVisible(false);

    fraDescription = frame(this, "fraDescription", QString(), 6990, 2280, 6600, 1020);
    lblDescription = make<QLabel>(fraDescription, "lblDescription", 90, 150, 5600, 780);
    lblDescription->setWordWrap(true);
    cmdHide = button(fraDescription, "cmdHide", QStringLiteral("close"), 5760, 150, 780, 330);
    fraDescription->setVisible(false);

    // Notices of earlier confinements, designed below the visible area.
    Picture1 = make<QWidget>(this, "Picture1", 60, 11340, 6600, 420);
    caption(Picture1, QStringLiteral("This patient has previous confinement w/in 90 days"), 90, 90, 4800)
        ->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
    button(Picture1, "cmdDetails90", QStringLiteral("Details"), 5400, 30, 1080, 360);
    Picture2 = make<QWidget>(this, "Picture2", 60, 10830, 6600, 420);
    caption(Picture2, QStringLiteral("This patient has previous confinement in other hospital"), 90, 90, 4800)
        ->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
    cmdlist = button(Picture2, "cmdlist", QStringLiteral("List"), 5400, 30, 1080, 360);

    // The computation grid.
    fraComputation = frame(this, "fraComputation", QStringLiteral("&Computation"), 60, 3330, 6600, 2010);
    geCompute = make<ui::EntryGrid>(fraComputation, "geCompute", 90, 210, 6420, 1560);
    for (int i = 0; i < 4; ++i) {
        txtHidePackage[i] = make<QLineEdit>(fraComputation, "txtHidePackage", 7000, 0, 900, 240);
        // Each box gets a numbered name in place of the shared one, so that it can be found by
        // name on its own.
        txtHidePackage[i]->setObjectName(QStringLiteral("txtHidePackage%1").arg(i));
        txtHidePackage[i]->setText(QStringLiteral("0.00"));
        txtHidePackage[i]->setVisible(false);
    }

    // The doctors' professional fees.
    fraDoctor = frame(this, "fraDoctor", QStringLiteral("&Doctor's Professional Fee"), 60, 5370, 6600, 1980);
    geDoctor = make<ui::EntryGrid>(fraDoctor, "geDoctor", 90, 240, 4950, 1650);
    cmdAdd = button(fraDoctor, "cmdAdd", QStringLiteral("&Add"), 5130, 240, 1380);
    cmdRUV = button(fraDoctor, "cmdRUV", QStringLiteral("&RVS"), 5130, 645, 1380);
    caption(fraDoctor, QStringLiteral("RVS:"), 5130, 1080, 420);
    lblRVS = valueLabel(fraDoctor, "lblRVS", 5580, 1065, 930);
    caption(fraDoctor, QStringLiteral("RUV:"), 5130, 1380, 420);
    lblRUV = valueLabel(fraDoctor, "lblRUV", 5580, 1365, 930);
    lblAmt = valueLabel(fraDoctor, "lblAmt", 5130, 1665, 1380);
    lblAmt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // When shown, this panel covers the lower part of the fee grid: it spans 1500 to 1920 and the
    // grid 240 to 1890. It has to be made after the grid to be stacked above it.
    fraDocSpec = frame(fraDoctor, "fraDocSpec", QString(), 90, 1500, 4950, 420);
    lblDocSpec = make<QLabel>(fraDocSpec, "lblDocSpec", 60, 60, 4800, 330);
    fraDocSpec->setVisible(false);

    // Boxes and commands.
    chkPackage = make<QCheckBox>(this, "chkPackage", 90, 8280, 1200, 255);
    chkPackage->setText(QStringLiteral("&Package"));
    ChkRecompute = make<QCheckBox>(this, "ChkRecompute", 3900, 7440, 1020, 255);
    ChkRecompute->setText(QStringLiteral("&Refresh"));
    chkLate = make<QCheckBox>(this, "chkLate", 4980, 7440, 1680, 255);
    chkLate->setText(QStringLiteral("&Late Submission"));
    // A top of 12000 keeps the box below the window's edge until applyConfinementLayout brings it
    // up, which it does only where the hospital maximizes and the layout gives it a place.
    chkMaximize = make<QCheckBox>(this, "chkMaximize", 90, 12000, 1200, 255);
    chkMaximize->setText(QStringLiteral("Maximize"));

    cmdSave = button(this, "cmdSave", QStringLiteral("&Save"), 60, 7800, 1080);
    cmdPrint34 = button(this, "cmdPrint34", QStringLiteral("&Part 3 and 4"), 1170, 7800, 1260);
    cmdTentative = button(this, "cmdTentative", QStringLiteral("&Tentative Part 3 and 4"), 2460, 7800, 1920);
    // Distribute takes exactly the place of Tentative Part 3 and 4, so only one of them should
    // show at a time; resetControls starts with Distribute hidden.
    cmdDistribute = button(this, "cmdDistribute", QStringLiteral("&Distribute"), 2460, 7800, 1920);
    cmdCharges = button(this, "cmdCharges", QStringLiteral("Print &Charges"), 4410, 7800, 1200);
    cmdSlashing = button(this, "cmdSlashing", QStringLiteral("Slashing"), 5640, 7800, 1020);
    cmdRecompute = button(this, "cmdRecompute", QStringLiteral("&Recompute"), 1380, 8220, 1080);
    cmdHBPS = button(this, "cmdHBPS", QStringLiteral("HBPS"), 4140, 8220, 720);
    cmdCalculator = button(this, "cmdCalculator", QStringLiteral("Calculator"), 4890, 8220, 900);
    cmdClose = button(this, "cmdClose", QStringLiteral("&Close"), 5820, 8220, 840);
    fraCompute[4] = frame(this, "fraCompute4", QString(), 60, 8160, 1290, 480);
    cmdManual = button(fraCompute[4], "cmdManual", QStringLiteral("Manual &Allocation"), 30, 90, 1230, 360);
    cmdMedItems = button(this, "cmdMedItems", QStringLiteral("&Medicare Items"), 60, 8640, 1500);
    cmdDx = button(this, "cmdDx", QStringLiteral("IC&D"), 1590, 8640, 900);
    cmdOP = button(this, "cmdOP", QStringLiteral("IC&P"), 2520, 8640, 900);

    fraHBPS = frame(this, "fraHBPS", QStringLiteral("HBPS"), 60, 8760, 6600, 840);
    txtHBPS = make<QPlainTextEdit>(fraHBPS, "txtHBPS", 90, 210, 6420, 570);

    fraBenefitsLeft = frame(this, "fraBenefitsLeft", QStringLiteral("Benefits List"), 6780, 510, 5040, 6840);
    grdBenefits = make<QTableWidget>(fraBenefitsLeft, "grdBenefits", 90, 240, 4860, 6480);
    grdBenefits->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdBenefits->verticalHeader()->setVisible(false);
    auto* closeBenefits = button(fraBenefitsLeft, "cmdCloseBenefits", QStringLiteral("x"), 4680, 0, 300, 240);
    fraBenefitsLeft->setVisible(false);

    // The grid is filled before its ValueChanged is connected, so that writing the captions cannot
    // be taken for an amount the clerk typed.
    initComputeGrid();

    // Handlers.
    for (QRadioButton* option : {optOrdinary, optIntensive, optCatastrophic, optD})
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            // Choosing another option toggles two buttons, the one left and the one taken; testing
            // the new state makes the handler run once. Unlike clicked, toggled also fires when
            // code checks a button, so a load that sets the case type runs this handler unless
            // signals are blocked.
            if (on) optCaseType_Click();
        });
    for (QRadioButton* option : {optMinor, optMedium, optMajor})
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            // The class is read from the buttons at the time of the click, and a class without an
            // amount is passed on as 0.
            if (on) optOperation_Click(operationClassAmount().value_or(0));
        });
    connect(optFP, &QRadioButton::toggled, this, [this](bool on) {
        if (on) optFP_Click();
    });
    for (std::size_t k = 0; k < optCataract.size(); ++k)
        cataractCommands_.connect(
            this, optCataract[k], k == 0, [this] { return sharesState_; },
            [this](const window::SharesState& s) { window::holdShares(*this, s); }, [this] { optCataract_Click(); },
            [this] { return opening_; });
    for (auto* o : optPTB)
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (on) optPTB_Click();
        });
    connect(txtDays, &QLineEdit::textChanged, this, [this] { txtDays_Change(); });
    connect(UpDownUp, &QToolButton::clicked, this, [this] { UpDown_UpClick(); });
    connect(UpDownDown, &QToolButton::clicked, this, [this] { UpDown_DownClick(); });
    // This signal also fires when code fills the list, as the first item added moves the index
    // from -1 to 0. A load that must not run the handler has to block the box's signals.
    connect(cmbType, &QComboBox::currentIndexChanged, this, [this] { cmbType_Click(); });
    // Only a click by the clerk arrives here; setChecked from code does not emit clicked. The
    // credit memo box below uses toggled and does react to code.
    connect(ChkRecompute, &QCheckBox::clicked, this, [this] { chkRecompute_Click(); });
    connect(cmdRecompute, &QPushButton::clicked, this, [this] { cmdRecompute_Click(); });
    for (int i = 0; i < 2; ++i) {
        // activated is emitted only for a choice made by the user, so code may fill or set the
        // package lists without running cmbpackage_Click.
        connect(cmbpackage[i], &QComboBox::activated, this, [this, i] { cmbpackage_Click(i); });
    }
    // A QLabel has no clicked signal, so clicks on the case-rate and RVS labels can only be seen
    // through the window's event filter.
    lblCaseRates[0]->installEventFilter(this);
    lblCaseRates[1]->installEventFilter(this);
    lblRVS->installEventFilter(this);
    cmbType->installEventFilter(this);
    connect(cmdRUV, &QPushButton::clicked, this, [this] { cmdRUV_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdPrint34, &QPushButton::clicked, this, [this] { cmdPrint34_Click(); });
    connect(cmdTentative, &QPushButton::clicked, this, [this] { cmdTentative_Click(); });
    connect(cmdCharges, &QPushButton::clicked, this, [this] { cmdCharges_Click(); });
    connect(cmdMedItems, &QPushButton::clicked, this, [this] { cmdMedItems_Click(); });
    connect(chkCM, &QCheckBox::toggled, this, [this] { chkCM_Click(); });
    connect(cmdSlashing, &QPushButton::clicked, this, [this] { cmdSlashing_Click(); });
    connect(cmdManual, &QPushButton::clicked, this, [this] { cmdManual_Click(); });
    connect(cmdDistribute, &QPushButton::clicked, this, [this] { cmdDistribute_Click(); });
    connect(cmdDx, &QPushButton::clicked, this, [this] { cmdDx_Click(); });
    connect(cmdOP, &QPushButton::clicked, this, [this] { cmdOP_Click(); });
    connect(cmdlist, &QPushButton::clicked, this, [this] { cmdlist_Click(); });
    connect(cmdHBPS, &QPushButton::clicked, this, [this] { cmdHBPS_Click(); });
    connect(cmdHide, &QPushButton::clicked, this, [this] { cmdHide_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(cmdCalculator, &QPushButton::clicked, this, [this] { cmdCalculator_Click(); });
    // The list must be hidden before the height is applied again, because setHeightTwips takes the
    // width from whether the list is hidden. In this order the window narrows to 6720 twips and
    // keeps its height.
    connect(closeBenefits, &QPushButton::clicked, this, [this] {
        fraBenefitsLeft->setVisible(false);
        setHeightTwips(heightTwips_);
    });
    // The order is mark, show, limit, work out. A change in column 2, the insurer's share, marks
    // its row as the clerk's own choice first; geCompute_ValueChanged comes last so that what it
    // derives rests on the share after its limits and not on the raw figure typed.
    connect(geCompute, &ui::EntryGrid::ValueChanged, this, [this] {
        if (geCompute->Col() == 2) markChosen({geCompute->Row()});
        window::showTypedAmount(geCompute, 4);
        // Where the hospital slashes, a typed share asks no more than the clerk's slashing leaves
        // eligible, in every generation's window; the figure typed stays the one held, so a later
        // slashing that leaves more gives it. Under case rates the rows together ask no more than
        // the case rates' hospital part.
        std::function<std::optional<double>(int)> eligible;
        // Without slashing the function stays empty and stands for no ceiling by row. Calling an
        // empty std::function throws, so whoever receives it must test it first.
        if (shared::app().settings.isAllowSlashing) eligible = [this](int r) { return eligibleOf(r); };
        window::typedInsurerShare(geCompute, 4, eligible, caseRateShareLimit());
        geCompute_ValueChanged();
    });
    // The grid's validation: leaving the grid after an edit holds drugs and others to the rates.
    window::onLeaving(this, geCompute, [this] { LoadMedAmount(); });
    window::connectDoctorGrid(this);
    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });

    setHeightTwips(9225);
    // Taken once everything has been placed and sized. applyConfinementLayout moves controls from
    // wherever they stand, so resetControls needs this record to bring them back before another
    // layout is applied.
    designGeometry_ = window::recordDesign(this);
}

// Every opening starts from the window as designed: nothing chosen, nothing typed, every control
// where it was laid out. Nothing here runs a handler.
void InPatientComputationFrame::resetControls() {
    window::restoreDesign(this, designGeometry_);
    {
        // Setting the text would otherwise emit textChanged and run txtDays_Change in the middle
        // of a reset. The boxes cleared below need no blocker, as buildUi connects no handler of
        // its own to them.
        const QSignalBlocker quiet(txtDays);
        txtDays->setText(QStringLiteral("1"));
    }
    for (QLineEdit* e : {txtCM, txtTotalActualPF, txtPF[0], txtPF[1]}) e->clear();
    txtHBPS->clear();
    for (QLabel* l : lblPatInfo) l->clear();
    for (QLabel* l : lblCaseRates) l->setText(QStringLiteral("NONE"));
    for (QLabel* l : {lblRVS, lblRUV, lblAmt, lblDescription}) l->clear();
    for (QWidget* w : std::initializer_list<QWidget*>{fraDescription, fraDocSpec, fraBenefitsLeft})
        w->setVisible(false);
    for (auto* box : txtHidePackage) box->setVisible(false);
    // The guarded commands start disabled, as designed: the load enables what the claim allows, so
    // that where slashing is required nothing is saved or printed before the adjustment.
    for (QWidget* w : std::initializer_list<QWidget*>{cmdSave, cmdPrint34, cmdSlashing, cmdRecompute,
                                                      cmdManual, chkPackage, cmdDistribute})
        w->setEnabled(false);
    // Hidden as well as disabled, since it would otherwise lie over the Tentative button in the
    // same place.
    cmdDistribute->setVisible(false);
    doctors::hideReaders(*mnuDoctors);
    setWindowTitle(QStringLiteral("Automatic Computation (In-Patient)"));
    // Comes after the benefits list has been hidden, so that the window returns to its narrow
    // width as well as to its designed height.
    setHeightTwips(9225);
}

// The computation grid as the window opens it: categories, captions, amount columns and locks.
void InPatientComputationFrame::initComputeGrid() {
    // Six rows are the header, four categories and the total, so categories are rows 1 to 4 and
    // the total is row 5. The columns are 0 for the caption, 1 Actual HB, 2 Medicare, 3 Patient, 4
    // Actual and 5 Refund; the handlers address cells by these numbers, so a new column must not
    // be put between them.
    geCompute->setCols(8);
    geCompute->setRows(6);
    window::fitCategoryRows(geCompute);
    geCompute->setHeader(QStringLiteral("<Category |>Actual HB |>Medicare |>Patient |>Actual |>Refund"));
    const char* rows[] = {"Room and Board", "Drugs", "Xray/Lab/Others", "O.R.", "TOTAL:"};
    for (int r = 1; r <= 5; ++r) geCompute->setTextMatrix(r, 0, QString::fromLatin1(rows[r - 1]));
    // Refund is in view too, and the two columns after it, which carry nothing, are not.
    window::spreadCategoryColumns(geCompute, 5);
    // Columns 1 and 4 and the total row are closed to typing, which leaves Medicare, Patient and
    // Refund open in the category rows. Code can still write the locked cells.
    geCompute->setLockColumn(1, true);
    geCompute->setLockColumn(4, true);
    geCompute->setLockRow(5, true);
    for (int c = 1; c <= 4; ++c) geCompute->setColumnKind(c, ui::EntryGrid::Amount);
    for (int c = 2; c <= 5; ++c) geCompute->setColumnMaxLength(c, 12);
}

// Needs the buttons made by buildUi. resetControls dereferences mnuDoctors, so the menu has to
// exist before the first reset.
void InPatientComputationFrame::buildMenus() {
    mnuDoctors = doctors::buildMenu(this, doctors::menuItems(doctorMenuItems(), profile_.readerTags),
                                    [this](const QString& tag) { mnuDoctor_Click(tag); });

    // The hidden Edit menu: its keys run their buttons while those are enabled.
    mnuEdit = new QMenu(QStringLiteral("Edit"), this);
    mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    // The menu object is made even for a generation without function keys, so mnuEdit is never
    // null after construction; it just stays empty.
    if (!profile_.functionKeys) return;
    // The order of the entries decides the keys: F1 is Part 3 and 4, F2 Save, F3 Close and F4
    // Slashing. Moving an entry changes what a key does.
    window::addFunctionKeys(this, mnuEdit,
                            {{QStringLiteral("Part 3 And 4"), cmdPrint34},
                             {QStringLiteral("Save"), cmdSave},
                             {QStringLiteral("Exit"), cmdClose},
                             {QStringLiteral("Slashing"), cmdSlashing}});
}

// ---- Lifecycle ------------------------------------------------------------------------------

void InPatientComputationFrame::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Qt sends a show event each time a hidden window is shown again. The layout may run only once
    // per design, because it shifts controls by a distance from where they stand: a shift of 480
    // applied twice would move them 960. The flag is set before the checks, which may open boxes
    // of their own.
    if (shownOnce_) return;
    shownOnce_ = true;
    applyConfinementLayout();
    activationChecks();
}

void InPatientComputationFrame::resizeEvent(QResizeEvent* event) { QDialog::resizeEvent(event); }

// The checks of every activation: the first showing and each return from a window this window
// opened; never after its own message boxes.
void InPatientComputationFrame::activationChecks() {
    // Message boxes and windows opened by the checks run an event loop of their own, and the flag
    // stops a second round from starting inside the first. The visibility test skips the checks
    // for a window not yet shown or already closed.
    if (inActivation_ || !isVisible()) return;
    inActivation_ = true;
    if (!confinementDaysAccepted()) {
        // Refused days close the window at once. The flag spares the clerk the exit question, and
        // none of the steps below run, so the fees and the late box stay as they were.
        blnCloseWithoutPrompt = true;
        inActivation_ = false;
        closeWindow();
        return;
    }
    // The late box is worked out only for a claim with neither stored amounts nor a computation in
    // billing; otherwise the tick it already has is left alone.
    if (!blnHasStoredAmounts && !blnComputationInBilling) {
        // A failing look-up is told and leaves the box as it was.
        try {
            chkLate->setChecked(!ComputeOK());
        } catch (const db::DbError& e) {
            window::showError(e);
        }
    }
    // The caps work out the fees of a claim's first computation; a fee saved, or typed since the
    // window capped them, stays within its ceiling through a reopening or a return from a window.
    if (!lblRVS->text().trimmed().isEmpty()) {
        // On the first activation of a claim never saved both tests are false, so the fees are
        // worked out. On the return from a window feesCapped_ is true, and a fee typed meanwhile
        // is kept. The database is asked only while feesCapped_ is still false.
        const bool keepFees = feesCapped_ || store::computationExists(idNum_);
        // A code picked in this window is applied as it stands; going through LoadAutomaticRUV
        // would start from the claim's number instead of the clerk's choice.
        if (rvsPicked_)
            ApplyRUVFeeCaps(keepFees);
        else
            LoadAutomaticRUV(idNum_, keepFees);
    }
    // Set even when the RVS label was blank, so a code that appears later is capped with the fees
    // kept, unless the flag has been cleared in between.
    feesCapped_ = true;
    // A credit memo number makes the claim a late submission whatever ComputeOK answered, so this
    // step must stay after the one that sets the box from it.
    if (!txtCM->text().isEmpty()) {
        chkLate->setEnabled(true);
        chkLate->setChecked(true);
    }
    blnLoadingCM = false;
    inActivation_ = false;
}

// Run after every window this window opened has closed.
void InPatientComputationFrame::afterModal() { activationChecks(); }

ConfinementLayout InPatientComputationFrame::layoutFor(bool earlier, bool other, int daysDiffer) const {
    return confinementLayout(earlier, other, daysDiffer);
}

// The layout by the patient's earlier confinements, with the notices they bring.
void InPatientComputationFrame::applyConfinementLayout() {
    // Without a loaded admission there is no patient to look up, and the window stays as designed.
    if (!admission_) return;
    const bool earlier =
        store::checkOtherConfinement(admission_->IDNumber, admission_->HospitalNumber,
                                     db::isoDateTime(admission_->AdmissionDate), profile_.sameYearAdmissions);
    const bool other = shared::HasConfinementInOtherHospital(idNum_);
    // The days are looked up only when there is an earlier confinement; otherwise 0 is passed on.
    const int differ = earlier ? store::daysDiffer(admission_->HospitalNumber, admission_->IDNumber) : 0;
    const ConfinementLayout l = layoutFor(earlier, other, differ);
    // A height of 0 means that no special layout applies: nothing is moved and no benefits are
    // loaded.
    if (l.height == 0) return;
    // A top of 0 means the notice is not wanted, and it goes to its parking place below the
    // window's edge. Nothing is hidden, so a window made taller than those places would uncover
    // the notices.
    moveTo(Picture1, 60, l.ninetyNoticeTop > 0 ? l.ninetyNoticeTop : 11340);
    moveTo(Picture2, 60, l.otherNoticeTop > 0 ? l.otherNoticeTop : 10830);
    moveTo(fraComputation, 60, l.computeTop);
    moveTo(fraDoctor, 60, l.feeTop);
    // Days, boxes and commands follow the fee frame.
    const int shift = l.feeTop + 1980 + 90 - 7440;
    // Only direct children are moved, since what lies in a frame travels with it. Hidden ones are
    // included, so Distribute stays aligned with its row.
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const int top = topTwips(w);
        // The band takes in the rows designed from 7440 to 8640 and leaves out the frames above,
        // the controls set aside at the top and the Maximize box at 12000. A new control placed in
        // this band moves along; one placed outside it does not.
        if (top >= 7400 && top < 8700 && w != fraHBPS) w->move(w->x(), py(top + shift));
    }
    moveTo(fraHBPS, 60, 8760 + shift);
    // Stays after the loop because its top is already final; placed earlier, a top between 7400
    // and 8700 would be caught by the band and shifted a second time.
    if (l.maximizeTop > 0 && shared::app().settings.isAllowMaximize) moveTo(chkMaximize, 90, l.maximizeTop);
    if (l.loadBenefits) {
        const db::Recordset rs = store::benefitsList(admission_->HospitalNumber, admission_->IDNumber);
        const bool zq = profile_.benefitsDiagnosisAtZQ && shared::atSite("ZQ");
        window::fillTable(grdBenefits, rs,
                          {"IDNum", "Confinement", "Room", "Drugs", "Others", "OR    ",
                           zq ? QStringLiteral("Diagnosis") : QStringLiteral("Days")},
                          {1000, 2000, 1000, 1000, 1000, 1000, zq ? 5000 : 500});
        // An empty result leaves the table's enabled state alone, but the frame is shown all the
        // same. It has to be visible before setHeightTwips below, which widens the window for it.
        if (!rs.isEmpty()) grdBenefits->setEnabled(true);
        fraBenefitsLeft->setVisible(true);
    }
    setHeightTwips(l.height + (blnHBPSShown ? 0 : 0));
}

void InPatientComputationFrame::cmdClose_Click() {
    // Folds the HBPS part away before asking to close, so if the clerk decides to stay, the window
    // remains open in its short form with blnHBPSShown matching it.
    const HbpsState s = shortHeight(heightTwips_);
    if (s.frameAt8760) moveTo(fraHBPS, 60, 8760);
    blnHBPSShown = false;
    setHeightTwips(s.height);
    if (profile_.actionLogRows)
        shared::WriteLog(shared::app().userSession().EmployeeCode(),
                         QStringLiteral("Exit Automatic Computation"));
    closeWindow();
}

bool InPatientComputationFrame::confirmClose() { return window::exitConfirmed(blnCloseWithoutPrompt); }

// The Close button, Escape and a refusal of the days all end here, so the exit question and what
// follows from it are handled in one place.
void InPatientComputationFrame::closeWindow() {
    window::closeAsked(*this, blnCloseWithoutPrompt, savedEntry_);
}

// Escape calls reject, and the base version would hide the dialog without asking.
// QDialog::closeEvent also calls reject while the dialog is visible, so closing by the title bar
// reaches closeWindow through here as well; any change must bear that second entry.
void InPatientComputationFrame::reject() { closeWindow(); }

void InPatientComputationFrame::closeEvent(QCloseEvent* event) {
    // The base handler runs only when the close is allowed; otherwise the dialog is left open.
    if (window::closeEventAllowed(event, blnCloseWithoutPrompt)) QDialog::closeEvent(event);
}

void InPatientComputationFrame::cmdCalculator_Click() { startCalculator(); }

// What the case rates bring and the older generations have not: the look-ups, the second case rate, the
// package total and fee, the consumed days, the discharge notes.
void InPatientComputationFrame::hideCaseRateControls() {
    // Hiding the frame also takes away the labels and look-up buttons in it, which need no calls
    // of their own. The second package list sits in another frame that stays in use, so it is
    // hidden separately.
    fraCompute[5]->setVisible(false);
    cmbpackage[1]->setVisible(false);
    for (QWidget* w : std::initializer_list<QWidget*>{cmdHBPS, fraHBPS}) w->setVisible(false);
}

}  // namespace computation
