#include "AmountHeldToBill.h"

#include <algorithm>

#include "Format.h"
#include "LeadingNumber.h"
#include "Money.h"
#include "platform/ui/EntryGrid.h"

namespace shared {

namespace {
double cellAmount(const ui::EntryGrid& grid, int row, int col) {
    QString text = grid.TextMatrix(row, col);
    text.remove(QLatin1Char(','));
    return leadingNumber(text);
}

QString amountLine(const ui::EntryGrid& grid, int row, int billColumn, int amountColumn, int keyColumn) {
    return (keyColumn >= 0 ? grid.TextMatrix(row, keyColumn).trimmed() : QString()) + QLatin1Char('|') +
           QString::number(roundMoney(cellAmount(grid, row, billColumn)), 'f', 2) + QLatin1Char('|') +
           QString::number(roundMoney(cellAmount(grid, row, amountColumn)), 'f', 2);
}
}  // namespace

QStringList amountLinesShown(const ui::EntryGrid& grid, int billColumn, int amountColumn, int keyColumn) {
    QStringList lines;
    for (int row = 0; row < grid.Rows(); ++row)
        lines << (row == 0 ? QString() : amountLine(grid, row, billColumn, amountColumn, keyColumn));
    return lines;
}

double heldToBill(double amount, double bill) { return bill > 0 && amount > bill ? bill : amount; }

bool holdCellToBill(ui::EntryGrid& grid, int row, int billColumn, int amountColumn) {
    if (row < 1 || row >= grid.Rows()) return false;
    const double amount = cellAmount(grid, row, amountColumn);
    const double held = heldToBill(amount, cellAmount(grid, row, billColumn));
    if (held == amount) return false;
    grid.setTextMatrix(row, amountColumn, formatNumber(held, QStringLiteral("#########0.00")));
    return true;
}

QString amountAboveBillRefusal(const ui::EntryGrid& grid, int firstRow, int lastRow, int billColumn,
                               int amountColumn, int captionColumn, int keyColumn, const QString& what,
                               const QStringList* asOpened) {
    for (int row = std::max(firstRow, 1); row <= lastRow && row < grid.Rows(); ++row) {
        if (keyColumn >= 0 && grid.TextMatrix(row, keyColumn).trimmed().isEmpty()) continue;
        // A stored amount where nothing is billed is one the clerk may have no cell to mend (the
        // computation keeps such a fee where no bill can be typed): it stands until he changes it.
        // One above a bill he can hold to it, and the save still refuses it.
        if (asOpened && row < asOpened->size() && roundMoney(cellAmount(grid, row, billColumn)) <= 0 &&
            asOpened->at(row) == amountLine(grid, row, billColumn, amountColumn, keyColumn))
            continue;
        const QString caption = grid.TextMatrix(row, captionColumn).trimmed();
        const QString refusal =
            aboveBillRefusal(cellAmount(grid, row, amountColumn), cellAmount(grid, row, billColumn), what,
                             caption.isEmpty() ? QStringLiteral("row %1").arg(row) : caption);
        if (!refusal.isEmpty()) return refusal;
    }
    return {};
}

QString aboveBillRefusal(double amount, double bill, const QString& what, const QString& line,
                         bool billTyped) {
    const double asked = roundMoney(amount);
    const double billed = roundMoney(bill);
    if (asked <= std::max(billed, 0.0) || (billed <= 0 && !billTyped)) return {};
    const QString shown = formatNumber(asked, QStringLiteral("#,##0.00"));
    // Nothing billed: the share typed first is still waiting for its bill; the clerk types the bill
    // or takes the share back, rather than the insurer being asked for what nobody billed.
    if (billed <= 0)
        return QStringLiteral(
                   "The %1 of %2, %3, stands where nothing is billed: type the bill, or clear the %1.")
            .arg(what, line, shown);
    return QStringLiteral("The %1 of %2, %3, is above its bill, %4: it asks no more than was billed.")
        .arg(what, line, shown, formatNumber(billed, QStringLiteral("#,##0.00")));
}

double patientFeeOf(double actual, double insurer) { return roundMoney(std::max(actual - insurer, 0.0)); }

}  // namespace shared
