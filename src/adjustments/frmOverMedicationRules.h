#pragma once

#include <QString>
#include <utility>
#include <vector>

#include "shared/Money.h"

// The amount rules of the over-medication and distribution grids, apart from the windows.
namespace adjustments {

// The number a grid cell or label starts with. Thousands separators mean what they show
// ("1,500" is 1500); blanks are skipped, the first other character ends the number ("12abc" is
// 12) and a text without a leading number is 0. The one rule of the adjustment dialogs, kept
// with the slashing rules (SlashingRules.cpp).
double cellNumber(const QString& text);

// "#######0.00": two decimals, halves away from zero, no grouping.
QString fixed2(double amount);

// Whether an item may carry an amount for the insurer (allowed, or distributed to it): from 0 up
// to what it was billed; for a line billed below 0 (a return), from its amount up to 0.
bool withinBill(shared::Money amount, shared::Money billed);

// The allowed quantity and amount after an edit of a row. A quantity above 0 and below the billed
// one allows the billed amount pro rata; any other quantity puts the billed quantity back and
// keeps the allowed amount, shown with two decimals.
struct Allowance {
    QString quantity;
    QString amount;
};
Allowance computeAllowance(const QString& allowedQuantity, const QString& allowedAmount,
                           const QString& billedQuantity, const QString& billedAmount);

// Where Enter moves the cursor: the next unlocked column to the right in the row, else the first
// unlocked column of the next row (the same row on the last).
std::pair<int, int> nextCell(int row, int column, int lastRow, const std::vector<bool>& locked,
                             int firstEditable);

}  // namespace adjustments
