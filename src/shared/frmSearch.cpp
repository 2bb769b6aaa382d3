/*
 * Searches patients by a chosen field and patient type and hands the chosen patient to the rest of
 * the program. RunSearch folds the two choices into one number for patientList, fills the grid and
 * has formatGrid restore the headings, widths and alignment. Form_Load calls RunSearch directly,
 * while the button, the options and Enter go through search, which adds error reporting. The
 * result is not kept in the dialog: listChosen writes the hospital and ID numbers into the
 * application state.
 */
#include "frmSearch.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <array>

#include "AppContext.h"
#include "PickWidgets.h"
#include "patient_pick_store.h"

namespace shared {

namespace {

// The result's seven columns after the row header, with their widths in twips; the last one is
// kept out of sight.
struct PatientSearchColumn {
    const char* heading;
    int twips;
    Qt::Alignment align;
};
// The order matters beyond looks: the column constants below index into it, and a width of 0 hides
// the column.
const std::array<PatientSearchColumn, 7> kPatientSearchColumns = {{
    {"Hospnum", 800, Qt::AlignLeft},
    {"Patient Name ", 4150, Qt::AlignLeft},
    {"IDNum ", 1000, Qt::AlignLeft},
    {"Adm. Date ", 1200, Qt::AlignHCenter},
    {"Dcr. Date ", 1200, Qt::AlignHCenter},
    {"Account #", 1200, Qt::AlignLeft},
    {"", 0, Qt::AlignLeft},
}};
constexpr int kPatientSearchRowHeaderTwips = 250;
// These two are positions in kPatientSearchColumns, read by listChosen. If a column is moved
// there, they have to move with it, or the wrong cell is stored as the patient's number.
constexpr int kPatientSearchHospNumColumn = 0;
constexpr int kPatientSearchIdNumColumn = 2;

}  // namespace

frmSearch::frmSearch(QWidget* parent) : PickDialog(QStringLiteral("frmSearch"), parent) { buildUi(); }

frmSearch& frmSearch::instance() { return app().state.instances.get<frmSearch>(); }

void frmSearch::buildUi() {
    setWindowTitle(QStringLiteral("Searching..."));

    // The order of the entries is part of the search: RunSearch computes its number from the
    // index, so a reordered or inserted entry changes which search patientList is asked for.
    cmbSearch = new QComboBox(this);
    cmbSearch->setObjectName(QStringLiteral("cmbSearch"));
    cmbSearch->addItems({QStringLiteral("Advanced"), QStringLiteral("IDNum"), QStringLiteral("Lastname")});
    // Capitals as typed; an apostrophe stays, so that O'BRIEN finds O'BRIEN.
    makeSearchBox();
    cmdSearch = makePictureButton(QStyle::SP_FileDialogContentsView, QStringLiteral("cmdSearch"),
                                  QStringLiteral("Search"));
    auto* searchFrame = new QGroupBox(this);
    searchFrame->setObjectName(QStringLiteral("fraSearch"));
    auto* searchLayout = new QHBoxLayout(searchFrame);
    searchLayout->addWidget(cmbSearch);
    searchLayout->addWidget(txtSearch, 1);
    searchLayout->addWidget(cmdSearch);

    makeList(QStringLiteral("List of Patients"));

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
    // The three options end up with the same parent, which makes them exclude one another;
    // RunSearch relies on at most one being checked.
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
    // Gives the empty grid its headings and widths at construction, before any search has run.
    formatGrid();

    // Clicking an option searches at once, even one already checked, while a new choice in
    // cmbSearch waits for the button, an option or Enter. Since clicked is not emitted by
    // setChecked, Form_Load can preset optBoth without starting a search.
    connect(cmdSearch, &QPushButton::clicked, this, &frmSearch::search);
    for (QRadioButton* option : {optInpatient, optBoth, optOutpatient})
        connect(option, &QRadioButton::clicked, this, &frmSearch::search);

    setTabOrder(cmbSearch, txtSearch);
    setTabOrder(txtSearch, cmdSearch);
    setTabOrder(cmdSearch, grdList);
    setTabOrder(grdList, optInpatient);
}

void frmSearch::Form_Load() {
    cmbSearch->setCurrentIndex(0);
    optBoth->setChecked(true);
    grdList->setRowCount(0);
    formatGrid();
    // The text has to be in the box before RunSearch, which reads the box and not search_.
    txtSearch->setText(search_);
    txtSearch->setFocus();
    RunSearch();
}

void frmSearch::formatGrid() {
    grdList->setColumnCount(int(kPatientSearchColumns.size()));
    for (int c = 0; c < int(kPatientSearchColumns.size()); ++c) {
        const QString heading = QString::fromLatin1(kPatientSearchColumns[c].heading);
        setHeading(c, heading, kPatientSearchColumns[c].align);
        if (kPatientSearchColumns[c].twips == 0) {
            grdList->setColumnHidden(c, true);
        } else {
            grdList->setColumnHidden(c, false);
            // Never narrower than its heading, whatever the screen's resolution.
            const int headingWidth =
                grdList->horizontalHeader()->fontMetrics().horizontalAdvance(heading) + 16;
            // At 96 dots per inch, 800 twips are about 53 pixels (1440 twips to the inch); a
            // heading that needs more than that wins.
            grdList->setColumnWidth(
                c, std::max(twipsToPixels(*grdList, kPatientSearchColumns[c].twips), headingWidth));
        }
    }
    // Alignment belongs to the cell items, so it has to be applied again after each fill. Cells
    // without an item are passed over.
    for (int r = 0; r < grdList->rowCount(); ++r)
        for (int c = 0; c < int(kPatientSearchColumns.size()); ++c)
            if (QTableWidgetItem* item = grdList->item(r, c))
                item->setTextAlignment(kPatientSearchColumns[c].align | Qt::AlignVCenter);
    setBlankRowHeaders(kPatientSearchRowHeaderTwips);
}

void frmSearch::RunSearch() {
    const int field = cmbSearch->currentIndex();
    if (field >= 0) {
        // Both is 1, Inpatient 2 and Outpatient 3, and each field adds 3, so the numbers run from
        // 1 to 9: Lastname (index 2) with Inpatient gives 3 * 2 + 2 = 8. With no field selected,
        // the last text and number are used again.
        const int kind = optInpatient->isChecked() ? 2 : optOutpatient->isChecked() ? 3 : 1;
        lastText_ = txtSearch->text();
        lastNumber_ = 3 * field + kind;
    }
    // 0 lies outside the computed range of 1 to 9, so it can stand for no search so far, and there
    // is nothing to repeat.
    if (lastNumber_ == 0) return;
    const WaitCursor wait;
    const db::Recordset rows = patientList(lastText_, lastNumber_);
    // The old cells go only once the query has answered, so a search that throws leaves the
    // earlier result on screen.
    grdList->clearContents();
    if (rows.isEmpty()) {
        grdList->setRowCount(1);
    } else {
        grdList->setEnabled(true);
        bindGrid(*grdList, rows);
    }
    // Comes after bindGrid, because the alignment loop has to reach the new items.
    formatGrid();
}

// Entry point for the signals and the Enter key, keeping database errors out of Qt's event loop.
void frmSearch::search() {
    showingErrors([this] { RunSearch(); });
}

// Form_Load does not clear these two state fields, so closing the dialog without a choice leaves
// the patient selected before.
void frmSearch::listChosen() {
    const int row = grdList->currentRow();
    app().state.Form1HospNum = cellText(*grdList, row, kPatientSearchHospNumColumn);
    app().state.Form1IdNum = cellText(*grdList, row, kPatientSearchIdNumColumn);
    accept();
}

// Enter in the box starts the search and does not choose a row; other keys are reported as not
// handled.
bool frmSearch::searchBoxKey(int key) {
    if (!isEnter(key)) return false;
    search();
    return true;
}

// Only a double click chooses a patient here.
bool frmSearch::listKey(int) { return false; }

}  // namespace shared
