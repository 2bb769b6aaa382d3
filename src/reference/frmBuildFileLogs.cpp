/*
 * Shows the change log of reference items on one tab per department, each searched either by date
 * or by employee number. The two tick boxes of a tab exclude each other and enable the matching
 * search frame; a Search button, or Enter in the employee box, then runs LoadLogs followed by
 * Grid_Init. LoadLogs takes the ticked mode and the tab's department code, queries the log and
 * fills that tab's grid. The widget arrays and both tables below share the tab number as their
 * index.
 */
#include "frmBuildFileLogs.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "WindowHelpers.h"
#include "classification_store.h"
#include "platform/ui/Dialogs.h"
#include "shared/AppContext.h"

namespace reference {

namespace {
// The letter after each & becomes the tab's Alt shortcut, such as Alt+B for Drugs.
const char* const kCaptions[frmBuildFileLogs::kTabs] = {
    "&A. CT-Scan",          "&B. Drugs",       "&C. HeartStation", "&D. Laboratory", "&E. Nuclear Med",
    "&F. Physical Therapy", "&G. Respiratory", "&H. Xray",         "&I. Ultrasound", "&J. Others",
    "&K. Revenue Centers"};
// Runs parallel to kCaptions: tab 1 is Drugs and searches under INV, tab 9 is Others and searches
// under OT. Reorder both together; if kTabs grew without a new entry here, its pointer would be
// null.
const char* const kDepartments[frmBuildFileLogs::kTabs] = {"CT", "INV", "HS", "LB", "NU", "PT",
                                                           "PA", "XR",  "US", "OT", "RC"};

}  // namespace

frmBuildFileLogs::frmBuildFileLogs(QWidget* parent) : QDialog(parent) { buildUi(); }

frmBuildFileLogs& frmBuildFileLogs::instance() {
    return shared::app().state.instances.get<frmBuildFileLogs>();
}

void frmBuildFileLogs::buildUi() {
    setObjectName(QStringLiteral("frmBuildFileLogs"));
    setWindowTitle(QStringLiteral("Build File Logs"));
    sstabBF = new QTabWidget(this);
    sstabBF->setObjectName(QStringLiteral("sstabBF"));
    for (int i = 0; i < kTabs; ++i) {
        auto* page = new QWidget(sstabBF);
        fraDate[i] = new QGroupBox(QStringLiteral("Search by Date"), page);
        fraDate[i]->setObjectName(QStringLiteral("fraDate_%1").arg(i));
        // The tick boxes belong to the page, not to the frames they switch, so they stay usable
        // while a frame is disabled.
        chkDate[i] = new QCheckBox(QStringLiteral("Activate"), page);
        chkDate[i]->setObjectName(QStringLiteral("chkDate_%1").arg(i));
        dtpDate[i] = new QDateEdit(QDate::currentDate(), fraDate[i]);
        dtpDate[i]->setObjectName(QStringLiteral("dtpDate_%1").arg(i));
        dtpDate[i]->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        dtpDate[i]->setCalendarPopup(true);
        cmdDate[i] = new QPushButton(QStringLiteral("Search"), fraDate[i]);
        cmdDate[i]->setObjectName(QStringLiteral("cmdDate_%1").arg(i));
        auto* d = new QHBoxLayout(fraDate[i]);
        d->addWidget(dtpDate[i], 1);
        d->addWidget(cmdDate[i]);

        fraSearch[i] = new QGroupBox(QStringLiteral("Search by Employee No."), page);
        fraSearch[i]->setObjectName(QStringLiteral("fraSearch_%1").arg(i));
        chkEmp[i] = new QCheckBox(QStringLiteral("Activate"), page);
        chkEmp[i]->setObjectName(QStringLiteral("chkEmp_%1").arg(i));
        txtSearch[i] = new QLineEdit(fraSearch[i]);
        txtSearch[i]->setObjectName(QStringLiteral("txtSearch_%1").arg(i));
        new UpperCaseBox(*txtSearch[i]);
        txtSearch[i]->installEventFilter(this);
        cmdSearch[i] = new QPushButton(QStringLiteral("Search"), fraSearch[i]);
        cmdSearch[i]->setObjectName(QStringLiteral("cmdSearch_%1").arg(i));
        auto* e = new QHBoxLayout(fraSearch[i]);
        e->addWidget(txtSearch[i], 1);
        e->addWidget(cmdSearch[i]);
        // Keeps Enter from pressing a Search button as the dialog's default one.
        for (QPushButton* b : {cmdDate[i], cmdSearch[i]}) b->setAutoDefault(false);

        auto* list = new QGroupBox(i == 0 ? QStringLiteral("List of Logs") : QString(), page);
        flexMSHList[i] = new QTableWidget(0, 5, list);
        flexMSHList[i]->setObjectName(QStringLiteral("flexMSHList_%1").arg(i));
        flexMSHList[i]->verticalHeader()->hide();
        flexMSHList[i]->setEditTriggers(QAbstractItemView::NoEditTriggers);
        auto* l = new QVBoxLayout(list);
        l->addWidget(flexMSHList[i]);

        auto* dateColumn = new QVBoxLayout;
        dateColumn->addWidget(chkDate[i]);
        dateColumn->addWidget(fraDate[i]);
        auto* empColumn = new QVBoxLayout;
        empColumn->addWidget(chkEmp[i]);
        empColumn->addWidget(fraSearch[i]);
        auto* top = new QHBoxLayout;
        top->addLayout(dateColumn);
        top->addLayout(empColumn);
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->addLayout(top);
        pageLayout->addWidget(list, 1);
        sstabBF->addTab(page, QString::fromLatin1(kCaptions[i]));
        Grid_Init(i);

        // clicked fires for the user's clicks and not for setChecked, so one handler can untick
        // the other box without starting its handler. i is captured by value because the lambda
        // runs after the loop has ended.
        connect(chkDate[i], &QCheckBox::clicked, this, [this, i] { chkDate_Click(i); });
        connect(chkEmp[i], &QCheckBox::clicked, this, [this, i] { chkEmp_Click(i); });
        connect(cmdDate[i], &QPushButton::clicked, this, [this, i] {
            LoadLogs(i);
            Grid_Init(i);
        });
        connect(cmdSearch[i], &QPushButton::clicked, this, [this, i] {
            LoadLogs(i);
            Grid_Init(i);
        });
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sstabBF);
    resize(1000, 520);
}

int frmBuildFileLogs::Show() {
    Form_Load();
    return ui::showModal(*this);
}

// Returns each tab to no search mode, with both frames off and no rows. The frames are disabled
// here directly, as setChecked doesn't run the click handlers; the date and the employee number
// stay as they were.
void frmBuildFileLogs::Form_Load() {
    sstabBF->setCurrentIndex(0);
    for (int i = 0; i < kTabs; ++i) {
        chkDate[i]->setChecked(false);
        chkEmp[i]->setChecked(false);
        fraDate[i]->setEnabled(false);
        fraSearch[i]->setEnabled(false);
        flexMSHList[i]->setRowCount(0);
    }
}

void frmBuildFileLogs::chkDate_Click(int tab) {
    if (chkDate[tab]->isChecked()) {
        fraDate[tab]->setEnabled(true);
        fraSearch[tab]->setEnabled(false);
        chkEmp[tab]->setChecked(false);
    } else {
        fraDate[tab]->setEnabled(false);
    }
}

void frmBuildFileLogs::chkEmp_Click(int tab) {
    if (chkEmp[tab]->isChecked()) {
        // The frame has to be enabled first, because a disabled box can't take the focus.
        fraSearch[tab]->setEnabled(true);
        txtSearch[tab]->setFocus();
        fraDate[tab]->setEnabled(false);
        chkDate[tab]->setChecked(false);
    } else {
        fraSearch[tab]->setEnabled(false);
    }
}

void frmBuildFileLogs::LoadLogs(int tab) {
    // Without the employee tick the date is used. The Search button of the other mode can't be
    // clicked meanwhile, as its frame is disabled.
    const bool byEmployee = chkEmp[tab]->isChecked();
    const QString value = byEmployee ? txtSearch[tab]->text().trimmed()
                                     : dtpDate[tab]->date().toString(QStringLiteral("MM/dd/yyyy"));
    // The last argument tells the query what value holds: "1" for an employee number, "2" for a
    // date as month/day/year text.
    const db::Recordset rows = classificationLog(value, QString::fromLatin1(kDepartments[tab]),
                                                 byEmployee ? QStringLiteral("1") : QStringLiteral("2"));
    if (rows.isEmpty()) {
        // Clears the rows of an earlier search, which would otherwise look like the result of this
        // one.
        flexMSHList[tab]->setRowCount(0);
        return;
    }
    flexMSHList[tab]->setEnabled(true);
    fillGrid(*flexMSHList[tab], rows, false);
}

// Sets captions and widths without filling rows, so it can run on the empty grid in buildUi and
// again after each load.
void frmBuildFileLogs::Grid_Init(int tab) {
    QTableWidget& g = *flexMSHList[tab];
    g.setColumnCount(5);
    g.setHorizontalHeaderLabels({QStringLiteral("Code"), QStringLiteral("Description"),
                                 QStringLiteral("Change Date"), QStringLiteral("User Name"),
                                 QStringLiteral("Remarks")});
    g.horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const int widths[] = {800, 2500, 1900, 2000, 4000};
    for (int c = 0; c < 5; ++c) g.setColumnWidth(c, twips(*this, widths[c]));
}

bool frmBuildFileLogs::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            for (int i = 0; i < kTabs; ++i)
                if (watched == txtSearch[i]) {
                    // The same two steps as the Search button. Returning true ends the key press
                    // here, so the dialog doesn't see the Enter.
                    LoadLogs(i);
                    Grid_Init(i);
                    return true;
                }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace reference
