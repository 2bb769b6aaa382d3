#pragma once

#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "platform/db/Recordset.h"

// What the distribution of the insurer's amounts reads and writes.
namespace adjustments::phic {

// The insurer's shares of drugs, others and the operating room of the claim's computation.
std::optional<std::array<double, 3>> computedShares(const QString& idNum);

// The compensable items of a category ("" all) with their insurer amounts.
db::Recordset items(const QString& idNum, const QString& category, const QString& selector);

// One grid row's insurer amount, with the bill line it belongs to.
struct ItemAmount {
    QString code;
    QString revenueId;
    QString refNum;
    double amount = 0;
};
// Stores the amounts, each into its own item, marks them distributed and rebuilds the insurer's
// statement of account from them; one transaction, all of it or nothing.
void save(const QString& idNum, const std::vector<ItemAmount>& rows, const QString& user);

// The claim's total insurer deduction and professional fees.
struct Totals {
    double medicare = 0;
    double pf = 0;
};
std::optional<Totals> deductionAndPF(const QString& idNum);

}  // namespace adjustments::phic
