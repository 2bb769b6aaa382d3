#include "frmStatistics.h"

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
#include "mandatory_store.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EntryGrid.h"
#include "reports/dialogs/ReportRequest.h"
#include "reportviewer/frmView.h"
#include "rights/SupervisorValidation.h"
#include "shared/ErrorBox.h"
#include "shared/PickWidgets.h"

namespace reports {

namespace {

// The four sections of the older report: grid, frame, caption, header, letter.
struct StatisticsSection {
    const char* grid;
    const char* frame;
    const char* caption;
    const char* header;
    const char* letter;
};

const StatisticsSection kStatisticsSections[] = {
    {"geDelivery", "Frame1_1", "&1. Total Number of Deliveries", " |NHIP |NONNHIP", "A"},
    {"geCeasarian", "Frame1_2", "&2. Total Number of Ceasarian Cases", " |CEASARIAN CASE |NHIP |NONNHIP",
     "B"},
    {"geAdverseDrug", "Frame1_3", "&3. Adverse Drug Reaction ( Top 5 Drugs )",
     " |NAME OF DRUG |NHIP |NONNHIP", "C"},
    {"geReferrals", "Frame1_4", "&4. Referrals", " |MOST COMMON REASONS FOR REFERRAL |NHIP |NONNHIP", "D"},
};

}  // namespace

frmStatistics::frmStatistics(QWidget* parent)
    : MandatoryWindow(QStringLiteral("frmStatistics"), QStringLiteral("Mandatory Report "), false, parent) {
    // A new date loads the period's record at once.
    for (QDateTimeEdit* picker : {dpStart, dpEndDate})
        connect(picker, &QDateTimeEdit::dateChanged, this, [this] {
            if (loaded_) LoadMandatoryData();
        });
    // Sections 1 and 2 on the left, 3 and 4 on the right, read down.
    int at = 0;
    for (const StatisticsSection& s : kStatisticsSections)
        addSection(s.grid, s.frame, s.caption, at++ < 2 ? 0 : 1);
}

void frmStatistics::setUpGrids() {
    const int count = static_cast<int>(std::nearbyint(kMandatoryGridWidth / 6.0));
    ui::EntryGrid& delivery = *grids_.value(QStringLiteral("geDelivery"));
    delivery.setCols(3);
    delivery.setHeader(QStringLiteral(" |NHIP |NONNHIP"));
    delivery.setRows(2);
    delivery.setColWidth(0, 4 * count);
    delivery.setColWidth(1, count);
    delivery.setColWidth(2, count);
    delivery.setLockColumn(0, true);
    delivery.setColumnKind(1, ui::EntryGrid::Count);
    delivery.setColumnKind(2, ui::EntryGrid::Count);
    delivery.setTextMatrix(1, 0, QStringLiteral("TOTAL NUMBER OF DELIVERIES"));
    for (const StatisticsSection& s : kStatisticsSections) {
        ui::EntryGrid& g = *grids_.value(QLatin1String(s.grid));
        if (&g != &delivery) {
            const int width = mandatoryCountWidth(kMandatoryGridWidth);
            g.setCols(4);
            g.setHeader(QLatin1String(s.header));
            g.setRows(6);
            g.setColWidth(0, 500);
            g.setColWidth(1, 4 * width);
            g.setColWidth(2, width);
            g.setColWidth(3, width);
            g.setLockColumn(0, true);
            g.setColumnKind(2, ui::EntryGrid::Count);
            g.setColumnKind(3, ui::EntryGrid::Count);
            for (int r = 1; r <= 5; ++r) g.setTextMatrix(r, 0, QString::number(r));
        }
        showAllRows(g);
    }
}

void frmStatistics::Form_Load() {
    startToday();
    setUpGrids();
    fitToScreen();
    loaded_ = true;
    LoadMandatoryData();
}

namespace {

// The cells of a row of a section: its description, then its two counts. Deliveries' row shows its
// description in the locked first column.
std::array<int, 3> rowColumns(const QString& letter) {
    return letter == QLatin1String("A") ? std::array<int, 3>{0, 1, 2} : std::array<int, 3>{1, 2, 3};
}

QString gridOfLetter(const QString& letter) {
    for (const StatisticsSection& s : kStatisticsSections)
        if (letter == QLatin1String(s.letter)) return QLatin1String(s.grid);
    return {};
}

const QString kDeliveries = QStringLiteral("TOTAL NUMBER OF DELIVERIES");

}  // namespace

bool frmStatistics::LoadMandatoryData() {
    mandatory_store::ShownRecord shown;
    try {
        shared::WaitCursor hourglass;
        // Its print saves deliveries (one row) and five rows of each other section.
        shown = mandatory_store::showRecord(periodStart(), periodEnd(),
                                            {{QStringLiteral("A"), 1},
                                             {QStringLiteral("B"), 5},
                                             {QStringLiteral("C"), 5},
                                             {QStringLiteral("D"), 5}});
    } catch (const db::DbError& e) {
        shared::showDbError(e);
        return false;
    }
    shown_ = std::move(shown);
    ui::EntryGrid& delivery = *grids_.value(QStringLiteral("geDelivery"));
    delivery.setTextMatrix(1, 0, kDeliveries);
    delivery.setTextMatrix(1, 1, QString());
    delivery.setTextMatrix(1, 2, QString());
    for (const StatisticsSection& s : kStatisticsSections) {
        if (QLatin1String(s.letter) == QLatin1String("A")) continue;
        ui::EntryGrid& g = *grids_.value(QLatin1String(s.grid));
        for (int r = 1; r <= 5; ++r)
            for (int c = 1; c <= 3; ++c) g.setTextMatrix(r, c, QString());
    }
    // Each row of the record in the grid row of its number: the record may hold more rows of a
    // letter, or gaps, where the newer window saved the period.
    loadedTexts_.clear();
    for (std::size_t i = 0; i < shown_.rows.size(); ++i) {
        const db::ShownRow& row = shown_.rows[i];
        const QString letter = row.key.at(2).toText();
        const int number = static_cast<int>(row.key.at(3).toInt64());
        ui::EntryGrid& g = *grids_.value(gridOfLetter(letter));
        const std::array<int, 3> cols = rowColumns(letter);
        if (shown_.storedWhenShown[i]) {
            g.setTextMatrix(number, cols[0], shownDescription(row.shown.at(0).toText()));
            g.setTextMatrix(number, cols[1], countText(row.shown.at(1).toInt64(), true));
            g.setTextMatrix(number, cols[2], countText(row.shown.at(2).toInt64(), true));
        }
        loadedTexts_.push_back(
            {g.TextMatrix(number, cols[0]), g.TextMatrix(number, cols[1]), g.TextMatrix(number, cols[2])});
    }
    return true;
}

bool frmStatistics::SaveStatisticsReport() {
    if (!showsChosenPeriod()) return false;
    // A row of the record is saved as its clerk changed it: a cell left as loaded keeps the value
    // stored, so that a print never writes over what another window stored in a cell this one did
    // not change. A row the record did not hold is stored as the grid shows it.
    std::vector<mandatory_store::SavedRow> rows;
    for (std::size_t i = 0; i < shown_.rows.size() && i < loadedTexts_.size(); ++i) {
        const db::ShownRow& row = shown_.rows[i];
        const QString letter = row.key.at(2).toText();
        const int number = static_cast<int>(row.key.at(3).toInt64());
        const ui::EntryGrid& g = *grids_.value(gridOfLetter(letter));
        const std::array<int, 3> cols = rowColumns(letter);
        const bool stored = shown_.storedWhenShown[i];
        const auto changed = [&](int k) {
            return !stored || g.TextMatrix(number, cols[k]) != loadedTexts_[i][k];
        };
        mandatory_store::FigureRow figures{
            changed(0) ? storedDescription(g.TextMatrix(number, cols[0])) : row.shown.at(0).toText(),
            changed(1) ? leadingCount(g.TextMatrix(number, cols[1])) : row.shown.at(1).toInt64(),
            changed(2) ? leadingCount(g.TextMatrix(number, cols[2])) : row.shown.at(2).toInt64()};
        rows.push_back({letter, figures});
    }
    try {
        shared::WaitCursor hourglass;
        mandatory_store::saveRecord(shown_, rows);
    } catch (const db::DbError& e) {
        shared::showDbError(e);
        return false;
    }
    // What it stored is what the grids show now.
    for (std::size_t i = 0; i < shown_.rows.size() && i < loadedTexts_.size(); ++i) {
        const QString letter = shown_.rows[i].key.at(2).toText();
        const int number = static_cast<int>(shown_.rows[i].key.at(3).toInt64());
        const ui::EntryGrid& g = *grids_.value(gridOfLetter(letter));
        const std::array<int, 3> cols = rowColumns(letter);
        for (int k = 0; k < 3; ++k) loadedTexts_[i][k] = g.TextMatrix(number, cols[k]);
    }
    return true;
}

void frmStatistics::print(int code, const QString& remarks) {
    if (!rights::supervisorAllows(remarks)) return;
    if (!SaveStatisticsReport()) return;
    shared::WaitCursor hourglass;
    auto& view = reportviewer::frmView::instance();
    view.setWhatReport(code);
    view.setStartDate(periodStart());
    view.setEndDate(periodEnd());
    if (code == 14) {
        view.setMonth(periodEnd());
        view.setReportOption(chkNewFormat->isChecked() ? 1 : 2);
    }
    requestReport(view);
}

void frmStatistics::cmdFront_Click() { print(14, QStringLiteral("Statistics Report - Generate Front Part")); }
void frmStatistics::cmdBack_Click() { print(15, QStringLiteral("Statistics Report - Generate Back Part")); }

}  // namespace reports
