#pragma once

#include <vector>

namespace ui {
class EntryGrid;
}

namespace entry {

// How the columns of an entry grid share the width the grid shows.
struct ColumnShares {
    // Designed widths in twips, one for each column; 0 keeps a column hidden.
    std::vector<int> twips;
    // The column that takes what the others leave (its designed width counts as its share).
    int fill = 1;
    // True: every column grows and shrinks with the grid, in proportion to its designed width.
    // False: the columns keep their designed widths and only the fill column follows the grid.
    bool proportional = true;
};

// Lays the grid's columns across the width it shows inside its frame and scroll bar, now and
// whenever that width changes, so that every column is in view without scrolling sideways. A later
// call replaces the shares. While the grid has not been laid out yet, a width of 800 pixels stands
// in for the one it will have.
void spreadColumns(ui::EntryGrid& grid, ColumnShares shares);

}  // namespace entry
