// The out-patient computation window's layout, its keys, the checks made at each activation, the
// layouts by the patient's earlier visits, and closing.

#include "OutPatientComputationFrame.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "CaseRateLists.h"
#include "ComputationOpenings.h"
#include "ComputationRules.h"
#include "DoctorGrid.h"
#include "TwipsLayout.h"
#include "WindowParts.h"
#include "outpatient_store.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryGrid.h"
#include "shared/ActionLog.h"
#include "shared/AdmissionLookups.h"
#include "shared/AppContext.h"
#include "shared/ClaimLookups.h"
#include "shared/ErrorBox.h"
#include "shared/LeadingNumber.h"

namespace computation {

using namespace layout;

namespace {

QLineEdit* box(QWidget* parent, const char* name, int left, int top, int width) {
    return make<QLineEdit>(parent, name, left, top, width, 300);
}

}  // namespace

OutPatientComputationFrame::OutPatientComputationFrame(QWidget* parent, const GenerationProfile& profile)
    : QDialog(parent), profile_(profile) {
    popupMenu = [](QMenu& menu, const QPoint& at) { menu.exec(at); };
    buildUi();
}

OutPatientComputationFrame::~OutPatientComputationFrame() = default;

void OutPatientComputationFrame::moveTo(QWidget* w, int leftTwips, int topTwips) {
    w->move(px(leftTwips), py(topTwips));
}
void OutPatientComputationFrame::setTopTwips(QWidget* w, int topTwips) { w->move(w->x(), py(topTwips)); }
int OutPatientComputationFrame::topTwips(const QWidget* w) const { return layout::topTwips(w); }

void OutPatientComputationFrame::setHeightTwips(int twips) {
    heightTwips_ = twips;
    // The designed heights count the title bar (480 twips); the client area is the rest, and never
    // less than the controls a layout moved down need. The benefits list, shown, widens the window.
    const bool benefits = fraBenefitsLeft && !fraBenefitsLeft->isHidden();
    setFixedSize(benefits ? fraBenefitsLeft->geometry().right() + 1 + px(120) : px(6780),
                 clientHeight(this, twips - 480));
}

void OutPatientComputationFrame::buildUi() {
    setWindowTitle(QStringLiteral("Automatic Computation (Out-Patient)"));
    QFont f = font();
    f.setPointSizeF(8);
    setFont(f);
    buildPatientAndOptions();
    buildCaseRates();
    buildGrids();
    buildCommands();
    connectHandlers();
    buildKeys();
    setHeightTwips(designHeight_);
    designGeometry_ = window::recordDesign(this);
}

void OutPatientComputationFrame::buildPatientAndOptions() {
    // The top row, shown only at the site that processes credit memos and charges by kind; the
    // look-up buttons share it at the right.
    Frame6 = frame(this, "Frame6", QStringLiteral("Processing"), 60, 0, 1300, 480);
    optMR = make<QRadioButton>(Frame6, "optMR", 90, 200, 560, 240);
    optMR->setText(QStringLiteral("&MR"));
    optFP = make<QRadioButton>(Frame6, "optFP", 660, 200, 560, 240);
    optFP->setText(QStringLiteral("&FP"));
    fraCM = frame(this, "fraCM", QString(), 1420, 0, 2520, 480);
    chkCM = make<QCheckBox>(fraCM, "chkCM", 60, 150, 1140, 255);
    chkCM->setText(QStringLiteral("Credit Memo"));
    txtCM = box(fraCM, "txtCM", 1200, 120, 1260);
    cmdMedItems = button(this, "cmdMedItems", QStringLiteral("&Medicare Items"), 4020, 60, 1260);
    cmdDx = button(this, "cmdDx", QStringLiteral("IC&D"), 5310, 60, 660);
    cmdOP = button(this, "cmdOP", QStringLiteral("IC&P"), 6000, 60, 660);

    Frame1 = frame(this, "Frame1", QStringLiteral("&Patient Information"), 60, 510, 6600, 1080);
    caption(Frame1, QStringLiteral("Name"), 90, 240, 780)->setObjectName(QStringLiteral("Label1_0"));
    lblPatInfo[0] = valueLabel(Frame1, "lblPatInfo0", 900, 240, 3900);
    lblAgeCaption = caption(Frame1, QStringLiteral("Age"), 4920, 240, 500);
    lblAgeCaption->setObjectName(QStringLiteral("Label5"));
    lblPatInfo[4] = valueLabel(Frame1, "lblPatInfo4", 5440, 240, 1080);
    caption(Frame1, QStringLiteral("Registered"), 90, 540, 800)->setObjectName(QStringLiteral("Label1_1"));
    lblPatInfo[3] = valueLabel(Frame1, "lblPatInfo3", 900, 540, 2220);
    caption(Frame1, QStringLiteral("Adm. #"), 3240, 540, 900)->setObjectName(QStringLiteral("Label1_3"));
    lblPatInfo[2] = valueLabel(Frame1, "lblPatInfo2", 4140, 540, 2380);
    caption(Frame1, QStringLiteral("Account #"), 90, 820, 800)->setObjectName(QStringLiteral("Label1_4"));
    lblPatInfo[1] = valueLabel(Frame1, "lblPatInfo1", 900, 820, 2220);

    fraCompute[0] = frame(this, "fraCompute0", QStringLiteral("Case &Type"), 60, 1620, 1860, 600);
    optOrdinary = make<QRadioButton>(fraCompute[0], "optOrdinary", 90, 270, 420, 255);
    optIntensive = make<QRadioButton>(fraCompute[0], "optIntensive", 520, 270, 420, 255);
    optCatastrophic = make<QRadioButton>(fraCompute[0], "optCatastrophic", 950, 270, 420, 255);
    optD = make<QRadioButton>(fraCompute[0], "optD", 1380, 270, 420, 255);
    optOrdinary->setText(QStringLiteral("A"));
    optIntensive->setText(QStringLiteral("B"));
    optCatastrophic->setText(QStringLiteral("C"));
    optD->setText(QStringLiteral("D"));

    fraCompute[2] = frame(this, "fraCompute2", QStringLiteral("Ty&pe"), 1980, 1620, 1560, 600);
    cmbType = make<QComboBox>(fraCompute[2], "cmbType", 90, 240, 1380, 315);
    cmbType->setEditable(false);

    Frame4 = frame(this, "Frame4", QStringLiteral("Hosp Claim"), 3600, 1620, 1260, 600);
    optPTB[1] = make<QRadioButton>(Frame4, "optPTB1", 90, 270, 560, 255);
    optPTB[1]->setText(QStringLiteral("Yes"));
    optPTB[0] = make<QRadioButton>(Frame4, "optPTB0", 660, 270, 560, 255);
    optPTB[0]->setText(QStringLiteral("No"));

    chkPTB = make<QCheckBox>(this, "chkPTB", 5700, 1680, 900, 255);
    chkPTB->setText(QStringLiteral("&PTB"));
    Frame5 = frame(this, "Frame5", QStringLiteral("Cataract "), 5700, 1620, 960, 600);
    optCataract[0] = make<QRadioButton>(Frame5, "optCataract0", 60, 270, 440, 255);
    optCataract[0]->setText(QStringLiteral("Yes"));
    optCataract[1] = make<QRadioButton>(Frame5, "optCataract1", 500, 270, 440, 255);
    optCataract[1]->setText(QStringLiteral("No"));
}

void OutPatientComputationFrame::buildCaseRates() {
    fraCompute[5] = frame(this, "fraCompute5", QStringLiteral("Case Rate"), 60, 2280, 3840, 1020);
    lblfirstCR = caption(fraCompute[5], QStringLiteral("First : "), 90, 300, 700);
    lblfirstCR->setObjectName(QStringLiteral("lblfirstCR"));
    lblCaseRates[0] = valueLabel(fraCompute[5], "lblCaseRates0", 800, 270, 2500, 300);
    cmdLookPackage[0] = button(fraCompute[5], "cmdLookPackage0", QStringLiteral("..."), 3360, 270, 390, 300);
    lblSecCR = caption(fraCompute[5], QStringLiteral("Second : "), 90, 660, 700);
    lblSecCR->setObjectName(QStringLiteral("lblSecCR"));
    lblCaseRates[1] = valueLabel(fraCompute[5], "lblCaseRates1", 800, 630, 2500, 300);
    cmdLookPackage[1] = button(fraCompute[5], "cmdLookPackage1", QStringLiteral("..."), 3360, 630, 390, 300);
    for (QLabel* l : lblCaseRates) {
        l->setText(QStringLiteral("NONE"));
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
    }

    if (profile_.onePackageList) {
        fraCompute[3] = frame(this, "fraCompute3", QStringLiteral("Package"), 60, 2280, 6600, 1020);
        caption(fraCompute[3], QStringLiteral("Package : "), 90, 330, 1000);
        cmbPackage[0] = make<QComboBox>(fraCompute[3], "cmbPackage0", 1140, 300, 5340, 300);
    } else {
        fraCompute[3] = frame(this, "fraCompute3", QString(), 3960, 2280, 2700, 1020);
        cmbPackage[0] = make<QComboBox>(fraCompute[3], "cmbPackage0", 90, 150, 1200, 300);
        lblCaseRateSeparator = caption(fraCompute[3], QStringLiteral("/"), 1320, 180, 120);
        lblCaseRateSeparator->setObjectName(QStringLiteral("lblCaseRate1"));
    }
    cmbPackage[1] = make<QComboBox>(fraCompute[3], "cmbPackage1", 1440, 150, 1200, 300);
    if (!profile_.onePackageList)
        lblCataractCaption = caption(fraCompute[3], QStringLiteral("Cataract"), 90, 600, 800);
    // The parallel lists of the case rates: what the clerk picks from stays in cmbPackage, the
    // rest keeps each package's id, slashing flag and amounts out of sight.
    auto hidden = [this](const QString& name) {
        auto* c = make<QComboBox>(this, "", 7000, 0, 900, 300);
        c->setObjectName(name);
        c->setEditable(true);
        c->setVisible(false);
        return c;
    };
    for (int i = 0; i < 2; ++i) {
        cmbPackage[i]->setEditable(true);
        caserates::showNamesFromStart(cmbPackage[i]);
        cmbPackageSlashing[i] = hidden(QStringLiteral("cmbPackageSlashing%1").arg(i));
        cmbPackageID[i] = hidden(QStringLiteral("cmbPackageID%1").arg(i));
        txtTotalPackageAmount[i] = hidden(QStringLiteral("txtTotalPackageAmount%1").arg(i));
        txtPF[i] = hidden(QStringLiteral("txtPF%1").arg(i));
    }
    cmbzbenefit = hidden(QStringLiteral("cmbzbenefit"));

    fraDescription = frame(this, "fraDescription", QString(), 6990, 2280, 6600, 1020);
    lblDescription = make<QLabel>(fraDescription, "lblDescription", 90, 150, 5600, 780);
    lblDescription->setWordWrap(true);
    cmdHide = button(fraDescription, "cmdHide", QStringLiteral("close"), 5760, 150, 780, 330);
}

void OutPatientComputationFrame::buildGrids() {
    Frame2 = frame(this, "Frame2", QStringLiteral("&Computation"), 60, 3420, 6600, 2010);
    geCompute = make<ui::EntryGrid>(Frame2, "geCompute", 90, 210, 6420, 1500);
    // Its columns share the grid's width exactly; a scroll bar would only hide the last row.
    geCompute->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int i = 0; i < 3; ++i) {
        txtHidePackage[i] = make<QLineEdit>(Frame2, "", 7000, 0, 900, 240);
        txtHidePackage[i]->setObjectName(QStringLiteral("txtHidePackage%1").arg(i));
        txtHidePackage[i]->setText(QStringLiteral("0.00"));
        txtHidePackage[i]->setReadOnly(true);
        txtHidePackage[i]->setAlignment(Qt::AlignRight);
    }

    Frame3 = frame(this, "Frame3", QStringLiteral("&Doctor's Professional Fee"), 60, 5460, 6600, 1920);
    geDoctor = make<ui::EntryGrid>(Frame3, "geDoctor", 90, 240, 4950, 1590);
    cmdAdd = button(Frame3, "cmdAdd", QStringLiteral("&Add"), 5130, 240, 1380);
    cmdRUV = button(Frame3, "cmdRUV", QStringLiteral("&RVS"), 5130, 645, 1380);
    caption(Frame3, QStringLiteral("RVS:"), 5130, 1080, 420)->setObjectName(QStringLiteral("Label3"));
    lblRVS = valueLabel(Frame3, "lblRVS", 5580, 1065, 930);
    lblRVS->installEventFilter(this);
    caption(Frame3, QStringLiteral("RUV:"), 5130, 1380, 420)->setObjectName(QStringLiteral("Label4"));
    lblRUV = valueLabel(Frame3, "lblRUV", 5580, 1365, 930);
    lblAmt = valueLabel(Frame3, "lblAmt", 5130, 1650, 1380);
    lblAmt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fraDocSpec = frame(Frame3, "fraDocSpec", QString(), 90, 1440, 4950, 420);
    lblDocSpec = make<QLabel>(fraDocSpec, "lblDocSpec", 60, 60, 4800, 330);
    txtTotalActualPF = box(this, "txtTotalActualPF", 7000, 0, 900);
    txtTotalActualPF->setVisible(false);
    mnuDoctors =
        doctors::buildMenu(this, doctors::menuItems(outPatientDoctorMenuItems(), profile_.readerTags),
                           [this](const QString& tag) { mnuDoctor_Click(tag); });

    fraBenefitsLeft = frame(this, "fraBenefitsLeft", QStringLiteral("Benefits List"), 6780, 510, 5040, 6840);
    grdBenefits = make<QTableWidget>(fraBenefitsLeft, "grdBenefits", 90, 240, 4860, 6480);
    grdBenefits->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdBenefits->verticalHeader()->setVisible(false);
    cmdBenefitsExit = button(fraBenefitsLeft, "cmdBenefitsExit", QStringLiteral("x"), 4680, 0, 300, 240);
}

void OutPatientComputationFrame::buildCommands() {
    // Two rows of commands under the doctors' fees; the layouts by earlier visits move them.
    cmdSlashing = button(this, "cmdSlashing", QStringLiteral("Slashing"), 60, 7440, 900);
    cmdPrint34 = button(this, "cmdPrint34", QStringLiteral("&Part 3 and 4"), 990, 7440, 1260);
    cmdRecompute = button(this, "cmdRecompute", QStringLiteral("&Recompute"), 2280, 7440, 1080);
    chkLate = make<QCheckBox>(this, "chkLate", 3420, 7440, 1560, 255);
    chkLate->setText(QStringLiteral("&Late Submission"));
    chkRecompute = make<QCheckBox>(this, "chkRecompute", 3420, 7740, 1140, 255);
    chkRecompute->setText(QStringLiteral("&Recompute"));
    chkMaximize = make<QCheckBox>(this, "chkMaximize", 4560, 7740, 1080, 255);
    chkMaximize->setText(QStringLiteral("Maximize"));
    cmdCancel = button(this, "cmdCancel", QStringLiteral("&Close"), 5700, 7440, 960);
    cmdSave = button(this, "cmdSave", QStringLiteral("&Save"), 60, 7935, 900);
    cmdTentative = button(this, "cmdTentative", QStringLiteral("&Tentative Part 3 and 4"), 990, 7935, 1920);
    cmdDistribute = button(this, "cmdDistribute", QStringLiteral("&Distribute"), 990, 7935, 1920);
    cmdCharges = button(this, "cmdCharges", QStringLiteral("Print &Charges"), 2940, 7935, 1200);
    cmdCalc = button(this, "cmdCalc", QStringLiteral("Calculator"), 4170, 7935, 960);
    Frame7 = frame(this, "Frame7", QString(), 5160, 7845, 1500, 480);
    cmdManual = button(Frame7, "cmdManual", QStringLiteral("Manual &Allocation"), 30, 90, 1440, 360);
    cmdHBPS = button(this, "cmdHBPS", QStringLiteral("HBPS"), 5700, 7935, 960);

    Frame8 = frame(this, "Frame8", QStringLiteral("HBPS"), 60, 8760, 6600, 720);
    txtHBPS = box(Frame8, "txtHBPS", 90, 270, 6420);
    txtHBPS->setReadOnly(true);

    // The notices of earlier visits, out of sight below the window until a layout brings them up.
    auto notice = [this](const char* name, const QString& text, const char* buttonName,
                         const QString& buttonText, int top) {
        QWidget* panel = make<QWidget>(this, name, 60, top, 6600, 420);
        caption(panel, text, 90, 90, 4800)
            ->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
        return std::make_pair(panel, button(panel, buttonName, buttonText, 5400, 30, 1080, 360));
    };
    std::tie(Picture1, cmdDetails1) =
        notice("Picture1", QStringLiteral("This patient has previous confinement w/in 90 days"),
               "cmdDetails1", QStringLiteral("Details"), 9930);
    std::tie(Picture2, cmdlist) =
        notice("Picture2", QStringLiteral("This patient has previous confinement in other hospital"),
               "cmdlist", QStringLiteral("List"), 9480);
}

void OutPatientComputationFrame::connectHandlers() {
    for (QRadioButton* option : {optOrdinary, optIntensive, optCatastrophic, optD})
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on) optCaseType_Click();
        });
    connect(optFP, &QRadioButton::toggled, this, [this](bool on) {
        if (on) optFP_Click();
    });
    connectCataractOption(optCataract[0], true);
    connectCataractOption(optCataract[1], false);
    connect(cmbType, &QComboBox::currentIndexChanged, this, [this] { cmbType_Click(); });
    cmbType->installEventFilter(this);
    connect(chkCM, &QCheckBox::toggled, this, [this] { chkCM_Click(); });
    connect(chkRecompute, &QCheckBox::toggled, this, [this] { chkRecompute_Click(); });
    for (int i = 0; i < 2; ++i) {
        connect(cmbPackage[i], &QComboBox::currentIndexChanged, this, [this, i] { cmbPackage_Click(i); });
    }
    const std::pair<QPushButton*, void (OutPatientComputationFrame::*)()> buttons[] = {
        {cmdHide, &OutPatientComputationFrame::cmdHide_Click},
        {cmdAdd, &OutPatientComputationFrame::cmdAdd_Click},
        {cmdRUV, &OutPatientComputationFrame::cmdRUV_Click},
        {cmdBenefitsExit, &OutPatientComputationFrame::cmdBenefitsExit_Click},
        {cmdCalc, &OutPatientComputationFrame::cmdCalc_Click},
        {cmdCancel, &OutPatientComputationFrame::cmdCancel_Click},
        {cmdCharges, &OutPatientComputationFrame::cmdCharges_Click},
        {cmdDistribute, &OutPatientComputationFrame::cmdDistribute_Click},
        {cmdDx, &OutPatientComputationFrame::cmdDx_Click},
        {cmdOP, &OutPatientComputationFrame::cmdOP_Click},
        {cmdHBPS, &OutPatientComputationFrame::cmdHBPS_Click},
        {cmdlist, &OutPatientComputationFrame::cmdlist_Click},
        {cmdManual, &OutPatientComputationFrame::cmdManual_Click},
        {cmdMedItems, &OutPatientComputationFrame::cmdMedItems_Click},
        {cmdPrint34, &OutPatientComputationFrame::cmdPrint34_Click},
        {cmdRecompute, &OutPatientComputationFrame::cmdRecompute_Click},
        {cmdSave, &OutPatientComputationFrame::cmdSave_Click},
        {cmdSlashing, &OutPatientComputationFrame::cmdSlashing_Click},
        {cmdTentative, &OutPatientComputationFrame::cmdTentative_Click},
    };
    for (const auto& [b, handler] : buttons) connect(b, &QPushButton::clicked, this, handler);

    connect(geCompute, &ui::EntryGrid::ValueChanged, this, [this] {
        if (geCompute->Col() == 2) markChosen({geCompute->Row()});
        window::showTypedAmount(geCompute, 3);
        // Where the hospital slashes, a typed share asks no more than the clerk's slashing leaves
        // eligible, in every generation's window; the figure typed stays the one held, so a later
        // slashing that leaves more gives it. Under case rates the rows together ask no more than
        // the case rates' hospital part.
        std::function<std::optional<double>(int)> eligible;
        if (shared::app().settings.isAllowSlashing) eligible = [this](int r) { return eligibleOf(r); };
        window::typedInsurerShare(geCompute, 3, eligible, caseRateShareLimit());
        geCompute_ValueChanged();
    });
    connect(geCompute, &ui::EntryGrid::KeyDown, this, [this](int& key, int) { geCompute_KeyDown(key); });
    // The grid's validation: leaving it holds drugs and others to the rates.
    window::onLeaving(this, geCompute, [this] { CapComputationToRates(); });
    window::connectDoctorGrid(this);
}

// Choosing either answer of a cataract option runs the cataract step; the clerk's answer set back
// gives back the commands of before it.
void OutPatientComputationFrame::connectCataractOption(QRadioButton* option, bool yes) {
    cataractCommands_.connect(
        this, option, yes, [this] { return sharesState_; },
            [this](const window::SharesState& s) { window::holdShares(*this, s); }, [this] { optCataract_Click(); },
        [this] { return opening_; });
}

// F1 Part 3 and 4, F2 Save, F3 Close, F4 Slashing, each while its button is enabled.
void OutPatientComputationFrame::buildKeys() {
    if (!profile_.functionKeys) return;
    window::addFunctionKeys(this, nullptr,
                            {{QStringLiteral("Part 3 and 4"), cmdPrint34},
                             {QStringLiteral("Save"), cmdSave},
                             {QStringLiteral("Close"), cmdCancel},
                             {QStringLiteral("Slashing"), cmdSlashing}});
}

void OutPatientComputationFrame::geCompute_KeyDown(int& keyCode) {
    const std::pair<int, QPushButton*> keys[] = {
        {112, cmdPrint34}, {113, cmdSave}, {114, cmdCancel}, {115, cmdSlashing}};
    if (!profile_.functionKeys) return;
    for (const auto& [code, target] : keys)
        if (keyCode == code) {
            keyCode = 0;
            if (target->isEnabled()) target->click();
        }
}

// Every opening starts from the window as designed: nothing chosen, nothing typed, every control
// where it was laid out. Nothing here runs a handler.
void OutPatientComputationFrame::resetControls() {
    window::restoreDesign(this, designGeometry_);
    for (QLineEdit* e : findChildren<QLineEdit*>()) e->clear();
    for (QLineEdit* e : txtHidePackage) e->setText(QStringLiteral("0.00"));
    for (QLabel* l : lblPatInfo) l->clear();
    for (QLabel* l : lblCaseRates) l->setText(QStringLiteral("NONE"));
    for (QLabel* l : {lblRVS, lblRUV, lblAmt, lblDescription}) l->clear();
    for (QComboBox* c : findChildren<QComboBox*>()) {
        const QSignalBlocker quiet(c);
        c->clear();
        c->setEditText(QString());
    }
    for (QComboBox* c : {txtTotalPackageAmount[0], txtTotalPackageAmount[1], txtPF[0], txtPF[1]}) {
        const QSignalBlocker quiet(c);
        c->setEditText(QStringLiteral("0"));
    }
    // Hidden or disabled as designed.
    for (QWidget* w : std::initializer_list<QWidget*>{
             fraDescription, fraDocSpec, fraBenefitsLeft, Frame5, Frame8, cmdHBPS, cmdDistribute, chkPTB,
             txtHidePackage[0], txtHidePackage[1], txtHidePackage[2]})
        w->setVisible(false);
    for (QWidget* w :
         std::initializer_list<QWidget*>{cmbPackage[1], cmdLookPackage[1], cmdRecompute, cmdDistribute,
                                         cmdSlashing, cmdManual, chkPTB, cmdSave, cmdPrint34})
        w->setEnabled(false);
    doctors::hideReaders(*mnuDoctors);
    setHeightTwips(designHeight_);
    resetOwnControls();
}

// ---- Activation, layouts by earlier visits and closing ------------------------------------------

void OutPatientComputationFrame::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (shownOnce_) return;
    shownOnce_ = true;
    applyConfinementLayout();
    activate();
}

// Where a generation asks it, the notices and the layout follow the database again at every
// resize once the window is shown; the layout's own change of height does not start it over.
void OutPatientComputationFrame::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (!profile_.layoutAtEveryResize || !shownOnce_ || inLayout_) return;
    inLayout_ = true;
    applyConfinementLayout();
    inLayout_ = false;
}

// The checks of every activation: the first showing and each return from a window this window
// opened; never after its own message boxes.
void OutPatientComputationFrame::activate() {
    if (inActivation_ || !isVisible()) return;
    inActivation_ = true;
    if (RunActivateChecks) {
        if (!daysLimitsAccepted()) {
            SkipExitPrompt = true;
            IsLoading = false;
            inActivation_ = false;
            closeWindow();
            return;
        }
        // A failing look-up is told, and the late mark stays as it was.
        try {
            if (!HasSavedComputation && !IsComputedInBilling) chkLate->setChecked(!ComputeOK());
        } catch (const db::DbError& e) {
            shared::showDbError(e);
        }
        // A fee saved, or typed since the window capped them, stays within its ceiling.
        if (!lblRVS->text().trimmed().isEmpty()) {
            if (rvsPicked_)
                ApplyRUVFeeCaps(true);
            else
                LoadAutomaticRUV(idNum_, true);
        }
    }
    IsLoading = false;
    inActivation_ = false;
}

// Run after every window this window opened has closed: the window is active again.
void OutPatientComputationFrame::afterModal() { activate(); }

// The layout by the patient's earlier visits, with the notices they bring.
void OutPatientComputationFrame::applyConfinementLayout() {
    static const ConfinementPlacement both{10360, 4420, 6460, 8440, 8935, 8935, 8740, 0, 0, 3420, 3960};
    static const ConfinementPlacement previous{9840, 4440, 6420, 8400, 8895, 8895,
                                               8700, 8400, 9360, 3930, 10320};
    static const ConfinementPlacement far{9240, 3420, 5460, 7440, 7935, 7935, 7740, 0, 0, 9930, 9480};
    static const ConfinementPlacement other{9820, 3960, 6000, 7980, 8475, 8505, 8280, 0, 0, 9930, 3420};

    const bool earlier = CheckOtherConfinement();
    const bool otherHospital = shared::HasConfinementInOtherHospital(idNum_);
    const ConfinementPlacement* l = nullptr;
    if (earlier && otherHospital) {
        if (GetDaysDiffer() <= 90) {
            LoadBenefitsList();
            l = &both;
        } else {
            l = &other;
        }
    } else if (CheckOtherConfinement()) {
        if (GetDaysDiffer() <= 90) {
            LoadBenefitsList();
            l = &previous;
        } else {
            l = &far;
        }
    } else if (shared::HasConfinementInOtherHospital(idNum_)) {
        l = &other;
    }
    if (l) placeConfinementLayout(*l);
}

void OutPatientComputationFrame::placeConfinementLayout(const ConfinementPlacement& l) {
    setTopTwips(Frame2, l.frame2);
    setTopTwips(Frame3, l.frame3);
    for (QWidget* w :
         std::initializer_list<QWidget*>{cmdSlashing, cmdCancel, cmdPrint34, cmdRecompute, chkLate})
        setTopTwips(w, l.row1);
    for (QWidget* w : std::initializer_list<QWidget*>{cmdSave, cmdTentative, cmdCalc, cmdDistribute})
        setTopTwips(w, l.row2);
    setTopTwips(cmdCharges, l.charges);
    setTopTwips(chkRecompute, l.recompute);
    // The maximize box and the allocation frame keep to their rows, so nothing covers them.
    setTopTwips(chkMaximize, l.recompute);
    setTopTwips(Frame7, l.row2 - 90);
    if (l.hbps) setTopTwips(cmdHBPS, l.hbps);
    if (l.frame8) setTopTwips(Frame8, l.frame8);
    setTopTwips(Picture1, l.picture1);
    setTopTwips(Picture2, l.picture2);
    setHeightTwips(l.height);
}

// What the case rates bring and the older generations have not: the case-rate look-ups, the second list,
// the package total and fee, the consumed days, the confinement history and the discharge notes.
void OutPatientComputationFrame::hideCaseRateControls() {
    for (QWidget* w : std::initializer_list<QWidget*>{fraCompute[5], cmbPackage[1], cmdHBPS, Frame8})
        w->setVisible(false);
}

void OutPatientComputationFrame::LoadBenefitsList() {
    const hospital::PatientVisit visit = visit_.value_or(hospital::PatientVisit{});
    window::fillTable(grdBenefits, opstore::benefitsList(visit.HospitalNumber, idNum_),
                      {"IDNum", "Confinement", "Room", "Drugs", "Others", "OR    ", "Days    ", "Type"},
                      {1000, 2000, 1000, 1000, 1000, 1000, 1000, 1500});
}

void OutPatientComputationFrame::cmdCancel_Click() {
    if (profile_.actionLogRows)
        shared::WriteLog(shared::app().userSession().EmployeeCode(),
                         QStringLiteral("Exit Automatic Computation"));
    closeWindow();
}

// Esc, the close box and Close all ask first, unless a save or the days warning closed it.
void OutPatientComputationFrame::closeWindow() { window::closeAsked(*this, SkipExitPrompt, savedEntry_); }
void OutPatientComputationFrame::reject() { closeWindow(); }
void OutPatientComputationFrame::closeEvent(QCloseEvent* event) {
    if (window::closeEventAllowed(event, SkipExitPrompt)) QDialog::closeEvent(event);
}

bool OutPatientComputationFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        for (int i = 0; i < 2; ++i)
            if (watched == lblCaseRates[i]) lblCaseRates_Click(i);
        if (watched == lblRVS) lblRVS_Click();
    }
    // The member-type list changes only by a pick from its list: typing changes nothing.
    if (watched == cmbType && event->type() == QEvent::KeyPress) return true;
    return QDialog::eventFilter(watched, event);
}

}  // namespace computation
