/*
 * Builds the main window, loads its starting state and takes the program down when it closes. The
 * constructor creates the controls and connects their signals; Form_Load, run once through
 * instance(), then applies the settings, the session and the site code. Tabs, lists, toolbar
 * buttons and status panels sit in arrays, and their index ties a control to its handler. Clicks
 * on the toolbar and double clicks in the lists pass through fromStoredSettings before their
 * command runs. Timers drive the claim notifications and the date panel, and Form_Unload stops
 * them when closeEvent has the user's consent.
 */
#include "frmMedicare.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "Icons.h"
#include "KeyStates.h"
#include "TaskWindows.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "rights/RightsFlags.h"
#include "rights/UserSetting.h"
#include "shared/AppContext.h"
#include "shared/HospitalComponents.h"
#include "shared/HospitalSettings.h"
#include "shared/LateSubmission.h"
#include "store.h"

namespace shell {

namespace {

// The position in this table is the tab number used throughout the class: 0 in-patient, 1
// out-patient, 2 discharged, 3 computed, 4 posted. The two caption tables below, the arrays of
// five in the class and the loops up to 5 must keep the same order and length.
const char* const kTabCaptions[] = {"&1. In-Patient", "&2. Out-Patient", "&3. Discharge", "&4. Computed",
                                    "&5. Posted"};
// Captions for the frames in fraList 0 to 4. The sixth frame, the confinements list on tab 2, gets
// its caption in buildTab.
const char* const kListCaptions[] = {
    "&B. List of currently confined patients", "&F. List of patients registered as out-patient",
    "&I. List of discharged / billed patients", "&N. List of patients with computed medicare",
    "&R. List of patients with computed medicare"};
const char* const kSearchCaptions[] = {
    "&A. Type Lastname or Admission No. to search ", "&C. Type Lastname or OPD no. to search",
    "&G. Type Lastname or Hospital no. to search", "&K. Type Lastname or Admission no.",
    "&O. Type Lastname or Admission no."};

// The program's version as the caption shows it.
constexpr int kMajor = 6;
constexpr int kMinor = 1;
// Form_Load joins the three numbers to the design caption, so these values show as " v.6.1.142".
constexpr int kRevision = 142;

// The parent matters for more than ownership: Qt makes radio buttons with the same parent exclude
// one another. Each set of choices therefore needs its own group box, or picking a sex would clear
// the registration choice.
QRadioButton* radio(const QString& name, const QString& caption, QWidget* parent) {
    auto* r = new QRadioButton(caption, parent);
    r->setObjectName(name);
    return r;
}

}  // namespace

// The main window's menus and toolbar buttons as the rights sequence sees them: by control name.
class frmMedicare::Switches : public rights::MenuSwitches {
  public:
    // Runs while the window is still being constructed, before buildUi has made any action, so it
    // may keep the reference but must not look anything up.
    explicit Switches(frmMedicare& w) : w_(w) {}
    // A name that has no action reads as hidden and disabled, and the setters below ignore it, so
    // the rights sequence may name a menu this window does not have.
    bool isVisible(const QString& menu) const override {
        const QAction* a = w_.action(menu);
        return a && a->isVisible();
    }
    void setVisible(const QString& menu, bool visible) override {
        if (QAction* a = w_.action(menu)) a->setVisible(visible);
    }
    bool isEnabled(const QString& menu) const override {
        const QAction* a = w_.action(menu);
        return a && a->isEnabled();
    }
    void setEnabled(const QString& menu, bool enabled) override {
        if (QAction* a = w_.action(menu)) a->setEnabled(enabled);
    }

  private:
    frmMedicare& w_;
};

// Only builds the controls. The settings and the session are not read until Form_Load, which
// instance() calls after construction; a window made directly by this constructor stays unloaded.
frmMedicare::frmMedicare(QWidget* parent)
    : QMainWindow(parent), switches_(std::make_unique<Switches>(*this)) {
    setObjectName(QStringLiteral("frmMedicare"));
    // Kept apart from the window title so that Form_Load can add the version to the bare caption;
    // running it again does not add the version twice.
    designCaption_ = QStringLiteral("VANTIR DodaRuzude");
    setWindowTitle(designCaption_);
    buildUi();
}

// Defined here because the unique_ptr needs the complete Switches type to delete it, and the
// header only declares that class.
frmMedicare::~frmMedicare() = default;

rights::MenuSwitches& frmMedicare::menuSwitches() { return *switches_; }

// Form_Load sets loaded_ as its first step, so a call to instance() made during the load gets the
// window back instead of starting a second load.
frmMedicare& frmMedicare::instance() {
    auto& w = shared::app().state.instances.get<frmMedicare>();
    if (!w.loaded_) w.Form_Load();
    return w;
}

bool frmMedicare::exists() { return shared::app().state.instances.has<frmMedicare>(); }

// Stores a function, not a reference, so the window is made when the rights code first asks for
// its menus and not when this is called.
void frmMedicare::connectRights() {
    rights::Setting().mainWindow = []() -> rights::MenuSwitches& { return instance().menuSwitches(); };
}

// The order counts: the rights sequence sets the menus for the new user, then EnableDisableOptions
// applies the current tab, and the three items at the end are set last so that their result
// stands. Underpayment reasons and individual tagging need both the posted tab (4) and the user's
// right; Form 1 depends on the right alone.
void frmMedicare::userChanged() {
    connectRights();
    const auto& context = shared::app();
    panels_[2]->setText(context.session ? context.session->Initial() : QString());
    rights::Setting().runSequence();
    const int tab = currentTab();
    EnableDisableOptions(tab);
    const rights::RightsFlags& f = rights::Flags();
    action(QStringLiteral("mnuReason"))->setEnabled(tab == 4 && f.RightReasonForUnderpayment);
    action(QStringLiteral("mnuPHICReceived"))->setEnabled(tab == 4 && f.RightIndividualTagging);
    action(QStringLiteral("mnuForm1"))->setEnabled(f.RightForm1Entry);
}

// Gives null for an unknown name. Switches tests for that, but the direct calls in this file do
// not, so the names they use must be registered before Form_Load or userChanged runs.
QAction* frmMedicare::action(const QString& name) const { return actions_.value(name, nullptr); }

// The object name and the lookup key are kept the same. A second action under a name already in
// use would replace the first in the lookup, leaving the first out of reach of the rights
// sequence.
void frmMedicare::registerAction(const QString& name, QAction* a) {
    a->setObjectName(name);
    actions_.insert(name, a);
}

void frmMedicare::buildUi() {
    ssTabMed = new QTabWidget(this);
    ssTabMed->setObjectName(QStringLiteral("ssTabMed"));
    for (int tab = 0; tab < 5; ++tab) ssTabMed->addTab(buildTab(tab), QString::fromUtf8(kTabCaptions[tab]));
    setCentralWidget(ssTabMed);
    // Connected after the tabs are in place, because adding the first tab already changes the
    // current index. Connected earlier, ssTabMed_Click would run before the menus, the toolbar and
    // the status bar exist.
    connect(ssTabMed, &QTabWidget::currentChanged, this, &frmMedicare::ssTabMed_Click);

    buildMenus();
    buildToolbar();
    buildStatusBar();

    TimerRTH = new QTimer(this);
    TimerRTH->setObjectName(QStringLiteral("TimerRTH"));
    // 55 seconds between looks for returned claims. The timer is started in Form_Load, and only if
    // the settings allow it; starting it does not run the check at once, so the first look comes
    // one interval later.
    TimerRTH->setInterval(55000);
    TimerImg2 = new QTimer(this);
    TimerImg2->setObjectName(QStringLiteral("TimerImg2"));
    // The two image timers change a button's icon twice a second. They are started when a check
    // finds claims and stopped when it finds none.
    TimerImg2->setInterval(500);
    timerImg = new QTimer(this);
    timerImg->setObjectName(QStringLiteral("timerImg"));
    timerImg->setInterval(500);
    ImgListRTH = icons::returnedFrames();
    imgNotification = icons::nearlyElapsedFrames();
    connect(TimerRTH, &QTimer::timeout, this, [this] {
        // The check reports nothing of its own: a database that cannot answer only leaves the
        // notification as it was.
        try {
            // The database is asked before anything is changed, so an error thrown here skips the
            // lines below and leaves both the button and its animation alone.
            const bool any = store::hasReturnedClaims();
            btnRTHAction_->setVisible(any);
            // Starting a timer that already runs would restart its interval, hence the test.
            if (any && !TimerImg2->isActive()) TimerImg2->start();
            if (!any) TimerImg2->stop();
        } catch (const db::DbError&) {
        }
    });
    connect(TimerImg2, &QTimer::timeout, this, [this] { animate(btnRTH, ImgListRTH, rthCounter_); });
    connect(timerImg, &QTimer::timeout, this,
            [this] { animate(btnNotification, imgNotification, notificationCounter_); });

    // The window sees every key before its controls do: Escape closes the program, after asking.
    if (qApp) qApp->installEventFilter(this);

    resize(1180, 760);
}

// Makes one page: the search box, the filters that belong to this tab, the list, and on tab 2 the
// confinements list below it. The page has no parent until buildUi adds it to the tab widget,
// which then owns it. Tab 0 gets no filter beyond the search box.
QWidget* frmMedicare::buildTab(int tab) {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("frmMain_%1").arg(tab));
    frmMain[static_cast<size_t>(tab)] = page;
    auto* layout = new QVBoxLayout(page);

    // Search frame with its filters.
    auto* filters = new QHBoxLayout;
    auto* searchFrame = new QGroupBox(QString::fromUtf8(kSearchCaptions[tab]), page);
    auto* searchRow = new QHBoxLayout(searchFrame);
    auto* search = new QLineEdit(searchFrame);
    search->setObjectName(QStringLiteral("txtSearch_%1").arg(tab));
    search->setMinimumWidth(260);
    auto* button = new QPushButton(icons::search(), QString(), searchFrame);
    button->setObjectName(QStringLiteral("cmdSearch_%1").arg(tab));
    button->setToolTip(QStringLiteral("Search"));
    searchRow->addWidget(search, 1);
    searchRow->addWidget(button);
    txtSearch[static_cast<size_t>(tab)] = search;
    cmdSearch[static_cast<size_t>(tab)] = button;
    filters->addWidget(searchFrame, 2);
    // buildUi also installs the window as a filter on the whole application. An event for this box
    // can therefore reach eventFilter twice, first through the application and then through the
    // box, unless the first pass consumes it.
    search->installEventFilter(this);
    // textEdited comes from the user's editing and not from setText, so the correction below does
    // not call this handler again.
    connect(search, &QLineEdit::textEdited, this, [search](const QString& text) {
        // Typed text reaches the lists in upper case.
        const QString upper = text.toUpper();
        if (upper != text) {
            // setText moves the cursor to the end, which would disturb typing in the middle.
            // Typing "b" between the letters of "AC" gives "AbC" with the cursor at 2; the text
            // becomes "ABC" with the cursor at 3, and is then put back to 2.
            const int pos = search->cursorPosition();
            search->setText(upper);
            search->setCursorPosition(pos);
        }
    });
    // Unlike textEdited, textChanged also fires for text set by the program, so txtSearch_Change
    // runs for the upper-case correction and whenever code fills or clears the box.
    connect(search, &QLineEdit::textChanged, this, [this, tab] { txtSearch_Change(tab); });
    connect(button, &QPushButton::clicked, this, [this, tab] { cmdSearch_Click(tab); });

    // The group number is one less than the tab number, as tab 0 has no such filter: the
    // discharged tab, 2, uses group 1, and a click there calls filterChanged(2). The click
    // handlers outlive this function, so they copy the group number and do not refer to it.
    auto sexGroup = [&](int group, const QString& caption) {
        auto* box = new QGroupBox(caption, page);
        auto* row = new QHBoxLayout(box);
        optAll[static_cast<size_t>(group)] =
            radio(QStringLiteral("optAll_%1").arg(group), QStringLiteral("All"), box);
        optMale[static_cast<size_t>(group)] =
            radio(QStringLiteral("optMale_%1").arg(group), QStringLiteral("Male"), box);
        optFemale[static_cast<size_t>(group)] =
            radio(QStringLiteral("optFemale_%1").arg(group), QStringLiteral("Female"), box);
        row->addWidget(optAll[static_cast<size_t>(group)]);
        row->addWidget(optFemale[static_cast<size_t>(group)]);
        row->addWidget(optMale[static_cast<size_t>(group)]);
        optAll[static_cast<size_t>(group)]->setChecked(true);
        for (QRadioButton* r : {optAll[static_cast<size_t>(group)], optMale[static_cast<size_t>(group)],
                                optFemale[static_cast<size_t>(group)]})
            connect(r, &QRadioButton::clicked, this, [this, group] { filterChanged(group + 1); });
        filters->addWidget(box);
    };

    switch (tab) {
        case 1: {
            auto* reg = new QGroupBox(QStringLiteral("&D. Registration"), page);
            auto* row = new QHBoxLayout(reg);
            optPast = radio(QStringLiteral("optPast"), QStringLiteral("Past"), reg);
            optCurrent = radio(QStringLiteral("optCurrent"), QStringLiteral("Current"), reg);
            row->addWidget(optPast);
            row->addWidget(optCurrent);
            optCurrent->setChecked(true);
            // The clicked signal answers to the user alone; checking a button in code does not
            // emit it. The defaults set while building therefore start no reload.
            for (QRadioButton* r : {optPast, optCurrent})
                connect(r, &QRadioButton::clicked, this, [this] { filterChanged(1); });
            filters->addWidget(reg);
            sexGroup(0, QStringLiteral("&E. List by"));
            break;
        }
        case 2:
            sexGroup(1, QStringLiteral("&H. List by"));
            break;
        case 3: {
            sexGroup(2, QStringLiteral("&M. List by"));
            auto* type = new QGroupBox(QStringLiteral("&L. Patient Type"), page);
            auto* row = new QHBoxLayout(type);
            optInOut[0] = radio(QStringLiteral("optInOut_0"), QStringLiteral("I.P."), type);
            optInOut[1] = radio(QStringLiteral("optInOut_1"), QStringLiteral("O.P"), type);
            row->addWidget(optInOut[0]);
            row->addWidget(optInOut[1]);
            optInOut[0]->setChecked(true);
            for (QRadioButton* r : optInOut)
                connect(r, &QRadioButton::clicked, this, [this] { filterChanged(3); });
            filters->addWidget(type);
            auto* extra = new QVBoxLayout;
            chkRecent = new QCheckBox(QStringLiteral("Show patients computed today"), page);
            chkRecent->setObjectName(QStringLiteral("chkRecent"));
            cmdPrintCM = new QPushButton(QStringLiteral("&Print CM"), page);
            cmdPrintCM->setObjectName(QStringLiteral("cmdPrintCM"));
            connect(cmdPrintCM, &QPushButton::clicked, this, &frmMedicare::cmdPrintCM_Click);
            extra->addWidget(chkRecent);
            extra->addWidget(cmdPrintCM);
            filters->addLayout(extra);
            break;
        }
        case 4: {
            auto* type = new QGroupBox(QStringLiteral("&Q. Type"), page);
            auto* row = new QHBoxLayout(type);
            // Stays empty here. Form_Load fills it, since the member types come from outside this
            // window's own controls.
            cmbType = new QComboBox(type);
            cmbType->setObjectName(QStringLiteral("cmbType"));
            cmbType->setMinimumWidth(140);
            row->addWidget(cmbType);
            filters->addWidget(type);
            auto* pt = new QGroupBox(QStringLiteral("&P. Patient Type"), page);
            auto* ptRow = new QHBoxLayout(pt);
            optPT[0] = radio(QStringLiteral("optPT_0"), QStringLiteral("I.P."), pt);
            optPT[1] = radio(QStringLiteral("optPT_1"), QStringLiteral("O.P."), pt);
            optPT[2] = radio(QStringLiteral("optPT_2"), QStringLiteral("Direct Filer"), pt);
            for (QRadioButton* r : optPT) {
                ptRow->addWidget(r);
                connect(r, &QRadioButton::clicked, this, [this] { filterChanged(4); });
            }
            optPT[0]->setChecked(true);
            filters->addWidget(pt);
            chkWithPayments = new QCheckBox(QStringLiteral("Show patients with posted payments"), page);
            chkWithPayments->setObjectName(QStringLiteral("chkWithPayments"));
            filters->addWidget(chkWithPayments);
            break;
        }
        default:
            break;
    }
    filters->addStretch(1);
    layout->addLayout(filters);

    // Shared by the five patient lists and the confinements list, so both kinds select one whole
    // row at a time. Editing is switched off, which leaves the double click free to open a task.
    auto makeList = [this](QGroupBox* frame, const QString& name) {
        auto* view = new QTableView(frame);
        view->setObjectName(name);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setAlternatingRowColors(false);
        // Row height follows the font: a font 16 pixels high gives rows of 22.
        view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
        view->verticalHeader()->setMinimumWidth(18);
        view->horizontalHeader()->setHighlightSections(false);
        view->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        view->installEventFilter(this);
        auto* l = new QVBoxLayout(frame);
        l->addWidget(view);
        return view;
    };

    auto* frame = new QGroupBox(QString::fromUtf8(kListCaptions[tab]), page);
    fraList[static_cast<size_t>(tab)] = frame;
    QTableView* view = makeList(frame, QStringLiteral("flexMSHList_%1").arg(tab));
    flexMSHList[static_cast<size_t>(tab)] = view;
    auto* model = new ListModel(this);
    lists_[static_cast<size_t>(tab)] = model;
    // The model must be set before selectionModel() is used below. Setting a model gives the view
    // a new selection model, so replacing the model later would lose these connections.
    view->setModel(model);
    layout->addWidget(frame, 1);
    // Needed besides the row change below: clicking the row that is already current changes no
    // row, so clicked is the one signal that reports it. A click on another row triggers both
    // handlers.
    connect(view, &QTableView::clicked, this, [this, tab] { flexMSHList_Click(tab); });
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, tab](const QModelIndex& current) {
                // While inLoad_ is set, row changes are ignored, so they neither load confinements
                // nor refresh the selection.
                if (inLoad_) return;
                // Entering a row of the discharged list brings up that patient's confinements.
                if (tab == 2) LoadSubReceivableList(lists_[2]->text(current.row(), 2));
                // Comes after the confinements are loaded, so on tab 2 the lower list already
                // belongs to the new patient when the selection is refreshed.
                selectionRefresh(tab);
            });
    connect(view, &QTableView::doubleClicked, this,
            [this, tab] { fromStoredSettings([this, tab] { flexMSHList_DblClick(tab); }); });
    // The position arrives in the coordinates of the viewport, not of the whole view with its
    // headers, so it is mapped from there. mnuDataEntry is read when the click comes, because
    // buildMenus has not yet run at this point.
    connect(view, &QWidget::customContextMenuRequested, this,
            [this, view](const QPoint& pos) { mnuDataEntry->popup(view->viewport()->mapToGlobal(pos)); });

    // The confinements belong to the patient picked above, so changes of row and clicks here
    // refresh the selection as tab 2. The frame takes the extra sixth place in fraList.
    if (tab == 2) {
        auto* sub = new QGroupBox(QStringLiteral("&J. List of Confinements"), page);
        fraList[5] = sub;
        flexMSHSubList = makeList(sub, QStringLiteral("flexMSHSubList"));
        subList_ = new ListModel(this);
        flexMSHSubList->setModel(subList_);
        connect(flexMSHSubList->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
            if (!inLoad_) selectionRefresh(2);
        });
        connect(flexMSHSubList, &QTableView::clicked, this, [this] { selectionRefresh(2); });
        layout->addWidget(sub, 1);
    }
    return page;
}

void frmMedicare::buildToolbar() {
    tbMedicare = addToolBar(QStringLiteral("Toolbar"));
    tbMedicare->setObjectName(QStringLiteral("tbMedicare"));
    tbMedicare->setMovable(false);
    tbMedicare->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    tbMedicare->setIconSize(QSize(24, 24));
    QFont small = tbMedicare->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    tbMedicare->setFont(small);
    // The position is the button number that tbMedicare_ButtonClick, icons::toolbar and toolButton
    // use. A null entry makes a separator, at 2, 6 and 8; entry 0 is there so that counting starts
    // at 1. Moving an entry means changing the other users of the number too.
    const char* const texts[] = {nullptr,
                                 "Manual Posting",
                                 nullptr,
                                 "Data Entry",
                                 "Automatic Computation",
                                 "Medicare Fee Update",
                                 nullptr,
                                 "Payment Entry",
                                 nullptr,
                                 "Statement of Accounts",
                                 "Form III and IV",
                                 "Medicare Claim ( Form II )",
                                 "Transmittal Report"};
    for (int i = 1; i <= 12; ++i) {
        QAction* a = nullptr;
        if (!texts[i]) {
            a = tbMedicare->addSeparator();
        } else {
            a = tbMedicare->addAction(icons::toolbar(i), QString::fromUtf8(texts[i]));
            a->setToolTip(QString::fromUtf8(texts[i]));
            connect(a, &QAction::triggered, this,
                    [this, i] { fromStoredSettings([this, i] { tbMedicare_ButtonClick(i); }); });
        }
        // Separators are named and stored as well, so toolButton(2) gives the separator and not a
        // null pointer.
        a->setObjectName(QStringLiteral("tbMedicare_%1").arg(i));
        tbButtons_[static_cast<size_t>(i)] = a;
    }
    tbMedicare->addSeparator();
    chkHemo = new QCheckBox(QStringLiteral("Hemodialysis"), tbMedicare);
    chkHemo->setObjectName(QStringLiteral("chkHemo"));
    chkChemo = new QCheckBox(QStringLiteral("Chemo"), tbMedicare);
    chkChemo->setObjectName(QStringLiteral("chkChemo"));
    chkRT = new QCheckBox(QStringLiteral("Radiotherapy"), tbMedicare);
    chkRT->setObjectName(QStringLiteral("chkRT"));
    auto* treatment = new QWidget(tbMedicare);
    auto* tl = new QVBoxLayout(treatment);
    tl->setContentsMargins(6, 0, 6, 0);
    tl->setSpacing(0);
    tl->addWidget(chkHemo);
    tl->addWidget(chkChemo);
    tl->addWidget(chkRT);
    tbMedicare->addWidget(treatment);
    for (QCheckBox* box : {chkHemo, chkChemo, chkRT}) box->setEnabled(false);
    // Only a click by the user stores a flag; the program's own setting of the boxes does not.
    connect(chkHemo, &QCheckBox::clicked, this, &frmMedicare::chkHemo_Click);
    connect(chkChemo, &QCheckBox::clicked, this, &frmMedicare::chkChemo_Click);
    connect(chkRT, &QCheckBox::clicked, this, &frmMedicare::chkRT_Click);

    btnRTH = new QToolButton(tbMedicare);
    btnRTH->setObjectName(QStringLiteral("btnRTH"));
    btnRTH->setToolTip(QStringLiteral("List of RTH"));
    btnRTH->setIconSize(QSize(24, 24));
    // The visibility of a widget in a toolbar must be set through the action that addWidget
    // returns, so that action is what is kept and hidden. It is entered under the button's name so
    // that action() and the rights sequence can find it.
    btnRTHAction_ = tbMedicare->addWidget(btnRTH);
    actions_.insert(QStringLiteral("btnRTH"), btnRTHAction_);
    btnRTHAction_->setVisible(false);
    connect(btnRTH, &QToolButton::clicked, this, &frmMedicare::btnRTH_Click);
    btnNotification = new QToolButton(tbMedicare);
    btnNotification->setObjectName(QStringLiteral("btnNotification"));
    btnNotification->setToolTip(QStringLiteral("Nearly elapsed claims"));
    btnNotification->setIconSize(QSize(24, 24));
    btnNotificationAction_ = tbMedicare->addWidget(btnNotification);
    actions_.insert(QStringLiteral("btnNotification"), btnNotificationAction_);
    btnNotificationAction_->setVisible(false);
    connect(btnNotification, &QToolButton::clicked, this, &frmMedicare::btnNotification_Click);
}

void frmMedicare::buildStatusBar() {
    sbMedicare = statusBar();
    sbMedicare->setObjectName(QStringLiteral("sbMedicare"));
    // The panels count from 1 and place 0 of the array stays null. Panel 1 shows the status text
    // and takes the spare width, 2 the user's initials, 3 to 5 the key states and 6 the date.
    for (int i = 1; i <= 6; ++i) {
        auto* label = new QLabel(sbMedicare);
        label->setObjectName(QStringLiteral("sbMedicare_%1").arg(i));
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        label->setMinimumWidth(i == 1 ? 260 : 60);
        label->setAlignment(Qt::AlignCenter);
        panels_[static_cast<size_t>(i)] = label;
        if (i == 1) {
            label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            sbMedicare->addWidget(label, 1);
        } else {
            // Permanent widgets stand on the right and stay visible when the status bar shows a
            // temporary message.
            sbMedicare->addPermanentWidget(label);
        }
    }
    // The key panels keep their word and are greyed while their key is off.
    panels_[3]->setText(QStringLiteral("CAPS"));
    panels_[4]->setText(QStringLiteral("NUM"));
    panels_[5]->setText(QStringLiteral("INS"));
    keyStates_ = new KeyStates(this);
    // Installed before the window's own application filter, which buildUi adds later. Qt calls the
    // filter installed last first, so an event that the window's filter consumes does not reach
    // keyStates_.
    if (qApp) qApp->installEventFilter(keyStates_);
    connect(keyStates_, &KeyStates::changed, this, &frmMedicare::showKeyStates);
    // The signal reports later changes; this call shows the state the keys have at the start.
    showKeyStates();
    // The date panel follows the machine's date, also past midnight.
    dateTimer_ = new QTimer(this);
    dateTimer_->setObjectName(QStringLiteral("dateTimer"));
    // Checked once a minute, so the panel changes within about a minute of midnight.
    dateTimer_->setInterval(60000);
    connect(dateTimer_, &QTimer::timeout, this, &frmMedicare::showDate);
    dateTimer_->start();
    showDate();
}

void frmMedicare::showKeyStates() {
    panels_[3]->setEnabled(keyStates_->capsLock());
    panels_[4]->setEnabled(keyStates_->numLock());
    panels_[5]->setEnabled(keyStates_->insert());
}

void frmMedicare::showDate() {
    panels_[6]->setText(QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
}

// Needs the settings, and the session if there is one, in the application context beforehand. With
// no session the initials panel is left blank.
void frmMedicare::Form_Load() {
    loaded_ = true;
    auto& context = shared::app();
    const auto& s = context.settings;
    blnSkipTabFocus = true;
    panels_[2]->setText(context.session ? context.session->Initial() : QString());
    EnableDisableOptions(currentTab());
    action(QStringLiteral("mnuUnclaim"))->setVisible(shared::GetSwitch(QStringLiteral("2")));

    // Emptied first so that a repeated load does not double the entries. "ALL" must stay at index
    // 0, ahead of the member types, because it is the one selected at the start.
    cmbType->clear();
    cmbType->addItem(QStringLiteral("ALL"));
    cmbType->addItems(windows::memberTypeNames());
    cmbType->setCurrentIndex(0);

    // This item is shown for its site but not hidden for others, whose state stays as buildMenus
    // left it. The slashing item below is set both ways.
    if (s.SiteCode == QLatin1String("FENQAT")) action(QStringLiteral("mnuSOAMaternity"))->setVisible(true);
    action(QStringLiteral("mnuSlashing"))->setVisible(s.SiteCode == QLatin1String("KELV"));
    for (int tab = 0; tab < 5; ++tab) {
        setCaptionRow(tab);
        lists_[static_cast<size_t>(tab)]->clear();
    }
    subList_->clear();
    // Nearly elapsed claims are looked up at once, during the load, while returned claims wait for
    // the first tick of their timer.
    if (s.isAllowShowElapsedClaims) CheckNearlyElapsedClaims();
    if (s.isAllowShowRTHClaims) TimerRTH->start();
    // Set after EnableDisableOptions so that the item starts off; userChanged enables it again by
    // tab and right.
    action(QStringLiteral("mnuReason"))->setEnabled(false);
    blnFirstActivate = true;
    setWindowTitle(designCaption_ + QStringLiteral(" v.%1.%2.%3").arg(kMajor).arg(kMinor).arg(kRevision));
    if (s.SiteCode != QLatin1String("ZURB")) cmdPrintCM->hide();
}

void frmMedicare::changeEvent(QEvent* event) {
    // This event comes when the window loses activation as well as when it gains it, so
    // isActiveWindow is tested too. The flag is dropped at the first activation, which makes the
    // extra repaint happen once for each load.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && blnFirstActivate) {
        blnFirstActivate = false;
        update();
    }
    QMainWindow::changeEvent(event);
}

// A failed query counts as no claims: any stays false, so the button is hidden and its animation
// stops. That differs from the returned-claims check, where a failure changes nothing.
void frmMedicare::CheckNearlyElapsedClaims() {
    bool any = false;
    try {
        any = store::hasNearlyElapsedClaims();
    } catch (const db::DbError&) {
        // The check reports nothing of its own.
    }
    btnNotificationAction_->setVisible(any);
    if (any && !timerImg->isActive()) timerImg->start();
    if (!any) timerImg->stop();
    // Has its own try block, so the server date is asked for even when the claims query above has
    // failed.
    try {
        shared::LoadServerDate();
    } catch (const db::DbError&) {
    }
}

// The caller passes its own counter by reference, so the two buttons move through their images
// independently. The list must hold at least one image, as the first is read without a check.
void frmMedicare::animate(QToolButton* button, const QList<QIcon>& images, int& counter) {
    if (counter == 0 || counter >= images.size()) counter = 1;
    button->setIcon(images[counter - 1]);
    ++counter;
}

void frmMedicare::btnRTH_Click() { windows::showRTHList(); }

void frmMedicare::btnNotification_Click() {
    windows::showNearlyElapsedClaims();
    // Looks again after the call returns, so the button goes away if no claim is nearly elapsed
    // any more.
    CheckNearlyElapsedClaims();
}

// The numbers are the positions in the texts table of buildToolbar. They arrive through
// fromStoredSettings, so the settings have been read again before a command starts.
void frmMedicare::tbMedicare_ButtonClick(int index) {
    switch (index) {
        case 3:
            mnuMedicareDataEntry_Click();
            break;
        case 4:
            mnuAutomaticComputation_Click();
            break;
        case 7:
            mnuPaymentEntry_Click();
            break;
        case 9:
            ShowStatementOfAccounts();
            break;
        case 10:
            mnuNewFormat_Click();
            break;
        case 11:
            mnuPPFNew_Click();
            break;
        case 12:
            mnuTransmittalReport_Click();
            break;
        default:
            break;  // Manual posting and the fee update have no action.
    }
}

// The claim in hand lives in the shared application state, so code outside this window works on
// the same one. SelectedIdNum_ is a separate value held by the window.
QString frmMedicare::IdNum() const { return shared::app().state.CurrentIdNum; }
void frmMedicare::setIdNum(const QString& idNum) { shared::app().state.CurrentIdNum = idNum; }

void frmMedicare::setStatus(const QString& text) {
    panels_[1]->setText(text);
    // Painted at once, because setText alone waits for the event loop, and a long task started
    // right after it would finish before the text appeared.
    panels_[1]->repaint();
}

bool frmMedicare::Form_QueryUnload() {
    // Any answer other than Yes, including a dismissed box, keeps the program open.
    return ui::msgBox(QStringLiteral("Are you sure to close the Medicare program?"), ui::Buttons::YesNo,
                      QStringLiteral("MESSAGE"), ui::Icon::Question) == ui::Answer::Yes;
}

void frmMedicare::Form_Unload() {
    for (ListModel* m : lists_) m->clear();
    subList_->clear();
    // The event loop still turns between this function and the queued quit, so a running timer
    // could query a connection that is closed below.
    TimerRTH->stop();
    TimerImg2->stop();
    timerImg->stop();
    dateTimer_->stop();
    auto& context = shared::app();
    // Connections are closed while their owners still exist; the session and PatientRecords are
    // let go further down. The session is tested for null and for having a connection before
    // SQLConnection() is called, as there may be no signed-in user.
    if (shared::PatientRecords().ActiveConnection()) shared::PatientRecords().CloseConnection();
    if (context.session && context.session->hasConnection() && context.session->SQLConnection().isOpen())
        context.session->SQLConnection().close();
    // The session and the components go with the program, so nothing keeps the databases open.
    context.session.reset();
    auto& instances = context.state.instances;
    // The main window is not among the released instances, as this function is running on it.
    instances.release<hospital::ClaimRecord>();
    instances.release<hospital::PhysicianRoster>();
    instances.release<hospital::DoctorSearch>();
    instances.release<hospital::PostalCodeSearch>();
    instances.release<hospital::PostalCodeList>();
    instances.release<hospital::MemberTypeTable>();
    instances.release<hospital::PatientRecords>();
    instances.release<hospital::MemberPicker>();
    instances.release<hospital::EmployerPicker>();
    instances.release<hospital::BuildFileCatalog>();
    instances.release<shared::LateSubmission>();
}

void frmMedicare::closeEvent(QCloseEvent* event) {
    // Asked before anything is released: after a refusal the window goes on working with its
    // lists, timers and connection untouched.
    if (!Form_QueryUnload()) {
        event->ignore();
        return;
    }
    Form_Unload();
    // The quit that follows is queued with a zero delay, so this close event is finished before
    // the event loop ends.
    event->accept();
    // Every other window closes with the program, without its own closing steps.
    if (qApp) QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

void frmMedicare::keyPressEvent(QKeyEvent* event) { QMainWindow::keyPressEvent(event); }

}  // namespace shell
