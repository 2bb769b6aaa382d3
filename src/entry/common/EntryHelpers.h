#pragma once

#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QSet>
#include <QString>
#include <utility>
#include <vector>

#include "entry/common/EntryRules.h"
#include "platform/ui/EntryGrid.h"
#include "shared/AmountHeldToBill.h"
#include "shared/AppContext.h"
#include "shared/Format.h"
#include "shared/HospitalSettings.h"
#include "shared/Money.h"

// What the entry windows' steps share: the options, the amount formats and the busy
// pointer.
namespace entry::helpers {

inline const shared::HospitalSettings& options() { return shared::app().settings; }

// Amounts as the grids show them: two decimals, no grouping; or as stored, without fixed decimals.
inline QString money(double v) { return shared::formatNumber(v, QStringLiteral("########0.00")); }
inline QString money9(double v) { return shared::formatNumber(v, QStringLiteral("#########0.00")); }
inline QString plain(double v) { return shared::plainNumber(v); }
// A currency amount: four decimals.
inline double currency(double v) { return shared::roundMoney(v, 4); }

// After the clerk changed an amount cell: the cell shows the amount the window reads from it, two
// decimals without grouping, so that what the clerk reads is what is stored ("1,500" shows
// 1500.00, "12,3" the 12.00 it counts as). An emptied cell stays empty where `blankStays`.
inline void showTypedAmount(ui::EntryGrid& grid, bool blankStays) {
    const int row = grid.Row();
    const int col = grid.Col();
    if (grid.ColumnKind(col) != ui::EntryGrid::Amount) return;
    const QString text = grid.TextMatrix(row, col);
    if (blankStays && text.trimmed().isEmpty()) return;
    grid.setTextMatrix(row, col, money9(amountOf(text)));
}

// A doctor's Actual (column 3), Medicare (column 4) or Patient (column 5) fee is 0 or more: the
// first doctor's row of the grid with a fee below zero is named, before anything is stored or any
// supervisor asked; empty when there is none. The same rule in every claim-entry window and
// generation.
inline QString negativeFeeRefusal(const ui::EntryGrid& grid) {
    for (int row = 1; row < grid.Rows(); ++row) {
        if (grid.TextMatrix(row, 1).trimmed().isEmpty()) continue;
        for (int col : {3, 4, 5}) {
            const QString text = grid.TextMatrix(row, col).trimmed();
            if (amountOf(text) >= 0) continue;
            const QString caption = grid.TextMatrix(row, 0).trimmed();
            return QStringLiteral("The %1 fee of %2 (\"%3\") is below zero; a doctor's fee is 0 or more.")
                .arg(col == 3   ? QStringLiteral("Actual")
                     : col == 4 ? QStringLiteral("Medicare")
                                : QStringLiteral("Patient"),
                     caption.isEmpty() ? QStringLiteral("row %1").arg(row) : caption, text);
        }
    }
    return {};
}

// A doctor's patient fee (column 5) worked out again from his Actual (3) and Medicare (4) fees, as
// the claim's computation stores it, so that the fee the claim prints is the co-pay the eClaims
// file sends.
inline void workOutPatientFee(ui::EntryGrid& grid, int row) {
    if (row < 1 || row >= grid.Rows()) return;
    grid.setTextMatrix(
        row, 5,
        money9(shared::patientFeeOf(amountOf(grid.TextMatrix(row, 3)), amountOf(grid.TextMatrix(row, 4)))));
}

// After the clerk typed a doctor's Patient fee (column 5), by Enter or by leaving the cell: the
// patient fee is one figure with his bill (3) and Medicare fee (4), the co-pay Form II prints and the
// eClaims file sends. Where the window makes the bill from the fees (`feesMakeBill`), the bill
// becomes the Medicare fee plus the patient fee; elsewhere the bill is the doctor's own, and the
// patient fee is held to what it leaves beyond the Medicare fee.
inline void settlePatientFee(ui::EntryGrid& grid, int row, bool feesMakeBill) {
    if (row < 1 || row >= grid.Rows()) return;
    if (!feesMakeBill) {
        workOutPatientFee(grid, row);
        return;
    }
    grid.setTextMatrix(row, 3,
                       money9(amountOf(grid.TextMatrix(row, 4)) + amountOf(grid.TextMatrix(row, 5))));
}

// After the clerk changed a doctor's Actual (column 3) or Medicare (column 4) fee: the Medicare fee
// asks no more than he billed, and the patient's fee (column 5) is what the bill leaves beyond it;
// after he changed the Patient fee, settlePatientFee. The doctors' grid of every claim-entry window
// and the direct filer's window, whether the clerk pressed Enter or left the cell.
inline void holdTypedFeeToBill(ui::EntryGrid& grid, bool feesMakeBill) {
    const int row = grid.Row();
    if (grid.Col() == 5) {
        settlePatientFee(grid, row, feesMakeBill);
        return;
    }
    if (grid.Col() != 3 && grid.Col() != 4) return;
    shared::holdCellToBill(grid, row, 3, 4);
    workOutPatientFee(grid, row);
}

// The first doctor's row whose Medicare fee is above what he billed, or stands where he billed
// nothing, for the save to refuse; empty when there is none. Where `asOpened` is given
// (doctorFeesShown as the claim opened), only a row the clerk changed since is judged.
inline QString feeAboveBillRefusal(const ui::EntryGrid& grid, const QStringList* asOpened = nullptr) {
    return shared::amountAboveBillRefusal(grid, 1, grid.Rows() - 1, 3, 4, 0, 1,
                                          QStringLiteral("Medicare fee"), asOpened);
}
inline QStringList doctorFeesShown(const ui::EntryGrid& grid) { return shared::amountLinesShown(grid, 3, 4, 1); }

// A hospital-claim line (column 2) asks no more than its actual charge (column 1); only a line the
// clerk changed since `asOpened` (hospitalClaimLinesShown) is judged.
inline QString hospitalClaimAboveBillRefusal(const ui::EntryGrid& grid, const QStringList& asOpened) {
    return shared::amountAboveBillRefusal(grid, 1, 5, 1, 2, 0, -1, QStringLiteral("Hospital Claim"), &asOpened);
}
inline QStringList hospitalClaimLinesShown(const ui::EntryGrid& grid) {
    return shared::amountLinesShown(grid, 1, 2, -1);
}

// The doctors' rows that show a doctor (a code or a name) as the window stands: taken when a claim
// opens and after each save, so that clearing such a row's code takes that doctor off.
inline QSet<int> rowsShowingADoctor(const ui::EntryGrid& grid) {
    QSet<int> rows;
    for (int row = 1; row < grid.Rows(); ++row)
        if (!grid.TextMatrix(row, 1).trimmed().isEmpty() || !grid.TextMatrix(row, 2).trimmed().isEmpty())
            rows.insert(row);
    return rows;
}

// A doctor's row is stored under his code (column 1): a row without one that shows a name (2), a fee
// (3 to 5, other than 0) or services (6) would lose them at the save. A row in `shownWithDoctor`
// (it showed a doctor when the claim opened) whose code the clerk cleared takes that doctor off, as
// it always did. The first other such row is named, before anything is stored or any supervisor
// asked; empty when there is none.
inline QString doctorRowWithoutCodeRefusal(const ui::EntryGrid& grid, const QSet<int>& shownWithDoctor) {
    static const char* const captions[] = {nullptr,          nullptr,          "a doctor's name", "an Actual fee",
                                           "a Medicare fee", "a Patient fee", "services"};
    for (int row = 1; row < grid.Rows(); ++row) {
        if (!grid.TextMatrix(row, 1).trimmed().isEmpty() || shownWithDoctor.contains(row)) continue;
        for (int col = 2; col <= 6 && col < grid.Cols(); ++col) {
            const QString text = grid.TextMatrix(row, col).trimmed();
            if (text.isEmpty()) continue;
            if (col >= 3 && col <= 5 && amountOf(text) == 0) continue;
            const QString caption = grid.TextMatrix(row, 0).trimmed();
            return QStringLiteral("%1 has no doctor's code but shows %2 (\"%3\"): a doctor's row is stored "
                                  "only under his code. Enter the doctor's code, or clear the row.")
                .arg(caption.isEmpty() ? QStringLiteral("Row %1").arg(row) : caption,
                     QLatin1String(captions[col]), text);
        }
    }
    return {};
}

// The doctors' Medicare fees (column 4) by their codes (column 1), as a save would store them, for
// the check that holds them to a case-rate computation's.
inline std::vector<std::pair<QString, double>> insurerFeesOf(const ui::EntryGrid& grid) {
    std::vector<std::pair<QString, double>> fees;
    for (int row = 1; row < grid.Rows(); ++row) {
        const QString code = grid.TextMatrix(row, 1).trimmed();
        if (!code.isEmpty()) fees.emplace_back(code, currency(amountOf(grid.TextMatrix(row, 4))));
    }
    return fees;
}

// A doctor's date as the grid shows it, mm/dd/yyyy; empty for none, which the claim stores as
// 01/01/1900 and the save writes again for an empty cell.
inline QString performedDateText(const QDateTime& date) {
    if (!date.isValid() || date.date() <= QDate(1900, 1, 1)) return {};
    return shared::formatDate(date, QStringLiteral("mm/dd/yyyy"));
}

// After the clerk changed a cell of a date column: a text that reads as a date shows as
// mm/dd/yyyy, the form it is stored in; any other text stays as typed, for the save to refuse.
inline void showTypedDate(ui::EntryGrid& grid, int dateColumn) {
    if (grid.Col() != dateColumn) return;
    const int row = grid.Row();
    const QDateTime date = readDateTime(grid.TextMatrix(row, dateColumn).trimmed());
    if (date.isValid())
        grid.setTextMatrix(row, dateColumn, shared::formatDate(date, QStringLiteral("mm/dd/yyyy")));
}

template <class T>
T& connected(T& component) {
    if (!component.isConnected()) component.Connect(shared::app().db().connectionString());
    return component;
}

// The hourglass and a status text for the length of a step; both restored however it ends.
class BusyScope {
  public:
    BusyScope(QLabel* status, const QString& text) : status_(status) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        status_->setText(text);
    }
    ~BusyScope() {
        QApplication::restoreOverrideCursor();
        status_->clear();
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

  private:
    QLabel* status_;
};

}  // namespace entry::helpers
