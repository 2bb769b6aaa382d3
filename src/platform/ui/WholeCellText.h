#pragma once

class QAbstractItemView;

namespace ui {

// The edit box of a cell of `view` takes the cell's whole text on entry: opened, or double-clicked
// again while open, its text is selected, so that what the clerk types replaces the cell's figure
// ("4500" over "0.00" gives 4500, never 0.4500), as in the program's entry grids.
void selectWholeCellText(QAbstractItemView& view);

}  // namespace ui
