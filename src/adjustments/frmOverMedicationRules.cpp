/*
 * Works on cell texts and amounts alone, without window or database, so the grids that use these
 * rules judge, compute and move by the same arithmetic.
 */
#include "frmOverMedicationRules.h"

#include "shared/Format.h"

namespace adjustments {

QString fixed2(double amount) { return shared::formatNumber(amount, QStringLiteral("#######0.00")); }

bool withinBill(shared::Money amount, shared::Money billed) {
    const shared::Money zero;
    return billed >= zero ? amount >= zero && amount <= billed : amount >= billed && amount <= zero;
}

Allowance computeAllowance(const QString& allowedQuantity, const QString& allowedAmount,
                           const QString& billedQuantity, const QString& billedAmount) {
    const double q = cellNumber(allowedQuantity);
    const double billedQ = cellNumber(billedQuantity);
    // Billed 10 for 500.00 and allowed 4 gives 500 / 10 * 4 = 200.00. The test also keeps the
    // division away from a billed quantity of 0.
    if (q > 0 && q < billedQ) return {allowedQuantity, fixed2(cellNumber(billedAmount) / billedQ * q)};
    return {shared::plainNumber(billedQ), fixed2(cellNumber(allowedAmount))};
}

std::pair<int, int> nextCell(int row, int column, int lastRow, const std::vector<bool>& locked,
                             int firstEditable) {
    for (int c = column + 1; c < static_cast<int>(locked.size()); ++c)
        if (!locked[c]) return {row, c};
    return {row < lastRow ? row + 1 : row, firstEditable};
}

}  // namespace adjustments
