#pragma once

#include <QString>

namespace hospital {
class ClaimAmountSet;
struct ClaimCategoryAmounts;
}  // namespace hospital

namespace ui {
class EntryGrid;
}

namespace entry {

// The claim's entered charges in the charges grid: actual, hospital and patient amounts in columns
// 1 to 3, the four benefit categories and what was bought outside in rows 1 to 5.
void showClaimAmounts(ui::EntryGrid& grid, const hospital::ClaimAmountSet& a);
// The claim's saved computation in the same grid: its bill, insurer (hospital claim) and patient
// amounts of the four benefit categories in rows 1 to 4, each written by format.
void showSavedComputation(ui::EntryGrid& grid, const hospital::ClaimCategoryAmounts& a,
                          QString (*format)(double));

}  // namespace entry
