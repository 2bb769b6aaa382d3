#include "frmSearch.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <array>

#include "AppContext.h"
#include "PatientPickStore.h"
#include "PickWidgets.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"

namespace shared {

namespace {

// The result's seven columns after the row header, with their widths in twips; the last one is
// kept out of sight.
struct Column {
    const char* heading;
    int twips;
    Qt::Alignment align;
};
const std::array<Column, 7> kColumns = {{
    {"Hospnum", 800, Qt::AlignLeft},
    {"Patient Name ", 4150, Qt::AlignLeft},
    {"IDNum ", 1000, Qt::AlignLeft},
    {"Adm. Date ", 1200, Qt::AlignHCenter},
    {"Dcr. Date ", 1200, Qt::AlignHCenter},
    {"Account #", 1200, Qt::AlignLeft},
    {"", 0, Qt::AlignLeft},
}};
constexpr int kRowHeaderTwips = 250;
constexpr int kHospNumColumn = 0;
constexpr int kIdNumColumn = 2;

}  // namespace

frmSearch::frmSearch(QWidget* parent) : QDialog(parent) { buildUi(); }

frmSearch& frmSearch::instance() { return app().state.instances.get<frmSearch>(); }

void frmSearch::buildUi() {
    setObjectName(QStringLiteral("frmSearch"));
    setWindowTitle(QStringLiteral("Searching..."));

    cmbSearch = new QComboBox(this);
    cmbSearch->setObjectName(QStringLiteral("cmbSearch"));
    cmbSearch->addItems({QStringLiteral("Advanced"), QStringLiteral("IDNum"), QStringLiteral("Lastname")});
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    // Capitals as typed; an apostrophe stays, so that O'BRIEN finds O'BRIEN.
    new UpperCaseTyping(*txtSearch);
    txtSearch->installEventFilter(this);
    cmdSearch = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogContentsView), QString(), this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setToolTip(QStringLiteral("Search"));
    cmdSearch->setAccessibleName(QStringLiteral("Search"));
    cmdSearch->setAutoDefault(false);
    auto* searchFrame = new QGroupBox(this);
    searchFrame->setObjectName(QStringLiteral("fraSearch"));
    auto* searchLayout = new QHBoxLayout(searchFrame);
    searchLayout->addWidget(cmbSearch);
    searchLayout->addWidget(txtSearch, 1);
    searchLayout->addWidget(cmdSearch);

    grdList = new QTableWidget(this);
    grdList->setObjectName(QStringLiteral("grdList"));
    grdList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdList->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdList->setSelectionMode(QAbstractItemView::SingleSelection);
    grdList->setAlternatingRowColors(true);
    grdList->setWordWrap(false);
    grdList->verticalHeader()->setDefaultSectionSize(grdList->fontMetrics().height() + 6);
    fraList = new QGroupBox(QStringLiteral("List of Patients"), this);
    fraList->setObjectName(QStringLiteral("fraList"));
    auto* listLayout = new QVBoxLayout(fraList);
    listLayout->addWidget(grdList);

    lblPatientType = new QLabel(QStringLiteral("Patient Type:"), this);
    lblPatientType->setObjectName(QStringLiteral("lblPatientType"));
    optInpatient = new QRadioButton(QStringLiteral("Inpatient"), this);
    optInpatient->setObjectName(QStringLiteral("optInpatient"));
    optBoth = new QRadioButton(QStringLiteral("Both"), this);
    optBoth->setObjectName(QStringLiteral("optBoth"));
    optOutpatient = new QRadioButton(QStringLiteral("Outpatient"), this);
    optOutpatient->setObjectName(QStringLiteral("optOutpatient"));
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("fraPatientType"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->addWidget(lblPatientType);
    panelLayout->addWidget(optInpatient);
    panelLayout->addWidget(optBoth);
    panelLayout->addWidget(optOutpatient);
    panelLayout->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(searchFrame);
    layout->addWidget(fraList, 1);
    layout->addWidget(panel);
    resize(780, 460);
    formatGrid();

    connect(cmdSearch, &QPushButton::clicked, this, &frmSearch::search);
    for (QRadioButton* option : {optInpatient, optBoth, optOutpatient})
        connect(option, &QRadioButton::clicked, this, &frmSearch::search);
    connect(grdList, &QTableWidget::cellDoubleClicked, this, [this](int row) { choose(row); });

    setTabOrder(cmbSearch, txtSearch);
    setTabOrder(txtSearch, cmdSearch);
    setTabOrder(cmdSearch, grdList);
    setTabOrder(grdList, optInpatient);
}

int frmSearch::Show() {
    Form_Load();
    return ui::showModal(*this);
}

void frmSearch::Form_Load() {
    cmbSearch->setCurrentIndex(0);
    optBoth->setChecked(true);
    grdList->setRowCount(0);
    formatGrid();
    txtSearch->setText(search_);
    txtSearch->setFocus();
    RunSearch();
}

void frmSearch::formatGrid() {
    grdList->setColumnCount(int(kColumns.size()));
    for (int c = 0; c < int(kColumns.size()); ++c) {
        auto* heading = new QTableWidgetItem(QString::fromLatin1(kColumns[c].heading));
        heading->setTextAlignment(kColumns[c].align | Qt::AlignVCenter);
        grdList->setHorizontalHeaderItem(c, heading);
        if (kColumns[c].twips == 0) {
            grdList->setColumnHidden(c, true);
        } else {
            grdList->setColumnHidden(c, false);
            // Never narrower than its heading, whatever the screen's resolution.
            const int headingWidth =
                grdList->horizontalHeader()->fontMetrics().horizontalAdvance(heading->text()) + 16;
            grdList->setColumnWidth(c, std::max(twipsToPixels(*grdList, kColumns[c].twips), headingWidth));
        }
    }
    for (int r = 0; r < grdList->rowCount(); ++r) {
        grdList->setVerticalHeaderItem(r, new QTableWidgetItem());
        for (int c = 0; c < int(kColumns.size()); ++c)
            if (QTableWidgetItem* item = grdList->item(r, c))
                item->setTextAlignment(kColumns[c].align | Qt::AlignVCenter);
    }
    grdList->verticalHeader()->setFixedWidth(twipsToPixels(*grdList, kRowHeaderTwips));
}

void frmSearch::RunSearch() {
    const int field = cmbSearch->currentIndex();
    if (field >= 0) {
        const int kind = optInpatient->isChecked() ? 2 : optOutpatient->isChecked() ? 3 : 1;
        lastText_ = txtSearch->text();
        lastNumber_ = 3 * field + kind;
    }
    if (lastNumber_ == 0) return;
    const WaitCursor wait;
    const db::Recordset rows = patientList(lastText_, lastNumber_);
    grdList->clearContents();
    if (rows.isEmpty()) {
        grdList->setRowCount(1);
    } else {
        grdList->setEnabled(true);
        bindGrid(*grdList, rows);
    }
    formatGrid();
}

void frmSearch::search() {
    try {
        RunSearch();
    } catch (const db::DbError& e) {
        ui::msgBox(e.describe(), ui::Buttons::Ok, windowTitle(), ui::Icon::Critical);
    }
}

void frmSearch::choose(int row) {
    app().state.Form1HospNum = cellText(*grdList, row, kHospNumColumn);
    app().state.Form1IdNum = cellText(*grdList, row, kIdNumColumn);
    accept();
}

bool frmSearch::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtSearch && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            search();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace shared
