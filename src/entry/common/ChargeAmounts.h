#pragma once

namespace hospital {
class ClaimAmountSet;
}

namespace ui {
class EntryGrid;
}

namespace entry {

// The claim's entered charges in the charges grid: actual, hospital and patient amounts in columns
// 1 to 3, the four benefit categories and what was bought outside in rows 1 to 5.
void showClaimAmounts(ui::EntryGrid& grid, const hospital::ClaimAmountSet& a);

}  // namespace entry
