#pragma once

#include <QString>

namespace ui {
class EntryGrid;
}

// What a claim asks of one bill, as every window with a doctors' grid or hospital-claim lines
// holds it: the insurer's fee of a doctor asks no more than the doctor billed, a hospital-claim
// line no more than its actual charge. An amount typed above a billed amount is held to the bill;
// where nothing is billed (0 or less) the amount stands, as the clerk may type the share first.
namespace shared {

double heldToBill(double amount, double bill);

// The grid's step of the rule, after the clerk changed the row's bill or amount: the amount cell
// (read as the grid shows it) held to the bill cell, written as the grid writes an amount. True
// when the amount was held.
bool holdCellToBill(ui::EntryGrid& grid, int row, int billColumn, int amountColumn);

// The first row of the grid from `firstRow` to `lastRow` (a row with nothing in its `keyColumn`
// skipped, where one is given) whose amount is above its bill, named with the row's caption in
// column `captionColumn`, for a save to refuse before anything is stored; empty when there is none.
QString amountAboveBillRefusal(const ui::EntryGrid& grid, int firstRow, int lastRow, int billColumn,
                               int amountColumn, int captionColumn, int keyColumn, const QString& what);

// A doctor's patient fee: what he bills beyond the insurer's fee, never below nothing, in centavos.
double patientFeeOf(double actual, double insurer);

}  // namespace shared
