/*
 * Loads, edits, saves and prints the mandatory report of one period. Form_Load prepares the grids
 * and loads today's period; a search then loads either fresh figures or the saved record. Both
 * loads read everything into local variables first, then replace shown_ and write the grids
 * through fillSection, directly or by way of applySaved. A print asks for the supervisor's
 * approval, saves the grids against shown_, and only then passes the period to the report viewer.
 */
#include "frmMandatory.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "MandatoryRules.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryGrid.h"
#include "reports/dialogs/ReportRequest.h"
#include "reportviewer/frmView.h"
#include "rights/SupervisorValidation.h"
#include "shared/AppContext.h"
#include "shared/ErrorBox.h"
#include "shared/PickWidgets.h"

namespace reports {

namespace {

// The rows a print saves, by letter.
std::vector<mandatory_store::Section> savedLetters() {
    // The same list drives the rows collected in SaveStatisticsReport, so the record read at load
    // time and the rows saved later cover the same letters and counts.
    std::vector<mandatory_store::Section> sections;
    for (const SavedSection& s : savedSections()) sections.push_back({QLatin1String(s.letter), s.rows});
    return sections;
}

}  // namespace

// Creates the frames and grids only; Form_Load must run before the window is shown, as Show does.
frmMandatory::frmMandatory(QWidget* parent)
    : MandatoryWindow(QStringLiteral("frmMandatory"), QStringLiteral("MANDATORY REPORT"), true, parent) {
    connect(cmdSearch, &QPushButton::clicked, this, &frmMandatory::cmdSearch_Click);
    // Two columns of sections in the report's order, read down: 1, 2, 3 on the left; 5, 5.1, 6, 7
    // and 8 on the right.
    int at = 0;
    for (const MandatorySection& s : mandatorySections())
        addSection(s.grid, s.frame, s.caption, at++ < 3 ? 0 : 1);
}

void frmMandatory::setUpGrids() {
    for (const MandatorySection& s : mandatorySections()) {
        ui::EntryGrid& g = *grids_.value(QLatin1String(s.grid));
        g.setCols(4);
        g.setHeader(QLatin1String(s.header));
        // One row more than the section has, for the header in row 0; section rows therefore count
        // from 1.
        g.setRows(s.rows + 1);
        g.setColWidth(0, 500);
        const bool first = QLatin1String(s.grid) == QLatin1String("geConfinement");
        // The confinement grid has its own widths, 500 + 5000 + 2 * 950 = 7400 twips. The others
        // get 500 + 4600 + 2 * 1150, the same total.
        const int count = first ? 950 : mandatoryCountWidth(kMandatoryGridWidth);
        g.setColWidth(1, first ? 5000 : 4 * count);
        g.setColWidth(2, count);
        g.setColWidth(3, count);
        g.setLockColumn(0, true);
        if (first)
            for (int c = 1; c <= 3; ++c) g.setLockColumn(c, false);
        // The newborn section, the one without a letter, is never saved, so its description is not
        // open to editing.
        if (!*s.letter) g.setLockColumn(1, true);
        g.setColumnKind(2, ui::EntryGrid::Count);
        g.setColumnKind(3, ui::EntryGrid::Count);
        // The fixed texts are written once, here; applySaved leaves these descriptions alone
        // afterwards.
        for (int r = 0; r < 2; ++r)
            if (s.fixedTexts[r]) g.setTextMatrix(r + 1, 1, QLatin1String(s.fixedTexts[r]));
        for (int r = 1; r <= s.numbered; ++r) g.setTextMatrix(r, 0, QString::number(r));
        // Every row in sight, none to scroll to.
        showAllRows(g);
    }
}

// The order matters: the load reads the period from the pickers and writes into rows that
// setUpGrids creates, and fitToScreen measures the grids at their full height.
void frmMandatory::Form_Load() {
    startToday();
    setUpGrids();
    fitToScreen();
    LoadMandatoryData();
}

void frmMandatory::Show() {
    frmMandatory window;
    window.Form_Load();
    ui::showModal(window);
}

// With 7 figure rows for a section numbered to 10, rows 1 to 7 are written and 8 to 10 blanked;
// with 12, the last two are ignored. When descriptions is false, column 1 is not touched at all. A
// row that exists with a zero count shows "0" or blank depending on zeroBlank, while a row without
// figures is always blank.
void frmMandatory::fillSection(const QString& name, const std::vector<mandatory_store::FigureRow>& rows,
                               bool descriptions, bool restoreApostrophes, bool zeroBlank) {
    ui::EntryGrid& g = *grids_.value(name);
    // Rows beyond the numbered ones, such as row 11 of the confinement grid, are not written or
    // cleared here.
    int numbered = 0;
    for (const MandatorySection& s : mandatorySections())
        if (QLatin1String(s.grid) == name) numbered = s.numbered;
    for (int r = 1; r <= numbered; ++r) {
        const bool filled = r <= static_cast<int>(rows.size());
        if (descriptions) {
            const QString text = filled ? rows[r - 1].description : QString();
            g.setTextMatrix(r, 1, restoreApostrophes ? shownDescription(text) : text);
        }
        g.setTextMatrix(r, 2, filled ? countText(rows[r - 1].nhip, zeroBlank) : QString());
        g.setTextMatrix(r, 3, filled ? countText(rows[r - 1].nonnhip, zeroBlank) : QString());
    }
}

// Groups the saved rows by letter and gives each group to its section in the order the rows came.
// Each letter must belong to a section, because the lookup is not checked: callers pass known
// letters or filter them first. Zero counts are shown blank.
void frmMandatory::applySaved(const std::vector<mandatory_store::SavedRow>& rows, const QStringList& letters,
                              bool restoreApostrophes) {
    for (const QString& letter : letters) {
        const MandatorySection* s = sectionOfLetter(letter);
        std::vector<mandatory_store::FigureRow> figures;
        for (const mandatory_store::SavedRow& row : rows)
            if (row.letter == letter) figures.push_back(row.figures);
        // Sterilization and obstetrics keep their fixed descriptions.
        fillSection(QLatin1String(s->grid), figures, !s->fixedTexts[0], restoreApostrophes, true);
    }
}

// With no rows to place, fillSection blanks every numbered row of these sections; the fixed
// descriptions stay.
void frmMandatory::emptySections(const QStringList& letters) { applySaved({}, letters, false); }

// Loads new figures: confinement, surgery and mortality come from the hospital's data even when a
// saved record exists. Only the sections filled by the clerk are taken from that record.
bool frmMandatory::LoadMandatoryData() {
    const QString start = periodStart();
    const QString end = periodEnd();
    std::vector<mandatory_store::FigureRow> causes, surgical, deaths;
    std::vector<mandatory_store::SavedRow> saved;
    mandatory_store::ShownRecord shown;
    try {
        // Declared inside the try block, so it is destroyed before the handler opens the error
        // box.
        shared::WaitCursor hourglass;
        causes = mandatory_store::causesOfConfinement(start, end);
        surgical = mandatory_store::surgicalOutput(start, end);
        deaths = mandatory_store::mortalityCensus(start, end);
        saved = mandatory_store::savedRecord(start, end);
        shown = mandatory_store::showRecord(start, end, savedLetters());
    } catch (const db::DbError& e) {
        shared::showDbError(e);
        return false;
    }
    // Replaced only after all reads have succeeded. A failed load thus leaves shown_ and the grids
    // together on the earlier period, and showsChosenPeriod can still tell the difference.
    shown_ = std::move(shown);
    fillSection(QStringLiteral("geConfinement"), causes, true, true, false);
    fillSection(QStringLiteral("geSurgical"), surgical, true, true, false);
    fillSection(QStringLiteral("geMortality"), deaths, true, true, false);
    // A, B and F are left out, since saved rows would overwrite the hospital's figures written
    // just above.
    applySaved(saved, {QStringLiteral("I"), QStringLiteral("H"), QStringLiteral("E"), QStringLiteral("G")},
               true);
    return true;
}

// Loads the saved record over the hospital's figures. Confinement and mortality are filled from
// the hospital's data first, then overwritten if the record has rows of letter A or F; surgery
// comes from the record alone.
bool frmMandatory::LoadMandatoryData_Exists() {
    const QString start = periodStart();
    const QString end = periodEnd();
    std::vector<mandatory_store::FigureRow> causes, deaths;
    std::vector<mandatory_store::SavedRow> saved;
    std::optional<mandatory_store::FigureRow> born;
    mandatory_store::ShownRecord shown;
    try {
        shared::WaitCursor hourglass;
        causes = mandatory_store::causesOfConfinement(start, end);
        deaths = mandatory_store::mortalityCensus(start, end);
        saved = mandatory_store::savedRecord(start, end);
        born = mandatory_store::newborns(start);
        shown = mandatory_store::showRecord(start, end, savedLetters());
    } catch (const db::DbError& e) {
        shared::showDbError(e);
        return false;
    }
    shown_ = std::move(shown);
    // Both loads show a stored backtick as the apostrophe the clerk typed.
    fillSection(QStringLiteral("geConfinement"), causes, true, true, false);
    fillSection(QStringLiteral("geMortality"), deaths, true, true, false);
    if (saved.empty()) {
        // Nothing saved after all: the sections that only the record fills are emptied; the
        // hospital's figures just loaded stay.
        emptySections({QStringLiteral("I"), QStringLiteral("H"), QStringLiteral("E"), QStringLiteral("G")});
    } else {
        // Each letter is listed once, and letters without a section are dropped, which applySaved
        // relies on. Rows lettered A, A, H give the list A, H.
        QStringList letters;
        for (const mandatory_store::SavedRow& row : saved)
            if (!letters.contains(row.letter) && sectionOfLetter(row.letter)) letters << row.letter;
        applySaved(saved, letters, true);
    }
    // This section has no letter, so applySaved cannot reach it and its counts are written
    // directly. A zero count shows as "0"; no figures at all leave the cells blank.
    ui::EntryGrid& newborn = *grids_.value(QStringLiteral("geNewborn"));
    newborn.setTextMatrix(1, 2, born ? countText(born->nhip, false) : QString());
    newborn.setTextMatrix(1, 3, born ? countText(born->nonnhip, false) : QString());
    return true;
}

// Without a saved record the figures load at once; otherwise Yes loads new figures and any other
// answer loads the saved ones. Neither choice changes the stored record, which happens only at a
// print. If the check itself fails, the grids stay as they are.
void frmMandatory::cmdSearch_Click() {
    const QString start = periodStart();
    const QString end = periodEnd();
    bool saved = false;
    try {
        saved = mandatory_store::hasSavedRecord(start, end);
    } catch (const db::DbError& e) {
        shared::showDbError(e);
        return;
    }
    if (!saved) {
        LoadMandatoryData();
        return;
    }
    const ui::Answer answer = ui::msgBox(
        QStringLiteral(
            "A previous record for Top 10 Procedures has already been generated for %1 - %2. Do you want to "
            "generate a new record?")
            .arg(start, end),
        ui::Buttons::YesNo, QStringLiteral("MESSAGE"), ui::Icon::None);
    if (answer == ui::Answer::Yes)
        LoadMandatoryData();
    else
        LoadMandatoryData_Exists();
}

// Collects 39 rows, blank ones included: 10 + 10 + 2 + 2 + 5 + 5 + 5. An empty count cell is saved
// as 0, which applySaved shows as blank again. The period is checked first, so figures of one
// period are never collected for another.
bool frmMandatory::SaveStatisticsReport() {
    if (!showsChosenPeriod()) return false;
    std::vector<mandatory_store::SavedRow> rows;
    for (const SavedSection& saved : savedSections()) {
        const MandatorySection* s = sectionOfLetter(QLatin1String(saved.letter));
        const ui::EntryGrid& g = *grids_.value(QLatin1String(s->grid));
        for (int r = 1; r <= saved.rows; ++r)
            rows.push_back({QLatin1String(saved.letter),
                            {storedDescription(g.TextMatrix(r, 1)), leadingCount(g.TextMatrix(r, 2)),
                             leadingCount(g.TextMatrix(r, 3))}});
    }
    try {
        shared::WaitCursor hourglass;
        // shown_ goes along with the rows because it carries the period and the record as it was
        // read at load time.
        mandatory_store::saveRecord(shown_, rows);
    } catch (const db::DbError& e) {
        shared::showDbError(e);
        return false;
    }
    return true;
}

// Each step must succeed before the next: a refusal by the supervisor saves nothing, and a failed
// save requests no report.
void frmMandatory::cmdFront_Click() {
    if (!rights::supervisorAllows(QStringLiteral("Mandatory Report - Generate Front Part"))) return;
    if (!SaveStatisticsReport()) return;
    shared::WaitCursor hourglass;
    // The viewer is one shared instance, so its values are set anew for this report before the
    // request.
    auto& view = reportviewer::frmView::instance();
    view.setWhatReport(14);
    view.setStartDate(dpStart->date().toString(QStringLiteral("yyyy/MM/dd")));
    view.setEndDate(periodEnd());
    view.setMonth(periodEnd());
    view.setReportOption(chkNewFormat->isChecked() ? 1 : 2);
    requestReport(view);
}

// Follows the same steps as the front part and also saves the grids again, so corrections made
// between the two prints are kept.
void frmMandatory::cmdBack_Click() {
    if (!rights::supervisorAllows(QStringLiteral("Mandatory Report - Generate Back Part"))) return;
    if (!SaveStatisticsReport()) return;
    shared::WaitCursor hourglass;
    auto& view = reportviewer::frmView::instance();
    view.setWhatReport(15);
    view.setStartDate(periodStart());
    view.setEndDate(periodEnd());
    const auto& settings = shared::app().settings;
    // The title joins two settings, the administrator's name and title, with " - " between them.
    view.setTitle(settings.Administrator + QStringLiteral(" - ") + settings.AdminTitle);
    requestReport(view);
}

}  // namespace reports
